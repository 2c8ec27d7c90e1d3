/*
 * Tests the per-type lay-out functions, which place a vehicle's seven track points along a
 * straight test route from the train speed and a time step, and the buffer-stop checks, which read
 * lane codes under the end points. LAY and CHECK index the types by zero-based number, and the
 * expected lengths in LENGTH are compared in sections through At, which joins section and fraction
 * into one number. The cases cover direction against orientation, which end of a vehicle moves,
 * pending lane changes, lane-dependent length on a pitched route, instances outside the pool and
 * positions off the route.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/common/straight_track.h"
#include "vehicles/stock/stock.h"
#include "vehicles/stock/stock_type.h"

using namespace rolling_stock;

namespace {

// The tolerance, in sections, for positions read through At.
constexpr float TOLERANCE = 2e-5f;  // sections

using LayFunction = VehicleState (*)(TrainState, VehicleState, float);
constexpr LayFunction LAY[STOCK_TYPE_COUNT] = {LayStock001OnTrack, LayStock002OnTrack, LayStock003OnTrack,
                                               LayStock004OnTrack, LayStock005OnTrack, LayStock006OnTrack,
                                               LayStock007OnTrack};
using CheckFunction = int32_t (*)(int32_t);
constexpr CheckFunction CHECK[STOCK_TYPE_COUNT] = {CheckStock001BufferStop, CheckStock002BufferStop,
                                                   CheckStock003BufferStop, CheckStock004BufferStop,
                                                   CheckStock005BufferStop, CheckStock006BufferStop,
                                                   CheckStock007BufferStop};

// Coupled length of each type, from its spacing table.
constexpr double LENGTH[STOCK_TYPE_COUNT] = {1.3154, 1.4138, 1.4138, 1.4154, 1.4478, 2.197, 2.197};

// Zeroes stockStatics after the base setup, so each test starts with empty placements.
class LayStock : public StraightTrackTest {
protected:
    void SetUp() override
    {
        StraightTrackTest::SetUp();
        std::memset(stockStatics, 0, sizeof stockStatics);
    }

    // The vehicle id is VEHICLE_STOCK001 plus the zero-based type; the tail defaults to an empty
    // position.
    static VehicleState Vehicle(int type, int orientation, TrackPosition head, TrackPosition tail = {})
    {
        return LoneVehicle(VEHICLE_STOCK001 + type, orientation, head, tail);
    }
    // Placement k, 0 to 6, of the given instance of a type.
    static const VehiclePlacement& Point(int type, int k, int instance = 0)
    {
        return stockStatics[type].placements[instance][k];
    }
};

}  // namespace

TEST_F(LayStock, OpenWagonStandingOnAStraightTakesItsSpacings)
{
    const TrainState train{};
    // Head at 1000.5 and coupled length 1.3154 put the tail at 999.1846, that is section 999 with
    // fraction 0.1846.
    const VehicleState v = LayStock001OnTrack(train, Vehicle(0, 1, {1000, 0.5f}), 0.0f);
    // Point 0 lies 0.1619 behind the head (0.5 - 0.1619 = 0.3381), points 0 to 2 are 0.0958 apart,
    // and point 3 at 999.8423 is the centre.
    const TrackPosition expected[7] = {{1000, 0.3381f}, {1000, 0.2423f}, {1000, 0.1465f}, {999, 0.8423f},
                                       {999, 0.5381f},  {999, 0.4423f},  {999, 0.3465f}};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Point(0, k).section, expected[k].section) << k;
        EXPECT_NEAR(Point(0, k).fraction, expected[k].fraction, 1e-6f) << k;
    }
    EXPECT_EQ(v.tailEnd.section, 999);
    EXPECT_NEAR(v.tailEnd.fraction, 0.1846f, 1e-6f);
    EXPECT_EQ(v.headEnd.section, 1000);
    EXPECT_EQ(v.headEnd.fraction, 0.5f);
    EXPECT_EQ(v.centre.section, 999);
    EXPECT_EQ(v.centre.fraction, Point(0, 3).fraction);
    EXPECT_EQ(v.view.section, 999);
    EXPECT_EQ(v.view.fraction, Point(0, 3).fraction);
    EXPECT_EQ(v.view.mode, VIEW_OUTSIDE);  // the mode is the caller's

    // Reversed, the same positions run from point 6 to point 0.
    LayStock001OnTrack(train, Vehicle(0, -1, {1000, 0.5f}), 0.0f);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(Point(0, 6 - k).section, expected[k].section) << k;
        EXPECT_NEAR(Point(0, 6 - k).fraction, expected[k].fraction, 1e-6f) << k;
    }
}

// For each type the tail lies LENGTH behind a head at 2000.0, with the centre halfway between
// them.
TEST_F(LayStock, EveryTypeSpansItsLengthWithTheCentreMidway)
{
    const TrainState train{};
    for (int t = 0; t < STOCK_TYPE_COUNT; ++t) {
        const VehicleState v = LAY[t](train, Vehicle(t, 1, {2000, 0.0f}), 0.0f);
        EXPECT_NEAR(At(v.tailEnd), 2000.0 - LENGTH[t], TOLERANCE) << t;
        EXPECT_NEAR(At(v.centre), 2000.0 - LENGTH[t] / 2, TOLERANCE) << t;
        // The pivots are points 1 and 5, and the axles of one bogie are points 0 and 2.
        const float pivots = static_cast<float>(At(Point(t, 1)) - At(Point(t, 5)));
        const float axles = static_cast<float>(At(Point(t, 0)) - At(Point(t, 2)));
        // Pivot spacing is 0.8 for type 1, 0.9342 for type 4, 1.5834 for types 6 and 7, and 1.0
        // for the rest; the axle spacing is 0.2 on the long types and 0.1916 on the others.
        EXPECT_NEAR(pivots, t == 0 ? 0.8f : t == 3 ? 0.9342f : t >= 5 ? 1.5834f : 1.0f, TOLERANCE) << t;
        EXPECT_NEAR(axles, t >= 5 ? 0.2f : 0.1916f, TOLERANCE) << t;
    }
}

TEST_F(LayStock, LeadingEndMovesByTheTravelInEachDirectionAndOrientation)
{
    struct Case {
        int orientation;
        float speed;  // mph
    };
    const Case cases[] = {{1, 20.0f}, {1, -20.0f}, {-1, 20.0f}, {-1, -20.0f}};
    const float step = 0.5f;  // s
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << " " << c.speed);
        TrainState train{};
        train.speed = c.speed;
        const TrackPosition head{400, 0.25f}, tail{398, 0.5f};
        const VehicleState v = LayStock006OnTrack(train, Vehicle(5, c.orientation, head, tail), step);
        // Travel is 0.0488888 times speed times step: 20 over 0.5 s gives 0.488888 sections, and
        // -20 gives the same distance backward.
        const double travel = 0.0488888 * c.speed * step;
        // Forward speed moves the head and lays the tail LENGTH behind it; backward speed moves
        // the tail and lays the head from it, whatever the orientation.
        if (c.speed >= 0) {
            EXPECT_NEAR(At(v.headEnd), At(head) + travel, TOLERANCE);
            EXPECT_NEAR(At(v.tailEnd), At(v.headEnd) - LENGTH[5], TOLERANCE);
        } else {
            EXPECT_NEAR(At(v.tailEnd), At(tail) + travel, TOLERANCE);
            EXPECT_NEAR(At(v.headEnd), At(v.tailEnd) + LENGTH[5], TOLERANCE);
        }
        // The end axle nearest the head is point 0 in orientation 1 and point 6 when reversed; it
        // sits 0.2068 inside the head, and its opposite sits 0.2068 inside the tail.
        const int nearHead = c.orientation == 1 ? 0 : 6;
        EXPECT_NEAR(At(Point(5, nearHead)), At(v.headEnd) - 0.2068, TOLERANCE);
        EXPECT_NEAR(At(Point(5, 6 - nearHead)), At(v.tailEnd) + 0.2068, TOLERANCE);
    }
}

TEST_F(LayStock, OnlyTheLeadingVehicleMovesItsOwnEnd)
{
    TrainState train{};
    train.speed = 30.0f;
    VehicleState middle = Vehicle(1, 1, {500, 0.5f}, {498, 0.0f});
    // A vehicle that is not first keeps its head even at forward speed.
    middle.isFirst = 0;
    VehicleState v = LayStock002OnTrack(train, middle, 0.25f);
    EXPECT_EQ(v.headEnd.section, 500);
    EXPECT_EQ(v.headEnd.fraction, 0.5f);

    train.speed = -30.0f;
    // Not last either, at backward speed it keeps its tail at 498.0 and lays the head 1.4138 ahead
    // of it.
    middle.isLast = 0;
    v = LayStock002OnTrack(train, middle, 0.25f);
    EXPECT_EQ(v.tailEnd.section, 498);
    EXPECT_EQ(v.tailEnd.fraction, 0.0f);
    EXPECT_NEAR(At(v.headEnd), 498.0 + LENGTH[1], TOLERANCE);
}

TEST_F(LayStock, NegativeSpeedWithoutTimeLaysFromTheHead)
{
    TrainState train{};
    // With zero step the travel is -0.0; it still counts as not below zero, so the vehicle is laid
    // from the head and the far-off tail at section 100 is ignored.
    train.speed = -5.0f;  // travel -0
    const VehicleState v = LayStock003OnTrack(train, Vehicle(2, 1, {315, 0.0f}, {100, 0.0f}), 0.0f);
    EXPECT_EQ(v.headEnd.section, 315);
    EXPECT_NEAR(At(v.tailEnd), 315.0 - LENGTH[2], TOLERANCE);
}

TEST_F(LayStock, AStepEndingOnASectionEndStaysInTheSection)
{
    TrainState train{};
    // Backward to exactly 0: point 0 keeps section 500 with fraction 0.
    LayStock001OnTrack(train, Vehicle(0, 1, {500, 0.1619f}), 0.0f);
    EXPECT_EQ(Point(0, 0).section, 500);
    EXPECT_EQ(Point(0, 0).fraction, 0.0f);
    EXPECT_EQ(Point(0, 1).section, 499);

    // Forward to exactly 1: laid from the tail, point 6 keeps section 600.
    train.speed = -1.0f;
    VehicleState back = Vehicle(0, 1, {}, {600, 0.5f});
    // As it is not last, the tail is not moved despite the step, and the vehicle is laid forward
    // from a tail fraction of 0.8381.
    back.isLast = 0;
    back.tailEnd.fraction = 1.0f - 0.1619f;
    LayStock001OnTrack(train, back, 1.0f);
    // Recomputes in float the tail fraction plus the end-axle offset; only a sum strictly above 1
    // carries into section 601, so a sum of exactly 1.0 keeps section 600.
    const float sum = back.tailEnd.fraction * 1.0f + 0.1619f;
    EXPECT_EQ(Point(0, 6).section, sum > 1.0f ? 601 : 600);
    EXPECT_EQ(Point(0, 6).fraction, sum > 1.0f ? sum - 1.0f : sum);
}

TEST_F(LayStock, PendingLaneTakesEffectFromTheNextLayOut)
{
    TrainState train{};
    VehicleState v = Vehicle(3, 1, {315, 0.0f});
    // The first lay-out moves the points to lane 2 while the view still reports lane 0.
    v.pendingLane = 2;
    v = LayStock004OnTrack(train, v, 0.0f);  // from lane 0 to 2
    v.pendingLane = 4;
    v = LayStock004OnTrack(train, v, 0.0f);
    // After the second call the points are on lane 4, the view reports the previous lane 2 and the
    // pending lane is cleared; the third call brings the view to lane 4.
    EXPECT_EQ(v.view.lane, 2);
    EXPECT_EQ(v.pendingLane, 0);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Point(3, k).lane, 4);
    v = LayStock004OnTrack(train, v, 0.0f);
    EXPECT_EQ(v.view.lane, 4);
}

TEST_F(LayStock, LanesMeasureTheirOwnLengthAndOnlyPivotsAndCentreArePosed)
{
    for (int s = 300; s < 320; ++s) {
        // Gives sections 300 to 319 a turning heading and a pitch of 0.01, so that lanes differ in
        // length.
        route->sectionHeadings[s].start = 0.1f;
        route->sectionHeadings[s].delta = 0.02f;
        route->sectionPitches[s].start = 0.01f;
    }
    TrainState train{};
    VehicleState v = Vehicle(5, 1, {315, 0.5f});
    for (int lane : {5, 1}) {
        v.pendingLane = lane;
        // Lays out twice per lane, allowing for the one-call lag of the view lane seen above,
        // before the length is measured.
        v = LayStock006OnTrack(train, v, 0.0f);
        v = LayStock006OnTrack(train, v, 0.0f);
        // Lane 5 gives factor 1 + 0.0100003 * 2.5 ≈ 1.025, so 2.197 sections shrink to about
        // 2.143; lane 1 gives about 0.985 and about 2.230 sections.
        const float factor = 1.0f + std::tan(0.01f) * (lane - 2.5f);
        // Outside lanes (factor above 1) take fewer sections for the same length.
        EXPECT_NEAR(At(v.headEnd) - At(v.tailEnd), LENGTH[5] / factor, 1e-4) << lane;
    }
    // Only the pivots and the centre, points 1, 3 and 5, get a yaw and a curve bulge, and no point
    // gets a lateral offset.
    for (int k = 0; k < 7; ++k) {
        const VehiclePlacement& p = Point(5, k);
        const bool posed = k == 1 || k == 3 || k == 5;
        EXPECT_EQ(p.yaw != 0.0f, posed) << k;
        EXPECT_EQ(p.bulgeX != 0.0f, posed) << k;
        EXPECT_EQ(p.lateralOffset, 0.0f) << k;
    }
    EXPECT_EQ(v.view.yaw, Point(5, 3).yaw);
    EXPECT_EQ(v.view.pitch, Point(5, 3).pitch);
    // The view block keeps no curve offset, unlike its point.
    EXPECT_EQ(v.view.bulgeX, 0.0f);
    EXPECT_EQ(v.view.bulgeZ, 0.0f);
}

TEST_F(LayStock, InstancesOutsideThePoolAreLeftAlone)
{
    TrainState train{};
    train.speed = 10.0f;
    for (int t = 0; t < STOCK_TYPE_COUNT; ++t) {
        // Instance -1 and the pool size itself both lie outside the pool.
        for (int instance : {-1, STOCK_TYPES[t].pool}) {
            VehicleState v = Vehicle(t, 1, {315, 0.5f});
            v.instance = instance;
            v.pendingLane = 3;
            // A copy of all statics taken before the call, to prove that the lay-out wrote
            // nothing.
            const auto before = std::make_unique<StockStatics[]>(STOCK_TYPE_COUNT);
            std::memcpy(before.get(), stockStatics, sizeof stockStatics);
            const VehicleState laid = LAY[t](train, v, 1.0f);
            // The returned vehicle must equal the one passed in byte for byte, and the buffer-stop
            // check must report nothing.
            EXPECT_EQ(std::memcmp(&laid, &v, sizeof v), 0) << t << " " << instance;
            EXPECT_EQ(std::memcmp(before.get(), stockStatics, sizeof stockStatics), 0) << t << " " << instance;
            EXPECT_EQ(CHECK[t](instance), BUFFER_STOP_NONE);
        }
    }
}

TEST_F(LayStock, BufferStopCodesFromTheEndAxles)
{
    TrainState train{};
    VehicleState v = Vehicle(4, -1, {315, 0.5f});
    v.instance = 4;
    v.pendingLane = 1;
    LayStock005OnTrack(train, v, 0.0f);
    // Points 0 and 6 must lie in different sections so that each end can carry its own lane code.
    const int p0 = Point(4, 0, 4).section, p6 = Point(4, 6, 4).section;
    ASSERT_NE(p0, p6);
    struct Case {
        int code0, code6, expected;
    };
    // Opposite push codes under the two end axles give a forward push, a push-down code under
    // either end alone gives a backward push, and plain or crossing codes give none.
    const Case cases[] = {
        {0, 0, BUFFER_STOP_NONE},
        {LANE_END_PUSH_DOWN, LANE_END_PUSH_UP, BUFFER_STOP_PUSH_FORWARD},
        {LANE_END_PUSH_UP, LANE_END_PUSH_DOWN, BUFFER_STOP_PUSH_FORWARD},
        {LANE_END_PUSH_DOWN, 0, BUFFER_STOP_PUSH_BACK},
        {0, LANE_END_PUSH_DOWN, BUFFER_STOP_PUSH_BACK},
        {LANE_PLAIN, LANE_CROSSING_LAST, BUFFER_STOP_NONE},
    };
    for (const Case& c : cases) {
        route->laneCodes[1][p0] = c.code0;
        route->laneCodes[1][p6] = c.code6;
        EXPECT_EQ(CheckStock005BufferStop(4), c.expected) << c.code0 << " " << c.code6;
    }
    // A track end on another lane does not count.
    route->laneCodes[1][p0] = 0;
    route->laneCodes[1][p6] = 0;
    route->laneCodes[2][p0] = LANE_END_PUSH_UP;
    EXPECT_EQ(CheckStock005BufferStop(4), BUFFER_STOP_NONE);
}

TEST_F(LayStock, PositionsOffTheRouteReadAsStraightTrack)
{
    // At start-up every vehicle behind the first is laid from section 0.
    TrainState train{};
    // A head at section 0 puts the tail at -2.197 sections, before the route starts, and it is
    // still laid as straight track.
    const VehicleState v = LayStock007OnTrack(train, Vehicle(6, 1, {0, 0.0f}), 0.0f);
    EXPECT_NEAR(At(v.tailEnd), -LENGTH[6], TOLERANCE);
    EXPECT_EQ(CheckStock007BufferStop(0), BUFFER_STOP_NONE);
}
