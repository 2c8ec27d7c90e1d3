// The diesel locomotive as a person hears it, through the scenario tool:
// train 1 taken over from its automatic driver in the cab of its leading
// locomotive, the horn held and let go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/common/scenario_run.h"

namespace {

constexpr int F1 = 59, F2 = 60, F6 = 64, TAB = 15, SPACE = 57;

std::string Key(int frame, int code) { return "key " + std::to_string(frame) + " " + std::to_string(code) + "\n"; }

}  // namespace

// The same run twice, the first with the space bar held from frame 10 to
// 35: the difference of the two mixes is the two horn tones, full while
// held and falling after (the first at 3750, the second at 7500 hundredths
// of a decibel a second).
TEST(Loco101Scenario, HornFromTheCabOfTrainOne)
{
    if (!HaveDisplay()) GTEST_SKIP() << "needs an X server";
    // Outside view, train 1, its cab, and Tab to take it over.
    const std::string start = "frames 60\n" + Key(2, F2) + Key(4, F6) + Key(6, F1) + Key(8, TAB);
    HeldKeyRuns horn(start, SPACE, 10, 35);
    ASSERT_NO_FATAL_FAILURE(horn.ExpectAlikeUntilTheKey(60));
    // 0.4 to 0.6 s after the release: the first tone 15 to 23 dB down, the
    // second already far below it.
    horn.ExpectLoudThenFallen({12, 35}, {45, 50}, 12.0, 30.0);
}
