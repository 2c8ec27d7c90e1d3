// The landmarks: distant hills, masts and boards, built with the device
// objects and drawn per landmark record.
#pragma once

#include "platform/d3d8.h"
#include "route/route_model.h"
#include "trains/vehicle_state.h"

HRESULT BuildLandmarkMeshes(IDirect3DDevice8* device);
// Safe after a partial build.
void ReleaseLandmarkMeshes();

// Draws one landmark record (the frame render calls it only within the
// record's section range); a billboard faces the camera yaw, and a horizon
// record moves the horizon fan to its height instead.
void DrawLandmark(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, PlanPosition cameraPlan,
                  LandmarkRecord landmark, float sectionStartHeading, float cameraYaw,
                  IDirect3DVertexBuffer8* horizonFan);
