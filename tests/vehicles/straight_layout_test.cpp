/*
 * Checks how vehicles are laid on straight track: a standing locomotive takes its lane, length,
 * centre and eye values, a moving train carries a leading vehicle's head or a last vehicle's tail
 * by speed times 0.0488888 times the elapsed time, and an instance at STOCK004_POOL is left alone.
 * Positions are section plus fraction, compared with Between.
 */
#include <gtest/gtest.h>

#include "trains/train_state.h"
#include "trains/vehicle_state.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/stock/stock.h"
#include "vehicles/straight_layout.h"

namespace {
constexpr float kTolerance = 1e-4f;  // sections

// A leading vehicle facing forward with lane 2 pending and its head at the given position; every
// other field is zero.
VehicleState FirstVehicle(int32_t type, int32_t instance, TrackPosition head)
{
    VehicleState v{};
    v.isFirst = 1;
    v.type = type;
    v.instance = instance;
    v.orientation = 1;
    v.pendingLane = 2;
    v.headEnd = head;
    return v;
}

// Signed distance a minus b in sections, whole and fractional parts combined.
float Between(TrackPosition a, TrackPosition b) { return (a.section - b.section) + (a.fraction - b.fraction); }
}  // namespace

TEST(AdvanceTrackPosition, CarriesWholeSectionsBothWays)
{
    const TrackPosition p = AdvanceTrackPosition({315, 0.25f}, 1.5f);
    EXPECT_EQ(p.section, 316);
    EXPECT_NEAR(p.fraction, 0.75f, kTolerance);
    const TrackPosition q = AdvanceTrackPosition({315, 0.25f}, -0.5f);
    EXPECT_EQ(q.section, 314);
    EXPECT_NEAR(q.fraction, 0.75f, kTolerance);
}

// A standing locomotive 3.1144 sections long keeps its head, has its tail one length back and its
// centre half a length back, takes pending lane 2 into view.lane and clears pendingLane to 0.
TEST(LayStraightVehicle, StandingVehicleTakesItsLaneAndLength)
{
    TrainState train{};
    const VehicleState v =
        LayStraightLocomotive(train, FirstVehicle(VEHICLE_LOCO001, 0, {315, 0.0f}), 0.0f, 3.1144f, 1.5572f, -0.3532f);
    EXPECT_EQ(v.headEnd.section, 315);
    EXPECT_NEAR(Between(v.headEnd, v.tailEnd), 3.1144f, kTolerance);
    EXPECT_NEAR(Between(v.headEnd, v.centre), 3.1144f / 2, kTolerance);
    EXPECT_EQ(v.view.lane, 2);
    EXPECT_EQ(v.pendingLane, 0);
    EXPECT_FLOAT_EQ(v.eyeOffset, -0.3532f);
    EXPECT_FLOAT_EQ(v.eyeHeight, 0.34f);
}

TEST(LayStraightVehicle, LeadingEndMovesWithTheTrain)
{
    TrainState train{};
    train.speed = 10.0f;  // mph
    const VehicleState forward = LayStock006OnTrack(train, FirstVehicle(VEHICLE_STOCK006, 0, {315, 0.0f}), 2.0f);
    EXPECT_NEAR(Between(forward.headEnd, TrackPosition{315, 0.0f}), 10.0f * 0.0488888f * 2.0f, kTolerance);
    // In reverse the last vehicle is moved by its tail end: 10 mph for 1 s is 0.488888 sections
    // back, and the head is then laid 1.8106 sections ahead of the tail.
    train.speed = -10.0f;
    VehicleState last = FirstVehicle(VEHICLE_LOCO101, 0, {315, 0.0f});
    last.isFirst = 0;
    last.isLast = 1;
    last.tailEnd = {313, 0.5f};
    const VehicleState back = LayLoco101OnTrack(train, last, 1.0f);
    EXPECT_NEAR(Between(TrackPosition{313, 0.5f}, back.tailEnd), 0.488888f, kTolerance);
    EXPECT_NEAR(Between(back.headEnd, back.tailEnd), 1.8106f, kTolerance);
}

// An instance at STOCK004_POOL is returned as given: pending lane still 2 and tail end still zero.
TEST(LayStraightVehicle, InstanceOutsideThePoolIsLeftAlone)
{
    TrainState train{};
    const VehicleState stock = FirstVehicle(VEHICLE_STOCK004, STOCK004_POOL, {400, 0.5f});
    const VehicleState laid = LayStock004OnTrack(train, stock, 0.0f);
    EXPECT_EQ(laid.pendingLane, 2);
    EXPECT_EQ(laid.tailEnd.section, 0);
}
