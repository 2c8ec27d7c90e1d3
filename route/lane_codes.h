// Lane codes: which piece of track lies on each of the six lanes at each
// section, written by the records of "3.dtb" in file order.
//
// Turnout pieces 2..41 form two families of five groups of four:
//   code = base + 4 * position + variant,
// base 2 (codes 2..21) or 22 (codes 22..41), position 0..4 the section
// within the five-section piece, variant 0..3 the orientation of the tile.
// The crossing uses 38..47.
#pragma once

#include "route/route_model.h"

// Record types of "3.dtb"; any other value is ignored.
enum RouteEditType : int32_t {
    EDIT_ZONE_BOUND = 0,         // terrainZoneBounds[Param1] = Param2
    EDIT_LANE_RUN = 1,           // lane Param1, sections Param2..Param3, code Param4
    EDIT_TURNOUT_FIRST = 2,      // types 2..7: turnouts on lanes Param1, Param1 + 1 from section Param2
    EDIT_CROSSING = 8,           // the crossing, placed like a turnout
    EDIT_TERRAIN_PATCH = 9,      // terrain.h, AddTerrainPatch
    EDIT_LEFT_RIDGE_RAMP = 10,
    EDIT_RIGHT_RIDGE_RAMP = 11,
};

constexpr int TURNOUT_PATTERN_COUNT = EDIT_CROSSING - EDIT_TURNOUT_FIRST + 1;
constexpr int TURNOUT_LENGTH = 5;          // sections
constexpr int TURNOUT_FIRST_SECTION = 150; // patterns start in 150..17,849
constexpr int TURNOUT_END_SECTION = 17850;

// Codes of each pattern for sections s..s + 4: [pattern - 2][0] on lane L,
// [pattern - 2][1] on lane L + 1.
extern const int32_t TURNOUT_PATTERNS[TURNOUT_PATTERN_COUNT][2][TURNOUT_LENGTH];

// Sets `code` on `lane` at sections first..last that lie on the route.
// Skipped for a lane outside 0..5 or a code outside 0..49 (no tile).
void SetLaneRun(RouteModel& route, int32_t lane, int32_t first, int32_t last, int32_t code);

// Lays pattern 2..8 on lanes lane and lane + 1 at sections first..first + 4.
// Skipped unless 0 <= lane <= 4 and 150 <= first < 17,850.
void PlaceTurnout(RouteModel& route, int32_t pattern, int32_t lane, int32_t first);

// Carries out one "3.dtb" record: lane codes, turnouts, zone bounds and the
// terrain edits.
void CarryOutRouteEdit(RouteModel& route, const RouteEditRecord& edit);
