// The steam train's automatic driver and over-speed intervention.  Both work
// the controls in small steps, one step per 0.05 s driver tick; the dynamics
// turn the settings into motion.  Forward means autoForward = 1, toward
// higher sections; the steam reverser is positive for forward running.
#include <cmath>

#include "trains/driving_common.h"
#include "trains/train_driving.h"

namespace {
constexpr float EJECTOR_OPEN_STEP = 0.01f;    // the driver opens the ejector this much per step
constexpr float REVERSER_STEP = 0.004f;      // per step when winding the reverser
constexpr float BLOWER_STEP = 0.01f;
constexpr float COCKS_STEP = 0.01f;
constexpr float REGULATOR_SHUT_STEP = 0.01f; // falling-gradient path
constexpr float REGULATOR_STOP_STEP = 0.005f; // route end, over-speed and slip
constexpr float REGULATOR_TRIM_STEP = 0.0025f; // cruise
constexpr float CHEST_CRUISE_LIMIT = 0.41f;  // steam-chest pressure the cruise does not exceed
constexpr float CUTOFF_TRIM_STEP = 0.0025f;
constexpr float CUTOFF_DEADBAND = 0.005f;
constexpr float DESCENT_BRAKE_PIPE = 0.6f;   // application held on a falling gradient
constexpr int32_t COCKS_OPEN_STEPS = 250;    // cruise steps after a stop before the cocks close

// Module-wide; shared by every steam train and never reset otherwise.
struct SteamDriverState {
    int32_t autoDriveCountdown = COCKS_OPEN_STEPS;
};
SteamDriverState steamDriver;

float RaiseToOne(float value, float step)
{
    return value < 1.0f ? std::fmin(value + step, 1.0f) : value;
}

float LowerToZero(float value, float step)
{
    return value > 0.0f ? std::fmax(value - step, 0.0f) : value;
}

// Moves the reverser toward the band; true when it was already inside.
bool StepReverserIntoBand(TrainState* train)
{
    if (train->reverser > REVERSER_BAND) {
        train->reverser -= REVERSER_STEP;
        return false;
    }
    if (train->reverser < -REVERSER_BAND) {
        train->reverser += REVERSER_STEP;
        return false;
    }
    return true;
}

// State 2: the reverser to full gear in the direction of travel.
TrainState WindReverserToFull(TrainState train)
{
    const float limit = train.autoForward ? 1.0f : -1.0f;
    train.reverser += train.autoForward ? REVERSER_STEP : -REVERSER_STEP;
    if (train.autoForward ? train.reverser > limit : train.reverser < limit) {
        train.reverser = limit;
        train.autoDelay = AUTO_SETTLE_DELAY;
        train.autoState = 3;
    }
    return train;
}

// State 13: the reverser just past the band edge.  A reverser already at or
// past the edge is stepped or counts as past, so the state always ends.
TrainState StepReverserPastBand(TrainState train)
{
    bool past;
    if (train.autoForward) {
        if (train.reverser <= REVERSER_BAND) {
            train.reverser += REVERSER_STEP;
        }
        past = train.reverser > REVERSER_BAND;
    } else {
        if (train.reverser >= -REVERSER_BAND) {
            train.reverser -= REVERSER_STEP;
        }
        past = train.reverser < -REVERSER_BAND;
    }
    if (past) {
        train.autoState = 14;
    }
    return train;
}

// State 24: the reverser back to exactly mid gear.
TrainState CentreReverser(TrainState train)
{
    bool centred = false;
    if (train.reverser >= 0.0f) {
        train.reverser -= REVERSER_STEP;
        centred = train.reverser < 0.0f;
    } else {
        train.reverser += REVERSER_STEP;
        centred = train.reverser > 0.0f;
    }
    if (centred) {
        train.reverser = 0.0f;
        train.autoState = 0;
    }
    return train;
}

// State 6, the cruise step.
TrainState CruiseStep(TrainState train)
{
    train = SetTrainBrake(train, BRAKE_RELEASE, 0);
    train.blower = LowerToZero(train.blower, BLOWER_STEP);
    if (steamDriver.autoDriveCountdown > 0) {
        steamDriver.autoDriveCountdown -= 1;
    } else {
        train.ccocks = LowerToZero(train.ccocks, COCKS_STEP);
    }

    if (train.steamChestPressure > CHEST_CRUISE_LIMIT) {
        train.regulator -= REGULATOR_TRIM_STEP;
    } else if (std::fabs(train.autoTargetSpeed) > std::fabs(train.speed)) {
        train.regulator += REGULATOR_TRIM_STEP;
    } else {
        train.regulator -= REGULATOR_TRIM_STEP;
    }
    if (train.slipState != SLIP_NONE) {
        train.regulator -= REGULATOR_STOP_STEP;
    }
    // Kept within 0..1: a regulator beyond 1 overshoots the boiler in the
    // steam chest and the dynamics diverge.
    train.regulator = std::fmin(std::fmax(train.regulator, 0.0f), 1.0f);

    if (train.targetCutoff - CUTOFF_DEADBAND > train.reverser) {
        train.reverser += CUTOFF_TRIM_STEP;
    } else if (train.targetCutoff + CUTOFF_DEADBAND < train.reverser) {
        train.reverser -= CUTOFF_TRIM_STEP;
    }
    // The aim leaves -1..1 only beyond about 156 mph; the reverser does not follow.
    train.reverser = std::fmin(std::fmax(train.reverser, -1.0f), 1.0f);
    train.autoState = 0;
    return train;
}

TrainState SteamStateStep(TrainState train)
{
    switch (train.autoState) {
    case 0:
        return ChooseAutoTarget(train);
    case 1:
        train.autoState = train.speed == 0.0f ? 2 : 6;
        return train;
    case 2:
        return WindReverserToFull(train);
    case 3:
        return ReleaseBrakeUntilEmpty(train, 6);
    case 6:
        return CruiseStep(train);
    case 10:
        if (StepReverserIntoBand(&train)) {
            train.autoState = 11;
        }
        return train;
    case 11:
        if (train.regulator > 0.0f) {
            train.regulator -= REGULATOR_SHUT_STEP;
        }
        if (train.regulator <= 0.0f) {
            train.regulator = 0.0f;
            train.autoState = 12;
        }
        return train;
    case 12:
        train.autoState = train.speed == 0.0f ? 13 : 15;
        return train;
    case 13:
        return StepReverserPastBand(train);
    case 14:
        return ReleaseBrakeUntilEmpty(train, 15);
    case 15:
        train.blower = RaiseToOne(train.blower, BLOWER_STEP);
        return HoldDescentBand(train, train.trainBrake == BRAKE_RELEASE);
    case 16:
        train = SetTrainBrake(train, BRAKE_RELEASE, 0);
        train.autoState = 0;
        return train;
    case 17:
        if (train.trainPipe < DESCENT_BRAKE_PIPE) {
            return SetTrainBrake(train, BRAKE_APPLY, 1);
        }
        train = SetTrainBrake(train, BRAKE_HOLD, 0);
        train.autoState = 0;
        return train;
    case AUTO_STATE_ROUTE_END:
        if (StepReverserIntoBand(&train)) {
            train.autoDelay = AUTO_SETTLE_DELAY;
            train.autoState = 21;
        }
        return train;
    case 21:
        if (train.regulator > 0.0f) {
            train.regulator -= REGULATOR_STOP_STEP;
        }
        if (train.regulator <= 0.0f) {
            train.regulator = 0.0f;
            train.autoDelay = AUTO_SETTLE_DELAY;
            train.autoState = 22;
        }
        return train;
    case 22:
        return ApplyBrakeUntilFull(train, 23);
    case 23:
        if (train.speed == 0.0f) {
            train.ccocks = 1.0f;
            steamDriver.autoDriveCountdown = COCKS_OPEN_STEPS;
            train.autoState = 24;
        }
        return train;
    case 24:
        return CentreReverser(train);
    default:
        return train; // no such state: only the ejector rises
    }
}
}  // namespace

TrainState AutoDriveSteamTrain(TrainState train)
{
    // No cap: the last rise may leave it up to 0.01 above 1, which works as
    // full, since the dynamics only ask whether it is above 0.75.
    if (train.ejector < 1.0f) {
        train.ejector += EJECTOR_OPEN_STEP;
    }
    return SteamStateStep(train);
}

TrainState CurbSteamTrainOverspeed(TrainState train)
{
    train = CurbBrake(train);
    if (StepReverserIntoBand(&train)) {
        train.regulator = LowerToZero(train.regulator, REGULATOR_STOP_STEP);
    }
    if (train.regulator == 0.0f) {
        train.blower = RaiseToOne(train.blower, BLOWER_STEP);
    }
    return train;
}

int32_t SteamAutoDriveCountdown()
{
    return steamDriver.autoDriveCountdown;
}

void SetSteamAutoDriveCountdown(int32_t steps)
{
    steamDriver.autoDriveCountdown = steps;
}
