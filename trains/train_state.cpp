/*
 * Returns a copy of the train record with fixed starting controls, brake and steam settings
 * written in, keeping every field it does not name, such as automatic, kind and the driven
 * vehicle.
 */
#include "trains/train_state.h"

TrainState SetTrainStartValues(TrainState train)
{
    train.steamSoundOn = 1;
    train.blower = 1.0f;
    train.boilerPressure = 1.0f;
    train.reverser = 1.0f;
    train.autoState = 0;
    train.ccocks = 1.0f;
    train.dynamicBrake = -1; // off
    train.ejector = 1.0f;
    train.overspeedLatch = 0;
    train.fireDoorRising = 0;
    train.stokerLeftBack = 0.31f;
    train.stokerLeftFront = 0.37f;
    train.stokerRightBack = 0.4f;
    train.stokerRightFront = 0.34f;
    train.autoDelay = 3.0f; // seconds
    train.steamRelease = 0;
    train.releaseVapour = 1.0f;
    train.regulator = 0.0f;
    train.trainBrakeRising = 1;
    train.trainBrake = BRAKE_HOLD;
    // Matches the hold notch: the handle eases toward trainBrake x 0.3333, and BRAKE_HOLD is 1, so
    // it starts already in place.
    train.trainBrakeLever = 0.3333f;
    // With the handle at hold and the pipe full, every train starts braked.
    train.trainPipe = 1.0f; // fully applied
    train.chamber = 0.0f;
    train.hornRequest = 0;
    train.waterLevel = 0.75f;
    return train;
}
