/*
 * Fills one mesh slot's vertex buffer by running its writer into a growable VertexSink and copying
 * at most the slot's vertex count into the locked buffer, and draws a buffer whole as one strip or
 * fan.
 */
#include "scenery/scenery_kit.h"

#include <algorithm>
#include <cstring>

namespace scenery {

HRESULT BuildMeshSlot(IDirect3DDevice8* device, const MeshSlot& slot, IDirect3DVertexBuffer8** buffer)
{
    return FillNewSceneBuffer(device, slot.vertices, buffer, [&](SceneVertex* data) {
        VertexSink sink;
        sink.vertices.reserve(static_cast<size_t>(slot.vertices));
        slot.build(sink);
        std::memcpy(data, sink.vertices.data(),
                    std::min(sink.vertices.size(), static_cast<size_t>(slot.vertices)) * sizeof(SceneVertex));
    });
}

void DrawWholeBuffer(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer, D3DPRIMITIVETYPE primitive)
{
    if (buffer == nullptr) return;
    const UINT vertices = buffer->GetLength() / SCENE_VERTEX_STRIDE;
    // Under three vertices there is no triangle to draw; ten vertices make eight triangles.
    if (vertices < 3) return;
    device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
    device->DrawPrimitive(primitive, 0, vertices - 2);
}

}  // namespace scenery
