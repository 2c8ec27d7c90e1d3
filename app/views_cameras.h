// The three views and their cameras, the view and selection keys, and the
// mouse: the cab view from the driver's seat of a locomotive, the outside
// view orbiting the selected vehicle, and the trackside view from a fixed
// point beside the track.  Each frame ends with the camera's eye, look-at
// point and heading, from which the world and view transforms are made.
//
// Camera coordinates are those of the camera window: x across the track,
// y up, z along it, origin at the camera's section and fraction; the world
// transform turns the window by the heading about the vertical axis.
#pragma once

#include <cstdint>

#include "core/angles.h"
#include "core/frame_records.h"
#include "platform/d3dx8.h"
#include "trains/vehicle_state.h"

class SimApplication;

// Scan codes of the view keys and the numeric pad (the cursor block gives
// the same codes).
enum ViewKey : int32_t {
    KEY_F1 = 59, KEY_F2 = 60, KEY_F3 = 61, KEY_F4 = 62, KEY_F5 = 63,
    KEY_F6 = 64, KEY_F7 = 65, KEY_F8 = 66, KEY_F9 = 67,
    KEY_FREEZE = 69,
    KEY_PAD7 = 71, KEY_PAD8 = 72, KEY_PAD9 = 73, KEY_PAD4 = 75, KEY_PAD5 = 76,
    KEY_PAD6 = 77, KEY_PAD1 = 79, KEY_PAD2 = 80, KEY_PAD3 = 81,
};

constexpr float START_CAB_LOOK_YAW = 4.3982296f;  // 1.4 pi: preset 0, facing forward and out
constexpr int32_t TRACKSIDE_LEAD = 45;       // sections from the vehicle to the trackside camera

// Camera state kept outside the application object; all zero at start but
// the cab look yaw.
struct CameraRig {
    float cabLookYaw;            // radians
    float cabLookPitch;          // radians, -0.01..0.007
    int32_t cabViewPreset;       // last look preset, 0..3
    uint8_t cabLeanOut;          // keypad 5 toggles it
    float cabLeanAngle;          // radians, 0..pi (may pass either end by a frame's step)
    float seatOffset;            // sideways offset of the cab eye, sections
    float verticalBobPhase;      // radians
    float verticalBobAmplitude;  // sections
    float lateralBobPhase;       // radians
    float lateralBobAmplitude;   // sections
    float buttonRepeatTimer;     // seconds until the mouse buttons are read again
    uint8_t leftButtonHeld;      // the button was down at its last reading
    uint8_t rightButtonHeld;
    float orbitAngle;            // outside view, radians, -pi < angle <= pi
    float orbitHeight;           // outside camera above the track, sections
    float orbitDistance;         // outside camera from the vehicle, sections
    ViewState tracksideTarget;   // the followed vehicle relative to the trackside camera
    D3DXVECTOR3 tracksideTargetPoint;  // where the trackside camera looks, window coordinates
    SoundListener soundListener; // handed to every vehicle sound update
};
CameraRig& GetCameraRig();
// The start state (tests and a fresh run).
void ResetCameraRig();

// The camera of a frame: eye E, look-at point A and heading h (radians).
struct CameraPose {
    D3DXVECTOR3 eye;
    D3DXVECTOR3 at;
    float heading;
};

// Reads the mouse into mouseState (cleared first); on a failed read the
// device is acquired again and the state stays cleared.  Always 0.
HRESULT PollMouse(SimApplication& app);

// Frame update steps 8 to 12 and 14, one call each.
// Mouse poll, mouse look and the orbit angle.
void UpdateMouseLook(SimApplication& app);
// F1 to F9 against the pending key.
void ApplyViewKeys(SimApplication& app);
// Cab view: the mouse buttons stand in for the step keys 51 (left) and 52
// (right) while no key is pending, repeating after 0.23 s, then every
// 0.025 s while held.
void MouseButtonsAsStepKeys(SimApplication& app, float dt);
// The current view's keys and camera; rebuilds the camera window.
CameraPose PlaceCamera(SimApplication& app);
// The frame's camera yaw as the particle emitters get it (not yet wrapped).
float ComputeCameraYaw(const SimApplication& app, const CameraPose& pose);
// Stores cameraYaw (wrapped into [0, 2 pi)) and the view quadrant.
void StoreCameraYaw(SimApplication& app, float yaw);

// The trackside camera's section for a vehicle at `vehicleSection`: 45
// ahead in the direction of travel (behind while reversing), on a multiple
// of 4, and never closer to a route end than the draw distance.
int32_t TracksideCameraSection(int32_t vehicleSection, float trainSpeed, int32_t drawDistance);

// Transforms, material and sun light of the frame (last step of the
// update): the camera shifted onto the bulge of a curved section, the world
// turned by the heading, the view looking from E to A, one white material,
// and the sun at a fixed direction relative to the route.
void SetFrameTransforms(SimApplication& app, CameraPose pose);
// The sun's direction for heading h and elevation s (normalised).
D3DXVECTOR3 SunDirection(float heading, float elevation);
