#include "trains/driving_common.h"

#include "trains/train_driving.h"

namespace {
constexpr float DESCENT_GRADIENT = 0.01f; // radians of mean slope beyond which the train descends
constexpr int32_t AUTO_STATE_CRUISE = 1;
constexpr int32_t AUTO_STATE_DESCENT = 10;
constexpr float FULL_PIPE = 1.0f;
}  // namespace

TrainState SetTrainBrake(TrainState train, int32_t notch, uint8_t rising)
{
    train.trainBrake = notch;
    train.trainBrakeRising = rising;
    return train;
}

bool ReleaseBrakeUntilEmpty(TrainState* train)
{
    *train = SetTrainBrake(*train, BRAKE_RELEASE, 0);
    if (train->trainPipe != 0.0f) {
        return false;
    }
    train->autoDelay = AUTO_SETTLE_DELAY;
    return true;
}

bool ApplyBrakeUntilFull(TrainState* train)
{
    if (train->trainPipe < FULL_PIPE) {
        *train = SetTrainBrake(*train, BRAKE_APPLY, 1);
        return false;
    }
    *train = SetTrainBrake(*train, BRAKE_HOLD, 0);
    return true;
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
    train.autoState = train.autoTargetSpeed == AUTO_CRUISE_SPEED || train.autoTargetSpeed == -AUTO_CRUISE_SPEED
                          ? AUTO_STATE_CRUISE
                          : AUTO_STATE_DESCENT;
    return train;
}
