/*
 * Lays out the route around the camera's section as a grid of points relative to the camera, then
 * rewrites the scene's vertex buffers from that grid. LayCameraWindow starts at the camera's
 * section start and walks one section at a time in each direction, filling the bound window's grid
 * and track-bed heights. BuildCameraWindow calls it, then writes positions (and texture u for
 * terrain) into the terrain strips, earth patch, trackside strips and shadows, in that order. Each
 * writer locks one buffer through LockSceneVertices, fills it from the window and unlocks it.
 * ComputeLanePoint later reads the same bound window through WindowHalfRowPoint, so it sees the
 * frame laid last.
 */
#include "route/camera_window.h"

#include <algorithm>
#include <cmath>


namespace {

constexpr float kRidgeReach = 2.0f;            // ridges lie twice the 20-unit cross-section beyond rows 0 and 20
constexpr int32_t kTerrainTextureSections = 20; // the terrain texture's u runs 0..1 over 20 sections
constexpr int32_t kEarthPatchHalfWidth = 6;    // entries each side of the camera's
constexpr int32_t kEarthPatchFirstRow = 4;     // rows 4..16
constexpr int32_t kTracksideReach = 49;        // entries each side of the camera's
// Six vertices per column: this entry's foot and top and the next entry's top, each once at ground
// height and once raised by kTracksideHeight; 99 such columns fill TRACKSIDE_STRIP_VERTICES.
constexpr int32_t kTracksideColumnVertices = 6;
constexpr float kTracksideInset = 0.4f;        // of the way from the outer row to the bed edge row
constexpr float kTracksideFoot = 0.005f;       // outward step of the strip's foot
// Height of the strip's upper edge, and also the height the shadow length is scaled from in
// BuildCameraWindow.
constexpr float kTracksideHeight = 0.1333f;
constexpr int32_t kShadowFirstColumn = -5;     // entries N - 5 .. N + 4
constexpr int32_t kShadowColumns = 10;
constexpr int32_t kShadowColumnVertices = 4;
constexpr float kShadowLift = 0.0015f;         // above the ground, against depth fighting

D3DXVECTOR3 Raised(D3DXVECTOR3 p, float h) { return D3DXVECTOR3(p.x, p.y + h, p.z); }

// Writes only x, y and z; every other field already in the vertex is left as it was.
void SetPosition(SceneVertex& vertex, const D3DXVECTOR3& p)
{
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.z = p.z;
}

// The 21 cross-section points of one entry, from its centre point C along
// the lateral axis of the section start, at the terrain heights of section s.
void LayCrossSection(CameraWindow& window, int32_t entry, int32_t section, D3DXVECTOR3 centre)
{
    const float headingStart = HeadingAt(section).start;
    const float cosStart = std::cos(headingStart);
    const float sinStart = std::sin(headingStart);
    for (int32_t q = 0; q < WINDOW_ROWS; ++q) {
        // Example: q = 0 gives -10 and q = 20 gives +10, so row 10 lands on the centre point and
        // the outer rows span 20 units.
        const float across = static_cast<float>(q - WINDOW_CENTRE_ROW);
        // Only x and z come from the centre; y is the absolute terrain height of that row and
        // section, so the centre's own y is never used.
        window.windowGrid[q][entry] =
            D3DXVECTOR3(centre.x + across * cosStart, TerrainHeightAt(q, section), centre.z + across * sinStart);
    }
}

// The trackside strip's line at entry e: 0.4 of the way in from row 8
// toward row 9 (low side, lane 0) or from row 12 toward row 11 (high side),
// and the outward step of its foot, in plan only.
struct TracksideLine {
    D3DXVECTOR3 top;
    D3DXVECTOR3 foot;
};

TracksideLine TracksideLineAt(const CameraWindow& window, int32_t entry, bool highSide)
{
    const D3DXVECTOR3& outer = window.windowGrid[highSide ? 12 : 8][entry];
    const D3DXVECTOR3& inner = window.windowGrid[highSide ? 11 : 9][entry];
    TracksideLine line;
    // Both branches put top at outer + 0.4 x (inner - outer). The foot then steps a further 0.005
    // toward the inner row (row 9 low, row 11 high) at the top's height; since adjacent rows lie
    // one unit apart in plan, that step is 0.005 units.
    if (!highSide) {
        const D3DXVECTOR3 d(inner.x - outer.x, inner.y - outer.y, inner.z - outer.z);
        line.top = D3DXVECTOR3(outer.x + kTracksideInset * d.x, outer.y + kTracksideInset * d.y,
                               outer.z + kTracksideInset * d.z);
        line.foot = D3DXVECTOR3(line.top.x + kTracksideFoot * d.x, line.top.y, line.top.z + kTracksideFoot * d.z);
    } else {
        const D3DXVECTOR3 d(outer.x - inner.x, outer.y - inner.y, outer.z - inner.z);
        line.top = D3DXVECTOR3(outer.x - kTracksideInset * d.x, outer.y - kTracksideInset * d.y,
                               outer.z - kTracksideInset * d.z);
        line.foot = D3DXVECTOR3(line.top.x - kTracksideFoot * d.x, line.top.y, line.top.z - kTracksideFoot * d.z);
    }
    return line;
}

// Strip e (0 .. 2N - 1) is the band between entries e and e + 1. It is built from 25 point pairs
// running from the left ridge across rows 0..20 to the right ridge. Each pair is interleaved as
// v[2i] at entry e and v[2i + 1] at entry e + 1.
HRESULT WriteTerrainStrips(const CameraWindow& window, int32_t firstSection, int32_t n,
                           IDirect3DVertexBuffer8* const* strips)
{
    for (int32_t e = 0; e < 2 * n; ++e) {
        SceneVertex* v = LockSceneVertices(strips[e], TERRAIN_STRIP_VERTICES);
        // Strips before e are already rewritten and unlocked; strip e and those after it keep
        // their previous positions.
        if (v == nullptr) return E_FAIL;
        const int32_t section = firstSection + e;
        // This takes a non-negative remainder, so u keeps repeating before section zero: section
        // -3 gives k = 17, and section 45 gives k = 5.
        const int32_t k = ((section % kTerrainTextureSections) + kTerrainTextureSections) % kTerrainTextureSections;
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t entry = e + side;
            // Side 1 takes k + 1, so section 19 spans u = 0.95..1.0 and section 20 restarts at
            // 0.0; the texture seam falls on a strip boundary.
            const float u = static_cast<float>(k + side) / static_cast<float>(kTerrainTextureSections);
            const D3DXVECTOR3& row0 = window.windowGrid[0][entry];
            const D3DXVECTOR3& row20 = window.windowGrid[WINDOW_ROWS - 1][entry];
            D3DXVECTOR3 points[TERRAIN_STRIP_VERTICES / 2];
            // The ridge point extends the cross-section outward from row 0 by twice its own
            // length. It uses the ridge height of section + side, the section that entry e + side
            // stands for.
            points[0] = D3DXVECTOR3(row0.x + kRidgeReach * (row0.x - row20.x),
                                    TerrainHeightAt(LEFT_RIDGE_ROW, section + side),
                                    row0.z + kRidgeReach * (row0.z - row20.z));
            // Rows 0 and 20 appear twice, at points 1 and 2 and at points 22 and 23. Together, 2
            // ridges, 2 repeats and 21 rows make the 25 points that fill 50 vertices.
            points[1] = row0;
            for (int32_t q = 0; q < WINDOW_ROWS; ++q) points[2 + q] = window.windowGrid[q][entry];
            points[23] = row20;
            points[24] = D3DXVECTOR3(row20.x + kRidgeReach * (row20.x - row0.x),
                                     TerrainHeightAt(RIGHT_RIDGE_ROW, section + side),
                                     row20.z + kRidgeReach * (row20.z - row0.z));
            for (int32_t i = 0; i < TERRAIN_STRIP_VERTICES / 2; ++i) {
                SetPosition(v[2 * i + side], points[i]);
                v[2 * i + side].u = u;
            }
        }
        strips[e]->Unlock();
    }
    return S_OK;
}

HRESULT WriteEarthPatch(const CameraWindow& window, int32_t n, IDirect3DVertexBuffer8* const* patches)
{
    for (int32_t j = 0; j < EARTH_PATCH_STRIPS; ++j) {
        SceneVertex* v = LockSceneVertices(patches[j], EARTH_PATCH_VERTICES);
        if (v == nullptr) return E_FAIL;
        // Strip j covers entries c and c + 1, so the 12 strips span entries N - 6..N + 6 around
        // the camera's entry N. c stays at or above 0 only when N >= 6.
        const int32_t c = n - kEarthPatchHalfWidth + j;
        // There are 12 quads of four vertices, each pairing row 4 + i with the row after, so the
        // patch reaches grid rows 4..16.
        for (int32_t i = 0; i < EARTH_PATCH_VERTICES / 4; ++i) {
            const int32_t row = kEarthPatchFirstRow + i;
            SetPosition(v[4 * i + 0], window.windowGrid[row][c]);
            SetPosition(v[4 * i + 1], window.windowGrid[row][c + 1]);
            SetPosition(v[4 * i + 2], window.windowGrid[row + 1][c]);
            SetPosition(v[4 * i + 3], window.windowGrid[row + 1][c + 1]);
        }
        patches[j]->Unlock();
    }
    return S_OK;
}

HRESULT WriteTracksideStrip(const CameraWindow& window, int32_t n, bool highSide, IDirect3DVertexBuffer8* strip)
{
    SceneVertex* v = LockSceneVertices(strip, TRACKSIDE_STRIP_VERTICES);
    if (v == nullptr) return E_FAIL;
    // The 99 columns cover entries N - 49..N + 49, and each column also reads entry e + 1. Entries
    // N - 49 through N + 50 must therefore lie within the laid range 0..2N.
    for (int32_t e = n - kTracksideReach; e <= n + kTracksideReach; ++e) {
        // Example: e = N - 49 gives base 0, and e = N + 49 gives base 588, so the last column
        // fills vertices 588..593 of 594.
        const int32_t base = kTracksideColumnVertices * (e - n + kTracksideReach);
        const TracksideLine here = TracksideLineAt(window, e, highSide);
        const TracksideLine next = TracksideLineAt(window, e + 1, highSide);
        SetPosition(v[base + 0], here.foot);
        SetPosition(v[base + 1], Raised(here.foot, kTracksideHeight));
        SetPosition(v[base + 2], here.top);
        SetPosition(v[base + 3], Raised(here.top, kTracksideHeight));
        SetPosition(v[base + 4], next.top);
        SetPosition(v[base + 5], Raised(next.top, kTracksideHeight));
    }
    strip->Unlock();
    return S_OK;
}

// The shadow falls toward -z by the strip's height times the sun's shadow factor.
HRESULT WriteTracksideShadow(const CameraWindow& window, int32_t n, bool highSide, float shadowLength,
                             IDirect3DVertexBuffer8* shadow)
{
    SceneVertex* v = LockSceneVertices(shadow, TRACKSIDE_SHADOW_VERTICES);
    if (v == nullptr) return E_FAIL;
    for (int32_t column = 0; column < kShadowColumns; ++column) {
        // Only ten columns, entries N - 5..N + 4 (reading up to N + 5), so the shadow covers just
        // the stretch nearest the camera.
        const int32_t e = n + kShadowFirstColumn + column;
        const int32_t base = kShadowColumnVertices * column;
        const D3DXVECTOR3 here = Raised(TracksideLineAt(window, e, highSide).top, kShadowLift);
        const D3DXVECTOR3 next = Raised(TracksideLineAt(window, e + 1, highSide).top, kShadowLift);
        SetPosition(v[base + 0], here);
        // The far edge keeps the lifted top's height and moves only in z, so the shadow is a flat
        // sheet rather than one following the terrain.
        SetPosition(v[base + 1], D3DXVECTOR3(here.x, here.y, here.z - shadowLength));
        SetPosition(v[base + 2], next);
        SetPosition(v[base + 3], D3DXVECTOR3(next.x, next.y, next.z - shadowLength));
    }
    shadow->Unlock();
    return S_OK;
}

}  // namespace

SceneVertex* LockSceneVertices(IDirect3DVertexBuffer8* buffer, int32_t count)
{
    // The check is in bytes: count vertices of sizeof(SceneVertex) each must fit, so a buffer
    // smaller than the writer's vertex count is refused before any write.
    if (buffer == nullptr || buffer->GetLength() < static_cast<UINT>(count) * sizeof(SceneVertex)) return nullptr;
    BYTE* data = nullptr;
    // In Direct3D 8, offset 0 with size 0 locks the entire buffer.
    if (FAILED(buffer->Lock(0, 0, &data, 0)) || data == nullptr) return nullptr;
    return reinterpret_cast<SceneVertex*>(data);
}

D3DXVECTOR3 WindowHalfRowPoint(const CameraWindow& window, int32_t halfRow, int32_t entry)
{
    // Example: halfRow 17 gives row 8 and bed 0; being odd, it is the midpoint of grid rows 8 and
    // 9 with the mean of bed heights 0 and 1. halfRow 24 gives row 12 and bed 4 exactly.
    const int32_t row = halfRow / 2;
    const int32_t bed = row - WINDOW_TRACKBED_FIRST_ROW;
    const D3DXVECTOR3& g = window.windowGrid[row][entry];
    D3DXVECTOR3 point(g.x, window.windowTrackbed[bed][entry], g.z);
    if (halfRow % 2 != 0) {
        const D3DXVECTOR3& h = window.windowGrid[row + 1][entry];
        point.x = (point.x + h.x) * 0.5f;
        point.y = (point.y + window.windowTrackbed[bed + 1][entry]) * 0.5f;
        point.z = (point.z + h.z) * 0.5f;
    }
    return point;
}

void LayCameraWindow(ViewState camera, int32_t drawDistance)
{
    CameraWindow* bound = BoundCameraWindow();
    if (bound == nullptr) return;
    CameraWindow& window = *bound;
    const int32_t n = WindowDrawDistance(drawDistance);
    const int32_t s = camera.section;
    const int32_t firstSection = s - n;

    // The route's centre line seen from the camera, which stands
    // 0.5 x (L - 2.5) + o across from it, toward row 20.
    const float lateral = (CENTRE_LANE - static_cast<float>(camera.lane)) * LANE_WIDTH - camera.lateralOffset;
    // c is the plan distance from the section start to the camera: d, the distance covered along
    // the camera's lane in section s, scaled by the cosine of the section's mid pitch.
    const float d = ComputeLaneLengthFactor(camera.lane, s) * camera.fraction;
    const SectionAngles heading = HeadingAt(s);
    const float c = std::cos(PitchAt(s).mid) * d;
    // This point is the section start's centre line seen from the camera. It lies back by c along
    // the mid heading, where forward in plan is (-sin, cos) as the ahead loop steps. It also lies
    // across by lateral along the start heading's axis (cos, sin).
    D3DXVECTOR3 centre(std::sin(heading.mid) * c + std::cos(heading.start) * lateral, 0.0f,
                       std::sin(heading.start) * lateral - std::cos(heading.mid) * c);
    LayCrossSection(window, n, s, centre);

    // Each step covers the plan length of one section, along its mid heading.
    D3DXVECTOR3 back = centre;
    // Entry e is the start of section firstSection + e, so stepping from entry e + 1 back to entry
    // e covers that same section. Example: N = 3 and s = 100 put sections 97..103 on entries 0..6,
    // and entry 2 is entry 3 less section 99's plan length.
    for (int32_t e = n - 1; e >= 0; --e) {
        const int32_t section = firstSection + e;
        const SectionAngles h = HeadingAt(section);
        // Each section is treated as one unit long along the track, so cos of its mid pitch is its
        // plan length.
        const float step = std::cos(PitchAt(section).mid);
        back.x = back.x + std::sin(h.mid) * step;
        back.z = back.z - std::cos(h.mid) * step;
        LayCrossSection(window, e, section, back);
    }
    D3DXVECTOR3 ahead = centre;
    for (int32_t e = n + 1; e <= 2 * n; ++e) {
        const int32_t section = firstSection + e;
        // Going forward, the step into entry e covers the section just passed; in the example,
        // entry 4 is entry 3 plus section 100's plan length.
        const int32_t passed = section - 1;
        const SectionAngles h = HeadingAt(passed);
        const float step = std::cos(PitchAt(passed).mid);
        ahead.x = ahead.x - std::sin(h.mid) * step;
        ahead.z = ahead.z + std::cos(h.mid) * step;
        LayCrossSection(window, e, section, ahead);
    }

    // Track-bed heights are absolute terrain heights taken per laid entry, independent of the
    // grid's x and z; WindowHalfRowPoint pairs bed row t with grid row 8 + t.
    for (int32_t t = 0; t < WINDOW_TRACKBED_ROWS; ++t)
        for (int32_t e = 0; e <= 2 * n; ++e)
            window.windowTrackbed[t][e] = TerrainHeightAt(TRACKBED_ROW + t, firstSection + e);
}

HRESULT BuildCameraWindow(ViewState camera, int32_t drawDistance, float sunShadowFactor, CameraWindowBuffers buffers)
{
    CameraWindow* window = BoundCameraWindow();
    // An unbound window counts as success. Missing buffers, by contrast, give E_FAIL, but only
    // after the window has been laid.
    if (window == nullptr) return S_OK;
    LayCameraWindow(camera, drawDistance);
    if (buffers.terrainStrips == nullptr || buffers.groundPatches == nullptr) return E_FAIL;

    const int32_t n = WindowDrawDistance(drawDistance);
    // Example: sunShadowFactor 3 gives shadowLength 0.3999, three times the strip's height.
    const float shadowLength = sunShadowFactor * kTracksideHeight;
    IDirect3DVertexBuffer8* const* patches = buffers.groundPatches;
    // camera.section - N is entry 0's section, as in LayCameraWindow, so texture u and ridge
    // heights line up with the grid.
    HRESULT hr = WriteTerrainStrips(*window, camera.section - n, n, buffers.terrainStrips);
    if (SUCCEEDED(hr)) hr = WriteEarthPatch(*window, n, patches);
    if (SUCCEEDED(hr)) hr = WriteTracksideStrip(*window, n, false, patches[TRACKSIDE_STRIP_LOW]);
    if (SUCCEEDED(hr)) hr = WriteTracksideStrip(*window, n, true, patches[TRACKSIDE_STRIP_HIGH]);
    if (SUCCEEDED(hr)) hr = WriteTracksideShadow(*window, n, false, shadowLength, patches[TRACKSIDE_SHADOW_LOW]);
    if (SUCCEEDED(hr)) hr = WriteTracksideShadow(*window, n, true, shadowLength, patches[TRACKSIDE_SHADOW_HIGH]);
    return hr;
}

D3DXVECTOR3 ComputeLanePoint(ViewState q)
{
    const CameraWindow* bound = BoundCameraWindow();
    if (bound == nullptr) return D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    const CameraWindow& window = *bound;
    const int32_t lane = std::clamp(q.lane, 0, TRACK_LANES - 1);
    // The entry is held to WINDOW_ENTRIES - 2 so that entry + 1, read below, stays inside the
    // arrays.
    const int32_t entry = std::clamp(q.section, 0, WINDOW_ENTRIES - 2);
    // Lane L's band runs from half-row 17 + L to 18 + L (8.5 + 0.5 L to 9 + 0.5 L rows).
    const int32_t lower = 2 * WINDOW_TRACKBED_FIRST_ROW + 1 + lane;
    // Example: lane 0 averages half-rows 17 and 18 (rows 8.5 and 9), putting the lane's middle at
    // row 8.75. Lane 5 gives 11.25, so every lane stays within bed rows 8..12.
    D3DXVECTOR3 m[2];
    for (int32_t k = 0; k < 2; ++k) {
        const D3DXVECTOR3 a = WindowHalfRowPoint(window, lower, entry + k);
        const D3DXVECTOR3 b = WindowHalfRowPoint(window, lower + 1, entry + k);
        m[k] = D3DXVECTOR3((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
    }
    // fraction is not clamped here; values outside 0..1 extrapolate beyond the two entries' lane
    // points.
    const float f = q.fraction;
    return D3DXVECTOR3(m[0].x + (m[1].x - m[0].x) * f, m[0].y + (m[1].y - m[0].y) * f,
                       m[0].z + (m[1].z - m[0].z) * f);
}
