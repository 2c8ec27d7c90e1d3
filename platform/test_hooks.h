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
// Arguments: floats as their bit patterns (FloatToStateBits), pointers as
// addresses.  SetTransform: state, then the 16 elements row by row;
// SetMaterial: diffuse r, g, b, a, ambient r, g, b, a; SetLight: index, type,
// direction x, y, z, diffuse r, g, b; Clear: count, flags, colour, z,
// stencil; DrawPrimitive: type, start vertex, primitive count (a draw the
// device refused has no vertices).  Others: their arguments in order.
struct RecordedCall {
    std::string name;
    std::vector<uint64_t> args;
    std::vector<float> vertices;           // DrawPrimitive: 8 floats per vertex
    const IDirect3DTexture8* texture = nullptr;
    const IDirect3DVertexBuffer8* stream = nullptr;
    D3DMATRIX world{};                     // DrawPrimitive: the world transform in force
};
// The calls a recording device has seen since creation or the last clear.
const std::vector<RecordedCall>& RecordedCalls(IDirect3DDevice8* device);
void ClearRecordedCalls(IDirect3DDevice8* device);

// Makes TestCooperativeLevel report D3DERR_DEVICELOST (then, once
// `resettable`, D3DERR_DEVICENOTRESET) until the next successful Reset.
// With `resettable` the first test reports D3DERR_DEVICELOST and later ones
// D3DERR_DEVICENOTRESET; without, the device stays lost until the hook is
// called again.  Reset fails with D3DERR_DEVICELOST while not resettable;
// Present fails with D3DERR_DEVICELOST while lost.
void SimulateDeviceLost(IDirect3DDevice8* device, bool resettable);
// Makes the next Reset fail (D3DERR_INVALIDCALL); the device then reports
// D3DERR_DEVICENOTRESET until a Reset succeeds.
void FailNextReset(IDirect3DDevice8* device);
// Makes the next n CreateVertexBuffer calls fail (E_OUTOFMEMORY).
void FailVertexBufferCreations(IDirect3DDevice8* device, int count);
// Makes the vertex buffer of the creation `creationsAhead` from now (0: the
// next one) refuse every Lock (D3DERR_INVALIDCALL); creation still succeeds.
void FailVertexBufferLocks(IDirect3DDevice8* device, int creationsAhead);

// Reads the last presented frame (OpenGL back end) as 0xAARRGGBB texels,
// top row first.  Returns false when there is nothing to read.
// Presented frames are kept only while CapturePresentedFrames is on (reading
// costs time every frame); otherwise both read the frame being drawn, as it
// is before its Present.  Alpha reads as 0xFF.
bool ReadBackFrame(IDirect3DDevice8* device, int* width, int* height, std::vector<uint32_t>* texels);
// Reads the depth buffer as 0..1 values, top row first.
bool ReadBackDepth(IDirect3DDevice8* device, int* width, int* height, std::vector<float>* depth);
// Keeps a copy of every presented frame and its depth for the two readers
// above (OpenGL back end; off at device creation).
void CapturePresentedFrames(IDirect3DDevice8* device, bool capture);

// The states kept by either back end that the device interface cannot read.
bool GetDeviceLight(IDirect3DDevice8* device, DWORD index, D3DLIGHT8* light, BOOL* enabled);
bool GetDeviceMaterial(IDirect3DDevice8* device, D3DMATERIAL8* material);
IDirect3DTexture8* GetDeviceTexture(IDirect3DDevice8* device, DWORD stage);

// The OpenGL device created with no window (focus window and device window
// both null) opens a window of its own, of the back-buffer size, and closes
// it with the device: for tests that draw without the window layer.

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
// Queues a focus report for `window` that counts whatever FollowFocusReports
// says, so a test sees only its own focus changes even while other
// programs' windows come and go on the same display.
void InjectFocus(HWND window, bool gained);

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
