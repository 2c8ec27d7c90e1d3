// The five trains built into the program: their make-up, lanes and
// starting places.  MakeBuiltInTrains fills the records it is given; the
// caller lays the vehicles on the track once, at the start.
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

// Fills the five trains and their vehicle slots: how trains 0 and 1 are
// driven, and for every vehicle its type, instance (counted up per type
// across the trains in build order), orientation, first and last flags and
// the lane it is to take.  Slot 0's head end is the train's start; the
// vehicles are not laid yet: laying a train from slot 0 couples each to
// the tail end of the one in front.  Other fields and the slots after a
// train's last vehicle are left as given.
void MakeBuiltInTrains(TrainState trains[TRAIN_COUNT], VehicleState vehicles[TRAIN_COUNT][VEHICLE_SLOTS]);
