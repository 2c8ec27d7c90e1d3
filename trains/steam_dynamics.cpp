// The 0.1 s tick of a steam train: steam chest, cut-off and tractive effort,
// wheel slip, vacuum brake, speed, and the exhaust beats that drain the
// cylinders.  Speed in mph = 60 x velocity.
#include <cmath>

#include "core/random.h"
#include "trains/dynamics_common.h"

namespace {
constexpr int32_t STEAM_LOCOMOTIVE_TYPE = 1; // the vehicle type code of the steam locomotive

constexpr float MPH_PER_VELOCITY = 60.0f;
constexpr float CUTOFF_SCALE = 1.3f;         // cut-off term at mid gear
constexpr float REGULATOR_ADMISSION = 0.85f; // share of the boiler-chest difference per tick
constexpr float CHEST_LEAK = 0.001f;
constexpr float EFFORT_FALLOFF = 30.0f;      // effort lost per square of (cut-off - v)
constexpr float COCK_FLOW_SCALE = 4.0f;
constexpr float CYLINDER_FOLLOW = 0.75f;
constexpr float GAUGE_STEPS_PER_VELOCITY = 25.0f;
constexpr float GAUGE_JITTER = 0.0025f;      // per unit of rand() % 10
constexpr int GAUGE_JITTER_FROM = 4;         // averaging depth above which the needle shakes
constexpr float SLIP_FROM = 0.55f;           // effort at which the wheels slip
constexpr float SLIP_RECOVER_MARGIN = 0.3f;
constexpr float SLIP_GROWTH = 0.35f;
constexpr float TRACTION = 0.002f;           // velocity per tick per unit of effort
constexpr float EJECTOR_WORKS_ABOVE = 0.75f;
constexpr float EJECTOR_CHAMBER_STEP = 0.0005f; // chamber emptied per tick while the ejector works
constexpr float BEAT_TRAVEL_PER_MPH = 0.1467f; // per tick
constexpr float BEAT_TRAVEL = 3.5343f;         // travel of one exhaust beat
constexpr float LOW_SPEED_BEATS_BELOW = 24.0f; // mph of wheel speed
constexpr float EXHAUST_SCALE = 3.75f;
constexpr float STEAM_USE = 1.2f;
// Beyond this much travel (about 280,000 beats, days of coasting with no
// beat seen) subtracting one beat no longer moves the float reliably.
constexpr float BEAT_TRAVEL_FOLD_ABOVE = 1.0e6f;

TrainState TakeBeatsByTravel(TrainState train)
{
    if (train.beatTravel > BEAT_TRAVEL_FOLD_ABOVE) {
        train.beatTravel = std::fmod(train.beatTravel, BEAT_TRAVEL) + BEAT_TRAVEL;
    }
    while (train.beatTravel > BEAT_TRAVEL) {
        train.beatTravel -= BEAT_TRAVEL;
        train.cylinderPressure = std::fmax(train.cylinderPressure - train.tractiveEffort, 0.0f);
    }
    return train;
}

// Steps 22 to 24: beat travel and, while the engine works in the direction
// the wheels turn, the exhaust and the steam it uses.
TrainState ApplyExhaust(TrainState train, int32_t beat, float v)
{
    const float wheelSpeed = train.speed + train.slipSpeed;
    train.beatTravel += std::fabs(wheelSpeed) * BEAT_TRAVEL_PER_MPH;
    const float reverserOpen = std::fabs(train.reverser);
    if (train.reverser * wheelSpeed > 0.0f) {
        train.exhaustFlow = train.cylinderPressure;
        if (reverserOpen < REVERSER_BAND) {
            train.exhaustFlow *= reverserOpen * EXHAUST_SCALE;
        }
        train.steamChestPressure = std::fmax(train.steamChestPressure - reverserOpen * STEAM_USE * v, 0.0f);
        if (std::fabs(wheelSpeed) < LOW_SPEED_BEATS_BELOW) {
            if (beat != train.lastBeat) {
                train.lastBeat = beat;
                train.beatTravel = 0.0f;
                train.cylinderPressure = std::fmax(train.cylinderPressure - train.tractiveEffort, 0.0f);
            }
        } else {
            train = TakeBeatsByTravel(train);
        }
    } else if (beat != train.lastBeat) {
        train.lastBeat = beat;
        train.beatTravel = 0.0f;
    }
    return train;
}
}  // namespace

TrainState StepSteamTrainDynamics(TrainState train, TrainTrackLoad track, int32_t exhaustBeat)
{
    // 2: only a steam locomotive has a beat; for any other driven vehicle
    // (a wagon chosen with F1) none is seen.
    const int32_t beat = train.drivenType == STEAM_LOCOMOTIVE_TYPE ? exhaustBeat : train.lastBeat;
    // 1 and 3 to 5: buffer stop, slope, gravity, resistance.
    train = ApplyBufferStopAndGrade(train, track);

    // 6, 7: cut-off term and the tick's wheel velocity.
    const float cutoff = (1.0f - std::fabs(train.reverser)) * CUTOFF_SCALE;
    const float v = std::fmin(std::fabs(train.velocity + train.slipVelocity), 1.0f);

    // 8: steam chest.
    train.steamChestPressure +=
        REGULATOR_ADMISSION * train.regulator * (train.boilerPressure - train.steamChestPressure);
    if (train.steamChestPressure > 0.0f) {
        train.steamChestPressure -= CHEST_LEAK;
    }

    // 9: effort, full at v = cut-off term, falling with the square of the distance.
    const float drive = train.steamChestPressure - v;
    if (drive >= 0.0f) {
        const float miss = cutoff - v;
        train.tractiveEffort = std::fmax((1.0f - EFFORT_FALLOFF * miss * miss) * drive, 0.0f);
    } else {
        train.tractiveEffort = 0.0f;
    }

    // 10, 11: cylinder cocks (negative below a cut-off of about 0.2308) and cylinders.
    train.cylinderCockFlow =
        std::fmin((1.0f - cutoff) * COCK_FLOW_SCALE * train.ccocks * train.steamChestPressure, 1.0f);
    train.cylinderPressure += CYLINDER_FOLLOW * (train.steamChestPressure - train.cylinderPressure);

    // 12: load gauge, a running mean that deepens with speed.
    const int depth = static_cast<int>(std::fabs(train.velocity) * GAUGE_STEPS_PER_VELOCITY) + 1;
    train.loadGauge =
        (static_cast<float>(depth - 1) * train.loadGauge + train.cylinderPressure) / static_cast<float>(depth);
    if (depth > GAUGE_JITTER_FROM && train.tractiveEffort != 0.0f) {
        train.loadGauge -= static_cast<float>(NextRandom() % 10) * GAUGE_JITTER;
    }

    // 13 to 15: wheel slip; it recovers once the cylinders are down to 0.3 + c.
    train = ApplyWheelSlip(train, SLIP_FROM, SLIP_GROWTH, SLIP_RECOVER_MARGIN + cutoff >= train.cylinderPressure,
                           train.reverser > 0.0f);

    // 16, 17: traction, and the cut-off the automatic driver aims for.
    if (train.reverser > 0.0f) {
        train.velocity += TRACTION * train.tractiveEffort;
    } else {
        train.velocity -= TRACTION * train.tractiveEffort;
    }
    train.targetCutoff = 1.0f - std::fabs(train.velocity) / CUTOFF_SCALE;
    if (train.reverser < 0.0f) {
        train.targetCutoff = -train.targetCutoff;
    }

    // 18 to 20: ejector, brake valve, brake force.
    if (train.ejector > EJECTOR_WORKS_ABOVE) {
        train.chamber = std::fmax(train.chamber - EJECTOR_CHAMBER_STEP, 0.0f);
    }
    train = ApplyTrainBrake(train);

    // 21 to 24.
    train.speed = MPH_PER_VELOCITY * train.velocity;
    train.slipSpeed = MPH_PER_VELOCITY * train.slipVelocity;
    return ApplyExhaust(train, beat, v);
}
