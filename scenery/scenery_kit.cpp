#include "scenery/scenery_kit.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/loaders.h"
#include "app/result_codes.h"

namespace scenery {

HRESULT LoadTextureTexOrDds(IDirect3DDevice8* device, const char* name, UINT mipLevels,
                            IDirect3DTexture8** texture)
{
    for (const char* extension : {".tex", ".dds"}) {
        const std::string file = std::string(name) + extension;
        if (SUCCEEDED(LoadTextureFile(device, file.c_str(), texture, mipLevels, D3DFMT_UNKNOWN))) return S_OK;
    }
    return ERR_MEDIA_LOAD;
}

HRESULT BuildMeshSlot(IDirect3DDevice8* device, const MeshSlot& slot, IDirect3DVertexBuffer8** buffer)
{
    if (FAILED(device->CreateVertexBuffer(static_cast<UINT>(slot.vertices) * SCENE_VERTEX_STRIDE, 0,
                                          SCENE_VERTEX_FVF, D3DPOOL_DEFAULT, buffer)))
        return E_OUTOFMEMORY;
    BYTE* data = nullptr;
    if (FAILED((*buffer)->Lock(0, 0, &data, 0))) return E_FAIL;
    VertexSink sink;
    sink.vertices.reserve(static_cast<size_t>(slot.vertices));
    slot.build(sink);
    std::memcpy(data, sink.vertices.data(),
                std::min(sink.vertices.size(), static_cast<size_t>(slot.vertices)) * sizeof(SceneVertex));
    (*buffer)->Unlock();
    return S_OK;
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
