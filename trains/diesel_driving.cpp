// The diesel train's automatic driver and over-speed intervention, one step
// per 0.05 s driver tick.  The driver notches the throttle to cruise, holds
// a descent with the dynamic brake, and uses the train brake only to start,
// at a route end, and when curbing over-speed.
#include <algorithm>
#include <cmath>

#include "trains/driving_common.h"
#include "trains/train_driving.h"

namespace {
constexpr int32_t DYNAMIC_BRAKE_HOLDING = 6; // notch the driver holds a descent with
constexpr int32_t THROTTLE_DRIVER_MAX = 6;   // the driver never notches higher
constexpr float NOTCH_UP_EFFORT = 0.18f;     // effort at or below which a notch is added
constexpr float NOTCH_DOWN_CURRENT = 0.58f;  // motor current above which a notch is taken
constexpr float NOTCH_DELAY = 3.0f;          // seconds after a notch change

// States 2, 12 and 24: the reverser for the direction of travel.
TrainState SetReverserForDirection(TrainState train, int32_t next)
{
    train.reverserPosition = train.autoForward ? 1 : -1;
    train.autoDelay = AUTO_SETTLE_DELAY;
    train.autoState = next;
    return train;
}

// States 4 and 16: dynamic brake off, one notch per step.
TrainState DynamicBrakeOff(TrainState train, int32_t next)
{
    if (train.dynamicBrake > DYNAMIC_BRAKE_OFF) {
        train.dynamicBrake -= 1;
    }
    if (train.dynamicBrake == DYNAMIC_BRAKE_OFF) {
        train.autoDelay = AUTO_SETTLE_DELAY;
        train.autoState = next;
    }
    return train;
}

// States 10 and 21: throttle off, one notch per step.
TrainState ThrottleOff(TrainState train, int32_t next)
{
    if (train.throttle > 0) {
        train.throttle -= 1;
    }
    if (train.throttle == 0) {
        train.autoDelay = AUTO_SETTLE_DELAY;
        train.autoState = next;
    }
    return train;
}

// One notch of dynamic brake up to `limit`; the step from "setup" to notch 1
// is refused while traction current flows.
TrainState DynamicBrakeUp(TrainState train, int32_t limit)
{
    if (train.dynamicBrake < limit) {
        train.dynamicBrake += 1;
        if (train.dynamicBrake == 1 && train.motorCurrent != 0.0f) {
            train.dynamicBrake = DYNAMIC_BRAKE_SETUP;
        }
    }
    return train;
}

// State 6: the notch step.  Every test reads the notch as it was, so one step
// moves it by +1, -1 or -2, or leaves it.
TrainState NotchStep(TrainState train)
{
    train = SetTrainBrake(train, BRAKE_RELEASE, 0);
    int32_t notch = train.throttle;
    if (train.tractiveEffort <= NOTCH_UP_EFFORT && train.throttle < THROTTLE_DRIVER_MAX) {
        notch += 1;
    }
    if (std::fabs(train.speed) > AUTO_CRUISE_SPEED && train.throttle > 0) {
        notch -= 1;
    }
    if (train.motorCurrent > NOTCH_DOWN_CURRENT) {
        notch -= 1;
    }
    notch = std::clamp(notch, 0, THROTTLE_MAX);
    if (notch != train.throttle) {
        train.throttle = notch;
        train.autoDelay = NOTCH_DELAY;
    }
    train.autoState = 0;
    return train;
}

TrainState DieselStateStep(TrainState train)
{
    switch (train.autoState) {
    case 0:
        return ChooseAutoTarget(train);
    case 1:
        train.autoState = train.speed == 0.0f ? 2 : 4;
        return train;
    case 2:
        return SetReverserForDirection(train, 3);
    case 3:
        return ReleaseBrakeUntilEmpty(train, 4);
    case 4:
        return DynamicBrakeOff(train, 6);
    case 6:
        return NotchStep(train);
    case 10:
        return ThrottleOff(train, 11);
    case 11:
        train.autoState = train.speed == 0.0f ? 12 : 15;
        return train;
    case 12:
        return SetReverserForDirection(train, 13);
    case 13:
        return ReleaseBrakeUntilEmpty(train, 15);
    case 15:
        return HoldDescentBand(train, train.dynamicBrake == DYNAMIC_BRAKE_OFF);
    case 16:
        return DynamicBrakeOff(train, 0);
    case 17:
        train = DynamicBrakeUp(train, DYNAMIC_BRAKE_HOLDING);
        // A brake notched above 6 by hand before Tab holds the descent too;
        // waiting for exactly 6 would keep the driver here for good.
        if (train.dynamicBrake >= DYNAMIC_BRAKE_HOLDING) {
            train.autoDelay = AUTO_SETTLE_DELAY;
            train.autoState = 0;
        }
        return train;
    case AUTO_STATE_ROUTE_END:
        train.autoState = 21;
        return train;
    case 21:
        return ThrottleOff(train, 22);
    case 22:
        return ApplyBrakeUntilFull(train, 23);
    case 23:
        if (train.speed == 0.0f) {
            train.autoState = 24;
        }
        return train;
    case 24:
        return SetReverserForDirection(train, 0);
    default:
        return train; // no such state: nothing
    }
}
}  // namespace

TrainState AutoDriveDieselTrain(TrainState train)
{
    return DieselStateStep(train);
}

TrainState CurbDieselTrainOverspeed(TrainState train)
{
    train = CurbBrake(train);
    train = DynamicBrakeUp(train, DYNAMIC_BRAKE_HOLDING);
    if (train.throttle > 0) {
        train.throttle -= 1;
        if (train.throttle == 0) {
            train.autoDelay = AUTO_SETTLE_DELAY;
        }
    }
    return train;
}
