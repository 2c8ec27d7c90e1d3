// Until the object meshes are built: nothing to build, release or draw.
#include "scenery/objects.h"

HRESULT BuildObjectMeshes(IDirect3DDevice8*) { return S_OK; }
void ReleaseObjectMeshes() {}

ObjectRecord DrawObject(IDirect3DDevice8*, D3DMATRIX, ViewState, PlanPosition, ObjectRecord object, float, float,
                        float)
{
    return object;
}

void DrawTrackFittings(IDirect3DDevice8*, D3DMATRIX, ViewState, int32_t, int32_t, int32_t, float) {}
