/*
 * Checks the track pose functions. ComputeLaneLengthFactor scales each lane's length on a bend.
 * ComputeTrackPose derives yaw, pitch and a mid-section bulge from a section's angles.
 * ComputeLanePoint interpolates a lane's point across the camera window grid. Each test binds a
 * fresh RouteModel and CameraWindow in SetUp and unbinds them in TearDown. Route sections are
 * level and straight unless a test gives them angles. The helpers seed their pose fields with 9 or
 * 5, so any match with the input would show up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "route/camera_window.h"
#include "route/track_pose.h"

namespace {

// A route of level, straight track with a few sections given their own
// angles, bound for the duration of a test.
class TrackPoseTest : public ::testing::Test {
protected:
    void SetUp() override { BindTrackTables(route.get(), window.get()); }
    void TearDown() override { BindTrackTables(nullptr, nullptr); }

    std::unique_ptr<RouteModel> route = std::make_unique<RouteModel>();
    std::unique_ptr<CameraWindow> window = std::make_unique<CameraWindow>();
};

// Lane 3 and lateral offset 0.125 are expected back unchanged in the pose.
VehiclePlacement PlacementAt(int32_t section, float fraction)
{
    VehiclePlacement p{};
    p.lane = 3;
    p.lateralOffset = 0.125f;
    p.section = section;
    p.fraction = fraction;
    p.yaw = 9.0f;  // the incoming pose is ignored
    p.pitch = 9.0f;
    p.bulgeX = 9.0f;
    p.bulgeZ = 9.0f;
    return p;
}

// The window entry travels in the section field.
ViewState LanePointQuery(int32_t lane, int32_t entry, float fraction)
{
    ViewState q{};
    q.mode = VIEW_OUTSIDE;
    q.lane = lane;
    q.section = entry;
    q.fraction = fraction;
    q.yaw = 5.0f;  // ignored
    q.bulgeX = 5.0f;
    return q;
}

}  // namespace

TEST_F(TrackPoseTest, ComputeLaneLengthFactorCurvedAndStraight)
{
    // The angles give a start heading of 0.30 with a change of 0.02 across the section, so t is
    // the tangent of half that change.
    route->sectionHeadings[500] = SectionAngles{0.31f, 0.30f, 0.02f};
    const float t = std::tan(0.01f);
    struct Case {
        int32_t lane;
        int32_t section;
        float factor;
    };
    // The factor is 1 + (L - 2.5) * t. Lane 0 gives 1 - 2.5 t, about 0.975, and lane 6 gives 1 +
    // 3.5 t.
    const Case cases[] = {
        {0, 500, 1.0f - 2.5f * t},  // inside of the bend: shorter
        {5, 500, 1.0f + 2.5f * t},  // outside: longer
        {-1, 500, 1.0f - 3.5f * t}, // trackside camera lane
        {6, 500, 1.0f + 3.5f * t},
        {0, 501, 1.0f},             // straight: every lane as long as the centre line
        {5, 501, 1.0f},
        {0, -1, 1.0f},              // off the route: straight
        {5, ROUTE_SECTIONS, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane << " section " << c.section);
        EXPECT_EQ(ComputeLaneLengthFactor(c.lane, c.section), c.factor);
    }
    EXPECT_GT(ComputeLaneLengthFactor(5, 500), 1.0f);
}

TEST_F(TrackPoseTest, ComputeTrackPoseOnACurve)
{
    const SectionAngles heading{0.31f, 0.30f, 0.02f};
    const SectionAngles pitch{-0.0115f, -0.012f, 0.001f};
    route->sectionHeadings[700] = heading;
    route->sectionPitches[700] = pitch;

    const VehiclePlacement start = ComputeTrackPose(PlacementAt(700, 0.0f));
    // At fraction 0 the yaw is the negated start heading and the pitch is the negated start pitch:
    // -(-0.012) is 0.012.
    EXPECT_EQ(start.yaw, -0.30f);
    EXPECT_EQ(start.pitch, 0.012f);
    EXPECT_EQ(start.bulgeX, 0.0f);
    EXPECT_EQ(start.bulgeZ, 0.0f);

    const VehiclePlacement mid = ComputeTrackPose(PlacementAt(700, 0.5f));
    EXPECT_EQ(mid.yaw, -(0.30f + 0.5f * 0.02f));
    EXPECT_EQ(mid.pitch, -(-0.012f + 0.5f * 0.001f));
    // Deepest at the middle, along the lateral axis of the section start.
    const float depth = 0.11f * std::sin(1.57079625f) * std::sin(0.02f);
    EXPECT_FLOAT_EQ(mid.bulgeX, std::cos(0.30f) * depth);
    EXPECT_FLOAT_EQ(mid.bulgeZ, std::sin(0.30f) * depth);
    EXPECT_EQ(mid.lane, 3);
    EXPECT_EQ(mid.lateralOffset, 0.125f);
    EXPECT_EQ(mid.section, 700);
    EXPECT_EQ(mid.fraction, 0.5f);

    const VehiclePlacement quarter = ComputeTrackPose(PlacementAt(700, 0.25f));
    // The bulge at a quarter of the section is smaller than at the middle, but not zero.
    EXPECT_LT(std::hypot(quarter.bulgeX, quarter.bulgeZ), std::hypot(mid.bulgeX, mid.bulgeZ));
    EXPECT_GT(std::hypot(quarter.bulgeX, quarter.bulgeZ), 0.0f);
}

TEST_F(TrackPoseTest, ComputeTrackPoseStraightAndOffTheRouteHasNoCurveOffset)
{
    // A zero heading change gives no bulge at any fraction.
    route->sectionHeadings[800] = SectionAngles{1.2f, 1.2f, 0.0f};
    for (const float f : {0.0f, 0.3f, 0.5f, 0.99f}) {
        const VehiclePlacement p = ComputeTrackPose(PlacementAt(800, f));
        EXPECT_EQ(p.yaw, -1.2f);
        EXPECT_EQ(p.bulgeX, 0.0f);
        EXPECT_EQ(p.bulgeZ, 0.0f);
    }
    // Sections outside 0 to ROUTE_SECTIONS - 1 give a zero pose but keep the section they were
    // given.
    for (const int32_t section : {-3, ROUTE_SECTIONS, ROUTE_SECTIONS + 40}) {
        const VehiclePlacement p = ComputeTrackPose(PlacementAt(section, 0.5f));
        EXPECT_EQ(p.yaw, 0.0f);
        EXPECT_EQ(p.pitch, 0.0f);
        EXPECT_EQ(p.bulgeX, 0.0f);
        EXPECT_EQ(p.section, section);
    }
}

TEST_F(TrackPoseTest, ComputeLanePointMixesTheRowsOfItsBand)
{
    // Grid row q at x = q, entry e at z = 2e; track-bed row t at 10 t, plus 1 at entry 4.
    for (int32_t q = 0; q < WINDOW_ROWS; ++q)
        for (int32_t e = 3; e <= 5; ++e) window->windowGrid[q][e] = D3DXVECTOR3(q, -7.0f, 2.0f * e);
    for (int32_t t = 0; t < WINDOW_TRACKBED_ROWS; ++t) {
        window->windowTrackbed[t][3] = 10.0f * t;
        window->windowTrackbed[t][4] = 10.0f * t + 1.0f;
    }
    for (int32_t lane = 0; lane < TRACK_LANES; ++lane) {
        SCOPED_TRACE(testing::Message() << "lane " << lane);
        // Lane L's centre line lies at row 8.75 + 0.5 L: track-bed row 0.75 + 0.5 L.
        const D3DXVECTOR3 atStart = ComputeLanePoint(LanePointQuery(lane, 3, 0.0f));
        // Because grid x equals the row, x is the lane's row 8.75 + 0.5 L. Lane 2 gives x 9.75 and
        // bed row 1.75, so y is 17.5.
        EXPECT_EQ(atStart.x, 8.75f + 0.5f * lane);
        EXPECT_EQ(atStart.y, 7.5f + 5.0f * lane);
        EXPECT_EQ(atStart.z, 6.0f);
        const D3DXVECTOR3 quarter = ComputeLanePoint(LanePointQuery(lane, 3, 0.25f));
        EXPECT_EQ(quarter.x, atStart.x);
        // A quarter of the way from entry 3 to entry 4, y gains 0.25 of the extra 1 and z goes
        // from 6 to 6.5.
        EXPECT_EQ(quarter.y, atStart.y + 0.25f);
        EXPECT_EQ(quarter.z, 6.5f);
    }
}

TEST_F(TrackPoseTest, ComputeLanePointOnUniformRowsIsOnePointForEveryLane)
{
    // Rows 8 to 12 and the track bed are the same at entries 10 and 11, so every lane gets the
    // same x and y. Halfway between z 7.75 and 8.75 is 8.25.
    for (int32_t e = 10; e <= 11; ++e) {
        for (int32_t q = 8; q <= 12; ++q) window->windowGrid[q][e] = D3DXVECTOR3(1.5f, 0.0f, -2.25f + e);
        for (int32_t t = 0; t < WINDOW_TRACKBED_ROWS; ++t) window->windowTrackbed[t][e] = 3.0f;
    }
    for (int32_t lane = 0; lane < TRACK_LANES; ++lane) {
        const D3DXVECTOR3 p = ComputeLanePoint(LanePointQuery(lane, 10, 0.5f));
        EXPECT_EQ(p.x, 1.5f);
        EXPECT_EQ(p.y, 3.0f);
        EXPECT_EQ(p.z, 8.25f);
    }
}

TEST_F(TrackPoseTest, ComputeLanePointKeepsLanesAndEntriesInsideTheWindow)
{
    // A real point at the last entry, read by the clamped high query.
    window->windowGrid[9][WINDOW_ENTRIES - 1] = D3DXVECTOR3(4.0f, 0.0f, 4.0f);
    // Out-of-contract queries read the nearest lane and entry, never past the tables.
    const D3DXVECTOR3 low = ComputeLanePoint(LanePointQuery(-1, -5, 0.0f));
    EXPECT_EQ(low.x, ComputeLanePoint(LanePointQuery(0, 0, 0.0f)).x);
    const D3DXVECTOR3 high = ComputeLanePoint(LanePointQuery(9, WINDOW_ENTRIES + 3, 1.0f));
    EXPECT_EQ(high.x, ComputeLanePoint(LanePointQuery(5, WINDOW_ENTRIES - 2, 1.0f)).x);

    // With no window bound, ComputeLanePoint gives a zero point.
    BindTrackTables(route.get(), nullptr);
    const D3DXVECTOR3 none = ComputeLanePoint(LanePointQuery(2, 4, 0.5f));
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
}
