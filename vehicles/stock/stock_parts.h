// Body parts that several rolling-stock models share in shape, each placed
// and mapped by its model: the centre coupling, the L-shaped end plate, the
// round buffer at an end, the walls round a box body, a lengthwise band, a
// bar proud of a side wall and a vertex list written row by row.
#pragma once

#include <span>

#include "vehicles/stock/stock_model.h"

namespace rolling_stock {

// One vertex row of a literal table: position, normal, texture.
struct VertexRow {
    float x, y, z;
    Vec3 n;
    float u, v;
};
template <int N>
void PutRows(VertexSink& out, const VertexRow (&rows)[N])
{
    for (const VertexRow& r : rows) out.Put(r.x, r.y, r.z, r.n, r.u, r.v);
}

// A band along the vehicle in the plane x: per row a pair at height y, at
// z +endZ (u uPlus), then at -endZ (u uMinus), both with the row's normal
// and v.  2 vertices a row.
struct BandRow {
    float y;
    Vec3 n;
    float v;
};
void LengthwiseBand(VertexSink& out, float x, float endZ, float uPlus, float uMinus, std::span<const BandRow> rows);

// The walls round a box body as one strip: per face its two corners, each
// at the face's foot, then at the eaves.  4 vertices a face.
struct WallFace {
    float x0, z0, x1, z1;  // the corners, in strip order
    float footY;
    Vec3 n;
    float u0, u1;      // at corner 0 and corner 1
    float vFoot, vTop;
};
void BoxWalls(VertexSink& out, std::span<const WallFace> faces, float eaveY);

// A flat bar standing proud of the +x wall: its first end face, its outer
// face and its second end face, as pairs (wall, proud) at the two ends'
// points yz[0], yz[1], then (proud, wall) at yz[2], yz[3]; normal +x, one
// texel.  8 vertices, strip 6.
void ProudBar(VertexSink& out, float wallX, float outX, const float (&yz)[4][2], float u, float v);

// The centre coupling at the +z end, its tip at z = tip: a shank 0.016
// wide at y 0.11, widening at 45 degrees to a head 0.032 wide at y 0.1175,
// narrowing to a nose 0.016 wide at the tip.  It has no bottom face.
struct CouplingMap {
    float topU[5];        // the top's five stations, shank end first
    float topVPlus[5];    // v of the +x vertex of each station
    float topVMinus[5];   // v of the -x vertex
    float sideUFoot, sideUTop;
    float sideV[10];      // per outline point, from the +x shank end round the nose
};
// The map of the short types' couplings (types 1, 4 and 5).
extern const CouplingMap SHORT_COUPLING;
// Five (+x, -x) pairs, normal +y: 10 vertices, strip 8.
void CouplingTop(VertexSink& out, float tip, const CouplingMap& map);
// Ten (foot, top) pairs round the outline, normals +x, +z, -x by side:
// 20 vertices, strip 18.
void CouplingSides(VertexSink& out, float tip, const CouplingMap& map);

// The L-shaped plate at the +z end on the +x side: a panel across the end
// at z0 from x 0.1 in to x 0.0225, bent there to run 0.035 further out;
// each profile point at y 0.103, then 0.1849.  Zero normals; u 0.666 low,
// 0.8691 high; v per profile point.  6 vertices, strip 4.
void EndPlate(VertexSink& out, float z0, const float (&v)[3]);

// A round buffer at an end, its face in a plane of constant z: a shallow
// cone from the centre (cx, cy, centreZ) to a rim of radius 0.018 at rimZ,
// folded into a strip (centre, rim point) for 11 ring points 36 degrees
// apart; the rim picture is a circle of radius 0.0625 about (u, v).
// 22 vertices, strip 20.
void BufferFace(VertexSink& out, float cx, float cy, float centreZ, float rimZ, Vec3 normal, float u, float v);
// The rim band of that buffer: each ring point at z0, then at z1, normal
// (cos a, sin a, 0).  22 vertices, strip 20.
void BufferBand(VertexSink& out, float cx, float cy, float z0, float z1, float u, float v);

// The arched roof of the covered wagon and the closed van: an arc of
// radius 0.2955 about (0, 0.091) from the +x eave over the apex (y 0.3865)
// to the -x eave in 9 points, each at z +endZ (u 0), then -endZ (u 1),
// with radial normals but the walls' normals at the eaves, where v is
// eaveV (else 0).  18 vertices, strip 16.
void ArchedRoof(VertexSink& out, float endZ, float eaveV);
// The gable filling the arch above the +z end wall at endZ: mirror pairs
// of arc points from the eaves to the apex, normal +z, one texel.
// 10 vertices, strip 8.
void ArchedRoofEnd(VertexSink& out, float endZ, float u, float v);

// A handrail post: from its foot (x0, 0.1139, z0) a plate 0.0182 long
// along (dx, dz), then the two outer faces of a bar of triangular section
// whose base, 0.0128 wide, crosses the plate 0.0118 from the foot (its +
// end first); 0.1804 high.  u per profile point, v at the foot and the top.
// 8 vertices, strip 6.
void HandrailPost(VertexSink& out, float x0, float z0, float dx, float dz, Vec3 n, const float (&u)[4],
                  float footV, float topV);

}  // namespace rolling_stock
