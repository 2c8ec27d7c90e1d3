// Shared pieces of the steam locomotive's model builders: the vertex writer
// that fills one buffer slot, the slot tables of the four mesh arrays, and
// the few surface shapes (sheets, extruded profiles) that most parts are
// made of.  Positions are in the frame of the part that carries the slot
// (x across to the right, y up from the rail top, z along the track), in
// sections.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "core/angles.h"
#include "core/scene_vertex.h"

struct V3 {
    float x, y, z;
};

inline V3 Sub(V3 a, V3 b) { return V3{a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 Cross(V3 a, V3 b) { return V3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Angle of ring point i with steps of pi / divisions from `start`, computed
// in single precision in the order i x pi / divisions + start.
inline float RingAngle(int i, int divisions, float start)
{
    return static_cast<float>(i) * HALF_TURN / static_cast<float>(divisions) + start;
}

// Texture region of a slot: a single pair (u0 = u1, v0 = v1) picks one
// colour of the texture, a rectangle maps a picture.
struct UvRect {
    float u0, u1, v0, v1;
};
constexpr UvRect FlatColour(float u, float v) { return UvRect{u, u, v, v}; }

// Writes the vertices of one slot in order.  Writes past the slot's size
// are counted but dropped, so a wrong count shows in Written() instead of
// overrunning the buffer.
class MeshWriter {
public:
    MeshWriter(SceneVertex* out, int capacity) : out_(out), capacity_(capacity) {}
    void Put(V3 p, V3 n, float u, float v)
    {
        if (written_ < capacity_) out_[written_] = SceneVertex{p.x, p.y, p.z, n.x, n.y, n.z, u, v};
        ++written_;
    }
    int Written() const { return written_; }

private:
    SceneVertex* out_;
    int capacity_;
    int written_ = 0;
};

// One filled slot of a mesh array: its size and the builder of its vertices.
struct Loco001MeshSlot {
    int slot;                        // 0..74
    int vertices;                    // buffer size is vertices x 32 bytes
    void (*build)(MeshWriter& out);  // writes exactly `vertices` vertices
};

// The filled slots of each array in ascending slot order (array 0 = A .. 3 = D).
std::span<const Loco001MeshSlot> Loco001MeshTable(int array);
std::span<const Loco001MeshSlot> Loco001MeshTableA();
std::span<const Loco001MeshSlot> Loco001MeshTableB();
std::span<const Loco001MeshSlot> Loco001MeshTableC();
std::span<const Loco001MeshSlot> Loco001MeshTableD();

// ---------------------------------------------------------------------------
// Surface shapes.  A strip shows the faces whose first triangle is clockwise
// seen from the viewer, i.e. (v1 - v0) x (v2 - v0) points at the viewer; the
// shapes below order each vertex pair so that the surface shows toward
// `facing`.

constexpr V3 ZERO_NORMAL{0, 0, 0};
constexpr V3 NX_NEG{-1, 0, 0}, NX_POS{1, 0, 0};
constexpr V3 NY_NEG{0, -1, 0}, NY_POS{0, 1, 0};
constexpr V3 NZ_NEG{0, 0, -1}, NZ_POS{0, 0, 1};

// A flat sheet of `pairs` vertex pairs (at least 2): pair k lies at
// start + along x k / (pairs - 1), its partner `across` away.  u runs along
// the sheet and v across it, or the other way round with vAlong.
void Sheet(MeshWriter& out, V3 start, V3 along, V3 across, int pairs, V3 normal, V3 facing, UvRect uv,
           bool vAlong = false);

// The same sheet seen from both sides: the pairs forward, then backward
// with the opposite normal, which turns the winding over.
void TwoSidedSheet(MeshWriter& out, V3 start, V3 along, V3 across, int pairsPerSide, V3 normal, V3 facing,
                   UvRect front, UvRect back, bool vAlong = false);

// A profile of `count` points extruded by `depth`: one pair per point, the
// point and the point + depth.  normals[k] is stored at both vertices of
// pair k (null: `normal` for all).  u runs along the profile by arc length,
// v from the profile (v0) to its extruded copy (v1).
void Extrude(MeshWriter& out, const V3* points, int count, V3 depth, const V3* normals, V3 normal, V3 facing,
             UvRect uv);

// A slot whose positions are written later (ground shadows): `count`
// vertices at the origin with zero normals and one colour.
void Placeholder(MeshWriter& out, int count, UvRect colour);

// An axis-aligned rectangle as a 4-vertex strip in the plane `axis` = value
// (axis 0 x, 1 y, 2 z), spanning lo..hi in the other two axes in x, y, z
// order.  On an upright plane v0 is at the top edge.
void Rect(MeshWriter& out, int axis, float value, float lo1, float hi1, float lo2, float hi2, V3 normal, V3 facing,
          UvRect uv);

// The rounded ends of both tanks: each point of the tank's half plan
// sweeps a quarter circle of its own radius r about a level axis across the
// tank, point(a) = (x, axisY + r sin a, axisZ + r cos a), from a = 0 (the
// end face) to pi/2 (the top).  One slot per segment.
struct TankPlanPoint {
    float x;  // half width
    float r;  // radius about the axis
};
constexpr TankPlanPoint TANK_HALF_PLAN[4] = {{0.1183f, 0.1023f}, {0.1103f, 0.1215f}, {0.0911f, 0.1295f}, {0.0f, 0.1295f}};

struct RoundedEnd {
    float axisY, axisZ;
    int segments;               // over the quarter turn
    float notchX;               // centre-line x of the notched segments
    int notchFirst, notchLast;  // the notched segments, 0-based
    float uRight[5];            // axis, side, 2nd, 3rd, centre point
    float uLeft[5];             // centre, 3rd, 2nd, side, axis point
    float v0, v1;               // v at the bottom of segment 0 and the top of the last
};
// A right-half slot is the axis point twice, then pairs (lower angle, upper
// angle) from the side point to the centre line; a left-half slot runs the
// mirror points the other way and ends with the axis point twice.
void RoundedEndSegment(MeshWriter& out, const RoundedEnd& end, int segment, bool right);
// One segment as a slot builder: RoundedEndSlot<END, segment, right>.
template <const RoundedEnd& End, int Segment, bool Right>
void RoundedEndSlot(MeshWriter& out)
{
    RoundedEndSegment(out, End, Segment, Right);
}
// The slots of all of an end's segments, 10 vertices each (the axis point
// twice and a pair per plan point): the right halves from slot
// `firstRight` and the left halves from `firstLeft`, segment by segment.
template <const RoundedEnd& End, int FirstRight, int FirstLeft>
constexpr std::array<Loco001MeshSlot, 2 * End.segments> RoundedEndSlots()
{
    return []<int... S>(std::integer_sequence<int, S...>) {
        return std::array<Loco001MeshSlot, 2 * End.segments>{
            Loco001MeshSlot{FirstRight + S, 10, RoundedEndSlot<End, S, true>}...,
            Loco001MeshSlot{FirstLeft + S, 10, RoundedEndSlot<End, S, false>}...};
    }(std::make_integer_sequence<int, End.segments>{});
}

// Runs of slot-table rows joined, in order, into one table.
template <size_t... N>
constexpr std::array<Loco001MeshSlot, (N + ...)> JoinSlotRows(const std::array<Loco001MeshSlot, N>&... runs)
{
    std::array<Loco001MeshSlot, (N + ...)> table{};
    size_t next = 0;
    ((std::copy(runs.begin(), runs.end(), table.begin() + next), next += N), ...);
    return table;
}

// The lower band under a rounded end: its plan outline at deck height
// extruded up to the end's axis height.  The outline runs from the -x
// corner (leftX, end.axisZ) over the half plan's points 0..2 (at z
// end.axisZ + r, the last at lastZ) and back over their mirrors to the +x
// corner; side normals at the corners and plan point 0, +z elsewhere.
// 16 vertices, strip 14.
void RoundedEndBand(MeshWriter& out, const RoundedEnd& end, float deckY, float leftX, float lastZ, UvRect uv);

// The lamp shelf filling a rounded end's notch: a profile down its upright
// face at z faceZ (faceCount points, y = top - faceDrop x k / faceSteps,
// normal +z), then out along its floor at y floorY (floorCount points,
// z = faceZ + floorRun x (k + 1) / floorSteps, normal +y), extruded across
// from x = -halfWidth to +halfWidth and seen from +z.  The two shelves
// divide their steps differently, so both forms are kept as written.
struct NotchShelfProfile {
    float halfWidth;
    float top, faceDrop, faceSteps;
    int faceCount;
    float faceZ, floorY, floorRun, floorSteps;
    int floorCount;
};
void NotchShelf(MeshWriter& out, const NotchShelfProfile& shelf, UvRect uv);
