// Building and releasing the diesel locomotive's device objects: per
// instance its four sounds and its exhaust buffer, the texture "Loco101a",
// and the 125 model parts.
#include <array>

#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_parts.h"
#include "vehicles/diesel/loco101_state.h"
#include "core/device_objects.h"
#include "trains/sound_channels.h"

Loco101Statics loco101Statics;
const char* const LOCO101_TEXTURE_NAME = "Loco101a";

namespace {

// A silent sound buffer from a wave resource, or E_FAIL; a horn is started
// looping, never to be stopped (only its volume and frequency change).
HRESULT LoadSound(IDirectSound8* directSound, const char* name, bool loop, IDirectSoundBuffer8** buffer)
{
    HRESULT hr;
    if (FAILED(hr = LoadSilentWave(directSound, name, buffer))) return hr;
    if (loop) (*buffer)->Play(0, 0, DSBPLAY_LOOPING);
    return S_OK;
}

HRESULT BuildInstanceSounds(IDirectSound8* directSound, Loco101Instance& loco)
{
    loco.brake1Volume = SOUND_SILENT;
    loco.brake2Volume = SOUND_SILENT;
    loco.horn1Volume = SOUND_SILENT;
    loco.horn2Volume = SOUND_SILENT;
    HRESULT hr;
    if (FAILED(hr = LoadSound(directSound, "tracksound1", false, &loco.trackSound1))) return hr;
    if (FAILED(hr = LoadSound(directSound, "tracksound2", false, &loco.trackSound2))) return hr;
    if (FAILED(hr = LoadSound(directSound, "horn1", true, &loco.horn1Sound))) return hr;
    return LoadSound(directSound, "horn2", true, &loco.horn2Sound);
}

// A failed lock leaves the new buffer in its slot, unfilled, for the release.
HRESULT BuildPart(IDirect3DDevice8* device, const Loco101Part& part)
{
    return FillNewSceneBuffer(device, part.vertices, &loco101Statics.parts[part.slot], [&](SceneVertex* first) {
        MeshWriter writer(first, part.vertices);
        part.build(writer);
    });
}

}  // namespace

HRESULT BuildLoco101(IDirect3DDevice8* device, IDirectSound8* directSound)
{
    HRESULT hr;
    for (Loco101Instance& loco : loco101Statics.instances)
        if (FAILED(hr = BuildInstanceSounds(directSound, loco))) return hr;
    // One mip level, the file's format.
    if (FAILED(hr = LoadTextureTexOrDds(device, LOCO101_TEXTURE_NAME, 1, &loco101Statics.texture))) return hr;
    for (Loco101Instance& loco : loco101Statics.instances)
        if (FAILED(hr = CreateSceneBuffer(device, LOCO101_SMOKE_VERTICES, &loco.smokeBuffer))) return hr;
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
    // Indexed by slot and filled on first use: every draw looks its part up.
    // The first table entry of a slot wins.
    static const std::array<const Loco101Part*, LOCO101_PART_SLOTS> bySlot = [] {
        std::array<const Loco101Part*, LOCO101_PART_SLOTS> table{};
        for (auto group : {Loco101RunningGearParts(), Loco101BodyParts(), Loco101FittingParts()})
            for (const Loco101Part& part : group)
                if (part.slot >= 0 && part.slot < LOCO101_PART_SLOTS && !table[part.slot]) table[part.slot] = &part;
        return table;
    }();
    return slot >= 0 && slot < LOCO101_PART_SLOTS ? bySlot[slot] : nullptr;
}
