// Controls for tests and the scenario tool: a headless recording device,
// a lost device on demand, the sound mix rendered to memory, and message
// boxes answered without a window.  The program itself never calls these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d8.h"
#include "platform/dsound.h"

// ---------------------------------------------------------------------------
// Graphics
enum class DeviceBackEnd {
    OpenGL,    // a real window and an OpenGL context (the default)
    Recording, // no window: calls are recorded, buffers and states kept
};
// Chooses what Direct3DCreate8 makes from now on.
void SelectDeviceBackEnd(DeviceBackEnd backEnd);

// One recorded device call.  `name` is the operation ("DrawPrimitive",
// "SetRenderState", ...); the arguments as numbers; for DrawPrimitive the
// vertices drawn (copied at the moment of the draw) and the bound texture.
struct RecordedCall {
    std::string name;
    std::vector<uint64_t> args;
    std::vector<float> vertices;           // DrawPrimitive: 8 floats per vertex
    const IDirect3DTexture8* texture = nullptr;
    const IDirect3DVertexBuffer8* stream = nullptr;
};
// The calls a recording device has seen since creation or the last clear.
const std::vector<RecordedCall>& RecordedCalls(IDirect3DDevice8* device);
void ClearRecordedCalls(IDirect3DDevice8* device);

// Makes TestCooperativeLevel report D3DERR_DEVICELOST (then, once
// `resettable`, D3DERR_DEVICENOTRESET) until the next successful Reset.
void SimulateDeviceLost(IDirect3DDevice8* device, bool resettable);
// Makes the next Reset fail.
void FailNextReset(IDirect3DDevice8* device);
// Makes the next n CreateVertexBuffer calls fail (E_OUTOFMEMORY).
void FailVertexBufferCreations(IDirect3DDevice8* device, int count);

// Reads the last presented frame (OpenGL back end) as 0xAARRGGBB texels,
// top row first.  Returns false when there is nothing to read.
bool ReadBackFrame(IDirect3DDevice8* device, int* width, int* height, std::vector<uint32_t>* texels);
// Reads the depth buffer as 0..1 values, top row first.
bool ReadBackDepth(IDirect3DDevice8* device, int* width, int* height, std::vector<float>* depth);

// ---------------------------------------------------------------------------
// Sound
enum class SoundBackEnd {
    Default,  // the system's output device, or silence when there is none
    Loopback, // the mix is rendered on demand by RenderSoundMix
    Fail,     // DirectSoundCreate8 fails
};
void SelectSoundBackEnd(SoundBackEnd backEnd);
// Renders `frames` samples of the mix (mono, 16-bit, 22,050 Hz) from the
// loopback device, advancing sound time by frames / 22050 seconds.
bool RenderSoundMix(int frames, std::vector<int16_t>* samples);
// Voices in use now (buffers attached to a library source).
int PlayingVoiceCount();

// ---------------------------------------------------------------------------
// Message boxes: see SetMessageBoxHook in platform/win32.h.

// ---------------------------------------------------------------------------
// Clock: while enabled, timeGetTime returns `milliseconds`, so frame times
// can be fixed; call again to advance it.
void SetClockOverride(bool enabled, DWORD milliseconds);

// ---------------------------------------------------------------------------
// Keyboard focus.  With a window manager, the window system's focus reports
// decide which window GetFocus returns.  Without one (a bare X server such
// as Xvfb) a window keeps the focus it took at creation, since only other
// programs' windows could take it; `always` makes the reports count there
// too, for tests of the focus messages.
void FollowFocusReports(bool always);

// ---------------------------------------------------------------------------
// Input, as the window system delivers it: each call queues one SDL event,
// which the message pump turns into window messages and mouse state.
// Keys by PC set-1 scan code (1 Escape, 57 Space, 59 F1, 71-83 the keypad);
// `extended` picks the cursor block over the keypad.  A second key-down
// without a key-up in between is an auto-repeat.
void InjectKey(int scanCode, bool extended, bool down, bool altHeld = false);
// Mouse movement in pixels, buttons 0 left, 1 right, 2 middle, wheel notches.
void InjectMouseMotion(int dx, int dy);
void InjectMouseButton(int button, bool down);
void InjectMouseWheel(int notches);
