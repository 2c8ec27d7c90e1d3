// The diesel cab as a person sees it, through the scenario tool: train 1
// chosen from outside and its cab entered, the control stand with its
// gauges in front of the driver.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/common/scenario_run.h"

namespace {

constexpr int F1 = 59, F2 = 60, F6 = 64;

// The control stand's dark blue-grey, lit or in shade; not the sky, which
// is far lighter.
bool LooksLikeStand(uint32_t t)
{
    const int r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
    return b < 140 && b - r >= 12 && b - r <= 60 && g >= r && g <= b;
}
// A dial face: near white and colourless.
bool LooksLikeDial(uint32_t t)
{
    const int r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
    return std::min({r, g, b}) > 190 && std::max({r, g, b}) - std::min({r, g, b}) < 20;
}
template <typename Test>
int LowerHalfTexels(const DecodedImage& image, Test test)
{
    int count = 0;
    for (int y = image.height / 2; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) count += test(image.texels[static_cast<size_t>(y) * image.width + x]);
    return count;
}

}  // namespace

TEST(Cab101Scenario, DieselCabShowsTheStandAndItsGaugesInFrontOfTheDriver)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    const ScenarioRun run("frames 22\n"
                          "key 3 " + std::to_string(F2) + "\nkey 8 " + std::to_string(F6) + "\nshot 12 outside\n"
                          "key 13 " + std::to_string(F1) + "\nshot 21 cab\n");
    ASSERT_TRUE(run.ok);
    const DecodedImage outside = run.Shot("outside"), cab = run.Shot("cab");
    ASSERT_GT(cab.width * cab.height, 0);
    const int half = cab.width * cab.height / 2;
    // Below the windows the stand fills much of the view; from outside the
    // same colour is rare.  Its five dial faces show through it.
    EXPECT_GT(LowerHalfTexels(cab, LooksLikeStand), half / 10);
    EXPECT_LT(LowerHalfTexels(outside, LooksLikeStand), half / 50);
    EXPECT_GT(LowerHalfTexels(cab, LooksLikeDial), 600);
}
