/*
 * Shared steps of the steam and diesel automatic drivers and over-speed curbs. Each takes a
 * TrainState by value and returns the changed copy. ChooseAutoTarget picks the path from state 0.
 * The brake steps move autoState to the `next` they are given once the pipe reaches 0 or 1.
 * HoldDescentBand routes state 15 by speed.
 */
#include "trains/driving_common.h"

#include <cmath>

#include "trains/train_driving.h"

namespace {
constexpr float DESCENT_GRADIENT = 0.01f; // radians of mean slope beyond which the train descends
constexpr int32_t AUTO_STATE_CRUISE = 1;
constexpr int32_t AUTO_STATE_DESCENT = 10;
constexpr int32_t AUTO_STATE_BELOW_BAND = 16;
constexpr int32_t AUTO_STATE_ABOVE_BAND = 17;
// Descent band of the falling-gradient path, mph.
constexpr float AUTO_DESCENT_LOW = 21.0f;
constexpr float AUTO_DESCENT_HIGH = 25.0f;
constexpr float FULL_PIPE = 1.0f;
}  // namespace

TrainState SetTrainBrake(TrainState train, int32_t notch, uint8_t rising)
{
    train.trainBrake = notch;
    train.trainBrakeRising = rising;
    return train;
}

// The release notch is sent again on every step while waiting. The test is exact, so a pipe
// resting even slightly above 0 keeps the driver in this state.
TrainState ReleaseBrakeUntilEmpty(TrainState train, int32_t next)
{
    train = SetTrainBrake(train, BRAKE_RELEASE, 0);
    if (train.trainPipe != 0.0f) {
        return train;
    }
    train.autoDelay = AUTO_SETTLE_DELAY;
    train.autoState = next;
    return train;
}

TrainState ApplyBrakeUntilFull(TrainState train, int32_t next)
{
    if (train.trainPipe < FULL_PIPE) {
        return SetTrainBrake(train, BRAKE_APPLY, 1);
    }
    train = SetTrainBrake(train, BRAKE_HOLD, 0);
    train.autoState = next;
    return train;
}

TrainState HoldDescentBand(TrainState train, bool brakeOff)
{
    // Both limits belong to the band: at 23 mph with the brake still on, the state stays 15.
    if (std::fabs(train.speed) < AUTO_DESCENT_LOW) {
        train.autoState = AUTO_STATE_BELOW_BAND;
    } else if (std::fabs(train.speed) > AUTO_DESCENT_HIGH) {
        train.autoState = AUTO_STATE_ABOVE_BAND;
    } else if (brakeOff) {
        train.autoState = 0;
    }
    return train;
}

TrainState CurbBrake(TrainState train)
{
    return train.trainPipe < FULL_PIPE ? SetTrainBrake(train, BRAKE_EMERGENCY, 1)
                                       : SetTrainBrake(train, BRAKE_HOLD, 0);
}

TrainState ChooseAutoTarget(TrainState train)
{
    if (train.autoForward) {
        train.autoTargetSpeed = train.gradient > DESCENT_GRADIENT ? AUTO_DESCENT_SPEED : AUTO_CRUISE_SPEED;
    } else {
        train.autoTargetSpeed = train.gradient < -DESCENT_GRADIENT ? -AUTO_DESCENT_SPEED : -AUTO_CRUISE_SPEED;
    }
    // The path follows from the target chosen above. For example, going forward on a gradient of
    // 0.02 gives 25 mph and state 10, while 0.005 gives 43.75 mph and state 1.
    train.autoState = train.autoTargetSpeed == AUTO_CRUISE_SPEED || train.autoTargetSpeed == -AUTO_CRUISE_SPEED
                          ? AUTO_STATE_CRUISE
                          : AUTO_STATE_DESCENT;
    return train;
}
