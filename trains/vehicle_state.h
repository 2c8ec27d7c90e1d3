// The vehicle record, made of the track positions and view block of
// route/track_pose.h.  The application object holds 5 x 50 VehicleState
// records (train, slot; slot 0 is the front of the train); each vehicle
// module's lay-out writes the positions and the pose, the frame render
// writes cameraInside and the cab camera cabSide.
#pragma once

#include <cstddef>
#include <cstdint>

#include "route/track_pose.h"

// Vehicle type codes; 0 ends a train's vehicle list.  Every per-frame
// dispatch (lay-out, buffer-stop check, sound, render) switches on them.
enum VehicleType : int32_t {
    VEHICLE_NONE = 0,
    VEHICLE_LOCO001 = 1,   // articulated steam locomotive
    VEHICLE_LOCO101 = 101, // six-axle diesel locomotive
    VEHICLE_STOCK001 = 1001,
    VEHICLE_STOCK002 = 1002,
    VEHICLE_STOCK003 = 1003,
    VEHICLE_STOCK004 = 1004,
    VEHICLE_STOCK005 = 1005,
    VEHICLE_STOCK006 = 1006,
    VEHICLE_STOCK007 = 1007,
};

constexpr int VEHICLE_SLOTS = 50;  // per train

// Sections a train advances per second per mph (110 sections = 1 km).
constexpr float SECTIONS_PER_SECOND_PER_MPH = 0.0488888f;

struct VehicleState {
    uint8_t isFirst;       // 1 for slot 0; its lay-out moves headEnd while the train runs toward higher sections
    uint8_t isLast;        // 1 for the last vehicle; its lay-out moves tailEnd while the train runs back
    int32_t type;          // VehicleType; 0 marks an empty slot and ends the list
    int32_t instance;      // index into the type module's pools; at or above the pool size it is ignored
    int32_t pendingLane;   // 1..5: lane the next lay-out gives every placement point; 0 keep
    int32_t orientation;   // +1, or -1 reversed within the train
    float eyeOffset;       // along-track offset of the cab eye from the reference point, sections
    float eyeHeight;       // cab eye height, 0.34
    float heading;         // -(yaw of the reference point), radians; the cab view's world rotation
    uint8_t cameraInside;  // 1 while in cab view and this is the selected vehicle; frame render
    int32_t cabSide;       // +1 or -1: the cab seat side the cab camera chose
    TrackPosition headEnd; // coupling end toward slot 0
    TrackPosition tailEnd; // coupling end toward the last slot
    TrackPosition centre;  // the vehicle's sound position
    ViewState view;        // view mode and the pose of the reference point
    int32_t reserved;      // unused; keeps the record at its 104 bytes
};
static_assert(sizeof(VehicleState) == 104);
static_assert(offsetof(VehicleState, headEnd) == 40);
static_assert(offsetof(VehicleState, view) == 64);

// Moves a position by `sections` (either sign), carrying whole sections.
TrackPosition AdvanceTrackPosition(TrackPosition position, float sections);
