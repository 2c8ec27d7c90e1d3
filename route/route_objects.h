// Load-time work on lineside object records: the height and tilt of
// billboards beside the track, and the terrain flattened under raised
// strips and some grid objects.  Landmark records need none.
#pragma once

#include "route/route_model.h"

// Whether a record of "4.dtb" may be stored after a record at section
// previousZ (or -1 for the first): it must not be empty (Type 0), must lie
// on the route, and must keep the table in ascending Z, which the frame
// render's bisection of the table relies on.
bool IsStorableObject(const ObjectRecord& object, int32_t previousZ);

// Carries out the record's load-time work against the terrain as the
// records before it left it: writes Y and Gradient of a billboard beside
// the track (Category 2, Billboard 1) and flattens terrain rows 0..20 to
// the centre line under type 101 and grid objects of types 103..110 but 107.
void PrepareObjectAtLoad(RouteModel& route, ObjectRecord& object);
