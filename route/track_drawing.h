// Track drawing: every window entry's six lanes are drawn from their lane
// codes as flat quads over the lane's band, in three textured layers lifted
// just above the track bed.  Each code picks one texture and one texture
// orientation per layer; track ends and the crossing's frog pieces first
// get their 3-D fittings from the lineside objects.
#pragma once

#include <cstdint>

#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "route/track_pose.h"

constexpr int32_t TRACK_TEXTURE_SLOTS = 25;  // by track texture number; slot 0 is never loaded
constexpr int32_t TILE_LAYER_BUFFERS = 3;
constexpr int32_t TILE_LAYER_VERTICES = 4;   // rewritten and drawn per tile

// The layers' buffers, in the scene resources' order.
enum TileLayerBuffer : int32_t {
    TILE_BUFFER_C = 0,  // lowest, 0.01 above the bed
    TILE_BUFFER_A = 1,  // highest, 0.0225 above
    TILE_BUFFER_B = 2,  // 0.0125 above
};

// The four corners of a lane's band over one window entry, in window
// coordinates: the lower edge (half-row 8.5 + 0.5 L) and the upper edge
// (half-row 9 + 0.5 L), each at entries e and e + 1.
struct QuadCorners {
    D3DXVECTOR3 c0;  // lower edge, entry e
    D3DXVECTOR3 c1;  // lower edge, entry e + 1
    D3DXVECTOR3 c2;  // upper edge, entry e
    D3DXVECTOR3 c3;  // upper edge, entry e + 1
};

// The lineside objects' drawer of a tile's fittings (DrawTrackFittings):
// it leaves the world transform at the matrix passed in and culling
// counter-clockwise, and may change the texture and stream source.
using TrackFittingsDrawer = void (*)(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera,
                                     int32_t laneCode, int32_t lane, int32_t section, float sectionMidHeading,
                                     int32_t drawDistance);

// What the track pass of one frame draws with.  The frame render fills it
// from its device, camera, settings and scene resources.
struct TrackDrawContext {
    IDirect3DDevice8* device;
    D3DMATRIX worldMatrix;                                   // the frame's, already set as the world transform
    ViewState view;                                          // the camera's block; its section is the window's centre
    int32_t drawDistance;                                    // sections each side, as the window was laid
    IDirect3DVertexBuffer8* tileLayerBuffers[TILE_LAYER_BUFFERS];  // by TileLayerBuffer
    IDirect3DTexture8* trackTexturesA[TRACK_TEXTURE_SLOTS];  // "track<n>A"
    IDirect3DTexture8* trackTexturesB[TRACK_TEXTURE_SLOTS];  // "track<n>B"
    IDirect3DTexture8* trackTexturesC[TRACK_TEXTURE_SLOTS];  // "track<n>C"
    IDirect3DTexture8* blankTexture;                         // "blank"
    TrackFittingsDrawer drawFittings;                        // null: no fittings
};

// What a lane code draws.  Layers A and B share their texture number and
// texture pattern.  Patterns, as (u, v) at c0, c1, c2, c3: 0 is u across
// the lane and v from 1 at the section's start to 0 at its end; 1 is 0
// reversed along the track, 2 mirrored across it, 3 turned a half turn.
struct TrackTile {
    int32_t slotAB;     // track texture number of layers A and B; TILE_BLANK for the blank texture
    int32_t slotC;      // track texture number of layer C
    int32_t patternAB;  // 0..3
    int32_t patternC;   // 0..3
    bool fittings;      // the lineside objects draw 3-D fittings first
};
constexpr int32_t TILE_BLANK = 0;

// The tile of a lane code 1..49; null for 0 (no track) and for codes no
// tile is defined for, which draw nothing.
const TrackTile* FindTrackTile(int32_t laneCode);

// The corners of lane `lane` (0..5) over window entry `entry` (0..2N - 1)
// of the bound camera window; lanes and entries are held inside the window.
QuadCorners SampleTrackTileQuad(int32_t lane, int32_t entry);

// Draws the tile of lane `lane` at window entry `entry`, section
// S - N + entry: the three layers are all written before layer A, then B,
// then C are drawn.  Returns 0, or E_FAIL when a layer buffer cannot be
// locked (nothing of the tile is drawn then).  A lane with no tile, and a
// lane or entry outside the window, draws nothing and locks nothing.
HRESULT DrawTrackTile(const TrackDrawContext& context, int32_t lane, int32_t entry);
