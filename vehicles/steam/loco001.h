// The articulated steam locomotive (vehicle type 1): its model, textures,
// sounds and particle buffers, built with the device objects, and its
// per-frame lay-out on 19 track points, buffer-stop check, sound, particle
// emitters, valve gear, wheels, ground shadows and drawing.  All state lives
// in this module (vehicles/steam/loco001_state.h), per instance of a pool
// of five.
#pragma once

#include <cstdint>

#include "core/frame_records.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

constexpr int LOCO001_POOL = 5;  // instances

// Creates every device object of the module; 0, else the code of the first
// step that failed (E_FAIL missing sound, ERR_MEDIA_LOAD missing texture,
// E_OUTOFMEMORY buffer creation, E_FAIL lock).  Nothing is released on
// failure: ReleaseLoco001 frees what was made.
HRESULT BuildLoco001(IDirect3DDevice8* device, IDirectSound8* directSound);
// Safe after a partial build and when called twice.
void ReleaseLoco001();

// Moves the leading coupling end by the train's travel and lays the 19
// points behind it; returns the vehicle with its ends, centre, view pose and
// cab eye filled.  An instance outside the pool returns the record unchanged.
VehicleState LayLoco001OnTrack(TrainState train, VehicleState vehicle, float timeStep);
// BUFFER_STOP_PUSH_FORWARD when point 0 or 18 stands on lane code 48, else
// BUFFER_STOP_PUSH_BACK on 49, else BUFFER_STOP_NONE.
int32_t CheckLoco001BufferStop(int32_t instance);
// A copy of one of the 19 track points (the cab view asks for point 9).
VehiclePlacement GetLoco001Placement(int32_t instance, int32_t point);
// The front engine unit's last exhaust beat, 0..3 (4 possible right after
// a build).
int32_t GetLoco001ExhaustBeat(int32_t instance);

// The locomotive's sound for one frame: steam, noise, brake and pitch
// requests on the train's channels, the whistle, the exhaust chuffs (a beat
// at every quarter turn of the front crank, which also sets the smoke's puff
// trigger) and the rail-joint clicks while the listener is near.
void UpdateLoco001Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs,
                        SoundListener listener, float frameTime, int32_t listenMode);

// The six particle emitters, each over all five instances: ages, moves and
// emits, and refills the instance's buffer while the emitter's anchor lies
// within the settings' drawDistance of the camera.  Ring lengths follow
// their smokeParticles and vapourParticles; a change clears the rings.
// 0, or E_FAIL at the first buffer that cannot be locked (the later
// instances wait a frame).  The camera yaw is the frame's, before its
// reduction into [0, 2 pi).
HRESULT UpdateLoco001Smoke(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings);
HRESULT UpdateLoco001ReleaseVapour(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings);
HRESULT UpdateLoco001FrontVapourA(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings);
HRESULT UpdateLoco001FrontVapourB(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings);
HRESULT UpdateLoco001RearVapourA(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings);
HRESULT UpdateLoco001RearVapourB(ViewState camera, float frameTime, float cameraYaw, ParticleSettings settings);

// Advances the instance's wheel and crank angles and draws the locomotive
// as seven placed groups, those within drawDistance sections of the camera,
// their ground shadows sunShadowFactor long per unit of height; returns
// where its smoke is to be drawn.
ParticleDrawEntry RenderLoco001(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, TrainState train,
                                VehicleState vehicle, float frameTime, int32_t drawDistance, float sunShadowFactor);
// Draws the six particle rings of one instance at their anchors, blended
// without depth writes, each ring as long as the settings make it; leaves
// the alpha reference at 0x40 and depth writes on.
void RenderLoco001Particles(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera,
                            IDirect3DTexture8* smokeTexture, IDirect3DTexture8* vapourTexture, int32_t viewQuadrant,
                            int32_t instance, ParticleSettings settings);

// Services of the renderer.  Wheel kinds: 0 coupled, 1 driven coupled,
// 2 bogie or truck wheel; any other kind draws nothing.
enum Loco001WheelKind : int32_t {
    LOCO001_WHEEL_COUPLED = 0,
    LOCO001_WHEEL_DRIVEN = 1,
    LOCO001_WHEEL_SMALL = 2,
};
void DrawLoco001Wheel(IDirect3DDevice8* device, int32_t kind);
// Rewrite the positions of a unit's ground shadow for the yaw the unit is
// drawn with and the shadow length per unit of height; 0, or E_FAIL when a
// lock fails.
HRESULT UpdateLoco001BoilerShadow(float yaw, float sunShadowFactor);
HRESULT UpdateLoco001FrontShadow(float yaw, float sunShadowFactor);
HRESULT UpdateLoco001RearShadow(float yaw, float sunShadowFactor);
// Rewrite the valve-gear rods of side A (left, -x) or B (right) of an engine
// unit for a crank angle (radians) and reverser term; 0, or the failure of
// the first lock that failed.
HRESULT UpdateLoco001ValveGearA(float crankAngle, float reverser);
HRESULT UpdateLoco001ValveGearB(float crankAngle, float reverser);
