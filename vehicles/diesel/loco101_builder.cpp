// Building and releasing the diesel locomotive's device objects: per
// instance its four sounds and its exhaust buffer, the texture "Loco101a",
// and the 125 model parts.
#include "app/loaders.h"
#include "app/result_codes.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_parts.h"
#include "vehicles/diesel/loco101_state.h"

Loco101Statics loco101Statics;

namespace {

constexpr LONG SILENT = -10000;  // hundredths of a decibel

template <typename T>
void ReleaseOnce(T*& object)
{
    if (!object) return;
    object->Release();
    object = nullptr;
}

// A silent sound buffer from a wave resource, or E_FAIL; a horn is started
// looping, never to be stopped (only its volume and frequency change).
HRESULT LoadSound(IDirectSound8* directSound, const char* name, bool loop, IDirectSoundBuffer8** buffer)
{
    *buffer = LoadWaveBuffer(directSound, name);
    if (!*buffer) return E_FAIL;
    (*buffer)->SetVolume(SILENT);
    if (loop) (*buffer)->Play(0, 0, DSBPLAY_LOOPING);
    return S_OK;
}

HRESULT BuildInstanceSounds(IDirectSound8* directSound, Loco101Instance& loco)
{
    loco.brake1Volume = SILENT;
    loco.brake2Volume = SILENT;
    loco.horn1Volume = SILENT;
    loco.horn2Volume = SILENT;
    HRESULT hr;
    if (FAILED(hr = LoadSound(directSound, "tracksound1", false, &loco.trackSound1))) return hr;
    if (FAILED(hr = LoadSound(directSound, "tracksound2", false, &loco.trackSound2))) return hr;
    if (FAILED(hr = LoadSound(directSound, "horn1", true, &loco.horn1Sound))) return hr;
    return LoadSound(directSound, "horn2", true, &loco.horn2Sound);
}

// "Loco101a.tex", else "Loco101a.dds": one mip level, the file's format.
HRESULT LoadTexture(IDirect3DDevice8* device, IDirect3DTexture8** texture)
{
    if (SUCCEEDED(LoadTextureFile(device, "Loco101a.tex", texture, 1, D3DFMT_UNKNOWN))) return S_OK;
    if (SUCCEEDED(LoadTextureFile(device, "Loco101a.dds", texture, 1, D3DFMT_UNKNOWN))) return S_OK;
    return ERR_MEDIA_LOAD;
}

HRESULT CreateBuffer(IDirect3DDevice8* device, UINT vertices, IDirect3DVertexBuffer8** buffer)
{
    if (FAILED(device->CreateVertexBuffer(vertices * SCENE_VERTEX_STRIDE, 0, SCENE_VERTEX_FVF, D3DPOOL_DEFAULT,
                                          buffer)))
        return E_OUTOFMEMORY;
    return S_OK;
}

// A failed lock leaves the new buffer in its slot, unfilled, for the release.
HRESULT BuildPart(IDirect3DDevice8* device, const Loco101Part& part)
{
    IDirect3DVertexBuffer8** buffer = &loco101Statics.parts[part.slot];
    HRESULT hr;
    if (FAILED(hr = CreateBuffer(device, static_cast<UINT>(part.vertices), buffer))) return hr;
    BYTE* data = nullptr;
    if (FAILED((*buffer)->Lock(0, 0, &data, 0))) return E_FAIL;
    MeshWriter writer(reinterpret_cast<SceneVertex*>(data), part.vertices);
    part.build(writer);
    (*buffer)->Unlock();
    return S_OK;
}

}  // namespace

HRESULT BuildLoco101(IDirect3DDevice8* device, IDirectSound8* directSound)
{
    HRESULT hr;
    for (Loco101Instance& loco : loco101Statics.instances)
        if (FAILED(hr = BuildInstanceSounds(directSound, loco))) return hr;
    if (FAILED(hr = LoadTexture(device, &loco101Statics.texture))) return hr;
    for (Loco101Instance& loco : loco101Statics.instances)
        if (FAILED(hr = CreateBuffer(device, LOCO101_SMOKE_VERTICES, &loco.smokeBuffer))) return hr;
    for (auto group : {Loco101RunningGearParts(), Loco101BodyParts(), Loco101FittingParts()})
        for (const Loco101Part& part : group)
            if (FAILED(hr = BuildPart(device, part))) return hr;
    return S_OK;
}

void ReleaseLoco101()
{
    for (Loco101Instance& loco : loco101Statics.instances) {
        ReleaseOnce(loco.horn1Sound);
        ReleaseOnce(loco.horn2Sound);
        ReleaseOnce(loco.trackSound1);
        ReleaseOnce(loco.trackSound2);
    }
    ReleaseOnce(loco101Statics.texture);
    for (IDirect3DVertexBuffer8*& part : loco101Statics.parts) ReleaseOnce(part);
    for (Loco101Instance& loco : loco101Statics.instances) ReleaseOnce(loco.smokeBuffer);
}

const Loco101Part* FindLoco101Part(int slot)
{
    for (auto group : {Loco101RunningGearParts(), Loco101BodyParts(), Loco101FittingParts()})
        for (const Loco101Part& part : group)
            if (part.slot == slot) return &part;
    return nullptr;
}
