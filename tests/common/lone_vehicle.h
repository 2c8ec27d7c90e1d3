// A lone vehicle for the tests that lay or draw one: first and last of its
// own train, seen from outside.
#pragma once

#include <cstdint>

#include "trains/vehicle_state.h"

inline VehicleState LoneVehicle(int32_t type, int32_t orientation, TrackPosition head, TrackPosition tail = {})
{
    VehicleState v{};
    v.type = type;
    v.isFirst = 1;
    v.isLast = 1;
    v.orientation = orientation;
    v.headEnd = head;
    v.tailEnd = tail;
    v.view.mode = VIEW_OUTSIDE;
    return v;
}
