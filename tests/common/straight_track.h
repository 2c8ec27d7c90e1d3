// For the tests that lay a vehicle on the track: an empty route model (a
// straight, level line) bound as the track tables, and a lone vehicle to
// lay on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "route/route_model.h"
#include "route/track_pose.h"
#include "trains/vehicle_state.h"

class StraightTrackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        route = std::make_unique<RouteModel>();
        BindTrackTables(route.get(), nullptr);
    }
    void TearDown() override { BindTrackTables(nullptr, nullptr); }

    // A vehicle of `type`, first and last of its train, seen from outside.
    static VehicleState LoneVehicle(int type, int orientation, TrackPosition head, TrackPosition tail)
    {
        VehicleState v{};
        v.type = type;
        v.isFirst = 1;
        v.isLast = 1;
        v.orientation = orientation;
        v.headEnd = head;
        v.tailEnd = tail;
        v.view.mode = VIEW_OUTSIDE;
        return v;
    }
    // A position as a number of sections.
    static double At(TrackPosition p) { return p.section + static_cast<double>(p.fraction); }
    static double At(const VehiclePlacement& p) { return p.section + static_cast<double>(p.fraction); }

    std::unique_ptr<RouteModel> route;
};
