// Device-object chores of the vehicle and scenery builders: releasing a held
// object once, loading a silent wave buffer, loading a texture file under
// either of its two extensions, and creating a scene vertex buffer and
// filling it through one whole lock.
#pragma once

#include <string>

#include "core/loaders.h"
#include "core/result_codes.h"
#include "core/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"

// Releases a held object and empties the holder; an empty one is skipped,
// so a release after a partial build, or twice, is safe.
template <typename T>
void ReleaseOnce(T*& object)
{
    if (object) {
        object->Release();
        object = nullptr;
    }
}

// The buffer of a wave resource, set silent until its sound is first
// heard; E_FAIL when the resource does not load.
inline HRESULT LoadSilentWave(IDirectSound8* directSound, const char* name, IDirectSoundBuffer8** buffer)
{
    *buffer = LoadWaveBuffer(directSound, name);
    if (!*buffer) return E_FAIL;
    (*buffer)->SetVolume(DSBVOLUME_MIN);
    return S_OK;
}

// "<name>.tex", else "<name>.dds", with the file's own format; ERR_MEDIA_LOAD
// when neither loads.
inline HRESULT LoadTextureTexOrDds(IDirect3DDevice8* device, const char* name, UINT mipLevels,
                                   IDirect3DTexture8** texture)
{
    for (const char* extension : TEXTURE_FILE_EXTENSIONS) {
        const std::string file = std::string(name) + extension;
        if (SUCCEEDED(LoadTextureFile(device, file.c_str(), texture, mipLevels, D3DFMT_UNKNOWN))) return S_OK;
    }
    return ERR_MEDIA_LOAD;
}

// A buffer of `vertices` scene vertices, default pool, no usage flags;
// E_OUTOFMEMORY when it cannot be created.
inline HRESULT CreateSceneBuffer(IDirect3DDevice8* device, UINT vertices, IDirect3DVertexBuffer8** buffer)
{
    if (FAILED(device->CreateVertexBuffer(vertices * SCENE_VERTEX_STRIDE, 0, SCENE_VERTEX_FVF, D3DPOOL_DEFAULT,
                                          buffer)))
        return E_OUTOFMEMORY;
    return S_OK;
}

// Creates the buffer, locks it whole, lets fill(SceneVertex* first) write its
// `vertices` vertices and unlocks it.  E_OUTOFMEMORY when it cannot be
// created, E_FAIL when it cannot be locked; the buffer stays in *buffer
// either way, for the release.
template <typename Fill>
HRESULT FillNewSceneBuffer(IDirect3DDevice8* device, int vertices, IDirect3DVertexBuffer8** buffer, Fill fill)
{
    HRESULT hr;
    if (FAILED(hr = CreateSceneBuffer(device, static_cast<UINT>(vertices), buffer))) return hr;
    BYTE* data = nullptr;
    if (FAILED((*buffer)->Lock(0, 0, &data, 0)) || !data) return E_FAIL;
    fill(reinterpret_cast<SceneVertex*>(data));
    (*buffer)->Unlock();
    return S_OK;
}
