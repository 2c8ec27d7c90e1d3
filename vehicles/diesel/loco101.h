// The six-axle diesel locomotive (vehicle type 101): model, sounds and
// exhaust emitter, and its per-frame lay-out, buffer-stop check, sound,
// emitter and drawing.
#pragma once

#include <cstdint>

#include "app/frame_records.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

constexpr int LOCO101_POOL = 5;  // instances

HRESULT BuildLoco101(IDirect3DDevice8* device, IDirectSound8* directSound);
// Safe after a partial build.
void ReleaseLoco101();

VehicleState LayLoco101OnTrack(TrainState train, VehicleState vehicle, float timeStep);
int32_t CheckLoco101BufferStop(int32_t instance);
void UpdateLoco101Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs,
                        SoundListener listener, float frameTime, int32_t listenMode);
void UpdateLoco101Smoke(ViewState camera, float frameTime, float cameraYaw);
ParticleDrawEntry RenderLoco101(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, TrainState train,
                                VehicleState vehicle, float frameTime);
void RenderLoco101Particles(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera,
                            IDirect3DTexture8* smokeTexture, IDirect3DTexture8* vapourTexture, int32_t viewQuadrant,
                            int32_t instance);
