// Curve and gradient integration: the heading, pitch and plan-position
// tables and the climb of terrain rows 0..20, section by section.
#pragma once

#include "route/route_model.h"

// Integrates one curve record into sectionHeadings and planPositions for
// sections start..end.  Start 0 first resets the heading and the plan
// position to zero; any other record continues from route.buildState.
// Only the part of the run inside the route is laid; a record with a
// non-finite curvature does nothing, and a run stops where the heading
// would overflow.
void ApplyCurve(RouteModel& route, int32_t start, int32_t end, float curvature, int32_t leadIn, int32_t leadOut);

// Integrates one gradient record into sectionPitches and terrain rows 0..20
// (each row climbs by sin of the section's mid pitch).  Start 0 resets the
// pitch only.  Clipped to the route like ApplyCurve.
void ApplyGradient(RouteModel& route, int32_t start, int32_t end, float gradient);
