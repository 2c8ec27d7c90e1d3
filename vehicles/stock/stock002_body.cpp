// Body of stock types 2 and 3, the covered bogie wagon (one model, two
// textures): a closed box with an arched roof, a coupling at each end, a
// dished disc low on each side wall, a diagonal bar on each side wall, a
// two-panel fitting on each end wall, and under the floor two trapezoid
// plates and two three-plate fittings.
#include <cmath>

#include "vehicles/stock/stock_parts.h"

namespace rolling_stock {

namespace {

constexpr float PLAIN_V = 0.9844f;  // the single texels of this texture's plain parts
constexpr float WALL_X = 0.1372f, END_Z = 0.6667f, TIP_Z = 0.7167f;
constexpr float EAVE_Y = 0.3527f;

// Slots 9 and 10: trapezoid plates under the middle of the body.
void UnderPlate(VertexSink& out)
{
    const float yz[4][2] = {{0.086f, 0.4483f}, {0.086f, -0.4483f}, {0.0645f, 0.1494f}, {0.0645f, -0.1494f}};
    for (const auto& p : yz) out.Put(-0.0525f, p[0], p[1], ZERO_N, 0.9922f, PLAIN_V);
}

// Slots 11 to 16: a fitting 0.043 square and 0.0807 long under each side,
// drawn as its two end plates and a lengthwise plate through its middle.
constexpr float FITTING_INNER_X = 0.0714f, FITTING_OUTER_X = 0.1144f, FITTING_MID_X = 0.0929f;
constexpr float FITTING_LOW_Y = 0.051f, FITTING_HIGH_Y = 0.094f;
constexpr float FITTING_NEAR_Z = 0.225f, FITTING_FAR_Z = 0.3057f;
void FittingEnd(VertexSink& out, float z)
{
    const float rows[4][4] = {{-FITTING_INNER_X, FITTING_LOW_Y, 0.25f, 1.0f},
                              {-FITTING_INNER_X, FITTING_HIGH_Y, 0.25f, 0.875f},
                              {-FITTING_OUTER_X, FITTING_LOW_Y, 0.375f, 1.0f},
                              {-FITTING_OUTER_X, FITTING_HIGH_Y, 0.375f, 0.875f}};
    for (const auto& r : rows) out.Put(r[0], r[1], z, ZERO_N, r[2], r[3]);
}
void FittingInnerEnd(VertexSink& out) { FittingEnd(out, -FITTING_NEAR_Z); }
void FittingOuterEnd(VertexSink& out) { FittingEnd(out, -FITTING_FAR_Z); }
void FittingMiddle(VertexSink& out)
{
    const float yz[4][2] = {{FITTING_LOW_Y, -FITTING_NEAR_Z}, {FITTING_HIGH_Y, -FITTING_NEAR_Z},
                            {FITTING_LOW_Y, -FITTING_FAR_Z}, {FITTING_HIGH_Y, -FITTING_FAR_Z}};
    for (const auto& p : yz) out.Put(-FITTING_MID_X, p[0], p[1], ZERO_N, 0.9922f, PLAIN_V);
}

// Slot 17: both side walls (down to y 0.04) and both end walls (down to
// y 0.091) in one strip that turns each corner through two triangles
// without area; it does not close.
void Shell(VertexSink& out)
{
    const WallFace faces[4] = {
        {-WALL_X, +END_Z, -WALL_X, -END_Z, 0.04f, NX_NEG, 0.0f, 1.0f, 0.5156f, 0.0273f},
        {-WALL_X, -END_Z, +WALL_X, -END_Z, 0.091f, NZ_NEG, 0.4112f, 0.6152f, 1.0f, 0.5898f},
        {+WALL_X, -END_Z, +WALL_X, +END_Z, 0.04f, NX_POS, 0.0f, 1.0f, 0.5156f, 0.0273f},
        {+WALL_X, +END_Z, -WALL_X, +END_Z, 0.091f, NZ_POS, 0.4112f, 0.6152f, 1.0f, 0.5898f},
    };
    BoxWalls(out, faces, EAVE_Y);
}

// Slots 18 to 20: the arched roof and its two ends.
void Roof(VertexSink& out) { ArchedRoof(out, END_Z, 0.0273f); }
void RoofEnd(VertexSink& out) { ArchedRoofEnd(out, END_Z, 0.9453f, PLAIN_V); }

constexpr CouplingMap COUPLING = {
    {0.3477f, 0.3477f, 0.3608f, 0.3912f, 0.4063f},
    {0.6445f, 0.6445f, 0.6758f, 0.6758f, 0.6445f},
    {0.5859f, 0.5859f, 0.5586f, 0.5586f, 0.5859f},
    0.377f, 0.4063f,
    {0.6875f, 0.6875f, 0.7148f, 0.7773f, 0.8086f, 0.8711f, 0.9023f, 0.9648f, 1.0f, 1.0f},
};
void CouplingTopFront(VertexSink& out) { CouplingTop(out, TIP_Z, COUPLING); }
void CouplingSidesFront(VertexSink& out) { CouplingSides(out, TIP_Z, COUPLING); }

// Slots 25 to 28: a dished disc of radius 0.02 low on each side wall, its
// centre 0.005 deeper than its rim, and its rim band.  The -x pair is the
// +x pair mirrored and moved 0.2 toward -z, so its ring runs the other way.
constexpr float DISC_INNER_X = 0.1422f, DISC_OUTER_X = 0.1472f, DISC_Y = 0.09f, DISC_Z = 0.1f, DISC_R = 0.02f;
float DiscAngle(int k) { return static_cast<float>(k) * HALF_TURN / 5.0f; }
void Disc(VertexSink& out)
{
    for (int k = 0; k <= 10; ++k) {
        const float t = DiscAngle(k), c = std::cos(t), s = std::sin(t);
        out.Put(DISC_INNER_X, DISC_Y, DISC_Z, NX_POS, 0.9336f, 0.832f);
        out.Put(DISC_OUTER_X, DISC_Y + DISC_R * s, DISC_Z + DISC_R * c, NX_POS, 0.9336f + 0.0625f * c, 0.832f + 0.125f * s);
    }
}
void DiscBand(VertexSink& out)
{
    for (int k = 0; k <= 10; ++k) {
        const float t = DiscAngle(k), c = std::cos(t), s = std::sin(t);
        const Vec3 n{0, s, c};
        out.Put(DISC_INNER_X, DISC_Y + DISC_R * s, DISC_Z + DISC_R * c, n, 0.959f, PLAIN_V);
        out.Put(DISC_OUTER_X, DISC_Y + DISC_R * s, DISC_Z + DISC_R * c, n, 0.959f, PLAIN_V);
    }
}
constexpr float DISC_SHIFT = -0.2f;
void DiscMoved(VertexSink& out) { out.ShiftZ(Disc, DISC_SHIFT); }
void DiscBandMoved(VertexSink& out) { out.ShiftZ(DiscBand, DISC_SHIFT); }
void DiscLeft(VertexSink& out) { out.MirrorX(DiscMoved); }
void DiscBandLeft(VertexSink& out) { out.MirrorX(DiscBandMoved); }

void FittingFront(VertexSink& out) { EndPlate(out, 0.67f, {0.5508f, 0.8711f, 1.0f}); }

// Slot 32: a thin bar 0.0075 proud of the +x wall rising toward +z at
// mid-length: its lower end face, outer face and upper end face.
void Bar(VertexSink& out)
{
    const float yz[4][2] = {{0.126f, 0.0175f}, {0.13f, 0.0135f}, {0.241f, 0.0725f}, {0.245f, 0.0685f}};
    ProudBar(out, WALL_X, 0.1447f, yz, 0.9609f, PLAIN_V);
}

constexpr StockSlot SLOTS[] = {
    {9, 4, UnderPlate},                        {10, 4, HalfTurned<UnderPlate>},
    {11, 4, FittingInnerEnd},                  {12, 4, FittingMiddle},
    {13, 4, FittingOuterEnd},                  {14, 4, HalfTurned<FittingInnerEnd>},
    {15, 4, HalfTurned<FittingMiddle>},        {16, 4, HalfTurned<FittingOuterEnd>},
    {17, 16, Shell},                           {18, 18, Roof},
    {19, 10, RoofEnd},                         {20, 10, HalfTurned<RoofEnd>},
    {21, 10, CouplingTopFront},                {22, 10, HalfTurned<CouplingTopFront>},
    {23, 20, CouplingSidesFront},              {24, 20, HalfTurned<CouplingSidesFront>},
    {25, 22, Disc},                            {26, 22, DiscBand},
    {27, 22, DiscLeft},                        {28, 22, DiscBandLeft},
    {30, 6, FittingFront},                     {31, 6, HalfTurned<FittingFront>},
    {32, 8, Bar},                              {33, 8, HalfTurned<Bar>},
};

constexpr StockDrawStep DRAW_LIST[] = {
    CULL_NONE,
    Strip(9, 2),   Strip(10, 2),  Strip(11, 2),  Strip(12, 2),  Strip(13, 2),  Strip(14, 2),  Strip(15, 2),
    Strip(16, 2),
    CULL_CCW,
    Strip(17, 14), Strip(18, 16), Strip(19, 8),  Strip(20, 8),  Strip(21, 8),  Strip(22, 8),  Strip(23, 18),
    Strip(24, 18),
    CULL_NONE,
    Strip(25, 20), Strip(26, 20), Strip(27, 20), Strip(28, 20), Strip(30, 4),  Strip(31, 4),  Strip(32, 6),
    Strip(33, 6),
    CULL_CCW,
};

}  // namespace

StockBody Stock002Body() { return {SLOTS, DRAW_LIST}; }

}  // namespace rolling_stock
