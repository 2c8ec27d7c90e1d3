// The one application object: the window and device framework plus the
// settings, the camera, the five trains and their vehicles, the route, the
// scene resources and the sound and input interfaces.  Each subsystem owns
// the fields it writes; the groups below say who.
//
// The object is built on first use (Application()), not as a file-scope
// static, so its construction never depends on another file's statics.
#pragma once

#include <cstdint>

#include "core/frame_records.h"
#include "app/scene_resources.h"
#include "app/window_device_host.h"
#include "platform/d3d8.h"
#include "platform/dinput.h"
#include "platform/dsound.h"
#include "route/camera_window.h"
#include "route/route_model.h"
#include "trains/sound_channels.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

// Scan codes with a meaning of their own in the key capture.
constexpr int32_t SCAN_SPACE = 57;
constexpr int32_t SPACE_RELEASED = SCAN_SPACE | 0x80;  // 185: the space bar let go

class SimApplication : public WindowDeviceHost {
public:
    SimApplication();
    ~SimApplication() override;

    HRESULT AcceptDeviceCaps(const D3DCAPS8* caps, DWORD behaviourFlags, D3DFORMAT backBufferFormat) override;
    HRESULT InitOnce() override;
    HRESULT PrepareDeviceObjects() override;
    HRESULT BuildDeviceObjects() override;
    HRESULT UpdateFrame() override;
    HRESULT RenderFrame() override;
    HRESULT ReleaseDeviceObjects() override;
    HRESULT DiscardDeviceObjects() override;
    HRESULT ShutdownOnce() override;
    HRESULT OnKeyDown(LPARAM lParam) override;
    HRESULT OnKeyUp(LPARAM lParam) override;
    HRESULT MuteLoopingSounds() override;
    HRESULT StartApplication(HINSTANCE instance) override;

    // The built-in trains and their first lay-out.
    void BuildInitialTrains();
    // Scene resources: first the route from the route files, then the
    // textures, buffers and sounds of the scene.
    HRESULT CreateSceneObjects();
    HRESULT ReleaseSceneObjects();
    // The horizon fan's height (landmark records of type 1 move it).
    void SetHorizonHeight(float y);
    // The title logo and the quit prompt over the finished frame; always 0.
    HRESULT DrawOverlay(IDirect3DDevice8* device);

    // ---- state flags: key capture, frame update, cameras ----------------------
    struct StateFlags {
        uint8_t frozen;         // scan code 69 stops the simulation and the render
        uint8_t speechOn;       // F4
        uint8_t showTitleLogo;  // until the first key
        uint8_t quitArmed;      // a first Escape; a second one quits
        uint8_t orbitStopped;   // outside view
        int32_t orbitDirection; // +1 or -1
    } flags{};

    // ---- input: written by the key capture and the mouse poll ----------------------
    struct Input {
        int32_t pendingKey;                // scan code of the last key-down, 185 space released, 0 none
        IDirectInput8* directInput;
        IDirectInputDevice8* mouseDevice;
        DIMOUSESTATE2 mouseState;          // read once a frame
    } input{};

    // ---- selection and camera: written by the views and cameras --------------------
    struct Camera {
        int32_t selectedTrain;                // 0..4
        int32_t selectedVehicle[TRAIN_COUNT]; // slot per train, 0..49
        ViewState view;                       // the camera's block, passed to every renderer
        float cameraYaw;                      // radians, 0 <= yaw < 2 pi
        int32_t viewQuadrant;                 // 0..3
    } camera{};

    // ---- frame time, sun and transforms: written by the frame update ----------------
    struct Frame {
        float frameTime;        // seconds of the current frame; 0 while frozen
        float sunElevation;     // radians
        float sunShadowFactor;
        D3DMATRIX worldMatrix;  // last factor of every model's world matrix
        D3DMATRIX viewMatrix;
        float aspectRatio;      // back-buffer width / height, set at every build of the device objects
    } frame{};

    // ---- trains and vehicles: trains/ and the vehicle modules' lay-outs ---------------
    TrainState trains[TRAIN_COUNT]{};
    VehicleState vehicles[TRAIN_COUNT][VEHICLE_SLOTS]{};

    // ---- route: written by the route load at every build of the device objects --------
    RouteModel route{};
    // The route around the camera, rebuilt every frame once the camera is placed.
    CameraWindow cameraWindow{};

    // ---- sound device (the per-train channels live in trains/sound_channels) ----------
    struct Sound {
        IDirectSound8* directSound;
        IDirectSoundBuffer8* primaryBuffer;  // fixes the mix at 22,050 Hz, 16-bit, mono
    } sound{};

    // ---- scene resources: built and released with the device objects -------------------
    SceneResources scene{};
};

// The application object: the one the window procedure reaches when one
// exists, else one built on the first call.  Only app/ asks for it; the
// modules below take what they read as arguments, so a test that runs a
// window host of its own never builds a second object through them.
SimApplication& Application();

// Entries of the gamma ramp for a gamma level of -500..500: the 16-bit
// truncation of (i / 256)^(1 / 4^(level / 500)) x 65536, in floats.
void ComputeGammaRamp(int32_t gammaLevel, D3DGAMMARAMP* ramp);
