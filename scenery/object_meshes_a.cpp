// Array A of the lineside objects: the tower of type 103 with its ground
// shadows, the raised strips of type 101, the corner piece of type 102, the
// tree-shadow patch and the tree billboards, the flora bands, and the
// fittings of track tiles (marker plates, buffer stops).  Model units are
// sections, y up; slots whose positions the drawers rewrite get their
// normals and texture coordinates here and placeholder positions.
#include <cmath>

#include "scenery/object_meshes.h"

namespace scenery {

namespace {

// --- tower of type 103 -------------------------------------------------------

// The outward normal of the face that starts at each corner of the ring.
constexpr Vec3 RING_FACE_NORMAL[4] = {{0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 0, 0}};

// Four faces of a square prism: foot and top at each face's first corner,
// then at its second.
void FaceRing(VertexSink& out, float half, float foot, float top, float u0, float u1, float vFoot, float vTop)
{
    for (int f = 0; f < 4; ++f) {
        out.Put(RingCorner(f, half, foot), RING_FACE_NORMAL[f], u0, vFoot);
        out.Put(RingCorner(f, half, top), RING_FACE_NORMAL[f], u0, vTop);
        out.Put(RingCorner(f + 1, half, foot), RING_FACE_NORMAL[f], u1, vFoot);
        out.Put(RingCorner(f + 1, half, top), RING_FACE_NORMAL[f], u1, vTop);
    }
}

constexpr float TOWER_SHADOW_TEXEL = 0.9922f;  // u and v of the tower's shadow colour

void TowerWallShadow(VertexSink& out)
{
    for (int i = 0; i < 10; ++i) out.Put(Vec3{0, SHADOW_LIFT, 0}, NO_NORMAL, TOWER_SHADOW_TEXEL, TOWER_SHADOW_TEXEL);
}
void TowerRoofShadow(VertexSink& out)
{
    for (int i = 0; i < 4; ++i) out.Put(Vec3{0, SHADOW_LIFT, 0}, NO_NORMAL, TOWER_SHADOW_TEXEL, TOWER_SHADOW_TEXEL);
}

// Even vertices on the shaft's foot square; each odd one, the shadow of
// the top corner above it, is written at every draw.
void TowerShaftShadow(VertexSink& out)
{
    constexpr float U[5] = {0.3281f, 0.4726f, 0.3281f, 0.4726f, 0.3281f};
    for (int j = 0; j < 5; ++j) {
        const Vec3 foot = RingCorner(j, TOWER_SHAFT_HALF, SHADOW_LIFT);
        out.Put(foot, NO_NORMAL, U[j], 0.5f);
        out.Put(foot, NO_NORMAL, U[j], 0.0f);
    }
}

void TowerFloor(VertexSink& out)
{
    out.Put(Vec3{+TOWER_BOX_HALF, TOWER_SHAFT_TOP, +TOWER_BOX_HALF}, NO_NORMAL, 0.7578f, 0.4434f);
    out.Put(Vec3{-TOWER_BOX_HALF, TOWER_SHAFT_TOP, +TOWER_BOX_HALF}, NO_NORMAL, 0.7578f, 0.1992f);
    out.Put(Vec3{+TOWER_BOX_HALF, TOWER_SHAFT_TOP, -TOWER_BOX_HALF}, NO_NORMAL, 1.0000f, 0.4434f);
    out.Put(Vec3{-TOWER_BOX_HALF, TOWER_SHAFT_TOP, -TOWER_BOX_HALF}, NO_NORMAL, 1.0000f, 0.1992f);
}

void TowerBoxSides(VertexSink& out) { FaceRing(out, TOWER_BOX_HALF, TOWER_SHAFT_TOP, TOWER_BOX_TOP, 0.5098f, 1.0f, 0.1973f, 0.0f); }

void TowerRoof(VertexSink& out)
{
    out.Put(Vec3{-TOWER_BOX_HALF, TOWER_BOX_TOP, +TOWER_BOX_HALF}, UP, 0.5098f, 0.4454f);
    out.Put(Vec3{+TOWER_BOX_HALF, TOWER_BOX_TOP, +TOWER_BOX_HALF}, UP, 0.5098f, 0.1992f);
    out.Put(Vec3{-TOWER_BOX_HALF, TOWER_BOX_TOP, -TOWER_BOX_HALF}, UP, 0.7559f, 0.4454f);
    out.Put(Vec3{+TOWER_BOX_HALF, TOWER_BOX_TOP, -TOWER_BOX_HALF}, UP, 0.7559f, 0.1992f);
}

// The four walls, then the same walls wound the other way with zero
// normals so that each also shows its inner side.
void TowerShaft(VertexSink& out)
{
    constexpr float SHAFT_U = 0.291f;
    FaceRing(out, TOWER_SHAFT_HALF, 0.0f, TOWER_SHAFT_TOP, 0.0f, SHAFT_U, 1.0f, 0.0f);
    constexpr int BACK_ORDER[5] = {0, 3, 2, 1, 0};  // (+,+), (+,-), (-,-), (-,+), (+,+)
    for (int k = 0; k < 5; ++k) {
        const float u = (k % 2 == 0) ? SHAFT_U : 0.0f;
        out.Put(RingCorner(BACK_ORDER[k], TOWER_SHAFT_HALF, 0.0f), NO_NORMAL, u, 1.0f);
        out.Put(RingCorner(BACK_ORDER[k], TOWER_SHAFT_HALF, TOWER_SHAFT_TOP), NO_NORMAL, u, 0.0f);
    }
}

constexpr float LADDER_Z = 0.3422f;
constexpr float LADDER_INNER_X = -0.1393f, LADDER_OUTER_X = -0.1953f;
constexpr float LADDER_TOP = 1.7454f;

void TowerLadder(VertexSink& out)
{
    constexpr float U_INNER = 0.293f, U_OUTER = 0.3262f;
    const Vec3 front{0, 0, 1}, back{0, 0, -1};
    out.Put(Vec3{LADDER_INNER_X, 0, LADDER_Z}, front, U_INNER, 1);
    out.Put(Vec3{LADDER_INNER_X, LADDER_TOP, LADDER_Z}, front, U_INNER, 0);
    out.Put(Vec3{LADDER_OUTER_X, 0, LADDER_Z}, front, U_OUTER, 1);
    out.Put(Vec3{LADDER_OUTER_X, LADDER_TOP, LADDER_Z}, front, U_OUTER, 0);
    out.Put(Vec3{LADDER_OUTER_X, 0, LADDER_Z}, back, U_OUTER, 1);
    out.Put(Vec3{LADDER_OUTER_X, LADDER_TOP, LADDER_Z}, back, U_OUTER, 0);
    out.Put(Vec3{LADDER_INNER_X, 0, LADDER_Z}, back, U_INNER, 1);
    out.Put(Vec3{LADDER_INNER_X, LADDER_TOP, LADDER_Z}, back, U_INNER, 0);
}

// A six-sided pipe up the ladder's side: k = 0..6 at a = k pi/3 - pi/2, the
// last pair closing the ring.
void TowerPipe(VertexSink& out)
{
    constexpr float AXIS_X = -0.126f, AXIS_Z = 0.3422f, RADIUS = 0.0111f;
    for (int k = 0; k <= 6; ++k) {
        const float a = static_cast<float>(k) * (HALF_TURN / 3.0f) - HALF_TURN / 2.0f;
        const float c = std::cos(a), s = std::sin(a);
        const Vec3 n{c, 0, s};
        out.Put(Vec3{AXIS_X + RADIUS * c, 0, AXIS_Z + RADIUS * s}, n, 0.9766f, 0.9922f);
        out.Put(Vec3{AXIS_X + RADIUS * c, TOWER_BOX_TOP, AXIS_Z + RADIUS * s}, n, 0.9766f, 0.9922f);
    }
}

// --- marker plate of turnout tiles (lane codes 38 to 41) ----------------------

constexpr float PLATE_HALF = 0.03f, PLATE_FOOT = 0.0125f, PLATE_TOP = 0.0925f;

void MarkerPlate(VertexSink& out, float z, Vec3 normal)
{
    constexpr float U0 = 0.3262f, U1 = 0.5352f, V_FOOT = 1.0f, V_TOP = 0.7383f;
    out.Put(Vec3{-PLATE_HALF, PLATE_FOOT, z}, normal, U0, V_FOOT);
    out.Put(Vec3{-PLATE_HALF, PLATE_TOP, z}, normal, U0, V_TOP);
    out.Put(Vec3{+PLATE_HALF, PLATE_FOOT, z}, normal, U1, V_FOOT);
    out.Put(Vec3{+PLATE_HALF, PLATE_TOP, z}, normal, U1, V_TOP);
}
void MarkerFront(VertexSink& out) { MarkerPlate(out, 0.001f, Vec3{0, 0, 1}); }
void MarkerBack(VertexSink& out) { MarkerPlate(out, -0.001f, Vec3{0, 0, -1}); }

// Ten sectors of pi/5 as a strip alternating centre and rim; every second
// triangle (centre, rim, centre) is empty.
void MarkerDisc(VertexSink& out, float z, Vec3 normal, float centreU, float rimU)
{
    constexpr float CX = -0.0194f, CY = 0.0738f, RADIUS = 0.012f, V = 0.9922f;
    for (int k = 0; k <= 10; ++k) {
        const float a = static_cast<float>(k) * (HALF_TURN / 5.0f);
        out.Put(Vec3{CX, CY, z}, normal, centreU, V);
        out.Put(Vec3{CX + RADIUS * std::cos(a), CY + RADIUS * std::sin(a), z}, normal, rimU, V);
    }
}
void MarkerDiscFront(VertexSink& out) { MarkerDisc(out, 0.005f, Vec3{0, 0, 1}, 0.9809f, 0.9609f); }
void MarkerDiscBack(VertexSink& out) { MarkerDisc(out, -0.005f, Vec3{0, 0, -1}, 0.9804f, 0.9649f); }

// --- raised strip of type 101 -------------------------------------------------

// v of cross-section point p at each end of each piece: first piece (ramp,
// full), middle piece (full, full), last piece (full, ramp).
struct StripEndV {
    float firstRamp, firstFull, middle, lastFull, lastRamp;
};
constexpr StripEndV STRIP_V[STRIP_PROFILE_POINTS] = {
    //  A13 end 0  A13 end 1  A14        A15 end 0  A15 end 1
    {0.5078f, 0.5547f, 0.5547f, 0.5547f, 0.5078f},  // 0
    {0.5078f, 0.4922f, 0.4922f, 0.4922f, 0.5078f},  // 1
    {0.4902f, 0.4902f, 0.4902f, 0.4902f, 0.4902f},  // 2
    {0.4824f, 0.4824f, 0.4824f, 0.4824f, 0.4824f},  // 3
    {0.4824f, 0.4824f, 0.4824f, 0.4824f, 0.4824f},  // 4
    {0.4493f, 0.4493f, 0.4493f, 0.4493f, 0.4493f},  // 5
    {0.4493f, 0.4493f, 0.4493f, 0.4493f, 0.4493f},  // 6
    {0.4824f, 0.4824f, 0.4824f, 0.4824f, 0.4824f},  // 7
    {0.4824f, 0.4824f, 0.4824f, 0.4824f, 0.4824f},  // 8
    {0.4902f, 0.4902f, 0.4902f, 0.4902f, 0.4902f},  // 9
    {0.5078f, 0.4922f, 0.4922f, 0.4922f, 0.5078f},  // 10
    {0.5078f, 0.5547f, 0.5547f, 0.5547f, 0.5078f},  // 11
};

Vec3 StripNormal(int p)
{
    if (p <= 3) return Vec3{-1, 0, 0};
    if (p <= 7) return UP;
    return Vec3{1, 0, 0};
}

enum class StripPiece { First, Middle, Last };

void StripPieceMesh(VertexSink& out, StripPiece piece)
{
    const float u0 = piece == StripPiece::Middle ? 0.5293f : 0.7637f, u1 = 1.0f;
    for (int p = 0; p < STRIP_PROFILE_POINTS; ++p) {
        const StripEndV& v = STRIP_V[p];
        const float v0 = piece == StripPiece::First ? v.firstRamp : (piece == StripPiece::Middle ? v.middle : v.lastFull);
        const float v1 = piece == StripPiece::First ? v.firstFull : (piece == StripPiece::Middle ? v.middle : v.lastRamp);
        out.Put(Vec3{0, 0, 0}, StripNormal(p), u0, v0);
        out.Put(Vec3{0, 0, 0}, StripNormal(p), u1, v1);
    }
}
void StripFirst(VertexSink& out) { StripPieceMesh(out, StripPiece::First); }
void StripMiddle(VertexSink& out) { StripPieceMesh(out, StripPiece::Middle); }
void StripLast(VertexSink& out) { StripPieceMesh(out, StripPiece::Last); }

// --- corner piece of type 102 --------------------------------------------------

constexpr float CORNER_END = 0.1457f;     // wall ends at (-0.1457, +-0.1457)
constexpr float CORNER_LEDGE = 0.1303f;

void CornerWall(VertexSink& out, Vec3 e1, Vec3 e2, Vec3 frontNormal, Vec3 backNormal)
{
    constexpr float U0 = 0.7324f, U1 = 1.0f, V_TOP = 0.5586f, V_FOOT = 0.7734f, V_LEDGE = 0.6034f;
    auto at = [](Vec3 e, float y) { return Vec3{e.x, y, e.z}; };
    out.Put(at(e1, CORNER_HEIGHT), frontNormal, U0, V_TOP);
    out.Put(at(e2, CORNER_HEIGHT), frontNormal, U1, V_TOP);
    out.Put(at(e1, 0), frontNormal, U0, V_FOOT);
    out.Put(at(e2, 0), frontNormal, U1, V_FOOT);
    out.Put(at(e1, 0), backNormal, U0, V_FOOT);
    out.Put(at(e2, 0), backNormal, U1, V_FOOT);
    out.Put(at(e1, CORNER_LEDGE), backNormal, U0, V_LEDGE);
    out.Put(at(e2, CORNER_LEDGE), backNormal, U1, V_LEDGE);
    out.Put(at(e1, CORNER_HEIGHT), backNormal, U0, V_LEDGE);
    out.Put(at(e2, CORNER_HEIGHT), backNormal, U1, V_LEDGE);
}
void CornerWall1(VertexSink& out)
{
    CornerWall(out, Vec3{-CORNER_END, 0, -CORNER_END}, Vec3{0, 0, 0}, Vec3{1, 0, -1}, Vec3{-1, 0, 1});
}
void CornerWall2(VertexSink& out)
{
    CornerWall(out, Vec3{0, 0, 0}, Vec3{-CORNER_END, 0, CORNER_END}, Vec3{1, 0, 1}, Vec3{-1, 0, -1});
}

// Pairs at the three wall ends; each odd vertex, the shadow of the wall top,
// is written at every draw.
void CornerShadow(VertexSink& out)
{
    const Vec3 feet[3] = {{-CORNER_END, SHADOW_LIFT, -CORNER_END}, {0, SHADOW_LIFT, 0}, {-CORNER_END, SHADOW_LIFT, CORNER_END}};
    constexpr float U[3] = {0.3262f, 0.4961f, 0.3262f};
    for (int k = 0; k < 3; ++k) {
        out.Put(feet[k], Vec3{1, 0, 1}, U[k], 0.6387f);
        out.Put(feet[k], k < 2 ? Vec3{1, 0, 1} : Vec3{-1, 0, -1}, U[k], 0.5f);
    }
}

// --- trees and their shadows ---------------------------------------------------

void TreeShadowPatch(VertexSink& out)
{
    for (int i = 0; i < TREE_SHADOW_VERTICES; ++i) out.Put(Vec3{0, 0, 0}, NO_NORMAL, 0, 0);
}

// Edge (foot, top) then the other edge; the mirrored quad swaps u.
void TreeQuad(VertexSink& out, bool mirrored)
{
    const Vec3 normals[4] = {{1, 0, -1}, {1, 1, -1}, {-1, 0, -1}, {-1, 1, -1}};
    const float u[4] = {0, 0, 1, 1}, v[4] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i) out.Put(Vec3{0, 0, 0}, normals[i], mirrored ? 1 - u[i] : u[i], v[i]);
}
void Tree(VertexSink& out) { TreeQuad(out, false); }
void TreeMirrored(VertexSink& out) { TreeQuad(out, true); }

// --- flora bands -----------------------------------------------------------------

void FloraBand(VertexSink& out, float halfWidth, float height)
{
    out.Put(Vec3{-halfWidth, 0, 0}, NO_NORMAL, 0, 1);
    out.Put(Vec3{-halfWidth, height, 0}, Vec3{1, 1, -1}, 0, 0);
    out.Put(Vec3{+halfWidth, 0, 0}, NO_NORMAL, 1, 1);
    out.Put(Vec3{+halfWidth, height, 0}, Vec3{-1, 1, -1}, 1, 0);
}
void FloraSmall(VertexSink& out) { FloraBand(out, 6.0f, 1.5f); }
void FloraLarge(VertexSink& out) { FloraBand(out, 12.0f, 3.0f); }

// --- buffer stop of track ends (lane codes 48 and 49) -----------------------------

constexpr float STOP_RAIL_U = 0.9453f, STOP_RAIL_V = 0.9922f;

// Side outline of one bent-up rail, (y, z) by vertex: flat from z 0, up at
// 45 degrees to the post (a fan about (0.0988, 0.1582) repeated at every
// second vertex), down again and flat to z 0.5.
constexpr float RAIL_PROFILE[16][2] = {
    {0.0125f, 0.0000f}, {0.0225f, 0.0000f}, {0.0125f, 0.0718f}, {0.0225f, 0.0677f},
    {0.0988f, 0.1582f}, {0.1031f, 0.1482f}, {0.0988f, 0.1582f}, {0.1639f, 0.1482f},
    {0.0988f, 0.1582f}, {0.1639f, 0.1682f}, {0.0988f, 0.1582f}, {0.1031f, 0.1682f},
    {0.0125f, 0.2445f}, {0.0225f, 0.2486f}, {0.0125f, 0.5000f}, {0.0225f, 0.5000f},
};
constexpr float RAIL_X[4] = {-0.0801f, -0.0527f, 0.0527f, 0.0801f};

void StopRail(VertexSink& out, float x)
{
    for (const auto& p : RAIL_PROFILE) out.Put(Vec3{x, p[0], p[1]}, NO_NORMAL, STOP_RAIL_U, STOP_RAIL_V);
}
void StopRail0(VertexSink& out) { StopRail(out, RAIL_X[0]); }
void StopRail1(VertexSink& out) { StopRail(out, RAIL_X[1]); }
void StopRail2(VertexSink& out) { StopRail(out, RAIL_X[2]); }
void StopRail3(VertexSink& out) { StopRail(out, RAIL_X[3]); }

// Faces across the width: each pair point (y, z) gives a vertex at +x,
// then one at -x.
struct CrossPoint {
    float y, z;
    Vec3 normal;
};
void CrossFaces(VertexSink& out, const CrossPoint* points, int count, float halfWidth, float uPlus, float uMinus,
                float v)
{
    for (int i = 0; i < count; ++i) {
        out.Put(Vec3{+halfWidth, points[i].y, points[i].z}, points[i].normal, uPlus, v);
        out.Put(Vec3{-halfWidth, points[i].y, points[i].z}, points[i].normal, uMinus, v);
    }
}

constexpr Vec3 FACE_BACK{0, 0, -1}, FACE_FRONT{0, 0, 1};

void StopStrutUpper1(VertexSink& out)
{
    const CrossPoint points[8] = {
        {0.1031f, 0.1482f, NO_NORMAL}, {0.0225f, 0.0677f, NO_NORMAL},   // strut, back
        {0.0225f, 0.0677f, UP},        {0.1031f, 0.1482f, UP},          // strut, upper face
        {0.1031f, 0.1482f, FACE_BACK}, {0.1639f, 0.1482f, FACE_BACK},   // post face
        {0.1639f, 0.1482f, NO_NORMAL}, {0.1031f, 0.1482f, NO_NORMAL},   // post face, back
    };
    CrossFaces(out, points, 8, 0.085f, 0.8233f, 0.9932f, 0.9707f);
}
void StopStrutUpper2(VertexSink& out)
{
    const CrossPoint points[8] = {
        {0.1031f, 0.1682f, NO_NORMAL},  {0.1639f, 0.1682f, NO_NORMAL},  // post face, back
        {0.1639f, 0.1682f, FACE_FRONT}, {0.1031f, 0.1682f, FACE_FRONT}, // post face
        {0.1031f, 0.1682f, UP},         {0.0225f, 0.2486f, UP},         // strut, upper face
        {0.0225f, 0.2486f, NO_NORMAL},  {0.1031f, 0.1682f, NO_NORMAL},  // strut, back
    };
    CrossFaces(out, points, 8, 0.085f, 0.8233f, 0.9932f, 0.9707f);
}
void StopStrutLower(VertexSink& out)
{
    const CrossPoint points[12] = {
        {0.0988f, 0.1582f, NO_NORMAL}, {0.0125f, 0.0718f, NO_NORMAL},   // first strut
        {0.0125f, 0.0718f, UP},        {0.0988f, 0.1582f, UP},
        {0.0988f, 0.1582f, FACE_BACK}, {0.1639f, 0.1582f, FACE_BACK},   // through the post
        {0.1639f, 0.1582f, NO_NORMAL}, {0.0988f, 0.1582f, NO_NORMAL},
        {0.0988f, 0.1582f, UP},        {0.0125f, 0.2445f, UP},          // second strut
        {0.0125f, 0.2445f, NO_NORMAL}, {0.0988f, 0.1582f, NO_NORMAL},
    };
    CrossFaces(out, points, 12, 0.0908f, 0.8164f, 1.0f, 0.9785f);
}

constexpr float BEAM_HALF = 0.105f, BEAM_FOOT = 0.1048f, BEAM_TOP = 0.1478f;
constexpr float BEAM_NEAR_Z = 0.1683f, BEAM_FAR_Z = 0.1783f;

// One face of the buffer beam, both windings; u 0.9551 at the foot, 1 at
// the top.
void BeamFace(VertexSink& out, float z, float vFirst, float vSecond)
{
    constexpr float U_FOOT = 0.9551f, U_TOP = 1.0f;
    out.Put(Vec3{-BEAM_HALF, BEAM_FOOT, z}, FACE_BACK, U_FOOT, vFirst);
    out.Put(Vec3{-BEAM_HALF, BEAM_TOP, z}, FACE_BACK, U_TOP, vFirst);
    out.Put(Vec3{+BEAM_HALF, BEAM_FOOT, z}, FACE_BACK, U_FOOT, vFirst);
    out.Put(Vec3{+BEAM_HALF, BEAM_TOP, z}, FACE_BACK, U_TOP, vFirst);
    out.Put(Vec3{+BEAM_HALF, BEAM_FOOT, z}, FACE_FRONT, U_FOOT, vSecond);
    out.Put(Vec3{+BEAM_HALF, BEAM_TOP, z}, FACE_FRONT, U_TOP, vSecond);
    out.Put(Vec3{-BEAM_HALF, BEAM_FOOT, z}, FACE_FRONT, U_FOOT, vSecond);
    out.Put(Vec3{-BEAM_HALF, BEAM_TOP, z}, FACE_FRONT, U_TOP, vSecond);
}
void StopBeamFront(VertexSink& out) { BeamFace(out, BEAM_NEAR_Z, 0.9551f, 0.9629f); }
void StopBeamBack(VertexSink& out) { BeamFace(out, BEAM_FAR_Z, 0.9473f, 0.9473f); }

void BeamEdge(VertexSink& out, float y)
{
    out.Put(Vec3{-BEAM_HALF, y, BEAM_NEAR_Z}, UP, STOP_RAIL_U, STOP_RAIL_V);
    out.Put(Vec3{-BEAM_HALF, y, BEAM_FAR_Z}, UP, STOP_RAIL_U, STOP_RAIL_V);
    out.Put(Vec3{+BEAM_HALF, y, BEAM_NEAR_Z}, UP, STOP_RAIL_U, STOP_RAIL_V);
    out.Put(Vec3{+BEAM_HALF, y, BEAM_FAR_Z}, UP, STOP_RAIL_U, STOP_RAIL_V);
}
void StopBeamLow(VertexSink& out) { BeamEdge(out, 0.115f); }
void StopBeamHigh(VertexSink& out) { BeamEdge(out, 0.1376f); }

constexpr D3DPRIMITIVETYPE STRIP = D3DPT_TRIANGLESTRIP;

constexpr MeshSlot TABLE_A[] = {
    {A_TOWER_WALL_SHADOW, 10, STRIP, TowerWallShadow},
    {A_TOWER_ROOF_SHADOW, 4, STRIP, TowerRoofShadow},
    {A_TOWER_SHAFT_SHADOW, 10, STRIP, TowerShaftShadow},
    {A_TOWER_FLOOR, 4, STRIP, TowerFloor},
    {A_TOWER_BOX_SIDES, 16, STRIP, TowerBoxSides},
    {A_TOWER_ROOF, 4, STRIP, TowerRoof},
    {A_TOWER_SHAFT, 26, STRIP, TowerShaft},
    {A_TOWER_LADDER, 8, STRIP, TowerLadder},
    {A_TOWER_PIPE, 14, STRIP, TowerPipe},
    {A_MARKER_FRONT, 4, STRIP, MarkerFront},
    {A_MARKER_BACK, 4, STRIP, MarkerBack},
    {A_MARKER_DISC_FRONT, 22, STRIP, MarkerDiscFront},
    {A_MARKER_DISC_BACK, 22, STRIP, MarkerDiscBack},
    {A_STRIP_FIRST, STRIP_PIECE_VERTICES, STRIP, StripFirst},
    {A_STRIP_MIDDLE, STRIP_PIECE_VERTICES, STRIP, StripMiddle},
    {A_STRIP_LAST, STRIP_PIECE_VERTICES, STRIP, StripLast},
    {A_CORNER_SHADOW, 6, STRIP, CornerShadow},
    {A_CORNER_WALL_1, 10, STRIP, CornerWall1},
    {A_CORNER_WALL_2, 10, STRIP, CornerWall2},
    {A_TREE_SHADOW, TREE_SHADOW_VERTICES, STRIP, TreeShadowPatch},
    {A_TREE, TREE_VERTICES, STRIP, Tree},
    {A_TREE_MIRRORED, TREE_VERTICES, STRIP, TreeMirrored},
    {A_FLORA_SMALL, 4, STRIP, FloraSmall},
    {A_FLORA_LARGE, 4, STRIP, FloraLarge},
    {A_STOP_RAIL_FIRST + 0, 16, STRIP, StopRail0},
    {A_STOP_RAIL_FIRST + 1, 16, STRIP, StopRail1},
    {A_STOP_RAIL_FIRST + 2, 16, STRIP, StopRail2},
    {A_STOP_RAIL_FIRST + 3, 16, STRIP, StopRail3},
    {A_STOP_STRUT_UPPER_1, 16, STRIP, StopStrutUpper1},
    {A_STOP_STRUT_UPPER_2, 16, STRIP, StopStrutUpper2},
    {A_STOP_STRUT_LOWER, 24, STRIP, StopStrutLower},
    {A_STOP_BEAM_FRONT, 8, STRIP, StopBeamFront},
    {A_STOP_BEAM_BACK, 8, STRIP, StopBeamBack},
    {A_STOP_BEAM_LOW, 4, STRIP, StopBeamLow},
    {A_STOP_BEAM_HIGH, 4, STRIP, StopBeamHigh},
};

}  // namespace

std::span<const MeshSlot> ObjectMeshTableA() { return TABLE_A; }

}  // namespace scenery
