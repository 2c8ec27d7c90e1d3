// For the tests that lay a vehicle on the track: an empty route model (a
// straight, level line) bound as the track tables, and a lone vehicle to
// lay on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "route/route_model.h"
#include "route/track_pose.h"
#include "tests/common/lone_vehicle.h"
#include "trains/vehicle_state.h"

class StraightTrackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        route = std::make_unique<RouteModel>();
        BindTrackTables(route.get(), nullptr);
    }
    void TearDown() override { BindTrackTables(nullptr, nullptr); }

    // A position as a number of sections.
    static double At(TrackPosition p) { return p.section + static_cast<double>(p.fraction); }
    static double At(const VehiclePlacement& p) { return p.section + static_cast<double>(p.fraction); }

    std::unique_ptr<RouteModel> route;
};
