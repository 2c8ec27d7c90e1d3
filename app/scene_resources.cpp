// Loading and release of the scene's shared resources, in their fixed
// orders.  The vertex buffers' contents are app/scene_geometry.cpp.
#include "app/scene_resources.h"

#include <cstdio>
#include <string>

#include "core/loaders.h"
#include "core/result_codes.h"
#include "app/scene_geometry.h"
#include "app/sim_application.h"
#include "route/route_files.h"
#include "scenery/landmark_meshes.h"
#include "scenery/object_meshes.h"
#include "vehicles/diesel/cab101_view_parts.h"
#include "vehicles/diesel/loco101_state.h"
#include "vehicles/steam/cab001_view_state.h"
#include "vehicles/steam/loco001_state.h"
#include "vehicles/stock/stock_type.h"

namespace {

// Hundredths of a decibel as for the wind: the clicks play at -15 dB and the train buffers start
// at -100 dB, the quietest level DirectSound accepts.
constexpr LONG WIND_VOLUME = -500;     // hundredths of a decibel: the wind loops at -5 dB
constexpr LONG CLICK_VOLUME = -1500;
constexpr LONG SILENT_VOLUME = -10000;

// The train buffers load per train in this order of kinds, into these rows.
struct TrainSoundName {
    const char* name;
    int32_t row;
};
// Eight kinds, loaded for each train in turn; a failure partway leaves the earlier trains' buffers
// held for ReleaseSceneResources.
constexpr TrainSoundName TRAIN_SOUND_LOAD_ORDER[TRAIN_SOUND_ROWS] = {
    {"steam", SOUND_ROW_STEAM},     {"noise", SOUND_ROW_NOISE},     {"coach", SOUND_ROW_COACH},
    {"brake1", SOUND_ROW_BRAKE1},   {"brake2", SOUND_ROW_BRAKE2},   {"diesel1", SOUND_ROW_DIESEL1},
    {"diesel2", SOUND_ROW_DIESEL2}, {"diesel3", SOUND_ROW_DIESEL3},
};

// Track numbers that have A and B layer textures; HasTrackLayersAB searches this list linearly.
constexpr int32_t TRACK_NUMBERS_AB[] = {1, 2, 3, 4, 9, 10, 11, 13, 14, 20};
// Track numbers run from 1 to this value and index the track texture arrays directly, so index 0
// is never loaded or released here.
constexpr int32_t TRACK_NUMBER_LAST = 24;
constexpr UINT TRACK_AB_MIP_LEVELS = 1;
constexpr UINT TRACK_C_MIP_LEVELS = 4;
constexpr UINT BACKGROUND_MIP_LEVELS = 1;

// File loads try ".tex" then ".dds"; Resource loads make one attempt under the bare name.
enum class TextureSource { File, Resource };

// The textures after the track tiles, in load order.
using TextureSlot = IDirect3DTexture8** (*)(SceneResources&);
// The slot function returns the address of the scene member to fill, so this one table drives both
// LoadTextures and StartUpTextureSources; ReleaseSceneResources lists the same members by hand.
struct NamedTexture {
    const char* name;
    TextureSource source;
    UINT mipLevels;
    TextureSlot slot;
};
// "cabgen3" has 2 mip levels, unlike the other cab panels.
constexpr NamedTexture OTHER_TEXTURES[] = {
    {"blank",      TextureSource::File,     1, [](SceneResources& s) { return &s.blankTexture; }},
    {"terrainA",   TextureSource::Resource, 4, [](SceneResources& s) { return &s.terrainTextures[0]; }},
    {"terrainA2B", TextureSource::Resource, 4, [](SceneResources& s) { return &s.terrainTextures[1]; }},
    {"terrainB",   TextureSource::Resource, 4, [](SceneResources& s) { return &s.terrainTextures[2]; }},
    {"terrainB2C", TextureSource::Resource, 4, [](SceneResources& s) { return &s.terrainTextures[3]; }},
    {"terrainC",   TextureSource::Resource, 4, [](SceneResources& s) { return &s.terrainTextures[4]; }},
    {"horizon",    TextureSource::Resource, 1, [](SceneResources& s) { return &s.horizonTexture; }},
    {"earth",      TextureSource::File,     4, [](SceneResources& s) { return &s.earthTexture; }},
    {"trackside1", TextureSource::File,     1, [](SceneResources& s) { return &s.tracksideTexture; }},
    {"logo",       TextureSource::Resource, 1, [](SceneResources& s) { return &s.logoTexture; }},
    {"smoke",      TextureSource::File,     1, [](SceneResources& s) { return &s.smokeTexture; }},
    {"vapour",     TextureSource::File,     1, [](SceneResources& s) { return &s.vapourTexture; }},
    {"cabgen1",    TextureSource::Resource, 1, [](SceneResources& s) { return &s.cabgenTextures[0]; }},
    {"cabgen2",    TextureSource::File,     1, [](SceneResources& s) { return &s.cabgenTextures[1]; }},
    {"cabgen3",    TextureSource::Resource, 2, [](SceneResources& s) { return &s.cabgenTextures[2]; }},
    {"cabgen4",    TextureSource::File,     1, [](SceneResources& s) { return &s.cabgenTextures[3]; }},
    {"cabgen5",    TextureSource::Resource, 1, [](SceneResources& s) { return &s.cabgenTextures[4]; }},
};

// Null members are skipped, and the member is nulled after release, so a second call on the same
// member does nothing.
template <typename T>
void ReleaseHeld(T*& held)
{
    if (held != nullptr) held->Release();
    held = nullptr;
}

// A texture file: the name with ".tex", and only if that fails with ".dds".
HRESULT LoadFileTexture(IDirect3DDevice8* device, const std::string& name, IDirect3DTexture8** texture,
                        UINT mipLevels)
{
    return LoadTextureTexOrDds(device, name.c_str(), mipLevels, texture);
}

// A bitmap resource has one attempt, under its bare name.
HRESULT LoadResourceTexture(IDirect3DDevice8* device, const char* name, IDirect3DTexture8** texture, UINT mipLevels)
{
    // Any loader failure clears the output and is reported as ERR_MEDIA_LOAD, whatever HRESULT the
    // loader gave.
    if (SUCCEEDED(LoadTextureResource(device, name, texture, mipLevels, D3DFMT_UNKNOWN))) return S_OK;
    *texture = nullptr;
    return ERR_MEDIA_LOAD;
}

// Loads the wind, the two clicks, then every train's buffers, returning E_FAIL at the first wave
// that fails to load; whatever loaded before stays held in scene.
HRESULT LoadSounds(SceneResources& scene, IDirectSound8* directSound)
{
    scene.windSound = LoadWaveBuffer(directSound, "wind");
    if (scene.windSound == nullptr) return E_FAIL;
    scene.windSound->SetVolume(WIND_VOLUME);
    // The wind loops from the moment it loads.
    scene.windSound->Play(0, 0, DSBPLAY_LOOPING);

    scene.click1Sound = LoadWaveBuffer(directSound, "click1");
    if (scene.click1Sound == nullptr) return E_FAIL;
    scene.click1Sound->SetVolume(CLICK_VOLUME);
    scene.click2Sound = LoadWaveBuffer(directSound, "click2");
    if (scene.click2Sound == nullptr) return E_FAIL;
    scene.click2Sound->SetVolume(CLICK_VOLUME);
    // Hands both click buffers on; ReleaseSceneResources clears this hand-off before releasing
    // them.
    SetClickSounds(scene.click1Sound, scene.click2Sound);

    // Every train gets all eight, whatever its kind; the sound mix sets
    // their volume and frequency each frame.
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        for (const TrainSoundName& sound : TRAIN_SOUND_LOAD_ORDER) {
            // A reference into scene, so the load writes the slot directly and a failed load
            // leaves it null.
            IDirectSoundBuffer8*& buffer = scene.trainSounds[sound.row][t];
            buffer = LoadWaveBuffer(directSound, sound.name);
            if (buffer == nullptr) return E_FAIL;
            buffer->SetVolume(SILENT_VOLUME);
            // Started looping but silent, so later changes only need to alter volume and
            // frequency, never start playback.
            buffer->Play(0, 0, DSBPLAY_LOOPING);
        }
    }
    return S_OK;
}

HRESULT LoadTrackTextures(SceneResources& scene, IDirect3DDevice8* device)
{
    // For example n = 1 loads A, B and C; n = 16 loads nothing; n = 19 loads only C; n = 20 loads
    // A, B and C.
    for (int32_t n = 1; n <= TRACK_NUMBER_LAST; ++n) {
        const std::string base = "track" + std::to_string(n);
        HRESULT hr;
        if (HasTrackLayersAB(n)) {
            hr = LoadFileTexture(device, base + "A", &scene.trackTexturesA[n], TRACK_AB_MIP_LEVELS);
            if (FAILED(hr)) return hr;
            hr = LoadFileTexture(device, base + "B", &scene.trackTexturesB[n], TRACK_AB_MIP_LEVELS);
            if (FAILED(hr)) return hr;
        }
        if (HasTrackLayerC(n)) {
            hr = LoadFileTexture(device, base + "C", &scene.trackTexturesC[n], TRACK_C_MIP_LEVELS);
            if (FAILED(hr)) return hr;
        }
    }
    return S_OK;
}

// Loads backgrounds, then track tiles, then OTHER_TEXTURES, the same order StartUpTextureSources
// lists them in; it stops at the first failure.
HRESULT LoadTextures(SceneResources& scene, IDirect3DDevice8* device)
{
    for (int32_t q = 0; q < SKY_QUAD_COUNT; ++q) {
        const std::string name = "background" + std::to_string(q);
        const HRESULT hr =
            LoadResourceTexture(device, name.c_str(), &scene.backgroundTextures[q], BACKGROUND_MIP_LEVELS);
        if (FAILED(hr)) return hr;
    }
    HRESULT hr = LoadTrackTextures(scene, device);
    if (FAILED(hr)) return hr;
    for (const NamedTexture& t : OTHER_TEXTURES) {
        IDirect3DTexture8** target = t.slot(scene);
        hr = t.source == TextureSource::File ? LoadFileTexture(device, t.name, target, t.mipLevels)
                                             : LoadResourceTexture(device, t.name, target, t.mipLevels);
        if (FAILED(hr)) return hr;
    }
    return S_OK;
}

}  // namespace

// True for the ten numbers in TRACK_NUMBERS_AB and false for everything else, including 0 and
// negative numbers.
bool HasTrackLayersAB(int32_t n)
{
    for (int32_t m : TRACK_NUMBERS_AB) {
        if (m == n) return true;
    }
    return false;
}

bool HasTrackLayerC(int32_t n)
{
    // Seventeen numbers have a C layer: 1 to 15, 19 and 20.
    return (n >= 1 && n <= 15) || n == 19 || n == 20;
}

// Lists every texture image needed at start-up: first the textures LoadTextures loads, in its
// order, then the vehicle and scenery textures, which are loaded elsewhere.
std::vector<TextureImageSource> StartUpTextureSources()
{
    std::vector<TextureImageSource> sources;
    // Resource entries are built inline with the flag true; file entries come from
    // TextureFileSource.
    const auto resource = [&](const std::string& name) { sources.push_back({true, {name}}); };
    const auto file = [&](const std::string& name) { sources.push_back(TextureFileSource(name.c_str())); };
    for (int32_t q = 0; q < SKY_QUAD_COUNT; ++q) resource("background" + std::to_string(q));
    for (int32_t n = 1; n <= TRACK_NUMBER_LAST; ++n) {
        const std::string base = "track" + std::to_string(n);
        if (HasTrackLayersAB(n)) {
            file(base + "A");
            file(base + "B");
        }
        if (HasTrackLayerC(n)) file(base + "C");
    }
    // Each entry takes the same path, file or resource, that LoadTextures uses for it.
    for (const NamedTexture& t : OTHER_TEXTURES) t.source == TextureSource::File ? file(t.name) : resource(t.name);
    for (const char* name : LOCO001_TEXTURE_NAMES) file(name);
    for (const char* name : CAB001_TEXTURE_NAMES) file(name);
    file(LOCO101_TEXTURE_NAME);
    file(CAB101_TEXTURE_NAME);
    for (const rolling_stock::StockType& type : rolling_stock::STOCK_TYPES) file(type.textureName);
    for (const char* name : scenery::OBJECT_TEXTURE_NAMES) file(name);
    for (const char* name : scenery::TREE_TEXTURE_NAMES) file(name);
    for (const char* name : scenery::FLORA_TEXTURE_NAMES) file(name);
    for (const char* name : scenery::LANDMARK_GROUND_RESOURCES) resource(name);
    file(scenery::LANDMARK_ATLAS_NAME);
    return sources;
}

// Sounds, then textures, then vertex buffers; the first failure is returned as is, and anything
// already created stays held until ReleaseSceneResources.
HRESULT CreateSceneResources(SceneResources& scene, IDirect3DDevice8* device, IDirectSound8* directSound)
{
    HRESULT hr = LoadSounds(scene, directSound);
    if (FAILED(hr)) return hr;
    hr = LoadTextures(scene, device);
    if (FAILED(hr)) return hr;
    return CreateSceneGeometry(scene, device);
}

void ReleaseSceneResources(SceneResources& scene)
{
    // Cleared before the click buffers are released, so the holder never keeps buffers that have
    // already been released.
    SetClickSounds(nullptr, nullptr);
    ReleaseHeld(scene.windSound);
    ReleaseHeld(scene.click1Sound);
    ReleaseHeld(scene.click2Sound);
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        for (int32_t row = 0; row < TRAIN_SOUND_ROWS; ++row) ReleaseHeld(scene.trainSounds[row][t]);
    }

    ReleaseHeld(scene.blankTexture);
    // Each of the five terrain textures is released once; the order differs from the load order.
    for (int32_t zone : {0, 1, 2, 4, 3}) ReleaseHeld(scene.terrainTextures[zone]);
    ReleaseHeld(scene.horizonTexture);
    ReleaseHeld(scene.earthTexture);
    ReleaseHeld(scene.tracksideTexture);
    ReleaseHeld(scene.logoTexture);
    ReleaseHeld(scene.smokeTexture);
    ReleaseHeld(scene.vapourTexture);
    for (IDirect3DTexture8*& cab : scene.cabgenTextures) ReleaseHeld(cab);

    // Sky quad buffers and background textures share an index, so they are released in pairs.
    for (int32_t q = 0; q < SKY_QUAD_COUNT; ++q) {
        ReleaseHeld(scene.skyQuadBuffers[q]);
        ReleaseHeld(scene.backgroundTextures[q]);
    }
    // Uses the same two tests as loading, so only slots that load can fill are touched.
    for (int32_t n = 1; n <= TRACK_NUMBER_LAST; ++n) {
        if (HasTrackLayersAB(n)) {
            ReleaseHeld(scene.trackTexturesA[n]);
            ReleaseHeld(scene.trackTexturesB[n]);
        }
        if (HasTrackLayerC(n)) ReleaseHeld(scene.trackTexturesC[n]);
    }

    ReleaseHeld(scene.horizonFanBuffer);
    // Index order here is C, A, B, so layers go B, A, then C.
    for (int32_t layer : {2, 1, 0}) ReleaseHeld(scene.tileLayerBuffers[layer]);
    // Each of the indices 0 to 15 is released once: 12 to 15 first, then 0 to 11.
    for (int32_t patch : {12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        ReleaseHeld(scene.groundPatchBuffers[patch]);
    }
    for (IDirect3DVertexBuffer8*& strip : scene.terrainStripBuffers) ReleaseHeld(strip);
    for (IDirect3DVertexBuffer8*& part : scene.distancePostBuffers) ReleaseHeld(part);
    ReleaseHeld(scene.titleLogoBuffer);
    ReleaseHeld(scene.quitLogoBuffer);
}

HRESULT SimApplication::CreateSceneObjects()
{
    // Every build reads the route files and regenerates the terrain.
    if (FAILED(LoadRoute(route, ""))) return ERR_FILE_NOT_FOUND;
    return CreateSceneResources(scene, device, sound.directSound);
}

HRESULT SimApplication::ReleaseSceneObjects()
{
    // Releasing cannot fail, so this always returns S_OK.
    ReleaseSceneResources(scene);
    return S_OK;
}
