#include "vehicles/stock/stock_coach_parts.h"

#include <algorithm>
#include <cmath>

#include "vehicles/stock/stock_parts.h"

namespace rolling_stock {

const float COACH_ARCH[COACH_ARCH_POINTS][2] = {
    {+0.1583f, 0.357f},  {+0.1474f, 0.3704f}, {+0.1009f, 0.3838f}, {+0.0504f, 0.3921f}, {0.0f, 0.3948f},
    {-0.0504f, 0.3921f}, {-0.1009f, 0.3838f}, {-0.1474f, 0.3704f}, {-0.1583f, 0.357f},
};

namespace {

constexpr float FLAT_U = 0.996f, FLAT_V = 0.9922f;  // a plain dark texel

// ---- underfloor cylinders (11 to 16) ----------------------------------------
constexpr float CYLINDER_X = 0.1041f, CYLINDER_Y = 0.0728f, CYLINDER_R = 0.0273f, CYLINDER_END_Z = 0.1199f;

// Ring point k, at -90 degrees + or - k x 45 degrees.
Vec3 RingPoint(float cx, int k, float sense, float z)
{
    const float a = -QUARTER_TURN + sense * (static_cast<float>(k) * HALF_TURN / 4.0f);
    return Vec3{cx + CYLINDER_R * std::cos(a), CYLINDER_Y + CYLINDER_R * std::sin(a), z};
}
// An end cap as a fan about the axis point; the -z caps run the other way
// round so that they face -z.
void CylinderCap(VertexSink& out, float cx, float z, float sense)
{
    out.Put(cx, CYLINDER_Y, z, ZERO_N, FLAT_U, FLAT_V);
    for (int k = 0; k <= 8; ++k) out.Put(RingPoint(cx, k, sense, z), ZERO_N, FLAT_U, FLAT_V);
}
// The barrel takes sun light only along its outermost line, at ring point
// `lit` (6 on the -x cylinder, 2 on the +x one).
void CylinderBarrel(VertexSink& out, float cx, int lit, Vec3 litNormal)
{
    for (int k = 0; k <= 8; ++k) {
        const Vec3 n = k == lit ? litNormal : ZERO_N;
        out.Put(RingPoint(cx, k, +1, CYLINDER_END_Z), n, 0.951f, 1.0f);
        out.Put(RingPoint(cx, k, +1, -CYLINDER_END_Z), n, 0.951f, 0.8164f);
    }
}
void LeftCapFront(VertexSink& out) { CylinderCap(out, -CYLINDER_X, CYLINDER_END_Z, +1); }
void LeftBarrel(VertexSink& out) { CylinderBarrel(out, -CYLINDER_X, 6, NX_NEG); }
void LeftCapRear(VertexSink& out) { CylinderCap(out, -CYLINDER_X, -CYLINDER_END_Z, -1); }
void RightCapFront(VertexSink& out) { CylinderCap(out, CYLINDER_X, CYLINDER_END_Z, +1); }
void RightBarrel(VertexSink& out) { CylinderBarrel(out, CYLINDER_X, 2, NX_POS); }
void RightCapRear(VertexSink& out) { CylinderCap(out, CYLINDER_X, -CYLINDER_END_Z, -1); }

// ---- underframe sides and end beams (17 to 20) --------------------------------
constexpr float FRAME_X = 0.1315f, FRAME_TOP_Y = 0.11f, FRAME_FOOT_Y = 0.0232f;

// Slot 17: the outer face down, then the inner face back up, over the whole
// length; only the foot's pair carries the side normal.
void UnderframeSide(VertexSink& out)
{
    const BandRow rows[4] = {{FRAME_TOP_Y, ZERO_N, 0.8613f}, {FRAME_FOOT_Y, NX_NEG, 0.9297f},
                             {FRAME_FOOT_Y, ZERO_N, 0.9297f}, {FRAME_TOP_Y, ZERO_N, 1.0f}};
    LengthwiseBand(out, -FRAME_X, COACH_END_Z, 0.0f, 0.8096f, rows);
}
void EndBeam(VertexSink& out)
{
    for (float x : {FRAME_X, -FRAME_X}) {
        out.Put(x, 0.09f, COACH_END_Z, NZ_POS, FLAT_U, 0.8652f);
        out.Put(x, FRAME_TOP_Y, COACH_END_Z, NZ_POS, FLAT_U, 0.8652f);
    }
}

// ---- couplers (37 to 40) ------------------------------------------------------
constexpr float COUPLER_TIP_Z = 1.1083f;
constexpr CouplingMap COUPLER = {
    {0.9697f, 0.9697f, 0.9766f, 0.9912f, 1.0f},
    {0.6211f, 0.6211f, 0.5778f, 0.5778f, 0.6211f},
    {0.5909f, 0.5909f, 0.6363f, 0.6363f, 0.5909f},
    0.9844f, 1.0f,
    {0.6423f, 0.6423f, 0.6559f, 0.6871f, 0.7028f, 0.734f, 0.7496f, 0.7809f, 0.7965f, 0.7965f},
};
void CouplerTop(VertexSink& out) { CouplingTop(out, COUPLER_TIP_Z, COUPLER); }
void CouplerSides(VertexSink& out) { CouplingSides(out, COUPLER_TIP_Z, COUPLER); }

// ---- roof (56 to 67) -----------------------------------------------------------
constexpr float OVERHANG_Z = 1.0633f;
constexpr float RAISED_END_Z = 1.0333f;
constexpr float ROOF_FLAT_V = 0.9141f;

// Slot 56: the overhang's lower edge 0.01 below the arch at the eaves and
// 0.012 elsewhere, 0.005 beyond the end wall.  `lower3` and `lower4` are
// the edge heights under arch points 2 and 3 (from 0), which the two ends
// hold differently.
void Overhang(VertexSink& out, float lower3, float lower4)
{
    const float lower[COACH_ARCH_POINTS] = {0.347f, 0.3584f, lower3, lower4, 0.3828f, 0.3801f, 0.3718f, 0.3584f, 0.347f};
    const Vec3 slope{0, 1, 1};
    for (int k = 0; k < COACH_ARCH_POINTS; ++k) {
        out.Put(COACH_ARCH[k][0], lower[k], OVERHANG_Z, NZ_POS, FLAT_U, ROOF_FLAT_V);
        out.Put(COACH_ARCH[k][0], COACH_ARCH[k][1], COACH_END_Z, slope, FLAT_U, ROOF_FLAT_V);
    }
}
void OverhangFront(VertexSink& out) { Overhang(out, 0.3718f, 0.3801f); }
void OverhangRearSource(VertexSink& out) { Overhang(out, 0.3712f, 0.3805f); }

// Slots 58 and 65: the roof's outer slopes from each eave to the raised
// centre, over the whole length; the eave edge reaches the overhang.
struct RoofProfilePoint {
    float x, y;
    Vec3 n;
    float v;
    bool eave;  // at the overhang's z
};
void RoofSide(VertexSink& out, const RoofProfilePoint (&profile)[4])
{
    for (const RoofProfilePoint& p : profile) {
        const float z = p.eave ? OVERHANG_Z : COACH_END_Z;
        out.Put(p.x, p.y, -z, p.n, 0.8086f, p.v);
        out.Put(p.x, p.y, z, p.n, 0.0f, p.v);
    }
}
void RoofSideLeft(VertexSink& out)
{
    RoofSide(out, {{-0.1583f, 0.347f, NX_NEG, 0.2373f, true},
                   {-0.1583f, 0.357f, Vec3{-1, 1, 0}, 0.2314f, false},
                   {-0.1474f, 0.3704f, NY_POS, 0.2197f, false},
                   {-0.1009f, 0.3838f, NY_POS, 0.1865f, false}});
}
void RoofSideRight(VertexSink& out)
{
    RoofSide(out, {{0.1009f, 0.3838f, NY_POS, 0.1865f, false},
                   {0.1474f, 0.3704f, NY_POS, 0.2197f, false},
                   {0.1583f, 0.357f, Vec3{1, 1, 0}, 0.2314f, false},
                   {0.1583f, 0.347f, NX_POS, 0.2373f, true}});
}

// The raised centre of the roof: five band points across it, lifted along
// ten stations that ramp up from each end.
constexpr int BAND_POINTS = 5, STATIONS = 10;
constexpr float BAND[BAND_POINTS][3] = {
    // x, arch y, v
    {-0.1009f, 0.3838f, 0.1563f}, {-0.0504f, 0.3921f, 0.1172f}, {0.0f, 0.3948f, 0.0781f},
    {0.0504f, 0.3921f, 0.0391f},  {0.1009f, 0.3838f, 0.0f},
};
constexpr struct {
    float z, lift, u, sideV;
} STATION[STATIONS] = {
    {1.0333f, 0.0f, 0.0096f, 0.1846f},  {1.0081f, 0.0198f, 0.0191f, 0.1721f},  {0.9831f, 0.0318f, 0.0287f, 0.1633f},
    {0.9581f, 0.0382f, 0.0382f, 0.1586f}, {0.9333f, 0.04f, 0.0476f, 0.1573f},   {-0.9333f, 0.04f, 0.761f, 0.1573f},
    {-0.9581f, 0.0382f, 0.7704f, 0.1586f}, {-0.9831f, 0.0318f, 0.7799f, 0.1633f}, {-1.0081f, 0.0198f, 0.7895f, 0.1721f},
    {-1.0333f, 0.0f, 0.799f, 0.1846f},
};
constexpr float BAND_EDGE_Y = 0.3838f, BAND_FOOT_V = 0.1846f;

// Heights of the raised roof are held to four decimals.
float Raised(float y, float lift) { return static_cast<float>(std::round((double(y) + double(lift)) * 1e4) / 1e4); }

void RaisedSideLeft(VertexSink& out)
{
    for (const auto& s : STATION) {
        out.Put(BAND[0][0], BAND_EDGE_Y, s.z, NX_NEG, s.u, BAND_FOOT_V);
        out.Put(BAND[0][0], Raised(BAND_EDGE_Y, s.lift), s.z, NX_NEG, s.u, s.sideV);
    }
}
void RaisedSideRight(VertexSink& out)
{
    for (const auto& s : STATION) {
        out.Put(BAND[4][0], Raised(BAND_EDGE_Y, s.lift), s.z, NX_POS, s.u, s.sideV);
        out.Put(BAND[4][0], BAND_EDGE_Y, s.z, NX_POS, s.u, BAND_FOOT_V);
    }
}
// Strip j of the raised top, between band points j and j + 1.
void RaisedTop(VertexSink& out, int j)
{
    for (const auto& s : STATION)
        for (int b : {j, j + 1}) out.Put(BAND[b][0], Raised(BAND[b][1], s.lift), s.z, NY_POS, s.u, BAND[b][2]);
}
void RaisedTop0(VertexSink& out) { RaisedTop(out, 0); }
void RaisedTop1(VertexSink& out) { RaisedTop(out, 1); }
void RaisedTop2(VertexSink& out) { RaisedTop(out, 2); }
void RaisedTop3(VertexSink& out) { RaisedTop(out, 3); }

// Slots 66 and 67: the roof's centre beyond the raised part, not raised.
void RoofEnd(VertexSink& out, float z0, float z1, float u0, float u1)
{
    for (const auto& b : BAND) {
        out.Put(b[0], b[1], z0, NY_POS, u0, b[2]);
        out.Put(b[0], b[1], z1, NY_POS, u1, b[2]);
    }
}
void RoofEndFront(VertexSink& out) { RoofEnd(out, RAISED_END_Z, COACH_END_Z, 0.0096f, 0.0f); }
void RoofEndRear(VertexSink& out) { RoofEnd(out, -COACH_END_Z, -RAISED_END_Z, 0.8086f, 0.799f); }

// ---- end brackets (72 to 75) ---------------------------------------------------
constexpr float BRACKET_Z = 1.0616f, BRACKET_DEPTH = 0.035f;
constexpr float BRACKET_OUTER_X = 0.12f, BRACKET_INNER_X = 0.0985f;
constexpr float BRACKET_LOW_Y = 0.103f, BRACKET_HIGH_Y = 0.1849f;

// One leg across the end at BRACKET_Z, one along the vehicle at the inner x.
void Bracket(VertexSink& out, float side, float y0, float y1, float u0, float u1)
{
    const float profile[3][3] = {{side * BRACKET_OUTER_X, BRACKET_Z, 0.4551f},
                                 {side * BRACKET_INNER_X, BRACKET_Z, 0.5098f},
                                 {side * BRACKET_INNER_X, BRACKET_Z + BRACKET_DEPTH, 0.5742f}};
    for (const auto& p : profile) {
        out.Put(p[0], y0, p[1], ZERO_N, u0, p[2]);
        out.Put(p[0], y1, p[1], ZERO_N, u1, p[2]);
    }
}
void BracketLeft(VertexSink& out) { Bracket(out, -1, BRACKET_HIGH_Y, BRACKET_LOW_Y, 1.0f, 0.8984f); }
void BracketRight(VertexSink& out) { Bracket(out, +1, BRACKET_LOW_Y, BRACKET_HIGH_Y, 0.8984f, 1.0f); }

}  // namespace

const StockSlot COACH_UNDERFRAME_SLOTS[10] = {
    {11, 10, LeftCapFront},               {12, 18, LeftBarrel},
    {13, 10, LeftCapRear},                {14, 10, RightCapFront},
    {15, 18, RightBarrel},                {16, 10, RightCapRear},
    {17, 8, UnderframeSide},              {18, 8, HalfTurned<UnderframeSide>},
    {19, 4, EndBeam},                     {20, 4, HalfTurned<EndBeam>},
};
const StockSlot COACH_COUPLER_SLOTS[4] = {
    {37, 10, CouplerTop},                {38, 10, HalfTurned<CouplerTop>},    {39, 20, CouplerSides},
    {40, 20, HalfTurned<CouplerSides>},
};
const StockSlot COACH_ROOF_SLOTS[12] = {
    {56, 18, OverhangFront},                   {57, 18, HalfTurned<OverhangRearSource>},
    {58, 8, RoofSideLeft},                     {59, 20, RaisedSideLeft},
    {60, 20, RaisedTop0},                      {61, 20, RaisedTop1},
    {62, 20, RaisedTop2},                      {63, 20, RaisedTop3},
    {64, 20, RaisedSideRight},                 {65, 8, RoofSideRight},
    {66, 10, RoofEndFront},                    {67, 10, RoofEndRear},
};
const StockSlot COACH_BRACKET_SLOTS[4] = {
    {72, 6, BracketLeft},               {73, 6, BracketRight},              {74, 6, HalfTurned<BracketRight>},
    {75, 6, HalfTurned<BracketLeft>},
};

std::vector<StockSlot> WithCoachSlots(std::span<const StockSlot> own)
{
    std::vector<StockSlot> all(own.begin(), own.end());
    for (std::span<const StockSlot> shared : {std::span<const StockSlot>(COACH_UNDERFRAME_SLOTS),
                                              std::span<const StockSlot>(COACH_COUPLER_SLOTS),
                                              std::span<const StockSlot>(COACH_ROOF_SLOTS),
                                              std::span<const StockSlot>(COACH_BRACKET_SLOTS)})
        all.insert(all.end(), shared.begin(), shared.end());
    std::sort(all.begin(), all.end(), [](const StockSlot& a, const StockSlot& b) { return a.slot < b.slot; });
    return all;
}

}  // namespace rolling_stock
