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
// the caller stores it back over the table entry.
ObjectRecord DrawObject(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, PlanPosition cameraPlan,
                        ObjectRecord object, float frameTime, float sectionStartHeading, float cameraYaw);
// The 3-D fittings of a track tile (lane codes 38 to 41, 48 and 49).
void DrawTrackFittings(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, int32_t laneCode,
                       int32_t lane, int32_t section, float sectionMidHeading);
