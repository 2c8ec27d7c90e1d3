/*
 * Lays a vehicle on straight track: the end leading the motion advances by speed times time step
 * (only on the train's first or last vehicle), the other end is set a length behind it, and the
 * centre lies halfway. The view point then sits `reference` back from the head, or from the tail
 * when reversed. The locomotive variant adds heading and cab eye values.
 */
#include "vehicles/straight_layout.h"

namespace {
constexpr float kCabEyeHeight = 0.34f;  // sections above the track
}  // namespace

VehicleState LayStraightVehicle(TrainState train, VehicleState vehicle, float timeStep, float length,
                                float reference)
{
    const float travel = train.speed * SECTIONS_PER_SECOND_PER_MPH * timeStep;
    // Zero speed counts as forward motion here.
    if (train.speed >= 0.0f) {
        if (vehicle.isFirst) vehicle.headEnd = AdvanceTrackPosition(vehicle.headEnd, travel);
        vehicle.tailEnd = AdvanceTrackPosition(vehicle.headEnd, -length);
    } else {
        // A vehicle that is not last keeps the tail end it was passed.
        if (vehicle.isLast) vehicle.tailEnd = AdvanceTrackPosition(vehicle.tailEnd, travel);
        vehicle.headEnd = AdvanceTrackPosition(vehicle.tailEnd, length);
    }
    vehicle.centre = AdvanceTrackPosition(vehicle.headEnd, -0.5f * length);
    // A reversed vehicle has its reference point measured from the tail.
    const float fromHead = vehicle.orientation < 0 ? length - reference : reference;
    const TrackPosition point = AdvanceTrackPosition(vehicle.headEnd, -fromHead);
    vehicle.view.section = point.section;
    vehicle.view.fraction = point.fraction;
    // A lane of 0 means none pending; a pending lane is applied once, then cleared.
    if (vehicle.pendingLane != 0) {
        vehicle.view.lane = vehicle.pendingLane;
        vehicle.pendingLane = 0;
    }
    return vehicle;
}

VehicleState LayStraightLocomotive(TrainState train, VehicleState vehicle, float timeStep, float length,
                                   float reference, float eyeOffsetForward)
{
    vehicle = LayStraightVehicle(train, vehicle, timeStep, length, reference);
    vehicle.heading = -vehicle.view.yaw;
    // Orientation -1 puts the eye behind; orientation 0 gives no offset.
    vehicle.eyeOffset = eyeOffsetForward * static_cast<float>(vehicle.orientation);
    vehicle.eyeHeight = kCabEyeHeight;
    return vehicle;
}
