// The scene's vertex buffers, created in their fixed order and filled with
// what is known at build time.
#include "app/scene_geometry.h"

#include <cmath>

#include "core/angles.h"

namespace {

constexpr D3DVECTOR NORMAL_UP = {0.0f, 1.0f, 0.0f};
constexpr D3DVECTOR NORMAL_NONE = {0.0f, 0.0f, 0.0f};

// ---- sky panorama ------------------------------------------------------------
// The angles are summed in floats, so the last quad ends about 0.01 units
// short of where quad 0 starts.
constexpr float SKY_START_ANGLE = QUARTER_TURN;  // radians; one float step below pi/2, quad 0 starts at +z
constexpr float SKY_QUAD_ANGLE = 0.5235987306f;   // radians; one float step below pi/6
constexpr float SKY_TOP_RADIUS = 0.866f;          // of SKY_RADIUS: the top ring is 7793.134 across
constexpr float SKY_TOP_HEIGHT = 0.55f;           // of SKY_RADIUS: the top ring stands 4949.45 high

struct SkyCorner {
    bool atEnd;    // at the larger angle b, else at a
    bool atTop;    // on the top ring, else on the bottom ring
    float u, v;    // the image's left edge (u = 0) lies at the larger angle
};
constexpr SkyCorner SKY_CORNERS[SKY_QUAD_VERTICES] = {
    {false, false, 1.0f, 1.0f},
    {true,  false, 0.0f, 1.0f},
    {false, true,  1.0f, 0.0f},
    {true,  true,  0.0f, 0.0f},
};

// ---- horizon fan -------------------------------------------------------------
constexpr int32_t HORIZON_RIM_STEPS = 6;   // rim points per half turn

// ---- terrain strips: v of each cross-section pair (2i, 2i + 1) ---------------
constexpr int32_t TERRAIN_ROWS = 21;
constexpr int32_t TERRAIN_PAIR_COUNT = TERRAIN_STRIP_VERTICES / 2;

float TerrainPairV(int32_t pair)
{
    if (pair == 0) return 1.0f;                       // outer extension, row-0 side
    if (pair == 1) return 0.0f;                       // row 0
    if (pair < 2 + TERRAIN_ROWS) {
        return static_cast<float>(pair - 2) / 20.0f;  // row j = pair - 2
    }
    if (pair == 2 + TERRAIN_ROWS) return 1.0f;        // row 20
    return 0.0f;                                      // outer extension, row-20 side
}

// ---- earth patch and trackside strips: (u, v) repeating by group ------------
struct TexCoord {
    float u, v;
};
constexpr TexCoord EARTH_GROUP[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
// Foot of the strip at v = 0.25, top at v = 0; one section per group.
constexpr TexCoord TRACKSIDE_GROUP[6] = {
    {0.0f, 0.25f}, {0.0f, 0.0f}, {0.0f, 0.25f}, {0.0f, 0.0f}, {1.0f, 0.25f}, {1.0f, 0.0f},
};
constexpr TexCoord TRACKSIDE_SHADOW_GROUP[4] = {{0.0f, 0.5f}, {0.0f, 0.25f}, {1.0f, 0.5f}, {1.0f, 0.25f}};

// ---- distance posts ----------------------------------------------------------
// Buffer 0, the mound: a fan around a centre 0.03 above the corners.
struct PostVertex {
    float x, y, z, u, v;
};
constexpr PostVertex POST_MOUND[6] = {
    {+0.0f, +0.01f, +0.0f, 0.9355f, 0.5625f},
    {-0.1f, -0.02f, -0.1f, 0.873f,  0.625f },
    {-0.1f, -0.02f, +0.1f, 0.873f,  0.5f   },
    {+0.1f, -0.02f, +0.1f, 1.0f,    0.5f   },
    {+0.1f, -0.02f, -0.1f, 1.0f,    0.625f },
    {-0.1f, -0.02f, -0.1f, 0.873f,  0.625f },  // closes the fan
};

// Buffers 1 to 3, the post's three double-sided panels.
constexpr float POST_HEIGHT = 0.07f;
struct PostPanel {
    float x0, z0, x1, z1;    // front corners, each written bottom then top
    D3DVECTOR frontNormal;   // the back quad has the opposite normal
    float u, v;              // one texel for the whole panel
};
constexpr PostPanel POST_PANELS[3] = {
    {-0.007f, +0.0035f, -0.007f, -0.0035f, {-1.0f, 0.0f, +0.0f}, 0.6563f, 0.5078f},
    {-0.007f, +0.0f,    +0.007f, +0.0f,    {+0.0f, 0.0f, -1.0f}, 0.6719f, 0.5078f},
    {+0.007f, -0.007f,  +0.007f, +0.007f,  {+1.0f, 0.0f, +0.0f}, 0.6563f, 0.5078f},
};

// Buffers 4 to 8, the board: a three-sided prism narrowing upward.
constexpr float BOARD_SIDE = 0.037f;                     // side of the level-0 triangle
constexpr float BOARD_SIDE_SCALE[3] = {1.0f, 0.9596f, 0.8953f};
constexpr float BOARD_RISE[3] = {0.0f, 0.2042f, 0.5288f}; // height above the pole, per unit of BOARD_SIDE
constexpr float TRIANGLE_CENTRE_TO_CORNER = 0.5773502f;  // of the side
constexpr float TRIANGLE_HEIGHT = 0.8660255f;            // of the side
constexpr D3DVECTOR BOARD_FACE_NORMALS[3] = {
    {-0.5f, 0.0f, -0.866f},  // face PQ
    {+1.0f, 0.0f, +0.0f},    // face QR
    {-0.5f, 0.0f, +0.866f},  // face RP
};
constexpr float BOARD_LOWER_U[2] = {0.6621f, 0.625f};    // at levels 0 and 1
constexpr float BOARD_LOWER_V[2] = {0.6914f, 0.6875f};   // at the start corner, levels 0 and 1
constexpr float BOARD_CAP_U = 0.6719f, BOARD_CAP_V = 0.5078f;

// Where the number cells cut an edge, as fractions along PQ: (f, g) gives
// the point (f b - a, h, -g s).
struct EdgeCut {
    float f, g;
};
constexpr EdgeCut CUTS_TWO[1] = {{0.5f, 0.25f}};
constexpr EdgeCut CUTS_THREE[2] = {{0.3333f, 0.1667f}, {0.6667f, 0.3333f}};
// Cut points on QR, as z per unit of side.
constexpr float QR_CUTS_TWO[1] = {0.0f};
constexpr float QR_CUTS_THREE[2] = {-0.1667f, 0.1667f};

// v of the number cells, the same on every face: at the cell start (levels
// 1 and 2) and at the cell end (levels 1 and 2).
struct CellV {
    float start1, start2, end1, end2;
};
constexpr CellV CELL_V_ONE[1] = {{0.6875f, 0.6814f, 0.5039f, 0.51f}};
constexpr CellV CELL_V_TWO[2] = {{0.6629f, 0.6568f, 0.5711f, 0.5711f}, {0.6203f, 0.6203f, 0.5285f, 0.5346f}};
constexpr CellV CELL_V_THREE[3] = {
    {0.6394f, 0.6333f, 0.5782f, 0.5762f},
    {0.6263f, 0.6243f, 0.5651f, 0.5671f},
    {0.6132f, 0.6152f, 0.552f,  0.5581f},
};

// ---- logo overlays: corners lower left, upper left, lower right, upper right -
constexpr float LOGO_PLANE_Z = 1.0f;
struct LogoQuad {
    float halfWidth, halfHeight;  // screen-plane units at z = 1
    float uRight;                 // u runs 0 to uRight
    float vLower, vUpper;
};
constexpr LogoQuad TITLE_LOGO = {0.2f, 0.0598f, 0.666f, 0.7949f, 0.0f};
constexpr LogoQuad QUIT_PROMPT = {0.166f, 0.0111f, 0.5507f, 0.9688f, 0.8203f};

// -----------------------------------------------------------------------------
void SetVertex(SceneVertex& out, D3DVECTOR p, D3DVECTOR n, float u, float v)
{
    out = {p.x, p.y, p.z, n.x, n.y, n.z, u, v};
}

// Creates a buffer of `count` vertices, locks it whole, lets `fill` write
// it and unlocks it.
template <typename Fill>
HRESULT MakeBuffer(IDirect3DDevice8* device, int32_t count, IDirect3DVertexBuffer8** buffer, Fill fill)
{
    if (FAILED(device->CreateVertexBuffer(count * SCENE_VERTEX_STRIDE, 0, SCENE_VERTEX_FVF, D3DPOOL_DEFAULT,
                                          buffer))) {
        *buffer = nullptr;
        return E_OUTOFMEMORY;
    }
    BYTE* data = nullptr;
    if (FAILED((*buffer)->Lock(0, 0, &data, 0))) return E_FAIL;
    fill(reinterpret_cast<SceneVertex*>(data));
    (*buffer)->Unlock();
    return S_OK;
}

HRESULT MakeEmptyBuffer(IDirect3DDevice8* device, int32_t count, IDirect3DVertexBuffer8** buffer)
{
    if (FAILED(device->CreateVertexBuffer(count * SCENE_VERTEX_STRIDE, 0, SCENE_VERTEX_FVF, D3DPOOL_DEFAULT,
                                          buffer))) {
        *buffer = nullptr;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

// ---- fillers -----------------------------------------------------------------
void FillSkyQuad(SceneVertex* v, float a, float b)
{
    const double topRadius = double(SKY_TOP_RADIUS) * SKY_RADIUS;
    const float topHeight = SKY_TOP_HEIGHT * SKY_RADIUS;
    for (int32_t i = 0; i < SKY_QUAD_VERTICES; ++i) {
        const SkyCorner& c = SKY_CORNERS[i];
        const double angle = c.atEnd ? b : a;
        const double radius = c.atTop ? topRadius : double(SKY_RADIUS);
        const D3DVECTOR p = {float(radius * std::cos(angle)), c.atTop ? topHeight : 0.0f,
                             float(radius * std::sin(angle))};
        SetVertex(v[i], p, NORMAL_UP, c.u, c.v);
    }
}

void FillHorizonFan(SceneVertex* v)
{
    SetVertex(v[0], {0.0f, 0.0f, 0.0f}, NORMAL_UP, 0.0f, 0.0f);
    // The rim starts at +x and runs toward -z; vertex 13 (-2 pi, short by
    // the float pi) closes the fan on vertex 1.
    for (int32_t k = 0; k < HORIZON_FAN_VERTICES - 1; ++k) {
        const float theta = float(-double(k) * HALF_TURN / HORIZON_RIM_STEPS);
        const D3DVECTOR p = {float(double(SKY_RADIUS) * std::cos(double(theta))), 0.0f,
                             float(double(SKY_RADIUS) * std::sin(double(theta)))};
        SetVertex(v[k + 1], p, NORMAL_UP, 1.0f, 0.0f);
    }
}

// Normals and v only: positions and u come from the camera window.
void FillTerrainStrip(SceneVertex* v)
{
    for (int32_t i = 0; i < TERRAIN_STRIP_VERTICES; ++i) {
        v[i].nx = NORMAL_UP.x;
        v[i].ny = NORMAL_UP.y;
        v[i].nz = NORMAL_UP.z;
        v[i].v = TerrainPairV(i / 2);
    }
}

// Normals and (u, v) from a repeating group: positions come from the camera
// window.
template <int32_t GroupSize>
void FillTexturedStrip(SceneVertex* v, int32_t count, D3DVECTOR normal, const TexCoord (&group)[GroupSize])
{
    for (int32_t i = 0; i < count; ++i) {
        v[i].nx = normal.x;
        v[i].ny = normal.y;
        v[i].nz = normal.z;
        v[i].u = group[i % GroupSize].u;
        v[i].v = group[i % GroupSize].v;
    }
}

void FillPostMound(SceneVertex* v)
{
    for (int32_t i = 0; i < DISTANCE_POST_VERTICES[0]; ++i) {
        const PostVertex& p = POST_MOUND[i];
        SetVertex(v[i], {p.x, p.y, p.z}, NORMAL_UP, p.u, p.v);
    }
}

void FillPostPanel(SceneVertex* v, const PostPanel& panel)
{
    const D3DVECTOR front[4] = {
        {panel.x0, 0.0f, panel.z0}, {panel.x0, POST_HEIGHT, panel.z0},
        {panel.x1, 0.0f, panel.z1}, {panel.x1, POST_HEIGHT, panel.z1},
    };
    const D3DVECTOR n = panel.frontNormal;
    const D3DVECTOR back = {-n.x, -n.y, -n.z};
    for (int32_t i = 0; i < 4; ++i) SetVertex(v[i], front[i], n, panel.u, panel.v);
    // The back quad repeats the corners in the order 2, 3, 0, 1.
    for (int32_t i = 0; i < 4; ++i) SetVertex(v[4 + i], front[(i + 2) % 4], back, panel.u, panel.v);
}

// The board's triangle at one level: corners P, Q, R and what the cut
// points need.
struct BoardLevel {
    float side, height, a, b;
    D3DVECTOR corner[3];  // P, Q, R
};

BoardLevel MakeBoardLevel(int32_t level)
{
    BoardLevel l{};
    l.side = BOARD_SIDE_SCALE[level] * BOARD_SIDE;
    l.height = float(double(BOARD_RISE[level]) * BOARD_SIDE + POST_HEIGHT);
    l.a = TRIANGLE_CENTRE_TO_CORNER * l.side;
    l.b = TRIANGLE_HEIGHT * l.side;
    const float halfSide = l.side / 2.0f;
    l.corner[0] = {-l.a, l.height, 0.0f};
    l.corner[1] = {l.b - l.a, l.height, -halfSide};
    l.corner[2] = {l.b - l.a, l.height, halfSide};
    return l;
}

// Buffer 4: per face start corner at levels 0 and 1, end corner at levels 0
// and 1.  The end corners' v is written per post.
void FillBoardLowerBand(SceneVertex* v)
{
    const BoardLevel level[2] = {MakeBoardLevel(0), MakeBoardLevel(1)};
    for (int32_t face = 0; face < 3; ++face) {
        const int32_t start = face, end = (face + 1) % 3;
        const D3DVECTOR n = BOARD_FACE_NORMALS[face];
        SceneVertex* f = v + 4 * face;
        SetVertex(f[0], level[0].corner[start], n, BOARD_LOWER_U[0], BOARD_LOWER_V[0]);
        SetVertex(f[1], level[1].corner[start], n, BOARD_LOWER_U[1], BOARD_LOWER_V[1]);
        for (int32_t k = 0; k < 2; ++k) {
            const D3DVECTOR p = level[k].corner[end];
            SceneVertex& e = f[2 + k];
            e.x = p.x;
            e.y = p.y;
            e.z = p.z;
            e.nx = n.x;
            e.ny = n.y;
            e.nz = n.z;
            e.u = BOARD_LOWER_U[k];
        }
    }
}

// The points along one face's edge at one level, from its start corner to
// its end corner, cells + 1 of them.
void EdgePoints(const BoardLevel& l, int32_t face, int32_t cells, D3DVECTOR* out)
{
    const EdgeCut* cuts = cells == 3 ? CUTS_THREE : CUTS_TWO;
    const float* qrCuts = cells == 3 ? QR_CUTS_THREE : QR_CUTS_TWO;
    const int32_t cutCount = cells - 1;
    out[0] = l.corner[face];
    out[cells] = l.corner[(face + 1) % 3];
    for (int32_t c = 0; c < cutCount; ++c) {
        D3DVECTOR& p = out[1 + c];
        p.y = l.height;
        if (face == 1) {  // QR runs along x = b - a
            p.x = l.b - l.a;
            p.z = float(double(qrCuts[c]) * l.side);
            continue;
        }
        // PQ runs from P; RP runs from R, so its cuts come in reverse order
        // and on the +z side.
        const EdgeCut& cut = face == 0 ? cuts[c] : cuts[cutCount - 1 - c];
        p.x = float(double(cut.f) * l.b - l.a);
        p.z = face == 0 ? -cut.g * l.side : cut.g * l.side;
    }
}

// Buffers 5 to 7: the number band with `cells` cells per face; u is
// written per post.
void FillNumberBand(SceneVertex* v, int32_t cells, const CellV* cellV)
{
    const BoardLevel level1 = MakeBoardLevel(1), level2 = MakeBoardLevel(2);
    for (int32_t face = 0; face < 3; ++face) {
        D3DVECTOR low[4], high[4];
        EdgePoints(level1, face, cells, low);
        EdgePoints(level2, face, cells, high);
        const D3DVECTOR n = BOARD_FACE_NORMALS[face];
        for (int32_t c = 0; c < cells; ++c) {
            SceneVertex* cell = v + 4 * (face * cells + c);
            const D3DVECTOR corners[4] = {low[c], high[c], low[c + 1], high[c + 1]};
            const float vs[4] = {cellV[c].start1, cellV[c].start2, cellV[c].end1, cellV[c].end2};
            for (int32_t i = 0; i < 4; ++i) {
                cell[i].x = corners[i].x;
                cell[i].y = corners[i].y;
                cell[i].z = corners[i].z;
                cell[i].nx = n.x;
                cell[i].ny = n.y;
                cell[i].nz = n.z;
                cell[i].v = vs[i];
            }
        }
    }
}

void FillBoardCap(SceneVertex* v)
{
    const BoardLevel top = MakeBoardLevel(2);
    const int32_t order[3] = {0, 2, 1};  // P2, R2, Q2
    for (int32_t i = 0; i < 3; ++i) SetVertex(v[i], top.corner[order[i]], NORMAL_UP, BOARD_CAP_U, BOARD_CAP_V);
}

void FillLogoQuad(SceneVertex* v, const LogoQuad& q)
{
    SetVertex(v[0], {-q.halfWidth, -q.halfHeight, LOGO_PLANE_Z}, NORMAL_UP, 0.0f, q.vLower);
    SetVertex(v[1], {-q.halfWidth, +q.halfHeight, LOGO_PLANE_Z}, NORMAL_UP, 0.0f, q.vUpper);
    SetVertex(v[2], {+q.halfWidth, -q.halfHeight, LOGO_PLANE_Z}, NORMAL_UP, q.uRight, q.vLower);
    SetVertex(v[3], {+q.halfWidth, +q.halfHeight, LOGO_PLANE_Z}, NORMAL_UP, q.uRight, q.vUpper);
}

void FillDistancePost(SceneVertex* v, int32_t part)
{
    switch (part) {
    case 0: FillPostMound(v); break;
    case 1:
    case 2:
    case 3: FillPostPanel(v, POST_PANELS[part - 1]); break;
    case 4: FillBoardLowerBand(v); break;
    case 5: FillNumberBand(v, 1, CELL_V_ONE); break;
    case 6: FillNumberBand(v, 2, CELL_V_TWO); break;
    case 7: FillNumberBand(v, 3, CELL_V_THREE); break;
    case 8: FillBoardCap(v); break;
    default: break;
    }
}

}  // namespace

HRESULT CreateSceneGeometry(SceneResources& scene, IDirect3DDevice8* device)
{
    HRESULT hr;
    float a = SKY_START_ANGLE;
    for (int32_t q = 0; q < SKY_QUAD_COUNT; ++q) {
        const float b = a + SKY_QUAD_ANGLE;
        hr = MakeBuffer(device, SKY_QUAD_VERTICES, &scene.skyQuadBuffers[q],
                        [&](SceneVertex* v) { FillSkyQuad(v, a, b); });
        if (FAILED(hr)) return hr;
        a += SKY_QUAD_ANGLE;
    }
    hr = MakeBuffer(device, HORIZON_FAN_VERTICES, &scene.horizonFanBuffer, FillHorizonFan);
    if (FAILED(hr)) return hr;
    for (int32_t s = 0; s < TERRAIN_STRIP_BUFFERS; ++s) {
        hr = MakeBuffer(device, TERRAIN_STRIP_VERTICES, &scene.terrainStripBuffers[s], FillTerrainStrip);
        if (FAILED(hr)) return hr;
    }
    for (int32_t s = 0; s < EARTH_PATCH_STRIPS; ++s) {
        hr = MakeBuffer(device, EARTH_PATCH_VERTICES, &scene.groundPatchBuffers[s], [](SceneVertex* v) {
            FillTexturedStrip(v, EARTH_PATCH_VERTICES, NORMAL_UP, EARTH_GROUP);
        });
        if (FAILED(hr)) return hr;
    }
    for (int32_t s = TRACKSIDE_STRIP_LOW; s <= TRACKSIDE_STRIP_HIGH; ++s) {
        hr = MakeBuffer(device, TRACKSIDE_STRIP_VERTICES, &scene.groundPatchBuffers[s], [](SceneVertex* v) {
            FillTexturedStrip(v, TRACKSIDE_STRIP_VERTICES, NORMAL_UP, TRACKSIDE_GROUP);
        });
        if (FAILED(hr)) return hr;
    }
    // The shadows are unlit: a zero normal, unlike the strips they belong to.
    for (int32_t s = TRACKSIDE_SHADOW_LOW; s <= TRACKSIDE_SHADOW_HIGH; ++s) {
        hr = MakeBuffer(device, TRACKSIDE_SHADOW_VERTICES, &scene.groundPatchBuffers[s], [](SceneVertex* v) {
            FillTexturedStrip(v, TRACKSIDE_SHADOW_VERTICES, NORMAL_NONE, TRACKSIDE_SHADOW_GROUP);
        });
        if (FAILED(hr)) return hr;
    }
    for (int32_t layer = 0; layer < TILE_LAYER_BUFFERS; ++layer) {
        hr = MakeEmptyBuffer(device, TILE_LAYER_BUFFER_VERTICES[layer], &scene.tileLayerBuffers[layer]);
        if (FAILED(hr)) return hr;
    }
    for (int32_t part = 0; part < DISTANCE_POST_PARTS; ++part) {
        hr = MakeBuffer(device, DISTANCE_POST_VERTICES[part], &scene.distancePostBuffers[part],
                        [part](SceneVertex* v) { FillDistancePost(v, part); });
        if (FAILED(hr)) return hr;
    }
    hr = MakeBuffer(device, LOGO_QUAD_VERTICES, &scene.titleLogoBuffer,
                    [](SceneVertex* v) { FillLogoQuad(v, TITLE_LOGO); });
    if (FAILED(hr)) return hr;
    return MakeBuffer(device, LOGO_QUAD_VERTICES, &scene.quitLogoBuffer,
                      [](SceneVertex* v) { FillLogoQuad(v, QUIT_PROMPT); });
}
