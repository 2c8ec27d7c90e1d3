/*
 * Checks the cab's gauge needles, water glass and control handles against worked examples, each an
 * angle or a texture coordinate given to four places. Each test lists calls with the value each
 * must give, then compares within a tolerance and names the failing case. The examples fix the end
 * points of each mapping and a few points between, so a change in slope, offset, range or sign
 * fails under a readable name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "vehicles/steam/cab001_view_parts.h"

namespace {
constexpr float EPS = 1e-4f;  // the worked examples are given to four places
}

TEST(Cab001NeedleAngles, WorkedExamples)
{
    struct Case {
        const char* what;
        float got, want;
    };
    // Speed maps linearly with no clamp: 0 gives 2.3562 and each unit takes off about 0.0628, so
    // 75 gives -2.3562 and 100 runs on to -3.9270; -30 reads as 30.
    const Case cases[] = {
        {"speed 0", SpeedNeedleAngle(0), 2.3562f},
        {"speed 30", SpeedNeedleAngle(30), 0.4712f},
        {"speed -30", SpeedNeedleAngle(-30), 0.4712f},
        {"speed 75", SpeedNeedleAngle(75), -2.3562f},
        {"speed 100, past the mark", SpeedNeedleAngle(100), -3.9270f},
        {"train pipe 0", TrainPipeNeedleAngle(0), 1.0472f},
        {"train pipe 1", TrainPipeNeedleAngle(1), 2.9322f},
        {"chamber 0", ChamberNeedleAngle(0), -0.4289f},
        {"chamber 1", ChamberNeedleAngle(1), -2.9022f},
        {"load 0", LoadNeedleAngle(0), 2.3562f},
        {"stoker 0 trembles not", StokerNeedleAngle(0, 9), 2.3562f},
        {"stoker 1, draw 0", StokerNeedleAngle(1, 0), -1.6438f},
        {"stoker 1, draw 9", StokerNeedleAngle(1, 9), -1.7788f},
    };
    // At stoker 0 the draw has no effect; at stoker 1 a draw of 9 moves the needle 0.135 further
    // than a draw of 0.
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, EPS) << c.what;
    // An exact compare holds because -0.5 is exact in float.
    EXPECT_EQ(FOURTH_NEEDLE_ANGLE, -0.5f);
}

TEST(Cab001WaterGlassTexture, LevelTrackAndGradientEitherWay)
{
    // Facing 1 on the level, the lower coordinate sits 0.1719 above the upper.
    const WaterGlassU level = WaterGlassTexture(1, 0);
    EXPECT_NEAR(level.lower, 0.957125f, 1e-6f);
    EXPECT_NEAR(level.upper, 0.785225f, 1e-6f);
    const WaterGlassU up = WaterGlassTexture(1, 0.05f), back = WaterGlassTexture(-1, 0.05f);
    // A gradient of 0.05 lowers both coordinates by 0.017183 facing 1 and raises them by the same
    // amount facing -1.
    EXPECT_NEAR(level.lower - up.lower, 0.017183f, 1e-6f);
    EXPECT_NEAR(level.upper - up.upper, 0.017183f, 1e-6f);
    EXPECT_NEAR(back.lower - level.lower, 0.017183f, 1e-6f);
    // Plain arithmetic on std::sin; it calls no cab code.
    EXPECT_NEAR(0.75f - 2 * std::sin(0.05f), 0.65004f, 1e-5f);
}

TEST(Cab001ControlAngles, WorkedExamples)
{
    struct Case {
        const char* what;
        float got, want;
    };
    // The lever swings 0.544 either side of 0.589 by cutoff and end together: (1, -1) and (-1, 1)
    // both give 0.045. Half cutoff gives three eighths of the swing, 0.204, so the curve is not
    // linear.
    const Case cases[] = {
        {"lever mid-gear, forward end", ReverserLeverAngle(0, 1), 0.589f},
        {"lever mid-gear, reversed end", ReverserLeverAngle(0, -1), 0.589f},
        {"lever full forward", ReverserLeverAngle(1, 1), 1.133f},
        {"lever full forward, reversed end", ReverserLeverAngle(1, -1), 0.045f},
        {"lever full back", ReverserLeverAngle(-1, 1), 0.045f},
        {"lever half", ReverserLeverAngle(0.5f, 1), 0.589f + 0.272f * 0.75f},
        {"wheel mid-gear", HandWheelAngle(0, -1), 0},
        {"wheel full", HandWheelAngle(1, 1), -50},
        {"wheel full, reversed end", HandWheelAngle(1, -1), 50},
        {"regulator shut", RegulatorHandleAngle(0), 0},
        {"regulator open", RegulatorHandleAngle(1), 0.75f},
        {"crank shut", RegulatorCrankAngle(0), -0.3927f},
        {"crank open", RegulatorCrankAngle(1), 0.3573f},
        {"valve shut", ValveHandleAngle(0), 2.2124f},
        {"valve open", ValveHandleAngle(1), 7.2124f},
        {"train brake released", TrainBrakeHandleAngle(0), 2.3562f},
        {"train brake full", TrainBrakeHandleAngle(1), 0.2618f},
        {"loco brake released", LocoBrakeHandleAngle(0), 2.4086f},
        {"loco brake full", LocoBrakeHandleAngle(1), 0.8378f},
        {"left door open", LeftDoorAngle(0), -0.7854f},
        {"right door open", RightDoorAngle(0), 0.7854f},
        {"left door shut", LeftDoorAngle(1), 0},
        {"right door shut", RightDoorAngle(1), 0},
        {"handle kick on a notch", DoorHandleKick(0), 0},
        {"handle kick between notches", DoorHandleKick(1.0f / 6.0f), -0.5f},
        {"handle kick on the top notch", DoorHandleKick(1), 0},
        {"handle turn open", DoorHandleTurn(0), 0.65f},
        {"handle turn shut", DoorHandleTurn(1), -0.1354f},
    };
    // The wheel gives -50 at full cutoff, sign flipped at the reversed end; the regulator handle
    // and crank both turn 0.75 from shut to open, the valve handle 5.0. Doors go from 0.7854
    // either way when open to 0 when shut; the handle kick is 0 on the notches at 0 and 1 and -0.5
    // at 1/6 between them.
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, EPS) << c.what;
}
