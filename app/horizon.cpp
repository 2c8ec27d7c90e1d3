/*
 * Draws the sky backdrop: SKY_QUAD_COUNT textured quads, each from its own buffer, followed by a
 * horizon fan over them. The fan's height is moved by rewriting the y of each of its vertices.
 */
#include "app/horizon.h"

#include "app/scene_geometry.h"
#include "app/sim_application.h"

namespace {
constexpr UINT SKY_QUAD_PRIMITIVES = 2;      // triangle strip of 4 vertices
constexpr UINT HORIZON_FAN_PRIMITIVES = 12;  // triangle fan of 14 vertices
}  // namespace

void SetHorizonHeight(IDirect3DVertexBuffer8* horizonFan, float y)
{
    BYTE* data = nullptr;
    // Locking with offset and size 0 maps the whole buffer. A null buffer or a failed lock leaves
    // the heights as they were.
    if (horizonFan == nullptr || FAILED(horizonFan->Lock(0, 0, &data, 0))) return;
    SceneVertex* v = reinterpret_cast<SceneVertex*>(data);
    for (int32_t i = 0; i < HORIZON_FAN_VERTICES; ++i) v[i].y = y;
    horizonFan->Unlock();
}

D3DMATRIX MakeIdentityMatrix(D3DMATRIX)
{
    D3DMATRIX identity{};
    identity._11 = identity._22 = identity._33 = identity._44 = 1.0f;
    return identity;
}

void DrawSkyPanorama(IDirect3DDevice8* device, const SceneResources& scene)
{
    for (int32_t q = 0; q < SKY_QUAD_COUNT; ++q) {
        device->SetTexture(0, scene.backgroundTextures[q]);
        device->SetStreamSource(0, scene.skyQuadBuffers[q], SCENE_VERTEX_STRIDE);
        device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, SKY_QUAD_PRIMITIVES);
    }
    // The fan is drawn after the quads, with whatever render states the caller has set.
    device->SetTexture(0, scene.horizonTexture);
    device->SetStreamSource(0, scene.horizonFanBuffer, SCENE_VERTEX_STRIDE);
    device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, HORIZON_FAN_PRIMITIVES);
}

void SimApplication::SetHorizonHeight(float y)
{
    ::SetHorizonHeight(scene.horizonFanBuffer, y);
}
