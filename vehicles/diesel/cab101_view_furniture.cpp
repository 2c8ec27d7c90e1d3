// The diesel cab's floor and furniture, drawn with "cabgen5": the floor in
// the nose and the main floor, a lowered step plate in the rear right
// corner, two armrests and two seats.  Slots B0..B16, 347 vertices.  The
// right seat is the left one moved 0.23 toward +x, the right armrest the
// left one moved 0.28.
#include <cmath>

#include "vehicles/diesel/cab101_view_parts.h"

namespace {

constexpr float FLOOR_Y = 0.1925f;

// --- floor (B0, B1) and step plate (B2) ------------------------------------------
void NoseFloor(MeshWriter& out)
{
    Mesh m;
    for (V3 p : {V3{0, FLOOR_Y, 0.6696f}, V3{0.08f, FLOOR_Y, 0.6413f}, V3{-0.08f, FLOOR_Y, 0.6413f}})
        Put(m, p, ZERO_NORMAL, 0, 1);
    Emit(out, m);
}
// Three bands joined by degenerate triangles, leaving the front left and
// rear right corners open; u from x, v from z.
float FloorU(float x) { return x == -0.145f ? 0.4863f : x == -0.08f ? 0.377f : x == 0.08f ? 0.1104f : 0.002f; }
float FloorV(float z) { return z == 0.6413f ? 1.0f : z == 0.6088f ? 0.9434f : z == 0.4907f ? 0.7481f : 0.6924f; }
void MainFloor(MeshWriter& out)
{
    constexpr float PAIRS[6][3] = {{-0.08f, 0.145f, 0.6413f},  {-0.08f, 0.145f, 0.6088f}, {-0.145f, 0.145f, 0.6088f},
                                   {-0.145f, 0.145f, 0.4907f}, {-0.145f, 0.08f, 0.4907f}, {-0.145f, 0.08f, 0.4582f}};
    Mesh m;
    for (const auto& p : PAIRS)
        for (float x : {p[0], p[1]}) Put(m, V3{x, FLOOR_Y, p[2]}, ZERO_NORMAL, FloorU(x), FloorV(p[2]));
    Emit(out, m);
}
void StepPlate(MeshWriter& out)
{
    constexpr float Y = 0.176f;
    Mesh m;
    Put(m, V3{0.08f, Y, 0.4907f}, ZERO_NORMAL, 0.377f, 0.7481f);
    Put(m, V3{0.145f, Y, 0.4907f}, ZERO_NORMAL, 0.4863f, 0.7481f);
    Put(m, V3{0.08f, Y, 0.4582f}, ZERO_NORMAL, 0.377f, 0.6914f);
    Put(m, V3{0.145f, Y, 0.4582f}, ZERO_NORMAL, 0.4863f, 0.6914f);
    Emit(out, m);
}

// --- armrests (B3, B4) -------------------------------------------------------------
// A 12-sided tube of radius 0.005 along z about (xa, 0.265); the first ring
// starts 22.5 degrees from the top toward +x, the last closes on it with u
// 0.12 higher.
Mesh Armrest(float xa)
{
    constexpr float R = 0.005f, AXIS_Y = 0.265f;
    Mesh m;
    for (int i = 0; i <= 12; ++i) {
        const float a = static_cast<float>(i) * HALF_TURN / 6.0f + HALF_TURN / 8.0f;
        const V3 n{0, std::cos(a), 0};
        const float u = 0.2579f + 0.01f * static_cast<float>(i);
        Put(m, V3{xa + R * std::sin(a), AXIS_Y + R * std::cos(a), 0.52f}, n, u, 0.2451f);
        Put(m, V3{xa + R * std::sin(a), AXIS_Y + R * std::cos(a), 0.57f}, n, u, 0.4346f);
    }
    return m;
}
constexpr float ARMREST_X = -0.14f, ARMREST_SPACING = 0.28f;
void LeftArmrest(MeshWriter& out) { Emit(out, Armrest(ARMREST_X)); }
void RightArmrest(MeshWriter& out) { Emit(out, MovedX(Armrest(ARMREST_X), ARMREST_SPACING)); }

// --- seats (B5..B10 left, B11..B16 right) about the foot of the post b -------
constexpr V3 LEFT_SEAT{-0.115f, 0.1925f, 0.545f};
constexpr float SEAT_SPACING = 0.23f;

// Frame: the post as one upright sheet, then a band 0.018 wide along the
// side profile S1..S4 (lower and upper points as (y, z) offsets).
Mesh SeatFrame(V3 b)
{
    constexpr float U = 0.2188f, V = 0.6387f, HALF = 0.009f;
    struct Station {
        float lowY, lowZ, highY, highZ;
    };
    constexpr Station S[4] = {{0.03f, +0.0174f, 0.035f, +0.0174f},
                              {0.03f, -0.0286f, 0.035f, -0.023f},
                              {0.032f, -0.0313f, 0.0444f, -0.0316f},
                              {0.0766f, -0.0465f, 0.0779f, -0.0426f}};
    Mesh m;
    for (V3 p : {V3{0, 0, +0.0045f}, V3{0, 0, -0.0045f}, V3{0, 0.03f, +0.0045f}, V3{0, 0.03f, -0.0045f}})
        Put(m, V3{b.x, b.y + p.y, b.z + p.z}, ZERO_NORMAL, U, V);
    auto pair = [&](int k, float dx) {
        Put(m, V3{b.x + dx, b.y + S[k].lowY, b.z + S[k].lowZ}, ZERO_NORMAL, U, V);
        Put(m, V3{b.x + dx, b.y + S[k].highY, b.z + S[k].highZ}, ZERO_NORMAL, U, V);
    };
    pair(0, +HALF);
    for (int k = 0; k < 4; ++k) pair(k, -HALF);
    for (int k = 3; k >= 0; --k) pair(k, +HALF);
    return m;
}

// Cushion ring point at angle a: a = 0 points to the front of the seat.
V3 CushionPoint(V3 b, float a, float r, float h) { return V3{b.x + r * std::sin(a), b.y + h, b.z + r * std::cos(a)}; }
float CushionAngle(int i) { return static_cast<float>(i) * HALF_TURN / 7.0f; }

// The top's picture: the half disc of radius 0.0957 about (0.3207,
// 0.5352) on the low-v side, used mirrored for both halves.
constexpr float PICTURE_U = 0.3207f, PICTURE_V = 0.5352f, PICTURE_R = 0.0957f;
Mesh CushionTop(V3 b)
{
    Mesh m;
    Put(m, V3{b.x, b.y + 0.05f, b.z}, ZERO_NORMAL, PICTURE_U, PICTURE_V);
    for (int i = 0; i <= 14; ++i) {
        const float a = CushionAngle(i);
        Put(m, CushionPoint(b, a, 0.0225f, 0.05f), ZERO_NORMAL, PICTURE_U + PICTURE_R * std::cos(a),
            PICTURE_V - PICTURE_R * std::fabs(std::sin(a)));
    }
    return m;
}
// A ring pair band: (r0, h0) then (r1, h1) round the cushion.
Mesh CushionBand(V3 b, float r0, float h0, float r1, float h1, float u, float v0, float v1)
{
    Mesh m;
    for (int i = 0; i <= 14; ++i) {
        const float a = CushionAngle(i);
        Put(m, CushionPoint(b, a, r0, h0), ZERO_NORMAL, u, v0);
        Put(m, CushionPoint(b, a, r1, h1), ZERO_NORMAL, u, v1);
    }
    return m;
}
Mesh CushionBevel(V3 b) { return CushionBand(b, 0.0225f, 0.05f, 0.025f, 0.0475f, 0.2188f, 0.6445f, 0.6795f); }
Mesh CushionSide(V3 b) { return CushionBand(b, 0.025f, 0.0475f, 0.025f, 0.035f, 0.2129f, 0.6445f, 0.6875f); }

// Back rest: a board 0.0334 wide with a semicircular top, leaning back.
// Arc angle a = pi/2 - i pi/9, from +x over the top to -x.
float BackAngle(int i) { return HALF_TURN / 2.0f - static_cast<float>(i) * HALF_TURN / 9.0f; }
V3 BackCentre(V3 b) { return V3{b.x, b.y + 0.0736f, b.z - 0.0369f}; }
V3 BackFront(V3 b, float a)
{
    const V3 t = BackCentre(b);
    return V3{b.x + 0.0167f * std::sin(a), t.y + 0.0167f * std::cos(a), t.z - 0.0058f * std::cos(a)};
}
V3 BackRear(V3 b, float a)
{
    const V3 t = BackCentre(b);
    return V3{b.x + 0.0177f * std::sin(a), t.y + 0.0177f * std::cos(a), b.z - 0.0411f - 0.0058f * std::cos(a)};
}
Mesh BackFace(V3 b)
{
    const V3 t = BackCentre(b);
    Mesh m;
    Put(m, t, ZERO_NORMAL, PICTURE_U, PICTURE_V);
    for (int i = 0; i <= 9; ++i) {
        const float a = BackAngle(i);
        Put(m, BackFront(b, a), V3{0, 0.2f * std::cos(a), 0}, PICTURE_U + PICTURE_R * std::sin(a),
            PICTURE_V - PICTURE_R * std::cos(a));
    }
    Put(m, V3{b.x - 0.0167f, b.y + 0.0482f, b.z - 0.0287f}, ZERO_NORMAL, 0.225f, 0.6875f);
    Put(m, V3{b.x + 0.0167f, b.y + 0.0482f, b.z - 0.0287f}, ZERO_NORMAL, 0.4164f, 0.6875f);
    Put(m, V3{b.x + 0.0167f, t.y, t.z}, ZERO_NORMAL, 0.4164f, PICTURE_V);
    return m;
}
Mesh BackBand(V3 b)
{
    constexpr float U = 0.2188f, FRONT_V = 0.6445f, REAR_V = 0.6875f;
    const V3 t = BackCentre(b);
    Mesh m;
    for (int i = 0; i <= 9; ++i) {
        const float a = BackAngle(i);
        const V3 n{0, 0.2f * std::cos(a), 0};
        Put(m, BackFront(b, a), n, U, FRONT_V);
        Put(m, BackRear(b, a), n, U, REAR_V);
    }
    const V3 closing[6] = {{b.x - 0.0167f, b.y + 0.0482f, b.z - 0.0287f}, {b.x - 0.0177f, b.y + 0.0444f, b.z - 0.031f},
                           {b.x + 0.0167f, b.y + 0.0482f, b.z - 0.0287f}, {b.x + 0.0177f, b.y + 0.0444f, b.z - 0.031f},
                           {b.x + 0.0167f, t.y, t.z},                     {b.x + 0.0177f, t.y, b.z - 0.0411f}};
    for (int k = 0; k < 6; ++k) Put(m, closing[k], ZERO_NORMAL, U, k % 2 ? REAR_V : FRONT_V);
    return m;
}

// The six parts of a seat; the right seat's are the left's moved along x.
template <Mesh (*SHAPE)(V3), bool RIGHT>
void SeatPart(MeshWriter& out)
{
    const Mesh m = SHAPE(LEFT_SEAT);
    Emit(out, RIGHT ? MovedX(m, SEAT_SPACING) : m);
}

constexpr Cab101Part FURNITURE[] = {
    {0, 3, PART_FAN, NoseFloor},
    {1, 12, PART_STRIP, MainFloor},
    {2, 4, PART_STRIP, StepPlate},
    {3, 26, PART_STRIP, LeftArmrest},
    {4, 26, PART_STRIP, RightArmrest},
    {5, 22, PART_STRIP, SeatPart<SeatFrame, false>},
    {6, 16, PART_FAN, SeatPart<CushionTop, false>},
    {7, 30, PART_STRIP, SeatPart<CushionBevel, false>},
    {8, 30, PART_STRIP, SeatPart<CushionSide, false>},
    {9, 14, PART_FAN, SeatPart<BackFace, false>},
    {10, 26, PART_STRIP, SeatPart<BackBand, false>},
    {11, 22, PART_STRIP, SeatPart<SeatFrame, true>},
    {12, 16, PART_FAN, SeatPart<CushionTop, true>},
    {13, 30, PART_STRIP, SeatPart<CushionBevel, true>},
    {14, 30, PART_STRIP, SeatPart<CushionSide, true>},
    {15, 14, PART_FAN, SeatPart<BackFace, true>},
    {16, 26, PART_STRIP, SeatPart<BackBand, true>},
};

}  // namespace

std::span<const Cab101Part> Cab101FurnitureParts() { return FURNITURE; }
