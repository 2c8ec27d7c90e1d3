/*
 * Tests that ApplyCurve and ApplyGradient fill a RouteModel's per-section heading, pitch,
 * plan-position and terrain-height tables from curve and gradient records. Each test takes a fresh
 * model from NewRouteModel, applies one or more records, and then checks table entries either
 * exactly or within a tolerance. The state between calls lives in route->buildState: a record
 * starting at section 0 restarts it, and a later record continues from it. For hostile ranges or
 * curvatures, the tests also require FindRouteModelFault to return an empty string, meaning the
 * tables stayed consistent.
 */
#include "route/route_geometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "route/route_check.h"
#include "tests/route/route_test_files.h"

namespace {

// Compares the whole and fractional parts with exact equality and no tolerance, so a carry that
// lands one unit off fails.
bool SamePlan(const PlanPosition& a, const PlanPosition& b)
{
    return a.x == b.x && a.xFraction == b.xFraction && a.z == b.z && a.zFraction == b.zFraction;
}

// Compares bytes rather than floats, so an entry holding -0.0f or a NaN still counts as different
// from the value-initialised default.
bool SameAngles(const SectionAngles& a, const SectionAngles& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Counts entries that are not all-zero bytes; a written entry whose angles are all zero would not
// be counted.
int CountWrittenHeadings(const RouteModel& route)
{
    int written = 0;
    for (const SectionAngles& h : route.sectionHeadings) written += !SameAngles(h, SectionAngles{}) ? 1 : 0;
    return written;
}

}  // namespace

TEST(ApplyCurve, StraightRunAdvancesOneUnitAlongZPerSection)
{
    auto route = NewRouteModel();
    ApplyCurve(*route, 0, 99, 0.0f, 0, 0);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(route->sectionHeadings[i].start, 0.0f);
        EXPECT_EQ(route->sectionHeadings[i].mid, 0.0f);
        // Entry i holds the position at the end of section i, so after i + 1 unit steps along z it
        // is {0, 0, i + 1, 0}.
        EXPECT_TRUE(SamePlan(route->planPositions[i], PlanPosition{0, 0.0f, i + 1, 0.0f})) << "section " << i;
    }
    // The first section past the run stays value-initialised.
    EXPECT_TRUE(SamePlan(route->planPositions[100], PlanPosition{}));
}

TEST(ApplyCurve, TransitionsRampTheHeadingChange)
{
    struct Case {
        const char* name;
        int32_t leadIn;
        int32_t leadOut;
        std::vector<float> deltas;  // sections 0..9 of a 0.1 rad/section curve
    };
    // Lead-in k of n gives delta 0.1 * k / n (4 sections: 0, 0.025, 0.05, 0.075); lead-out mirrors
    // it from the end. In the overlap case at section 5, the entry ramp gives 0.5/6 and the exit
    // ramp would give 0.4/6; the expected value is the entry's.
    const Case cases[] = {
        {"lead-in", 4, 0, {0.0f, 0.025f, 0.05f, 0.075f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        {"lead-out", 0, 4, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.075f, 0.05f, 0.025f, 0.0f}},
        // Overlapping transitions: the entry wins while it lasts.
        {"overlap", 6, 6, {0.0f, 0.1f / 6, 0.2f / 6, 0.3f / 6, 0.4f / 6, 0.5f / 6, 0.3f / 6, 0.2f / 6, 0.1f / 6, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        ApplyCurve(*route, 0, 9, 0.1f, c.leadIn, c.leadOut);
        for (int i = 0; i < 10; ++i) {
            const SectionAngles& h = route->sectionHeadings[i];
            EXPECT_NEAR(h.delta, c.deltas[i], 1e-7f) << "section " << i;
            // The expected mid is computed in double, because 0.5 is a double, and rounded once to
            // float; exact equality needs ApplyCurve to round the same way.
            EXPECT_EQ(h.mid, static_cast<float>(h.start + 0.5 * h.delta)) << "section " << i;
        }
    }
}

TEST(ApplyCurve, CarryKeepsFractionsInUnitRange)
{
    // One section whose mid heading has sin = 0.25: x goes from {0, 0.0}
    // to {-1, 0.75}.
    auto route = NewRouteModel();
    // Doubling and halving a float are exact, so start 0 plus half of 2 * mid gives back mid bit
    // for bit.
    const float mid = static_cast<float>(std::asin(0.25));
    ApplyCurve(*route, 0, 0, 2.0f * mid, 0, 0);
    const PlanPosition& plan = route->planPositions[0];
    EXPECT_EQ(route->sectionHeadings[0].mid, mid);
    EXPECT_EQ(plan.x, -1);
    EXPECT_EQ(plan.xFraction, 0.75f);
    EXPECT_EQ(plan.z, 0);
    // cos(mid) is below 1, so z gains no whole unit and the whole step stays in the fraction.
    EXPECT_EQ(plan.zFraction, static_cast<float>(std::cos(static_cast<double>(mid))));
}

TEST(ApplyCurve, LaterRecordContinuesAndStartZeroRestarts)
{
    auto route = NewRouteModel();
    ApplyCurve(*route, 0, 99, 0.01f, 0, 0);
    const float headingAfterFirst = route->buildState.heading;
    const PlanPosition planAfterFirst = route->planPositions[99];
    ApplyCurve(*route, 100, 199, 0.0f, 0, 0);
    EXPECT_EQ(route->sectionHeadings[100].start, headingAfterFirst);
    EXPECT_EQ(route->sectionHeadings[199].start, headingAfterFirst);
    // A straight step from there moves by (-sin h, cos h).
    const double h = headingAfterFirst;
    const float x = static_cast<float>(planAfterFirst.x + planAfterFirst.xFraction - std::sin(h));
    // The integer and fraction are summed before comparing, and the 1e-4 tolerance absorbs float
    // rounding in the carried position.
    EXPECT_NEAR(route->planPositions[100].x + route->planPositions[100].xFraction, x, 1e-4);

    // A record starting at section 0 resets both the heading and the position to the origin,
    // whatever ran before.
    ApplyCurve(*route, 0, 9, 0.0f, 0, 0);
    EXPECT_EQ(route->sectionHeadings[0].start, 0.0f);
    EXPECT_TRUE(SamePlan(route->planPositions[0], PlanPosition{0, 0.0f, 1, 0.0f}));
}

TEST(ApplyCurve, RunsOutsideTheRouteAreClipped)
{
    struct Case {
        const char* name;
        CurveRecord curve;
        int written;  // sections whose heading entry is set
    };
    // Expected counts come from clipping to sections 0..17999: -5..3 keeps 0..3 (4 sections),
    // 17990..INT_MAX keeps 10, and an empty or wholly outside range writes none. The
    // INT_MIN/INT_MAX values also exercise overflow in range and lead arithmetic.
    const Case cases[] = {
        {"before the route", {-5, 3, 0.001f, 0, 0}, 4},
        {"past the route", {17990, INT_MAX, 0.001f, 0, 0}, 10},
        {"whole int range", {INT_MIN, INT_MAX, 0.001f, INT_MAX, INT_MAX}, ROUTE_SECTIONS},
        {"huge negative leads", {0, 99, 0.001f, INT_MIN, INT_MIN}, 100},
        {"end before start", {50, 40, 0.001f, 0, 0}, 0},
        {"wholly past the route", {INT_MAX - 5, INT_MAX, 0.001f, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        route->buildState.heading = 0.5f;  // nonzero, so written entries differ from the cleared ones
        const CurveRecord& r = c.curve;
        ApplyCurve(*route, r.Start, r.End, r.Curvature, r.LeadIn, r.LeadOut);
        EXPECT_EQ(CountWrittenHeadings(*route), c.written);
        // Every case, including the ones that write nothing, must leave the model without a
        // reported fault.
        EXPECT_EQ(FindRouteModelFault(*route), "");
    }
}

TEST(ApplyCurve, ClippedStartKeepsItsTransition)
{
    // Starting 5 sections before the route, section 0 is the sixth of a
    // 10-section lead-in.
    auto route = NewRouteModel();
    ApplyCurve(*route, -5, 20, 0.1f, 10, 0);
    // Section 0 is step 5 of the 10-step lead-in, 0.1 * 5 / 10 = 0.05; section 5 is step 10, the
    // full curvature.
    EXPECT_FLOAT_EQ(route->sectionHeadings[0].delta, 0.05f);
    EXPECT_FLOAT_EQ(route->sectionHeadings[5].delta, 0.1f);
}

TEST(ApplyCurve, NonFiniteOrOverflowingCurvatureKeepsTablesFinite)
{
    struct Case {
        const char* name;
        float curvature;
        bool writes;
    };
    const Case cases[] = {
        {"NaN", NAN, false},
        {"infinity", INFINITY, false},
        {"minus infinity", -INFINITY, false},
        {"largest float", FLT_MAX, true},  // stops where the heading would overflow
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        ApplyCurve(*route, 0, 17999, c.curvature, 0, 0);
        // Non-finite curvature must write no entry at all; FLT_MAX must write some entries before
        // stopping.
        EXPECT_EQ(CountWrittenHeadings(*route) > 0, c.writes);
        EXPECT_TRUE(std::isfinite(route->buildState.heading));
        EXPECT_EQ(FindRouteModelFault(*route), "");
    }
}

TEST(ApplyGradient, RowsClimbBySineOfTheMidPitch)
{
    auto route = NewRouteModel();
    // A zero gradient over the whole route must leave every cross-section row at height 0.
    ApplyGradient(*route, 0, 17999, 0.0f);
    for (int r = 0; r < CROSS_SECTION_ROWS; ++r) {
        // ASSERT stops at the first mismatch instead of reporting thousands of failures across the
        // 18,000 sections.
        for (int i = 0; i < ROUTE_SECTIONS; ++i) ASSERT_EQ(route->terrainHeights[r][i], 0.0f);
    }

    ApplyGradient(*route, 0, 9, 0.001f);
    for (int i = 0; i < 10; ++i) {
        const SectionAngles& p = route->sectionPitches[i];
        // Gradient records have no transitions, so the pitch starts a constant 0.001 higher at
        // each section.
        EXPECT_NEAR(p.start, 0.001f * i, 1e-7f);
        const double rise = std::sin(static_cast<double>(p.mid));
        for (int r = 0; r < CROSS_SECTION_ROWS; ++r) {
            // Heights sit at section boundaries: section i raises entry i + 1 of every row by
            // sin(mid pitch), added in double and rounded once.
            ASSERT_EQ(route->terrainHeights[r][i + 1], static_cast<float>(route->terrainHeights[r][i] + rise));
        }
    }
    // Ten sections write boundaries 1..10, so boundary 11 is untouched.
    EXPECT_EQ(route->terrainHeights[0][11], 0.0f);
    // Rows 21..27 belong to the terrain synthesis.
    EXPECT_EQ(route->terrainHeights[TRACKBED_ROW][5], 0.0f);
}

TEST(ApplyGradient, StartZeroResetsThePitchButNotTheHeights)
{
    auto route = NewRouteModel();
    ApplyGradient(*route, 0, 9, 0.001f);
    const float height = route->terrainHeights[0][10];
    ApplyGradient(*route, 10, 19, 0.0f);
    // Continuing from section 10, the pitch starts where section 9 ended.
    EXPECT_EQ(route->sectionPitches[10].start, route->sectionPitches[9].start + route->sectionPitches[9].delta);
    ApplyGradient(*route, 0, 0, 0.0f);
    EXPECT_EQ(route->sectionPitches[0].start, 0.0f);
    // The restart at section 0 changes only the pitch and the run it covers; heights already built
    // at boundary 10 are kept.
    EXPECT_EQ(route->terrainHeights[0][10], height);
}

TEST(ApplyGradient, BadRecordsStayInsideTheTables)
{
    struct Case {
        const char* name;
        GradientRecord gradient;
    };
    const Case cases[] = {
        {"NaN", {0, 17999, NAN}},
        {"infinity", {0, 17999, INFINITY}},
        {"largest float", {0, 17999, FLT_MAX}},
        {"whole int range", {INT_MIN, INT_MAX, 0.001f}},
        {"past the route", {17990, INT_MAX, 0.001f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = NewRouteModel();
        ApplyGradient(*route, c.gradient.Start, c.gradient.End, c.gradient.Gradient);
        // Non-finite or huge gradients and overflowing ranges must leave the carried pitch finite
        // and the model fault-free.
        EXPECT_TRUE(std::isfinite(route->buildState.pitch));
        EXPECT_EQ(FindRouteModelFault(*route), "");
    }
}
