#include <gtest/gtest.h>

#include <cmath>

#include "tests/trains/train_rig.h"

namespace {
class SteamDriving : public testing::Test {
protected:
    void SetUp() override { ResetTrainModules(); }
};
}  // namespace

TEST_F(SteamDriving, TabAtStartOnTrainZeroThroughItsStates)
{
    TrainState train = ApplySteamControlKey(KEY_TAB, StartSteamTrain(), false);
    ASSERT_EQ(train.automatic, 1);
    ASSERT_EQ(train.autoState, 0);
    ASSERT_EQ(train.autoForward, 1);
    train.targetCutoff = 1.0f; // what the dynamics aim for at a stand
    train.autoDelay = 0.0f;

    // One driver step per row; `pipe` stands in for the dynamics releasing the brake.
    struct Step {
        float pipe;          // trainPipe before the step
        int32_t stateAfter;
        float reverser;
        float autoDelay;
        int32_t trainBrake;
    };
    const Step steps[] = {
        {1.0f, 1, 1.0f, 0.0f, BRAKE_HOLD},    // state 0: cruise target 43.75
        {1.0f, 2, 1.0f, 0.0f, BRAKE_HOLD},    // state 1: standing
        {1.0f, 3, 1.0f, 1.0f, BRAKE_HOLD},    // state 2: 1.004 goes back to 1.0
        {1.0f, 3, 1.0f, 1.0f, BRAKE_RELEASE}, // state 3: waits for the pipe
        {0.3f, 3, 1.0f, 1.0f, BRAKE_RELEASE},
        {0.0f, 6, 1.0f, 1.0f, BRAKE_RELEASE}, // pipe exactly 0
        {0.0f, 0, 1.0f, 1.0f, BRAKE_RELEASE}, // state 6: the first cruise step
    };
    for (const Step& step : steps) {
        const int32_t before = train.autoState;
        train.trainPipe = step.pipe;
        train = AutoDriveSteamTrain(train);
        SCOPED_TRACE(before);
        EXPECT_EQ(train.autoState, step.stateAfter);
        EXPECT_EQ(train.autoTargetSpeed, 43.75f);
        EXPECT_EQ(train.reverser, step.reverser);
        EXPECT_EQ(train.autoDelay, step.autoDelay);
        EXPECT_EQ(train.trainBrake, step.trainBrake);
        EXPECT_LE(train.ejector, 1.0f);
    }
    // The first cruise step opens the regulator a notch, closes the blower
    // a notch and, within the first 250 cruise steps, leaves the cocks open.
    EXPECT_FLOAT_EQ(train.regulator, 0.0025f);
    EXPECT_FLOAT_EQ(train.blower, 0.99f);
    EXPECT_EQ(train.ccocks, 1.0f);
    EXPECT_EQ(SteamAutoDriveCountdown(), 249);
}

TEST_F(SteamDriving, TabAtStartMovesOffUnderItsOwnDynamics)
{
    TrainRig rig(ApplySteamControlKey(KEY_TAB, StartSteamTrain(), false), LevelStraightTrack);
    bool pipeEmptyInState3 = false;
    for (long frame = 0; frame < 60 * 60; ++frame) {
        const int32_t before = rig.train.autoState;
        rig.Frame(FrameTimeAt60(frame));
        if (before == 3 && rig.train.autoState == 6) {
            pipeEmptyInState3 = rig.train.trainPipe == 0.0f;
        }
    }
    EXPECT_TRUE(pipeEmptyInState3);
    EXPECT_GT(rig.train.speed, 5.0f);
    EXPECT_GT(rig.position, 0.0f);
}

TEST_F(SteamDriving, TargetSpeedByDirectionAndSlope)
{
    struct Case {
        uint8_t forward;
        float gradient;
        float target;
        int32_t nextState;
    };
    const Case cases[] = {
        {1, 0.01f, 43.75f, 1},  {1, 0.0101f, 25.0f, 10},  {1, -0.05f, 43.75f, 1},
        {0, -0.01f, -43.75f, 1}, {0, -0.0101f, -25.0f, 10}, {0, 0.05f, -43.75f, 1},
    };
    for (const Case& c : cases) {
        TrainState train = StartSteamTrain();
        train.autoForward = c.forward;
        train.gradient = c.gradient;
        for (const TrainState& after : {AutoDriveSteamTrain(train), AutoDriveDieselTrain(train)}) {
            SCOPED_TRACE(testing::Message() << "forward " << int(c.forward) << " gradient " << c.gradient);
            EXPECT_EQ(after.autoTargetSpeed, c.target);
            EXPECT_EQ(after.autoState, c.nextState);
        }
    }
}

TEST_F(SteamDriving, CruiseNeverOpensTheRegulatorBeyondFull)
{
    // The chest stays low and the train below its target: every cruise step
    // asks for more steam.
    TrainState train = StartSteamTrain();
    train.automatic = 1;
    train.speed = 10.0f;
    train.targetCutoff = 0.9f;
    train.ejector = 0.995f;
    for (int step = 0; step < 3000; ++step) {
        train = AutoDriveSteamTrain(train);
        ASSERT_LE(train.regulator, 1.0f);
        ASSERT_LE(train.ejector, 1.0f);
    }
    EXPECT_EQ(train.regulator, 1.0f);
    EXPECT_EQ(train.ejector, 1.0f);
}

TEST_F(SteamDriving, ReverserJustPastTheBandEndsEvenFromTheEdge)
{
    struct Case {
        uint8_t forward;
        float reverser;
        int steps; // until state 14
    };
    const Case cases[] = {
        {1, 0.2667f, 1}, {1, 0.2647f, 1}, {1, 0.2607f, 2},
        {0, -0.2667f, 1}, {0, -0.2647f, 1}, {1, 0.3f, 1},
    };
    for (const Case& c : cases) {
        TrainState train = StartSteamTrain();
        train.autoState = 13;
        train.autoForward = c.forward;
        train.reverser = c.reverser;
        int steps = 0;
        while (train.autoState == 13 && steps < 1000) {
            train = AutoDriveSteamTrain(train);
            ++steps;
        }
        SCOPED_TRACE(c.reverser);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(train.autoState, 14);
        EXPECT_GT(std::fabs(train.reverser), 0.2667f);
    }
}

TEST_F(SteamDriving, RouteEndStopOpensCocksAndCentresTheReverser)
{
    TrainState train = StartSteamTrain();
    train.autoState = 23;
    train.speed = 0.0f;
    train.ccocks = 0.2f;
    SetSteamAutoDriveCountdown(0);
    train = AutoDriveSteamTrain(train);
    EXPECT_EQ(train.autoState, 24);
    EXPECT_EQ(train.ccocks, 1.0f);
    EXPECT_EQ(SteamAutoDriveCountdown(), 250);

    struct Case {
        float reverser, after;
        int32_t state;
    };
    const Case cases[] = {{0.5f, 0.496f, 24}, {0.002f, 0.0f, 0}, {0.0f, 0.0f, 0}, {-0.002f, 0.0f, 0},
                          {-0.5f, -0.496f, 24}};
    for (const Case& c : cases) {
        train.autoState = 24;
        train.reverser = c.reverser;
        const TrainState after = AutoDriveSteamTrain(train);
        SCOPED_TRACE(c.reverser);
        EXPECT_FLOAT_EQ(after.reverser, c.after);
        EXPECT_EQ(after.autoState, c.state);
    }
}

TEST_F(SteamDriving, UnknownStateOnlyRaisesTheEjector)
{
    TrainState train = StartSteamTrain();
    train.autoState = 7;
    train.ejector = 0.5f;
    const TrainState after = AutoDriveSteamTrain(train);
    EXPECT_FLOAT_EQ(after.ejector, 0.51f);
    EXPECT_EQ(after.autoState, 7);
    EXPECT_EQ(after.regulator, train.regulator);
}

TEST_F(SteamDriving, OverspeedCurbBrakesThenBandThenRegulatorThenBlower)
{
    TrainState train = StartSteamTrain();
    train.reverser = 1.0f;
    train.regulator = 0.5f;
    train.blower = 0.5f;
    train.trainPipe = 0.4f;
    train = CurbSteamTrainOverspeed(train);
    EXPECT_EQ(train.trainBrake, BRAKE_EMERGENCY);
    EXPECT_EQ(train.trainBrakeRising, 1);
    EXPECT_FLOAT_EQ(train.reverser, 0.996f);
    EXPECT_EQ(train.regulator, 0.5f);

    train.trainPipe = 1.0f;
    int reverserSteps = 1;
    while (train.reverser > 0.2667f) {
        train = CurbSteamTrainOverspeed(train);
        EXPECT_EQ(train.regulator, 0.5f);
        EXPECT_EQ(train.blower, 0.5f);
        ++reverserSteps;
    }
    EXPECT_NEAR(reverserSteps, 184, 1); // (1 - 0.2667) / 0.004
    EXPECT_EQ(train.trainBrake, BRAKE_HOLD);
    EXPECT_EQ(train.trainBrakeRising, 0);
    while (train.regulator > 0.0f) {
        EXPECT_EQ(train.blower, 0.5f);
        train = CurbSteamTrainOverspeed(train);
    }
    for (int step = 0; step < 60; ++step) {
        train = CurbSteamTrainOverspeed(train);
    }
    EXPECT_EQ(train.regulator, 0.0f);
    EXPECT_EQ(train.blower, 1.0f);
    EXPECT_GT(train.reverser, 0.2627f); // left just inside the band
}
