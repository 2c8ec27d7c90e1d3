#include "trains/built_in_trains.h"

#include <map>


namespace {

constexpr int32_t kReversed = -1;

// Train 0: the steam locomotive, tender, twelve coaches (reversed at slots 3, 6, 8, 10 and 12) and a van.
constexpr BuiltInVehicleRun kTrain0[] = {
    {VEHICLE_LOCO001, 1, 1},
    {VEHICLE_STOCK005, 1, kReversed},
    {VEHICLE_STOCK006, 1, 1},          // slot 2
    {VEHICLE_STOCK006, 1, kReversed},  // 3
    {VEHICLE_STOCK006, 2, 1},          // 4, 5
    {VEHICLE_STOCK006, 1, kReversed},  // 6
    {VEHICLE_STOCK006, 1, 1},          // 7
    {VEHICLE_STOCK006, 1, kReversed},  // 8
    {VEHICLE_STOCK006, 1, 1},          // 9
    {VEHICLE_STOCK006, 1, kReversed},  // 10
    {VEHICLE_STOCK006, 1, 1},          // 11
    {VEHICLE_STOCK006, 1, kReversed},  // 12
    {VEHICLE_STOCK006, 1, 1},          // 13
    {VEHICLE_STOCK007, 1, 1},
};

// Train 1: two diesel locomotives back to back and 22 wagons.
constexpr BuiltInVehicleRun kTrain1[] = {
    {VEHICLE_LOCO101, 1, 1},
    {VEHICLE_LOCO101, 1, kReversed},
    {VEHICLE_STOCK003, 4, 1},
    {VEHICLE_STOCK002, 1, 1},
    {VEHICLE_STOCK003, 2, 1},
    {VEHICLE_STOCK002, 4, 1},
    {VEHICLE_STOCK003, 1, 1},
    {VEHICLE_STOCK001, 9, 1},
    {VEHICLE_STOCK004, 1, 1},
};

// Train 2: a short rake of four wagons.
constexpr BuiltInVehicleRun kTrain2[] = {
    {VEHICLE_STOCK001, 1, kReversed},
    {VEHICLE_STOCK001, 1, 1},
    {VEHICLE_STOCK002, 1, 1},
    {VEHICLE_STOCK001, 1, 1},
};

// Train 3: a lone brake van.
constexpr BuiltInVehicleRun kTrain3[] = {
    {VEHICLE_STOCK004, 1, kReversed},
};

// Train 4: a long rake of 19 wagons.
constexpr BuiltInVehicleRun kTrain4[] = {
    {VEHICLE_STOCK003, 2, 1},
    {VEHICLE_STOCK001, 3, 1},
    {VEHICLE_STOCK002, 1, 1},
    {VEHICLE_STOCK003, 2, 1},
    {VEHICLE_STOCK002, 2, 1},
    {VEHICLE_STOCK001, 2, 1},
    {VEHICLE_STOCK003, 1, 1},
    {VEHICLE_STOCK002, 2, 1},
    {VEHICLE_STOCK003, 4, 1},
};

template <int32_t N>
constexpr BuiltInTrain MakeTrain(int32_t lane, TrackPosition start, const BuiltInVehicleRun (&runs)[N])
{
    return BuiltInTrain{lane, start, runs, N};
}

// How the two moving trains are driven; trains 2 to 4 keep all four at 0 and stand.
struct DrivingStart {
    uint8_t automatic;
    uint8_t simulated;
    uint8_t autoForward;
    int32_t kind;
};
constexpr DrivingStart kSteamTrain{0, 1, 1, TRAIN_STEAM};   // train 0, driven by hand
constexpr DrivingStart kDieselTrain{1, 1, 1, TRAIN_DIESEL}; // train 1, drives itself

TrainState WithDrivingStart(TrainState train, const DrivingStart& start)
{
    train.automatic = start.automatic;
    train.simulated = start.simulated;
    train.autoForward = start.autoForward;
    train.kind = start.kind;
    return train;
}

}  // namespace

const BuiltInTrain BUILT_IN_TRAINS[TRAIN_COUNT] = {
    MakeTrain(2, TrackPosition{315, 0.0f}, kTrain0),
    MakeTrain(3, TrackPosition{311, 0.0f}, kTrain1),
    MakeTrain(4, TrackPosition{360, 0.0f}, kTrain2),
    MakeTrain(4, TrackPosition{354, 0.5f}, kTrain3),
    MakeTrain(5, TrackPosition{8510, 0.0f}, kTrain4),
};

void MakeBuiltInTrains(TrainState trains[TRAIN_COUNT], VehicleState vehicles[TRAIN_COUNT][VEHICLE_SLOTS])
{
    trains[0] = WithDrivingStart(trains[0], kSteamTrain);
    trains[1] = WithDrivingStart(trains[1], kDieselTrain);
    std::map<int32_t, int32_t> nextInstance;  // by type: instances count up across all trains in build order
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        const BuiltInTrain& made = BUILT_IN_TRAINS[t];
        int32_t vehicleCount = 0;
        for (int32_t r = 0; r < made.runCount; ++r) vehicleCount += made.runs[r].count;

        int32_t slot = 0;
        for (int32_t r = 0; r < made.runCount; ++r) {
            for (int32_t k = 0; k < made.runs[r].count; ++k, ++slot) {
                VehicleState& vehicle = vehicles[t][slot];
                vehicle.isFirst = slot == 0 ? 1 : 0;
                vehicle.isLast = slot == vehicleCount - 1 ? 1 : 0;
                if (slot == 0) vehicle.headEnd = made.start;
                vehicle.type = made.runs[r].type;
                vehicle.instance = nextInstance[vehicle.type]++;
                vehicle.orientation = made.runs[r].orientation;
                vehicle.pendingLane = made.lane;
            }
        }
    }
}
