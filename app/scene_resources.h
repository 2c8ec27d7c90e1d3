// The scene's shared resources: the wind and click sounds, the eight
// looping buffers of each train, every texture of the sky, horizon,
// terrain, earth, trackside, track tiles, logo, particles and cab panels, and
// the vertex buffers of the sky, horizon, terrain window, earth patch,
// trackside strips, track-tile layers, distance posts and logo overlays.
// Built with the device objects (after the route load) and released with
// them; every member is null while nothing is held.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "platform/texture_prefetch.h"
#include "route/camera_window.h"
#include "route/track_drawing.h"
#include "trains/sound_channels.h"
#include "trains/train_state.h"

constexpr int32_t SKY_QUAD_COUNT = 12;        // sky panorama quads, one background image each
constexpr int32_t TERRAIN_TEXTURE_COUNT = 5;  // zones A, A-to-B, B, B-to-C, C
constexpr int32_t CABGEN_TEXTURE_COUNT = 5;   // 0, 1 steam cab; 2..4 diesel cab
constexpr int32_t DISTANCE_POST_PARTS = 9;    // mound, three panels, board bands, cap

// The terrain strips, ground patches (0..11 earth patch, 12..13 trackside
// strips, 14..15 their shadows), tile layers (C, A, B) and track texture
// slots are counted as the camera window and the track drawing count them.

// The rows of trainSounds, in the order of TrainSoundRow (noise, steam,
// coach, brake1, brake2, diesel1, diesel2, diesel3).
constexpr int32_t TRAIN_SOUND_ROWS = SOUND_ROW_COUNT;

struct SceneResources {
    IDirect3DVertexBuffer8* titleLogoBuffer;                          // 4 vertices
    IDirect3DVertexBuffer8* quitLogoBuffer;                           // 4 vertices
    IDirect3DVertexBuffer8* distancePostBuffers[DISTANCE_POST_PARTS]; // post, number board and cap
    IDirect3DVertexBuffer8* terrainStripBuffers[TERRAIN_STRIP_BUFFERS]; // 50 vertices each
    IDirect3DVertexBuffer8* groundPatchBuffers[GROUND_PATCH_BUFFERS];   // 48, 594 or 40 vertices
    IDirect3DVertexBuffer8* tileLayerBuffers[TILE_LAYER_BUFFERS];       // 8, 4, 4 vertices
    IDirect3DVertexBuffer8* horizonFanBuffer;                         // 14 vertices
    IDirect3DVertexBuffer8* skyQuadBuffers[SKY_QUAD_COUNT];           // 4 vertices each
    IDirect3DTexture8* backgroundTextures[SKY_QUAD_COUNT];            // resources background0..11
    IDirect3DTexture8* trackTexturesA[TRACK_TEXTURE_SLOTS];           // files trackNA
    IDirect3DTexture8* trackTexturesB[TRACK_TEXTURE_SLOTS];           // files trackNB
    IDirect3DTexture8* trackTexturesC[TRACK_TEXTURE_SLOTS];           // files trackNC, 4 mip levels
    IDirect3DTexture8* terrainTextures[TERRAIN_TEXTURE_COUNT];
    IDirect3DTexture8* horizonTexture;
    IDirect3DTexture8* blankTexture;                                  // track drawing
    IDirect3DTexture8* earthTexture;
    IDirect3DTexture8* tracksideTexture;                              // trackside strips and distance posts
    IDirect3DTexture8* logoTexture;                                   // both overlays, 512 x 128
    IDirect3DTexture8* smokeTexture;
    IDirect3DTexture8* vapourTexture;
    IDirect3DTexture8* cabgenTextures[CABGEN_TEXTURE_COUNT];
    IDirectSoundBuffer8* windSound;                                   // loops at -5 dB until released
    IDirectSoundBuffer8* click1Sound;                                 // played by PlayClick
    IDirectSoundBuffer8* click2Sound;
    IDirectSoundBuffer8* trainSounds[TRAIN_SOUND_ROWS][TRAIN_COUNT];  // loop silently until the sound mix
};

// Whether a track texture number has textures in layers A and B, and in
// layer C.
bool HasTrackLayersAB(int32_t textureNumber);
bool HasTrackLayerC(int32_t textureNumber);

// Every texture image the device objects' build loads, in its order: the
// scene's, then the vehicles', the lineside objects' and the landmarks'.
// One left out here is only decoded later, when its texture is made.
std::vector<TextureImageSource> StartUpTextureSources();

// Everything after the route load, strictly in this order: the wind (set
// looping at -500), the clicks (-1500, not played), the forty train buffers
// (each looping at -10000 right after it loads), the twelve sky images, the
// track textures, the other textures, then the vertex buffers with their
// contents.  Returns 0, or at the first failure: E_FAIL for a missing wave
// resource, ERR_MEDIA_LOAD for a texture (a file texture after both ".tex"
// and ".dds"), E_OUTOFMEMORY for a vertex buffer that cannot be created,
// E_FAIL for one that cannot be locked.  What was made before a failure
// stays held until ReleaseSceneResources.
HRESULT CreateSceneResources(SceneResources& scene, IDirect3DDevice8* device, IDirectSound8* directSound);

// Releases every held member in the fixed release order and empties it;
// empty members are skipped, so it is safe on a partial build and twice.
void ReleaseSceneResources(SceneResources& scene);
