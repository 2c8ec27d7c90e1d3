// The steam locomotive as a person sees and hears it, through the scenario
// tool: the whistle blown from the cab, and the smoke over the standing
// locomotive seen from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/common/scenario_run.h"

namespace {

constexpr int SPACE = 57, F2 = 60;

// Mid grey, as the chimney smoke is and neither the blue sky, the white
// clouds nor the black of the locomotive are.
bool LooksLikeSmoke(uint32_t t)
{
    const int r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
    const int brightest = std::max({r, g, b});
    return brightest > 60 && brightest < 170 && brightest - std::min({r, g, b}) < 25;
}

int SmokeTexels(const DecodedImage& image, double top, double bottom)
{
    int count = 0;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y)
        for (int x = 0; x < image.width; ++x) count += LooksLikeSmoke(image.texels[static_cast<size_t>(y) * image.width + x]);
    return count;
}

}  // namespace

// The same run twice, the first with the space bar held from frame 5 to
// 30: the difference of the two mixes is the whistle, full while held and
// fading at 2000 hundredths of a decibel a second after.  Then F2: puffs
// above the locomotive, every half second while it stands.
TEST(Loco001Scenario, WhistleFromTheCabAndSmokeSeenFromOutside)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    const std::string rest = "frames 66\nkey 50 " + std::to_string(F2) + "\nshot 65 outside\n";
    HeldKeyRuns whistle(rest, SPACE, 5, 30);
    ASSERT_NO_FATAL_FAILURE(whistle.ExpectAlikeUntilTheKey(66));
    // 0.4 to 0.8 s after the release: 8 to 16 dB down.
    whistle.ExpectLoudThenFallen({10, 30}, {40, 50}, 8.0, 16.0);

    const DecodedImage outside = whistle.held.Shot("outside");
    ASSERT_GT(outside.width, 0);
    EXPECT_GT(SmokeTexels(outside, 0.0, 0.38), 1000);  // above the horizon
}
