// Building and releasing the diesel cab's device objects: the texture
// "cab101a", then the 141 model buffers, shell C0..C63, control stand
// A0..A59 and furniture B0..B16, in that order.
#include "app/loaders.h"
#include "app/result_codes.h"
#include "vehicles/diesel/cab101_view.h"
#include "vehicles/diesel/cab101_view_parts.h"

Cab101Statics cab101Statics;

namespace {

template <typename T>
void ReleaseOnce(T*& object)
{
    if (!object) return;
    object->Release();
    object = nullptr;
}

// "cab101a.tex", else "cab101a.dds": one mip level, the file's format.
HRESULT LoadTexture(IDirect3DDevice8* device, IDirect3DTexture8** texture)
{
    if (SUCCEEDED(LoadTextureFile(device, "cab101a.tex", texture, 1, D3DFMT_UNKNOWN))) return S_OK;
    if (SUCCEEDED(LoadTextureFile(device, "cab101a.dds", texture, 1, D3DFMT_UNKNOWN))) return S_OK;
    return ERR_MEDIA_LOAD;
}

// Create, lock whole, fill, unlock.  A failed creation leaves the slot as
// the device left it; a failed lock leaves the created, unfilled buffer.
HRESULT BuildPart(IDirect3DDevice8* device, const Cab101Part& part, IDirect3DVertexBuffer8** buffer)
{
    if (FAILED(device->CreateVertexBuffer(static_cast<UINT>(part.vertices) * SCENE_VERTEX_STRIDE, 0, SCENE_VERTEX_FVF,
                                          D3DPOOL_DEFAULT, buffer)))
        return E_OUTOFMEMORY;
    BYTE* data = nullptr;
    if (FAILED((*buffer)->Lock(0, 0, &data, 0)) || !data) return E_FAIL;
    MeshWriter writer(reinterpret_cast<SceneVertex*>(data), part.vertices);
    part.build(writer);
    (*buffer)->Unlock();
    return S_OK;
}

HRESULT BuildParts(IDirect3DDevice8* device, std::span<const Cab101Part> parts, IDirect3DVertexBuffer8** slots)
{
    HRESULT hr;
    for (const Cab101Part& part : parts)
        if (FAILED(hr = BuildPart(device, part, &slots[part.slot]))) return hr;
    return S_OK;
}

}  // namespace

IDirect3DVertexBuffer8** Cab101Buffers(int array)
{
    switch (array) {
    case CAB101_SHELL: return cab101Statics.cab101ShellBuffers;
    case CAB101_CONTROLS: return cab101Statics.cab101ControlBuffers;
    case CAB101_FURNITURE: return cab101Statics.cab101FurnitureBuffers;
    default: return nullptr;
    }
}

const Cab101Part* FindCab101Part(int array, int slot)
{
    std::span<const Cab101Part> tables[2];
    switch (array) {
    case CAB101_SHELL:
        tables[0] = Cab101ShellParts();
        tables[1] = Cab101FittingParts();
        break;
    case CAB101_CONTROLS: tables[0] = Cab101ControlParts(); break;
    case CAB101_FURNITURE: tables[0] = Cab101FurnitureParts(); break;
    default: return nullptr;
    }
    for (std::span<const Cab101Part> table : tables)
        for (const Cab101Part& part : table)
            if (part.slot == slot) return &part;
    return nullptr;
}

HRESULT BuildCab101View(IDirect3DDevice8* device, IDirectSound8*)
{
    HRESULT hr;
    if (FAILED(hr = LoadTexture(device, &cab101Statics.cab101Texture))) return hr;
    if (FAILED(hr = BuildParts(device, Cab101ShellParts(), cab101Statics.cab101ShellBuffers))) return hr;
    if (FAILED(hr = BuildParts(device, Cab101FittingParts(), cab101Statics.cab101ShellBuffers))) return hr;
    if (FAILED(hr = BuildParts(device, Cab101ControlParts(), cab101Statics.cab101ControlBuffers))) return hr;
    return BuildParts(device, Cab101FurnitureParts(), cab101Statics.cab101FurnitureBuffers);
}

void ReleaseCab101View()
{
    ReleaseOnce(cab101Statics.cab101Texture);
    for (int i = 0; i < CAB101_SLOTS; ++i) {
        ReleaseOnce(cab101Statics.cab101ShellBuffers[i]);
        ReleaseOnce(cab101Statics.cab101ControlBuffers[i]);
        ReleaseOnce(cab101Statics.cab101FurnitureBuffers[i]);
    }
}
