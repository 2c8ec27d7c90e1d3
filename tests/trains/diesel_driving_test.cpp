/*
 * Drives the diesel train's automatic driver through its numbered states. One test runs it frame
 * by frame through TrainRig; the others make single calls on a TrainState from StartDieselTrain
 * with a few fields set by hand. AutoDriveDieselTrain and CurbDieselTrainOverspeed each take a
 * state and return the next one, so the tests chain calls and check the state, notch, brake and
 * delay after each call. Together the cases fix the start-up sequence, the notch step's
 * thresholds, the dynamic-brake setup, the route-end stop and the over-speed curb.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/trains/train_rig.h"

TEST(AutoDriveDieselTrain, TrainOneStartsByItself)
{
    // The loop ends on the first frame that moves the throttle off notch 0, or after 3600 frames,
    // which is one simulated minute at 60 frames a second.
    TrainRig rig(StartDieselTrain(), LevelStraightTrack);
    // Seeded with the starting state, so the list holds every state visited, with each change
    // appended once; the expected run never passes through state 5.
    std::vector<int32_t> states{rig.train.autoState};
    float pipeLeavingState3 = -1.0f;
    float delayAfterFirstNotch = 0.0f;
    long frame = 0;
    for (; frame < 60 * 60 && rig.train.throttle == 0; ++frame) {
        const int32_t before = rig.train.autoState;
        rig.Frame(FrameTimeAt60(frame));
        if (rig.train.autoState != before) {
            states.push_back(rig.train.autoState);
        }
        // The pipe is sampled only at the handover from state 3 to 4, where the test expects it to
        // read 0.
        if (before == 3 && rig.train.autoState == 4) {
            pipeLeavingState3 = rig.train.trainPipe;
        }
        // Only the frame that sets notch 1 gets here, because the loop condition then ends the
        // loop, so this reads the delay the notch step has just set.
        if (rig.train.throttle == 1) {
            delayAfterFirstNotch = rig.train.autoDelay;
        }
    }
    EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 4, 6, 0}));
    EXPECT_EQ(rig.train.autoTargetSpeed, 43.75f);
    EXPECT_EQ(rig.train.reverserPosition, 1);
    EXPECT_EQ(pipeLeavingState3, 0.0f);
    EXPECT_EQ(rig.train.throttle, 1);
    EXPECT_EQ(delayAfterFirstNotch, 3.0f);
    // The initial delay of 3 s is worked off by the frame time of each
    // 0.05 s tick: about 9 s at 60 frames a second.
    EXPECT_GT(frame, 9 * 60);
}

TEST(AutoDriveDieselTrain, NotchStepReadsTheNotchAsItWas)
{
    struct Case {
        float effort, speed, motorCurrent;
        int32_t throttle, throttleAfter;
    };
    // The adjustments add up per row: effort of 0.18 or less adds one, speed 44 takes one where 30
    // does not, and current 0.6 takes another; the result is held within 0..6.
    const Case cases[] = {
        {0.10f, 0.0f, 0.0f, 0, 1},   // weak effort: one notch up
        {0.18f, 10.0f, 0.0f, 5, 6},  // at most 0.18 still counts
        {0.18f, 10.0f, 0.0f, 6, 6},  // never above 6
        {0.50f, 44.0f, 0.0f, 3, 2},  // too fast: one down
        {0.50f, 44.0f, 0.6f, 3, 1},  // too fast and too much current: two down
        {0.10f, 44.0f, 0.6f, 3, 2},  // +1 -1 -1
        {0.50f, 44.0f, 0.6f, 0, 0},  // -1 counts as 0
        {0.50f, 30.0f, 0.0f, 4, 4},  // steady
    };
    for (const Case& c : cases) {
        // Each case starts fresh at state 6 with no delay left, so a single call runs the notch
        // step straight away.
        TrainState train = StartDieselTrain();
        train.autoState = 6;
        train.autoDelay = 0.0f;
        train.tractiveEffort = c.effort;
        train.speed = c.speed;
        train.motorCurrent = c.motorCurrent;
        train.throttle = c.throttle;
        const TrainState after = AutoDriveDieselTrain(train);
        SCOPED_TRACE(testing::Message() << "effort " << c.effort << " speed " << c.speed << " notch " << c.throttle);
        EXPECT_EQ(after.throttle, c.throttleAfter);
        // A changed notch re-arms the delay to 3 s, and an unchanged one leaves it at the 0 it was
        // given.
        EXPECT_EQ(after.autoDelay, c.throttleAfter != c.throttle ? 3.0f : 0.0f);
        EXPECT_EQ(after.autoState, 0);
        EXPECT_EQ(after.trainBrake, BRAKE_RELEASE);
    }
}

TEST(AutoDriveDieselTrain, DynamicBrakeStaysInSetupWhileCurrentFlows)
{
    TrainState train = StartDieselTrain();
    // State 17 with the dynamic brake at -1 and current flowing: the first call lifts it only to
    // 0.
    train.autoState = 17;
    train.dynamicBrake = -1;
    train.motorCurrent = 0.2f;
    train = AutoDriveDieselTrain(train);
    EXPECT_EQ(train.dynamicBrake, 0);
    train = AutoDriveDieselTrain(train);
    EXPECT_EQ(train.dynamicBrake, 0); // refused at notch 1
    train.motorCurrent = 0.0f;
    // With the current gone, each call raises one notch, so six calls take it from 0 to 6; that
    // ends the state with a 1 s delay.
    for (int step = 0; step < 6; ++step) {
        train = AutoDriveDieselTrain(train);
    }
    EXPECT_EQ(train.dynamicBrake, 6);
    EXPECT_EQ(train.autoState, 0);
    EXPECT_EQ(train.autoDelay, 1.0f);
}

TEST(AutoDriveDieselTrain, RouteEndStopsAndSetsTheReverserForTheNewDirection)
{
    TrainState train = StartDieselTrain();
    // Moving at 30 with an empty pipe: the steps show the brake held while state 21 takes off one
    // notch per call, then state 22 applying the brake.
    train.autoState = 20;
    train.autoForward = 0; // already inverted by the frame update
    train.reverserPosition = 1;
    train.throttle = 2;
    train.trainPipe = 0.0f;
    train.speed = 30.0f;
    struct Step {
        int32_t state, throttle, trainBrake;
    };
    const Step steps[] = {
        {21, 2, BRAKE_HOLD},  // 20
        {21, 1, BRAKE_HOLD},  // 21: one notch per step
        {22, 0, BRAKE_HOLD},
        {22, 0, BRAKE_APPLY}, // 22: applies until the pipe is full
    };
    for (const Step& step : steps) {
        train = AutoDriveDieselTrain(train);
        EXPECT_EQ(train.autoState, step.state);
        EXPECT_EQ(train.throttle, step.throttle);
        EXPECT_EQ(train.trainBrake, step.trainBrake);
    }
    // A full pipe ends the application, so the brake goes to hold and the driver moves to state
    // 23, which waits there while the train still moves.
    train.trainPipe = 1.0f;
    train = AutoDriveDieselTrain(train);
    EXPECT_EQ(train.trainBrake, BRAKE_HOLD);
    EXPECT_EQ(train.autoState, 23);
    train = AutoDriveDieselTrain(train);
    EXPECT_EQ(train.autoState, 23); // still moving
    train.speed = 0.0f;
    // Two calls at standstill bring the driver back to 0, with the reverser at -1 to match
    // autoForward 0.
    train = AutoDriveDieselTrain(train);
    train = AutoDriveDieselTrain(train);
    EXPECT_EQ(train.autoState, 0);
    EXPECT_EQ(train.reverserPosition, -1);
}

TEST(CurbDieselTrainOverspeed, BrakesRaisesDynamicBrakeAndShutsTheThrottle)
{
    // Half-full pipe, notch 2 and current flowing: each call keeps the emergency brake rising and
    // takes off one notch, and reaching notch 0 sets a 1 s delay.
    TrainState train = StartDieselTrain();
    train.trainPipe = 0.5f;
    train.throttle = 2;
    train.motorCurrent = 0.3f;
    train.autoDelay = 0.0f;
    struct Step {
        int32_t trainBrake, dynamicBrake, throttle;
        float autoDelay;
    };
    const Step steps[] = {
        {BRAKE_EMERGENCY, 0, 1, 0.0f},
        {BRAKE_EMERGENCY, 0, 0, 1.0f}, // notch 1 refused while current flows
        {BRAKE_EMERGENCY, 0, 0, 1.0f},
    };
    for (const Step& step : steps) {
        train = CurbDieselTrainOverspeed(train);
        EXPECT_EQ(train.trainBrake, step.trainBrake);
        EXPECT_EQ(train.trainBrakeRising, 1);
        EXPECT_EQ(train.dynamicBrake, step.dynamicBrake);
        EXPECT_EQ(train.throttle, step.throttle);
        EXPECT_EQ(train.autoDelay, step.autoDelay);
    }
    // With no current and a full pipe, ten calls are enough for the dynamic brake to reach 6 and
    // for the brake to settle at hold.
    train.motorCurrent = 0.0f;
    train.trainPipe = 1.0f;
    for (int step = 0; step < 10; ++step) {
        train = CurbDieselTrainOverspeed(train);
    }
    EXPECT_EQ(train.dynamicBrake, 6);
    EXPECT_EQ(train.trainBrake, BRAKE_HOLD);
    EXPECT_EQ(train.trainBrakeRising, 0);
}

TEST(AutoDriveDieselTrain, DescentBrakeSetAboveSixByHandStillEndsItsState)
{
    // Notched up to 7 or 8 by hand before Tab: the descent's brake state
    // counts it as on; waiting for exactly notch 6 would hold the train there.
    struct Case {
        int32_t dynamicBrake, after;
    };
    // 5 is raised to 6, while 6, 7 and 8 are left as set; every case still returns to state 0 with
    // a 1 s delay.
    const Case cases[] = {{5, 6}, {6, 6}, {7, 7}, {8, 8}};
    for (const Case& c : cases) {
        TrainState train = StartDieselTrain();
        train.autoState = 17;
        train.autoDelay = 0.0f;
        train.dynamicBrake = c.dynamicBrake;
        train = AutoDriveDieselTrain(train);
        SCOPED_TRACE(c.dynamicBrake);
        EXPECT_EQ(train.dynamicBrake, c.after);
        EXPECT_EQ(train.autoState, 0);
        EXPECT_EQ(train.autoDelay, 1.0f);
    }
}

TEST(AutoDriveDieselTrain, StandingTrainPassesTwoAndThreeEachCycleAndNotchesUpToSix)
{
    // The dynamics are left out: the train stands with its brake released
    // and too little effort to move, so every notch step adds a notch.
    TrainState train = StartDieselTrain();
    // Effort 0.1 is under the notch step's 0.18 limit, so each pass through state 6 adds a notch
    // until the cap of 6.
    train.trainPipe = 0.0f;
    train.tractiveEffort = 0.1f;
    std::vector<int32_t> states;
    std::vector<int32_t> notches;
    // 48 calls make eight cycles of six states, and reading the notch in state 0 gives one value
    // per cycle, eight in all.
    for (int step = 0; step < 6 * 8; ++step) {
        train = AutoDriveDieselTrain(train);
        states.push_back(train.autoState);
        if (train.autoState == 0) {
            notches.push_back(train.throttle);
        }
    }
    for (size_t i = 0; i < states.size(); ++i) {
        static const int32_t cycle[] = {1, 2, 3, 4, 6, 0};
        EXPECT_EQ(states[i], cycle[i % 6]) << i;
    }
    EXPECT_EQ(notches, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 6, 6}));
}
