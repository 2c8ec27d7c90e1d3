/*
 * Places the camera for the cab, outside and trackside views and sets each frame's transforms and
 * sun light. One file-scope CameraRig holds the state the views share: cab look, lean and bob,
 * orbit angle, height and distance, the trackside target, the mouse button repeat timer and the
 * sound listener. ApplyViewKeys turns function keys into mode, train and vehicle changes.
 * PlaceCamera then runs the current mode's camera, which reads pendingKey, copies the vehicle's
 * view into app.camera.view, rebuilds the camera window and only then reads heights from it,
 * returning a pose that SetFrameTransforms rotates by the pose heading.
 */
#include "app/views_cameras.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/random.h"
#include "app/frame_update.h"
#include "app/sim_application.h"
#include "core/speech.h"
#include "route/camera_window.h"
#include "route/track_pose.h"
#include "trains/cab_controls.h"

namespace {
// Every field starts zeroed except the cab look yaw; ResetCameraRig restores this same state.
CameraRig StartRig()
{
    CameraRig start{};
    start.cabLookYaw = START_CAB_LOOK_YAW;
    return start;
}

// Shared by all three views and handed out by GetCameraRig; it is not part of the application
// object, so it outlives any one SimApplication.
CameraRig rig = StartRig();

// ---- mouse ---------------------------------------------------------------
constexpr float MOUSE_YAW_PER_PIXEL = 0.001f;     // radians
constexpr float MOUSE_PITCH_PER_PIXEL = 0.0001f;  // radians
constexpr float ORBIT_RATE = 0.1f;                // radians per second
constexpr BYTE BUTTON_DOWN = 0x80;
// A held mouse button re-posts its key 0.23 s after the press and then every 0.025 s.
constexpr float BUTTON_FIRST_REPEAT = 0.23f;      // seconds after the press
constexpr float BUTTON_NEXT_REPEAT = 0.025f;      // seconds between repeats

// ---- cab -----------------------------------------------------------------
// cabLookYaw of each look preset, for orientation +1 and -1.
constexpr float cabPresetYaw[4][2] = {
    {4.3982296f, 1.256637f},   // 0 keypad 9: 1.4 pi / 0.4 pi
    {5.026548f, 1.8849555f},   // 1 keypad 7: 1.6 pi / 0.6 pi
    {1.8849555f, 5.026548f},   // 2 keypad 1: 0.6 pi / 1.6 pi
    {1.256637f, 4.3982296f},   // 3 keypad 3: 0.4 pi / 1.4 pi
};
// Entry p is the key that selects row p of cabPresetYaw; the two columns of each row differ by
// half a turn, so orientation -1 looks the same way relative to the vehicle. CabLookKeys treats
// presets 0 and 3 as the window side.
constexpr int32_t cabPresetKey[4] = {KEY_PAD9, KEY_PAD7, KEY_PAD1, KEY_PAD3};
// Sideways seat offsets. CabLookKeys signs them by orientation and preset: for example, a steam
// loco with orientation -1 on preset 1 gets -1 x -0.149 = 0.149.
constexpr float STEAM_SEAT_OFFSET = 0.149f;   // sections across from the reference point
constexpr float DIESEL_SEAT_OFFSET = 0.1f;
constexpr float CAB_PITCH_RATE = 0.05f;       // radians per second
constexpr float CAB_PITCH_LOW = -0.01f;
constexpr float CAB_PITCH_HIGH = 0.007f;
constexpr float CAB_YAW_RATE = 1.0f;          // radians per second
constexpr float CAB_LEAN_RATE = 4.0f;         // radians per second
constexpr float VERTICAL_BOB_RATE = 0.15f;    // radians per second per mph
constexpr float LATERAL_BOB_RATE = 0.2f;
// StepBob draws each new amplitude as (0..9) x (|speed| x 5e-7 + 2e-5); at 40 mph a draw of 5
// gives 5 x 4e-5 = 2e-4.
constexpr float BOB_PER_MPH = 5e-7f;          // amplitude step per mph
constexpr float BOB_BASE = 2e-5f;
constexpr float LISTENER_CAB_BACK = 0.35f;    // sections toward the rear of the cab
constexpr float EYE_LOOK_REACH = 0.06f;       // eye to look-at point, sections
constexpr float LEAN_REACH = 0.015f;          // sideways lean of the eye
constexpr float DIESEL_EYE_SHIFT = 0.025f;    // the diesel seat stands back from the window

// ---- outside -------------------------------------------------------------
constexpr float ORBIT_START_DISTANCE = 4.0f;
constexpr float ORBIT_START_HEIGHT = 0.55f;
constexpr float ORBIT_KEY_RATE = 0.25f;       // height and distance, sections per second
constexpr float ORBIT_HEIGHT_LOW = 0.55f;
constexpr float ORBIT_HEIGHT_HIGH = 4.0f;
constexpr float ORBIT_DISTANCE_LOW = 2.0f;
constexpr float ORBIT_DISTANCE_HIGH = 4.5f;
constexpr float TERRAIN_CLEARANCE = 0.2f;     // sections kept above rising terrain
constexpr float CLEARANCE_RISE_RATE = 0.05f;  // sections per second
// KeepOrbitAboveTerrain checks these window rows at the camera's column against the centre row.
constexpr int32_t CLEARANCE_FIRST_ROW = 4;    // rows 4..16 of the window
constexpr int32_t CLEARANCE_LAST_ROW = 16;
constexpr float ORBIT_PITCH_LIFT = -5.0f;     // eye lift per unit of sin(pitch)
constexpr float ORBIT_LOOK_HEIGHT = 0.2f;     // look-at point above the track

// ---- trackside -----------------------------------------------------------
constexpr float TRACKSIDE_EYE_HEIGHT = 0.1833f;
constexpr int32_t TRACKSIDE_LANE_BEHIND = 6;  // beside lane 5, for a train reversing toward it
constexpr int32_t TRACKSIDE_LANE_AHEAD = -1;  // beside lane 0
// The grid rows whose height sets the trackside eye: row 12 for the lane-6 camera and row 8 for
// the lane -1 camera.
constexpr int32_t TRACKSIDE_ROW_BEHIND = 12;
constexpr int32_t TRACKSIDE_ROW_AHEAD = 8;

// ---- transforms and light ------------------------------------------------
constexpr float QUADRANT_WIDTH = 1.5708f;
constexpr float SUN_RANGE = 1000.0f;
constexpr DWORD AMBIENT_LIGHT = 0x00A0A0A0;

// Falls back to a static empty window when none is bound, so the height reads below get zeros
// instead of following a null pointer.
const CameraWindow& Window()
{
    static const CameraWindow empty{};
    const CameraWindow* window = BoundCameraWindow();
    return window ? *window : empty;
}

// There is no range check: the selected train and its slot must already be valid, which F5 to F8
// keep true by clamping.
VehicleState& SelectedVehicle(SimApplication& app)
{
    const int32_t t = app.camera.selectedTrain;
    return app.vehicles[t][app.camera.selectedVehicle[t]];
}

// Folds by a single FULL_TURN, so the result lands in (-HALF_TURN, HALF_TURN] only when the input
// is less than one turn beyond that range.
float WrapHalfTurn(float angle)
{
    if (angle > HALF_TURN) angle -= FULL_TURN;
    if (angle <= -HALF_TURN) angle += FULL_TURN;
    return angle;
}

// Carries whole units of `fraction` into `section`, leaving [0, 1).
void NormaliseTrackPosition(int32_t* section, float* fraction)
{
    // For example, section 10 with fraction 1.3 becomes 11 and 0.3, and fraction -0.35 becomes 9
    // and 0.65.
    while (*fraction >= 1.0f) {
        *fraction -= 1.0f;
        ++*section;
    }
    while (*fraction < 0.0f) {
        *fraction += 1.0f;
        --*section;
    }
}

void RebuildCameraWindow(SimApplication& app)
{
    // The window is built from app.camera.view as it stands, so each camera copies the vehicle's
    // view into it before calling this.
    BuildCameraWindow(app.camera.view, WindowDrawDistance(app.config.drawDistance), app.frame.sunShadowFactor, {app.scene.terrainStripBuffers, app.scene.groundPatchBuffers});
}

// Track-bed height under the camera: centre track-bed row at the camera's
// column, across the fraction.
float TrackHeightUnderCamera(const SimApplication& app)
{
    // Column n is the camera's own section within a window of n each side. With bed heights 2.0
    // and 3.0 and a fraction of 0.25 the result is 2.25.
    const int32_t n = WindowDrawDistance(app.config.drawDistance);
    const auto& bed = Window().windowTrackbed[2];
    return bed[n] + (bed[n + 1] - bed[n]) * app.camera.view.fraction;
}

void SayIfSpeaking(const SimApplication& app, int32_t word)
{
    if (app.flags.speechOn) SayWord(word);
}

// ---- view keys -----------------------------------------------------------
void ApplyCabPresetYaw(int32_t orientation)
{
    // Choosing a preset also levels the look pitch.
    rig.cabLookPitch = 0.0f;
    // Orientation -1 takes the second column; any other value takes the first.
    rig.cabLookYaw = cabPresetYaw[rig.cabViewPreset][orientation == -1 ? 1 : 0];
}

void PlaceTracksideCamera(SimApplication& app)
{
    const int32_t t = app.camera.selectedTrain;
    const float speed = app.trains[t].speed;
    ViewState& view = app.camera.view;
    view.mode = VIEW_TRACKSIDE;
    // A reversing train puts the camera beside lane 5; a stopped or forward train puts it beside
    // lane 0.
    view.lane = speed < 0.0f ? TRACKSIDE_LANE_BEHIND : TRACKSIDE_LANE_AHEAD;
    view.section = TracksideCameraSection(SelectedVehicle(app).view.section, speed, WindowDrawDistance(app.config.drawDistance));
    view.fraction = 0.0f;
    // The listener stands still at the camera's section, with no lateral offset and fraction 0.
    rig.soundListener = {0.0f, TRACKSIDE_EYE_HEIGHT, 0.0f, view.section, 0.0f};
}

// ---- cab view ------------------------------------------------------------
void ReadMouseButton(SimApplication& app, int32_t button, int32_t key, uint8_t* held)
{
    // The first press arms the long delay; a button still held at the next read re-posts its key
    // and arms the short repeat.
    if (app.input.mouseState.rgbButtons[button] & BUTTON_DOWN) {
        // A mouse step behaves like a key press here: it clears an armed quit and the title logo,
        // as OnKeyDown does.
        app.flags.quitArmed = 0;
        app.flags.showTitleLogo = 0;
        app.input.pendingKey = key;
        rig.buttonRepeatTimer = *held ? BUTTON_NEXT_REPEAT : BUTTON_FIRST_REPEAT;
        *held = 1;
    } else {
        *held = 0;
    }
}

}  // namespace

void MouseButtonsAsStepKeys(SimApplication& app, float dt)
{
    // Buttons are read only once the timer has run out, and only when no key is already pending,
    // so a keyboard key takes precedence that frame.
    rig.buttonRepeatTimer -= dt;
    if (rig.buttonRepeatTimer >= 0.0f) return;
    rig.buttonRepeatTimer = 0.0f;
    if (app.input.pendingKey != 0) return;
    ReadMouseButton(app, 0, KEY_STEP_UP, &rig.leftButtonHeld);
    ReadMouseButton(app, 1, KEY_STEP_DOWN, &rig.rightButtonHeld);  // with both down, 52 wins
}

namespace {
void CabControlKeys(SimApplication& app)
{
    const int32_t t = app.camera.selectedTrain;
    const int32_t key = app.input.pendingKey;
    const bool speech = app.flags.speechOn != 0;
    TrainState& train = app.trains[t];
    if (train.kind == TRAIN_DIESEL) {
        AnnounceDieselControl(train, key, app.camera.view.section, speech);
        // The announce step runs even with no key; the control change is applied only when a key
        // is pending.
        if (key != 0) train = ApplyDieselControlKey(key, train, speech);
    } else {
        AnnounceSteamControl(train, key, app.camera.view.section, speech);
        if (key != 0) train = ApplySteamControlKey(key, train, speech);
    }
}

void CabLookKeys(SimApplication& app, const VehicleState& vehicle, float dt)
{
    const int32_t key = app.input.pendingKey;
    for (int32_t p = 0; p < 4; ++p) {
        if (key == cabPresetKey[p]) {
            rig.cabViewPreset = p;
            ApplyCabPresetYaw(vehicle.orientation);
        }
    }
    const float seat = vehicle.type == VEHICLE_LOCO101 ? DIESEL_SEAT_OFFSET : STEAM_SEAT_OFFSET;
    // Only the two locomotive types update seatOffset; any other vehicle keeps the offset left
    // from before.
    if (vehicle.type == VEHICLE_LOCO001 || vehicle.type == VEHICLE_LOCO101) {
        const bool windowSide = rig.cabViewPreset == 0 || rig.cabViewPreset == 3;
        rig.seatOffset = static_cast<float>(vehicle.orientation) * (windowSide ? seat : -seat);
    }
    if (key == KEY_PAD8) rig.cabLookPitch -= CAB_PITCH_RATE * dt;
    if (key == KEY_PAD2) rig.cabLookPitch += CAB_PITCH_RATE * dt;
    // The clamp also catches pitch added by UpdateMouseLook, but only once a cab frame runs.
    rig.cabLookPitch = std::clamp(rig.cabLookPitch, CAB_PITCH_LOW, CAB_PITCH_HIGH);
    if (key == KEY_PAD4 || key == KEY_PAD6) {
        rig.cabLookYaw += (key == KEY_PAD4 ? -CAB_YAW_RATE : CAB_YAW_RATE) * dt;
        rig.cabLookYaw = WrapHalfTurn(rig.cabLookYaw);
    }
}

void CabLean(int32_t key, float dt)
{
    // Pad 5 toggles the lean. The angle then moves 4 rad/s toward HALF_TURN or 0, and it can
    // overshoot by one step because the limit is tested before each step.
    if (key == KEY_PAD5) rig.cabLeanOut = !rig.cabLeanOut;
    if (rig.cabLeanOut && rig.cabLeanAngle < HALF_TURN) rig.cabLeanAngle += CAB_LEAN_RATE * dt;
    if (!rig.cabLeanOut && rig.cabLeanAngle > 0.0f) rig.cabLeanAngle -= CAB_LEAN_RATE * dt;
}

// One bob: the phase runs with the speed; each wrap draws a new amplitude.
void StepBob(float* phase, float* amplitude, float rate, float dt, float speed)
{
    *phase += rate * dt * speed;
    // The phase grows with speed, so the bob quickens as the train speeds up and stops when it
    // stands; a wrap happens only while moving.
    if (*phase > HALF_TURN || *phase <= -HALF_TURN) {
        *phase = WrapHalfTurn(*phase);
        *amplitude = static_cast<float>(NextRandom() % 10) * (std::fabs(speed) * BOB_PER_MPH + BOB_BASE);
    }
}

CameraPose CabCamera(SimApplication& app)
{
    const float dt = app.frame.frameTime;
    const int32_t t = app.camera.selectedTrain;
    // Mouse steps must run first so that the control keys below see the key they post.
    MouseButtonsAsStepKeys(app, dt);
    CabControlKeys(app);
    VehicleState& vehicle = SelectedVehicle(app);
    CabLookKeys(app, vehicle, dt);
    // A zero offset counts as side +1.
    vehicle.cabSide = rig.seatOffset < 0.0f ? -1 : 1;
    CabLean(app.input.pendingKey, dt);
    const float speed = app.trains[t].speed;
    StepBob(&rig.verticalBobPhase, &rig.verticalBobAmplitude, VERTICAL_BOB_RATE, dt, speed);
    StepBob(&rig.lateralBobPhase, &rig.lateralBobAmplitude, LATERAL_BOB_RATE, dt, speed);

    vehicle.view.mode = VIEW_CAB;
    ViewState& view = app.camera.view;
    // The vehicle is marked as in cab view before its view is copied, so the camera window built
    // below follows that vehicle.
    view = vehicle.view;
    SoundListener& listener = rig.soundListener;
    // The listener height comes from orbitHeight even in the cab; its lateral offset is 0.
    listener = {speed, rig.orbitHeight, 0.0f, view.section, view.fraction};
    // Moves the listener LISTENER_CAB_BACK against the orientation. For example, fraction 0.2 with
    // orientation +1 becomes -0.15, which normalises to the previous section at 0.85.
    listener.fraction -= static_cast<float>(vehicle.orientation) * LISTENER_CAB_BACK;
    NormaliseTrackPosition(&listener.section, &listener.fraction);

    // Must come before TrackHeightUnderCamera, which reads the freshly built window.
    RebuildCameraWindow(app);
    const bool diesel = vehicle.type == VEHICLE_LOCO101;
    // Removes the rise that the vehicle's pitch gives the eye offset, so the eye keeps its height
    // over the bed.
    const float base = TrackHeightUnderCamera(app) - std::sin(view.pitch) * vehicle.eyeOffset;
    CameraPose pose{};
    pose.eye.y = base + vehicle.eyeHeight + std::sin(rig.verticalBobPhase) * rig.verticalBobAmplitude;
    if (diesel) pose.eye.y -= std::cos(rig.cabLeanAngle) * LEAN_REACH;
    pose.at.y = pose.eye.y - std::sin(rig.cabLookPitch);
    // Eye and look-at point are in the vehicle's frame, with x across and z along;
    // SetFrameTransforms rotates the world by pose.heading.
    pose.at.z = std::sin(view.pitch) * vehicle.eyeHeight + vehicle.eyeOffset;
    pose.eye.z = pose.at.z + std::sin(rig.cabLookYaw) * EYE_LOOK_REACH;
    pose.eye.x = std::cos(rig.cabLeanAngle) * static_cast<float>(vehicle.cabSide) * LEAN_REACH + rig.seatOffset +
                 std::sin(rig.lateralBobPhase) * rig.lateralBobAmplitude;
    // The diesel eye sits further back, against the look direction.
    if (diesel) pose.eye.x -= std::cos(rig.cabLookYaw) * DIESEL_EYE_SHIFT;
    pose.at.x = pose.eye.x + std::cos(rig.cabLookYaw) * EYE_LOOK_REACH;
    pose.heading = vehicle.heading;
    return pose;
}

// ---- outside view --------------------------------------------------------
void OrbitKeys(SimApplication& app, float dt)
{
    switch (app.input.pendingKey) {
    case KEY_PAD8: rig.orbitHeight = std::min(rig.orbitHeight + ORBIT_KEY_RATE * dt, ORBIT_HEIGHT_HIGH); break;
    case KEY_PAD2: rig.orbitHeight = std::max(rig.orbitHeight - ORBIT_KEY_RATE * dt, ORBIT_HEIGHT_LOW); break;
    case KEY_PAD9: rig.orbitDistance = std::max(rig.orbitDistance - ORBIT_KEY_RATE * dt, ORBIT_DISTANCE_LOW); break;
    case KEY_PAD3: rig.orbitDistance = std::min(rig.orbitDistance + ORBIT_KEY_RATE * dt, ORBIT_DISTANCE_HIGH); break;
    // Choosing a direction also restarts a stopped orbit; pad 5 stops it, and UpdateMouseLook then
    // holds the angle.
    case KEY_PAD4: app.flags.orbitDirection = -1; app.flags.orbitStopped = 0; break;
    case KEY_PAD6: app.flags.orbitDirection = 1; app.flags.orbitStopped = 0; break;
    case KEY_PAD5: app.flags.orbitStopped = 1; break;
    default: break;
    }
}

// Keeps the orbiting camera above the terrain across the track at its column.
void KeepOrbitAboveTerrain(const SimApplication& app, float dt)
{
    const int32_t n = WindowDrawDistance(app.config.drawDistance);
    const auto& grid = Window().windowGrid;
    for (int32_t r = CLEARANCE_FIRST_ROW; r <= CLEARANCE_LAST_ROW; ++r) {
        // A row whose rise is above the camera lifts it at once to rise + 0.2; for example, rise
        // 0.6 at height 0.55 gives 0.8. A row within the clearance lifts it 0.05 per second
        // instead, and each such row adds that step again.
        const float rise = grid[r][n].y - grid[WINDOW_CENTRE_ROW][n].y;
        if (rise > rig.orbitHeight) rig.orbitHeight = rise + TERRAIN_CLEARANCE;
        else if (rise + TERRAIN_CLEARANCE > rig.orbitHeight) rig.orbitHeight += CLEARANCE_RISE_RATE * dt;
    }
}

CameraPose OutsideCamera(SimApplication& app)
{
    const float dt = app.frame.frameTime;
    OrbitKeys(app, dt);
    VehicleState& vehicle = SelectedVehicle(app);
    vehicle.view.mode = VIEW_OUTSIDE;
    ViewState& view = app.camera.view;
    view = vehicle.view;

    SoundListener& listener = rig.soundListener;
    listener.speed = app.trains[app.camera.selectedTrain].speed;
    listener.section = view.section;
    listener.fraction = view.fraction;
    listener.height = rig.orbitHeight;
    // The listener is placed orbitDistance from the vehicle, with sin(a) across the track and
    // cos(a) along it, where a is the orbit angle measured against the section's start heading.
    const float a = HeadingAt(view.section).start - rig.orbitAngle;
    listener.lateral = std::sin(a) * rig.orbitDistance;
    listener.fraction += std::cos(a) * rig.orbitDistance;
    NormaliseTrackPosition(&listener.section, &listener.fraction);

    RebuildCameraWindow(app);
    // Runs after the rebuild because it reads the new grid; the raised height is used by this same
    // pose.
    KeepOrbitAboveTerrain(app, dt);
    const float h = TrackHeightUnderCamera(app);
    CameraPose pose{};
    // The eye height adds a term of the vehicle's pitch that varies with the orbit angle plus the
    // view yaw.
    pose.eye = {0.0f, std::cos(rig.orbitAngle + view.yaw) * (ORBIT_PITCH_LIFT * std::sin(view.pitch)) + h + rig.orbitHeight,
                rig.orbitDistance};
    pose.at = {0.0f, h + ORBIT_LOOK_HEIGHT, 0.0f};
    pose.heading = rig.orbitAngle;
    return pose;
}

// ---- trackside view ------------------------------------------------------
CameraPose TracksideCamera(SimApplication& app)
{
    const ViewState& view = app.camera.view;
    ViewState& target = rig.tracksideTarget;
    target = SelectedVehicle(app).view;
    // Turns the target into an offset from the camera's position, in whole sections and a
    // normalised fraction.
    target.section -= view.section;
    target.fraction -= view.fraction;
    NormaliseTrackPosition(&target.section, &target.fraction);

    RebuildCameraWindow(app);
    const int32_t n = WindowDrawDistance(app.config.drawDistance);
    const auto& grid = Window().windowGrid;
    float base = grid[view.lane == TRACKSIDE_LANE_BEHIND ? TRACKSIDE_ROW_BEHIND : TRACKSIDE_ROW_AHEAD][n].y;
    // The eye never stands below the centre row.
    base = std::max(base, grid[WINDOW_CENTRE_ROW][n].y);
    target.section += n;  // now the target's window column
    // The point is recomputed only while the target's column lies inside the window (0 to 2n-1);
    // outside it, the last point is kept.
    if (target.section >= 0 && target.section <= 2 * n - 1) rig.tracksideTargetPoint = ComputeLanePoint(target);
    const D3DXVECTOR3& point = rig.tracksideTargetPoint;
    CameraPose pose{};
    pose.eye = {0.0f, base + TRACKSIDE_EYE_HEIGHT, 0.0f};
    pose.at = {point.x, point.y + TRACKSIDE_EYE_HEIGHT, point.z};
    pose.heading = 0.0f;
    return pose;
}
}  // namespace

CameraRig& GetCameraRig() { return rig; }

void ResetCameraRig() { rig = StartRig(); }

// Clears the state before reading so a failed read gives no movement. On failure it re-acquires in
// a loop while the input is reported lost, and it returns S_OK in every case.
HRESULT PollMouse(SimApplication& app)
{
    IDirectInputDevice8* mouse = app.input.mouseDevice;
    if (mouse == nullptr) return S_OK;
    app.input.mouseState = DIMOUSESTATE2{};
    if (FAILED(mouse->GetDeviceState(sizeof(DIMOUSESTATE2), &app.input.mouseState))) {
        app.input.mouseState = DIMOUSESTATE2{};  // a failed read may have written part of it
        while (mouse->Acquire() == DIERR_INPUTLOST) {
        }
    }
    return S_OK;
}

void UpdateMouseLook(SimApplication& app)
{
    PollMouse(app);
    // Mouse movement turns the cab look every frame, whatever the view.
    rig.cabLookYaw += static_cast<float>(app.input.mouseState.lX) * MOUSE_YAW_PER_PIXEL;
    rig.cabLookPitch += static_cast<float>(app.input.mouseState.lY) * MOUSE_PITCH_PER_PIXEL;
    if (!app.flags.orbitStopped) {
        // The orbit angle keeps advancing in every view unless pad 5 has stopped it.
        rig.orbitAngle += ORBIT_RATE * app.frame.frameTime * static_cast<float>(app.flags.orbitDirection);
        rig.orbitAngle = WrapHalfTurn(rig.orbitAngle);
    }
}

void ApplyViewKeys(SimApplication& app)
{
    const int32_t key = app.input.pendingKey;
    const int32_t mode = app.camera.view.mode;
    const int32_t t = app.camera.selectedTrain;
    int32_t& slot = app.camera.selectedVehicle[t];
    switch (key) {
    case KEY_F1: {
        const VehicleState& vehicle = app.vehicles[t][slot];
        // Types below 1000 count as locomotives. Any other type only speaks "no cab view" and
        // leaves the mode as it was, but SelectDrivenVehicle runs in both cases.
        if (vehicle.type < 1000) {  // a locomotive
            app.camera.view.mode = VIEW_CAB;
            SayIfSpeaking(app, WORD_CABVIEW);
            ApplyCabPresetYaw(vehicle.orientation);
        } else {
            SayIfSpeaking(app, WORD_NO);
            SayIfSpeaking(app, WORD_CABVIEW);
        }
        app.trains[t] = SelectDrivenVehicle(app.trains[t], app.vehicles[t][slot]);
        break;
    }
    case KEY_F2:
        app.camera.view.mode = VIEW_OUTSIDE;
        SayIfSpeaking(app, WORD_OUTSIDEVIEW);
        rig.orbitDistance = ORBIT_START_DISTANCE;
        rig.orbitHeight = ORBIT_START_HEIGHT;
        break;
    case KEY_F3:
        PlaceTracksideCamera(app);
        SayIfSpeaking(app, WORD_TRACKSIDEVIEW);
        break;
    case KEY_F4:
        app.flags.speechOn = !app.flags.speechOn;
        SayWord(app.flags.speechOn ? WORD_SPEECHON : WORD_SPEECHOFF);
        break;
    case KEY_F5:
        // Changing train keeps each train's own selected slot.
        if (mode == VIEW_OUTSIDE) app.camera.selectedTrain = std::max(t - 1, 0);
        break;
    case KEY_F6:
        if (mode == VIEW_OUTSIDE) app.camera.selectedTrain = std::min(t + 1, TRAIN_COUNT - 1);
        break;
    case KEY_F7:
        if (mode == VIEW_OUTSIDE || mode == VIEW_TRACKSIDE) slot = std::max(slot - 1, 0);
        break;
    case KEY_F8:
        // F8 never moves onto an empty slot, which keeps the packed-from-0 walk in SelectedVehicle
        // valid.
        if ((mode == VIEW_OUTSIDE || mode == VIEW_TRACKSIDE) && slot + 1 < VEHICLE_SLOTS &&
            app.vehicles[t][slot + 1].type != VEHICLE_NONE)
            ++slot;
        break;
    case KEY_F9:
        if (app.flags.speechOn) {
            SayWord(WORD_TRAINNUMBER);
            // Numbers are spoken 1-based, so train 0 is said as one.
            SpeakInteger(t + 1);
            SayWord(WORD_UNITNUMBER);
            SpeakInteger(slot + 1);
        }
        break;
    default:
        break;
    }
}

CameraPose PlaceCamera(SimApplication& app)
{
    switch (app.camera.view.mode) {
    case VIEW_CAB: return CabCamera(app);
    case VIEW_OUTSIDE: return OutsideCamera(app);
    case VIEW_TRACKSIDE: return TracksideCamera(app);
    // The view keys set only the three modes handled above.
    default: std::abort();  // the view keys set only these three
    }
}

float ComputeCameraYaw(const SimApplication& app, const CameraPose& pose)
{
    switch (app.camera.view.mode) {
    // The cab yaw is the look direction inside the vehicle plus a quarter turn plus the vehicle's
    // heading.
    case VIEW_CAB: return std::atan2(pose.at.z - pose.eye.z, pose.at.x - pose.eye.x) + QUARTER_TURN + pose.heading;
    case VIEW_TRACKSIDE: return std::atan2(rig.tracksideTargetPoint.z, rig.tracksideTargetPoint.x) + QUARTER_TURN;
    default: return rig.orbitAngle;
    }
}

void StoreCameraYaw(SimApplication& app, float yaw)
{
    // A single addition brings a yaw from ComputeCameraYaw into [0, FULL_TURN).
    if (yaw < 0.0f) yaw += FULL_TURN;
    app.camera.cameraYaw = yaw;
    float q = yaw - HeadingAt(app.camera.view.section).start;
    while (q < 0.0f) q += FULL_TURN;
    while (q >= FULL_TURN) q -= FULL_TURN;
    // The quadrant is measured against the section's start heading; for example, q = 4.8 gives 4.8
    // / 1.5708 = 3. The min keeps q just under FULL_TURN from giving 4.
    app.camera.viewQuadrant = std::min(static_cast<int32_t>(q / QUADRANT_WIDTH), 3);
}

int32_t TracksideCameraSection(int32_t vehicleSection, float trainSpeed, int32_t drawDistance)
{
    const int32_t lead = trainSpeed < 0.0f ? -TRACKSIDE_LEAD : TRACKSIDE_LEAD;
    // Masking with ~3 rounds down to a multiple of 4, so 107 becomes 104.
    const int32_t section = (vehicleSection + lead) & ~3;
    // The window around the camera must stay on the route: N sections each side.
    const int32_t n = WindowDrawDistance(drawDistance);
    // The lower bound rounds n up to a multiple of 4 and the upper bound rounds down, so the
    // clamped section is still a multiple of 4; with n = 5 the lowest section is 8.
    const int32_t lowest = (n + 3) & ~3;
    const int32_t highest = (ROUTE_SECTIONS - 1 - n) & ~3;
    return std::clamp(section, lowest, highest);
}

D3DXVECTOR3 SunDirection(float heading, float elevation)
{
    // y is -sin(elevation), so the light points downward; its horizontal part is set by heading
    // minus a half turn.
    const D3DXVECTOR3 raw(std::sin(heading - HALF_TURN) * std::cos(elevation), -std::sin(elevation),
                          std::cos(heading - HALF_TURN) * std::cos(elevation));
    D3DXVECTOR3 direction;
    D3DXVec3Normalize(&direction, &raw);
    return direction;
}

void SetFrameTransforms(SimApplication& app, CameraPose pose)
{
    IDirect3DDevice8* device = app.device;
    const ViewState& view = app.camera.view;
    // Shifts eye and look-at sideways by the bulge's length, signed by the section's curve
    // direction.
    float shift = std::sqrt(view.bulgeX * view.bulgeX + view.bulgeZ * view.bulgeZ);
    if (HeadingAt(view.section).delta < 0.0f) shift = -shift;
    pose.eye.x += shift;
    pose.at.x += shift;

    D3DXMATRIX world;
    D3DXMatrixRotationY(&world, pose.heading);
    app.frame.worldMatrix = world;
    const D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    D3DXMATRIX viewMatrix;
    D3DXMatrixLookAtLH(&viewMatrix, &pose.eye, &pose.at, &up);
    app.frame.viewMatrix = viewMatrix;

    const float s = app.frame.sunElevation;
    // The shadow factor is the cotangent of the elevation; the start elevation of 1.1781 gives
    // about 0.414.
    app.frame.sunShadowFactor = std::cos(s) / std::sin(s);
    // The matrices and shadow factor are stored even without a device; only the device calls are
    // skipped.
    if (device == nullptr) return;
    device->SetTransform(D3DTS_WORLD, &app.frame.worldMatrix);
    device->SetTransform(D3DTS_VIEW, &app.frame.viewMatrix);

    D3DMATERIAL8 material{};
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    device->SetMaterial(&material);

    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = {1.0f, 1.0f, 1.0f, 0.0f};
    sun.Range = SUN_RANGE;
    sun.Direction = SunDirection(pose.heading, s);
    device->SetLight(0, &sun);
    device->LightEnable(0, TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, AMBIENT_LIGHT);
}
