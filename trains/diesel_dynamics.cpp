// The 0.1 s tick of a diesel train: traction motors fed by the engine level,
// wheel slip, dynamic brake, vacuum brake and speed.  Speed in mph =
// 70 x velocity.  engineLevel and dynamicBrakeLevel are eased by the frame
// update; the tick only reads them.
#include <cmath>

#include "trains/dynamics_common.h"

namespace {
constexpr float MPH_PER_VELOCITY = 70.0f;
constexpr float CURRENT_PER_LEVEL = 0.125f; // per unit of engine level (notch)
constexpr float CURRENT_DROP = 0.5f;        // per unit of v
constexpr float GAUGE_FOLLOW = 0.75f;
constexpr float SLIP_FROM = 0.38f;          // effort at which the wheels slip
constexpr float SLIP_GROWTH = 0.15f;
constexpr float TRACTION = 0.00275f;        // velocity per tick per unit of effort
constexpr float DYNAMIC_BRAKE_PER_LEVEL = 0.125f;
constexpr float DYNAMIC_BRAKE_FORCE = 0.002f; // velocity per tick per unit of force
constexpr float CHAMBER_STEP = 0.0005f;       // emptied every tick, whatever the controls
}  // namespace

TrainState StepDieselTrainDynamics(TrainState train, TrainTrackLoad track)
{
    // 1 to 4: buffer stop, slope, gravity, resistance.
    train = ApplyBufferStopAndGrade(train, track);

    // 5 to 7: wheel velocity, motor current and effort; nothing in neutral.
    const float v = std::fmin(std::fabs(train.velocity + train.slipVelocity), 1.0f);
    const bool inGear = train.reverserPosition != 0;
    const float engineCurrent = CURRENT_PER_LEVEL * train.engineLevel;
    train.motorCurrent = inGear ? std::fmax(engineCurrent - CURRENT_DROP * v, 0.0f) : 0.0f;
    train.tractiveEffort = inGear ? std::fmax((1.0f - v) * (engineCurrent - v), 0.0f) : 0.0f;

    // 8: load gauge, with the brake current of the previous tick.
    train.loadGauge += GAUGE_FOLLOW * (train.motorCurrent + train.brakeCurrent - train.loadGauge);

    // 9 to 11: wheel slip; it recovers once the effort has fallen to 0.
    train = ApplyWheelSlip(train, SLIP_FROM, SLIP_GROWTH, train.tractiveEffort <= 0.0f, train.reverserPosition > 0);

    // 12: traction.
    if (train.reverserPosition == 1) {
        train.velocity += TRACTION * train.tractiveEffort;
    } else if (train.reverserPosition == -1) {
        train.velocity -= TRACTION * train.tractiveEffort;
    }

    // 13, 14: dynamic brake, growing with speed up to v = 1 (70 mph).
    const float dynamicBrake = inGear ? v * DYNAMIC_BRAKE_PER_LEVEL * train.dynamicBrakeLevel : 0.0f;
    train.brakeCurrent = dynamicBrake;
    train.dynamicBrakeForce = dynamicBrake;
    train.velocity = MoveVelocityTowardZero(train.velocity, DYNAMIC_BRAKE_FORCE * train.dynamicBrakeForce);

    // 15 to 17: chamber, brake valve, brake force.
    train.chamber = std::fmax(train.chamber - CHAMBER_STEP, 0.0f);
    train = ApplyTrainBrake(train);

    // 18.
    train.speed = MPH_PER_VELOCITY * train.velocity;
    train.slipSpeed = MPH_PER_VELOCITY * train.slipVelocity;
    return train;
}
