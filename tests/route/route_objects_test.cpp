/*
 * Tests how objects and landmarks are checked and prepared at load time. PrepareObjectAtLoad sets
 * a billboard's height and tilt from the terrain and flattens the terrain under strips and some
 * grid objects. The remaining tests cover IsStorableObject's ordering rule, MendAnimationFields'
 * wrapping of wind-pump angles and amplitude, HasDrawableSize's per-type size limits, and
 * IsPlaceableLandmark's bounds. Flattening is detected on SteppedTerrain: a cell outside the
 * centre row that now equals the centre row's -1 has been flattened.
 */
#include "route/route_objects.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "tests/route/route_test_files.h"

namespace {

// Category codes passed as MakeObject's first argument; the strip cases use category 0 and 2.
constexpr int32_t GRID = 1;
constexpr int32_t BESIDE_TRACK = 2;

// Terrain whose every cell is distinct from the centre line, so flattened
// cells can be counted.
std::unique_ptr<RouteModel> SteppedTerrain()
{
    auto route = NewRouteModel();
    for (int r = 0; r < TERRAIN_ROWS; ++r) {
        for (int i = 0; i < ROUTE_SECTIONS; ++i) route->terrainHeights[r][i] = r == CENTRE_ROW ? -1.0f : r + 1.0f;
    }
    return route;
}

struct Cell {
    int row;
    int section;
};

// Skips the centre row, whose cells are -1 from the start.
std::vector<Cell> FlattenedCells(const RouteModel& route)
{
    std::vector<Cell> cells;
    for (int r = 0; r < TERRAIN_ROWS; ++r) {
        if (r == CENTRE_ROW) continue;
        for (int i = 0; i < ROUTE_SECTIONS; ++i) {
            if (route.terrainHeights[r][i] == -1.0f) cells.push_back({r, i});
        }
    }
    return cells;
}

}  // namespace

TEST(PrepareObjectAtLoad, BillboardBesideTrackTakesTheSlopeHeight)
{
    struct Case {
        const char* name;
        int32_t type;
        int32_t x;
        float h0, h10, h20, h26, h27;  // heights of rows 0, 10, 20, 26, 27 at section Z
        float y;
    };
    // Terrain is set only at section 700. Halfway up a slope the object takes the mean of the two
    // rows set, so 1 and 3 give 2; the inward case extends the same slope to 0. A -0.0f
    // expectation passes for either zero sign under EXPECT_EQ.
    const Case cases[] = {
        {"flat ground", 202, -30, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {"flora band at the left ridge", 250, -50, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f},
        {"flora band at the right ridge", 250, 50, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f},
        {"halfway up the left slope", 202, -30, 1.0f, 0.0f, 0.0f, 3.0f, 0.0f, 2.0f},
        {"halfway up the right slope", 202, 30, 0.0f, 0.0f, 1.0f, 0.0f, 3.0f, 2.0f},
        {"slope continued inward", 202, 0, 0.0f, 0.0f, 1.0f, 0.0f, 5.0f, -0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        const int z = 700;
        const float heights[] = {c.h0, c.h10, c.h20, c.h26, c.h27};
        const int rows[] = {0, CENTRE_ROW, 20, LEFT_RIDGE_ROW, RIGHT_RIDGE_ROW};
        for (int k = 0; k < 5; ++k) route->terrainHeights[rows[k]][z] = heights[k];
        route->sectionPitches[z].start = 0.125f;
        ObjectRecord object = MakeObject(BESIDE_TRACK, c.type, z, c.x, 1, 1);
        PrepareObjectAtLoad(*route, object);
        EXPECT_EQ(object.Y, c.y);
        // The tilt comes from the start pitch of the object's own section.
        EXPECT_EQ(object.Gradient, 0.125f);
    }
}

TEST(PrepareObjectAtLoad, OtherRecordsKeepTheirFileHeightAndTilt)
{
    struct Case {
        const char* name;
        ObjectRecord object;
    };
    // Each case changes one thing from a prepared billboard: billboard flag 0 or 2, the grid
    // category, or a section outside 0..17999, which must not be read.
    const Case cases[] = {
        {"not a billboard", MakeObject(BESIDE_TRACK, 202, 700, -30, 1, 0)},
        {"billboard flag 2", MakeObject(BESIDE_TRACK, 202, 700, -30, 1, 2)},
        {"on the grid", MakeObject(GRID, 202, 700, 3, 1, 1)},
        {"section past the route", MakeObject(BESIDE_TRACK, 202, 18000, -30, 1, 1)},
        {"section before the route", MakeObject(BESIDE_TRACK, 202, INT_MIN, -30, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = SteppedTerrain();
        route->sectionPitches[700].start = 0.125f;
        ObjectRecord object = c.object;
        object.Y = 7.0f;
        object.Gradient = -0.5f;
        PrepareObjectAtLoad(*route, object);
        EXPECT_EQ(object.Y, 7.0f);
        EXPECT_EQ(object.Gradient, -0.5f);
    }
}

TEST(PrepareObjectAtLoad, FlattensTheTerrainUnderStripsAndGridObjects)
{
    struct Case {
        const char* name;
        ObjectRecord object;
        int firstRow, lastRow, firstSection, lastSection;  // the flattened block; first > last for none
    };
    // The strip rows fit 8 + x/2 and 9 + x/2 with truncating division: x = -3 gives -1 (rows
    // 7..8), and x = 6 gives rows 11..12. Sections span z +/- size, clipped to the route, so z = 1
    // with size 5 gives 0..6. The {1, 0} ranges mean nothing is flattened.
    const Case cases[] = {
        {"strip band 0", MakeObject(0, 101, 500, 0, 3), 8, 9, 497, 503},
        {"strip band -3 rounds toward zero", MakeObject(0, 101, 500, -3, 3), 7, 8, 497, 503},
        {"strip at the route start", MakeObject(2, 101, 1, 6, 5), 11, 12, 0, 6},
        {"strip of huge size", MakeObject(0, 101, 17999, 0, INT_MAX), 8, 9, 0, 17999},
        {"strip of negative size", MakeObject(0, 101, 500, 0, -2), 1, 0, 1, 0},
        {"strip band far off the bed", MakeObject(0, 101, 500, INT_MAX, 3), 1, 0, 1, 0},
        {"wind pump at the corner", MakeObject(GRID, 104, 0, 0), 0, 1, 0, 1},
        {"hut", MakeObject(GRID, 110, 900, 20), 19, 20, 899, 901},
        {"pond is not flattened", MakeObject(GRID, 107, 900, 5), 1, 0, 1, 0},
        {"tower beside the track is not flattened", MakeObject(BESIDE_TRACK, 103, 900, 5), 1, 0, 1, 0},
        {"tower at the last section", MakeObject(GRID, 103, 17999, 5), 4, 6, 17998, 17999},
        {"tower past the route", MakeObject(GRID, 103, INT_MAX, 5), 1, 0, 1, 0},
        {"tower on row INT_MIN", MakeObject(GRID, 103, 900, INT_MIN), 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = SteppedTerrain();
        ObjectRecord object = c.object;
        PrepareObjectAtLoad(*route, object);
        const std::vector<Cell> cells = FlattenedCells(*route);
        // std::max turns the inverted "none" ranges into a count of zero.
        const int rows = std::max(0, c.lastRow - c.firstRow + 1);
        const int sections = std::max(0, c.lastSection - c.firstSection + 1);
        // Checking the count first means that, once it matches, the per-cell checks below cover
        // every flattened cell.
        ASSERT_EQ(static_cast<int>(cells.size()), rows * sections);
        for (const Cell& cell : cells) {
            EXPECT_TRUE(cell.row >= c.firstRow && cell.row <= c.lastRow) << cell.row;
            EXPECT_TRUE(cell.section >= c.firstSection && cell.section <= c.lastSection) << cell.section;
        }
    }
}

TEST(IsStorableObject, KeepsTheTableSortedOnTheRoute)
{
    struct Case {
        const char* name;
        int32_t type;
        int32_t z;
        int32_t previousZ;
        bool stored;
    };
    // previousZ is the Z of the object stored before, -1 when there is none; an object is kept
    // only if it has a nonzero type, a section in 0..17999, and a Z no lower than previousZ.
    const Case cases[] = {
        {"first", 202, 0, -1, true},
        {"same section", 202, 50, 50, true},
        {"last section", 202, 17999, 17000, true},
        {"empty", 0, 50, -1, false},
        {"before the route", 202, -1, -1, false},
        {"past the route", 202, 18000, -1, false},
        {"out of order", 202, 49, 50, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsStorableObject(MakeObject(0, c.type, c.z, 0), c.previousZ), c.stored) << c.name;
    }
}

TEST(MendAnimationFields, FileValuesBecomeWhatTheWindPumpCanDraw)
{
    constexpr float HALF_TURN = 3.1415925f, TURN = 6.283185f;
    struct Case {
        const char* name;
        float value;      // in every field
        float angle;      // phase, swing angle and rotor angle after the mend
        float amplitude;  // the amplitude after the mend
    };
    // The angle fields wrap by whole turns into the half-turn range, with +HALF_TURN kept as it
    // is: 4.0 becomes 4.0 - TURN. Non-finite input becomes 0. The amplitude expectations are the
    // listed values, not a plain clamp of the input.
    const Case cases[] = {
        {"zero", 0.0f, 0.0f, 0.0f},
        {"in range", 0.125f, 0.125f, 0.125f},
        {"half turn kept", HALF_TURN, HALF_TURN, 0.15f},
        {"past the half turn", 4.0f, 4.0f - TURN, 0.15f},
        {"two turns back", -2.0f * TURN + 0.5f, 0.5f, -0.135f},
        {"amplitude of 5", 5.0f, 5.0f - TURN, 0.15f},
        {"NaN", NAN, 0.0f, 0.0f},
        {"infinity", INFINITY, 0.0f, 0.0f},
        {"minus infinity", -INFINITY, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRecord object = MakeObject(GRID, 104, 10, 3, 20);
        object.swingPhase = object.swingAngle = object.rotorAngle = object.swingAmplitude = c.value;
        MendAnimationFields(object);
        EXPECT_FLOAT_EQ(object.swingPhase, c.angle);
        EXPECT_FLOAT_EQ(object.swingAngle, c.angle);
        EXPECT_FLOAT_EQ(object.rotorAngle, c.angle);
        EXPECT_FLOAT_EQ(object.swingAmplitude, c.amplitude);
        EXPECT_TRUE(AreAnimationFieldsMended(object));
    }
    // A huge angle lands inside the turn: 1e30 less a whole number of turns.
    for (float huge : {1e30f, -1e30f, FLT_MAX, -FLT_MAX}) {
        ObjectRecord object = MakeObject(GRID, 104, 10, 3, 20);
        object.swingPhase = object.rotorAngle = huge;
        MendAnimationFields(object);
        EXPECT_LE(std::fabs(object.rotorAngle), HALF_TURN) << huge;
        // std::remainder returns a result within half the divisor, which is what bounds the huge
        // inputs by HALF_TURN.
        EXPECT_EQ(object.rotorAngle, static_cast<float>(std::remainder(static_cast<double>(huge), TURN))) << huge;
        EXPECT_TRUE(AreAnimationFieldsMended(object)) << huge;
    }
}

TEST(HasDrawableSize, TreesAndShadowsNeedASizeTheFogCanShowStripsAnyLength)
{
    struct Case {
        int32_t type;
        int32_t size;
        bool drawable;
    };
    // Type 202 accepts sizes 1..15000 and 201 accepts 1..37500. 225, 213 and 214 reject the sizes
    // listed, 101 accepts any size from 0 up, and 104, 106, 103, 250 and 150 accept any size.
    const Case cases[] = {
        {202, 1, true},       {202, 15000, true},   {202, 15001, false},  {225, 0, false},
        {225, -1, false},     {213, INT_MAX, false}, {214, INT_MIN, false}, {201, 1, true},
        {201, 37500, true},   {201, 37501, false},  {201, 0, false},      {201, INT_MIN, false},
        {101, 0, true},       {101, INT_MAX, true}, {101, -1, false},     {104, INT_MIN, true},
        {106, INT_MAX, true}, {103, -5, true},      {250, INT_MIN, true}, {150, INT_MIN, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HasDrawableSize(MakeObject(1, c.type, 10, 3, c.size)), c.drawable) << c.type << " " << c.size;
    }
}

TEST(IsPlaceableLandmark, PositionHeightAndYawFiniteAndWithinReach)
{
    constexpr float REACH = 27000.0f, YAW = 131072.0f;
    struct Case {
        const char* name;
        float x, y, z, orientation;
        bool placeable;
    };
    // X, Y and Z must be finite and within +/-27000 inclusive, and the orientation finite within
    // +/-131072. std::nextafter gives the first float past each limit.
    const Case cases[] = {
        {"plain", -200.0f, 3.5f, 500.0f, 1.0f, true},
        {"at the reach", REACH, -REACH, -REACH, -YAW, true},
        {"X past the reach", std::nextafter(REACH, 1e30f), 0, 0, 0, false},
        {"X 1e30", 1e30f, 0, 0, 0, false},
        {"Y -1e30", 0, -1e30f, 0, 0, false},
        {"Z infinite", 0, 0, INFINITY, 0, false},
        {"X not a number", NAN, 0, 0, 0, false},
        {"Y not a number", 0, NAN, 0, 0, false},
        {"yaw past its limit", 0, 0, 0, std::nextafter(YAW, 1e30f), false},
        {"yaw 1e30", 0, 0, 0, 1e30f, false},
        {"yaw not a number", 0, 0, 0, NAN, false},
        {"yaw minus infinity", 0, 0, 0, -INFINITY, false},
    };
    for (const Case& c : cases) {
        LandmarkRecord landmark{};
        landmark.Type = 101;
        landmark.X = c.x, landmark.Y = c.y, landmark.Z = c.z, landmark.Orientation = c.orientation;
        EXPECT_EQ(IsPlaceableLandmark(landmark), c.placeable) << c.name;
    }
}
