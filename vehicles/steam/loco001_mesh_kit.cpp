/*
 * Shared shape builders for the locomotive's mesh slots. Each builder turns a few vectors or a
 * profile into vertex pairs written through MeshWriter, so a strip holds twice as many vertices as
 * it has pairs. Sheet is the base shape: TwoSidedSheet calls it twice and Rect calls it with two
 * pairs. Extrude does the same for profiles, and RoundedEndBand and NotchShelf build profiles to
 * pass to it. Winding is chosen once per call: if the first triangle's normal points away from
 * `facing`, every pair is written in swapped order.
 */
#include "vehicles/steam/loco001_mesh_kit.h"

#include <cmath>

namespace {

V3 Add(V3 a, V3 b) { return V3{a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 Scale(V3 a, float s) { return V3{a.x * s, a.y * s, a.z * s}; }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// Any index outside 0..3 yields an empty span, so callers loop over nothing.
std::span<const Loco001MeshSlot> Loco001MeshTable(int array)
{
    switch (array) {
    case 0: return Loco001MeshTableA();
    case 1: return Loco001MeshTableB();
    case 2: return Loco001MeshTableC();
    case 3: return Loco001MeshTableD();
    default: return {};
    }
}

void Sheet(MeshWriter& out, V3 start, V3 along, V3 across, int pairs, V3 normal, V3 facing, UvRect uv, bool vAlong)
{
    // First triangle (a0, b0, a1): (b0 - a0) x (a1 - a0) = across x along.
    const bool swap = Dot(Cross(across, along), facing) < 0;
    for (int k = 0; k < pairs; ++k) {
        // pairs must be at least 2 because pairs - 1 is the divisor; with 4 pairs, t runs 0, 1/3,
        // 2/3, 1.
        const float t = static_cast<float>(k) / static_cast<float>(pairs - 1);
        const V3 a = Add(start, Scale(along, t));
        const V3 b = Add(a, across);
        // Texture coordinates of the edge-a and edge-b vertices of this pair.
        float ua = Lerp(uv.u0, uv.u1, t), va = uv.v0, ub = ua, vb = uv.v1;
        // With vAlong, v follows t, and u is fixed per edge: u0 on edge a, u1 on edge b.
        if (vAlong) {
            va = vb = Lerp(uv.v0, uv.v1, t);
            ua = uv.u0;
            ub = uv.u1;
        }
        if (swap) {
            out.Put(b, normal, ub, vb);
            out.Put(a, normal, ua, va);
        } else {
            out.Put(a, normal, ua, va);
            out.Put(b, normal, ub, vb);
        }
    }
}

void TwoSidedSheet(MeshWriter& out, V3 start, V3 along, V3 across, int pairsPerSide, V3 normal, V3 facing,
                   UvRect front, UvRect back, bool vAlong)
{
    Sheet(out, start, along, across, pairsPerSide, normal, facing, front, vAlong);
    const V3 reversed = Scale(normal, -1);
    // The back half starts at the far end and runs backward. Negating both along and facing leaves
    // the swap test unchanged while the reversed run flips the real winding, so this half shows
    // toward -facing. The strip holds 4 x pairsPerSide vertices.
    Sheet(out, Add(start, along), Scale(along, -1), across, pairsPerSide, reversed, Scale(facing, -1), back, vAlong);
}

void Extrude(MeshWriter& out, const V3* points, int count, V3 depth, const V3* normals, V3 normal, V3 facing,
             UvRect uv)
{
    // First triangle (p0, p0 + depth, p1): depth x (p1 - p0).
    const bool swap = Dot(Cross(depth, Sub(points[1], points[0])), facing) < 0;
    // The total arc length is found first so u can be normalised. For example, points at z 0, 1
    // and 3 get u fractions 0, 1/3 and 1.
    float total = 0;
    for (int k = 1; k < count; ++k) {
        const V3 d = Sub(points[k], points[k - 1]);
        total += std::sqrt(Dot(d, d));
    }
    float run = 0;
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            const V3 d = Sub(points[k], points[k - 1]);
            run += std::sqrt(Dot(d, d));
        }
        // A profile of zero length puts every vertex at u0 instead of dividing by zero.
        const float u = total > 0 ? Lerp(uv.u0, uv.u1, run / total) : uv.u0;
        const V3 n = normals ? normals[k] : normal;
        const V3 a = points[k];
        const V3 b = Add(a, depth);
        if (swap) {
            out.Put(b, n, u, uv.v1);
            out.Put(a, n, u, uv.v0);
        } else {
            out.Put(a, n, u, uv.v0);
            out.Put(b, n, u, uv.v1);
        }
    }
}

void Placeholder(MeshWriter& out, int count, UvRect colour)
{
    for (int i = 0; i < count; ++i) out.Put(V3{0, 0, 0}, ZERO_NORMAL, colour.u0, colour.v0);
}

void Rect(MeshWriter& out, int axis, float value, float lo1, float hi1, float lo2, float hi2, V3 normal, V3 facing,
          UvRect uv)
{
    // The two in-plane axes in x, y, z order after `axis`.
    V3 start{}, along{}, across{};
    switch (axis) {
    case 0: start = V3{value, lo1, lo2}; along = V3{0, 0, hi2 - lo2}; across = V3{0, hi1 - lo1, 0}; break;
    case 1: start = V3{lo1, value, lo2}; along = V3{0, 0, hi2 - lo2}; across = V3{hi1 - lo1, 0, 0}; break;
    default: start = V3{lo1, lo2, value}; along = V3{hi1 - lo1, 0, 0}; across = V3{0, hi2 - lo2, 0}; break;
    }
    // On the upright planes (axis 0 and 2) the second in-plane axis is y. Swapping v0 and v1 puts
    // v0 on the higher edge.
    if (axis != 1) uv = UvRect{uv.u0, uv.u1, uv.v1, uv.v0};
    Sheet(out, start, along, across, 2, normal, facing, uv);
}

void RoundedEndSegment(MeshWriter& out, const RoundedEnd& e, int segment, bool right)
{
    // With 2 x segments divisions each step is pi / (2 x segments), so the segments together span
    // pi/2. With 4 segments, segment 1 runs from pi/8 to pi/4.
    const float a0 = RingAngle(segment, 2 * e.segments, 0);
    const float a1 = RingAngle(segment + 1, 2 * e.segments, 0);
    const float step = (e.v1 - e.v0) / static_cast<float>(e.segments);
    const float vLow = e.v0 + step * static_cast<float>(segment), vHigh = vLow + step;
    const bool notched = segment >= e.notchFirst && segment <= e.notchLast;
    const float side = right ? 1.0f : -1.0f;
    const V3 axis{side * TANK_HALF_PLAN[0].x, e.axisY, e.axisZ};
    const V3 axisNormal{side, 0, 0};
    auto pair = [&](int k) {
        // Only the centre-line point (k 3) moves to notchX, and only on the notched segments.
        const float x = (k == 3 && notched) ? e.notchX : TANK_HALF_PLAN[k].x;
        const float r = TANK_HALF_PLAN[k].r;
        // The left half runs mirrored: k 3 reads uLeft[0] (centre) and k 0 reads uLeft[3] (side).
        const float u = right ? e.uRight[1 + k] : e.uLeft[3 - k];
        // Plan point 0 lies on the flat side face and takes the axis normal; the other points take
        // radial normals in the y-z plane.
        const V3 n0 = k == 0 ? axisNormal : V3{0, std::sin(a0), std::cos(a0)};
        const V3 n1 = k == 0 ? axisNormal : V3{0, std::sin(a1), std::cos(a1)};
        out.Put(V3{side * x, e.axisY + r * std::sin(a0), e.axisZ + r * std::cos(a0)}, n0, u, vLow);
        out.Put(V3{side * x, e.axisY + r * std::sin(a1), e.axisZ + r * std::cos(a1)}, n1, u, vHigh);
    };
    // The slot holds 2 axis vertices plus 4 pairs, which gives 10 vertices.
    if (right) {
        out.Put(axis, axisNormal, e.uRight[0], vLow);
        out.Put(axis, axisNormal, e.uRight[0], vHigh);
        for (int k = 0; k < 4; ++k) pair(k);
    } else {
        for (int k = 3; k >= 0; --k) pair(k);
        out.Put(axis, axisNormal, e.uLeft[4], vLow);
        out.Put(axis, axisNormal, e.uLeft[4], vHigh);
    }
}

void RoundedEndBand(MeshWriter& out, const RoundedEnd& end, float deckY, float leftX, float lastZ, UvRect uv)
{
    V3 plan[8];
    V3 normals[8];
    plan[0] = V3{leftX, deckY, end.axisZ};
    plan[7] = V3{TANK_HALF_PLAN[0].x, deckY, end.axisZ};
    normals[0] = NX_NEG;
    normals[7] = NX_POS;
    for (int k = 0; k < 3; ++k) {
        const TankPlanPoint p = TANK_HALF_PLAN[k];
        // Point 2 sits at lastZ rather than axisZ + r.
        const float z = k == 2 ? lastZ : end.axisZ + p.r;
        plan[1 + k] = V3{-p.x, deckY, z};
        plan[6 - k] = V3{p.x, deckY, z};
        normals[1 + k] = k == 0 ? NX_NEG : NZ_POS;
        normals[6 - k] = k == 0 ? NX_POS : NZ_POS;
    }
    // The 8 outline points become 16 vertices, extruded upward by axisY - deckY.
    Extrude(out, plan, 8, V3{0, end.axisY - deckY, 0}, normals, NX_NEG, NX_NEG, uv);
}

void NotchShelf(MeshWriter& out, const NotchShelfProfile& shelf, UvRect uv)
{
    constexpr int MAX_POINTS = 16;
    V3 profile[MAX_POINTS];
    V3 normals[MAX_POINTS];
    const int count = shelf.faceCount + shelf.floorCount;
    // A profile longer than the arrays writes nothing, so Written() stays 0 and the mismatch with
    // the slot size shows.
    if (count > MAX_POINTS) return;
    const float x = shelf.halfWidth;
    for (int k = 0; k < shelf.faceCount; ++k) {
        // k 0 lies at top, and each further point drops faceDrop / faceSteps.
        profile[k] = V3{-x, shelf.top - shelf.faceDrop * static_cast<float>(k) / shelf.faceSteps, shelf.faceZ};
        normals[k] = NZ_POS;
    }
    for (int k = 0; k < shelf.floorCount; ++k) {
        profile[shelf.faceCount + k] =
            V3{-x, shelf.floorY, shelf.faceZ + shelf.floorRun * static_cast<float>(k + 1) / shelf.floorSteps};
        normals[shelf.faceCount + k] = NY_POS;
    }
    Extrude(out, profile, count, V3{2 * x, 0, 0}, normals, NZ_POS, NZ_POS, uv);
}
