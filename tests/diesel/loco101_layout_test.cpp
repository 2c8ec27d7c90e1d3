/*
 * Tests LayLoco101OnTrack, GetLoco101Placement and CheckLoco101BufferStop on the straight route of
 * StraightTrackTest. LayLoco101OnTrack takes the train and one vehicle state, moves the vehicle by
 * the train's travel over the time step, and lays the seven placement points of the vehicle's
 * instance in loco101Statics. The tests read those points back through Point. A standing
 * locomotive on a straight serves as the worked example for the spacings; the later tests cover a
 * step across a section boundary, backward travel, a curved lane, a lane change, an out-of-range
 * instance and buffer stops.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/common/straight_track.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_state.h"

namespace {

// Positions are a section plus a fraction, so this tolerance is a share of one section.
constexpr float TOLERANCE = 2e-5f;  // sections

class LayLoco101 : public StraightTrackTest {
protected:
    void SetUp() override
    {
        StraightTrackTest::SetUp();
        // Zeroing after the base set-up starts every placement at section 0, lane 0, which the
        // out-of-pool test relies on.
        std::memset(&loco101Statics.instances, 0, sizeof loco101Statics.instances);
    }

    // A lone VEHICLE_LOCO101 state; the tail end stays zero when a test has no use for it.
    static VehicleState Vehicle(int orientation, TrackPosition head, TrackPosition tail = {})
    {
        return LoneVehicle(VEHICLE_LOCO101, orientation, head, tail);
    }
    // Placement k of instance 0, the instance every vehicle in these tests uses.
    static const VehiclePlacement& Point(int k) { return loco101Statics.instances[0].placements[k]; }
    static void ExpectAt(TrackPosition p, int section, float fraction)
    {
        EXPECT_EQ(p.section, section);
        EXPECT_NEAR(p.fraction, fraction, TOLERANCE);
    }
};

// The worked example on a straight: head end at 500.5, standing.
struct Expected {
    int section;
    float fraction;
};
// The spacing follows from the table. Point 0 lies 0.23 behind the head end at 500.27. The gaps to
// the next points are 0.1742, 0.2089, 0.2922, 0.2922, 0.2089 and 0.1742, which puts point 6 at
// 498.9194. The tail end lies another 0.23 back at 498.6894, so the vehicle spans 1.8106 sections
// with point 3 at its middle.
constexpr Expected STRAIGHT_POINTS[7] = {{500, 0.27f},    {500, 0.0958f},  {499, 0.8869f}, {499, 0.5947f},
                                         {499, 0.3025f},  {499, 0.0936f},  {498, 0.9194f}};

}  // namespace

TEST_F(LayLoco101, StandingOnAStraightLaysTheSevenPointsAtTheirSpacings)
{
    // Both orientations must give the same track positions; only the placement index that sits
    // nearest the head end changes.
    for (int orientation : {1, -1}) {
        SCOPED_TRACE(orientation);
        TrainState train{};
        const VehicleState v = LayLoco101OnTrack(train, Vehicle(orientation, {500, 0.5f}), 0.0f);
        ExpectAt(v.headEnd, 500, 0.5f);
        for (int k = 0; k < 7; ++k) {
            // A reversed locomotive has point 6 nearest the head end.
            const VehiclePlacement& p = Point(orientation == 1 ? k : 6 - k);
            ExpectAt(TrackPosition{p.section, p.fraction}, STRAIGHT_POINTS[k].section, STRAIGHT_POINTS[k].fraction);
        }
        ExpectAt(v.tailEnd, 498, 0.6894f);
        // Centre and view both sit at point 3, 499.5947, halfway between the ends.
        ExpectAt(v.centre, 499, 0.5947f);
        EXPECT_EQ(v.view.section, 499);
        EXPECT_NEAR(v.view.fraction, 0.5947f, TOLERANCE);
        EXPECT_EQ(v.view.mode, VIEW_OUTSIDE);
        // The eye's sideways offset flips sign with the orientation.
        EXPECT_FLOAT_EQ(v.eyeOffset, 0.5498f * static_cast<float>(orientation));
        EXPECT_FLOAT_EQ(v.eyeHeight, 0.34f);
        EXPECT_EQ(loco101Statics.instances[0].orientation, orientation);
    }
}

TEST_F(LayLoco101, WalkingStepsCrossOneSectionBoundary)
{
    // A head end at fraction 0.9 moving forward by 0.3 ends at 0.2 of the
    // next section; point 0 is laid 0.23 behind it.
    TrainState train{};
    // A speed chosen so that the 1.0 s step covers 0.3 sections once multiplied by
    // SECTIONS_PER_SECOND_PER_MPH.
    train.speed = 0.3f / SECTIONS_PER_SECOND_PER_MPH;
    const VehicleState v = LayLoco101OnTrack(train, Vehicle(1, {700, 0.9f}), 1.0f);
    // 700.9 + 0.3 gives 1.2, which is carried into section 701 at fraction 0.2 rather than kept as
    // a fraction of 1.2.
    ExpectAt(v.headEnd, 701, 0.2f);
    EXPECT_NEAR(loco101Statics.instances[0].travel, 0.3f, 1e-6f);
    // 0.23 back from fraction 0.1 of section 601 lands at 0.87 of 600.
    const VehicleState w = LayLoco101OnTrack(TrainState{}, Vehicle(1, {601, 0.33f}), 0.0f);
    (void)w;
    // A standing lay from 601.33 puts point 0 at 601.33 − 0.23 = 601.1. Point 1 lies 0.1742
    // further back, across the boundary at 600.9258.
    ExpectAt(TrackPosition{Point(0).section, Point(0).fraction}, 601, 0.1f);
    ExpectAt(TrackPosition{Point(1).section, Point(1).fraction}, 600, 0.9258f);
}

TEST_F(LayLoco101, TrainMovingBackwardLaysFromTheTailEnd)
{
    TrainState train{};
    train.speed = -10.0f;
    VehicleState last = Vehicle(1, {900, 0.5f}, {898, 0.6894f});
    // Not the first vehicle, so both ends are moved by the travel.
    last.isFirst = 0;
    const VehicleState v = LayLoco101OnTrack(train, last, 1.0f);
    // Speed times conversion times the 1.0 s step; negative, so both ends move toward lower
    // sections.
    const float travel = SECTIONS_PER_SECOND_PER_MPH * -10.0f;
    ExpectAt(v.tailEnd, 898, 0.6894f + travel);
    ExpectAt(v.headEnd, 900, 0.5f + travel);
    EXPECT_NEAR(loco101Statics.instances[0].travel, travel, 1e-6f);

    // A first vehicle moving backward does not move its head end by the
    // travel: it is recomputed from its points, laid from the tail end.
    VehicleState first = Vehicle(-1, {100, 0.0f}, {498, 0.6894f});
    first.isLast = 0;
    const VehicleState f = LayLoco101OnTrack(train, first, 1.0f);
    // The head end of 100.0 passed in is discarded: 498.6894 + 1.8106 puts it back at 500.5. With
    // orientation −1, point 6 is the one 0.23 behind it.
    ExpectAt(f.headEnd, 500, 0.5f);
    ExpectAt(TrackPosition{Point(6).section, Point(6).fraction}, 500, 0.27f);
}

TEST_F(LayLoco101, LanesMeasureTheirOwnLengthOnACurve)
{
    // Turns each section from 300 to 319 by 0.02, so the lanes beside the track differ in length
    // from the centre.
    for (int s = 300; s < 320; ++s) route->sectionHeadings[s].delta = 0.02f;
    VehicleState v = Vehicle(1, {310, 0.5f});
    v.pendingLane = 5;
    v = LayLoco101OnTrack(TrainState{}, v, 0.0f);  // the lane counts from the next lay-out
    v = LayLoco101OnTrack(TrainState{}, v, 0.0f);
    // Lane 5's length per section relative to the nominal one; the assertion confirms lane 5 is
    // the longer side here.
    const float factor = ComputeLaneLengthFactor(5, 310);
    ASSERT_GT(factor, 1.0f);
    EXPECT_EQ(Point(0).section, 310);
    // The head's 0.5 becomes 0.5 × factor in lane length; 0.23 is taken off there and the result
    // is turned back into a fraction. With factor 1.1 this gives (0.55 − 0.23) / 1.1 ≈ 0.2909.
    EXPECT_NEAR(Point(0).fraction, (0.5f * factor - 0.23f) / factor, TOLERANCE);
    EXPECT_EQ(Point(3).lane, 5);
    // Points 1, 3 and 5 are posed; the axles keep a zero pose.
    EXPECT_NE(Point(3).yaw, 0.0f);
    EXPECT_NE(Point(1).yaw, 0.0f);
    EXPECT_EQ(Point(0).yaw, 0.0f);
    EXPECT_EQ(Point(6).yaw, 0.0f);
    // The vehicle heading is point 3's yaw negated, while the view keeps it unnegated.
    EXPECT_FLOAT_EQ(v.heading, -Point(3).yaw);
    EXPECT_FLOAT_EQ(v.view.yaw, Point(3).yaw);
}

TEST_F(LayLoco101, PendingLaneIsTakenAfterTheLayOut)
{
    VehicleState v = Vehicle(1, {500, 0.5f});
    v.pendingLane = 3;
    const VehicleState laid = LayLoco101OnTrack(TrainState{}, v, 0.0f);
    // The lane is taken by the placements only; the returned view stays in lane 0 and the pending
    // lane is cleared.
    EXPECT_EQ(laid.view.lane, 0);
    EXPECT_EQ(laid.pendingLane, 0);
    for (const VehiclePlacement& p : loco101Statics.instances[0].placements) EXPECT_EQ(p.lane, 3);
    EXPECT_EQ(GetLoco101Placement(0, 3).lane, 3);
}

TEST_F(LayLoco101, InstanceOutsideThePoolIsLeftAlone)
{
    VehicleState v = Vehicle(1, {500, 0.5f});
    // An index equal to LOCO101_POOL lies outside the pool, so neither the speed nor the pending
    // lane may have any effect.
    v.instance = LOCO101_POOL;
    v.pendingLane = 2;
    TrainState train{};
    train.speed = 20;
    const VehicleState laid = LayLoco101OnTrack(train, v, 1.0f);
    // A byte compare: the returned state is the input unchanged, not even moved by the travel.
    EXPECT_EQ(std::memcmp(&laid, &v, sizeof v), 0);
    for (const Loco101Instance& loco : loco101Statics.instances) EXPECT_EQ(loco.placements[3].section, 0);
    EXPECT_EQ(GetLoco101Placement(LOCO101_POOL, 3).section, 0);
    // An out-of-range instance or point index 7 yields the zeroed placement instead of a read past
    // the arrays.
    EXPECT_EQ(GetLoco101Placement(0, 7).section, 0);
    EXPECT_EQ(CheckLoco101BufferStop(-1), BUFFER_STOP_NONE);
}

TEST_F(LayLoco101, BufferStopsUnderTheOuterAxles)
{
    struct Case {
        int firstCode, lastCode, expected;
    };
    const Case cases[] = {
        {0, 0, BUFFER_STOP_NONE},
        {LANE_END_PUSH_UP, 0, BUFFER_STOP_PUSH_FORWARD},
        {0, LANE_END_PUSH_UP, BUFFER_STOP_PUSH_FORWARD},
        {LANE_END_PUSH_DOWN, 0, BUFFER_STOP_PUSH_BACK},
        {0, LANE_END_PUSH_DOWN, BUFFER_STOP_PUSH_BACK},
        {LANE_END_PUSH_DOWN, LANE_END_PUSH_UP, BUFFER_STOP_PUSH_FORWARD},  // 48 is tested first
    };
    VehicleState v = Vehicle(1, {500, 0.5f});
    v.pendingLane = 4;
    // One lay puts every placement into lane 4, the lane whose codes are set below.
    LayLoco101OnTrack(TrainState{}, v, 0.0f);
    // With the worked spacing the outer axles sit at 500.27 and 498.9194, that is in sections 500
    // and 498.
    const int first = Point(0).section, last = Point(6).section;
    // Distinct sections keep the two codes written below from overwriting each other.
    ASSERT_NE(first, last);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstCode << " " << c.lastCode);
        route->laneCodes[4][first] = c.firstCode;
        route->laneCodes[4][last] = c.lastCode;
        EXPECT_EQ(CheckLoco101BufferStop(0), c.expected);
    }
    route->laneCodes[4][first] = 0;
    route->laneCodes[4][last] = 0;
    // These codes lie under point 3 or in lane 3, so the check must ignore them and report
    // BUFFER_STOP_NONE.
    route->laneCodes[4][Point(3).section] = LANE_END_PUSH_UP;  // an inner point does not count
    route->laneCodes[3][first] = LANE_END_PUSH_UP;            // nor another lane
    EXPECT_EQ(CheckLoco101BufferStop(0), BUFFER_STOP_NONE);
}
