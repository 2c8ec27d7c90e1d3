/*
 * Checks the stepping of a track position and the laying of stock vehicles on track: a moving
 * train carries a leading vehicle's head forward by speed times 0.0488888 times the elapsed time,
 * and an instance at STOCK004_POOL is returned unchanged.
 */
#include <gtest/gtest.h>

#include "trains/train_state.h"
#include "trains/vehicle_state.h"
#include "vehicles/stock/stock.h"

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

// Signed distance a minus b in sections, e.g. {316, 0.1} minus {315, 0.9} is 1 - 0.8 = 0.2.
float Between(TrackPosition a, TrackPosition b) { return (a.section - b.section) + (a.fraction - b.fraction); }
}  // namespace

TEST(AdvanceTrackPosition, CarriesWholeSectionsBothWays)
{
    // 315.25 + 1.5 = 316.75 and 315.25 - 0.5 = 314.75: whole sections carry into section and the
    // fraction stays in 0..1.
    const TrackPosition p = AdvanceTrackPosition({315, 0.25f}, 1.5f);
    EXPECT_EQ(p.section, 316);
    EXPECT_NEAR(p.fraction, 0.75f, kTolerance);
    const TrackPosition q = AdvanceTrackPosition({315, 0.25f}, -0.5f);
    EXPECT_EQ(q.section, 314);
    EXPECT_NEAR(q.fraction, 0.75f, kTolerance);
}

TEST(LayStockOnTrack, LeadingEndMovesWithTheTrain)
{
    TrainState train{};
    train.speed = 10.0f;  // mph
    const VehicleState forward = LayStock006OnTrack(train, FirstVehicle(VEHICLE_STOCK006, 0, {315, 0.0f}), 2.0f);
    // 10 mph for 2 s moves the head 10 * 0.0488888 * 2 = 0.977776 sections.
    EXPECT_NEAR(Between(forward.headEnd, TrackPosition{315, 0.0f}), 10.0f * 0.0488888f * 2.0f, kTolerance);
}

TEST(LayStockOnTrack, InstanceOutsideThePoolIsLeftAlone)
{
    TrainState train{};
    // Instance STOCK004_POOL must not be laid: its pending lane stays 2 and its tail end stays
    // zero.
    const VehicleState stock = FirstVehicle(VEHICLE_STOCK004, STOCK004_POOL, {400, 0.5f});
    const VehicleState laid = LayStock004OnTrack(train, stock, 0.0f);
    EXPECT_EQ(laid.pendingLane, 2);
    EXPECT_EQ(laid.tailEnd.section, 0);
}
