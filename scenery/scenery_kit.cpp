#include "scenery/scenery_kit.h"

#include <cstdio>

#include "app/loaders.h"
#include "app/result_codes.h"

HRESULT LoadTextureTexOrDds(IDirect3DDevice8* device, const char* name, UINT mipLevels,
                            IDirect3DTexture8** texture)
{
    char file[32];
    std::snprintf(file, sizeof file, "%s.tex", name);
    if (SUCCEEDED(LoadTextureFile(device, file, texture, mipLevels, D3DFMT_UNKNOWN))) return S_OK;
    std::snprintf(file, sizeof file, "%s.dds", name);
    if (SUCCEEDED(LoadTextureFile(device, file, texture, mipLevels, D3DFMT_UNKNOWN))) return S_OK;
    return ERR_MEDIA_LOAD;
}

HRESULT BuildMeshSlot(IDirect3DDevice8* device, const MeshSlot& slot, IDirect3DVertexBuffer8** buffer)
{
    if (FAILED(device->CreateVertexBuffer(static_cast<UINT>(slot.vertices) * SCENE_VERTEX_STRIDE, 0,
                                          SCENE_VERTEX_FVF, D3DPOOL_DEFAULT, buffer)))
        return E_OUTOFMEMORY;
    BYTE* data = nullptr;
    if (FAILED((*buffer)->Lock(0, 0, &data, 0))) return E_FAIL;
    VertexSink sink(reinterpret_cast<SceneVertex*>(data), slot.vertices);
    slot.build(sink);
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

D3DXMATRIX RotY(float angle)
{
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, angle);
    return m;
}
D3DXMATRIX RotX(float angle)
{
    D3DXMATRIX m;
    D3DXMatrixRotationX(&m, angle);
    return m;
}
D3DXMATRIX RotZ(float angle)
{
    D3DXMATRIX m;
    D3DXMatrixRotationZ(&m, angle);
    return m;
}
D3DXMATRIX Translate(float x, float y, float z)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}
D3DXMATRIX operator*(const D3DXMATRIX& a, const D3DXMATRIX& b)
{
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
}
