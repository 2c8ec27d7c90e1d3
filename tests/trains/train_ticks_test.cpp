/*
 * Checks the driver tick and the lever easing on the two built-in trains: a table for the
 * overspeed latch, a full overspeed run on TrainRig from 52.01 mph to a stand, the countdown of
 * autoDelay before the automatic driver may step, and the rates at which levers ease toward their
 * notches. Most cases start from StartSteamTrain or StartDieselTrain, so their expectations depend
 * on SetTrainStartValues.
 */
#include <gtest/gtest.h>

#include "tests/trains/train_rig.h"

namespace {
constexpr float FRAME = 1.0f / 60.0f;
}

// Each case gives a speed and the latch before one driver step, with automatic cleared, and the
// latch expected after it.
TEST(StepTrainDriver, OverspeedLatchSetsAboveFiftyTwoAndClearsOnlyAtStandstill)
{
    struct Case {
        float speed;
        uint8_t latchBefore, latchAfter;
    };
    // Exactly 52.0 stays clear and 52.01 of either sign sets the latch; once set, any nonzero
    // speed, however small, keeps it, and only exactly 0.0 clears it.
    const Case cases[] = {
        {52.0f, 0, 0},  {52.01f, 0, 1},  {-52.01f, 0, 1}, {30.0f, 1, 1},
        {0.0001f, 1, 1}, {-0.0001f, 1, 1}, {0.0f, 1, 0},
    };
    // The same table must hold for the steam and the diesel train.
    for (const TrainState& start : {StartSteamTrain(), StartDieselTrain()}) {
        for (const Case& c : cases) {
            TrainState train = start;
            train.automatic = 0;
            train.speed = c.speed;
            train.overspeedLatch = c.latchBefore;
            const TrainState after = StepTrainDriver(train, FRAME, false);
            SCOPED_TRACE(testing::Message() << "kind " << start.kind << " speed " << c.speed);
            EXPECT_EQ(after.overspeedLatch, c.latchAfter);
        }
    }
}

// A train released at 52.01 mph with power on must go to emergency braking, ignore power keys
// while moving, and end up held at a stand with the latch cleared.
TEST(StepTrainDriver, OverspeedAtFiftyTwoPointZeroOneBrakesBothKindsToAStand)
{
    for (const TrainState& start : {StartSteamTrain(), StartDieselTrain()}) {
        TrainRig rig(start, LevelStraightTrack);
        rig.train.automatic = 0;
        rig.train.autoDelay = 0.0f;
        rig.train.regulator = 0.6f;
        rig.train.throttle = 5;
        rig.train.engineLevel = 5.0f;
        rig.train.throttleLever = 5.0f;
        rig.train.reverserPosition = 1;
        rig.train.trainBrake = BRAKE_RELEASE;
        rig.train.trainBrakeLever = 0.0f;
        rig.train.trainPipe = 0.0f;
        rig.train.velocity = 52.01f / (start.kind == TRAIN_STEAM ? 60.0f : 70.0f);
        rig.train.speed = 52.01f;
        SCOPED_TRACE(start.kind);

        // While the latch holds, the regulator and throttle keys do nothing.
        SetSelectedSteamControl(45);
        SetSelectedDieselControl(45);
        // Runs at most 600 simulated seconds at 60 frames per second (36000 frames) and stops on
        // the first frame after the start at which speed is exactly 0.
        long frame = 0;
        for (; frame < 60 * 600 && !(frame > 0 && rig.train.speed == 0.0f); ++frame) {
            rig.Frame(FrameTimeAt60(frame));
            // Frame times run 17, 17, 16, 17 ms, so after frame 3 the driver accumulator holds
            // about 67 ms, past the 0.05 s period, while the 0.1 s dynamics tick has not yet run.
            if (frame == 3) {
                EXPECT_EQ(rig.train.trainBrake, BRAKE_EMERGENCY);
            }
            if (frame >= 3 && rig.train.speed != 0.0f) {
                ASSERT_EQ(rig.train.overspeedLatch, 1);
                // The key is applied to a copy, so rig.train is unchanged, and the copy's
                // regulator and throttle must match it.
                const TrainState keyed = start.kind == TRAIN_STEAM
                                             ? ApplySteamControlKey(KEY_STEP_UP, rig.train, false)
                                             : ApplyDieselControlKey(KEY_STEP_UP, rig.train, false);
                ASSERT_EQ(keyed.regulator, rig.train.regulator);
                ASSERT_EQ(keyed.throttle, rig.train.throttle);
            }
        }
        EXPECT_EQ(rig.train.speed, 0.0f);
        // Four more frames add about 67 ms, enough for at least one more driver tick to see the
        // train standing.
        for (int more = 0; more < 4; ++more) {
            rig.Frame(FrameTimeAt60(frame++));
        }
        EXPECT_EQ(rig.train.overspeedLatch, 0);
        EXPECT_EQ(rig.train.trainPipe, 1.0f);
        EXPECT_EQ(rig.train.trainBrake, BRAKE_HOLD);
        // At the stand the steam reverser must be at most 0.2667; the diesel throttle is back to
        // notch 0 and its dynamic brake notch is not negative.
        if (start.kind == TRAIN_STEAM) {
            EXPECT_LE(rig.train.reverser, 0.2667f);
        } else {
            EXPECT_EQ(rig.train.throttle, 0);
            EXPECT_GE(rig.train.dynamicBrake, 0);
        }
    }
}

// autoDelay is lowered first, and the automatic driver advances autoState only when the delay is
// spent and the step is not frozen.
TEST(StepTrainDriver, DelayIsLoweredByTheFrameTimeBeforeAnyStep)
{
    TrainState train = StartDieselTrain(); // automatic, delay 3.0
    train = StepTrainDriver(train, 0.25f, false);
    // 3.0 - 0.25 = 2.75 left, so autoState stays 0.
    EXPECT_FLOAT_EQ(train.autoDelay, 2.75f);
    EXPECT_EQ(train.autoState, 0);
    train.autoDelay = 0.0f;
    EXPECT_EQ(StepTrainDriver(train, FRAME, true).autoState, 0); // frozen: no step
    EXPECT_EQ(StepTrainDriver(train, FRAME, false).autoState, 1);
}

// One 0.1 s easing step moves each lever part of the way from its start value; twenty more steps
// (2 s) bring it to the notch.
TEST(EaseTrainLevers, LeversFollowTheirNotches)
{
    TrainState train = StartDieselTrain();
    train.trainBrake = BRAKE_EMERGENCY; // rising: the handle moves up at 0.5 per second
    train.throttle = 2;
    train.dynamicBrake = -1;
    train.dynamicBrakeLevel = 0.5f;
    train.reverserPosition = 1;
    train = EaseTrainLevers(train, 0.1f);
    // At 0.5 per second the handle gains 0.05 in 0.1 s.
    EXPECT_FLOAT_EQ(train.trainBrakeLever, 0.3833f);
    EXPECT_FLOAT_EQ(train.engineLevel, 0.015f);
    EXPECT_FLOAT_EQ(train.throttleLever, 0.3f);
    EXPECT_FLOAT_EQ(train.dynamicBrakeLevel, 0.3f);
    EXPECT_FLOAT_EQ(train.dynamicBrakeLever, -0.3f);
    EXPECT_FLOAT_EQ(train.reverserLever, 0.3f);
    // After 2 more seconds each lever has reached its target and holds it exactly.
    for (int frame = 0; frame < 20; ++frame) {
        train = EaseTrainLevers(train, 0.1f);
    }
    EXPECT_EQ(train.throttleLever, 2.0f); // snapped
    EXPECT_EQ(train.dynamicBrakeLever, -1.0f);
    EXPECT_EQ(train.reverserLever, 1.0f);
    EXPECT_EQ(train.dynamicBrakeLevel, 0.0f); // floored, no snap to -1
    EXPECT_GE(train.trainBrakeLever, 0.9999f);

    train.trainBrake = BRAKE_RELEASE; // the handle follows only the last change
    train = EaseTrainLevers(train, 0.1f);
    EXPECT_GE(train.trainBrakeLever, 0.9999f);
    // With trainBrakeRising cleared the handle moves down toward the release position again.
    train.trainBrakeRising = 0;
    train = EaseTrainLevers(train, 0.1f);
    EXPECT_LT(train.trainBrakeLever, 0.9999f);
}
