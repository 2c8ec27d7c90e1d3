// The lineside objects: their meshes and textures, built with the device
// objects, and their placement and drawing per object record.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"
#include "route/route_model.h"
#include "trains/vehicle_state.h"

HRESULT BuildObjectMeshes(IDirect3DDevice8* device);
// Safe after a partial build.
void ReleaseObjectMeshes();

// Draws one object record and returns it with its animation state advanced;
// the caller stores it back over the table entry.  drawDistance is the
// setting the camera window was laid for; shadows are sunShadowFactor long
// per unit of height.  A record whose X names a grid row, band or patch
// outside the window is skipped: nothing set, nothing drawn.
ObjectRecord DrawObject(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, PlanPosition cameraPlan,
                        ObjectRecord object, float frameTime, float sectionStartHeading, float cameraYaw,
                        int32_t drawDistance, float sunShadowFactor);
// The 3-D fittings of a track tile (lane codes 38 to 41, 48 and 49), for
// tiles of the camera window laid for drawDistance.
void DrawTrackFittings(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, int32_t laneCode,
                       int32_t lane, int32_t section, float sectionMidHeading, int32_t drawDistance);
