// The simulation step of the frame: the clock and its two fixed ticks, the
// route-end reversal and the freeze key, the vehicle lay-outs chained from
// the moving end of each train, the buffer-stop checks, the cameras, the
// particle emitters, the lever easing, the speech queue, the sound mix and
// the frame's transforms.  SimApplication::UpdateFrame runs the steps in
// that order.
#pragma once

#include <cstdint>

#include "platform/win32.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

class SimApplication;

constexpr int32_t FREEZE_KEY = 69;
constexpr DWORD LONGEST_FRAME_MS = 250;        // a longer gap counts as no time at all
constexpr float PHYSICS_TICK = 0.1f;           // seconds: the train dynamics
constexpr float DRIVER_TICK = 0.05f;           // seconds: over-speed and automatic driving
constexpr int32_t ROUTE_END_LOW = 260;         // the automatic direction turns below this section ..
constexpr int32_t ROUTE_END_HIGH = 17759;      // .. or above this one
constexpr int32_t ROUTE_END_TRAINS = 2;        // trains 0 and 1 are checked

// State of the frame update outside the application object; zero at start.
struct FrameClock {
    DWORD lastFrameMs;              // timeGetTime of the previous frame; 0 none yet
    float physicsTickAccumulator;   // seconds toward the next 0.1 s tick
    float driverTickAccumulator;    // seconds toward the next 0.05 s tick
    uint8_t routeEndLatch[ROUTE_END_TRAINS];  // set while the train's front is beyond a route end
    DWORD nowMs;                    // timeGetTime of this frame, for the sound updates
};
FrameClock& GetFrameClock();
void ResetFrameClock();

// The steps of UpdateFrame before the cameras, one call each.
void ReverseAtRouteEnds(SimApplication& app);
void ApplyFreezeKey(SimApplication& app);
void AdvanceFrameClock(SimApplication& app);
void RunPhysicsTick(SimApplication& app);
void RunDriverTick(SimApplication& app);
void LayOutVehicles(SimApplication& app);
void CheckBufferStops(SimApplication& app);

// The type's buffer-stop check; BUFFER_STOP_NONE for any other type.
int32_t CheckVehicleBufferStop(int32_t type, int32_t instance);

// The lay-out operation of the vehicle's type; an empty slot or an unknown
// type comes back unchanged.
VehicleState LayVehicleOnTrack(TrainState train, VehicleState vehicle, float timeStep);

// Lays every vehicle of one train from its leading end in the direction of
// travel, handing each coupling end on to the next vehicle.
void LayOutTrain(const TrainState& train, VehicleState slots[VEHICLE_SLOTS], float timeStep);

// The train with `vehicle` as its driven vehicle: its instance, orientation
// and type, and for a steam locomotive its last exhaust beat.
TrainState SelectDrivenVehicle(TrainState train, VehicleState vehicle);
