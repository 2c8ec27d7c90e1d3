/*
 * Draws one lane of track over one camera-window entry. The lane code at that section picks a row
 * of a static tile table. The band's corners are read from the bound camera window. Each of three
 * layer buffers is rewritten with those corners, lifted by its layer's height and carrying the
 * texture coordinates of the tile's pattern, and is then drawn as a two-triangle strip. The
 * buffers hold only one tile at a time, so each tile's layers are drawn right after they are
 * written.
 */
#include "route/track_drawing.h"

#include <algorithm>

#include "route/camera_window.h"

namespace {

// The layers, highest first: the order they are drawn in.
struct TileLayer {
    TileLayerBuffer buffer;
    // Added to every corner's y, so the three layers stack in a fixed order over the bed.
    float lift;  // above the track bed, world units
};
constexpr TileLayer kLayerA{TILE_BUFFER_A, 0.0225f};
constexpr TileLayer kLayerB{TILE_BUFFER_B, 0.0125f};
constexpr TileLayer kLayerC{TILE_BUFFER_C, 0.01f};

// (u, v) at corners c0, c1, c2, c3.
constexpr float kTilePatterns[4][TILE_LAYER_VERTICES][2] = {
    {{0, 1}, {0, 0}, {1, 1}, {1, 0}},  // 0: u across from the lower edge, v 1 at the section's start
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}},  // 1: reversed along the track
    {{1, 1}, {1, 0}, {0, 1}, {0, 0}},  // 2: mirrored across the track
    {{1, 0}, {1, 1}, {0, 0}, {0, 1}},  // 3: a half turn
};

// The table has one row per code 0..49; a larger code finds no tile.
constexpr int32_t kLastTileCode = 49;

// By lane code; row 0 (no track) is never drawn.
constexpr TrackTile kTrackTiles[kLastTileCode + 1] = {
    // texture number  pattern
    // A, B         C  A, B  C  fittings
    {TILE_BLANK,     0,  0,  0,  false},  //  0 no track
    {1,              1,  0,  0,  false},  //  1 plain track
    {2,              2,  0,  0,  false},  //  2..5
    {2,              2,  1,  1,  false},
    {2,              2,  2,  2,  false},
    {2,              2,  3,  3,  false},
    {3,              3,  0,  0,  false},  //  6..9
    {3,              3,  1,  1,  false},
    {3,              3,  2,  2,  false},
    {3,              3,  3,  3,  false},
    {4,              4,  0,  0,  false},  // 10..13
    {4,              4,  1,  1,  false},
    {4,              4,  2,  2,  false},
    {4,              4,  3,  3,  false},
    {TILE_BLANK,     5,  0,  0,  false},  // 14..17
    {TILE_BLANK,     5,  1,  1,  false},
    {TILE_BLANK,     5,  2,  2,  false},
    {TILE_BLANK,     5,  3,  3,  false},
    {TILE_BLANK,     6,  0,  0,  false},  // 18..21
    {TILE_BLANK,     6,  1,  1,  false},
    {TILE_BLANK,     6,  2,  2,  false},
    {TILE_BLANK,     6,  3,  3,  false},
    {1,              7,  0,  0,  false},  // 22..25
    {1,              7,  1,  1,  false},
    {1,              7,  2,  2,  false},
    {1,              7,  3,  3,  false},
    {1,              8,  0,  0,  false},  // 26..29
    {1,              8,  1,  1,  false},
    {1,              8,  2,  2,  false},
    {1,              8,  3,  3,  false},
    {9,              9,  0,  0,  false},  // 30..33
    {9,              9,  1,  1,  false},
    {9,              9,  2,  2,  false},
    {9,              9,  3,  3,  false},
    {10,            10,  0,  0,  false},  // 34..37
    {10,            10,  1,  1,  false},
    {10,            10,  2,  2,  false},
    {10,            10,  3,  3,  false},
    {11,            11,  0,  0,  true},   // 38..41: crossing with fittings
    {11,            11,  1,  1,  true},
    {11,            12,  2,  1,  true},
    {11,            12,  3,  0,  true},
    {13,            13,  0,  0,  false},  // 42..45
    {13,            13,  1,  1,  false},
    {13,            15,  2,  3,  false},
    {13,            15,  3,  2,  false},
    {14,            14,  0,  0,  false},  // 46
    {14,            19,  2,  0,  false},  // 47
    {20,            20,  0,  0,  true},   // 48 track end, pushed toward higher sections
    {20,            20,  1,  1,  true},   // 49 track end, pushed toward lower sections
};

// Layers A and B take slotAB and use the blank texture when it is TILE_BLANK; layer C takes slotC
// directly, with no blank case.
IDirect3DTexture8* LayerTexture(const TrackDrawContext& context, const TrackTile& tile, const TileLayer& layer)
{
    switch (layer.buffer) {
    case TILE_BUFFER_A:
        return tile.slotAB == TILE_BLANK ? context.blankTexture : context.trackTexturesA[tile.slotAB];
    case TILE_BUFFER_B:
        return tile.slotAB == TILE_BLANK ? context.blankTexture : context.trackTexturesB[tile.slotAB];
    case TILE_BUFFER_C:
        return context.trackTexturesC[tile.slotC];
    default:
        return nullptr;  // no such layer
    }
}

// Fills the layer's buffer with the quad's corners in c0..c3 order, each raised by the layer's
// lift and given the (u, v) of the pattern. On a failed lock it returns false and the buffer is
// left unwritten.
bool WriteLayer(const TrackDrawContext& context, const TileLayer& layer, const QuadCorners& quad, int32_t pattern)
{
    IDirect3DVertexBuffer8* buffer = context.tileLayerBuffers[layer.buffer];
    SceneVertex* v = LockSceneVertices(buffer, TILE_LAYER_VERTICES);
    if (v == nullptr) return false;
    const D3DXVECTOR3 corners[TILE_LAYER_VERTICES] = {quad.c0, quad.c1, quad.c2, quad.c3};
    for (int32_t i = 0; i < TILE_LAYER_VERTICES; ++i)
        v[i] = SceneVertex{corners[i].x, corners[i].y + layer.lift, corners[i].z, 0.0f, 1.0f, 0.0f,
                           kTilePatterns[pattern][i][0], kTilePatterns[pattern][i][1]};
    buffer->Unlock();
    return true;
}

// With corners in c0, c1, c2, c3 order, the strip's two triangles (c0, c1, c2) and (c1, c2, c3)
// cover the band. Texture and stream source are set again for each layer, so anything that changed
// them earlier does not carry over.
void DrawLayer(const TrackDrawContext& context, const TrackTile& tile, const TileLayer& layer)
{
    context.device->SetTexture(0, LayerTexture(context, tile, layer));
    context.device->SetStreamSource(0, context.tileLayerBuffers[layer.buffer], SCENE_VERTEX_STRIDE);
    context.device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

}  // namespace

const TrackTile* FindTrackTile(int32_t laneCode)
{
    // Returns a pointer into the static table, so it stays valid for the program's life.
    if (laneCode <= LANE_NONE || laneCode > kLastTileCode) return nullptr;
    return &kTrackTiles[laneCode];
}

QuadCorners SampleTrackTileQuad(int32_t lane, int32_t entry)
{
    const CameraWindow* window = BoundCameraWindow();
    // With no window bound, every corner is the origin.
    if (window == nullptr) return QuadCorners{};
    lane = std::clamp(lane, 0, TRACK_LANES - 1);
    // Entry is held to one below the last, so entry + 1 is still inside the window.
    entry = std::clamp(entry, 0, WINDOW_ENTRIES - 2);
    // In half-rows: lane 0 spans 8.5..9, and lane 3 spans 10..10.5, so each band is one lane width
    // (0.5) wide.
    const int32_t lower = 2 * WINDOW_TRACKBED_FIRST_ROW + 1 + lane;  // half-row 8.5 + 0.5 L
    return QuadCorners{
        WindowHalfRowPoint(*window, lower, entry),
        WindowHalfRowPoint(*window, lower, entry + 1),
        WindowHalfRowPoint(*window, lower + 1, entry),
        WindowHalfRowPoint(*window, lower + 1, entry + 1),
    };
}

HRESULT DrawTrackTile(const TrackDrawContext& context, int32_t lane, int32_t entry)
{
    const int32_t n = WindowDrawDistance(context.drawDistance);
    if (lane < 0 || lane >= TRACK_LANES || entry < 0 || entry >= 2 * n) return S_OK;
    // The window is centred on the camera's section: with view.section 1000 and n 50, entry 0 is
    // section 950 and entry 99 is section 1049.
    const int32_t section = context.view.section - n + entry;
    const int32_t code = LaneCodeAt(lane, section);
    const TrackTile* tile = FindTrackTile(code);
    if (tile == nullptr) return S_OK;

    const QuadCorners quad = SampleTrackTileQuad(lane, entry);
    // All three buffers are written before anything is drawn, so a lock failure on any of them
    // returns before any part of the tile appears.
    if (!WriteLayer(context, kLayerA, quad, tile->patternAB)) return E_FAIL;
    if (!WriteLayer(context, kLayerB, quad, tile->patternAB)) return E_FAIL;
    if (!WriteLayer(context, kLayerC, quad, tile->patternC)) return E_FAIL;

    // The fittings drawer may change the texture and stream source. The layer draws below set both
    // again, so they are unaffected.
    if (tile->fittings && context.drawFittings != nullptr)
        context.drawFittings(context.device, context.worldMatrix, context.view, code, lane, section,
                             HeadingAt(section).mid, context.drawDistance);
    DrawLayer(context, *tile, kLayerA);
    DrawLayer(context, *tile, kLayerB);
    DrawLayer(context, *tile, kLayerC);
    return S_OK;
}
