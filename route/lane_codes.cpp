#include "route/lane_codes.h"

#include <algorithm>

#include "route/terrain.h"

// Family notation of each row: F1/F2 first/second family, v variant, and the
// direction of the positions along the sections.
const int32_t TURNOUT_PATTERNS[TURNOUT_PATTERN_COUNT][2][TURNOUT_LENGTH] = {
    //   lane L                     lane L + 1
    {{18, 14, 10, 6, 2},   {38, 34, 30, 26, 22}},  // 2: F1 v0 down,  F2 v0 down
    {{40, 36, 32, 28, 24}, {20, 16, 12, 8, 4}},    // 3: F2 v2 down,  F1 v2 down
    {{25, 29, 33, 37, 41}, {38, 34, 30, 26, 22}},  // 4: F2 v3 up,    F2 v0 down
    {{40, 36, 32, 28, 24}, {23, 27, 31, 35, 39}},  // 5: F2 v2 down,  F2 v1 up
    {{3, 7, 11, 15, 19},   {23, 27, 31, 35, 39}},  // 6: F1 v1 up,    F2 v1 up
    {{25, 29, 33, 37, 41}, {5, 9, 13, 17, 21}},    // 7: F2 v3 up,    F1 v3 up
    {{40, 43, 46, 42, 41}, {38, 45, 47, 44, 39}},  // 8: crossing
};

void SetLaneRun(RouteModel& route, int32_t lane, int32_t first, int32_t last, int32_t code)
{
    if (lane < 0 || lane >= LANE_COUNT) return;
    if (code < LANE_NONE || code > LANE_CODE_LAST) return;
    // Only the sections on the route are visited, however long the run.
    for (int32_t i = std::max(first, 0); i <= std::min(last, ROUTE_SECTIONS - 1); ++i) {
        route.laneCodes[lane][i] = code;
    }
}

void PlaceTurnout(RouteModel& route, int32_t pattern, int32_t lane, int32_t first)
{
    if (pattern < EDIT_TURNOUT_FIRST || pattern > EDIT_CROSSING) return;
    if (lane < 0 || lane > LANE_COUNT - 2) return;
    if (first < TURNOUT_FIRST_SECTION || first >= TURNOUT_END_SECTION) return;
    const auto& codes = TURNOUT_PATTERNS[pattern - EDIT_TURNOUT_FIRST];
    for (int k = 0; k < TURNOUT_LENGTH; ++k) {
        route.laneCodes[lane][first + k] = codes[0][k];
        route.laneCodes[lane + 1][first + k] = codes[1][k];
    }
}

void CarryOutRouteEdit(RouteModel& route, const RouteEditRecord& edit)
{
    switch (edit.Type) {
    case EDIT_ZONE_BOUND:
        if (edit.Param1 == 0 || edit.Param1 == 1) route.terrainZoneBounds[edit.Param1] = edit.Param2;
        break;
    case EDIT_LANE_RUN:
        SetLaneRun(route, edit.Param1, edit.Param2, edit.Param3, edit.Param4);
        break;
    case EDIT_TURNOUT_FIRST:
    case EDIT_TURNOUT_FIRST + 1:
    case EDIT_TURNOUT_FIRST + 2:
    case EDIT_TURNOUT_FIRST + 3:
    case EDIT_TURNOUT_FIRST + 4:
    case EDIT_TURNOUT_FIRST + 5:
    case EDIT_CROSSING:
        PlaceTurnout(route, edit.Type, edit.Param1, edit.Param2);
        break;
    case EDIT_TERRAIN_PATCH:
        AddTerrainPatch(route, edit.Param1, edit.Param2, edit.Param3, edit.Param4, edit.Param5, edit.Param6,
                        edit.Param7, edit.Param8);
        break;
    case EDIT_LEFT_RIDGE_RAMP:
        AddLeftRidgeRamp(route, edit.Param1, edit.Param2, edit.Param5, edit.Param6);
        break;
    case EDIT_RIGHT_RIDGE_RAMP:
        AddRightRidgeRamp(route, edit.Param1, edit.Param2, edit.Param5, edit.Param6);
        break;
    default:
        break;  // outside input: unknown types are ignored, not trapped
    }
}
