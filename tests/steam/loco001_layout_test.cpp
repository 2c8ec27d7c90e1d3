/*
 * Checks how LayLoco001OnTrack lays the locomotive's nineteen points on a straight test track. It
 * lays from the head end, or from the tail end when running backwards, and moves the leading
 * vehicle's end by speed times time step. The fixture zeroes the instance pool before each test,
 * and Point reads the placements of pool instance 0, where these vehicles are laid. Further tests
 * cover section boundaries, lane changes and curved lanes, the train values copied for the
 * emitters, instances outside the pool, and the buffer-stop, placement and exhaust-beat queries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/common/straight_track.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"

namespace {

// Shared by every position check below that is compared through At, including the travel checks.
constexpr float TOLERANCE = 2e-5f;  // sections

// Distance of each point behind the head coupling end of an unreversed
// locomotive on a straight.
constexpr float POINT_DISTANCE[19] = {0.1121f, 0.2265f, 0.3409f, 0.4745f, 0.6412f, 0.7245f, 0.8078f,
                                      0.9745f, 1.1272f, 1.5572f, 1.9872f, 2.1399f, 2.3066f, 2.3899f,
                                      2.4732f, 2.6399f, 2.7735f, 2.8879f, 3.0023f};
// Point 18 at 3.0023 leaves 3.1144 - 3.0023 = 0.1121 to the tail, the same gap point 0 leaves to
// the head. Point 9 at 1.5572 lies at exactly half of the length.
constexpr float LENGTH = 3.1144f;

class LayLoco001 : public StraightTrackTest {
protected:
    void SetUp() override
    {
        StraightTrackTest::SetUp();
        // Zeroing the whole pool keeps placements from an earlier test out of the point checks.
        std::memset(&loco001Statics.instances, 0, sizeof loco001Statics.instances);
    }

    // The tail end defaults to an empty position for tests that lay from the head end, where the
    // tests expect it to be ignored.
    static VehicleState Vehicle(int orientation, TrackPosition head, TrackPosition tail = {})
    {
        return LoneVehicle(VEHICLE_LOCO001, orientation, head, tail);
    }
    // Reads pool instance 0, the instance the tests' vehicles are laid into unless one sets
    // another.
    static const VehiclePlacement& Point(int k) { return loco001Statics.instances[0].placements[k]; }
};

}  // namespace

TEST_F(LayLoco001, StandingOnAStraightLaysThePointsAtTheirSpacings)
{
    TrainState train{};
    // With step 0 the head stays at 315.0, so point 0 sits at 315 - 0.1121 = 314.8879 and the tail
    // at 315 - 3.1144 = 311.8856.
    const VehicleState v = LayLoco001OnTrack(train, Vehicle(1, {315, 0.0f}), 0.0f);
    EXPECT_EQ(v.headEnd.section, 315);
    EXPECT_EQ(v.headEnd.fraction, 0.0f);
    for (int k = 0; k < 19; ++k) EXPECT_NEAR(At(Point(k)), 315.0 - POINT_DISTANCE[k], TOLERANCE) << "point " << k;
    EXPECT_NEAR(At(v.tailEnd), 315.0 - LENGTH, TOLERANCE);
    // The centre is expected exactly on point 8, while the view takes point 9's place and the
    // heading is point 9's yaw negated.
    EXPECT_NEAR(At(v.centre), At(Point(8)), 0.0);
    EXPECT_EQ(v.view.section, Point(9).section);
    EXPECT_EQ(v.view.fraction, Point(9).fraction);
    EXPECT_EQ(v.view.mode, VIEW_OUTSIDE);  // the mode is the caller's
    // These are the values for orientation 1; the next test shows the offset's sign following the
    // orientation.
    EXPECT_FLOAT_EQ(v.eyeOffset, -0.3532f);
    EXPECT_FLOAT_EQ(v.eyeHeight, 0.34f);
    EXPECT_EQ(v.heading, -Point(9).yaw);
}

TEST_F(LayLoco001, LeadingEndMovesByTheTravelInEachDirectionAndOrientation)
{
    struct Case {
        int orientation;
        float speed;       // mph
        bool firstPointAtHead;
    };
    const Case cases[] = {{1, 20.0f, true}, {1, -20.0f, true}, {-1, 20.0f, false}, {-1, -20.0f, false}};
    const float step = 0.5f;  // s
    for (const Case& c : cases) {
        TrainState train{};
        train.speed = c.speed;
        const TrackPosition head{400, 0.25f}, tail{396, 0.5f};
        const VehicleState v = LayLoco001OnTrack(train, Vehicle(c.orientation, head, tail), step);
        // At 20 mph and a 0.5 s step, travel is 0.0488888 x 20 x 0.5 = 0.488888 sections; at -20
        // mph it is -0.488888.
        const double travel = 0.0488888 * c.speed * step;
        // At zero or positive speed the head end moves and the points are laid back from it. At
        // negative speed the tail end moves and they are laid forward, so the other end always
        // follows at LENGTH.
        if (c.speed >= 0) {
            EXPECT_NEAR(At(v.headEnd), At(head) + travel, TOLERANCE);
            EXPECT_NEAR(At(v.tailEnd), At(v.headEnd) - LENGTH, TOLERANCE);
        } else {
            EXPECT_NEAR(At(v.tailEnd), At(tail) + travel, TOLERANCE);
            EXPECT_NEAR(At(v.headEnd), At(v.tailEnd) + LENGTH, TOLERANCE);
        }
        // Point 0 is always the front bogie's outer axle: nearest the head
        // end unless the locomotive runs reversed.
        const double nearHead = c.firstPointAtHead ? At(Point(0)) : At(Point(18));
        const double nearTail = c.firstPointAtHead ? At(Point(18)) : At(Point(0));
        EXPECT_NEAR(nearHead, At(v.headEnd) - 0.1121, TOLERANCE);
        EXPECT_NEAR(nearTail, At(v.tailEnd) + 0.1121, TOLERANCE);
        // Point 9 sits midway, at half of LENGTH, so it lands at the same place whichever way the
        // locomotive is turned.
        EXPECT_NEAR(At(Point(9)), At(v.headEnd) - 1.5572, TOLERANCE);
        EXPECT_FLOAT_EQ(v.eyeOffset, -0.3532f * c.orientation);
    }
}

TEST_F(LayLoco001, OnlyTheLeadingVehicleMovesItsOwnEnd)
{
    TrainState train{};
    train.speed = 30.0f;
    VehicleState middle = Vehicle(1, {500, 0.5f});
    // A vehicle that is not first keeps the head end it was given, even at 30 mph over 0.25 s.
    middle.isFirst = 0;
    const VehicleState v = LayLoco001OnTrack(train, middle, 0.25f);
    EXPECT_EQ(v.headEnd.section, 500);
    EXPECT_FLOAT_EQ(v.headEnd.fraction, 0.5f);
}

TEST_F(LayLoco001, PointsCrossIntoTheNextSectionOnlyStrictlyPastItsEnd)
{
    TrainState train{};
    // A step that lands exactly on 0 stays at fraction 0 of the section.
    LayLoco001OnTrack(train, Vehicle(1, {500, 0.1121f}), 0.0f);
    EXPECT_EQ(Point(0).section, 500);
    EXPECT_EQ(Point(0).fraction, 0.0f);
    // Point 1 at 500.1121 - 0.2265 = 499.8856 falls in the section before.
    EXPECT_EQ(Point(1).section, 499);

    // Laid from the tail: a step that lands exactly on the section's length
    // stays in the section with fraction 1.
    train.speed = -1.0f;
    VehicleState back = Vehicle(1, {}, {600, 1.0f - 0.1121f});
    back.isLast = 0;  // its tail end was set by the vehicle behind
    // The tail at 600.8879 stays put because the vehicle is not last. Point 18 at 600.8879 +
    // 0.1121 = 601.0 lands exactly on section 600's end.
    const VehicleState v = LayLoco001OnTrack(train, back, 1.0f);
    EXPECT_EQ(v.tailEnd.section, 600);
    EXPECT_EQ(Point(18).section, 600);
    EXPECT_EQ(Point(18).fraction, 1.0f);
    EXPECT_EQ(Point(17).section, 601);
}

TEST_F(LayLoco001, NegativeSpeedWithoutTimeIsForward)
{
    TrainState train{};
    train.speed = -5.0f;  // travel -0.0
    const VehicleState v = LayLoco001OnTrack(train, Vehicle(1, {315, 0.0f}, {100, 0.0f}), 0.0f);
    EXPECT_NEAR(At(v.tailEnd), 315.0 - LENGTH, TOLERANCE);  // laid from the head end
}

TEST_F(LayLoco001, LanesMeasureTheirOwnLengthOnACurve)
{
    // Every section around the locomotive turns by 0.02, so a lane off the centre line covers a
    // different length per section.
    for (int s = 300; s < 320; ++s) route->sectionHeadings[s].delta = 0.02f;
    TrainState train{};
    VehicleState v = Vehicle(1, {315, 0.0f});
    v.pendingLane = 5;
    LayLoco001OnTrack(train, v, 0.0f);  // measured on lane 0; lane 5 from now on
    EXPECT_EQ(Point(3).lane, 5);
    v.pendingLane = 0;
    // The points now carry lane 5, so this lay measures along lane 5.
    LayLoco001OnTrack(train, v, 0.0f);
    // tan(0.01) x 2.5 is about 0.025, so factor is about 1.025 and point 0 lands at fraction
    // (1.025 - 0.1121) / 1.025, about 0.8906, of section 314.
    const float factor = 1.0f + std::tan(0.01f) * 2.5f;
    EXPECT_EQ(Point(0).section, 314);
    EXPECT_NEAR(Point(0).fraction, (factor - 0.1121f) / factor, 1e-6f);
    // The whole length takes fewer sections on the outer lane.
    const VehicleState laid = LayLoco001OnTrack(train, v, 0.0f);
    // 3.1144 / 1.025 is about 3.038 sections from head to tail.
    EXPECT_NEAR(At(laid.headEnd) - At(laid.tailEnd), LENGTH / factor, 1e-4);
}

TEST_F(LayLoco001, PendingLaneGoesToEveryPointAfterTheLayOut)
{
    TrainState train{};
    VehicleState v = Vehicle(1, {315, 0.0f});
    v.pendingLane = 2;
    const VehicleState laid = LayLoco001OnTrack(train, v, 0.0f);
    // The pending lane is used up: the returned vehicle asks for no further change.
    EXPECT_EQ(laid.pendingLane, 0);
    EXPECT_EQ(laid.view.lane, 0);  // the view was copied before the lane changed
    for (int k = 0; k < 19; ++k) EXPECT_EQ(Point(k).lane, 2);
}

TEST_F(LayLoco001, CopiesTheTrainValuesTheEmittersRead)
{
    TrainState train{};
    train.reverser = -0.5f;
    train.regulator = 0.6f;
    train.blower = 0.25f;
    train.releaseVapour = 1.0f;
    train.cylinderCockFlow = 0.75f;
    VehicleState v = Vehicle(-1, {315, 0.0f});
    LayLoco001OnTrack(train, v, 0.1f);
    const Loco001Instance& loco = loco001Statics.instances[0];
    // Standing, the expected strength is 0.3 / 0.06 = 5. At 50 mph the divisor becomes 0.485,
    // giving about 0.619.
    EXPECT_FLOAT_EQ(loco.exhaustStrength, 0.3f / 0.06f);
    EXPECT_EQ(loco.locoOrientation, -1);
    EXPECT_EQ(loco.locoBlower, 0.25f);
    EXPECT_EQ(loco.locoCylinderCockFlow, 0.75f);
    train.speed = 50.0f;
    LayLoco001OnTrack(train, v, 0.1f);
    EXPECT_FLOAT_EQ(loco.exhaustStrength, 0.3f / 0.485f);
    // Travel is the same 0.0488888 x speed x step: 0.0488888 x 50 x 0.1 is about 0.2444 sections.
    EXPECT_FLOAT_EQ(loco.locoTravel, 0.0488888f * 50.0f * 0.1f);
}

TEST_F(LayLoco001, InstancesOutsideThePoolAreLeftAlone)
{
    TrainState train{};
    train.speed = 10.0f;
    // -2147483647 - 1 spells the smallest int without a literal that would not fit in int.
    for (int instance : {-1, 5, -2147483647 - 1}) {
        VehicleState v = Vehicle(1, {315, 0.5f});
        v.instance = instance;
        v.pendingLane = 3;
        // A copy of the whole statics block, compared bytewise after the call to show that nothing
        // was written.
        const Loco001Statics before = loco001Statics;
        const VehicleState laid = LayLoco001OnTrack(train, v, 1.0f);
        // Even the pending lane 3 and the head end stay as they were.
        EXPECT_EQ(std::memcmp(&laid, &v, sizeof v), 0) << instance;
        EXPECT_EQ(std::memcmp(&before, &loco001Statics, sizeof before), 0) << instance;
        // The queries answer with their empty values for these instances.
        EXPECT_EQ(CheckLoco001BufferStop(instance), BUFFER_STOP_NONE);
        EXPECT_EQ(GetLoco001ExhaustBeat(instance), 0);
        EXPECT_EQ(GetLoco001Placement(instance, 9).section, 0);
    }
}

TEST_F(LayLoco001, BufferStopCodesFromTheEndAxles)
{
    TrainState train{};
    VehicleState v = Vehicle(1, {315, 0.5f});
    // Lane 4 makes every point read that lane's codes.
    v.pendingLane = 4;
    LayLoco001OnTrack(train, v, 0.0f);
    // Codes are read only from the sections of the two end axles, points 0 and 18.
    const int front = Point(0).section, rear = Point(18).section;
    struct Case {
        int frontCode, rearCode, expected;
    };
    // A push-up code at the front gives push forward, and a push-down code at the rear gives push
    // back. Front push-down with rear push-up still gives push forward. LANE_PLAIN with 5 gives
    // nothing.
    const Case cases[] = {{0, 0, BUFFER_STOP_NONE},          {LANE_END_PUSH_UP, 0, BUFFER_STOP_PUSH_FORWARD},
                          {0, LANE_END_PUSH_DOWN, BUFFER_STOP_PUSH_BACK}, {LANE_END_PUSH_DOWN, LANE_END_PUSH_UP, BUFFER_STOP_PUSH_FORWARD},
                          {LANE_PLAIN, 5, BUFFER_STOP_NONE}};
    for (const Case& c : cases) {
        route->laneCodes[4][front] = c.frontCode;
        route->laneCodes[4][rear] = c.rearCode;
        EXPECT_EQ(CheckLoco001BufferStop(0), c.expected) << c.frontCode << " " << c.rearCode;
    }
    route->laneCodes[4][front] = 0;
    route->laneCodes[3][front] = LANE_END_PUSH_UP;  // another lane does not count
    EXPECT_EQ(CheckLoco001BufferStop(0), BUFFER_STOP_NONE);
}

TEST_F(LayLoco001, PlacementAndBeatQueries)
{
    TrainState train{};
    LayLoco001OnTrack(train, Vehicle(1, {315, 0.0f}), 0.0f);
    const VehiclePlacement p = GetLoco001Placement(0, 9);
    EXPECT_EQ(p.section, Point(9).section);
    EXPECT_EQ(p.fraction, Point(9).fraction);
    EXPECT_EQ(GetLoco001Placement(0, 19).section, 0);  // no such point
    // Written directly so the query is seen to read back the stored beat of an in-pool instance
    // other than 0.
    loco001Statics.instances[2].lastExhaustBeat = 3;
    EXPECT_EQ(GetLoco001ExhaustBeat(2), 3);
}
