// Whole-program runs through the scenario tool in the run folder: scripted
// keys on a fixed clock, then the screenshots and the recorded sound are
// checked for what a person would see and hear.  Needs an X server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/image.h"
#include "tests/common/scenario_run.h"

namespace {

bool LooksLikeSky(uint32_t t)
{
    const int r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
    return b > r + 30 && b > g;
}

// Share of texels in a box, as fractions of the picture, that `test` accepts.
template <typename Test>
double Share(const DecodedImage& image, double left, double top, double right, double bottom, Test test)
{
    int hits = 0, count = 0;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y) {
        for (int x = static_cast<int>(left * image.width); x < static_cast<int>(right * image.width); ++x, ++count)
            hits += test(image.texels[static_cast<size_t>(y) * image.width + x]);
    }
    return static_cast<double>(hits) / count;
}

// Mean difference of two pictures over a box, per colour channel, 0..255.
double MeanDifference(const DecodedImage& a, const DecodedImage& b, double left, double top, double right,
                      double bottom)
{
    double sum = 0.0;
    int count = 0;
    for (int y = static_cast<int>(top * a.height); y < static_cast<int>(bottom * a.height); ++y) {
        for (int x = static_cast<int>(left * a.width); x < static_cast<int>(right * a.width); ++x, ++count) {
            const size_t i = static_cast<size_t>(y) * a.width + x;
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((a.texels[i] >> shift) & 0xFF) -
                                static_cast<int>((b.texels[i] >> shift) & 0xFF));
        }
    }
    return sum / (3.0 * count);
}

}  // namespace

TEST(ScenarioRun, ThreeViewsShowSkyAboveTheRoute)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    ScenarioRun run("frames 40\nshot 5 cab\nkey 10 60\nshot 20 outside\nkey 25 61\nshot 35 trackside\n");
    ASSERT_TRUE(run.ok);
    EXPECT_EQ(run.TimedFrames(), 40);
    std::vector<DecodedImage> shots;
    for (const char* view : {"cab", "outside", "trackside"}) {
        shots.push_back(run.Shot(view));
        const DecodedImage& shot = shots.back();
        ASSERT_GT(shot.width, 0) << view;
        // Sky above (the cab's roof and walls hide much of it from the
        // cab view), none at the bottom.
        EXPECT_GT(Share(shot, 0.0, 0.0, 1.0, 0.1, LooksLikeSky), std::string(view) == "cab" ? 0.1 : 0.2) << view;
        EXPECT_LT(Share(shot, 0.0, 0.9, 1.0, 1.0, LooksLikeSky), 0.01) << view;
    }
    EXPECT_NE(shots[0].texels, shots[1].texels);
    EXPECT_NE(shots[1].texels, shots[2].texels);
}

// Gold lettering of the title logo: bright, yellow, not the sky's blue.
bool LooksLikeLogoGold(uint32_t t)
{
    const int r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
    return r > 170 && g > 140 && r > b + 60;
}

TEST(ScenarioRun, TitleLogoGoesAtTheFirstKey)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    // F12 has no command: only the logo in the middle of the picture
    // changes.  The outputs go to a folder the tool has to make.
    ScenarioRun run("frames 12\nshot 0 first\nkey 5 88\nshot 10 after\n", "new/shots");
    ASSERT_TRUE(run.ok);
    const DecodedImage first = run.Shot("first"), after = run.Shot("after");
    ASSERT_GT(first.width, 0);
    ASSERT_EQ(first.texels.size(), after.texels.size());
    // The very first frame: the sky panorama above the horizon at the right,
    // where the locomotive's boiler leaves the view open, the land below
    // it, and the title logo's gold letters on its dark panel in the middle.
    const auto land = [](uint32_t t) { return ((t >> 8) & 0xFF) > (t & 0xFF) + 10; };
    EXPECT_GT(Share(first, 0.8, 0.0, 1.0, 0.4, LooksLikeSky), 0.6);  // white clouds in the rest
    EXPECT_GT(Share(first, 0.8, 0.52, 1.0, 0.56, land), 0.5);
    // (The cab's brass fittings behind it are gold as well, but fewer.)
    const double goldFirst = Share(first, 0.33, 0.44, 0.67, 0.56, LooksLikeLogoGold);
    EXPECT_GT(goldFirst, 0.1);
    EXPECT_LT(Share(after, 0.33, 0.44, 0.67, 0.56, LooksLikeLogoGold), goldFirst / 3);
    EXPECT_GT(MeanDifference(first, after, 0.35, 0.45, 0.65, 0.55), 20.0);
    EXPECT_LT(MeanDifference(first, after, 0.0, 0.0, 1.0, 0.35), 1.0);
    EXPECT_LT(MeanDifference(first, after, 0.0, 0.65, 1.0, 1.0), 1.0);
}

TEST(ScenarioRun, ViewNamesAreSpokenOnlyWithSpeechOn)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    // The same run twice, the first with speech switched on: the difference
    // of the two mixes is the spoken words.
    const std::string views = "frames 120\nkey 40 60\nkey 80 61\n";
    ScenarioRun spoken("key 5 62\n" + views);
    ScenarioRun silent(views);
    ASSERT_TRUE(spoken.ok && silent.ok);
    const std::vector<int16_t> a = spoken.Sound(), b = silent.Sound();
    ASSERT_EQ(a.size(), static_cast<size_t>(120 * SCENARIO_SAMPLES_PER_FRAME));
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(DifferenceRms(a, b, 0, 5), 0.0);       // the runs repeat exactly until F4
    EXPECT_GT(DifferenceRms(a, b, 5, 30), 200.0);    // "speechon"
    EXPECT_GT(DifferenceRms(a, b, 40, 70), 200.0);   // "outsideview"
    EXPECT_GT(DifferenceRms(a, b, 80, 110), 200.0);  // "tracksideview"
}
