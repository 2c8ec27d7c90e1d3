// The diesel cab's control stand: gauge faces and needles ("cabgen3"), the
// stand's faces, three notch gates, the notch levers and reverser and the
// notch-strip housings ("cabgen4"), the two notch strips ("cabgen3"), the
// brake valve stand and the brake and sander handles ("cabgen5").  Slots
// A0..A59, 700 vertices.  Parts in the cab frame are laid as offsets from
// the stand's origin; gauges, levers and handles about their own pivot.
#include <cmath>

#include "vehicles/diesel/cab101_view_parts.h"

namespace {

// Angle of step i: start + sign x i x pi / n, in single precision.
float Step(int i, int n, float start, float sign = 1.0f)
{
    return start + sign * (static_cast<float>(i) * HALF_TURN / static_cast<float>(n));
}

struct YZPoint {
    float y, z;
};

// --- gauges (A0..A5), local: face at z 0.0005, needle at 0.0004, front -z --
// A face quad in the order (-x, -y), (-x, +y), (+x, -y), (+x, +y).
struct Face {
    float x, yLow, yHigh;     // half width, lower and upper edge
    float u0, u1, vLow, vHigh;
};
void GaugeFace(MeshWriter& out, const Face& f)
{
    constexpr float Z = 0.0005f;
    Mesh m;
    Put(m, V3{-f.x, f.yLow, Z}, ZERO_NORMAL, f.u0, f.vLow);
    Put(m, V3{-f.x, f.yHigh, Z}, ZERO_NORMAL, f.u0, f.vHigh);
    Put(m, V3{+f.x, f.yLow, Z}, ZERO_NORMAL, f.u1, f.vLow);
    Put(m, V3{+f.x, f.yHigh, Z}, ZERO_NORMAL, f.u1, f.vHigh);
    Emit(out, m);
}
constexpr float NEEDLE_Z = 0.0004f;
void VacuumFace(MeshWriter& out) { GaugeFace(out, {0.0047f, -0.0047f, 0.0047f, 0.5f, 1.0f, 0.5f, 0.0f}); }
void SpeedFace(MeshWriter& out) { GaugeFace(out, {0.0047f, -0.0047f, 0.0047f, 0.5f, 1.0f, 1.0f, 0.5f}); }
void LoadFace(MeshWriter& out) { GaugeFace(out, {0.0054f, -0.0027f, 0.0081f, 0.0f, 0.5f, 1.0f, 0.5f}); }

// The red vacuum needle: tip, hub and tail as six (half width, y) pairs.
void VacuumNeedle(MeshWriter& out)
{
    constexpr float PAIRS[6][2] = {{0.00008f, +0.0038f},  {0.00017f, +0.00034f}, {0.00034f, +0.00016f},
                                   {0.00034f, -0.00016f}, {0.00018f, -0.00034f}, {0.00022f, -0.0019f}};
    Mesh m;
    for (const auto& p : PAIRS) {
        Put(m, V3{-p[0], p[1], NEEDLE_Z}, ZERO_NORMAL, 0.0215f, 0.0058f);
        Put(m, V3{+p[0], p[1], NEEDLE_Z}, ZERO_NORMAL, 0.0215f, 0.0058f);
    }
    Emit(out, m);
}
// A grey tapered spike from the pivot up to `tip`.
void Spike(MeshWriter& out, float tip)
{
    Mesh m;
    Put(m, V3{-0.00017f, -0.00017f, NEEDLE_Z}, ZERO_NORMAL, 0, 0);
    Put(m, V3{-0.0001f, tip, NEEDLE_Z}, ZERO_NORMAL, 0, 0);
    Put(m, V3{+0.00017f, -0.00017f, NEEDLE_Z}, ZERO_NORMAL, 0, 0);
    Put(m, V3{+0.0001f, tip, NEEDLE_Z}, ZERO_NORMAL, 0, 0);
    Emit(out, m);
}
void SpeedNeedle(MeshWriter& out) { Spike(out, 0.0038f); }
void LoadNeedle(MeshWriter& out) { Spike(out, 0.0055f); }

// --- stand body (A6, A7, A26, A59) ---------------------------------------------
// Plan points as (x, z) offsets from the stand's origin: the driver-side
// base line P, the top edge of the sloping section S, the inner line Q.
struct XZ {
    float x, z;
};
constexpr XZ P0{0, 0}, P1{0, 0.0361f}, P2{0.0181f, 0.0674f}, P3{0.0361f, 0.0986f};
constexpr XZ S1{-0.0104f, 0.0421f}, S2{0.0077f, 0.0734f};
constexpr XZ Q0{-0.0208f, 0}, Q1{-0.0208f, 0.0481f}, Q2{-0.0027f, 0.0794f}, Q3{0.0153f, 0.1106f};
constexpr float STAND_FLOOR = -0.0575f, STAND_TOP = 0.0542f;  // y offsets; the break between the faces is 0

V3 At(XZ p, float y) { return AtStand(p.x, y, p.z); }

void UpperFace(MeshWriter& out)
{
    struct Pair {
        XZ bottom, top;
        float u;
    };
    const Pair PAIRS[6] = {{P0, P0, 0},          {P1, P1, 0.3333f}, {P1, S1, 0.3333f},
                           {P2, S2, 0.6667f},    {P2, P2, 0.6667f}, {P3, P3, 1}};
    Mesh m;
    for (const Pair& p : PAIRS) {
        Put(m, At(p.bottom, 0), ZERO_NORMAL, p.u, 1);
        Put(m, At(p.top, STAND_TOP), ZERO_NORMAL, p.u, 0);
    }
    Emit(out, m);
}
void RearAndTop(MeshWriter& out)
{
    Mesh m;
    Put(m, At(P0, STAND_FLOOR), ZERO_NORMAL, 0, 1);
    Put(m, At(Q0, STAND_FLOOR), ZERO_NORMAL, 0, 1);
    Put(m, At(P0, STAND_TOP), ZERO_NORMAL, 0, 0);
    Put(m, At(Q0, STAND_TOP), ZERO_NORMAL, 0, 0);
    for (XZ p : {P1, Q1, S1, Q1, S2, Q2, P2, Q2, P3, Q3}) Put(m, At(p, STAND_TOP), ZERO_NORMAL, 0.3333f, 0);
    Emit(out, m);
}
void LowerFace(MeshWriter& out)
{
    Mesh m;
    for (XZ p : {P0, P1, P3}) {
        Put(m, At(p, STAND_FLOOR), ZERO_NORMAL, 0, 0);
        Put(m, At(p, 0), ZERO_NORMAL, 0, 0);
    }
    Emit(out, m);
}
void InnerFace(MeshWriter& out)
{
    const XZ points[3] = {Q3, Q1, Q0};
    const float v[3] = {0, 0.375f, 0.625f};
    Mesh m;
    for (int k = 0; k < 3; ++k) {
        Put(m, At(points[k], STAND_FLOOR), ZERO_NORMAL, 0.418f, v[k]);
        Put(m, At(points[k], STAND_TOP), ZERO_NORMAL, 1.0f, v[k]);
    }
    Emit(out, m);
}

// --- notch gates (A8..A19) -------------------------------------------------------
// Each lever works between two plates, circular segments between a chord on
// the stand's face and an arc G0..G5 about its pivot, each with a band
// 0.0008 high below its arc.
using Arc = XZ[6];
constexpr Arc BRAKE_ARC = {{0.0194f, 0.0696f}, {0.0237f, 0.0715f}, {0.0272f, 0.0747f},
                           {0.0295f, 0.0787f}, {0.0305f, 0.0833f}, {0.03f, 0.088f}};
constexpr XZ THROTTLE_SHIFT{0.0049f, 0.0086f};  // between the two pivots in plan
constexpr Arc REVERSER_ARC = {{0.0264f, 0.0818f}, {0.0289f, 0.0829f}, {0.031f, 0.0847f},
                              {0.0324f, 0.0872f}, {0.033f, 0.09f},    {0.0327f, 0.0929f}};
constexpr float BAND = 0.0008f;

struct Gate {
    XZ arc[6];
    float upper, lower;  // plate heights, y offsets
};
Gate MakeGate(const Arc& arc, XZ shift, float upper, float lower)
{
    Gate g{};
    for (int k = 0; k < 6; ++k) g.arc[k] = XZ{arc[k].x + shift.x, arc[k].z + shift.z};
    g.upper = upper;
    g.lower = lower;
    return g;
}
const Gate BRAKE_GATE = MakeGate(BRAKE_ARC, {0, 0}, 0.0429f, 0.0399f);
const Gate THROTTLE_GATE = MakeGate(BRAKE_ARC, THROTTLE_SHIFT, 0.0328f, 0.0298f);
const Gate REVERSER_GATE = MakeGate(REVERSER_ARC, {0, 0}, 0.0222f, 0.0192f);

// Plate: G0, G5, G1, G4, G2, G3, showing upward.  The upper plate takes one
// texel; the lower a strip of colours by arc point.
void Plate(MeshWriter& out, const Gate& g, bool upper)
{
    constexpr int ORDER[6] = {0, 5, 1, 4, 2, 3};
    constexpr float LOWER_U[6] = {0.7158f, 0.7021f, 0.6885f, 0.6885f, 0.7021f, 0.7158f};  // by arc point
    Mesh m;
    for (int k : ORDER) {
        if (upper)
            Put(m, At(g.arc[k], g.upper), ZERO_NORMAL, 0.8818f, 0.2148f);
        else
            Put(m, At(g.arc[k], g.lower), ZERO_NORMAL, LOWER_U[k], 0.2422f);
    }
    Emit(out, m);
}
void Band(MeshWriter& out, const Gate& g, bool upper)
{
    constexpr float U[6] = {0.6914f, 0.7275f, 0.7676f, 0.8057f, 0.8438f, 0.8818f};
    const float y = upper ? g.upper : g.lower;
    Mesh m;
    for (int k = 0; k < 6; ++k) {
        Put(m, At(g.arc[k], y - BAND), ZERO_NORMAL, U[k], 0.2148f);
        Put(m, At(g.arc[k], y), ZERO_NORMAL, U[k], 0.2148f);
    }
    Emit(out, m);
}
template <const Gate* G, bool UPPER>
void PlatePart(MeshWriter& out)
{
    Plate(out, *G, UPPER);
}
template <const Gate* G, bool UPPER>
void BandPart(MeshWriter& out)
{
    Band(out, *G, UPPER);
}

// --- levers (A20..A25), local: along +z from the pivot ---------------------
// Blade and collar; the reverser's blade is shorter and its third vertex
// stops 0.0002 short of the collar.
void BladeAndCollar(MeshWriter& out, float root, float bladeEnd, float collar)
{
    constexpr float V = 0.2695f;
    Mesh m;
    Put(m, V3{0, -0.0009f, root}, ZERO_NORMAL, 0.6914f, V);
    Put(m, V3{0, +0.0009f, root}, ZERO_NORMAL, 0.6914f, V);
    Put(m, V3{0, -0.0009f, bladeEnd}, ZERO_NORMAL, 0.708f, V);
    Put(m, V3{0, +0.0009f, collar}, ZERO_NORMAL, 0.708f, V);
    for (float x : {+0.0019f, -0.0019f})
        for (float y : {-0.0019f, +0.0019f}) Put(m, V3{x, y, collar}, ZERO_NORMAL, 0.7109f, V);
    Emit(out, m);
}
void NotchBlade(MeshWriter& out) { BladeAndCollar(out, 0.008f, 0.0152f, 0.0152f); }
void ReverserBlade(MeshWriter& out) { BladeAndCollar(out, 0.005f, 0.009f, 0.0092f); }

// Six-sided grip of elliptic section, widening toward the end.
void Grip(MeshWriter& out, float z0, float z1)
{
    Mesh m;
    for (int i = 0; i <= 6; ++i) {
        const float t = Step(i, 3, 0, -1);
        const V3 n{std::cos(t), std::sin(t), 0};
        Put(m, V3{0.0017f * std::cos(t), 0.0012f * std::sin(t), z0}, n, 0.7139f, 0.2695f);
        Put(m, V3{0.002f * std::cos(t), 0.0015f * std::sin(t), z1}, n, 0.7139f, 0.2695f);
    }
    Emit(out, m);
}
void NotchGrip(MeshWriter& out) { Grip(out, 0.0152f, 0.03f); }
void ReverserGrip(MeshWriter& out) { Grip(out, 0.0092f, 0.024f); }
void EndCap(MeshWriter& out, float rim, float tip)
{
    Mesh m;
    Put(m, V3{0, 0, tip}, ZERO_NORMAL, 0.718f, 0.2695f);
    for (int i = 0; i <= 6; ++i) {
        const float t = Step(i, 3, 0);
        Put(m, V3{0.002f * std::cos(t), 0.0015f * std::sin(t), rim}, V3{std::cos(t), std::sin(t), 0},
            0.727f - std::fabs(0.003f * std::sin(t)), 0.2695f);
    }
    Emit(out, m);
}
void NotchCap(MeshWriter& out) { EndCap(out, 0.03f, 0.0303f); }
void ReverserCap(MeshWriter& out) { EndCap(out, 0.024f, 0.0243f); }

// --- notch strips and their housings (A27..A30) -------------------------------
// The throttle set is the dynamic-brake set moved by the offset between the
// two pivots, but for housing point T1.
constexpr V3 THROTTLE_SET_SHIFT{0.0049f, -0.0101f, 0.0086f};
struct Housing {
    XZ t0, t1, t2;
    float top, bottom;           // y offsets
    float u0, u2, vTop, vBottom; // the front face's picture
};
constexpr Housing BRAKE_HOUSING{{0.022f, 0.0742f}, {0.0274f, 0.0835f}, {0.0302f, 0.0811f}, 0.0463f, 0.0429f,
                                0.7373f, 0.8359f, 0.1445f, 0.2051f};
constexpr Housing THROTTLE_HOUSING{{0.0269f, 0.0828f}, {0.0322f, 0.0921f}, {0.0351f, 0.0897f}, 0.0362f, 0.0328f,
                                   0.8291f, 0.9277f, 0.3301f, 0.3906f};
void HousingPart(MeshWriter& out, const Housing& h)
{
    Mesh m;
    for (XZ p : {h.t0, h.t1, h.t0, h.t2}) Put(m, At(p, h.top), ZERO_NORMAL, 0.8818f, 0.2148f);
    Put(m, At(h.t0, h.top), ZERO_NORMAL, h.u0, h.vTop);
    Put(m, At(h.t2, h.top), ZERO_NORMAL, h.u2, h.vTop);
    Put(m, At(h.t0, h.bottom), ZERO_NORMAL, h.u0, h.vBottom);
    Put(m, At(h.t2, h.bottom), ZERO_NORMAL, h.u2, h.vBottom);
    Emit(out, m);
}
void BrakeHousing(MeshWriter& out) { HousingPart(out, BRAKE_HOUSING); }
void ThrottleHousing(MeshWriter& out) { HousingPart(out, THROTTLE_HOUSING); }

// A strip's left edge (bottom, top), then its right edge; u is written by
// the renderer every frame, 0 until then.
void NotchStrip(MeshWriter& out, V3 shift, float vTop, float vBottom)
{
    const V3 corners[4] = {{0.0233f, 0.0429f, 0.0757f}, {0.0233f, 0.0455f, 0.0757f}, {0.0246f, 0.0429f, 0.0767f},
                           {0.0246f, 0.0455f, 0.0767f}};
    Mesh m;
    for (int k = 0; k < 4; ++k)
        Put(m, AtStand(corners[k].x + shift.x, corners[k].y + shift.y, corners[k].z + shift.z), ZERO_NORMAL, 0,
            k % 2 ? vTop : vBottom);
    Emit(out, m);
}
void BrakeStrip(MeshWriter& out) { NotchStrip(out, V3{0, 0, 0}, 0.376f, 0.4365f); }
void ThrottleStrip(MeshWriter& out) { NotchStrip(out, THROTTLE_SET_SHIFT, 0.4365f, 0.497f); }

// --- brake valve stand (A31..A50), offsets from the stand's origin ------------
// Ring point at angle t on a circle of radius r about a vertical axis.
constexpr XZ UPPER_AXIS{0.0036f, 0.018f}, LOWER_AXIS{0.0044f, 0.018f};
V3 RingAt(XZ axis, float r, float y, float t) { return AtStand(axis.x + r * std::cos(t), y, axis.z + r * std::sin(t)); }

void UpperTopDisc(MeshWriter& out)
{
    Mesh m;
    Put(m, AtStand(UPPER_AXIS.x, 0.042f, UPPER_AXIS.z), ZERO_NORMAL, 0.125f, 0.002f);
    for (int i = 0; i <= 12; ++i) Put(m, RingAt(UPPER_AXIS, 0.0036f, 0.042f, Step(i, 6, 0, -1)), ZERO_NORMAL, 0.125f, 0.002f);
    Emit(out, m);
}
void UpperChamfer(MeshWriter& out)
{
    Mesh m;
    for (int i = 0; i <= 12; ++i) {
        const float t = Step(i, 6, -HALF_TURN), u = 0.0208f * static_cast<float>(i);
        Put(m, RingAt(UPPER_AXIS, 0.0044f, 0.0394f, t), ZERO_NORMAL, u, 0.0449f);
        Put(m, RingAt(UPPER_AXIS, 0.0036f, 0.042f, t), ZERO_NORMAL, u, 0.002f);
    }
    Emit(out, m);
}
// Eleven points from -150 to +150 degrees: the 60 degrees toward the stand
// stay open.  Pairs (r0, y0, v0), (r1, y1, v1) about the upper axis.
void OpenRing(MeshWriter& out, float r0, float y0, float v0, float r1, float y1, float v1)
{
    Mesh m;
    for (int i = 0; i <= 10; ++i) {
        const float t = Step(i, 6, -5.0f * HALF_TURN / 6.0f), u = 0.0208f * static_cast<float>(i + 1);
        Put(m, RingAt(UPPER_AXIS, r0, y0, t), ZERO_NORMAL, u, v0);
        Put(m, RingAt(UPPER_AXIS, r1, y1, t), ZERO_NORMAL, u, v1);
    }
    Emit(out, m);
}
void UpperColumn(MeshWriter& out) { OpenRing(out, 0.0044f, 0.0341f, 0.1387f, 0.0044f, 0.0394f, 0.0449f); }
void UpperFlangeTop(MeshWriter& out)
{
    Mesh m;
    for (int i = 0; i <= 6; ++i) {
        const float t = Step(i, 6, -HALF_TURN / 2.0f);
        Put(m, RingAt(UPPER_AXIS, 0.0061f, 0.0341f, t), ZERO_NORMAL, 0.125f, 0.002f);
        Put(m, RingAt(UPPER_AXIS, 0.0044f, 0.0341f, t), ZERO_NORMAL, 0.125f, 0.002f);
    }
    // the step up to the shelf, then the shelf
    Put(m, AtStand(0.0036f, 0.0341f, 0.0241f), ZERO_NORMAL, 0.125f, 0.008f);
    Put(m, AtStand(0.0036f, 0.0341f, 0.0119f), ZERO_NORMAL, 0.125f, 0.008f);
    Put(m, AtStand(0.0036f, 0.0363f, 0.0241f), ZERO_NORMAL, 0.125f, 0.008f);
    Put(m, AtStand(0.0036f, 0.0363f, 0.0119f), ZERO_NORMAL, 0.125f, 0.008f);
    Put(m, AtStand(0.0036f, 0.0363f, 0.0241f), ZERO_NORMAL, 0.125f, 0.002f);
    Put(m, AtStand(0.0036f, 0.0363f, 0.0119f), ZERO_NORMAL, 0.125f, 0.002f);
    Put(m, AtStand(0.0f, 0.0363f, 0.0241f), ZERO_NORMAL, 0.125f, 0.002f);
    Put(m, AtStand(0.0f, 0.0363f, 0.0119f), ZERO_NORMAL, 0.125f, 0.002f);
    Emit(out, m);
}
void UpperFlangeBody(MeshWriter& out)
{
    constexpr float V = 0.1387f;
    Mesh m;
    for (V3 p : {V3{0, 0.0233f, 0.0119f}, V3{0, 0.0363f, 0.0119f}, V3{0.0036f, 0.0233f, 0.0119f},
                 V3{0.0036f, 0.0363f, 0.0119f}})
        Put(m, AtStand(p.x, p.y, p.z), ZERO_NORMAL, 0.0615f, V);
    for (int i = 0; i <= 6; ++i) {
        const float t = Step(i, 6, -HALF_TURN / 2.0f), u = 0.0615f + 0.0208f * static_cast<float>(i);
        Put(m, RingAt(UPPER_AXIS, 0.0061f, 0.0233f, t), ZERO_NORMAL, u, V);
        Put(m, RingAt(UPPER_AXIS, 0.0061f, 0.0341f, t), ZERO_NORMAL, u, V);
    }
    for (V3 p : {V3{0.0036f, 0.0233f, 0.0241f}, V3{0.0036f, 0.0363f, 0.0241f}, V3{0, 0.0233f, 0.0241f},
                 V3{0, 0.0363f, 0.0241f}})
        Put(m, AtStand(p.x, p.y, p.z), ZERO_NORMAL, 0.1863f, V);
    Emit(out, m);
}
void UpperLowerChamfer(MeshWriter& out) { OpenRing(out, 0.0054f, 0.0191f, 0.1387f, 0.0061f, 0.0233f, 0.1387f); }
// The boss points at the driver along +x, tapering from 0.0045 to 0.0032.
constexpr float BOSS_Y = 0.0257f, BOSS_Z = 0.0118f, BOSS_END_X = 0.0086f;
void Boss(MeshWriter& out)
{
    Mesh m;
    for (int i = 0; i <= 12; ++i) {
        const float t = Step(i, 6, HALF_TURN, -1), u = 0.25f - 0.0208f * static_cast<float>(i);
        Put(m, AtStand(0, BOSS_Y + 0.0045f * std::cos(t), BOSS_Z + 0.0045f * std::sin(t)), ZERO_NORMAL, u, 0.1387f);
        Put(m, AtStand(BOSS_END_X, BOSS_Y + 0.0032f * std::cos(t), BOSS_Z + 0.0032f * std::sin(t)), ZERO_NORMAL, u, 0.1387f);
    }
    Emit(out, m);
}
void BossFace(MeshWriter& out)
{
    Mesh m;
    Put(m, AtStand(BOSS_END_X, BOSS_Y, BOSS_Z), ZERO_NORMAL, 0.0586f, 0.4258f);
    for (int i = 0; i <= 12; ++i) {
        const float t = Step(i, 6, HALF_TURN / 3.0f);
        Put(m, AtStand(BOSS_END_X, BOSS_Y + 0.0032f * std::cos(t), BOSS_Z + 0.0032f * std::sin(t)), ZERO_NORMAL,
            0.0586f + 0.0566f * std::sin(t), 0.4258f - 0.0566f * std::cos(t));
    }
    Emit(out, m);
}

// Bent bracket: an open profile B1..B16 in (y, z) swept along x.
constexpr YZPoint BRACKET[16] = {
    {0.0331f, 0.0119f}, {0.0331f, 0.0102f}, {0.0324f, 0.0095f}, {0.0277f, 0.0095f},
    {0.0254f, 0.0095f}, {0.0225f, 0.0066f}, {0.0214f, 0.0066f}, {0.0207f, 0.0073f},
    {0.0207f, 0.0084f}, {0.0236f, 0.0113f}, {0.0226f, 0.0179f}, {0.0226f, 0.0262f},
    {0.0233f, 0.0269f}, {0.0244f, 0.0269f}, {0.0251f, 0.0262f}, {0.0251f, 0.0179f},
};
constexpr float BRACKET_NARROW = 0.0036f, BRACKET_WIDE = 0.006f;  // x of B1..B4 and of B5..B16
V3 BracketAt(int b, float x) { return AtStand(x, BRACKET[b - 1].y, BRACKET[b - 1].z); }

void BracketSweep(MeshWriter& out)
{
    constexpr float U[16] = {0.002f,  0.0176f, 0.0332f, 0.0977f, 0.0977f, 0.1328f, 0.1328f, 0.1328f,
                             0.1328f, 0.1328f, 0.1328f, 0.1328f, 0.1328f, 0.1523f, 0.2207f, 0.2207f};
    Mesh m;
    for (int b = 1; b <= 16; ++b) {
        const bool narrow = b <= 4;
        Put(m, BracketAt(b, 0), ZERO_NORMAL, U[b - 1], narrow ? 0.5566f : 0.584f);
        Put(m, BracketAt(b, narrow ? BRACKET_NARROW : BRACKET_WIDE), ZERO_NORMAL, U[b - 1], 0.537f);
    }
    Emit(out, m);
}
struct SideVertex {
    int b;  // bracket point, or 0 for the narrow side's own points
    float y, z, u, v;
};
void BracketSide(MeshWriter& out, const SideVertex (&vertices)[6], float x)
{
    Mesh m;
    for (const SideVertex& s : vertices)
        Put(m, s.b ? BracketAt(s.b, x) : AtStand(x, s.y, s.z), ZERO_NORMAL, s.u, s.v);
    Emit(out, m);
}
void BracketNarrowSide(MeshWriter& out)
{
    BracketSide(out,
                {{0, 0.0277f, 0.0119f, 0.123f, 0.4394f}, {0, 0.0277f, 0.0095f, 0.166f, 0.4394f},
                 {0, 0.0324f, 0.0119f, 0.123f, 0.5195f}, {0, 0.0324f, 0.0095f, 0.166f, 0.5195f},
                 {0, 0.0331f, 0.0119f, 0.123f, 0.5332f}, {0, 0.0331f, 0.0102f, 0.1523f, 0.5332f}},
                BRACKET_NARROW);
}
void BracketBendSide(MeshWriter& out)
{
    BracketSide(out,
                {{8, 0, 0, 0.166f, 0.5f}, {7, 0, 0, 0.166f, 0.5195f}, {9, 0, 0, 0.1523f, 0.4863f},
                 {6, 0, 0, 0.1523f, 0.5332f}, {10, 0, 0, 0.082f, 0.4863f}, {5, 0, 0, 0.082f, 0.5332f}},
                BRACKET_WIDE);
}
void BracketRunSide(MeshWriter& out)
{
    BracketSide(out,
                {{11, 0, 0, 0.002f, 0.4863f}, {16, 0, 0, 0.002f, 0.5332f}, {12, 0, 0, 0.1523f, 0.4863f},
                 {15, 0, 0, 0.1523f, 0.5332f}, {13, 0, 0, 0.166f, 0.5f}, {14, 0, 0, 0.166f, 0.5195f}},
                BRACKET_WIDE);
}

// D-shaped middle body, open at top and bottom.
void MiddleBody(MeshWriter& out)
{
    constexpr XZ D[10] = {{0, 0.0094f},       {0.0036f, 0.0094f}, {0.0052f, 0.01f},   {0.0069f, 0.0113f},
                          {0.0074f, 0.0132f}, {0.0074f, 0.0196f}, {0.0069f, 0.0215f}, {0.0052f, 0.0228f},
                          {0.0036f, 0.0234f}, {0, 0.0234f}};
    constexpr float U[10] = {0, 0, 0.0215f, 0.043f, 0.0645f, 0.1895f, 0.2109f, 0.2324f, 0.2539f, 0.2539f};
    Mesh m;
    for (int k = 0; k < 10; ++k) {
        Put(m, At(D[k], 0.0125f), ZERO_NORMAL, U[k], 0.3652f);
        Put(m, At(D[k], 0.0233f), ZERO_NORMAL, U[k], 0.1426f);
    }
    Emit(out, m);
}

// Lower valve: a half cylinder toward the driver with its top disc.
constexpr float LOWER_START = -2.0f * HALF_TURN / 5.0f;  // -72 degrees
void LowerTopDisc(MeshWriter& out)
{
    Mesh m;
    Put(m, AtStand(LOWER_AXIS.x, 0.01f, LOWER_AXIS.z), ZERO_NORMAL, 0.1094f, 0.3711f);
    for (int i = 0; i <= 12; ++i) Put(m, RingAt(LOWER_AXIS, 0.0044f, 0.01f, Step(i, 6, LOWER_START, -1)), ZERO_NORMAL, 0.1621f, 0.3711f);
    Emit(out, m);
}
void LowerWall(MeshWriter& out)
{
    Mesh m;
    for (int i = 0; i <= 6; ++i) {
        const float t = Step(i, 6, LOWER_START), u = 0.0449f + 0.0264f * static_cast<float>(i);
        Put(m, RingAt(LOWER_AXIS, 0.0044f, 0.005f, t), ZERO_NORMAL, u, 0.1016f);
        Put(m, RingAt(LOWER_AXIS, 0.0044f, 0.01f, t), ZERO_NORMAL, u, 0.0313f);
    }
    Emit(out, m);
}
// A small block: its top (x, z) corners, then its front face at x1.
void StepBlock(MeshWriter& out, float x0, float x1, float top, float bottom, float z0, float z1, float v0, float v1)
{
    Mesh m;
    Put(m, AtStand(x0, top, z0), ZERO_NORMAL, 0.1094f, v0);
    Put(m, AtStand(x0, top, z1), ZERO_NORMAL, 0.1094f, v1);
    Put(m, AtStand(x1, top, z0), ZERO_NORMAL, 0.1094f, v0);
    Put(m, AtStand(x1, top, z1), ZERO_NORMAL, 0.1094f, v1);
    Put(m, AtStand(x1, top, z0), ZERO_NORMAL, 0.1035f, v0);
    Put(m, AtStand(x1, top, z1), ZERO_NORMAL, 0.1035f, v1);
    Put(m, AtStand(x1, bottom, z0), ZERO_NORMAL, 0.1035f, v0);
    Put(m, AtStand(x1, bottom, z1), ZERO_NORMAL, 0.1035f, v1);
    Emit(out, m);
}
void LowerStep(MeshWriter& out) { StepBlock(out, 0, 0.0069f, 0.01f, 0.005f, 0.0114f, 0.0147f, 0.3711f, 0.3711f); }
void FlangeTop(MeshWriter& out) { StepBlock(out, 0.0008f, 0.008f, 0.0111f, 0.0039f, 0.0097f, 0.0114f, 0.3711f, 0.3867f); }
void FlangeSides(MeshWriter& out)
{
    const XZ corners[4] = {{0.008f, 0.0114f}, {0.0008f, 0.0114f}, {0.0008f, 0.0097f}, {0.008f, 0.0097f}};
    constexpr float U[4] = {0.2051f, 0.1035f, 0, 0.1015f};
    Mesh m;
    for (int k = 0; k < 4; ++k) {
        Put(m, At(corners[k], 0.0039f), ZERO_NORMAL, U[k], 0.6895f);
        Put(m, At(corners[k], 0.0111f), ZERO_NORMAL, U[k], 0.5879f);
    }
    Emit(out, m);
}
// Pipe stub along z, radius 0.002, and its end.
constexpr float PIPE_X = 0.0044f, PIPE_Y = 0.0075f, PIPE_R = 0.002f;
V3 PipeAt(float t, float z) { return AtStand(PIPE_X + PIPE_R * std::sin(t), PIPE_Y + PIPE_R * std::cos(t), z); }
void PipeStub(MeshWriter& out)
{
    Mesh m;
    for (int i = 0; i <= 12; ++i) {
        const float t = Step(i, 6, -HALF_TURN / 2.0f, -1), u = 0.0208f * static_cast<float>(i);
        Put(m, PipeAt(t, 0.0097f), ZERO_NORMAL, u, 0.01f);
        Put(m, PipeAt(t, 0.0032f), ZERO_NORMAL, u, 0.01f);
    }
    Emit(out, m);
}
void PipeEnd(MeshWriter& out)
{
    Mesh m;
    Put(m, AtStand(PIPE_X, PIPE_Y, 0.0032f), ZERO_NORMAL, 0.0527f, 0.6387f);
    for (int i = 0; i <= 12; ++i) Put(m, PipeAt(Step(i, 6, HALF_TURN), 0.0032f), ZERO_NORMAL, 0.0527f, 0.6387f);
    Emit(out, m);
}

// --- handles (A51..A58), local: about the pivot, drawn from both sides ------
constexpr float ARM_U = 0.0957f, ARM_V = 0.3789f, GRIP_V = 0.3711f;
// An arm: its profile in the plane x 0, then the fin across it as
// (-0.0006, +0.0006) pairs.
void Arm(MeshWriter& out, std::span<const YZPoint> profile, std::span<const YZPoint> fin)
{
    Mesh m;
    for (const YZPoint& p : profile) Put(m, V3{0, p.y, p.z}, ZERO_NORMAL, ARM_U, ARM_V);
    for (const YZPoint& p : fin) {
        Put(m, V3{-0.0006f, p.y, p.z}, ZERO_NORMAL, ARM_U, ARM_V);
        Put(m, V3{+0.0006f, p.y, p.z}, ZERO_NORMAL, ARM_U, ARM_V);
    }
    Emit(out, m);
}
void LocoBrakeArm(MeshWriter& out)
{
    constexpr YZPoint PROFILE[14] = {{0.0114f, 0.0092f}, {0.0114f, 0.008f},  {0.0037f, 0.0092f}, {0.0037f, 0.008f},
                                     {0.0025f, 0.0089f}, {0.003f, 0.0076f},  {0.0017f, 0.0081f}, {0.003f, 0.0076f},
                                     {0.0014f, 0.0069f}, {0.0026f, 0.0069f}, {0.0014f, 0.0052f}, {0.0026f, 0.0014f},
                                     {0.0006f, 0.0044f}, {0.0006f, 0.0028f}};
    constexpr YZPoint FIN[6] = {{0.002f, 0.0028f},  {0.002f, 0.0069f}, {0.0025f, 0.0081f},
                                {0.0037f, 0.0086f}, {0.01f, 0.0086f},  {0.01f, 0.0092f}};
    Arm(out, PROFILE, FIN);
}
void TrainBrakeArm(MeshWriter& out)
{
    constexpr YZPoint PROFILE[8] = {{-0.0014f, 0.003f},  {0.0027f, 0.003f},  {-0.0014f, 0.006f}, {0.0027f, 0.006f},
                                    {-0.0014f, 0.0075f}, {0.0014f, 0.0075f}, {-0.0014f, 0.0092f}, {0.0014f, 0.0092f}};
    constexpr YZPoint FIN[4] = {{0, 0.0092f}, {0, 0.0075f}, {0.0013f, 0.006f}, {0.0013f, 0.003f}};
    Arm(out, PROFILE, FIN);
}
// Six-sided round rod along +z about (0, axisY), radius r0 at z0 to r1 at z1.
void Rod(MeshWriter& out, float axisY, float r0, float z0, float r1, float z1, float u)
{
    Mesh m;
    for (int i = 0; i <= 6; ++i) {
        const float t = Step(i, 3, 0, -1);
        const V3 n{std::cos(t), std::sin(t), 0};
        Put(m, V3{r0 * std::cos(t), axisY + r0 * std::sin(t), z0}, n, u, GRIP_V);
        Put(m, V3{r1 * std::cos(t), axisY + r1 * std::sin(t), z1}, n, u, GRIP_V);
    }
    Emit(out, m);
}
void RodEnd(MeshWriter& out, float axisY, float r, float rim, float tip, float u, V3 centreNormal, bool rimNormals)
{
    Mesh m;
    Put(m, V3{0, axisY, tip}, centreNormal, u, GRIP_V);
    for (int i = 0; i <= 6; ++i) {
        const float t = Step(i, 3, 0);
        Put(m, V3{r * std::cos(t), axisY + r * std::sin(t), rim}, rimNormals ? V3{std::cos(t), std::sin(t), 0} : ZERO_NORMAL,
            u, GRIP_V);
    }
    Emit(out, m);
}
constexpr float GRIP_R = 0.0015f, GRIP_FROM = 0.0092f, GRIP_TO = 0.0242f, LOCO_GRIP_Y = 0.01f;
void LocoBrakeGrip(MeshWriter& out) { Rod(out, LOCO_GRIP_Y, GRIP_R, GRIP_FROM, GRIP_R, GRIP_TO, ARM_U); }
void LocoBrakeEnd(MeshWriter& out) { RodEnd(out, LOCO_GRIP_Y, GRIP_R, GRIP_TO, GRIP_TO, ARM_U, ZERO_NORMAL, false); }
void TrainBrakeGrip(MeshWriter& out) { Rod(out, 0, GRIP_R, GRIP_FROM, GRIP_R, GRIP_TO, ARM_U); }
void TrainBrakeEnd(MeshWriter& out) { RodEnd(out, 0, GRIP_R, GRIP_TO, GRIP_TO, ARM_U, ZERO_NORMAL, false); }
void SanderRod(MeshWriter& out) { Rod(out, 0, 0.0002f, 0, 0.0004f, 0.002f, 0.0879f); }
void SanderKnob(MeshWriter& out) { RodEnd(out, 0, 0.0004f, 0.002f, 0.0022f, 0.0879f, NY_POS, true); }

constexpr Cab101Part CONTROLS[] = {
    {0, 4, PART_STRIP, VacuumFace},
    {1, 12, PART_STRIP, VacuumNeedle},
    {2, 4, PART_STRIP, SpeedFace},
    {3, 4, PART_STRIP, SpeedNeedle},
    {4, 4, PART_STRIP, LoadFace},
    {5, 4, PART_STRIP, LoadNeedle},
    {6, 12, PART_STRIP, UpperFace},
    {7, 14, PART_STRIP, RearAndTop},
    {8, 6, PART_STRIP, PlatePart<&BRAKE_GATE, true>},
    {9, 12, PART_STRIP, BandPart<&BRAKE_GATE, true>},
    {10, 6, PART_STRIP, PlatePart<&BRAKE_GATE, false>},
    {11, 12, PART_STRIP, BandPart<&BRAKE_GATE, false>},
    {12, 6, PART_STRIP, PlatePart<&THROTTLE_GATE, true>},
    {13, 12, PART_STRIP, BandPart<&THROTTLE_GATE, true>},
    {14, 6, PART_STRIP, PlatePart<&THROTTLE_GATE, false>},
    {15, 12, PART_STRIP, BandPart<&THROTTLE_GATE, false>},
    {16, 6, PART_STRIP, PlatePart<&REVERSER_GATE, true>},
    {17, 12, PART_STRIP, BandPart<&REVERSER_GATE, true>},
    {18, 6, PART_STRIP, PlatePart<&REVERSER_GATE, false>},
    {19, 12, PART_STRIP, BandPart<&REVERSER_GATE, false>},
    {20, 8, PART_STRIP, NotchBlade},
    {21, 14, PART_STRIP, NotchGrip},
    {22, 8, PART_FAN, NotchCap},
    {23, 8, PART_STRIP, ReverserBlade},
    {24, 14, PART_STRIP, ReverserGrip},
    {25, 8, PART_FAN, ReverserCap},
    {26, 6, PART_STRIP, LowerFace},
    {27, 8, PART_STRIP, BrakeHousing},
    {28, 8, PART_STRIP, ThrottleHousing},
    {29, 4, PART_STRIP, BrakeStrip},
    {30, 4, PART_STRIP, ThrottleStrip},
    {31, 14, PART_FAN, UpperTopDisc},
    {32, 26, PART_STRIP, UpperChamfer},
    {33, 22, PART_STRIP, UpperColumn},
    {34, 22, PART_STRIP, UpperFlangeTop},
    {35, 22, PART_STRIP, UpperFlangeBody},
    {36, 22, PART_STRIP, UpperLowerChamfer},
    {37, 26, PART_STRIP, Boss},
    {38, 14, PART_FAN, BossFace},
    {39, 32, PART_STRIP, BracketSweep},
    {40, 6, PART_STRIP, BracketNarrowSide},
    {41, 6, PART_STRIP, BracketBendSide},
    {42, 6, PART_STRIP, BracketRunSide},
    {43, 20, PART_STRIP, MiddleBody},
    {44, 14, PART_FAN, LowerTopDisc},
    {45, 14, PART_STRIP, LowerWall},
    {46, 8, PART_STRIP, LowerStep},
    {47, 8, PART_STRIP, FlangeTop},
    {48, 8, PART_STRIP, FlangeSides},
    {49, 26, PART_STRIP, PipeStub},
    {50, 14, PART_FAN, PipeEnd},
    {51, 26, PART_STRIP, LocoBrakeArm},
    {52, 14, PART_STRIP, LocoBrakeGrip},
    {53, 8, PART_FAN, LocoBrakeEnd},
    {54, 16, PART_STRIP, TrainBrakeArm},
    {55, 14, PART_STRIP, TrainBrakeGrip},
    {56, 8, PART_FAN, TrainBrakeEnd},
    {57, 14, PART_STRIP, SanderRod},
    {58, 8, PART_FAN, SanderKnob},
    {59, 6, PART_STRIP, InnerFace},
};

}  // namespace

std::span<const Cab101Part> Cab101ControlParts() { return CONTROLS; }
