#include "trains/dynamics_common.h"

#include <cmath>

namespace {
constexpr float BUFFER_STOP_PUSH = 0.01f;    // velocity given by a buffer stop
constexpr float GRAVITY_PER_RADIAN = 0.0275f; // velocity per tick per radian of slope
constexpr float CURVE_RESISTANCE = 0.00025f;  // per radian of summed heading change
constexpr float ROLLING_RESISTANCE = 0.000025f;

constexpr float SLIP_SANDER_BONUS = 0.075f; // added to the slip threshold at full sander
constexpr float SLIP_DECAY = 0.15f; // share of the slip velocity lost per tick
constexpr float SLIP_END = 0.01f;   // slip velocity below which the wheels adhere again

// Zones of the shown brake handle (0 release .. 1 emergency).
constexpr float HANDLE_RELEASE_BELOW = 0.25f;
constexpr float HANDLE_HOLD_UP_TO = 0.5f;
constexpr float HANDLE_LAP = 0.75f; // exactly here neither applies nor releases
// Chamber levels of the release zone.
constexpr float CHAMBER_FREE_BELOW = 0.25f;
constexpr float CHAMBER_LOCKED_FROM = 0.3214f; // the brake cannot be released from here on
constexpr float PIPE_FLOOR_PER_CHAMBER = 1.3333f;
constexpr float PIPE_RELEASE_STEP = 0.015f;
constexpr float CHAMBER_FILL_STEP = 0.0015f;
constexpr float PIPE_APPLY_STEP = 0.01f;
constexpr float PIPE_EMERGENCY_STEP = 0.02f;
constexpr float BRAKE_FORCE_FROM = 0.15f; // no force at or below this application
constexpr float BRAKE_FORCE = 0.00125f;   // velocity per tick at full application

TrainState ReleaseTrainPipe(TrainState train)
{
    if (train.chamber < CHAMBER_FREE_BELOW) {
        train.trainPipe -= PIPE_RELEASE_STEP;
        if (train.trainPipe < 0.0f) {
            train.trainPipe = 0.0f; // released: the chamber is left alone
        } else {
            train.chamber = std::fmin(train.chamber + CHAMBER_FILL_STEP, 1.0f);
        }
    } else if (train.chamber < CHAMBER_LOCKED_FROM) {
        train.trainPipe -= PIPE_RELEASE_STEP;
        const float floor = (train.chamber - CHAMBER_FREE_BELOW) * PIPE_FLOOR_PER_CHAMBER;
        if (floor > train.trainPipe) {
            train.trainPipe = floor;
        } else {
            train.chamber = std::fmin(train.chamber + CHAMBER_FILL_STEP, 1.0f);
        }
    }
    return train;
}
}  // namespace

float MoveVelocityTowardZero(float velocity, float step)
{
    if (velocity > step) {
        return velocity - step;
    }
    if (velocity < -step) {
        return velocity + step;
    }
    return 0.0f;
}

TrainTrackLoad AddVehicleToTrackLoad(TrainTrackLoad load, float pitch, float headingDelta)
{
    load.vehicleCount += 1;
    load.slopeSum += pitch;
    load.curvatureSum += std::fabs(headingDelta);
    return load;
}

TrainState ApplyBufferStopAndGrade(TrainState train, TrainTrackLoad track)
{
    if (train.bufferStop == BUFFER_STOP_PUSH_FORWARD) {
        train.bufferStop = BUFFER_STOP_NONE;
        train.velocity = BUFFER_STOP_PUSH;
    } else if (train.bufferStop == BUFFER_STOP_PUSH_BACK) {
        train.bufferStop = BUFFER_STOP_NONE;
        train.velocity = -BUFFER_STOP_PUSH;
    }
    // A train with no vehicle has no slope under it (and no division by 0).
    train.gradient = track.vehicleCount > 0 ? track.slopeSum / static_cast<float>(track.vehicleCount) : 0.0f;
    train.velocity += GRAVITY_PER_RADIAN * train.gradient;
    const float resistance = CURVE_RESISTANCE * track.curvatureSum + ROLLING_RESISTANCE;
    train.velocity = MoveVelocityTowardZero(train.velocity, resistance);
    return train;
}

TrainState ApplyWheelSlip(TrainState train, float slipFrom, float growth, bool recovers, bool drivingForward)
{
    if (train.tractiveEffort > SLIP_SANDER_BONUS * train.sander + slipFrom) {
        train.slipState = SLIP_SLIPPING;
    }
    if (train.slipState == SLIP_SLIPPING) {
        if (recovers) {
            train.slipState = SLIP_RECOVERING;
        }
        if (drivingForward) {
            train.slipVelocity += growth * train.tractiveEffort;
        } else {
            train.slipVelocity -= growth * train.tractiveEffort;
        }
        train.tractiveEffort *= 0.5f;
    }
    if (train.slipState != SLIP_RECOVERING) {
        return train;
    }
    train.slipVelocity -= SLIP_DECAY * train.slipVelocity;
    if (std::fabs(train.slipVelocity) < SLIP_END) {
        train.slipState = SLIP_NONE;
        train.slipVelocity = 0.0f;
    }
    train.tractiveEffort *= 0.5f;
    return train;
}

TrainState ApplyTrainBrake(TrainState train)
{
    const float handle = train.trainBrakeLever;
    if (handle < HANDLE_RELEASE_BELOW) {
        train = ReleaseTrainPipe(train);
    } else if (handle <= HANDLE_HOLD_UP_TO) {
        // hold: nothing
    } else if (handle < HANDLE_LAP) {
        train.trainPipe = std::fmin(train.trainPipe + PIPE_APPLY_STEP, 1.0f);
    } else if (handle > HANDLE_LAP) {
        train.trainPipe = std::fmin(train.trainPipe + PIPE_EMERGENCY_STEP, 1.0f);
    }
    const float force = train.trainPipe > BRAKE_FORCE_FROM ? BRAKE_FORCE * train.trainPipe : 0.0f;
    train.velocity = MoveVelocityTowardZero(train.velocity, force);
    return train;
}
