/*
 * Checks how CarryOutRouteEdit writes a RouteModel's lane-code table from single route edit
 * records. It covers turnout patterns that lay codes on a lane and the one beside it, lane runs
 * clipped to the route, and zone bounds. Records whose type, lane, section or code is out of range
 * must change nothing. Each case starts from NewRouteModel, whose table holds only LANE_NONE, and
 * CountCodes proves no code landed outside the expected sections.
 */
#include "route/lane_codes.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "tests/route/route_test_files.h"

namespace {

// Counts every entry other than LANE_NONE across all lanes. A fresh model gives 0, so any stray
// write shows in the total.
int CountCodes(const RouteModel& route)
{
    int codes = 0;
    for (const auto& lane : route.laneCodes) {
        for (int32_t code : lane) codes += code != LANE_NONE ? 1 : 0;
    }
    return codes;
}

// One lane of a turnout in the family notation: code = base + 4 * position
// + variant, positions 0..4 running up or down the sections.
struct FamilyRun {
    int32_t base;  // 2 or 22
    int32_t variant;
    bool up;
};

// Worked example: base 2, variant 1, running up gives 3, 7, 11, 15, 19 for k = 0 to 4, which is
// type 6's lane L. Base 22, variant 0, running down starts at 22 + 16 = 38.
int32_t FamilyCode(const FamilyRun& run, int k) { return run.base + 4 * (run.up ? k : 4 - k) + run.variant; }

}  // namespace

// Types 2 to 7 are laid at lane 2, section 1000. Lanes 2 and 3 each get one code per section from
// 1000 to 1000 + TURNOUT_LENGTH - 1.
TEST(PlaceTurnout, EachPatternLaysFiveCodesOnTwoLanes)
{
    struct Case {
        int32_t type;
        FamilyRun laneL;
        FamilyRun laneL1;
    };
    const Case cases[] = {
        {2, {2, 0, false}, {22, 0, false}},
        {3, {22, 2, false}, {2, 2, false}},
        {4, {22, 3, true}, {22, 0, false}},
        {5, {22, 2, false}, {22, 1, true}},
        {6, {2, 1, true}, {22, 1, true}},
        {7, {22, 3, true}, {2, 3, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto route = NewRouteModel();
        CarryOutRouteEdit(*route, Turnout(c.type, 2, 1000));
        for (int k = 0; k < TURNOUT_LENGTH; ++k) {
            EXPECT_EQ(route->laneCodes[2][1000 + k], FamilyCode(c.laneL, k)) << k;
            EXPECT_EQ(route->laneCodes[3][1000 + k], FamilyCode(c.laneL1, k)) << k;
        }
        EXPECT_EQ(CountCodes(*route), 2 * TURNOUT_LENGTH);  // nothing at 999 or 1005, nor on other lanes
    }
}

TEST(PlaceTurnout, WorkedPatternsGiveTheirCodes)
{
    struct Case {
        int32_t type;
        int32_t laneL[TURNOUT_LENGTH];
        int32_t laneL1[TURNOUT_LENGTH];
    };
    // Type 8, the crossing, follows no family run, so its codes are listed outright. Type 6
    // repeats FamilyCode's worked values as a fixed check.
    const Case cases[] = {
        {6, {3, 7, 11, 15, 19}, {23, 27, 31, 35, 39}},
        {8, {40, 43, 46, 42, 41}, {38, 45, 47, 44, 39}},  // the crossing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto route = NewRouteModel();
        CarryOutRouteEdit(*route, Turnout(c.type, 2, 1000));
        for (int k = 0; k < TURNOUT_LENGTH; ++k) {
            EXPECT_EQ(route->laneCodes[2][1000 + k], c.laneL[k]);
            EXPECT_EQ(route->laneCodes[3][1000 + k], c.laneL1[k]);
        }
    }
}

TEST(PlaceTurnout, SkipsPatternsNearTheRouteEndsOrOffTheBed)
{
    struct Case {
        const char* name;
        int32_t lane;
        int32_t first;
        bool laid;
    };
    // Accepted first sections run from 150 to 17,849, so a pattern's last section is at most
    // 17,853. Lane 4 is the highest accepted lane, since the pattern also writes the lane above
    // it.
    const Case cases[] = {
        {"section 149", 2, 149, false},      {"section 150", 2, 150, true},
        {"section 17,849", 2, 17849, true},  {"section 17,850", 2, 17850, false},
        {"lane 4", 4, 1000, true},           {"lane 5", 5, 1000, false},
        {"lane -1", -1, 1000, false},        {"section INT_MIN", 0, INT_MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        CarryOutRouteEdit(*route, Turnout(EDIT_CROSSING, c.lane, c.first));
        EXPECT_EQ(CountCodes(*route), c.laid ? 2 * TURNOUT_LENGTH : 0);
        if (c.laid) {
            // 41 and 39 are the crossing's last codes on its two lanes, as in the worked table.
            EXPECT_EQ(route->laneCodes[c.lane][c.first + 4], 41);
            EXPECT_EQ(route->laneCodes[c.lane + 1][c.first + 4], 39);
        }
    }
}

TEST(SetLaneRun, WritesOnlyTheRouteSectionsOfOneLane)
{
    struct Case {
        const char* name;
        RouteEditRecord run;
        int written;        // codes set in the whole table
        int32_t firstSet;   // a written section, or -1
    };
    // A run is clipped to sections 0 to 17,999: from -5 to 3 writes the 4 sections 0 to 3, and the
    // whole int range writes ROUTE_SECTIONS codes. Lanes 0 to 5 and codes 0 to 49 are taken. Any
    // other lane or code, or a last section before the first, writes nothing.
    const Case cases[] = {
        {"whole lane 2", LaneRun(2, 0, 17999, LANE_PLAIN), ROUTE_SECTIONS, 17999},
        {"track end from -5", LaneRun(0, -5, 3, LANE_END_PUSH_UP), 4, 0},
        {"whole int range", LaneRun(5, INT_MIN, INT_MAX, LANE_PLAIN), ROUTE_SECTIONS, 0},
        {"lane 6", LaneRun(6, 0, 100, LANE_PLAIN), 0, -1},
        {"lane -1", LaneRun(-1, 0, 100, LANE_PLAIN), 0, -1},
        {"last before first", LaneRun(1, 100, 99, LANE_PLAIN), 0, -1},
        {"wholly past the route", LaneRun(1, 18000, INT_MAX, LANE_PLAIN), 0, -1},
        {"code 50 has no tile", LaneRun(1, 0, 100, 50), 0, -1},
        {"negative code", LaneRun(1, 0, 100, -1), 0, -1},
        {"code 49", LaneRun(1, 10, 10, LANE_END_PUSH_DOWN), 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        CarryOutRouteEdit(*route, c.run);
        EXPECT_EQ(CountCodes(*route), c.written);
        if (c.firstSet >= 0) {
            EXPECT_EQ(route->laneCodes[c.run.Param1][c.firstSet], c.run.Param4);
        }
    }
}

TEST(CarryOutRouteEdit, LaterRecordsOverwriteAndUnknownTypesDoNothing)
{
    auto route = NewRouteModel();
    CarryOutRouteEdit(*route, LaneRun(2, 0, 17999, LANE_PLAIN));
    // The turnout over the plain lane replaces its codes from section 5000 on with 3 and 23, the
    // first codes of the type-6 pattern. Section 4999 keeps LANE_PLAIN.
    CarryOutRouteEdit(*route, Turnout(EDIT_TURNOUT_FIRST + 4, 2, 5000));
    EXPECT_EQ(route->laneCodes[2][4999], LANE_PLAIN);
    EXPECT_EQ(route->laneCodes[2][5000], 3);
    EXPECT_EQ(route->laneCodes[3][5000], 23);

    auto untouched = NewRouteModel();
    for (int32_t type : {12, -1, INT_MAX, INT_MIN}) {
        RouteEditRecord edit = LaneRun(2, 0, 17999, LANE_PLAIN);
        edit.Type = type;
        CarryOutRouteEdit(*untouched, edit);
    }
    EXPECT_EQ(CountCodes(*untouched), 0);
}

TEST(CarryOutRouteEdit, ZoneBoundsTakeIndexZeroOrOne)
{
    auto route = NewRouteModel();
    CarryOutRouteEdit(*route, ZoneBound(0, 5000));
    CarryOutRouteEdit(*route, ZoneBound(1, 13000));
    // Indexes 2 and -1 must be ignored, leaving the bounds already set at 5000 and 13000.
    CarryOutRouteEdit(*route, ZoneBound(2, 1));
    CarryOutRouteEdit(*route, ZoneBound(-1, 1));
    EXPECT_EQ(route->terrainZoneBounds[0], 5000);
    EXPECT_EQ(route->terrainZoneBounds[1], 13000);
}
