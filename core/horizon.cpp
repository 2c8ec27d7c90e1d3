/*
 * Rewrites the horizon fan's heights in place through a lock of its vertex buffer, and builds a
 * fresh 4 x 4 identity matrix.
 */
#include "core/horizon.h"

#include "core/scene_vertex.h"

void SetHorizonHeight(IDirect3DVertexBuffer8* horizonFan, float y)
{
    BYTE* data = nullptr;
    if (horizonFan == nullptr || FAILED(horizonFan->Lock(0, 0, &data, 0))) return;
    SceneVertex* v = reinterpret_cast<SceneVertex*>(data);
    // Only y changes; the loop takes the buffer to hold at least 14 SceneVertex records from its
    // start.
    for (int32_t i = 0; i < HORIZON_FAN_VERTICES; ++i) v[i].y = y;
    horizonFan->Unlock();
}

D3DMATRIX MakeIdentityMatrix(D3DMATRIX)
{
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    return identity;
}
