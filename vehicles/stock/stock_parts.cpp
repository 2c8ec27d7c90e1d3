/*
 * Writes the vertex runs for parts that several stock bodies reuse: couplings, end plates,
 * buffers, arched roofs and their ends, handrail posts, lengthwise bands, box walls and proud
 * bars. Each function puts a fixed number of vertices into the VertexSink in a fixed order. The
 * calling slot must declare that count and draw the run as the strip or fan that the order forms.
 * Geometry comes from the constants below, and texture coordinates come from the caller.
 */
#include "vehicles/stock/stock_parts.h"

#include <cmath>

namespace rolling_stock {

namespace {

// Coupling stations back from the tip: (distance, half width, top y).
constexpr struct {
    // Stations run from the shank's root to the tip. Stations 0 and 1 are the narrow shank, 2 and
    // 3 the wider, higher head, and 4 the tip, which narrows again.
    float back, halfWidth, topY;
} COUPLING_STATIONS[5] = {
    {0.05f, 0.008f, 0.11f}, {0.032f, 0.008f, 0.11f}, {0.024f, 0.016f, 0.1175f}, {0.008f, 0.016f, 0.1175f},
    {0.0f, 0.008f, 0.1175f},
};
constexpr float SHANK_FOOT_Y = 0.0925f, HEAD_FOOT_Y = 0.09f;

constexpr float BUFFER_RADIUS = 0.018f;
constexpr float BUFFER_PICTURE_RADIUS = 0.0625f;
constexpr int BUFFER_RING_POINTS = 11;  // 36 degrees apart, the last repeating the first

constexpr float PLATE_OUTER_X = 0.1f, PLATE_BEND_X = 0.0225f, PLATE_DEPTH = 0.035f;
constexpr float PLATE_LOW_Y = 0.103f, PLATE_HIGH_Y = 0.1849f;
constexpr float PLATE_LOW_U = 0.666f, PLATE_HIGH_U = 0.8691f;

constexpr float ROOF_R = 0.2955f, ROOF_AXIS_Y = 0.091f;
// The angles are symmetric about a quarter turn, since 1.087926 + 2.0536665 is pi. Point 0 is the
// +x eave and point 8 the -x eave. Point 4 gives 1.5708, the crown, at y = 0.091 + 0.2955 =
// 0.3865.
float RoofAngle(int i) { return static_cast<float>(i) * 0.9657405f / 8.0f + 1.087926f; }

constexpr float POST_FOOT_Y = 0.1139f, POST_HEIGHT = 0.1804f;
constexpr float POST_PLATE = 0.0182f, POST_CROSS_AT = 0.0118f, POST_CROSS_HALF = 0.0064f;

float BufferAngle(int i) { return static_cast<float>(i) * HALF_TURN / 5.0f; }

}  // namespace

const CouplingMap SHORT_COUPLING = {
    {0.3477f, 0.3477f, 0.3608f, 0.3912f, 0.4063f},
    {0.8226f, 0.8226f, 0.8378f, 0.8378f, 0.8226f},
    {0.7924f, 0.7924f, 0.7793f, 0.7793f, 0.7924f},
    0.377f, 0.4063f,
    {0.8438f, 0.8438f, 0.8574f, 0.8886f, 0.9043f, 0.9355f, 0.9511f, 0.9824f, 1.0f, 1.0f},
};

void CouplingTop(VertexSink& out, float tip, const CouplingMap& map)
{
    // Writes 10 vertices: a +x and -x pair for each station, from root to tip.
    for (int k = 0; k < 5; ++k) {
        const auto& s = COUPLING_STATIONS[k];
        const float z = tip - s.back;
        out.Put(s.halfWidth, s.topY, z, NY_POS, map.topU[k], map.topVPlus[k]);
        out.Put(-s.halfWidth, s.topY, z, NY_POS, map.topU[k], map.topVMinus[k]);
    }
}

void CouplingSides(VertexSink& out, float tip, const CouplingMap& map)
{
    // Up the +x side from the shank's root, across the nose, back down -x.
    const int order[10] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0};
    for (int p = 0; p < 10; ++p) {
        const auto& s = COUPLING_STATIONS[order[p]];
        const float x = p < 5 ? s.halfWidth : -s.halfWidth;
        const float z = tip - s.back;
        // Stations 0 and 1 have their foot at the shank's 0.0925, and the head stations at 0.09.
        const float foot = order[p] < 2 ? SHANK_FOOT_Y : HEAD_FOOT_Y;
        // Points 4 and 5 are station 4 on the +x and -x sides, so the face between them is the +z
        // nose.
        const Vec3 n = p < 4 ? NX_POS : (p < 6 ? NZ_POS : NX_NEG);
        out.Put(x, foot, z, n, map.sideUFoot, map.sideV[p]);
        out.Put(x, s.topY, z, n, map.sideUTop, map.sideV[p]);
    }
}

// Writes 6 vertices: a low/high pair across the end from the outer x to the bend, then a pair back
// along z by the plate depth.
void EndPlate(VertexSink& out, float z0, const float (&v)[3])
{
    const float profile[3][2] = {{PLATE_OUTER_X, z0}, {PLATE_BEND_X, z0}, {PLATE_BEND_X, z0 + PLATE_DEPTH}};
    for (int k = 0; k < 3; ++k) {
        out.Put(profile[k][0], PLATE_LOW_Y, profile[k][1], ZERO_N, PLATE_LOW_U, v[k]);
        out.Put(profile[k][0], PLATE_HIGH_Y, profile[k][1], ZERO_N, PLATE_HIGH_U, v[k]);
    }
}

// Writes 22 vertices, alternating the centre and a rim point, so a strip fills the disc. A rimZ
// that differs from centreZ domes the face. The texture circle is centred on (u, v).
void BufferFace(VertexSink& out, float cx, float cy, float centreZ, float rimZ, Vec3 normal, float u, float v)
{
    for (int i = 0; i < BUFFER_RING_POINTS; ++i) {
        const float a = BufferAngle(i), c = std::cos(a), s = std::sin(a);
        out.Put(cx, cy, centreZ, normal, u, v);
        out.Put(cx + BUFFER_RADIUS * c, cy + BUFFER_RADIUS * s, rimZ, normal, u + BUFFER_PICTURE_RADIUS * c,
                v + BUFFER_PICTURE_RADIUS * s);
    }
}

void BufferBand(VertexSink& out, float cx, float cy, float z0, float z1, float u, float v)
{
    for (int i = 0; i < BUFFER_RING_POINTS; ++i) {
        const float a = BufferAngle(i), c = std::cos(a), s = std::sin(a);
        const Vec3 n{c, s, 0};
        out.Put(cx + BUFFER_RADIUS * c, cy + BUFFER_RADIUS * s, z0, n, u, v);
        out.Put(cx + BUFFER_RADIUS * c, cy + BUFFER_RADIUS * s, z1, n, u, v);
    }
}

// Writes 18 vertices: a +endZ pair (u 0) and a -endZ pair (u 1) at each angle. The two eaves take
// flat side normals and eaveV, and the inner points take radial normals and v 0.
void ArchedRoof(VertexSink& out, float endZ, float eaveV)
{
    for (int i = 0; i <= 8; ++i) {
        const float a = RoofAngle(i), c = std::cos(a), s = std::sin(a);
        const bool eave = i == 0 || i == 8;
        const Vec3 n = i == 0 ? NX_POS : i == 8 ? NX_NEG : Vec3{c, s, 0};
        const float v = eave ? eaveV : 0.0f;
        out.Put(ROOF_R * c, ROOF_AXIS_Y + ROOF_R * s, +endZ, n, 0.0f, v);
        out.Put(ROOF_R * c, ROOF_AXIS_Y + ROOF_R * s, -endZ, n, 1.0f, v);
    }
}

// Writes 10 vertices: mirrored pairs from the eave up to the crown, where cos is near 0, so the
// strip narrows to a point.
void ArchedRoofEnd(VertexSink& out, float endZ, float u, float v)
{
    for (int i = 0; i <= 4; ++i) {
        const float a = RoofAngle(i), c = std::cos(a), y = ROOF_AXIS_Y + ROOF_R * std::sin(a);
        out.Put(-ROOF_R * c, y, endZ, NZ_POS, u, v);
        out.Put(+ROOF_R * c, y, endZ, NZ_POS, u, v);
    }
}

void HandrailPost(VertexSink& out, float x0, float z0, float dx, float dz, Vec3 n, const float (&u)[4],
                  float footV, float topV)
{
    // The bar's base runs across the plate: along z for a plate along x.
    const float cx = dz != 0 ? POST_CROSS_HALF : 0.0f, cz = dx != 0 ? POST_CROSS_HALF : 0.0f;
    const float mx = x0 + dx * POST_CROSS_AT, mz = z0 + dz * POST_CROSS_AT;
    // For dx 1 and dz 0, the points are (x0, z0), (x0 + 0.0182, z0) and (x0 + 0.0118, z0 ±
    // 0.0064). Writes 8 vertices.
    const float points[4][2] = {{x0, z0}, {x0 + dx * POST_PLATE, z0 + dz * POST_PLATE}, {mx + cx, mz + cz}, {mx - cx, mz - cz}};
    for (int k = 0; k < 4; ++k) {
        out.Put(points[k][0], POST_FOOT_Y, points[k][1], n, u[k], footV);
        out.Put(points[k][0], POST_FOOT_Y + POST_HEIGHT, points[k][1], n, u[k], topV);
    }
}

// Writes 2 vertices per row, with the +endZ end at uPlus.
void LengthwiseBand(VertexSink& out, float x, float endZ, float uPlus, float uMinus, std::span<const BandRow> rows)
{
    for (const BandRow& r : rows) {
        out.Put(x, r.y, endZ, r.n, uPlus, r.v);
        out.Put(x, r.y, -endZ, r.n, uMinus, r.v);
    }
}

// Writes 4 vertices per face, foot and eave at each end, with the faces one after another.
void BoxWalls(VertexSink& out, std::span<const WallFace> faces, float eaveY)
{
    for (const WallFace& f : faces) {
        out.Put(f.x0, f.footY, f.z0, f.n, f.u0, f.vFoot);
        out.Put(f.x0, eaveY, f.z0, f.n, f.u0, f.vTop);
        out.Put(f.x1, f.footY, f.z1, f.n, f.u1, f.vFoot);
        out.Put(f.x1, eaveY, f.z1, f.n, f.u1, f.vTop);
    }
}

void ProudBar(VertexSink& out, float wallX, float outX, const float (&yz)[4][2], float u, float v)
{
    // Writes 8 vertices: the side at points 0 and 1 from the wall out, the outer face, then the
    // side at points 2 and 3 back to the wall.
    const float x[8] = {wallX, wallX, outX, outX, outX, outX, wallX, wallX};
    const int point[8] = {0, 1, 0, 1, 2, 3, 2, 3};
    for (int k = 0; k < 8; ++k) out.Put(x[k], yz[point[k]][0], yz[point[k]][1], NX_POS, u, v);
}

}  // namespace rolling_stock
