// The steam cab's furniture, drawn with "cab001d": the right front plate
// and a small tilted plate on it, the two seats (one model at two places,
// the right one moved, not mirrored), and the capped cylinder on the
// backhead that shows while the train is driven by hand.  18 slots (8 and 9
// stay empty), 254 vertices allocated, 222 written.
#include <cmath>
#include <vector>

#include "vehicles/steam/cab001_view_state.h"

namespace {

// u 0 on the centre line, where the left plate's picture (cab001c) ends.
void RightFrontPlate(MeshWriter& out)
{
    constexpr float X1 = 0.1525f, Y0 = 0.185f, Y1 = 0.4177f, Z = -0.2734f;
    Quad4(out, V3{0, Y0, Z}, V3{0, Y1, Z}, V3{X1, Y0, Z}, V3{X1, Y1, Z}, ZERO_NORMAL, 0, 1, 0, 0, 0.6536f, 1, 0.6536f,
          0);
}
// Leaning like the brake stand above it: upright edges 0.0015 toward +x,
// top and bottom falling 0.002 to the right.
void TiltedPlate(MeshWriter& out)
{
    constexpr float Z = -0.2735f, WIDTH = 0.0165f, HEIGHT = 0.0139f, LEAN = 0.0015f, FALL = 0.002f;
    const V3 lb{0.1105f, 0.2815f, Z};
    const V3 lt{lb.x + LEAN, lb.y + HEIGHT, Z};
    const V3 rb{lb.x + WIDTH, lb.y - FALL, Z};
    const V3 rt{lt.x + WIDTH, lt.y - FALL, Z};
    Quad4(out, lb, lt, rb, rt, ZERO_NORMAL, 0.6575f, 0.1252f, 0.6575f, 0, 0.8063f, 0.1252f, 0.8063f, 0);
}

// --- seats.  Built about the reference point; x offsets from it.
constexpr float SEAT_Y = 0.195f, SEAT_Z = -0.364f;
constexpr float LEFT_SEAT_X = -0.11f, RIGHT_SEAT_X = 0.11f;

std::vector<CabVertex> Moved(std::vector<CabVertex> v, float dx)
{
    for (CabVertex& c : v) c.p.x += dx;
    return v;
}

// Pedestal: an upright quad from the floor to under the cushion, rear-bottom,
// rear-top, front-bottom, front-top; its buffer has room for 20.
std::vector<CabVertex> Pedestal()
{
    constexpr float HALF = 0.0045f, LOW = 0.185f /* the cab floor, 0.01 below the reference */, HIGH = SEAT_Y + 0.0362f;
    return {Vx(0, LOW, SEAT_Z - HALF, 0.9765f, 0.0078f), Vx(0, HIGH, SEAT_Z - HALF, 0.9765f, 0.0078f),
            Vx(0, LOW, SEAT_Z + HALF, 0.9765f, 0.0078f), Vx(0, HIGH, SEAT_Z + HALF, 0.9765f, 0.0078f)};
}

// Frame: a ribbon under the cushion's left edge, up behind the backrest,
// across its top and down the right side to the front.
std::vector<CabVertex> Frame()
{
    constexpr float SIDE = 0.0252f, TOP_END = 0.0185f, TOP_MID = 0.006f;
    // Left half: (x offset, lower/rear point y, z, upper/front point y, z).
    const float half[5][5] = {{-SIDE, 0.2279f, -0.3437f, 0.231f, -0.3437f},
                              {-SIDE, 0.2279f, -0.3972f, 0.231f, -0.3942f},
                              {-SIDE, 0.2724f, -0.4059f, 0.2724f, -0.4028f},
                              {-TOP_END, 0.2761f, -0.4041f, 0.2792f, -0.4041f},
                              {-TOP_MID, 0.2754f, -0.4041f, 0.2785f, -0.4041f}};
    std::vector<CabVertex> v;
    for (int k = 0; k < 10; ++k) {
        const int i = k < 5 ? k : 9 - k;
        const float sx = k < 5 ? half[i][0] : -half[i][0];
        v.push_back(Vx(sx, half[i][1], half[i][2], 0.9941f, 0.0078f));
        v.push_back(Vx(sx, half[i][3], half[i][4], 0.9941f, 0.0078f));
    }
    return v;
}

// Cushion top: four cross-sections front to back, (left, right).
struct Section {
    float halfWidth, y, z, u;
};
constexpr Section CUSHION[4] = {{0.0251f, 0.2404f, -0.3381f, 1.0f},
                                {0.0272f, 0.2425f, -0.3428f, 0.975f},
                                {0.0272f, 0.2394f, -0.3839f, 0.8121f},
                                {0.0262f, 0.2377f, -0.3853f, 0.8121f}};
std::vector<CabVertex> CushionTop()
{
    std::vector<CabVertex> v;
    for (const Section& s : CUSHION) {
        v.push_back(Vx(-s.halfWidth, s.y, s.z, s.u, 0.0176f));
        v.push_back(Vx(s.halfWidth, s.y, s.z, s.u, 0.2055f));
    }
    return v;
}
// Cushion edge: (underside, top outline) round the right side, the front
// and the left side, from the back right to the back left.
std::vector<CabVertex> CushionEdge()
{
    // Top outline (x offset, y, z) and the underside's y below it.
    const float pts[8][4] = {{0.0262f, 0.2377f, -0.3853f, 0.2314f},  {0.0272f, 0.2394f, -0.3839f, 0.2328f},
                             {0.0272f, 0.2426f, -0.3428f, 0.2355f},  {0.0251f, 0.2404f, -0.3381f, 0.2355f},
                             {-0.0251f, 0.2404f, -0.3381f, 0.2355f}, {-0.0272f, 0.2426f, -0.3428f, 0.2355f},
                             {-0.0272f, 0.2394f, -0.3839f, 0.2328f}, {-0.0262f, 0.2377f, -0.3853f, 0.2314f}};
    std::vector<CabVertex> v;
    for (const auto& p : pts) {
        // The underside stands 0.0001 (left) to 0.0002 (right) wider.
        const float under = p[0] > 0 ? p[0] + 0.0002f : p[0] - 0.0001f;
        v.push_back(Vx(under, p[3], p[2], 0.9472f, 0.0078f));
        v.push_back(Vx(p[0], p[1], p[2], 0.9628f, 0.0078f));
    }
    return v;
}
// Backrest face: four cross-sections top to bottom, (right, left).
constexpr Section BACKREST[4] = {{0.0204f, 0.2792f, -0.403f, 1.0f},
                                 {0.0204f, 0.2792f, -0.4011f, 0.9913f},
                                 {0.0272f, 0.273f, -0.3978f, 0.9563f},
                                 {0.0272f, 0.2427f, -0.3892f, 0.8121f}};
std::vector<CabVertex> BackrestFace()
{
    std::vector<CabVertex> v;
    for (const Section& s : BACKREST) {
        v.push_back(Vx(s.halfWidth, s.y, s.z, s.u, 0.0176f));
        v.push_back(Vx(-s.halfWidth, s.y, s.z, s.u, 0.2055f));
    }
    return v;
}
// Backrest edge: (back, front) down the right side, along the bottom, up
// the left side; 0.0019 thick at the top to 0.0045 at the foot.
std::vector<CabVertex> BackrestEdge()
{
    const float pts[4][6] = {// x offset, front y, front z, back y, back z
                             {0.0204f, 0.2792f, -0.4011f, 0.2792f, -0.403f},
                             {0.0272f, 0.273f, -0.3978f, 0.2722f, -0.4005f},
                             {0.0272f, 0.2427f, -0.3892f, 0.241f, -0.3934f},
                             {0.009f, 0.2427f, -0.3892f, 0.241f, -0.3934f}};
    std::vector<CabVertex> v;
    for (int k = 0; k < 8; ++k) {
        const int i = k < 4 ? k : 7 - k;
        const float sx = k < 4 ? pts[i][0] : -pts[i][0];
        v.push_back(Vx(sx, pts[i][3], pts[i][4], 0.9472f, 0.0078f));
        v.push_back(Vx(sx, pts[i][1], pts[i][2], 0.9628f, 0.0078f));
    }
    return v;
}

template <std::vector<CabVertex> (*PART)(), int FACING>
void Seat(MeshWriter& out, float x)
{
    const std::vector<CabVertex> v = Moved(PART(), x);
    switch (FACING) {
    case 0: PutAll(out, v); break;                             // two-sided
    case 1: FacingPairs(out, v, NY_POS); break;                // up
    case 2: FacingPairs(out, v, V3{0, 0.3f, 1}); break;       // forward, a little up
    default: FacingPairs(out, v, V3{0, 0, 1}); break;
    }
}
template <std::vector<CabVertex> (*PART)(), int FACING>
void LeftSeat(MeshWriter& out)
{
    Seat<PART, FACING>(out, LEFT_SEAT_X);
}
template <std::vector<CabVertex> (*PART)(), int FACING>
void RightSeat(MeshWriter& out)
{
    Seat<PART, FACING>(out, RIGHT_SEAT_X);
}

// Cushion and backrest edges show outward; the right side comes first.
void CushionEdgeLeft(MeshWriter& out) { FacingPairs(out, Moved(CushionEdge(), LEFT_SEAT_X), NX_POS); }
void CushionEdgeRight(MeshWriter& out) { FacingPairs(out, Moved(CushionEdge(), RIGHT_SEAT_X), NX_POS); }
void BackrestEdgeLeft(MeshWriter& out) { FacingPairs(out, Moved(BackrestEdge(), LEFT_SEAT_X), NX_POS); }
void BackrestEdgeRight(MeshWriter& out) { FacingPairs(out, Moved(BackrestEdge(), RIGHT_SEAT_X), NX_POS); }

// --- capped cylinder (16-19) on the axis through (0.02, z -0.2675); a
// point at angle a and radius r lies at x 0.02 + r cos a, z -0.2675 + r sin a.
constexpr float CYL_X = 0.02f, CYL_Z = -0.2675f, CYL_FOOT = 0.273f, CYL_COLLAR = 0.298f, CYL_TOP = 0.3077f;
V3 CylinderPoint(float a, float r, float y) { return V3{CYL_X + r * std::cos(a), y, CYL_Z + r * std::sin(a)}; }
constexpr float CYL_START = 2.0f;  // radians: the texture seam
bool CarriesNormal(int step) { return step == 3 || step == 7 || step == 8; }

void CylinderMantle(MeshWriter& out)
{
    constexpr float R = 0.0056f;
    for (int i = 0; i <= 12; ++i) {
        const float a = RingAngle(i, 6, CYL_START);
        const V3 n = CarriesNormal(i) ? NY_POS : ZERO_NORMAL;
        const float u = 0.6582f + static_cast<float>(i) * 0.3418f / 12.0f;
        out.Put(CylinderPoint(a, R, CYL_FOOT), n, u, 0.4512f);
        out.Put(CylinderPoint(a, R, CYL_COLLAR), n, u, 0.2109f);
    }
}
// Narrows from 0.006 to 0.0052 as it rises.
void CylinderCollar(MeshWriter& out)
{
    for (int i = 0; i <= 12; ++i) {
        const float a = RingAngle(i, 6, CYL_START);
        const V3 n = CarriesNormal(i) ? NY_POS : ZERO_NORMAL;
        out.Put(CylinderPoint(a, 0.006f, CYL_COLLAR), n, 0.8047f, 0.1309f);
        out.Put(CylinderPoint(a, 0.0052f, CYL_TOP), n, 0.6582f, 0.1309f);
    }
}
// A fan over the rim in the opposite sense to the mantle, facing up.
void CylinderTop(MeshWriter& out)
{
    out.Put(V3{CYL_X, CYL_TOP, CYL_Z}, ZERO_NORMAL, 0.6582f, 0.1309f);
    for (int i = 0; i <= 12; ++i)
        out.Put(CylinderPoint(CYL_START - static_cast<float>(i) * HALF_TURN / 6.0f, 0.0052f, CYL_TOP), ZERO_NORMAL,
                0.6582f, 0.1309f);
}
void CylinderTab(MeshWriter& out)
{
    constexpr float A = 0.25f, INNER = 0.0052f, OUTER = 0.0097f, LOW = 0.299f;
    Quad4(out, CylinderPoint(A, INNER, LOW), CylinderPoint(A, INNER, CYL_TOP), CylinderPoint(A, OUTER, LOW),
          CylinderPoint(A, OUTER, CYL_TOP), ZERO_NORMAL, 0.7695f, 0.1953f, 0.6542f, 0.1953f, 0.7695f, 0.1348f, 0.6542f,
          0.1348f);
}

constexpr Cab001MeshSlot FURNITURE[] = {
    {0, 4, 4, RightFrontPlate},
    {1, 4, 4, TiltedPlate},
    {2, 20, 4, LeftSeat<Pedestal, 0>},
    {3, 20, 20, LeftSeat<Frame, 0>},
    {4, 8, 8, LeftSeat<CushionTop, 1>},
    {5, 16, 16, CushionEdgeLeft},
    {6, 8, 8, LeftSeat<BackrestFace, 2>},
    {7, 16, 16, BackrestEdgeLeft},
    {10, 20, 4, RightSeat<Pedestal, 0>},
    {11, 20, 20, RightSeat<Frame, 0>},
    {12, 8, 8, RightSeat<CushionTop, 1>},
    {13, 16, 16, CushionEdgeRight},
    {14, 8, 8, RightSeat<BackrestFace, 2>},
    {15, 16, 16, BackrestEdgeRight},
    {16, 26, 26, CylinderMantle},
    {17, 26, 26, CylinderCollar},
    {18, 14, 14, CylinderTop},
    {19, 4, 4, CylinderTab},
};

}  // namespace

std::span<const Cab001MeshSlot> Cab001FurnitureTable() { return FURNITURE; }
