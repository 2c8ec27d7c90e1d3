// The lay-out every vehicle module uses until its own placement of track
// points is built: the vehicle as a straight body of a fixed length along
// the route's sections.  The leading end in the direction of travel
// advances by speed x 0.0488888 x time step sections; the other end, the
// centre and the reference pose follow from it; a pending lane is given to
// the vehicle and cleared.
#pragma once

#include "trains/train_state.h"
#include "trains/vehicle_state.h"

// `length` is the coupled length in sections; `reference` is where along
// the body, from the head end, the reference pose (view) lies.
VehicleState LayStraightVehicle(TrainState train, VehicleState vehicle, float timeStep, float length,
                                float reference);

// The same for a locomotive, which also sets the cab eye: heading from the
// reference pose, eyeOffset = eyeOffsetForward x orientation, eye height 0.34.
VehicleState LayStraightLocomotive(TrainState train, VehicleState vehicle, float timeStep, float length,
                                   float reference, float eyeOffsetForward);
