// Until the landmark meshes are built: nothing to build, release or draw.
#include "scenery/landmarks.h"

HRESULT BuildLandmarkMeshes(IDirect3DDevice8*) { return S_OK; }
void ReleaseLandmarkMeshes() {}
void DrawLandmark(IDirect3DDevice8*, D3DMATRIX, ViewState, PlanPosition, LandmarkRecord, float) {}
