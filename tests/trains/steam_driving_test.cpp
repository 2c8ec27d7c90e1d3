#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/random.h"
#include "tests/trains/train_rig.h"

namespace {
class SteamDriving : public testing::Test {
protected:
    void SetUp() override { ResetTrainModules(); }
};

// A steam train in automatic driving at 30 mph, brake handle at release.
TrainState RunningAutomaticSteamTrain(float reverser, float regulator, float trainPipe)
{
    TrainState train = StartSteamTrain();
    train.automatic = 1;
    train.speed = 30.0f;
    train.reverser = reverser;
    train.regulator = regulator;
    train.trainBrake = BRAKE_RELEASE;
    train.trainBrakeRising = 0;
    train.trainPipe = trainPipe;
    return train;
}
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
    for (int step = 0; step < 3000; ++step) {
        train = AutoDriveSteamTrain(train);
        ASSERT_LE(train.regulator, 1.0f);
    }
    EXPECT_EQ(train.regulator, 1.0f);
}

TEST_F(SteamDriving, EjectorRisesWhileBelowFullAndIsNotCapped)
{
    struct Case {
        float before, after;
    };
    const Case cases[] = {
        {0.5f, 0.5f + 0.01f},     {0.995f, 0.995f + 0.01f},  // the last rise ends 0.005 above full
        {0.9999f, 0.9999f + 0.01f}, {1.0f, 1.0f},             {1.005f, 1.005f},
    };
    for (const Case& c : cases) {
        TrainState train = StartSteamTrain();
        train.autoState = 6;
        train.ejector = c.before;
        EXPECT_EQ(AutoDriveSteamTrain(train).ejector, c.after) << c.before;
    }
}

// An ejector just above full, as the driver's last rise leaves it, works as
// a full one: the dynamics only ask whether it is above 0.75.
TEST_F(SteamDriving, EjectorJustAboveFullDrivesLikeAFullOne)
{
    const auto drive = [](float ejector) {
        ResetTrainModules();
        SeedRandom(7);
        TrainState start = ApplySteamControlKey(KEY_TAB, StartSteamTrain(), false);
        start.ejector = ejector;
        TrainRig rig(start, LevelStraightTrack);
        for (long frame = 0; frame < 3L * 60 * 60; ++frame) rig.Frame(FrameTimeAt60(frame));
        return rig;
    };
    const TrainRig full = drive(1.0f);
    const TrainRig above = drive(0.995f);
    EXPECT_EQ(above.train.ejector, 0.995f + 0.01f);
    TrainState same = above.train;
    same.ejector = full.train.ejector;
    EXPECT_EQ(std::memcmp(&same, &full.train, sizeof same), 0);
    EXPECT_EQ(above.position, full.position);
    EXPECT_GT(full.train.speed, 5.0f);  // it has moved off
    EXPECT_TRUE(std::isfinite(above.train.chamber) && std::isfinite(above.train.trainPipe));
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

TEST_F(SteamDriving, FallingGradientAtSpeedShutsSteamThenHoldsTwentyOneToTwentyFive)
{
    TrainState train = RunningAutomaticSteamTrain(0.5f, 0.05f, 0.0f);
    train.gradient = 0.02f;

    train = AutoDriveSteamTrain(train);
    ASSERT_EQ(train.autoState, 10);
    EXPECT_EQ(train.autoTargetSpeed, 25.0f);

    // The reverser comes into the band 0.004 a step and is left just inside it.
    int steps = 0;
    while (train.autoState == 10 && steps < 1000) {
        train = AutoDriveSteamTrain(train);
        ++steps;
    }
    EXPECT_EQ(steps, 60); // 59 steps from 0.5 to 0.264, one more finds it inside
    EXPECT_LE(train.reverser, 0.2667f);
    EXPECT_GT(train.reverser, 0.2667f - 0.004f);
    const float reverser = train.reverser;

    // The regulator shuts 0.01 a step.
    std::vector<float> regulator;
    while (train.autoState == 11 && regulator.size() < 100) {
        train = AutoDriveSteamTrain(train);
        regulator.push_back(train.regulator);
    }
    ASSERT_GE(regulator.size(), 5u);
    for (size_t i = 0; i + 1 < regulator.size(); ++i) {
        EXPECT_NEAR(regulator[i], 0.05f - 0.01f * (i + 1), 1e-6f) << i;
    }
    EXPECT_EQ(train.regulator, 0.0f);
    EXPECT_EQ(train.autoState, 12);
    train = AutoDriveSteamTrain(train);
    EXPECT_EQ(train.autoState, 15); // moving: no restart

    // Above 25 mph the brake applies until the pipe reaches 0.6, then holds.
    struct Step {
        float speed, pipe;
        int32_t stateAfter, trainBrake;
        uint8_t rising;
    };
    const Step steps25[] = {
        {30.0f, 0.0f, 17, BRAKE_RELEASE, 0}, // 15: too fast
        {30.0f, 0.0f, 17, BRAKE_APPLY, 1},   // 17: applies
        {30.0f, 0.59f, 17, BRAKE_APPLY, 1},
        {29.0f, 0.6f, 0, BRAKE_HOLD, 0},     // held at 0.6
        {29.0f, 0.6f, 10, BRAKE_HOLD, 0},    // 0: still falling
        {29.0f, 0.6f, 11, BRAKE_HOLD, 0},    // 10: already inside the band
        {29.0f, 0.6f, 12, BRAKE_HOLD, 0},    // 11: already shut
        {29.0f, 0.6f, 15, BRAKE_HOLD, 0},
        {23.0f, 0.6f, 15, BRAKE_HOLD, 0},    // 15: inside 21..25 with the brake on: stays
        {20.0f, 0.6f, 16, BRAKE_HOLD, 0},    // below 21
        {20.0f, 0.6f, 0, BRAKE_RELEASE, 0},  // 16: released
    };
    for (const Step& step : steps25) {
        const int32_t before = train.autoState;
        train.speed = step.speed;
        train.trainPipe = step.pipe;
        train = AutoDriveSteamTrain(train);
        SCOPED_TRACE(testing::Message() << "state " << before << " speed " << step.speed);
        EXPECT_EQ(train.autoState, step.stateAfter);
        EXPECT_EQ(train.trainBrake, step.trainBrake);
        EXPECT_EQ(train.trainBrakeRising, step.rising);
        EXPECT_EQ(train.reverser, reverser);
        EXPECT_EQ(train.regulator, 0.0f);
    }
}

TEST_F(SteamDriving, RouteEndAtSpeedStopsThenStartsTheOtherWay)
{
    TrainState train = RunningAutomaticSteamTrain(0.3f, 0.02f, 0.5f);
    train.autoState = AUTO_STATE_ROUTE_END;
    train.autoForward = 0; // inverted by the frame update
    train.ccocks = 0.0f;
    SetSteamAutoDriveCountdown(0);

    // 20: the reverser into the band; the step that finds it inside waits 1 s.
    int steps = 0;
    while (train.autoState == AUTO_STATE_ROUTE_END && steps < 100) {
        train.autoDelay = 0.0f;
        train = AutoDriveSteamTrain(train);
        ++steps;
    }
    EXPECT_EQ(steps, 10); // 0.3 to 0.264 in 9 steps
    EXPECT_EQ(train.autoDelay, 1.0f);
    EXPECT_EQ(train.regulator, 0.02f);

    // 21: the regulator shuts 0.005 a step, then 1 s.
    std::vector<float> regulator;
    while (train.autoState == 21 && regulator.size() < 100) {
        train.autoDelay = 0.0f;
        train = AutoDriveSteamTrain(train);
        regulator.push_back(train.regulator);
    }
    ASSERT_GE(regulator.size(), 4u);
    EXPECT_NEAR(regulator[0], 0.015f, 1e-6f);
    EXPECT_NEAR(regulator[1], 0.01f, 1e-6f);
    EXPECT_EQ(regulator.back(), 0.0f);
    EXPECT_EQ(train.autoDelay, 1.0f);

    // 22: the brake applies until the pipe is full, then holds; 23 waits for a stand.
    struct Step {
        float speed, pipe;
        int32_t stateAfter, trainBrake;
    };
    const Step steps22[] = {
        {30.0f, 0.5f, 22, BRAKE_APPLY}, {25.0f, 0.99f, 22, BRAKE_APPLY}, {20.0f, 1.0f, 23, BRAKE_HOLD},
        {5.0f, 1.0f, 23, BRAKE_HOLD},   {0.0f, 1.0f, 24, BRAKE_HOLD},
    };
    for (const Step& step : steps22) {
        train.speed = step.speed;
        train.trainPipe = step.pipe;
        train = AutoDriveSteamTrain(train);
        EXPECT_EQ(train.autoState, step.stateAfter);
        EXPECT_EQ(train.trainBrake, step.trainBrake);
    }
    EXPECT_EQ(train.ccocks, 1.0f); // opened fully at the stand
    EXPECT_EQ(SteamAutoDriveCountdown(), 250);

    // 24: the reverser back to exactly mid gear.
    while (train.autoState == 24 && steps < 1000) {
        train = AutoDriveSteamTrain(train);
        ++steps;
    }
    EXPECT_EQ(train.autoState, 0);
    EXPECT_EQ(train.reverser, 0.0f);

    // 0, 1, 2: the new direction, backward, in full gear.
    train = AutoDriveSteamTrain(train);
    EXPECT_EQ(train.autoTargetSpeed, -43.75f);
    train = AutoDriveSteamTrain(train);
    EXPECT_EQ(train.autoState, 2);
    while (train.autoState == 2 && steps < 2000) {
        train = AutoDriveSteamTrain(train);
        ++steps;
    }
    EXPECT_EQ(train.reverser, -1.0f);
    EXPECT_EQ(train.autoState, 3);
}

TEST_F(SteamDriving, CocksStayOpenForTwoHundredFiftyCruiseStepsOfAnySteamTrain)
{
    SetSteamAutoDriveCountdown(250); // as a route-end stop leaves it
    TrainState trains[2] = {StartSteamTrain(), StartSteamTrain()};
    for (int step = 0; step < 252; ++step) {
        TrainState& train = trains[step % 2]; // the count is shared
        train.autoState = 6;
        train = AutoDriveSteamTrain(train);
        SCOPED_TRACE(step);
        if (step < 250) {
            EXPECT_EQ(train.ccocks, 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(trains[0].ccocks, 0.99f); // step 250
    EXPECT_FLOAT_EQ(trains[1].ccocks, 0.99f); // step 251
    trains[0].autoState = 6;
    EXPECT_FLOAT_EQ(AutoDriveSteamTrain(trains[0]).ccocks, 0.98f);
    EXPECT_EQ(SteamAutoDriveCountdown(), 0);
}
