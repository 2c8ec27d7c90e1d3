/*
 * Checks the built-in trains a newly constructed SimApplication lays out: how long each train is
 * and where it ends, how instances are numbered per vehicle type across trains, that each train
 * lies on its lane with vehicles coupled head to tail, and which trains are simulated and driven.
 * Lanes are confirmed from each type's own placement data, locomotive placements or stockStatics.
 * SelectDrivenVehicle is tested alone for what it copies from a vehicle into a train state.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/frame_update.h"
#include "app/sim_application.h"
#include "trains/built_in_trains.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/stock/stock_type.h"

namespace {

class BuiltInTrainsTest : public ::testing::Test {
protected:
    // Each test gets a freshly constructed application, so the trains are exactly those its
    // constructor lays out.
    std::unique_ptr<SimApplication> app = std::make_unique<SimApplication>();
};

// Vehicles per train; slot kTrainLengths[t] must be the first empty one.
constexpr int32_t kTrainLengths[TRAIN_COUNT] = {15, 24, 4, 1, 19};
// The lane each train is laid on.
constexpr int32_t kTrainLanes[TRAIN_COUNT] = {2, 3, 4, 4, 5};

}  // namespace

TEST_F(BuiltInTrainsTest, EachTrainEndsAtItsFirstEmptySlot)
{
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        SCOPED_TRACE(testing::Message() << "train " << t);
        for (int32_t s = 0; s < kTrainLengths[t]; ++s) EXPECT_NE(app->vehicles[t][s].type, VEHICLE_NONE) << s;
        // The slot after the last vehicle holds VEHICLE_NONE, which ends the train.
        EXPECT_EQ(app->vehicles[t][kTrainLengths[t]].type, VEHICLE_NONE);
        EXPECT_EQ(app->vehicles[t][kTrainLengths[t] - 1].isLast, 1);
        EXPECT_EQ(app->vehicles[t][0].isFirst, 1);
    }
}

TEST_F(BuiltInTrainsTest, InstancesCountUpPerTypeAcrossTheTrains)
{
    struct Case {
        int32_t train, slot, type, instance, orientation;
    };
    // Instances count up per type in train order, then slot order: train 0's STOCK006 wagons in
    // slots 2 to 13 take instances 0 to 11, with orientation 1 on even slots and -1 on odd.
    const Case cases[] = {
        {0, 0, VEHICLE_LOCO001, 0, 1},
        {0, 1, VEHICLE_STOCK005, 0, -1},
        {0, 2, VEHICLE_STOCK006, 0, 1},
        {0, 3, VEHICLE_STOCK006, 1, -1},
        {0, 5, VEHICLE_STOCK006, 3, 1},
        {0, 12, VEHICLE_STOCK006, 10, -1},
        {0, 13, VEHICLE_STOCK006, 11, 1},
        {0, 14, VEHICLE_STOCK007, 0, 1},
        {1, 1, VEHICLE_LOCO101, 1, -1},
        {1, 6, VEHICLE_STOCK002, 0, 1},
        {1, 8, VEHICLE_STOCK003, 5, 1},
        {1, 13, VEHICLE_STOCK003, 6, 1},
        {1, 22, VEHICLE_STOCK001, 8, 1},
        {1, 23, VEHICLE_STOCK004, 0, 1},
        {2, 0, VEHICLE_STOCK001, 9, -1},
        {2, 2, VEHICLE_STOCK002, 5, 1},
        {3, 0, VEHICLE_STOCK004, 1, -1},
        {4, 2, VEHICLE_STOCK001, 12, 1},
        {4, 18, VEHICLE_STOCK003, 15, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "train " << c.train << " slot " << c.slot);
        const VehicleState& v = app->vehicles[c.train][c.slot];
        EXPECT_EQ(v.type, c.type);
        EXPECT_EQ(v.instance, c.instance);
        EXPECT_EQ(v.orientation, c.orientation);
    }

    // The highest instance seen for each type over every slot of every train.
    std::map<int32_t, int32_t> highest;
    for (const auto& train : app->vehicles)
        for (const VehicleState& v : train)
            if (v.type != VEHICLE_NONE && (!highest.count(v.type) || v.instance > highest[v.type]))
                highest[v.type] = v.instance;
    const std::map<int32_t, int32_t> expected = {
        {VEHICLE_LOCO001, 0},   {VEHICLE_LOCO101, 1},   {VEHICLE_STOCK001, 16}, {VEHICLE_STOCK002, 10},
        {VEHICLE_STOCK003, 15}, {VEHICLE_STOCK004, 1},  {VEHICLE_STOCK005, 0},  {VEHICLE_STOCK006, 11},
        {VEHICLE_STOCK007, 0},
    };
    EXPECT_EQ(highest, expected);
}

TEST_F(BuiltInTrainsTest, VehiclesAreLaidOnTheirLaneCoupledEndToEnd)
{
    const TrackPosition starts[TRAIN_COUNT] = {{315, 0.0f}, {311, 0.0f}, {360, 0.0f}, {354, 0.5f}, {8510, 0.0f}};
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        SCOPED_TRACE(testing::Message() << "train " << t);
        // The first vehicle's head end sits at the train's start point; each later vehicle follows
        // behind it.
        EXPECT_EQ(app->vehicles[t][0].headEnd.section, starts[t].section);
        EXPECT_EQ(app->vehicles[t][0].headEnd.fraction, starts[t].fraction);
        for (int32_t s = 0; s < kTrainLengths[t]; ++s) {
            const VehicleState& v = app->vehicles[t][s];
            // No lane change is left pending once the train is laid.
            EXPECT_EQ(v.pendingLane, 0) << s;
            // The locomotives and the rolling stock copy their view pose
            // before they take the new lane, so their view shows the lane
            // from their next lay-out; their track points have it now.
            if (v.type == VEHICLE_LOCO001)
                EXPECT_EQ(GetLoco001Placement(v.instance, 9).lane, kTrainLanes[t]) << s;
            else if (v.type == VEHICLE_LOCO101)
                EXPECT_EQ(GetLoco101Placement(v.instance, 3).lane, kTrainLanes[t]) << s;
            else if (v.type >= VEHICLE_STOCK001 && v.type <= VEHICLE_STOCK007)
                for (const VehiclePlacement& p : rolling_stock::stockStatics[v.type - VEHICLE_STOCK001].placements[v.instance])
                    EXPECT_EQ(p.lane, kTrainLanes[t]) << s;
            else
                EXPECT_EQ(v.view.lane, kTrainLanes[t]) << s;
            if (s > 0) {
                // Coupled end to end: each head end equals the tail end of the vehicle before.
                EXPECT_EQ(v.headEnd.section, app->vehicles[t][s - 1].tailEnd.section) << s;
                EXPECT_EQ(v.headEnd.fraction, app->vehicles[t][s - 1].tailEnd.fraction) << s;
            }
        }
        // Each train's selected camera vehicle starts at slot 0.
        EXPECT_EQ(app->camera.selectedVehicle[t], 0);
    }
    // The lone brake van is both ends of its train.
    const VehicleState& van = app->vehicles[3][0];
    EXPECT_EQ(van.isFirst, 1);
    EXPECT_EQ(van.isLast, 1);
    EXPECT_EQ(van.orientation, -1);
}

TEST_F(BuiltInTrainsTest, OnlyTheSteamTrainHasADrivenVehicle)
{
    const TrainState& steam = app->trains[0];
    // The steam train is driven by hand, automatic 0, yet simulated, with its locomotive as the
    // driven vehicle.
    EXPECT_EQ(steam.automatic, 0);
    EXPECT_EQ(steam.simulated, 1);
    EXPECT_EQ(steam.autoForward, 1);
    EXPECT_EQ(steam.kind, TRAIN_STEAM);
    EXPECT_EQ(steam.drivenType, VEHICLE_LOCO001);
    EXPECT_EQ(steam.drivenInstance, 0);
    EXPECT_EQ(steam.drivenOrientation, 1);

    const TrainState& diesel = app->trains[1];
    EXPECT_EQ(diesel.automatic, 1);
    EXPECT_EQ(diesel.simulated, 1);
    EXPECT_EQ(diesel.autoForward, 1);
    EXPECT_EQ(diesel.kind, TRAIN_DIESEL);
    // drivenType 0 means no driven vehicle.
    EXPECT_EQ(diesel.drivenType, 0);
    for (int32_t t = 2; t < TRAIN_COUNT; ++t) {
        EXPECT_EQ(app->trains[t].simulated, 0);
        EXPECT_EQ(app->trains[t].automatic, 0);
        EXPECT_EQ(app->trains[t].drivenType, 0);
    }
}

TEST(SelectDrivenVehicle, TakesTheVehiclesInstanceOrientationAndType)
{
    TrainState train{};
    // A beat value that only a steam locomotive would replace.
    train.lastBeat = 3;
    VehicleState diesel{};
    diesel.type = VEHICLE_LOCO101;
    diesel.instance = 1;
    diesel.orientation = -1;
    train = SelectDrivenVehicle(train, diesel);
    EXPECT_EQ(train.drivenType, VEHICLE_LOCO101);
    EXPECT_EQ(train.drivenInstance, 1);
    EXPECT_EQ(train.drivenOrientation, -1);
    EXPECT_EQ(train.lastBeat, 3);  // only a steam locomotive has an exhaust beat

    VehicleState steam{};
    steam.type = VEHICLE_LOCO001;
    steam.orientation = 1;
    train = SelectDrivenVehicle(train, steam);
    // Selecting the steam locomotive replaces lastBeat with the exhaust beat of instance 0.
    EXPECT_EQ(train.lastBeat, GetLoco001ExhaustBeat(0));
}
