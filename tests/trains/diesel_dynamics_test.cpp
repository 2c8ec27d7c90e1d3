/*
 * Calls StepDieselTrainDynamics one tick at a time on level straight track and checks currents,
 * forces, slip, brake chamber and load gauge against hand-worked figures. ReleasedDieselTrain
 * gives each test a standing train with its brakes off and the reverser forward, and each test
 * then sets only the fields it studies. Tests that run several ticks feed each returned state back
 * into the next call.
 */
#include <gtest/gtest.h>

#include "tests/trains/train_rig.h"

namespace {
// A diesel train standing with the brakes released and the reverser up.
TrainState ReleasedDieselTrain(float engineLevel)
{
    // The pipe and lever are both 0 with BRAKE_RELEASE, so no train brake acts unless a test sets
    // the pipe or the lever.
    TrainState train = StartDieselTrain();
    train.reverserPosition = 1;
    train.engineLevel = engineLevel;
    train.trainBrake = BRAKE_RELEASE;
    train.trainBrakeLever = 0.0f;
    train.trainPipe = 0.0f;
    return train;
}
}  // namespace

TEST(StepDieselTrainDynamics, FirstTickFromStandstillAtFullPower)
{
    // Level 8 gives a current of 1.0, and the gauge moves three quarters of the way to it, 0 to
    // 0.75. Speeds are 70 times their velocities: 0.001375 × 70 = 0.09625 and 0.15 × 70 = 10.5.
    const TrainState after = StepDieselTrainDynamics(ReleasedDieselTrain(8.0f), LEVEL_STRAIGHT_DIESEL_TRAIN);
    EXPECT_FLOAT_EQ(after.motorCurrent, 1.0f);
    EXPECT_FLOAT_EQ(after.loadGauge, 0.75f);
    EXPECT_EQ(after.slipState, SLIP_SLIPPING);
    EXPECT_FLOAT_EQ(after.slipVelocity, 0.15f);
    EXPECT_FLOAT_EQ(after.tractiveEffort, 0.5f);
    EXPECT_FLOAT_EQ(after.velocity, 0.001375f);
    EXPECT_FLOAT_EQ(after.speed, 0.09625f);
    EXPECT_FLOAT_EQ(after.slipSpeed, 10.5f);
}

TEST(StepDieselTrainDynamics, SlipThresholdWithAndWithoutSander)
{
    // Standing, the effort is 0.125 x engine level.
    struct Case {
        float engineLevel, sander;
        int32_t slipState;
    };
    // Slipping starts above an effort of 0.38 with no sand, and above 0.455 with the sander at 1.
    const Case cases[] = {
        {3.0f, 0.0f, SLIP_NONE},     // 0.375, just below 0.38
        {3.1f, 0.0f, SLIP_SLIPPING}, // 0.3875
        {3.6f, 1.0f, SLIP_NONE},     // 0.45, below 0.455
        {3.7f, 1.0f, SLIP_SLIPPING}, // 0.4625
        {8.0f, 0.0f, SLIP_SLIPPING}, // 1.0
    };
    for (const Case& c : cases) {
        TrainState train = ReleasedDieselTrain(c.engineLevel);
        train.sander = c.sander;
        const TrainState after = StepDieselTrainDynamics(train, LEVEL_STRAIGHT_DIESEL_TRAIN);
        SCOPED_TRACE(testing::Message() << "level " << c.engineLevel << " sander " << c.sander);
        EXPECT_EQ(after.slipState, c.slipState);
    }
}

TEST(StepDieselTrainDynamics, NeutralGivesNoCurrentsOrForcesButBrakesStillAct)
{
    TrainState train = ReleasedDieselTrain(8.0f);
    train.reverserPosition = 0;
    train.dynamicBrakeLevel = 8.0f;
    train.velocity = 0.2f;
    train.trainPipe = 1.0f;
    train.trainBrakeLever = 0.3333f;
    // Neutral gives no current or force even with the dynamic brake at 8, but velocity still loses
    // 0.000025 to resistance and 0.00125 to the full pipe.
    const TrainState after = StepDieselTrainDynamics(train, LEVEL_STRAIGHT_DIESEL_TRAIN);
    EXPECT_EQ(after.motorCurrent, 0.0f);
    EXPECT_EQ(after.tractiveEffort, 0.0f);
    EXPECT_EQ(after.brakeCurrent, 0.0f);
    EXPECT_EQ(after.dynamicBrakeForce, 0.0f);
    EXPECT_FLOAT_EQ(after.velocity, 0.2f - 0.000025f - 0.00125f);
}

TEST(StepDieselTrainDynamics, DynamicBrakeGrowsWithSpeedAndLevel)
{
    struct Case {
        float velocity, level, loss; // loss of velocity to the dynamic brake
    };
    // The loss is 0.002 per unit of brake current: velocity 1 at level 8 gives about 1.0 and a
    // loss of 0.002, halving either input halves both, and level 0 gives none.
    const Case cases[] = {{1.0f, 8.0f, 0.002f}, {0.5f, 8.0f, 0.001f}, {1.0f, 4.0f, 0.001f}, {1.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        TrainState train = ReleasedDieselTrain(0.0f);
        train.velocity = c.velocity;
        train.dynamicBrakeLevel = c.level;
        const TrainState after = StepDieselTrainDynamics(train, LEVEL_STRAIGHT_DIESEL_TRAIN);
        SCOPED_TRACE(testing::Message() << "velocity " << c.velocity << " level " << c.level);
        const float v = c.velocity - 0.000025f; // after resistance
        EXPECT_FLOAT_EQ(after.brakeCurrent, v * 0.125f * c.level);
        EXPECT_NEAR(after.velocity, v - c.loss, 2e-6f);
    }
}

TEST(StepDieselTrainDynamics, ChamberEmptiesWhateverTheHandleAndGaugeSettles)
{
    TrainState train = ReleasedDieselTrain(4.0f);
    train.reverserPosition = 0; // no current: the gauge falls toward 0
    train.trainBrakeLever = 0.3333f;
    train.chamber = 0.001f;
    train.loadGauge = 1.0f;
    // The chamber halves from 0.001 to 0.0005, then reads exactly 0; with no current the gauge
    // keeps a quarter of its value each tick, 1 to 0.25 to 0.0625.
    train = StepDieselTrainDynamics(train, LEVEL_STRAIGHT_DIESEL_TRAIN);
    EXPECT_FLOAT_EQ(train.chamber, 0.0005f);
    EXPECT_FLOAT_EQ(train.loadGauge, 0.25f);
    train = StepDieselTrainDynamics(train, LEVEL_STRAIGHT_DIESEL_TRAIN);
    EXPECT_EQ(train.chamber, 0.0f);
    EXPECT_FLOAT_EQ(train.loadGauge, 0.0625f);
}

TEST(StepDieselTrainDynamics, SlipRecoversAtOnceInNeutral)
{
    TrainState train = ReleasedDieselTrain(4.0f); // effort 0.5 standing: slips
    // Ten ticks at level 4 build up a slip before neutral is selected.
    for (int tick = 0; tick < 10; ++tick) {
        train = StepDieselTrainDynamics(train, LEVEL_STRAIGHT_DIESEL_TRAIN);
    }
    ASSERT_EQ(train.slipState, SLIP_SLIPPING);
    const float slip = train.slipVelocity;
    train.reverserPosition = 0;
    train = StepDieselTrainDynamics(train, LEVEL_STRAIGHT_DIESEL_TRAIN);
    EXPECT_EQ(train.slipState, SLIP_RECOVERING);
    EXPECT_FLOAT_EQ(train.slipVelocity, 0.85f * slip);
    int ticks = 1;
    // The 100-tick cap makes a recovery that never ends fail here instead of looping for ever.
    while (train.slipState != SLIP_NONE && ticks < 100) {
        train = StepDieselTrainDynamics(train, LEVEL_STRAIGHT_DIESEL_TRAIN);
        ++ticks;
    }
    EXPECT_EQ(train.slipState, SLIP_NONE);
    EXPECT_EQ(train.slipVelocity, 0.0f);
    EXPECT_LT(ticks, 30); // 15 % a tick from below 0.5 to 0.01
}
