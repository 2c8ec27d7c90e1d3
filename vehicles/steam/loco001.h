// The articulated steam locomotive (vehicle type 1): its model, sounds and
// particle emitters, built with the device objects, and its per-frame
// lay-out, buffer-stop check, sound, emitters and drawing.  Per-instance
// state lives in this module.
#pragma once

#include <cstdint>

#include "app/frame_records.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

constexpr int LOCO001_POOL = 5;  // instances

HRESULT BuildLoco001(IDirect3DDevice8* device, IDirectSound8* directSound);
// Safe after a partial build and when called twice.
void ReleaseLoco001();

VehicleState LayLoco001OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckLoco001BufferStop(int32_t instance);
// The front engine unit's last exhaust beat, 0..3.
int32_t GetLoco001ExhaustBeat(int32_t instance);

void UpdateLoco001Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs,
                        SoundListener listener, float frameTime, int32_t listenMode);

// The six particle emitters of every instance.
void UpdateLoco001Smoke(ViewState camera, float frameTime, float cameraYaw);
void UpdateLoco001ReleaseVapour(ViewState camera, float frameTime, float cameraYaw);
void UpdateLoco001FrontVapourA(ViewState camera, float frameTime, float cameraYaw);
void UpdateLoco001FrontVapourB(ViewState camera, float frameTime, float cameraYaw);
void UpdateLoco001RearVapourA(ViewState camera, float frameTime, float cameraYaw);
void UpdateLoco001RearVapourB(ViewState camera, float frameTime, float cameraYaw);

ParticleDrawEntry RenderLoco001(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, TrainState train,
                                VehicleState vehicle, float frameTime);
void RenderLoco001Particles(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera,
                            IDirect3DTexture8* smokeTexture, IDirect3DTexture8* vapourTexture, int32_t viewQuadrant,
                            int32_t instance);
