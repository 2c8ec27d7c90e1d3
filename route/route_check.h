// Consistency checks of a loaded route model: what every reader of the
// tables may rely on, whatever the route files held.  Used by the route
// summary tool, the tests and the fuzz target.
#pragma once

#include <cstdint>
#include <string>

#include "route/route_model.h"

// The first broken promise, described, or "" when the model is sound:
// counts within the capacities, finite angles, plan fractions and heights,
// lane codes 0..49, and objects on the route in ascending Z with only empty
// slots after them, their animation fields finite and within one turn (the
// amplitude within the drawn range), their Size drawable by their type and
// their placement finite and within reach; landmarks placeable, with only
// empty slots after them.
std::string FindRouteModelFault(const RouteModel& route);

// Part of the model to check: sections firstSection..lastSection (held to
// the route; none when first > last) and the first objectSlots and
// landmarkSlots table slots.  The counts are always checked.
struct RouteCheckScope {
    int32_t firstSection;
    int32_t lastSection;
    int32_t objectSlots;
    int32_t landmarkSlots;
};
// The same checks within `scope`, for the fuzz target's partial loads.
std::string FindRouteModelFault(const RouteModel& route, const RouteCheckScope& scope);
