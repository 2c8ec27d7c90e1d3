// The diesel cab's shell, drawn with "cab101a": roof, side, front and rear
// walls, the side windows with their reveals, posts, pane frames, runners,
// sliding panes and glass, and the frames of the front and rear windows.
// Slots C0..C38, 702 vertices.  Every face is seen from inside the cab.
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/angles.h"
#include "vehicles/diesel/cab101_view_parts.h"

namespace {

constexpr float FOOT_Y = 0.1667f;  // foot of the walls
constexpr float NOSE_SLOPE = -0.35375f;  // dz / d|x| of the nose halves

// Every frame, reveal, post, runner and pane takes one colour swatch.
constexpr float FRAME_OUTER_U = 0.2764f, FRAME_INNER_U = 0.2891f, FRAME_V = 0.9961f;

// Left-hand copies negate x; the order of the vertices is then changed so
// that each face keeps the side it is seen from.
Mesh ReversedPairs(Mesh mesh)
{
    for (SceneVertex& v : mesh) {
        v.x = -v.x;
        v.nx = -v.nx;
    }
    Mesh out;
    for (size_t i = mesh.size(); i >= 2; i -= 2) {
        out.push_back(mesh[i - 2]);
        out.push_back(mesh[i - 1]);
    }
    return out;
}
Mesh SwappedPairs(Mesh mesh) { return MirroredX(std::move(mesh), MirrorOrder::SwapPairVertices); }

// --- walls and roof (C0..C4): profile strips, each point a pair ------------

// Roof profile from +x to -x: (x, y, v).
struct RoofPoint {
    float x, y, v;
};
constexpr RoofPoint ROOF[9] = {
    {+0.145f, 0.3302f, 0.5098f}, {+0.145f, 0.3341f, 0.4980f}, {+0.095f, 0.3841f, 0.2871f},
    {+0.080f, 0.3858f, 0.2422f}, {+0.000f, 0.3950f, 0.0010f}, {-0.080f, 0.3858f, 0.2422f},
    {-0.095f, 0.3841f, 0.2871f}, {-0.145f, 0.3341f, 0.4980f}, {-0.145f, 0.3302f, 0.5098f},
};
constexpr float REAR_Z = 0.4582f, FRONT_Z = 0.6413f, NOSE_Z = 0.6696f;

void Roof(MeshWriter& out)
{
    Mesh m;
    for (const RoofPoint& p : ROOF) {
        Put(m, V3{p.x, p.y, REAR_Z}, ZERO_NORMAL, 0.0f, p.v);
        if (p.x == 0.0f)
            Put(m, V3{p.x, p.y, NOSE_Z}, ZERO_NORMAL, 0.3184f, p.v);
        else
            Put(m, V3{p.x, p.y, FRONT_Z}, ZERO_NORMAL, 0.2744f, p.v);
    }
    Emit(out, m);
}

// The right side wall: front post, the panel below the window, rear post.
Mesh RightWall()
{
    struct Column {
        float z, top, u;
    };
    constexpr Column COLUMNS[6] = {{0.6413f, 0.3302f, 0.2744f}, {0.6366f, 0.3302f, 0.2676f},
                                   {0.6366f, 0.2651f, 0.2676f}, {0.4628f, 0.2651f, 0.0069f},
                                   {0.4628f, 0.3302f, 0.0069f}, {0.4582f, 0.3302f, 0.0f}};
    // v by height: 1 at the foot, 0.7051 at the sill, 0.5098 at the eaves.
    auto v = [](float y) { return y == 0.3302f ? 0.5098f : (y == 0.2651f ? 0.7051f : 1.0f); };
    Mesh m;
    for (const Column& c : COLUMNS) {
        Put(m, V3{0.145f, FOOT_Y, c.z}, ZERO_NORMAL, c.u, v(FOOT_Y));
        Put(m, V3{0.145f, c.top, c.z}, ZERO_NORMAL, c.u, v(c.top));
    }
    return m;
}
void RightWallPart(MeshWriter& out) { Emit(out, RightWall()); }
void LeftWallPart(MeshWriter& out) { Emit(out, ReversedPairs(RightWall())); }

// Front and rear walls: the picture lies sideways, u up the wall, v across.
struct WallColumn {
    float x, top, topU, v;
};
void FrontWall(MeshWriter& out)
{
    constexpr WallColumn COLUMNS[7] = {
        {+0.1451f, 0.3341f, 0.9093f, 1.0000f}, {+0.095f, 0.3841f, 0.9843f, 0.8516f}, {+0.08f, 0.3858f, 0.9869f, 0.8086f},
        {+0.0000f, 0.3950f, 1.0000f, 0.5655f}, {-0.08f, 0.3858f, 0.9869f, 0.3223f},  {-0.095f, 0.3841f, 0.9843f, 0.2793f},
        {-0.1451f, 0.3341f, 0.9093f, 0.1319f},
    };
    Mesh m;
    for (const WallColumn& c : COLUMNS) {
        const float z = c.x == 0.0f ? NOSE_Z : FRONT_Z;
        Put(m, V3{c.x, c.top, z}, ZERO_NORMAL, c.topU, c.v);
        Put(m, V3{c.x, FOOT_Y, z}, ZERO_NORMAL, 0.6582f, c.v);
    }
    Emit(out, m);
}
void RearWall(MeshWriter& out)
{
    constexpr WallColumn COLUMNS[5] = {
        {+0.1451f, 0.3341f, 0.5664f, 0.1319f}, {+0.095f, 0.3841f, 0.6416f, 0.2793f}, {+0.0f, 0.395f, 0.6563f, 0.5655f},
        {-0.095f, 0.3841f, 0.6416f, 0.8516f},  {-0.1451f, 0.3341f, 0.5664f, 1.0f},
    };
    Mesh m;
    for (const WallColumn& c : COLUMNS) {
        Put(m, V3{c.x, FOOT_Y, REAR_Z}, ZERO_NORMAL, 0.3154f, c.v);
        Put(m, V3{c.x, c.top, REAR_Z}, ZERO_NORMAL, c.topU, c.v);
    }
    Emit(out, m);
}

// --- rounded frame rings (C11..C17, C19, C21, C23) ------------------------
// 17 pairs round the corners of a window, the last repeating the first:
// each pair the outer point (0.0075 from its corner's centre) and the inner
// one (0.0046), in the direction of the pair's angle.  Coordinates have
// four decimals.
constexpr float RING_OUTER = 0.0075f, RING_INNER = 0.0046f;
constexpr float DEG = HALF_TURN / 180.0f;

float Round4(float x) { return std::round(x * 10000.0f) / 10000.0f; }

struct RingCorner {
    float a, b;           // centre in the ring's plane: (x, y), or (z, y) for the side panes
    int count;
    float angles[5];      // degrees: 0 toward +a, 90 toward +y
};

// Point at `radius` from a corner in the direction `degrees`, in (a, b).
std::pair<float, float> RingPoint(const RingCorner& c, float degrees, float radius)
{
    const float t = degrees * DEG;
    return {Round4(c.a + radius * std::cos(t)), Round4(c.b + radius * std::sin(t))};
}

// The ring in its plane as (a, b, outer?) points in order, outer first in
// every pair; placing turns them into positions.
template <typename Place>
Mesh Ring(const RingCorner (&corners)[5], Place place, bool innerFirst)
{
    Mesh m;
    int pair = 0;
    for (const RingCorner& c : corners)
        for (int k = 0; k < c.count; ++k) {
            ++pair;
            const auto outer = RingPoint(c, c.angles[k], RING_OUTER);
            const auto inner = RingPoint(c, c.angles[k], RING_INNER);
            // The inner points of the two lower corners carry an upward normal.
            const V3 innerNormal = (pair <= 6 || pair >= 15) ? NY_POS : ZERO_NORMAL;
            const SceneVertex o = place(outer.first, outer.second, true, ZERO_NORMAL, FRAME_OUTER_U);
            const SceneVertex i = place(inner.first, inner.second, false, innerNormal, FRAME_INNER_U);
            if (innerFirst) {
                m.push_back(i);
                m.push_back(o);
            } else {
                m.push_back(o);
                m.push_back(i);
            }
        }
    return m;
}

SceneVertex Vertex(float x, float y, float z, V3 n, float u, float v) { return SceneVertex{x, y, z, n.x, n.y, n.z, u, v}; }

// A ring in a wall plane z = `z`.
Mesh WallRing(const RingCorner (&corners)[5], float z, bool innerFirst)
{
    return Ring(
        corners, [z](float x, float y, bool, V3 n, float u) { return Vertex(x, y, z, n, u, FRAME_V); }, innerFirst);
}

constexpr RingCorner FRONT_RIGHT_WINDOW[5] = {
    {0.0991f, 0.2726f, 2, {240, 270}},
    {0.1358f, 0.2726f, 4, {270, 300, 330, 0}},
    {0.1358f, 0.3229f, 3, {0, 30, 60}},
    {0.0991f, 0.3398f, 5, {66, 90, 120, 150, 180}},
    {0.0991f, 0.2726f, 3, {180, 210, 240}},
};
constexpr RingCorner NOSE_RIGHT_WINDOW[5] = {
    {0.0135f, 0.3111f, 2, {240, 264}},
    {0.0717f, 0.3059f, 4, {270, 300, 330, 0}},
    {0.0717f, 0.3491f, 4, {0, 30, 60, 84}},
    {0.0135f, 0.3543f, 4, {90, 120, 150, 180}},
    {0.0135f, 0.3111f, 3, {180, 210, 240}},
};
// The front wall's window at -x; the rear windows take its shape.
constexpr RingCorner FRONT_LEFT_WINDOW[5] = {
    {-0.1014f, 0.2726f, 2, {300, 270}},
    {-0.1264f, 0.2726f, 4, {270, 240, 210, 180}},
    {-0.1264f, 0.3186f, 3, {180, 150, 120}},
    {-0.1014f, 0.3301f, 5, {120, 90, 60, 30, 0}},
    {-0.1014f, 0.2726f, 3, {0, 330, 300}},
};
constexpr float FRONT_RING_Z = 0.6411f, REAR_RING_Z = 0.4584f;

void FrontRightRing(MeshWriter& out) { Emit(out, WallRing(FRONT_RIGHT_WINDOW, FRONT_RING_Z, false)); }
// The nose ring lies 0.0002 in front of the nose half, on the cab side.
Mesh NoseRing()
{
    return Ring(
        NOSE_RIGHT_WINDOW,
        [](float x, float y, bool, V3 n, float u) {
            return Vertex(x, y, Round4(0.6673f + NOSE_SLOPE * (x - 0.006f)), n, u, FRAME_V);
        },
        false);
}
void NoseRightRing(MeshWriter& out) { Emit(out, NoseRing()); }
void NoseLeftRing(MeshWriter& out) { Emit(out, SwappedPairs(NoseRing())); }
void FrontLeftRing(MeshWriter& out) { Emit(out, WallRing(FRONT_LEFT_WINDOW, FRONT_RING_Z, true)); }
void RearRightRing(MeshWriter& out)
{
    Mesh m = WallRing(FRONT_LEFT_WINDOW, REAR_RING_Z, true);
    for (SceneVertex& v : m) v.x = -v.x;
    Emit(out, m);
}
void RearLeftRing(MeshWriter& out)
{
    Mesh m = WallRing(FRONT_LEFT_WINDOW, REAR_RING_Z, true);
    for (SceneVertex& v : m) v.x = Round4(v.x - 0.0093f);
    for (size_t i = 0; i + 1 < m.size(); i += 2) std::swap(m[i], m[i + 1]);
    Emit(out, m);
}

// --- side windows -----------------------------------------------------------
// Fixed side panes: rings in (z, y) whose bar slopes from |x| 0.147 (outer
// points) to 0.149 (inner points), and the band along the edge toward the
// middle panes.
constexpr float PANE_OUTER_X = 0.147f, PANE_INNER_X = 0.149f;

Mesh SidePaneRing(const RingCorner (&corners)[5], float side)
{
    return Ring(
        corners,
        [side](float z, float y, bool outer, V3 n, float u) {
            return Vertex(side * (outer ? PANE_OUTER_X : PANE_INNER_X), y, z, n, u, FRAME_V);
        },
        false);
}

constexpr RingCorner RIGHT_FRONT_PANE[5] = {
    {0.6291f, 0.2726f, 2, {300, 270}},
    {0.6056f, 0.2726f, 4, {270, 240, 210, 180}},
    {0.6056f, 0.3226f, 4, {180, 150, 120, 90}},
    {0.6291f, 0.3226f, 4, {90, 60, 30, 0}},
    {0.6291f, 0.2726f, 3, {0, 330, 300}},
};
constexpr RingCorner RIGHT_REAR_PANE[5] = {
    {0.494f, 0.2726f, 2, {300, 270}},
    {0.4705f, 0.2726f, 4, {270, 240, 210, 180}},
    {0.4705f, 0.3226f, 4, {180, 150, 120, 90}},
    {0.494f, 0.3226f, 4, {90, 60, 30, 0}},
    {0.494f, 0.2726f, 3, {0, 330, 300}},
};
constexpr RingCorner LEFT_FRONT_PANE[5] = {
    {0.6055f, 0.2726f, 2, {240, 270}},
    {0.629f, 0.2726f, 4, {270, 300, 330, 0}},
    {0.629f, 0.3226f, 4, {0, 30, 60, 90}},
    {0.6055f, 0.3226f, 4, {90, 120, 150, 180}},
    {0.6055f, 0.2726f, 3, {180, 210, 240}},
};
constexpr RingCorner LEFT_REAR_PANE[5] = {
    {0.4703f, 0.2726f, 2, {240, 270}},
    {0.4938f, 0.2726f, 4, {270, 300, 330, 0}},
    {0.4938f, 0.3226f, 4, {0, 30, 60, 90}},
    {0.4703f, 0.3226f, 4, {90, 120, 150, 180}},
    {0.4703f, 0.2726f, 3, {180, 210, 240}},
};
void RightFrontPaneRing(MeshWriter& out) { Emit(out, SidePaneRing(RIGHT_FRONT_PANE, +1)); }
void RightRearPaneRing(MeshWriter& out) { Emit(out, SidePaneRing(RIGHT_REAR_PANE, +1)); }
void LeftFrontPaneRing(MeshWriter& out) { Emit(out, SidePaneRing(LEFT_FRONT_PANE, -1)); }
void LeftRearPaneRing(MeshWriter& out) { Emit(out, SidePaneRing(LEFT_REAR_PANE, -1)); }

// Edge band: outer outline points of two corners, each at |x| 0.149 then 0.147.
struct EdgeCorner {
    float z, y;
    float angles[4];
};
void EdgeBand(MeshWriter& out, const EdgeCorner (&corners)[2], float side)
{
    Mesh m;
    for (const EdgeCorner& c : corners)
        for (float degrees : c.angles) {
            const auto p = RingPoint(RingCorner{c.z, c.y, 0, {}}, degrees, RING_OUTER);
            Put(m, V3{side * PANE_INNER_X, p.second, p.first}, ZERO_NORMAL, FRAME_OUTER_U, FRAME_V);
            Put(m, V3{side * PANE_OUTER_X, p.second, p.first}, ZERO_NORMAL, FRAME_OUTER_U, FRAME_V);
        }
    Emit(out, m);
}
void RightFrontEdge(MeshWriter& out) { EdgeBand(out, {{0.6056f, 0.2726f, {270, 240, 210, 180}}, {0.6056f, 0.3226f, {180, 150, 120, 90}}}, +1); }
void RightRearEdge(MeshWriter& out) { EdgeBand(out, {{0.494f, 0.3226f, {90, 60, 30, 0}}, {0.494f, 0.2726f, {0, 330, 300, 270}}}, +1); }
void LeftFrontEdge(MeshWriter& out) { EdgeBand(out, {{0.6055f, 0.3226f, {90, 120, 150, 180}}, {0.6055f, 0.2726f, {180, 210, 240, 270}}}, -1); }
void LeftRearEdge(MeshWriter& out) { EdgeBand(out, {{0.4938f, 0.2726f, {270, 300, 330, 0}}, {0.4938f, 0.3226f, {0, 30, 60, 90}}}, -1); }

// Reveal loop: four faces round a rectangle in (z, y), each two pairs
// across the depth (x0 first, then x1); each face its own v.
struct RevealFace {
    float y0, z0, y1, z1;  // start edge, end edge
    float v;
};
Mesh Reveal(const RevealFace (&faces)[4], float x0, float u0, float x1, float u1)
{
    Mesh m;
    for (const RevealFace& f : faces)
        for (int e = 0; e < 2; ++e) {
            const float y = e ? f.y1 : f.y0, z = e ? f.z1 : f.z0;
            Put(m, V3{x0, y, z}, ZERO_NORMAL, u0, f.v);
            Put(m, V3{x1, y, z}, ZERO_NORMAL, u1, f.v);
        }
    return m;
}
constexpr float OPEN_LOW = 0.2651f, OPEN_HIGH = 0.3302f, OPEN_FRONT = 0.6366f, OPEN_REAR = 0.4628f;
Mesh OpeningReveal()
{
    const RevealFace faces[4] = {{OPEN_LOW, OPEN_FRONT, OPEN_LOW, OPEN_REAR, 0.9961f},     // bottom
                                 {OPEN_LOW, OPEN_REAR, OPEN_HIGH, OPEN_REAR, 0.9902f},     // rear
                                 {OPEN_HIGH, OPEN_REAR, OPEN_HIGH, OPEN_FRONT, 0.9844f},   // top
                                 {OPEN_HIGH, OPEN_FRONT, OPEN_LOW, OPEN_FRONT, 0.9902f}};  // front
    return Reveal(faces, 0.1449f, 0.291f, 0.15f, 0.3145f);
}
void RightOpeningReveal(MeshWriter& out) { Emit(out, OpeningReveal()); }
void LeftOpeningReveal(MeshWriter& out) { Emit(out, ReversedPairs(OpeningReveal())); }

// Post: side face toward +z, inner face, side face toward -z; every pair
// from the sill to the top of the opening.
Mesh Post(float frontZ, float rearZ, float frontU, float rearU)
{
    constexpr float OUTER_X = 0.15f, INNER_X = 0.1459f;
    struct Face {
        float x0, z0, x1, z1, u, v;
    };
    const Face faces[3] = {{OUTER_X, frontZ, INNER_X, frontZ, frontU, 0.9902f},
                           {INNER_X, frontZ, INNER_X, rearZ, 0.1f, 1.0f},
                           {INNER_X, rearZ, OUTER_X, rearZ, rearU, 0.9902f}};
    Mesh m;
    for (const Face& f : faces)
        for (int e = 0; e < 2; ++e) {
            const float x = e ? f.x1 : f.x0, z = e ? f.z1 : f.z0;
            Put(m, V3{x, OPEN_LOW, z}, ZERO_NORMAL, f.u, f.v);
            Put(m, V3{x, OPEN_HIGH, z}, ZERO_NORMAL, f.u, f.v);
        }
    return m;
}
// Side faces toward the fixed panes take u 0.3057, toward the middle 0.3115.
Mesh FrontPost() { return Post(0.598f, 0.5921f, 0.3057f, 0.3115f); }
Mesh RearPost() { return Post(0.5073f, 0.5014f, 0.3115f, 0.3057f); }
void RightFrontPost(MeshWriter& out) { Emit(out, FrontPost()); }
void RightRearPost(MeshWriter& out) { Emit(out, RearPost()); }
void LeftFrontPost(MeshWriter& out) { Emit(out, ReversedPairs(FrontPost())); }
void LeftRearPost(MeshWriter& out) { Emit(out, ReversedPairs(RearPost())); }

// Runners along the top and bottom of the opening: three profile points
// (x, y, u), each a pair from the front of the opening to its rear.
struct RunnerPoint {
    float x, y, u;
};
Mesh Runner(const RunnerPoint (&profile)[3])
{
    Mesh m;
    for (const RunnerPoint& p : profile) {
        Put(m, V3{p.x, p.y, OPEN_FRONT}, ZERO_NORMAL, p.u, 0.9902f);
        Put(m, V3{p.x, p.y, OPEN_REAR}, ZERO_NORMAL, p.u, 0.9902f);
    }
    return m;
}
constexpr RunnerPoint TOP_RUNNER[3] = {{0.1448f, 0.3316f, 0.2764f}, {0.1448f, 0.3288f, 0.2852f}, {0.1453f, 0.3288f, 0.2881f}};
constexpr RunnerPoint BOTTOM_RUNNER[3] = {{0.1453f, 0.2665f, 0.2881f}, {0.1448f, 0.2665f, 0.2852f}, {0.1448f, 0.2637f, 0.2764f}};
void RightTopRunner(MeshWriter& out) { Emit(out, Runner(TOP_RUNNER)); }
void RightBottomRunner(MeshWriter& out) { Emit(out, Runner(BOTTOM_RUNNER)); }
void LeftTopRunner(MeshWriter& out) { Emit(out, SwappedPairs(Runner(TOP_RUNNER))); }
// The left bottom runner's u runs the other way along its profile.
void LeftBottomRunner(MeshWriter& out)
{
    Mesh m = SwappedPairs(Runner(BOTTOM_RUNNER));
    for (size_t k = 0; k < 3; ++k) m[2 * k].u = m[2 * k + 1].u = BOTTOM_RUNNER[2 - k].u;
    Emit(out, m);
}

// Sliding pane plate in the plane x 0.144: inner and outer corner pairs,
// front-bottom, front-top, rear-top, rear-bottom, front-bottom; and the
// reveal of its glazing, across x 0.1461 to 0.144.
constexpr float SASH_X = 0.144f, SASH_INSET = 0.0055f;
constexpr float SASH_LOW = OPEN_LOW + SASH_INSET, SASH_HIGH = OPEN_HIGH - SASH_INSET;
Mesh PanePlate(float frontZ, float rearZ)
{
    const float corners[5][2] = {{frontZ, 0}, {frontZ, 1}, {rearZ, 1}, {rearZ, 0}, {frontZ, 0}};
    Mesh m;
    for (const auto& c : corners) {
        const bool front = c[0] == frontZ, top = c[1] != 0;
        const float innerZ = front ? frontZ - SASH_INSET : rearZ + SASH_INSET;
        Put(m, V3{SASH_X, top ? SASH_HIGH : SASH_LOW, innerZ}, ZERO_NORMAL, 0.3135f, 0.9785f);
        Put(m, V3{SASH_X, top ? OPEN_HIGH : OPEN_LOW, c[0]}, ZERO_NORMAL, 0.291f, 0.9785f);
    }
    return m;
}
Mesh GlazingReveal(float frontZ, float rearZ)
{
    const float f = frontZ - SASH_INSET, r = rearZ + SASH_INSET;
    const RevealFace faces[4] = {{SASH_LOW, f, SASH_HIGH, f, 0.9785f},    // front
                                 {SASH_HIGH, f, SASH_HIGH, r, 0.9727f},   // top
                                 {SASH_HIGH, r, SASH_LOW, r, 0.9785f},    // rear
                                 {SASH_LOW, r, SASH_LOW, f, 0.9844f}};    // bottom
    return Reveal(faces, 0.1461f, 0.2881f, SASH_X, 0.2764f);
}
constexpr float FRONT_SASH[2] = {0.5951f, 0.5498f}, REAR_SASH[2] = {0.5497f, 0.5044f};
void RightFrontSash(MeshWriter& out) { Emit(out, PanePlate(FRONT_SASH[0], FRONT_SASH[1])); }
void RightFrontGlazing(MeshWriter& out) { Emit(out, GlazingReveal(FRONT_SASH[0], FRONT_SASH[1])); }
void RightRearSash(MeshWriter& out) { Emit(out, PanePlate(REAR_SASH[0], REAR_SASH[1])); }
void RightRearGlazing(MeshWriter& out) { Emit(out, GlazingReveal(REAR_SASH[0], REAR_SASH[1])); }
void LeftFrontSash(MeshWriter& out) { Emit(out, SwappedPairs(PanePlate(FRONT_SASH[0], FRONT_SASH[1]))); }
void LeftFrontGlazing(MeshWriter& out) { Emit(out, SwappedPairs(GlazingReveal(FRONT_SASH[0], FRONT_SASH[1]))); }
void LeftRearSash(MeshWriter& out) { Emit(out, SwappedPairs(PanePlate(REAR_SASH[0], REAR_SASH[1]))); }
void LeftRearGlazing(MeshWriter& out) { Emit(out, SwappedPairs(GlazingReveal(REAR_SASH[0], REAR_SASH[1]))); }

// Side glass: fixed panes in the outer plane, the middle in the wall's
// inner plane, slanted steps between; u runs against z.
Mesh SideGlass()
{
    struct Column {
        float x, z, u;
    };
    constexpr Column COLUMNS[6] = {{0.149f, 0.6366f, 0.0068f}, {0.149f, 0.5951f, 0.0688f}, {0.145f, 0.591f, 0.0688f},
                                   {0.145f, 0.5085f, 0.2044f}, {0.149f, 0.5044f, 0.2044f}, {0.149f, 0.4628f, 0.2666f}};
    Mesh m;
    for (const Column& c : COLUMNS) {
        Put(m, V3{c.x, OPEN_LOW, c.z}, ZERO_NORMAL, c.u, 0.7031f);
        Put(m, V3{c.x, OPEN_HIGH, c.z}, ZERO_NORMAL, c.u, 0.5117f);
    }
    return m;
}
void RightGlass(MeshWriter& out) { Emit(out, SideGlass()); }
void LeftGlass(MeshWriter& out) { Emit(out, ReversedPairs(SideGlass())); }

constexpr Cab101Part SHELL[] = {
    {0, 18, PART_STRIP, Roof},
    {1, 12, PART_STRIP, RightWallPart},
    {2, 12, PART_STRIP, LeftWallPart},
    {3, 14, PART_STRIP, FrontWall},
    {4, 10, PART_STRIP, RearWall},
    {5, 16, PART_STRIP, RightOpeningReveal},
    {6, 12, PART_STRIP, RightFrontPost},
    {7, 12, PART_STRIP, RightRearPost},
    {8, 16, PART_STRIP, LeftOpeningReveal},
    {9, 12, PART_STRIP, LeftFrontPost},
    {10, 12, PART_STRIP, LeftRearPost},
    {11, 34, PART_STRIP, FrontRightRing},
    {12, 34, PART_STRIP, NoseRightRing},
    {13, 34, PART_STRIP, NoseLeftRing},
    {14, 34, PART_STRIP, FrontLeftRing},
    {15, 34, PART_STRIP, RearRightRing},
    {16, 34, PART_STRIP, RearLeftRing},
    {17, 34, PART_STRIP, RightFrontPaneRing},
    {18, 16, PART_STRIP, RightFrontEdge},
    {19, 34, PART_STRIP, RightRearPaneRing},
    {20, 16, PART_STRIP, RightRearEdge},
    {21, 34, PART_STRIP, LeftFrontPaneRing},
    {22, 16, PART_STRIP, LeftFrontEdge},
    {23, 34, PART_STRIP, LeftRearPaneRing},
    {24, 16, PART_STRIP, LeftRearEdge},
    {25, 6, PART_STRIP, RightTopRunner},
    {26, 6, PART_STRIP, RightBottomRunner},
    {27, 6, PART_STRIP, LeftTopRunner},
    {28, 6, PART_STRIP, LeftBottomRunner},
    {29, 10, PART_STRIP, RightFrontSash},
    {30, 16, PART_STRIP, RightFrontGlazing},
    {31, 10, PART_STRIP, RightRearSash},
    {32, 16, PART_STRIP, RightRearGlazing},
    {33, 10, PART_STRIP, LeftFrontSash},
    {34, 16, PART_STRIP, LeftFrontGlazing},
    {35, 10, PART_STRIP, LeftRearSash},
    {36, 16, PART_STRIP, LeftRearGlazing},
    {37, 12, PART_STRIP, RightGlass},
    {38, 12, PART_STRIP, LeftGlass},
};

}  // namespace

std::span<const Cab101Part> Cab101ShellParts() { return SHELL; }
