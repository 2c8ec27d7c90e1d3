#include "app/sim_application.h"

#include <cstring>

#include "app/frame_update.h"
#include "app/scene_resources.h"
#include "core/horizon.h"
#include "core/result_codes.h"
#include "platform/d3dx8.h"
#include "trains/built_in_trains.h"

namespace {
constexpr const char* kWindowTitle = "Varnhold Release 1.0 Safe Mode";
constexpr float kStartSunElevation = 1.1781f;  // radians
}  // namespace

SimApplication& Application()
{
    // The object the window procedure reaches, when there is one: a second
    // object built here would take the window procedure over from it.
    if (auto* running = dynamic_cast<SimApplication*>(hostInstance)) return *running;
    static SimApplication application;
    return application;
}

SimApplication::SimApplication()
{
    flags.speechOn = 0;
    flags.showTitleLogo = 1;
    flags.quitArmed = 0;
    flags.orbitStopped = 0;
    flags.orbitDirection = 1;
    input.pendingKey = 0;
    camera.view.mode = VIEW_CAB;
    camera.selectedTrain = 0;
    for (int32_t& slot : camera.selectedVehicle) slot = 0;

    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    frame.worldMatrix = identity;
    frame.viewMatrix = identity;

    // The track services read this object's route and window from the first lay-out on.
    BindTrackTables(&route, &cameraWindow);
    BuildInitialTrains();
    camera.selectedTrain = 0;
    for (TrainState& train : trains) train = SetTrainStartValues(train);

    windowTitle = kWindowTitle;
    useDepthBuffer = TRUE;
    frame.sunElevation = kStartSunElevation;
}

SimApplication::~SimApplication()
{
    // Releases nothing (the interfaces go at the window's close); only the
    // track services stop reading this object.
    if (BoundTrackRoute() == &route) BindTrackTables(nullptr, nullptr);
}

void SimApplication::BuildInitialTrains()
{
    MakeBuiltInTrains(trains, vehicles);
    // Nothing moves yet: each train is laid forward from slot 0's start.
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) LayOutTrain(trains[t], vehicles[t], 0.0f);
    trains[0] = SelectDrivenVehicle(trains[0], vehicles[0][0]);
}

void SimApplication::SetHorizonHeight(float y)
{
    ::SetHorizonHeight(scene.horizonFanBuffer, y);
}

HRESULT SimApplication::StartApplication(HINSTANCE instance)
{
    // The texture images decode on other threads while the window, the
    // device, the route and the sounds come up.
    BeginTexturePrefetch(StartUpTextureSources());
    const HRESULT hr = WindowDeviceHost::StartApplication(instance);
    EndTexturePrefetch();
    return hr;
}

HRESULT SimApplication::InitOnce()
{
    if (FAILED(DirectSoundCreate8(nullptr, &sound.directSound, nullptr))) return ERR_DIRECTSOUND_INIT;
    if (FAILED(sound.directSound->SetCooperativeLevel(mainWindow, DSSCL_PRIORITY))) return ERR_DIRECTSOUND_INIT;

    DSBUFFERDESC primary{};
    primary.dwSize = sizeof primary;
    primary.dwFlags = DSBCAPS_PRIMARYBUFFER;
    if (FAILED(sound.directSound->CreateSoundBuffer(&primary, &sound.primaryBuffer, nullptr)))
        return ERR_DIRECTSOUND_INIT;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 22050;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 44100;
    if (FAILED(sound.primaryBuffer->SetFormat(&format))) return ERR_DIRECTSOUND_INIT;

    if (FAILED(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                  reinterpret_cast<void**>(&input.directInput), nullptr)))
        return ERR_DIRECTINPUT_INIT;
    if (FAILED(input.directInput->CreateDevice(GUID_SysMouse, &input.mouseDevice, nullptr))) return ERR_MOUSE_INIT;
    if (FAILED(input.mouseDevice->SetDataFormat(&c_dfDIMouse2))) return ERR_MOUSE_INIT;
    if (FAILED(input.mouseDevice->SetCooperativeLevel(mainWindow, DISCL_EXCLUSIVE | DISCL_FOREGROUND)))
        return ERR_MOUSE_INIT;
    input.mouseDevice->Acquire();  // may fail without the focus; the mouse poll acquires again
    return S_OK;
}

HRESULT SimApplication::ShutdownOnce()
{
    if (input.mouseDevice != nullptr) {
        input.mouseDevice->Unacquire();
        input.mouseDevice->Release();
        input.mouseDevice = nullptr;
    }
    if (input.directInput != nullptr) {
        input.directInput->Release();
        input.directInput = nullptr;
    }
    if (sound.primaryBuffer != nullptr) {
        sound.primaryBuffer->Release();
        sound.primaryBuffer = nullptr;
    }
    if (sound.directSound != nullptr) {
        sound.directSound->Release();
        sound.directSound = nullptr;
    }
    return S_OK;
}

HRESULT SimApplication::OnKeyDown(LPARAM lParam)
{
    flags.showTitleLogo = 0;
    input.pendingKey = static_cast<int32_t>((lParam >> 16) & 0xFF);
    // Scan code 0 is the Escape accelerator's command (lParam 0).
    if (input.pendingKey == 0) {
        if (flags.quitArmed) return E_FAIL;
        flags.quitArmed = 1;
        return S_OK;
    }
    flags.quitArmed = 0;
    return S_OK;
}

HRESULT SimApplication::OnKeyUp(LPARAM lParam)
{
    if (((lParam >> 16) & 0xFF) == SCAN_SPACE) input.pendingKey = SPACE_RELEASED;
    return S_OK;
}
