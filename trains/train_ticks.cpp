/*
 * Advances one train's record by value each frame: StepTrainDriver latches over-speed for steam
 * and diesel trains, waits out autoDelay, then passes the record to that kind's over-speed curb or
 * automatic driver. EaseTrainLevers moves each shown lever and level toward its integer notch at a
 * fixed rate times frameTime. The caller must keep the returned copy.
 */
#include "trains/train_ticks.h"

#include <cmath>

#include "trains/train_driving.h"

namespace {
constexpr float HANDLE_PER_NOTCH = 0.3333f; // shown brake handle and fire door per notch
constexpr float BRAKE_HANDLE_RATE = 0.5f;   // per second
constexpr float FIRE_DOOR_RATE = 0.25f;
constexpr float ENGINE_UP_LOW = 0.15f;      // per second below level 1
constexpr float ENGINE_UP_HIGH = 0.3f;
constexpr float ENGINE_DOWN_LOW = 0.2f;
constexpr float ENGINE_DOWN_HIGH = 0.4f;
constexpr float NOTCH_LEVER_RATE = 3.0f;
constexpr float DYNAMIC_BRAKE_LEVEL_RATE = 2.0f;

// A shown lever moved toward its integer notch, set to the notch when it passes.
float EaseLeverToNotch(float lever, int32_t notch, float step)
{
    const float target = static_cast<float>(notch);
    // Example: lever 2.9, notch 3, step 0.15 gives 3.05, which passes the notch, so 3 is returned
    // and the lever never overshoots.
    if (target > lever) {
        lever += step;
        return lever > target ? target : lever;
    }
    if (target < lever) {
        lever -= step;
        return lever < target ? target : lever;
    }
    return lever;
}
}  // namespace

TrainState StepTrainDriver(TrainState train, float frameTime, bool frozen)
{
    const bool driven = train.kind == TRAIN_STEAM || train.kind == TRAIN_DIESEL;
    if (driven && std::fabs(train.speed) > OVERSPEED_LIMIT) {
        train.overspeedLatch = 1;
    }
    // Only an exact 0 clears the latch; a train still rolling at any small speed keeps it.
    if (train.speed == 0.0f) {
        train.overspeedLatch = 0;
    }
    if (!train.overspeedLatch && !train.automatic) {
        return train;
    }
    // The delay counts down before frozen is tested, so it still runs out while frozen, and the
    // frame that brings it to 0 or below does not drive.
    if (train.autoDelay > 0.0f) {
        train.autoDelay -= frameTime;
        return train;
    }
    if (frozen || !driven) {
        return train;
    }
    const bool steam = train.kind == TRAIN_STEAM;
    // The over-speed curb takes precedence over automatic driving whenever the latch is set.
    if (train.overspeedLatch) {
        return steam ? CurbSteamTrainOverspeed(train) : CurbDieselTrainOverspeed(train);
    }
    return steam ? AutoDriveSteamTrain(train) : AutoDriveDieselTrain(train);
}

TrainState EaseTrainLevers(TrainState train, float frameTime)
{
    // The brake handle may pass its notch by one step; it moves only in the
    // direction of the last change.
    const float handleTarget = static_cast<float>(train.trainBrake) * HANDLE_PER_NOTCH;
    // Example: trainBrake 2 gives target 0.6666; while rising, a lever at 0.65 gains 0.5 × 0.05 =
    // 0.025 to 0.675 and then stays past the notch.
    if (train.trainBrakeRising) {
        if (handleTarget > train.trainBrakeLever) {
            train.trainBrakeLever += BRAKE_HANDLE_RATE * frameTime;
        }
    } else if (handleTarget < train.trainBrakeLever) {
        train.trainBrakeLever -= BRAKE_HANDLE_RATE * frameTime;
    }

    const float doorTarget = static_cast<float>(train.fdPosition) * HANDLE_PER_NOTCH;
    if (train.fireDoorRising) {
        if (doorTarget > train.fireDoor) {
            train.fireDoor += FIRE_DOOR_RATE * frameTime;
        }
        // Only the fire door is clamped to 0..1; the brake handle has no bound.
        train.fireDoor = std::fmin(train.fireDoor, 1.0f);
    } else {
        if (doorTarget < train.fireDoor) {
            train.fireDoor -= FIRE_DOOR_RATE * frameTime;
        }
        train.fireDoor = std::fmax(train.fireDoor, 0.0f);
    }

    // No snap: the engine level can pass the notch and come back later.
    const float throttle = static_cast<float>(train.throttle);
    if (throttle > train.engineLevel) {
        // Example: at level 0.9 with throttle 3 and frameTime 0.1, the low rate applies and the
        // level climbs 0.015 to 0.915.
        train.engineLevel += (train.engineLevel < 1.0f ? ENGINE_UP_LOW : ENGINE_UP_HIGH) * frameTime;
    } else if (throttle < train.engineLevel) {
        train.engineLevel -= (train.engineLevel < 1.0f ? ENGINE_DOWN_LOW : ENGINE_DOWN_HIGH) * frameTime;
    }

    train.throttleLever = EaseLeverToNotch(train.throttleLever, train.throttle, NOTCH_LEVER_RATE * frameTime);

    const float brakeTarget = static_cast<float>(train.dynamicBrake);
    if (brakeTarget > train.dynamicBrakeLevel) {
        train.dynamicBrakeLevel += DYNAMIC_BRAKE_LEVEL_RATE * frameTime;
    } else if (brakeTarget < train.dynamicBrakeLevel) {
        // Falling is floored at 0, while rising has no cap and can overshoot the notch by up to
        // one step.
        train.dynamicBrakeLevel = std::fmax(train.dynamicBrakeLevel - DYNAMIC_BRAKE_LEVEL_RATE * frameTime, 0.0f);
    }

    train.dynamicBrakeLever =
        EaseLeverToNotch(train.dynamicBrakeLever, train.dynamicBrake, NOTCH_LEVER_RATE * frameTime);
    train.reverserLever = EaseLeverToNotch(train.reverserLever, train.reverserPosition, NOTCH_LEVER_RATE * frameTime);
    return train;
}
