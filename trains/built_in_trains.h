// The five trains built into the program: their make-up, lanes and
// starting places, laid on the track once when the application object is
// constructed (SimApplication::BuildInitialTrains), and the choice of the
// vehicle whose module data a train's driving logic reads.
#pragma once

#include <cstdint>

#include "trains/train_state.h"
#include "trains/vehicle_state.h"

// One run of vehicles of one type in a built-in train's list.
struct BuiltInVehicleRun {
    int32_t type;         // VehicleType
    int32_t count;        // vehicles in the run
    int32_t orientation;  // +1, or -1 for vehicles reversed within the train
};

// A built-in train.  Every vehicle gets `lane` through its pendingLane;
// `start` is the headEnd of slot 0.
struct BuiltInTrain {
    int32_t lane;                     // 1..5
    TrackPosition start;
    const BuiltInVehicleRun* runs;    // slot 0 first
    int32_t runCount;
};
extern const BuiltInTrain BUILT_IN_TRAINS[TRAIN_COUNT];

// The lay-out operation of the vehicle's type; an empty slot or an unknown
// type comes back unchanged.
VehicleState LayVehicleOnTrack(TrainState train, VehicleState vehicle, float timeStep);

// The train with `vehicle` as its driven vehicle: its instance, orientation
// and type, and for a steam locomotive its last exhaust beat.
TrainState SelectDrivenVehicle(TrainState train, VehicleState vehicle);
