// Building and releasing the steam locomotive's device objects: per
// instance its sounds and particle buffers and its starting crank angles,
// the four textures, and the 195 model buffers of the four mesh arrays.
#include <cstdio>

#include "core/angles.h"
#include "core/loaders.h"
#include "core/random.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_mesh_kit.h"
#include "vehicles/steam/loco001_state.h"
#include "core/device_objects.h"

// A global, so every texture, buffer and sound pointer is null until the builder fills it, and is
// null again for any step the builder never reached.
Loco001Statics loco001Statics;
// Index t names the file loaded into textures[t] and drawn with mesh array t.
const char* const LOCO001_TEXTURE_NAMES[LOCO001_MESH_ARRAYS] = {"loco001a", "loco001b", "loco001c", "loco001d"};

namespace {

// DirectSound's lowest volume, -100 dB; brakes and whistle start inaudible.
constexpr LONG SILENT = -10000;  // hundredths of a decibel

// Crank angles start at r x pi / 16383 for a random r of 0..32767: 0 to
// just above 2 pi (two values reach the fifth quarter turn).
constexpr float CRANK_START_SCALE_DIVISOR = 16383.0f;

// Buffer 0 holds the smoke ring and buffers 1 to 5 the vapour rings, each ring
// VERTICES_PER_PARTICLE vertices per particle.
constexpr UINT PARTICLE_BUFFER_VERTICES[PARTICLE_BUFFER_COUNT] = {
    SMOKE_RING_PARTICLES * VERTICES_PER_PARTICLE,  VAPOUR_RING_PARTICLES * VERTICES_PER_PARTICLE,
    VAPOUR_RING_PARTICLES * VERTICES_PER_PARTICLE, VAPOUR_RING_PARTICLES * VERTICES_PER_PARTICLE,
    VAPOUR_RING_PARTICLES * VERTICES_PER_PARTICLE, VAPOUR_RING_PARTICLES * VERTICES_PER_PARTICLE,
};

// Loads in a fixed order and returns at the first failure; buffers already loaded stay in the
// instance for ReleaseLoco001.
HRESULT BuildInstanceSounds(IDirectSound8* directSound, Loco001Instance& loco)
{
    HRESULT hr;
    if (FAILED(hr = LoadSilentWave(directSound, "tracksound1", &loco.trackSound1))) return hr;
    if (FAILED(hr = LoadSilentWave(directSound, "tracksound2", &loco.trackSound2))) return hr;
    if (FAILED(hr = LoadSilentWave(directSound, "whistle", &loco.whistleBuffer))) return hr;
    loco.whistleBuffer->Play(0, 0, DSBPLAY_LOOPING);  // never stopped; only its volume changes
    for (int copy = 0; copy < LOCO001_CHUG_COPIES; ++copy)
        for (int n = 0; n < LOCO001_CHUG_SOUNDS; ++n) {
            char name[16];
            // Every copy loads the same files, chug0 up to chug(LOCO001_CHUG_SOUNDS - 1).
            std::snprintf(name, sizeof name, "chug%d", n);
            if (FAILED(hr = LoadSilentWave(directSound, name, &loco.chugBuffers[copy][n]))) return hr;
        }
    return S_OK;
}

// The new buffer and the writer are both sized by slot.vertices, so the builder fills exactly the
// buffer it gets.
HRESULT BuildMeshSlot(IDirect3DDevice8* device, const Loco001MeshSlot& slot, IDirect3DVertexBuffer8** buffer)
{
    return FillNewSceneBuffer(device, slot.vertices, buffer, [&](SceneVertex* data) {
        MeshWriter writer(data, slot.vertices);
        slot.build(writer);
    });
}

}  // namespace

HRESULT BuildLoco001(IDirect3DDevice8* device, IDirectSound8* directSound)
{
    HRESULT hr;
    // The first pass does each instance's sounds, so a sound failure returns before any texture or
    // buffer is made.
    for (Loco001Instance& loco : loco001Statics.instances) {
        loco.brake1Volume = SILENT;
        loco.brake2Volume = SILENT;
        loco.whistleVolume = SILENT;
        loco.frontCrankAngle = static_cast<float>(NextRandom()) * HALF_TURN / CRANK_START_SCALE_DIVISOR;
        loco.rearCrankAngle = static_cast<float>(NextRandom()) * HALF_TURN / CRANK_START_SCALE_DIVISOR;
        // The beat is the crank's quarter turn, counted from 0: r = 16383 gives angle pi and beat
        // 2; r = 32767 gives just over 2 pi and beat 4.
        loco.lastExhaustBeat = static_cast<int32_t>(loco.frontCrankAngle / QUARTER_TURN);
        if (FAILED(hr = BuildInstanceSounds(directSound, loco))) return hr;
    }
    for (int t = 0; t < LOCO001_MESH_ARRAYS; ++t)
        if (FAILED(hr = LoadTextureTexOrDds(device, LOCO001_TEXTURE_NAMES[t], 1, &loco001Statics.textures[t])))
            return hr;
    for (Loco001Instance& loco : loco001Statics.instances)
        for (int b = 0; b < PARTICLE_BUFFER_COUNT; ++b)
            if (FAILED(hr = CreateSceneBuffer(device, PARTICLE_BUFFER_VERTICES[b], &loco.particleBuffers[b])))
                return hr;
    // Only the slots each table lists get a buffer; the others in meshes stay null.
    for (int array = 0; array < LOCO001_MESH_ARRAYS; ++array)
        for (const Loco001MeshSlot& slot : Loco001MeshTable(array))
            if (FAILED(hr = BuildMeshSlot(device, slot, &loco001Statics.meshes[array][slot.slot]))) return hr;
    return S_OK;
}

void ReleaseLoco001()
{
    for (Loco001Instance& loco : loco001Statics.instances) {
        ReleaseOnce(loco.whistleBuffer);
        ReleaseOnce(loco.trackSound1);
        ReleaseOnce(loco.trackSound2);
        for (auto& copy : loco.chugBuffers)
            for (IDirectSoundBuffer8*& chug : copy) ReleaseOnce(chug);
    }
    for (IDirect3DTexture8*& texture : loco001Statics.textures) ReleaseOnce(texture);
    // Walks every slot of every array, filled or not, since the tables list only the filled ones.
    for (int slot = 0; slot < LOCO001_MESH_SLOTS; ++slot)
        for (auto& array : loco001Statics.meshes) ReleaseOnce(array[slot]);
    for (Loco001Instance& loco : loco001Statics.instances)
        for (IDirect3DVertexBuffer8*& buffer : loco.particleBuffers) ReleaseOnce(buffer);
}
