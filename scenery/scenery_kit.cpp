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

SceneVertex* LockVertices(IDirect3DVertexBuffer8* buffer, int count)
{
    if (buffer == nullptr || buffer->GetLength() < static_cast<UINT>(count) * SCENE_VERTEX_STRIDE) return nullptr;
    BYTE* data = nullptr;
    if (FAILED(buffer->Lock(0, 0, &data, 0)) || data == nullptr) return nullptr;
    return reinterpret_cast<SceneVertex*>(data);
}

void DrawWholeBuffer(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer, D3DPRIMITIVETYPE primitive)
{
    if (buffer == nullptr) return;
    const UINT vertices = buffer->GetLength() / SCENE_VERTEX_STRIDE;
    if (vertices < 3) return;
    device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
    device->DrawPrimitive(primitive, 0, vertices - 2);
}

}  // namespace scenery
