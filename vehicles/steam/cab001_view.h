// The steam locomotive's cab interior (type 1), drawn in cab view.
#pragma once

#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

HRESULT BuildCab001View(IDirect3DDevice8* device, IDirectSound8* directSound);
// Safe when nothing, or only part, was built.
void ReleaseCab001View();
// cabgen1 and cabgen2 are the shared cab panel textures; nothing is drawn
// unless the cab lies within drawDistance sections of the camera.
void RenderCab001View(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, IDirect3DTexture8* cabgen1,
                      IDirect3DTexture8* cabgen2, TrainState train, VehicleState vehicle, float frameTime,
                      int32_t drawDistance);
// The first parts RenderCab001View draws, before any it draws with alpha
// reference 0 (the see-through ones), for drawing before the world with
// states that keep the colour (see DrawCabOccluders); nothing when
// RenderCab001View would draw nothing.
void RenderCab001Occluders(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                           int32_t drawDistance);
