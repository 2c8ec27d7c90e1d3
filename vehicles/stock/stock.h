// The seven rolling-stock types (vehicle types 1001 to 1007): their models
// and click sounds, built with the device objects, and their per-frame
// lay-out, buffer-stop check, sound and drawing.  Each type has its own
// copy of every operation, named with its number.
#pragma once

#include <cstdint>

#include "app/frame_records.h"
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

// ---- type 1001 ----
HRESULT BuildStock001(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock001();
VehicleState LayStock001OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock001BufferStop(int32_t instance);
void UpdateStock001Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock001(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime);

// ---- type 1002 ----
HRESULT BuildStock002(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock002();
VehicleState LayStock002OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock002BufferStop(int32_t instance);
void UpdateStock002Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock002(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime);

// ---- type 1003 ----
HRESULT BuildStock003(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock003();
VehicleState LayStock003OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock003BufferStop(int32_t instance);
void UpdateStock003Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock003(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime);

// ---- type 1004 ----
HRESULT BuildStock004(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock004();
VehicleState LayStock004OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock004BufferStop(int32_t instance);
void UpdateStock004Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock004(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime);

// ---- type 1005 ----
HRESULT BuildStock005(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock005();
VehicleState LayStock005OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock005BufferStop(int32_t instance);
void UpdateStock005Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock005(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime);

// ---- type 1006 ----
HRESULT BuildStock006(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock006();
VehicleState LayStock006OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock006BufferStop(int32_t instance);
void UpdateStock006Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock006(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime);

// ---- type 1007 ----
HRESULT BuildStock007(IDirect3DDevice8* device, IDirectSound8* directSound);
void ReleaseStock007();
VehicleState LayStock007OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckStock007BufferStop(int32_t instance);
void UpdateStock007Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener);
void RenderStock007(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                    float frameTime);
