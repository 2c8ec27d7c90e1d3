// The seven rolling-stock types (vehicle types 1001 to 1007): their models,
// textures and click sounds, built with the device objects, and their
// per-frame lay-out on seven track points, buffer-stop check, sound and
// drawing.  Each type has its own copy of every operation, named with its
// number; all seven are one scheme with a table of constants per type
// (vehicles/stock/stock_type.h).
#pragma once

#include <cstdint>

#include "core/frame_records.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

// Instances each type can hold.
constexpr int STOCK001_POOL = 50;
constexpr int STOCK002_POOL = 50;
constexpr int STOCK003_POOL = 50;
constexpr int STOCK004_POOL = 5;
constexpr int STOCK005_POOL = 5;
constexpr int STOCK006_POOL = 50;
constexpr int STOCK007_POOL = 50;

// Every type N has these operations:
//  BuildStockN: sets the squeal levels silent and creates the click buffers
//    of every instance, the texture and the model's vertex buffers; 0, else
//    the first failure (E_FAIL missing sound or failed lock, ERR_MEDIA_LOAD
//    texture found neither as ".tex" nor as ".dds", E_OUTOFMEMORY failed
//    buffer).  What it made stays until ReleaseStockN, which is safe after a
//    partial build and when called twice.
//  LayStockNOnTrack: moves the leading coupling end by the train's travel
//    and lays the seven track points behind it; returns the vehicle with its
//    ends, centre, view pose and pending lane.  An instance outside the pool
//    comes back unchanged.
//  CheckStockNBufferStop: BUFFER_STOP_PUSH_FORWARD when point 0 or 6 stands
//    on lane code 48, else BUFFER_STOP_PUSH_BACK on 49, else BUFFER_STOP_NONE.
//  UpdateStockNSound: requests the rolling noise, the two brake squeals and
//    their pitch on the train's channels and plays rail-joint clicks near the
//    listener.  The time argument is not read.
//  RenderStockN: draws two bogies with their wheels, the ground shadow and
//    the body, each group only within drawDistance sections of the camera.
//    The frame time is not read.
//  DrawStockNWheel: one wheel under the world transform in force; tread and
//    flange when `detailed` is nonzero, else the plain wheel.
//  UpdateStockNShadow: rewrites the positions of the shared ground-shadow
//    pair for a yaw in radians and a shadow length per unit of height
//    (sunShadowFactor); 0, or E_FAIL when a lock fails.

// ---- type 1001 ----
HRESULT BuildStock001(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock001();
VehicleState LayStock001OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock001BufferStop(int32_t instance);
void UpdateStock001Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock001(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime, int32_t drawDistance, float sunShadowFactor);
void DrawStock001Wheel(IDirect3DDevice8* device, uint8_t detailed);
HRESULT UpdateStock001Shadow(float yaw, float sunShadowFactor);

// ---- type 1002 ----
HRESULT BuildStock002(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock002();
VehicleState LayStock002OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock002BufferStop(int32_t instance);
void UpdateStock002Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock002(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime, int32_t drawDistance, float sunShadowFactor);
void DrawStock002Wheel(IDirect3DDevice8* device, uint8_t detailed);
HRESULT UpdateStock002Shadow(float yaw, float sunShadowFactor);

// ---- type 1003 ----
HRESULT BuildStock003(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock003();
VehicleState LayStock003OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock003BufferStop(int32_t instance);
void UpdateStock003Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock003(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime, int32_t drawDistance, float sunShadowFactor);
void DrawStock003Wheel(IDirect3DDevice8* device, uint8_t detailed);
HRESULT UpdateStock003Shadow(float yaw, float sunShadowFactor);

// ---- type 1004 ----
HRESULT BuildStock004(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock004();
VehicleState LayStock004OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock004BufferStop(int32_t instance);
void UpdateStock004Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock004(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime, int32_t drawDistance, float sunShadowFactor);
void DrawStock004Wheel(IDirect3DDevice8* device, uint8_t detailed);
HRESULT UpdateStock004Shadow(float yaw, float sunShadowFactor);

// ---- type 1005 ----
HRESULT BuildStock005(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock005();
VehicleState LayStock005OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock005BufferStop(int32_t instance);
void UpdateStock005Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock005(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime, int32_t drawDistance, float sunShadowFactor);
void DrawStock005Wheel(IDirect3DDevice8* device, uint8_t detailed);
HRESULT UpdateStock005Shadow(float yaw, float sunShadowFactor);

// ---- type 1006 ----
HRESULT BuildStock006(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock006();
VehicleState LayStock006OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock006BufferStop(int32_t instance);
void UpdateStock006Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock006(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime, int32_t drawDistance, float sunShadowFactor);
void DrawStock006Wheel(IDirect3DDevice8* device, uint8_t detailed);
HRESULT UpdateStock006Shadow(float yaw, float sunShadowFactor);

// ---- type 1007 ----
HRESULT BuildStock007(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock007();
VehicleState LayStock007OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock007BufferStop(int32_t instance);
void UpdateStock007Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock007(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime, int32_t drawDistance, float sunShadowFactor);
void DrawStock007Wheel(IDirect3DDevice8* device, uint8_t detailed);
HRESULT UpdateStock007Shadow(float yaw, float sunShadowFactor);
