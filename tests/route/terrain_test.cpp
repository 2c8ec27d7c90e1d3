/*
 * Checks the route terrain builder against hand-computed cell heights. The relief tests zero the
 * cross-section rows of a new route, run BuildTerrainRelief, and compare cells bit for bit with
 * Relief. Relief takes its digit from a replay of the seeded random sequence through DigitOfDraw.
 * The patch and ramp tests start from a route whose heights are all 0.0 and apply one edit. They
 * judge it by how many cells moved and by the height at chosen probe cells, and a rejected edit
 * must leave every cell untouched.
 */
#include "route/terrain.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <vector>

#include "core/random.h"
#include "route/route_geometry.h"
#include "tests/route/route_test_files.h"

namespace {

// Flat route (all rows 0.0 after the gradients), then the synthesis.
std::unique_ptr<RouteModel> FlatRouteWithRelief()
{
    auto route = NewRouteModel();
    ClearCrossSectionRows(*route);
    BuildTerrainRelief(*route);
    return route;
}

float Relief(float phase, float scale, int digit)
{
    const float wave = std::max(0.0f, static_cast<float>(std::cos(static_cast<double>(phase))));
    const float crest = static_cast<float>(static_cast<double>(wave) * scale);
    // The factor is the float 0.015f widened to double, which is not the same double as the
    // literal 0.015.
    return static_cast<float>(crest - digit * static_cast<double>(0.015f));
}

// The digit of draw number n (0-based) after seeding with 0.
int DigitOfDraw(int n)
{
    // Reseeding makes n an absolute index from seed 0, whatever earlier tests drew; each call
    // replays n + 1 draws.
    SeedRandom(0);
    for (int k = 0; k < n; ++k) NextRandom();
    // Only the last decimal digit is kept: draw 38 gives 8 and draw 7719 gives 9.
    return NextRandom() % 10;
}

// Section s begins at draw 16 * s; the tests read row 0 from the first of these draws and row 20
// from the sixteenth.
constexpr int DRAWS_PER_SECTION = 16;  // relief draws, before any roughness

// Counts the cells that differ from base over all rows; a NaN cell counts as changed, since NaN !=
// base is true.
int CountChangedCells(const RouteModel& route, float base)
{
    int changed = 0;
    for (const auto& row : route.terrainHeights) {
        for (float h : row) changed += h != base ? 1 : 0;
    }
    return changed;
}

}  // namespace

TEST(BuildTerrainRelief, FirstSectionTakesTheFirstDraws)
{
    auto route = FlatRouteWithRelief();
    // 0.6 * cos(0.08) - 8 * 0.015: the first draw after seeding is 38.
    EXPECT_EQ(std::bit_cast<uint32_t>(route->terrainHeights[0][0]), 0x3ef4c70au);  // 0.47808105
    // Rows 1..4 take the next draws, 7719, 21238, 2437 and 8855.
    const float p = 0.08f;
    // Row scales fall by 0.075 per row from row 0's 0.6, and every row of section 0 shares the
    // phase 0.08.
    const float scales[] = {0.525f, 0.45f, 0.375f, 0.3f};
    const int digits[] = {9, 8, 7, 5};
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(route->terrainHeights[r][0], Relief(p, scales[r - 1], digits[r - 1])) << r;
}

TEST(BuildTerrainRelief, PhasesAccumulateAsFloatSums)
{
    auto route = FlatRouteWithRelief();
    const int last = ROUTE_SECTIONS - 1;
    // After 18,000 float additions the phases have drifted from section * step.
    const float p = std::bit_cast<float>(0x44b3faf9u);  // 1439.8429, not 1440
    const float q = std::bit_cast<float>(0x44a8bcf8u);  // 1349.9053, not 1350
    const float u = std::bit_cast<float>(0x4333faf9u);  // 179.98036, not 180
    const float w = std::bit_cast<float>(0x4360f6a5u);  // 224.96346, not 225
    // With last = 17999 this is draw 287,984, so each DigitOfDraw call below replays close to
    // 288,000 draws.
    const int firstDraw = DRAWS_PER_SECTION * last;
    EXPECT_EQ(route->terrainHeights[0][last], Relief(p, 0.6f, DigitOfDraw(firstDraw)));
    EXPECT_EQ(route->terrainHeights[20][last], Relief(q, 0.6f, DigitOfDraw(firstDraw + DRAWS_PER_SECTION - 1)));
    // The ridges take rows 0 and 20 before the relief: 2 * max(0, cos).
    ASSERT_LT(std::cos(static_cast<double>(u)), 0.0);
    // Since cos(u) is negative, the clamp gives a ridge of 0, and the exact 0.0 shows that no
    // relief is added on top of the ridge row.
    EXPECT_EQ(route->terrainHeights[LEFT_RIDGE_ROW][last], 0.0f);
    EXPECT_EQ(route->terrainHeights[RIGHT_RIDGE_ROW][last], 2.0f * static_cast<float>(std::cos(static_cast<double>(w))));
}

TEST(BuildTerrainRelief, CentreLineAndTrackbedKeepTheGradientHeights)
{
    auto route = NewRouteModel();
    ClearCrossSectionRows(*route);
    // A small gradient over sections 0 to 17999 gives the centre line nonzero heights, so any
    // relief written onto it would show.
    ApplyGradient(*route, 0, 17999, 0.0000005f);
    std::vector<float> climbed(route->terrainHeights[CENTRE_ROW], route->terrainHeights[CENTRE_ROW] + ROUTE_SECTIONS);
    BuildTerrainRelief(*route);
    int roughened = 0;
    for (int i = 0; i < ROUTE_SECTIONS; ++i) {
        ASSERT_EQ(route->terrainHeights[CENTRE_ROW][i], climbed[i]) << i;
        // All 21 rows climbed alike, so the trackbed equals the centre line.
        for (int k = 0; k < TRACKBED_ROWS; ++k) ASSERT_EQ(route->terrainHeights[TRACKBED_ROW + k][i], climbed[i]);
        // Row 8 is sampled as a roughened row; asking only that more than half its sections differ
        // leaves room for cells where the relief adds exactly nothing.
        roughened += route->terrainHeights[8][i] != climbed[i] ? 1 : 0;
    }
    EXPECT_GT(roughened, ROUTE_SECTIONS / 2);
}

TEST(AddTerrainPatch, AddsABilinearPatchOrNothing)
{
    struct Probe {
        int section;
        int row;
        float added;
    };
    struct Case {
        const char* name;
        RouteEditRecord patch;
        int changedCells;
        std::vector<Probe> probes;
    };
    // Corner heights come in the order (s0,r0), (s0,r1), (s1,r0), (s1,r1). In 'corners' the
    // midpoint (105, 10) gets their mean, 2.5. Reversed or out-of-range bounds and non-finite
    // corners reject the whole patch rather than clipping it.
    const Case cases[] = {
        {"flat lift", TerrainPatch(100, 110, 0, 20, 1.0f, 1.0f, 1.0f, 1.0f), 11 * 21, {{100, 0, 1.0f}, {110, 20, 1.0f}}},
        {"corners", TerrainPatch(100, 110, 0, 20, 1.0f, 2.0f, 3.0f, 4.0f), 11 * 21,
         {{100, 0, 1.0f}, {100, 20, 2.0f}, {110, 0, 3.0f}, {110, 20, 4.0f}, {105, 10, 2.5f}}},
        {"one section wide", TerrainPatch(50, 50, 0, 20, 1.0f, 2.0f, 5.0f, 5.0f), 21, {{50, 0, 1.0f}, {50, 10, 1.5f}}},
        {"one row wide", TerrainPatch(50, 60, 5, 5, 1.0f, 7.0f, 3.0f, 7.0f), 11, {{50, 5, 1.0f}, {60, 5, 3.0f}}},
        {"rows reversed", TerrainPatch(100, 110, 20, 0, 1.0f, 1.0f, 1.0f, 1.0f), 0, {}},
        {"sections reversed", TerrainPatch(110, 100, 0, 20, 1.0f, 1.0f, 1.0f, 1.0f), 0, {}},
        {"last row negative", TerrainPatch(100, 110, 0, -1, 1.0f, 1.0f, 1.0f, 1.0f), 0, {}},
        {"first row 21", TerrainPatch(100, 110, 21, 25, 1.0f, 1.0f, 1.0f, 1.0f), 0, {}},
        {"first row negative", TerrainPatch(100, 110, -1, 5, 1.0f, 1.0f, 1.0f, 1.0f), 0, {}},
        {"past the route", TerrainPatch(17990, 18000, 0, 20, 1.0f, 1.0f, 1.0f, 1.0f), 0, {}},
        {"before the route", TerrainPatch(-1, 10, 0, 20, 1.0f, 1.0f, 1.0f, 1.0f), 0, {}},
        {"NaN corner", TerrainPatch(100, 110, 0, 20, 1.0f, NAN, 1.0f, 1.0f), 0, {}},
        {"infinite corner", TerrainPatch(100, 110, 0, 20, 1.0f, 1.0f, -INFINITY, 1.0f), 0, {}},
        // The far corners' difference overflows a float: only finite sums are kept.
        {"extreme corners", TerrainPatch(0, 0, 0, 1, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX), 2,
         {{0, 0, -FLT_MAX}, {0, 1, FLT_MAX}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        const RouteEditRecord& e = c.patch;
        AddTerrainPatch(*route, e.Param1, e.Param2, e.Param3, e.Param4, e.Param5, e.Param6, e.Param7, e.Param8);
        EXPECT_EQ(CountChangedCells(*route, 0.0f), c.changedCells);
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(route->terrainHeights[probe.row][probe.section], probe.added) << probe.section << "/" << probe.row;
        }
    }
}

TEST(AddTerrainPatch, RepeatedExtremePatchesStayFinite)
{
    auto route = NewRouteModel();
    // Three additions of FLT_MAX would overflow to infinity in plain float arithmetic; the cell
    // staying at FLT_MAX shows that each overflowing sum is dropped.
    for (int k = 0; k < 3; ++k) AddTerrainPatch(*route, 0, 10, 0, 20, FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX);
    EXPECT_EQ(route->terrainHeights[0][0], FLT_MAX);
}

TEST(AddRidgeRamp, AddsALinearRampToOneRidge)
{
    struct Case {
        const char* name;
        RouteEditRecord ramp;
        int row;
        int changedCells;
        int probeSection;
        float probeAdded;
    };
    // The ramp runs linearly from e0 at s0 to e1 at s1. Halfway through 200..300, section 250 gets
    // 2.5, and a one-section ramp takes e0.
    const Case cases[] = {
        {"left", RidgeRamp(EDIT_LEFT_RIDGE_RAMP, 200, 300, 0.0f, 5.0f), LEFT_RIDGE_ROW, 100, 250, 2.5f},
        {"right", RidgeRamp(EDIT_RIGHT_RIDGE_RAMP, 200, 300, 0.0f, 5.0f), RIGHT_RIDGE_ROW, 100, 300, 5.0f},
        {"one section", RidgeRamp(EDIT_LEFT_RIDGE_RAMP, 77, 77, 4.0f, 9.0f), LEFT_RIDGE_ROW, 1, 77, 4.0f},
        {"past the route", RidgeRamp(EDIT_LEFT_RIDGE_RAMP, 17000, 18000, 1.0f, 1.0f), LEFT_RIDGE_ROW, 0, 17000, 0.0f},
        {"before the route", RidgeRamp(EDIT_RIGHT_RIDGE_RAMP, -1, 10, 1.0f, 1.0f), RIGHT_RIDGE_ROW, 0, 5, 0.0f},
        {"NaN end", RidgeRamp(EDIT_LEFT_RIDGE_RAMP, 0, 10, 1.0f, NAN), LEFT_RIDGE_ROW, 0, 5, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        const RouteEditRecord& e = c.ramp;
        // Type picks the ridge; Param1 and Param2 are the section bounds and Param5 and Param6 the
        // end heights.
        if (e.Type == EDIT_LEFT_RIDGE_RAMP) {
            AddLeftRidgeRamp(*route, e.Param1, e.Param2, e.Param5, e.Param6);
        } else {
            AddRightRidgeRamp(*route, e.Param1, e.Param2, e.Param5, e.Param6);
        }
        EXPECT_EQ(CountChangedCells(*route, 0.0f), c.changedCells);  // e0 = 0.0 adds nothing at s0
        EXPECT_EQ(route->terrainHeights[c.row][c.probeSection], c.probeAdded);
    }
}
