/*
 * Checks StepSteamTrainDynamics, which takes a train state, the track load under its vehicles and
 * the locomotive's current beat, and returns the state one tick later, using worked numbers for
 * each part of the step. Cases trace the steam chest and tractive effort, wheel slip and its
 * decay, the brake pipe and chamber per handle zone, brake force, buffer stops, mean slope from
 * AddVehicleToTrackLoad, beats counted from travel, exhaust scaling near mid gear and the load
 * gauge's draw from the shared random generator. The two helpers build standing or coasting trains
 * so that only the part under test acts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/random.h"
#include "tests/trains/train_rig.h"

namespace {
// A steam train standing on level straight track, brake released, regulator
// at half, full forward gear: the first tick's starting point.
TrainState ReleasedSteamTrain()
{
    TrainState train = StartSteamTrain();
    train.regulator = 0.5f;
    train.trainBrake = BRAKE_RELEASE;
    // Lever 0 puts the handle in its release zone, and an empty pipe gives no brake force (force
    // starts only above 0.15).
    train.trainBrakeLever = 0.0f;
    train.trainPipe = 0.0f;
    return train;
}

// A coasting steam train with no steam and the reverser in mid gear, so that
// only grade, resistance and brakes act.
TrainState CoastingSteamTrain(float velocity)
{
    TrainState train = StartSteamTrain();
    // Mid gear gives no effort, so only grade, resistance and brakes change the velocity.
    train.reverser = 0.0f;
    train.ccocks = 0.0f;
    train.ejector = 0.0f; // the chamber changes only through the brake valve
    train.velocity = velocity;
    return train;
}
}  // namespace

TEST(StepSteamTrainDynamics, FirstTickFromStandstill)
{
    struct Case {
        int32_t beat;            // the locomotive's beat during the tick (lastBeat is 0)
        float cylinderPressure;  // the beat drains the cylinders by the effort
    };
    // With beat 0 the cylinders hold 0.75 of the chest, 0.318 = 0.75 x 0.424; the new beat 1
    // drains them by the effort of 0.424, leaving 0.
    const Case cases[] = {{0, 0.318f}, {1, 0.0f}};
    for (const Case& c : cases) {
        const TrainState after = StepSteamTrainDynamics(ReleasedSteamTrain(), LEVEL_STRAIGHT_STEAM_TRAIN, c.beat);
        SCOPED_TRACE(c.beat);
        EXPECT_FLOAT_EQ(after.steamChestPressure, 0.424f);
        EXPECT_FLOAT_EQ(after.tractiveEffort, 0.424f);
        EXPECT_FLOAT_EQ(after.cylinderPressure, c.cylinderPressure);
        EXPECT_EQ(after.cylinderCockFlow, 1.0f); // capped
        // Velocity 0.000848 is the effort 0.424 x 0.002, and speed is velocity x 60: 0.000848 x 60
        // = 0.05088.
        EXPECT_FLOAT_EQ(after.velocity, 0.000848f);
        EXPECT_FLOAT_EQ(after.speed, 0.05088f);
        EXPECT_EQ(after.slipState, SLIP_NONE);
        EXPECT_EQ(after.lastBeat, c.beat);
    }
}

TEST(StepSteamTrainDynamics, StandingTrainWithRegulatorShutStaysAtExactlyZero)
{
    TrainState train = StartSteamTrain();
    // With the regulator shut, 100 ticks of resistance and rounding must not creep the train off
    // exactly zero.
    for (int tick = 0; tick < 100; ++tick) {
        train = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
    }
    EXPECT_EQ(train.velocity, 0.0f);
    EXPECT_EQ(train.speed, 0.0f);
}

TEST(StepSteamTrainDynamics, SlipThresholdWithAndWithoutSander)
{
    // Standing in full gear the effort is the steam chest less its leak.
    struct Case {
        float sander;
        float chest;     // before the tick; the effort is 0.001 less
        int32_t slipState;
    };
    // The threshold is 0.55 + 0.075 x sander: 0.55 bare rail, 0.625 with full sand, 0.5875 with
    // half; an effort just above it starts a slip.
    const Case cases[] = {
        {0.0f, 0.550f, SLIP_NONE},     // effort 0.549
        {0.0f, 0.552f, SLIP_SLIPPING}, // effort 0.551 > 0.55
        {1.0f, 0.620f, SLIP_NONE},     // effort 0.619, threshold 0.625
        {1.0f, 0.627f, SLIP_SLIPPING}, // effort 0.626
        {0.5f, 0.588f, SLIP_NONE},     // effort 0.587, threshold 0.5875
        {0.5f, 0.590f, SLIP_SLIPPING},
    };
    for (const Case& c : cases) {
        TrainState train = ReleasedSteamTrain();
        train.regulator = 0.0f;
        train.steamChestPressure = c.chest;
        train.sander = c.sander;
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        SCOPED_TRACE(testing::Message() << "sander " << c.sander << " chest " << c.chest);
        EXPECT_EQ(after.slipState, c.slipState);
        if (c.slipState == SLIP_SLIPPING) {
            // Once slipping, slipVelocity is 0.35 x the effort and the effort passed on drops to
            // half.
            EXPECT_FLOAT_EQ(after.slipVelocity, 0.35f * (c.chest - 0.001f));
            EXPECT_FLOAT_EQ(after.tractiveEffort, 0.5f * (c.chest - 0.001f));
        }
    }
}

TEST(StepSteamTrainDynamics, SlipDecaysOnceCylindersFallAndEndsBelowOneHundredth)
{
    TrainState train = CoastingSteamTrain(0.0f);
    train.reverser = 1.0f;
    train.slipState = SLIP_SLIPPING;
    train.slipVelocity = 0.1f;
    // One tick moves the slip to recovering and scales it by 0.85, so 0.1 becomes 0.085.
    train = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
    EXPECT_EQ(train.slipState, SLIP_RECOVERING);
    EXPECT_FLOAT_EQ(train.slipVelocity, 0.085f);
    int ticks = 1;
    while (train.slipState != SLIP_NONE && ticks < 100) {
        train = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        ++ticks;
    }
    EXPECT_EQ(ticks, 15); // 0.1 x 0.85^15 < 0.01 <= 0.1 x 0.85^14
    // The loop stops once slip is below 0.01, where it is set to exactly 0 rather than left small.
    EXPECT_EQ(train.slipVelocity, 0.0f);
}

TEST(StepSteamTrainDynamics, BrakePipeAndChamberByHandleZone)
{
    struct Case {
        const char* zone;
        float lever, chamber, pipe;
        float pipeAfter, chamberAfter;
    };
    // Release below 0.25 vents the pipe 0.015 a tick, never below 0 or below (chamber - 0.25) x
    // 1.3333, and the chamber gains 0.0015 only when the full 0.015 was vented; a chamber of
    // 0.3214 leaves both alone. Hold from 0.25 to 0.5 and lap at exactly 0.75 change nothing;
    // apply adds 0.01 and emergency 0.02, both capped at 1.
    const Case cases[] = {
        {"release, chamber low", 0.0f, 0.1f, 0.5f, 0.485f, 0.1015f},
        {"release, pipe reaches 0", 0.0f, 0.1f, 0.01f, 0.0f, 0.1f},
        {"release, chamber low, pipe already 0", 0.0f, 0.1f, 0.0f, 0.0f, 0.1f},
        {"release, chamber between", 0.2f, 0.28f, 0.5f, 0.485f, 0.2815f},
        {"release, pipe held at its floor", 0.2f, 0.28f, 0.045f, (0.28f - 0.25f) * 1.3333f, 0.28f},
        {"release, chamber too high", 0.0f, 0.3214f, 0.5f, 0.5f, 0.3214f},
        {"hold, low edge", 0.25f, 0.1f, 0.5f, 0.5f, 0.1f},
        {"hold", 0.3333f, 0.1f, 0.5f, 0.5f, 0.1f},
        {"hold, high edge", 0.5f, 0.1f, 0.5f, 0.5f, 0.1f},
        {"apply", 0.6666f, 0.1f, 0.5f, 0.51f, 0.1f},
        {"apply, capped", 0.6666f, 0.1f, 0.995f, 1.0f, 0.1f},
        {"lap, exactly 0.75", 0.75f, 0.1f, 0.5f, 0.5f, 0.1f},
        {"emergency", 0.9999f, 0.1f, 0.5f, 0.52f, 0.1f},
        {"emergency, capped", 0.9999f, 0.1f, 0.99f, 1.0f, 0.1f},
    };
    for (const Case& c : cases) {
        TrainState train = CoastingSteamTrain(0.0f);
        train.trainBrakeLever = c.lever;
        train.chamber = c.chamber;
        train.trainPipe = c.pipe;
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        SCOPED_TRACE(c.zone);
        EXPECT_FLOAT_EQ(after.trainPipe, c.pipeAfter);
        EXPECT_FLOAT_EQ(after.chamber, c.chamberAfter);
    }
}

TEST(StepSteamTrainDynamics, BrakeForceStartsAboveFifteenHundredths)
{
    const float start = 0.01f;
    // Rolling resistance taken off the velocity each tick on level straight track, along with any
    // brake force.
    const float resistance = 0.000025f;
    struct Case {
        float pipe, force;
    };
    // Force is 0 up to a pipe of 0.15 and 0.00125 x pipe above it, so it jumps from 0 to 0.0001875
    // just past the edge and reaches 0.00125 at a full pipe.
    const Case cases[] = {{0.0f, 0.0f}, {0.15f, 0.0f}, {0.1500001f, 0.0001875f}, {0.16f, 0.0002f}, {1.0f, 0.00125f}};
    for (const Case& c : cases) {
        TrainState train = CoastingSteamTrain(start);
        train.trainPipe = c.pipe; // handle at hold: the pipe stays
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        SCOPED_TRACE(c.pipe);
        EXPECT_NEAR(after.velocity, start - resistance - c.force, 1e-9f);
    }
}

TEST(StepSteamTrainDynamics, BufferStopReplacesVelocityAndIsCleared)
{
    struct Case {
        int32_t code;
        float velocity; // after the push, less rolling resistance
    };
    // The push replaces the incoming -0.3 outright with 0.01 either way, and resistance 0.000025
    // then acts against the new motion.
    const Case cases[] = {{BUFFER_STOP_PUSH_FORWARD, 0.01f - 0.000025f},
                          {BUFFER_STOP_PUSH_BACK, -0.01f + 0.000025f}};
    for (const Case& c : cases) {
        TrainState train = CoastingSteamTrain(-0.3f);
        train.trainPipe = 0.0f;
        train.bufferStop = c.code;
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        // The code is cleared in the same tick, so the push acts only once.
        EXPECT_EQ(after.bufferStop, BUFFER_STOP_NONE);
        EXPECT_FLOAT_EQ(after.velocity, c.velocity);
    }
}

TEST(StepSteamTrainDynamics, MeanSlopeAndCurvatureOfTheVehicles)
{
    // Two vehicles: pitches 0.02 and 0.04, heading changes -0.01 and 0.03.
    TrainTrackLoad load{};
    // The expected gradient 0.03 is the mean pitch, (0.04 + 0.02) / 2.
    load = AddVehicleToTrackLoad(load, 0.04f, 0.03f);
    load = AddVehicleToTrackLoad(load, 0.02f, -0.01f);
    TrainState train = CoastingSteamTrain(0.0f);
    train.trainPipe = 0.0f;
    const TrainState after = StepSteamTrainDynamics(train, load, 0);
    EXPECT_FLOAT_EQ(after.gradient, 0.03f);
    // Gravity 0.0275 x 0.03, less resistance 0.00025 x 0.04 + 0.000025.
    EXPECT_FLOAT_EQ(after.velocity, 0.0275f * 0.03f - (0.00025f * 0.04f + 0.000025f));
}

TEST(StepSteamTrainDynamics, TrainWithNoVehiclesHasNoSlope)
{
    TrainState train = CoastingSteamTrain(0.1f);
    train.gradient = 0.2f;
    // With a vehicle count of 0 there is no mean to take; the step must set gradient 0 over the
    // 0.2 left in the state and keep velocity finite.
    const TrainState after = StepSteamTrainDynamics(train, TrainTrackLoad{0, 0.0f, 0.0f}, 0);
    EXPECT_EQ(after.gradient, 0.0f);
    EXPECT_TRUE(std::isfinite(after.velocity));
}

TEST(StepSteamTrainDynamics, BeatIsReadOnlyFromASteamLocomotive)
{
    // Slow running in gear: a new beat drains the cylinders by the effort.
    struct Case {
        int32_t drivenType;
        int32_t lastBeatAfter;
        bool drained;
    };
    // Only drivenType 1 takes the new beat 3; for 1006 and 101 lastBeat stays 2 and nothing is
    // drained.
    const Case cases[] = {{1, 3, true}, {1006, 2, false}, {101, 2, false}};
    for (const Case& c : cases) {
        TrainState train = ReleasedSteamTrain();
        train.drivenType = c.drivenType;
        train.lastBeat = 2;
        train.velocity = 0.1f; // 6 mph
        // Starting with travel left over lets the check below tell a read beat, which leaves
        // beatTravel at exactly 0.
        train.beatTravel = 1.0f;
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 3);
        SCOPED_TRACE(c.drivenType);
        EXPECT_EQ(after.lastBeat, c.lastBeatAfter);
        EXPECT_EQ(after.beatTravel == 0.0f, c.drained);
        if (c.drained) {
            EXPECT_LT(after.cylinderPressure, 0.2f);
        } else {
            EXPECT_FLOAT_EQ(after.cylinderPressure, 0.318f); // 0.75 x the chest of 0.424
        }
    }
}

TEST(StepSteamTrainDynamics, BeatsFromTravelAtSpeed)
{
    // At 30 mph a tick travels 30 x 0.1467 = 4.401; one beat is 3.5343.
    struct Case {
        float travelBefore;
        int beats;
    };
    // 0 + 4.401 passes one beat and 3.0 + 4.401 = 7.401 passes two; a leftover of 2e6 need only
    // come back finite and within one beat.
    const Case cases[] = {{0.0f, 1}, {3.0f, 2}, {2.0e6f, 0}};
    for (const Case& c : cases) {
        TrainState train = CoastingSteamTrain(0.5f);
        train.reverser = 1.0f;
        train.trainPipe = 0.0f;
        train.beatTravel = c.travelBefore;
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        SCOPED_TRACE(c.travelBefore);
        EXPECT_TRUE(std::isfinite(after.beatTravel));
        EXPECT_GE(after.beatTravel, 0.0f);
        EXPECT_LE(after.beatTravel, 3.5343f);
        if (c.beats > 0) {
            // The leftover is this tick's total travel minus whole beats: for 3.0 about 7.401 - 2
            // x 3.5343 = 0.3324.
            const float travel = c.travelBefore + std::fabs(after.speed) * 0.1467f;
            EXPECT_NEAR(after.beatTravel, travel - c.beats * 3.5343f, 1e-5f);
        }
    }
}

TEST(StepSteamTrainDynamics, MidGearGivesNoEffortAndNoExhaust)
{
    TrainState train = ReleasedSteamTrain();
    train.reverser = 0.0f;
    train.regulator = 1.0f;
    train.exhaustFlow = 0.25f;
    for (int tick = 0; tick < 20; ++tick) {
        // Beats cycle 0 to 3 so a new beat arrives every tick, yet mid gear with the regulator
        // full gives no effort and the train never moves.
        train = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, tick % 4);
        EXPECT_EQ(train.tractiveEffort, 0.0f);
    }
    EXPECT_EQ(train.speed, 0.0f);
    EXPECT_EQ(train.exhaustFlow, 0.25f); // kept: the engine is not working
    EXPECT_LT(train.cylinderCockFlow, 0.0f); // negative below a cut-off of about 0.2308
}

TEST(StepSteamTrainDynamics, ExhaustIsScaledDownOnlyBelowTheBandEdge)
{
    // Running at 30 mph with the steam shut off (no effort, so no beat drains
    // the cylinders): the exhaust is the cylinder pressure, scaled by
    // |reverser| x 3.75 below 0.2667.
    struct Case {
        float reverser, scale;
    };
    // Full scale at 0.2667 and beyond in either direction; just inside, 0.2666 x 3.75 = 0.99975,
    // and 0.1 gives 0.375.
    const Case cases[] = {{0.2667f, 1.0f}, {-0.2667f, 1.0f}, {0.5f, 1.0f},
                          {0.2666f, 0.2666f * 3.75f}, {0.1f, 0.375f}};
    for (const Case& c : cases) {
        TrainState train = CoastingSteamTrain(c.reverser > 0.0f ? 0.5f : -0.5f);
        train.reverser = c.reverser;
        train.trainPipe = 0.0f;
        train.steamChestPressure = 0.4f;
        train.cylinderPressure = 0.4f;
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        SCOPED_TRACE(c.reverser);
        ASSERT_EQ(after.tractiveEffort, 0.0f);
        EXPECT_FLOAT_EQ(after.cylinderPressure, 0.39925f); // 0.4 + 0.75 x (0.399 - 0.4)
        if (c.scale == 1.0f) {
            // Exact equality: at full scale the exhaust must be the cylinder value itself, with no
            // product that could round.
            EXPECT_EQ(after.exhaustFlow, after.cylinderPressure);
        } else {
            EXPECT_FLOAT_EQ(after.exhaustFlow, after.cylinderPressure * c.scale);
        }
    }
}

TEST(StepSteamTrainDynamics, EffortIsFullAtTheCutOffTermAndFallsWithTheSquareOfTheMiss)
{
    // Reverser 0.7692308: cut-off term c = 0.3.  v is the velocity after
    // resistance; the chest holds 0.799 after its leak.
    const float c = 0.3f;
    struct Case {
        float miss;   // v - c
        float factor; // of (chest - v)
    };
    // The factor is 1 - 30 x miss², never below 0: miss 0.1 gives 0.7, 0.18 gives 0.028, and 0.19
    // would give -0.083, so 0.
    const Case cases[] = {{0.0f, 1.0f}, {0.1f, 0.7f}, {-0.1f, 0.7f}, {0.18f, 0.028f}, {0.19f, 0.0f}, {-0.19f, 0.0f}};
    for (const Case& k : cases) {
        const float v = c + k.miss;
        TrainState train = ReleasedSteamTrain();
        train.regulator = 0.0f;
        train.steamChestPressure = 0.8f;
        train.reverser = 0.7692308f;
        // The 0.000025 of resistance is added back so that after it the velocity is exactly v.
        train.velocity = v + 0.000025f;
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        SCOPED_TRACE(k.miss);
        ASSERT_EQ(after.slipState, SLIP_NONE);
        EXPECT_NEAR(after.tractiveEffort, k.factor * (0.799f - v), 2e-5f);
    }
}

TEST(StepSteamTrainDynamics, LoadGaugeShakesByOneDrawOfTheSharedGenerator)
{
    // The gauge averages over n = trunc(|velocity| x 25) + 1 ticks; from n = 5
    // (0.16, 9.6 mph) and while there is effort it drops by
    // (rand() mod 10) x 0.0025, one draw a tick.
    struct Case {
        const char* what;
        float velocity, regulator;
        int draws;
    };
    const Case cases[] = {
        {"n 5 with effort", 0.17f, 1.0f, 1},
        {"n 4 with effort", 0.155f, 1.0f, 0},
        {"n 5 without effort", 0.17f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        TrainState train = ReleasedSteamTrain();
        train.ccocks = 0.0f;
        train.velocity = c.velocity;
        train.regulator = c.regulator;
        train.loadGauge = 0.5f;
        // Seeding before the step and again before reading lets the test count whether the tick
        // drew zero numbers or one.
        SeedRandom(1);
        const TrainState after = StepSteamTrainDynamics(train, LEVEL_STRAIGHT_STEAM_TRAIN, 0);
        // After one draw this equals the sequence's second number; after none, its first.
        const int next = NextRandom();
        SeedRandom(1);
        const int first = NextRandom();
        SCOPED_TRACE(c.what);
        ASSERT_EQ(after.tractiveEffort != 0.0f, c.regulator != 0.0f);
        // With n 5 the old 0.5 is weighted four times and the new cylinder pressure once; with n 4
        // the old value counts three times.
        const float mean = (4.0f * 0.5f + after.cylinderPressure) / 5.0f;
        const float meanN4 = (3.0f * 0.5f + after.cylinderPressure) / 4.0f;
        if (c.draws == 1) {
            EXPECT_EQ(next, NextRandom()); // the tick took exactly the first number
            EXPECT_FLOAT_EQ(after.loadGauge, mean - static_cast<float>(first % 10) * 0.0025f);
        } else {
            EXPECT_EQ(next, first); // no draw
            // Without a draw the velocity picks the window: 0.17 x 25 = 4.25 gives n 5, while
            // 0.155 x 25 = 3.875 truncates to 3, so n 4.
            EXPECT_FLOAT_EQ(after.loadGauge, c.velocity > 0.16f ? mean : meanN4);
        }
    }
}
