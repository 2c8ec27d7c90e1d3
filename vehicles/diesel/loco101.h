// The six-axle diesel locomotive (vehicle type 101): its model, texture,
// sounds and exhaust buffers, built with the device objects, and its
// per-frame lay-out on seven track points, buffer-stop check, engine, horn,
// brake and rail-joint sounds, exhaust smoke and drawing.  All state lives
// in this module (vehicles/diesel/loco101_state.h), per instance of a pool
// of five.
#pragma once

#include <cstdint>

#include "core/frame_records.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

constexpr int LOCO101_POOL = 5;  // instances

// Creates every device object of the module; 0, else the code of the first
// step that failed (E_FAIL missing sound or failed lock, ERR_MEDIA_LOAD
// missing texture, E_OUTOFMEMORY buffer creation).  Nothing is released on
// failure: ReleaseLoco101 frees what was made.
HRESULT BuildLoco101(IDirect3DDevice8* device, IDirectSound8* directSound);
// Safe after a partial build and when called twice.
void ReleaseLoco101();

// Moves the leading coupling end by the train's travel and lays the seven
// points from it; returns the vehicle with its ends, centre, view pose and
// cab eye filled.  An instance outside the pool returns the record unchanged.
VehicleState LayLoco101OnTrack(TrainState train, VehicleState vehicle, float timeStep);
// BUFFER_STOP_PUSH_FORWARD when point 0 or 6 stands on lane code 48, else
// BUFFER_STOP_PUSH_BACK on 49, else BUFFER_STOP_NONE.
int32_t CheckLoco101BufferStop(int32_t instance);
// A copy of one of the seven track points (the cab view asks for point 3).
VehiclePlacement GetLoco101Placement(int32_t instance, int32_t point);

// Posts the engine, sander and brake levels, the engine pitches and the
// Doppler pitch on the train's channels; sounds the horns and the rail-joint
// clicks on the instance's own buffers.
void UpdateLoco101Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs,
                        SoundListener listener, float frameTime, int32_t listenMode);

// Advances the exhaust of every instance, its ring half the smokeParticles
// setting, and rewrites the quads of those within the settings' drawDistance
// of the camera; 0, or E_FAIL when an exhaust buffer cannot be locked (the
// later instances are then left for this frame).
HRESULT UpdateLoco101Smoke(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings);

// Draws the bogies, wheels and body within drawDistance sections of the
// camera, the ground shadow sunShadowFactor long per unit of height;
// returns where its exhaust is to be drawn.
ParticleDrawEntry RenderLoco101(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, TrainState train,
                                VehicleState vehicle, float frameTime, int32_t drawDistance, float sunShadowFactor);
// Draws one instance's exhaust quads from its stack (the vapour texture,
// the view quadrant and vapourParticles are not read).
void RenderLoco101Particles(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera,
                            IDirect3DTexture8* smokeTexture, IDirect3DTexture8* vapourTexture, int32_t viewQuadrant,
                            int32_t instance, ParticleSettings settings);

// Services of the renderer: one wheel with the current world transform
// (`unused` is not read), and the rewrite of the ground shadow's positions
// for the yaw the body is drawn with; 0, or E_FAIL when a lock fails.
void DrawLoco101Wheel(IDirect3DDevice8* device, int32_t unused);
HRESULT UpdateLoco101Shadow(float yaw, float sunShadowFactor);
