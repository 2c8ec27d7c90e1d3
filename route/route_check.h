// Consistency checks of a loaded route model: what every reader of the
// tables may rely on, whatever the route files held.  Used by the route
// summary tool, the tests and the fuzz target.
#pragma once

#include <string>

#include "route/route_model.h"

// The first broken promise, described, or "" when the model is sound:
// counts within the capacities, finite angles, plan fractions and heights,
// lane codes 0..49, and objects on the route in ascending Z with only empty
// slots after them, their animation fields finite and within one turn (the
// amplitude within the drawn range) and their Size drawable by their type;
// landmarks placeable, with only empty slots after them.
std::string FindRouteModelFault(const RouteModel& route);
