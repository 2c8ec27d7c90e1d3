// The steam cab's instruments, slots 0 to 42 of the instrument group, drawn
// with the shared cab atlases (cabgen1 the dials, cabgen2 the rest): the
// gauges with their dials, bezels and needles, the side glass panes, the
// fire and glow quads and the two water gauges.  Gauge parts are built
// about the dial's centre, needles about their hub pointing up (+y), their
// fronts toward -z; the rest in cab space.
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "vehicles/steam/cab001_view_state.h"

namespace {

// Needles sit at z 0.0008 and fronts face -z, so they lie 0.0002 in front of the round dials (z
// 0.001) and 0.0003 in front of the speed dial (z 0.0011).
constexpr float NEEDLE_Z = 0.0008f;
// Every needle vertex takes this one texel, so a needle shows as a single flat colour.
constexpr float NEEDLE_U = 0.5059f, NEEDLE_V = 0.0059f;

// --- needles (0, 4, 9, 14, 19): (left, right) pairs from the tip down.
struct NeedleRow {
    float halfWidth, y;
};
// Each row writes two vertices, so a needle writes twice as many vertices as it has rows, and that
// number must match its table entry (vacuum: 4 rows, 8 vertices).
void Needle(MeshWriter& out, std::initializer_list<NeedleRow> rows)
{
    for (const NeedleRow& r : rows) {
        out.Put(V3{-r.halfWidth, r.y, NEEDLE_Z}, ZERO_NORMAL, NEEDLE_U, NEEDLE_V);
        out.Put(V3{r.halfWidth, r.y, NEEDLE_Z}, ZERO_NORMAL, NEEDLE_U, NEEDLE_V);
    }
}
// The tip is 0.0048 above the hub and 0.00028 wide; the hub row is 0.0006 wide.
void SpeedNeedle(MeshWriter& out) { Needle(out, {{0.00014f, 0.0048f}, {0.0003f, 0}}); }
void VacuumNeedle(MeshWriter& out)
{
    Needle(out, {{0.00014f, 0.007f}, {0.00023f, 0.0007f}, {0.0007f, 0}, {0.00033f, -0.0007f}});
}
void LoadNeedle(MeshWriter& out)
{
    // A final row with half-width 0 puts both vertices on one point, closing the tail at y
    // -0.0033.
    Needle(out, {{0.00014f, 0.0077f}, {0.00033f, 0.0007f}, {0.0007f, 0}, {0.00033f, -0.0007f}, {0.0012f, -0.0032f},
                 {0, -0.0033f}});
}
void FourthNeedle(MeshWriter& out)
{
    Needle(out, {{0.00017f, 0.0094f}, {0.00039f, 0.0008f}, {0.0008f, 0}, {0.00039f, -0.0008f}, {0.0015f, -0.0027f},
                 {0, -0.0039f}});
}
void StokerNeedle(MeshWriter& out)
{
    // The stoker needle is written in three parts: 3 rows, one uneven waist pair, then 2 rows.
    // That makes 12 vertices, which matches slot 19.
    Needle(out, {{0.0001f, 0.0049f}, {0.00022f, 0.0004f}, {0.0004f, 0}});
    // The waist pair is not level.
    out.Put(V3{-0.00022f, -0.0002f, NEEDLE_Z}, ZERO_NORMAL, NEEDLE_U, NEEDLE_V);
    out.Put(V3{0.00022f, -0.0004f, NEEDLE_Z}, ZERO_NORMAL, NEEDLE_U, NEEDLE_V);
    Needle(out, {{0.0008f, -0.002f}, {0, -0.0022f}});
}

// --- speed gauge (1-3): square dial behind an octagonal case front.
void SpeedDial(MeshWriter& out)
{
    // A 0.0122 square at z 0.0011 sits behind the case front at z 0. It maps to the quarter of the
    // texture with u from 0.5 to 1 and v from 0 to 0.5.
    constexpr float H = 0.0061f, Z = 0.0011f;
    Quad4(out, V3{-H, -H, Z}, V3{-H, H, Z}, V3{H, -H, Z}, V3{H, H, Z}, ZERO_NORMAL, 0.5f, 0.5f, 0.5f, 0, 1, 0.5f, 1, 0);
}
constexpr float CASE_HALF = 0.0077f, CASE_CUT = 0.0068f, CASE_DEPTH = 0.005f;
// The square's coordinate -> its texture coordinate (0..0.5 across the square).
float CaseTexture(float c)
{
    // The exact float compares work because callers pass only these constants or their negations,
    // and negating a float is exact. For example, CASE_CUT gives 0.4688, and any value not listed
    // gives 0.5.
    if (c == -CASE_HALF) return 0;
    if (c == -CASE_CUT) return 0.0313f;
    if (c == CASE_CUT) return 0.4688f;
    return 0.5f;
}
void CaseFront(MeshWriter& out)
{
    const float xs[4] = {-CASE_HALF, -CASE_CUT, CASE_CUT, CASE_HALF};
    for (float x : xs) {
        // The outer columns reach only ±CASE_CUT in y and the inner ones reach ±CASE_HALF. The
        // four (bottom, top) pairs therefore trace the octagon as one 8-vertex strip.
        const float y = (x == -CASE_HALF || x == CASE_HALF) ? CASE_CUT : CASE_HALF;
        // v runs the other way from y: the picture stands upright.
        out.Put(V3{x, -y, 0}, ZERO_NORMAL, CaseTexture(x), CaseTexture(y));
        // For x -0.0077 and y 0.0068, the lower vertex gets v 0.4688 and the upper vertex gets v
        // 0.0313.
        out.Put(V3{x, y, 0}, ZERO_NORMAL, CaseTexture(x), CaseTexture(-y));
    }
}
void CaseSide(MeshWriter& out)
{
    // The ninth point repeats the first so the wall closes. Nine points times two depths give the
    // 18 vertices of slot 3.
    const float outline[9][2] = {{-CASE_HALF, -CASE_CUT}, {-CASE_HALF, CASE_CUT}, {-CASE_CUT, CASE_HALF},
                                 {CASE_CUT, CASE_HALF},   {CASE_HALF, CASE_CUT},  {CASE_HALF, -CASE_CUT},
                                 {CASE_CUT, -CASE_HALF},  {-CASE_CUT, -CASE_HALF}, {-CASE_HALF, -CASE_CUT}};
    for (const auto& p : outline) {
        // Only the two upright sides at x ±CASE_HALF carry a normal; the slanted and horizontal
        // sides get ZERO_NORMAL.
        const V3 n = p[0] == -CASE_HALF ? NX_NEG : p[0] == CASE_HALF ? NX_POS : ZERO_NORMAL;
        out.Put(V3{p[0], p[1], 0}, n, 0.0078f, 0.0078f);
        out.Put(V3{p[0], p[1], CASE_DEPTH}, n, 0.0078f, 0.0078f);
    }
}

// --- round gauge parts: 25 steps from straight down, counter-clockwise as
// the driver sees them; the last repeats the first.
struct RoundGauge {
    float r;        // dial radius
    float cu, cv;   // dial centre in cabgen1
    float R, Rf;    // bezel and back-flange radius
    float u0;       // bezel strip start in cabgen2
    float s;        // sign of the band's normal
};
// VACUUM and LOAD differ only in which quarter of cabgen1 their dial comes from. STOKER's Rf of 0
// is read only by BackFlange, and the table never uses BackFlange<STOKER>.
constexpr RoundGauge VACUUM{0.0088f, 0.25f, 0.75f, 0.0097f, 0.0112f, 0.25f, 1};
constexpr RoundGauge LOAD{0.0088f, 0.75f, 0.25f, 0.0097f, 0.0112f, 0.25f, 1};
constexpr RoundGauge FOURTH{0.0106f, 0.25f, 0.25f, 0.0115f, 0.0131f, 0.1f, -1};
constexpr RoundGauge STOKER{0.0056f, 0.75f, 0.75f, 0.0064f, 0, 0.1f, -1};
constexpr int ROUND_STEPS = 25;
float RoundAngle(int i) { return RingAngle(i, 12, -HALF_TURN / 2); }

template <const RoundGauge& G>
void Dial(MeshWriter& out)
{
    for (int i = 0; i < ROUND_STEPS; ++i) {
        const float a = RoundAngle(i), c = std::cos(a), s = std::sin(a);
        // The rim maps onto a circle of radius 0.25 about (cu, cv), with v decreasing as y rises.
        // An angle with cos 0 and sin -1 gives the point (0, -r) and texture (cu, cv + 0.25).
        out.Put(V3{G.r * c, G.r * s, 0.001f}, ZERO_NORMAL, G.cu + 0.25f * c, G.cv - 0.25f * s);
        // Each rim vertex is followed by the centre, so the 25 steps make a 50-vertex strip that
        // fills the disc.
        out.Put(V3{0, 0, 0.001f}, ZERO_NORMAL, G.cu, G.cv);
    }
}
// u advances 0.02 per step, so the 25 steps span 0.48. VACUUM runs from 0.25 to 0.73 and FOURTH
// from 0.1 to 0.58.
float BezelU(const RoundGauge& g, int i) { return g.u0 + 0.02f * static_cast<float>(i); }
template <const RoundGauge& G>
void FrontRing(MeshWriter& out)
{
    for (int i = 0; i < ROUND_STEPS; ++i) {
        const float a = RoundAngle(i), c = std::cos(a), s = std::sin(a);
        // The bezel face fills the ring between radius R and the dial edge r, at z 0 in front of
        // the dial.
        out.Put(V3{G.R * c, G.R * s, 0}, ZERO_NORMAL, BezelU(G, i), 0.7198f);
        out.Put(V3{G.r * c, G.r * s, 0}, ZERO_NORMAL, BezelU(G, i), 0.7246f);
    }
}
template <const RoundGauge& G>
void Band(MeshWriter& out)
{
    for (int i = 0; i < ROUND_STEPS; ++i) {
        const float a = RoundAngle(i), c = std::cos(a), s = std::sin(a);
        const V3 n{0, G.s * c, 0};
        // The band is the bezel's outer wall: a cylinder of radius R from z 0.005 forward to z 0.
        // G.s flips its normal's sign between the two pairs of gauges.
        out.Put(V3{G.R * c, G.R * s, 0.005f}, n, BezelU(G, i), 0.7218f);
        out.Put(V3{G.R * c, G.R * s, 0}, n, BezelU(G, i), 0.7168f);
    }
}
template <const RoundGauge& G>
void BackFlange(MeshWriter& out)
{
    for (int i = 0; i < ROUND_STEPS; ++i) {
        const float a = RoundAngle(i), c = std::cos(a), s = std::sin(a);
        // The back flange lies flat at the band's rear depth, z 0.005, spanning from Rf in to r.
        out.Put(V3{G.Rf * c, G.Rf * s, 0.005f}, ZERO_NORMAL, BezelU(G, i), 0.7198f);
        out.Put(V3{G.r * c, G.r * s, 0.005f}, ZERO_NORMAL, BezelU(G, i), 0.7246f);
    }
}

// --- side glass panes (23-26), u up the pane, v across it; (lower, upper)
// pairs, outer edge first in 23 and 26.
void GlassPane(MeshWriter& out, float side, float z, bool outerFirst)
{
    constexpr float INNER = 0.1549f, OUTER = 0.1759f, LOW = 0.27f, HIGH = 0.365f;
    const V3 n{side, 0, 0};
    for (int k = 0; k < 2; ++k) {
        // With outerFirst true, k 0 writes the outer edge and k 1 the inner; with false the order
        // flips. The left front and right rear panes start at the outer edge.
        const bool outer = (k == 0) == outerFirst;
        // side is -1 or 1, so the left pane's outer edge is at x -0.1759. u runs 0 to 1 from LOW
        // to HIGH, and v picks the pane edge.
        const float x = side * (outer ? OUTER : INNER), v = outer ? 0.7129f : 0.5f;
        out.Put(V3{x, LOW, z}, n, 0, v);
        out.Put(V3{x, HIGH, z}, n, 1, v);
    }
}
constexpr float PANE_FRONT_Z = -0.301f, PANE_REAR_Z = -0.4057f;
void LeftPaneFront(MeshWriter& out) { GlassPane(out, -1, PANE_FRONT_Z, true); }
void LeftPaneRear(MeshWriter& out) { GlassPane(out, -1, PANE_REAR_Z, false); }
void RightPaneFront(MeshWriter& out) { GlassPane(out, 1, PANE_FRONT_Z, false); }
void RightPaneRear(MeshWriter& out) { GlassPane(out, 1, PANE_REAR_Z, true); }

// --- fire (27) and glow (28): the firehole quad, left edge then right edge,
// each (bottom, top).  The fire is built showing frame 0.
void FireholeQuad(MeshWriter& out, float z, float uLeft, float uRight, float vBottom, float vTop)
{
    constexpr float X = 0.03f, LOW = 0.2165f, HIGH = 0.2458f;
    // Both firehole quads share one outline 0.06 wide. Fire and Glow differ only in depth and
    // texture.
    Quad4(out, V3{-X, LOW, z}, V3{-X, HIGH, z}, V3{X, LOW, z}, V3{X, HIGH, z}, NY_POS, uLeft, vBottom, uLeft, vTop,
          uRight, vBottom, uRight, vTop);
}
void Fire(MeshWriter& out) { FireholeQuad(out, -0.2726f, 0, 0.125f, 0.8594f, 0.7363f); }
// The glow sits 0.0001 in front of the fire (z -0.2727 against -0.2726) and takes one texel in v.
void Glow(MeshWriter& out) { FireholeQuad(out, -0.2727f, 0, 0, 0.7305f, 0.7305f); }  // u by the renderer

// --- water gauges: glass (29, 36), mountings (30, 31, 37, 38), guard frame
// (32, 39) and plates (33-35, 40-42).
constexpr float GLASS_LOW = 0.3314f, GLASS_HIGH = 0.3576f;
void WaterGlass(MeshWriter& out, const float (*edges)[2])
{
    // v alternates between the two values, one per edge of the glass.
    const float v[4] = {0.9092f, 0.8955f, 0.9092f, 0.8955f};
    for (int e = 0; e < 4; ++e) {
        // Each edge writes a (low, high) pair from y 0.3314 to 0.3576, so 4 edges give 8 vertices.
        out.Put(V3{edges[e][0], GLASS_LOW, edges[e][1]}, NY_POS, 0, v[e]);  // u by the renderer
        out.Put(V3{edges[e][0], GLASS_HIGH, edges[e][1]}, NY_POS, 0, v[e]);
    }
}
void LeftGlass(MeshWriter& out)
{
    // The four edges are the corners of a 0.002 square in x-z, centred on x -0.044.
    const float edges[4][2] = {{-0.045f, -0.2724f}, {-0.043f, -0.2744f}, {-0.045f, -0.2744f}, {-0.043f, -0.2724f}};
    WaterGlass(out, edges);
}
void RightGlass(MeshWriter& out)
{
    const float edges[4][2] = {{0.043f, -0.2744f}, {0.045f, -0.2724f}, {0.043f, -0.2724f}, {0.045f, -0.2744f}};
    WaterGlass(out, edges);
}

// Mountings: five (lower, upper) pairs along an outline in x-z, the left
// gauge's given; dx moves it, mirror negates x.
constexpr float MOUNT_OUTLINE[5][2] = {
    {-0.0525f, -0.284f}, {-0.0525f, -0.2734f}, {-0.0404f, -0.2734f}, {-0.044f, -0.2832f}, {-0.044f, -0.2602f}};
constexpr float MOUNT_U[5] = {0.7674f, 0.8455f, 0.8973f, 0.8973f, 1.0f};
float MountV(float y)
{
    // Exact compares again: callers pass only the UPPER_MOUNT and LOWER_MOUNT heights. 0.3576 and
    // 0.3314 fall through to 0.7773, so the upper mount maps 0.3576 to 0.7773 and 0.3668 to
    // 0.7363.
    if (y == 0.3668f) return 0.7363f;
    if (y == 0.3071f) return 0.8887f;
    return 0.7773f;
}
void Mounting(MeshWriter& out, float low, float high, bool mirror, float dx)
{
    for (int k = 0; k < 5; ++k) {
        // Mirroring comes before the shift. The outline point -0.044 becomes 0.044 when mirrored
        // (right upper) and also when shifted by 0.088 (right lower), so both land on the right
        // glass.
        const float x = (mirror ? -MOUNT_OUTLINE[k][0] : MOUNT_OUTLINE[k][0]) + dx;
        out.Put(V3{x, low, MOUNT_OUTLINE[k][1]}, ZERO_NORMAL, MOUNT_U[k], MountV(low));
        out.Put(V3{x, high, MOUNT_OUTLINE[k][1]}, ZERO_NORMAL, MOUNT_U[k], MountV(high));
    }
}
constexpr float UPPER_MOUNT[2] = {0.3576f, 0.3668f}, LOWER_MOUNT[2] = {0.3071f, 0.3314f};
constexpr float RIGHT_LOWER_MOUNT_SHIFT = 0.088f;  // moved across, not mirrored
void LeftUpperMount(MeshWriter& out) { Mounting(out, UPPER_MOUNT[0], UPPER_MOUNT[1], false, 0); }
void LeftLowerMount(MeshWriter& out) { Mounting(out, LOWER_MOUNT[0], LOWER_MOUNT[1], false, 0); }
void RightUpperMount(MeshWriter& out) { Mounting(out, UPPER_MOUNT[0], UPPER_MOUNT[1], true, 0); }
void RightLowerMount(MeshWriter& out) { Mounting(out, LOWER_MOUNT[0], LOWER_MOUNT[1], false, RIGHT_LOWER_MOUNT_SHIFT); }

// The guard box about a glass at x centre: 0.01 square, z -0.2784..-0.2684.
constexpr float GUARD_HALF = 0.005f, GUARD_FRONT_Z = -0.2784f, GUARD_REAR_Z = -0.2684f;
void GuardFrame(MeshWriter& out, float centre)
{
    // The rows go top front, top rear, bottom rear, bottom front, so the strip wraps the box
    // around x.
    const float rows[4][3] = {{GLASS_HIGH, GUARD_FRONT_Z, 0.7383f},
                              {GLASS_HIGH, GUARD_REAR_Z, 0.7403f},
                              {GLASS_LOW, GUARD_REAR_Z, 0.8847f},
                              {GLASS_LOW, GUARD_FRONT_Z, 0.8867f}};
    for (const auto& r : rows) {
        out.Put(V3{centre - GUARD_HALF, r[0], r[1]}, ZERO_NORMAL, 0.6563f, r[2]);
        out.Put(V3{centre + GUARD_HALF, r[0], r[1]}, ZERO_NORMAL, 0.711f, r[2]);
    }
}
void GuardSide(MeshWriter& out, float x)
{
    Quad4(out, V3{x, GLASS_LOW, GUARD_FRONT_Z}, V3{x, GLASS_HIGH, GUARD_FRONT_Z}, V3{x, GLASS_LOW, GUARD_REAR_Z},
          V3{x, GLASS_HIGH, GUARD_REAR_Z}, ZERO_NORMAL, 0.711f, 0.8847f, 0.711f, 0.7403f, 0.7657f, 0.8847f, 0.7657f,
          0.7403f);
}
void GuardFront(MeshWriter& out, float centre)
{
    const float x0 = centre - GUARD_HALF, x1 = centre + GUARD_HALF;
    Quad4(out, V3{x0, GLASS_LOW, GUARD_FRONT_Z}, V3{x0, GLASS_HIGH, GUARD_FRONT_Z}, V3{x1, GLASS_LOW, GUARD_FRONT_Z},
          V3{x1, GLASS_HIGH, GUARD_FRONT_Z}, ZERO_NORMAL, 0.711f, 0.8847f, 0.711f, 0.7403f, 0.6563f, 0.8847f, 0.6563f,
          0.7403f);
}
constexpr float LEFT_GLASS_X = -0.044f, RIGHT_GLASS_X = 0.044f;
void LeftGuardFrame(MeshWriter& out) { GuardFrame(out, LEFT_GLASS_X); }
void LeftGuardOuter(MeshWriter& out) { GuardSide(out, LEFT_GLASS_X - GUARD_HALF); }
void LeftGuardInner(MeshWriter& out) { GuardSide(out, LEFT_GLASS_X + GUARD_HALF); }
void LeftGuardFront(MeshWriter& out) { GuardFront(out, LEFT_GLASS_X); }
void RightGuardFrame(MeshWriter& out) { GuardFrame(out, RIGHT_GLASS_X); }
// On the right gauge the inner side is centre minus GUARD_HALF, the reverse of the left gauge.
// That keeps 33 and 41 outer, and 34 and 40 inner.
void RightGuardInner(MeshWriter& out) { GuardSide(out, RIGHT_GLASS_X - GUARD_HALF); }
void RightGuardOuter(MeshWriter& out) { GuardSide(out, RIGHT_GLASS_X + GUARD_HALF); }
void RightGuardFront(MeshWriter& out) { GuardFront(out, RIGHT_GLASS_X); }

// In each entry the third number equals the vertices its function writes; Dial writes 25 steps × 2
// = 50. In this table the second number equals the third every time.
constexpr Cab001MeshSlot INSTRUMENTS[] = {
    {0, 4, 4, SpeedNeedle},          {1, 4, 4, SpeedDial},            {2, 8, 8, CaseFront},
    {3, 18, 18, CaseSide},           {4, 8, 8, VacuumNeedle},         {5, 50, 50, Dial<VACUUM>},
    {6, 50, 50, FrontRing<VACUUM>},  {7, 50, 50, Band<VACUUM>},       {8, 50, 50, BackFlange<VACUUM>},
    {9, 12, 12, LoadNeedle},         {10, 50, 50, Dial<LOAD>},        {11, 50, 50, FrontRing<LOAD>},
    {12, 50, 50, Band<LOAD>},        {13, 50, 50, BackFlange<LOAD>},  {14, 12, 12, FourthNeedle},
    {15, 50, 50, Dial<FOURTH>},      {16, 50, 50, FrontRing<FOURTH>}, {17, 50, 50, Band<FOURTH>},
    {18, 50, 50, BackFlange<FOURTH>}, {19, 12, 12, StokerNeedle},     {20, 50, 50, Dial<STOKER>},
    {21, 50, 50, FrontRing<STOKER>}, {22, 50, 50, Band<STOKER>},      {23, 4, 4, LeftPaneFront},
    {24, 4, 4, LeftPaneRear},        {25, 4, 4, RightPaneFront},      {26, 4, 4, RightPaneRear},
    {27, 4, 4, Fire},                {28, 4, 4, Glow},                {29, 8, 8, LeftGlass},
    {30, 10, 10, LeftUpperMount},    {31, 10, 10, LeftLowerMount},    {32, 8, 8, LeftGuardFrame},
    {33, 4, 4, LeftGuardOuter},      {34, 4, 4, LeftGuardInner},      {35, 4, 4, LeftGuardFront},
    {36, 8, 8, RightGlass},          {37, 10, 10, RightUpperMount},   {38, 10, 10, RightLowerMount},
    {39, 8, 8, RightGuardFrame},     {40, 4, 4, RightGuardInner},     {41, 4, 4, RightGuardOuter},
    {42, 4, 4, RightGuardFront},
};

std::vector<Cab001MeshSlot> AllInstruments()
{
    std::vector<Cab001MeshSlot> all(std::begin(INSTRUMENTS), std::end(INSTRUMENTS));
    // The control slots follow the 43 instrument entries, so the combined table begins at slot 0
    // and runs in this order.
    for (const Cab001MeshSlot& s : Cab001ControlTable()) all.push_back(s);
    return all;
}

}  // namespace

std::span<const Cab001MeshSlot> Cab001InstrumentTable()
{
    // The vector is built once, on the first call. The returned span views it and stays valid
    // until the program exits.
    static const std::vector<Cab001MeshSlot> all = AllInstruments();
    return all;
}
