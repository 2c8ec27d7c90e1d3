// The diesel locomotive's cab interior (type 101), drawn in cab view.
#pragma once

#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

HRESULT BuildCab101View(IDirect3DDevice8* device, IDirectSound8* directSound);
// Safe when nothing, or only part, was built.
void ReleaseCab101View();
// cabgen3 to cabgen5 are the shared cab panel textures; nothing is drawn
// unless the cab lies within drawDistance sections of the camera.
void RenderCab101View(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, IDirect3DTexture8* cabgen3,
                      IDirect3DTexture8* cabgen4, IDirect3DTexture8* cabgen5, TrainState train, VehicleState vehicle,
                      float frameTime, int32_t drawDistance);
// The first parts RenderCab101View draws, before any it draws with alpha
// reference 0 (the see-through ones), for drawing before the world with
// states that keep the colour (see DrawCabOccluders); nothing when
// RenderCab101View would draw nothing.
void RenderCab101Occluders(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                           int32_t drawDistance);
