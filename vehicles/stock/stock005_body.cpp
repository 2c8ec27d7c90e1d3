// Body of stock type 5, the bogie tank vehicle: a horizontal cylindrical
// tank with chamfered ends and shallow conical caps; an underframe of two
// side sills, end beams with deck plates, couplings and decks; under the
// tank a small cylinder, a bottom plate and two upright plates; on top a
// dome with a raised plate, side platforms, a guard rail and a ladder down
// each side; a disc on each side sill and an L-shaped plate at each end.
//
// Its rings use the float nearest to pi.
#include <cmath>

#include "vehicles/stock/stock_parts.h"

namespace rolling_stock {

namespace {

constexpr float FLAT = 0.9922f;      // the plain dark texel, (0.9922, 0.9922)
constexpr float SHINE_U = 0.9453f;   // the tank ends' texel, (0.9453, 0.9922)

// Slot 11: the plate under the frame between the side sills, facing up.
void BottomPlate(VertexSink& out)
{
    static constexpr VertexRow rows[4] = {
        {-0.0425f, 0.0475f, -0.2856f, ZERO_N, 0.29f, 0.0703f}, {-0.0425f, 0.0475f, 0.2856f, ZERO_N, 0.708f, 0.0703f},
        {+0.0425f, 0.0475f, -0.2856f, ZERO_N, 0.29f, 0.0703f}, {+0.0425f, 0.0475f, 0.2856f, ZERO_N, 0.708f, 0.0703f},
    };
    PutRows(out, rows);
}
// Slots 12 and 13: upright plates on the centre line below the frame.
void UprightPlate(VertexSink& out)
{
    static constexpr VertexRow rows[4] = {
        {0, 0.0333f, 0.2589f, ZERO_N, 0.8027f, 0.1895f}, {0, 0.0867f, 0.2589f, ZERO_N, 0.8027f, 0.1426f},
        {0, 0.0333f, 0.1735f, ZERO_N, 0.8633f, 0.1895f}, {0, 0.0867f, 0.1735f, ZERO_N, 0.8633f, 0.1426f},
    };
    PutRows(out, rows);
}
void UprightPlateRear(VertexSink& out) { out.HalfTurn(UprightPlate); }  // z negated: the plate stands at x 0

// Slots 14 to 16: the cylinder under the frame, radius 0.03 about
// (0, 0.07), from z -0.1292 to 0.1292.  Its -z hub lies 0.0001 inside.
constexpr float SMALL_R = 0.03f, SMALL_Y = 0.07f, SMALL_Z = 0.1292f;
float SmallAngle(int i) { return -HALF_TURN_NEAREST / 2 + static_cast<float>(i) * HALF_TURN_NEAREST / 4; }
Vec3 SmallPoint(int i, float z)
{
    const float a = SmallAngle(i);
    return Vec3{SMALL_R * std::cos(a), SMALL_Y + SMALL_R * std::sin(a), z};
}
void SmallCylinderFront(VertexSink& out)
{
    for (int i = 0; i <= 8; ++i) {
        out.Put(0, SMALL_Y, SMALL_Z, ZERO_N, FLAT, FLAT);
        out.Put(SmallPoint(i, SMALL_Z), ZERO_N, FLAT, FLAT);
    }
}
void SmallCylinderWall(VertexSink& out)
{
    for (int i = 0; i <= 8; ++i) {
        const float a = SmallAngle(i);
        const Vec3 n{std::cos(a), std::sin(a), 0};
        out.Put(SmallPoint(i, SMALL_Z), n, 0.002f, 0.7852f);
        out.Put(SmallPoint(i, -SMALL_Z), n, 0.1875f, 0.7852f);
    }
}
void SmallCylinderRear(VertexSink& out)
{
    for (int i = 0; i <= 8; ++i) {
        out.Put(SmallPoint(i, -SMALL_Z), ZERO_N, FLAT, FLAT);
        out.Put(0, SMALL_Y, -0.1291f, ZERO_N, FLAT, FLAT);
    }
}

// Slot 17: the -x side sill as one sheet: its top lip, its outer face and
// the back of the outer face.
constexpr float SILL_Z = 0.6833f;
void SideSill(VertexSink& out)
{
    const struct {
        float x, y;
        Vec3 n;
        float v;
    } pairs[6] = {{-0.0325f, 0.12f, NY_POS, 0.0f},     {-0.0425f, 0.12f, NY_POS, 0.0f},
                  {-0.0425f, 0.12f, NX_NEG, 0.002f},   {-0.0425f, 0.04f, NX_NEG, 0.0703f},
                  {-0.0425f, 0.04f, ZERO_N, 0.0703f},  {-0.0425f, 0.12f, ZERO_N, 0.1387f}};
    for (const auto& p : pairs) {
        out.Put(p.x, p.y, SILL_Z, p.n, 0.0f, p.v);
        out.Put(p.x, p.y, -SILL_Z, p.n, 1.0f, p.v);
    }
}

// Slot 19: the deck between the tank and the end beam, facing up.
void Deck(VertexSink& out)
{
    static constexpr VertexRow rows[4] = {
        {-0.075f, 0.1205f, 0.54f, NY_POS, 0.8633f, 0.2109f}, {-0.075f, 0.1205f, 0.67f, NY_POS, 0.8633f, 0.1426f},
        {+0.075f, 0.1205f, 0.54f, NY_POS, 0.9434f, 0.2109f}, {+0.075f, 0.1205f, 0.67f, NY_POS, 0.9434f, 0.1426f},
    };
    PutRows(out, rows);
}

// Slot 21: the end beam at the +z end, one sheet at z 0.6833: its back
// face (toward the vehicle), its front face, then a deck plate on top.
void EndBeam(VertexSink& out)
{
    const struct {
        float x, y, z;
        Vec3 n;
        float u;
    } pairs[9] = {
        {0.1333f, 0.12f, SILL_Z, ZERO_N, FLAT},  {0.1333f, 0.11f, SILL_Z, ZERO_N, FLAT},   {0.1043f, 0.091f, SILL_Z, ZERO_N, FLAT},
        {0.1043f, 0.091f, SILL_Z, NZ_POS, SHINE_U}, {0.1333f, 0.11f, SILL_Z, NZ_POS, SHINE_U}, {0.1333f, 0.121f, SILL_Z, NZ_POS, SHINE_U},
        {0.1333f, 0.121f, SILL_Z, NY_POS, 0.9297f}, {0.1333f, 0.121f, 0.6722f, NY_POS, 0.9297f}, {0.0444f, 0.121f, 0.638f, NY_POS, 0.9297f},
    };
    for (const auto& p : pairs) {
        out.Put(-p.x, p.y, p.z, p.n, p.u, FLAT);
        out.Put(+p.x, p.y, p.z, p.n, p.u, FLAT);
    }
}

// Slots 31 to 35: the tank about the axis (x 0, y 0.2214): end cap cone,
// chamfer from ring A (radius 0.1) to ring B (radius 0.1083), barrel,
// chamfer and cap at the -z end.  Ring A's normals lean 5 units along the
// axis and are not of unit length.
constexpr float TANK_Y = 0.2214f;
constexpr float RING_A_R = 0.1f, RING_B_R = 0.1083f;
constexpr float RING_A_Z = 0.5483f, RING_B_Z = 0.54f, APEX_Z = 0.5611f;
constexpr int TANK_POINTS = 21;
float TankAngle(int i) { return -HALF_TURN_NEAREST / 2 + static_cast<float>(i) * HALF_TURN_NEAREST / 10; }
float TankV(int i) { return 0.1426f + 0.498f * static_cast<float>(i) / 20.0f; }
Vec3 TankPoint(float r, int i, float z)
{
    const float a = TankAngle(i);
    return Vec3{r * std::cos(a), TANK_Y + r * std::sin(a), z};
}
Vec3 TankNormal(int i, float lean)
{
    const float a = TankAngle(i);
    return Vec3{std::cos(a), std::sin(a), lean};
}
void TankCapFront(VertexSink& out)
{
    for (int i = 0; i < TANK_POINTS; ++i) {
        out.Put(0, TANK_Y, APEX_Z, NZ_POS, SHINE_U, FLAT);
        out.Put(TankPoint(RING_A_R, i, RING_A_Z), TankNormal(i, 5), SHINE_U, FLAT);
    }
}
void TankChamferFront(VertexSink& out)
{
    for (int i = 0; i < TANK_POINTS; ++i) {
        out.Put(TankPoint(RING_A_R, i, RING_A_Z), TankNormal(i, 5), 0.0f, TankV(i));
        out.Put(TankPoint(RING_B_R, i, RING_B_Z), TankNormal(i, 0), 0.0118f, TankV(i));
    }
}
void TankBarrel(VertexSink& out)
{
    for (int i = 0; i < TANK_POINTS; ++i) {
        out.Put(TankPoint(RING_B_R, i, RING_B_Z), TankNormal(i, 0), 0.0118f, TankV(i));
        out.Put(TankPoint(RING_B_R, i, -RING_B_Z), TankNormal(i, 0), 0.8008f, TankV(i));
    }
}
void TankChamferRear(VertexSink& out)
{
    for (int i = 0; i < TANK_POINTS; ++i) {
        out.Put(TankPoint(RING_B_R, i, -RING_B_Z), TankNormal(i, 0), 0.0118f, TankV(i));
        out.Put(TankPoint(RING_A_R, i, -RING_A_Z), TankNormal(i, -5), 0.0f, TankV(i));
    }
}
void TankCapRear(VertexSink& out)
{
    for (int i = 0; i < TANK_POINTS; ++i) {
        out.Put(TankPoint(RING_A_R, i, -RING_A_Z), TankNormal(i, -5), SHINE_U, FLAT);
        out.Put(0, TANK_Y, -APEX_Z, NZ_NEG, SHINE_U, FLAT);
    }
}

// Slots 36 and 37: the low dome at mid-length, radius 0.07 about the
// vertical axis, its wall rising from inside the tank, and its lid.
constexpr float DOME_R = 0.07f, DOME_FOOT_Y = 0.3f, DOME_TOP_Y = 0.3325f;
float DomeAngle(int i) { return -HALF_TURN_NEAREST / 2 + static_cast<float>(i) * HALF_TURN_NEAREST / 8; }
void DomeWall(VertexSink& out)
{
    for (int i = 0; i <= 16; ++i) {
        const float a = DomeAngle(i), c = std::cos(a), s = std::sin(a);
        out.Put(DOME_R * c, DOME_FOOT_Y, DOME_R * s, Vec3{c, 0, s}, SHINE_U, FLAT);
        out.Put(DOME_R * c, DOME_TOP_Y, DOME_R * s, Vec3{c, 0, s}, SHINE_U, FLAT);
    }
}
void DomeLid(VertexSink& out)
{
    constexpr float U = 0.4902f, V = 0.918f, R = 0.0781f;  // the lid's picture
    for (int i = 0; i <= 16; ++i) {
        const float a = DomeAngle(i), c = std::cos(a), s = std::sin(a);
        out.Put(DOME_R * c, DOME_TOP_Y, DOME_R * s, NY_POS, U + R * c, V + R * s);
        out.Put(0, DOME_TOP_Y, 0, NY_POS, U, V);
    }
}

// Slots 48 to 51: the couplings, tips at z +-0.7333.
constexpr float TIP_Z = 0.7333f;
void CouplingTopFront(VertexSink& out) { CouplingTop(out, TIP_Z, SHORT_COUPLING); }
void CouplingSidesFront(VertexSink& out) { CouplingSides(out, TIP_Z, SHORT_COUPLING); }

// Slot 53: the raised plate on the dome's +z side, level with the lid,
// its sides sloping inward down into the tank.
void RaisedPlate(VertexSink& out)
{
    const struct {
        float x, y;
        Vec3 n;
        float u;
    } pairs[6] = {{0.055f, 0.2975f, ZERO_N, 0.207f}, {0.09f, 0.3325f, ZERO_N, 0.207f},   {0.09f, 0.3325f, NY_POS, 0.207f},
                  {-0.09f, 0.3325f, NY_POS, 0.4141f}, {-0.09f, 0.3325f, ZERO_N, 0.4141f}, {-0.055f, 0.2975f, ZERO_N, 0.4141f}};
    for (const auto& p : pairs) {
        out.Put(p.x, p.y, 0.14f, p.n, p.u, 0.7247f);
        out.Put(p.x, p.y, 0.07f, p.n, p.u, 0.6426f);
    }
}

// Slots 54 and 55: a platform on each side of the dome, with its sloped
// under-edge.  The texture's u stays with z on both sides.
constexpr float PLATFORM_Z = 0.1167f;
void Platform(VertexSink& out, float side)
{
    const struct {
        float x, y;
        Vec3 n;
        float v;
    } pairs[4] = {{-0.07f, 0.3025f, NY_POS, 0.6426f}, {-0.14f, 0.3025f, NY_POS, 0.7247f},
                  {-0.14f, 0.3025f, ZERO_N, 0.7247f}, {-0.093f, 0.2755f, ZERO_N, 0.7247f}};
    for (const auto& p : pairs) {
        out.Put(side * p.x, p.y, side * PLATFORM_Z, p.n, side > 0 ? 0.416f : 0.6856f, p.v);
        out.Put(side * p.x, p.y, -side * PLATFORM_Z, p.n, side > 0 ? 0.6856f : 0.416f, p.v);
    }
}
void PlatformLeft(VertexSink& out) { Platform(out, +1); }
void PlatformRight(VertexSink& out) { Platform(out, -1); }

// Slots 56 and 57: a ladder 0.055 wide down each side of the tank from the
// platform's edge, in to the tank, down to y 0.04, then back up to a step
// that reaches the side sill.  The +x ladder is the mirror image with each
// pair's two vertices swapped, its texture kept by vertex index.
void Ladder(VertexSink& out, float side)
{
    const struct {
        float x, y;
        Vec3 n;
        float u;
    } pairs[6] = {{-0.14f, 0.3025f, NX_NEG, 0.0f},     {-0.14f, 0.1384f, NX_NEG, 0.1211f},
                  {-0.1072f, 0.1056f, NX_NEG, 0.1465f}, {-0.1072f, 0.04f, NX_NEG, 0.2031f},
                  {-0.1062f, 0.1056f, NY_POS, 0.2f},    {-0.0425f, 0.1056f, NY_POS, 0.2f}};
    const float first = side < 0 ? 0.075f : 0.02f, second = side < 0 ? 0.02f : 0.075f;
    for (const auto& p : pairs) {
        const Vec3 n{side < 0 ? p.n.x : -p.n.x, p.n.y, p.n.z};
        out.Put(-side * p.x, p.y, first, n, p.u, 0.6446f);
        out.Put(-side * p.x, p.y, second, n, p.u, 0.6914f);
    }
}
void LadderLeft(VertexSink& out) { Ladder(out, -1); }
void LadderRight(VertexSink& out) { Ladder(out, +1); }

void PlateFront(VertexSink& out) { EndPlate(out, 0.6866f, {0.7754f, 0.9355f, 1.0f}); }

// Slots 60 to 63: a small disc of radius 0.02 on the outside of each side
// sill, on the +z half: a flat cone whose hub lies 0.005 inside its rim,
// and the rim band.
constexpr float DISC_INNER_X = 0.048f, DISC_OUTER_X = 0.053f, DISC_Y = 0.09f, DISC_Z = 0.1105f, DISC_R = 0.02f;
float DiscAngle(int i) { return static_cast<float>(i) * HALF_TURN_NEAREST / 5; }
Vec3 DiscPoint(int i, float x)
{
    const float a = DiscAngle(i);
    return Vec3{x, DISC_Y + DISC_R * std::sin(a), DISC_Z + DISC_R * std::cos(a)};
}
void DiscFace(VertexSink& out)
{
    constexpr float U = 0.9336f, V = 0.916f, R = 0.0625f;
    for (int i = 0; i <= 10; ++i) {
        const float a = DiscAngle(i);
        out.Put(DISC_INNER_X, DISC_Y, DISC_Z, NX_POS, U, V);
        out.Put(DiscPoint(i, DISC_OUTER_X), NX_POS, U + R * std::cos(a), V + R * std::sin(a));
    }
}
void DiscRim(VertexSink& out)
{
    for (int i = 0; i <= 10; ++i) {
        const float a = DiscAngle(i);
        const Vec3 n{0, std::sin(a), std::cos(a)};
        out.Put(DiscPoint(i, DISC_INNER_X), n, 0.959f, FLAT);
        out.Put(DiscPoint(i, DISC_OUTER_X), n, 0.959f, FLAT);
    }
}
void DiscFaceLeft(VertexSink& out) { out.MirrorX(DiscFace); }
void DiscRimLeft(VertexSink& out) { out.MirrorX(DiscRim); }

// Slot 64: the curved guard rail on the dome's +z side, a quarter turn of
// an upright band about the dome's axis; its normals all point up.
void GuardRail(VertexSink& out)
{
    constexpr float R = 0.14f;
    for (int i = 0; i <= 4; ++i) {
        const float a = HALF_TURN_NEAREST / 4 + static_cast<float>(i) * HALF_TURN_NEAREST / 8;
        const float v = 0.2109f + 0.1079f * static_cast<float>(i);
        out.Put(R * std::cos(a), 0.3906f, R * std::sin(a), NY_POS, 0.8047f, v);
        out.Put(R * std::cos(a), 0.3025f, R * std::sin(a), NY_POS, 1.0f, v);
    }
}

constexpr StockSlot SLOTS[] = {
    {11, 4, BottomPlate},                      {12, 4, UprightPlate},
    {13, 4, UprightPlateRear},                 {14, 18, SmallCylinderFront},
    {15, 18, SmallCylinderWall},               {16, 18, SmallCylinderRear},
    {17, 12, SideSill},                        {18, 12, HalfTurned<SideSill>},
    {19, 4, Deck},                             {20, 4, HalfTurned<Deck>},
    {21, 18, EndBeam},                         {22, 18, HalfTurned<EndBeam>},
    {31, 42, TankCapFront},                    {32, 42, TankChamferFront},
    {33, 42, TankBarrel},                      {34, 42, TankChamferRear},
    {35, 42, TankCapRear},                     {36, 34, DomeWall},
    {37, 34, DomeLid},                         {48, 10, CouplingTopFront},
    {49, 10, HalfTurned<CouplingTopFront>},    {50, 20, CouplingSidesFront},
    {51, 20, HalfTurned<CouplingSidesFront>},  {53, 12, RaisedPlate},
    {54, 8, PlatformLeft},                     {55, 8, PlatformRight},
    {56, 12, LadderLeft},                      {57, 12, LadderRight},
    {58, 6, PlateFront},                       {59, 6, HalfTurned<PlateFront>},
    {60, 22, DiscFace},                        {61, 22, DiscRim},
    {62, 22, DiscFaceLeft},                    {63, 22, DiscRimLeft},
    {64, 10, GuardRail},
};

constexpr StockDrawStep DRAW_LIST[] = {
    Strip(11, 2),
    CULL_NONE,
    Strip(12, 2),  Strip(13, 2),
    CULL_CCW,
    Strip(14, 16), Strip(15, 16), Strip(16, 16), Strip(17, 10), Strip(18, 10), Strip(19, 2), Strip(20, 2),
    Strip(21, 16), Strip(22, 16), Strip(31, 40), Strip(32, 40), Strip(33, 40), Strip(34, 40), Strip(35, 40),
    Strip(36, 32), Strip(37, 32), Strip(48, 8),  Strip(49, 8),  Strip(50, 18), Strip(51, 18),
    CULL_NONE,
    Strip(53, 10), Strip(54, 6),  Strip(55, 6),  Strip(56, 10), Strip(57, 10), Strip(58, 4),  Strip(59, 4),
    Strip(60, 20), Strip(61, 20), Strip(62, 20), Strip(63, 20), Strip(64, 8),
    CULL_CCW,
};

}  // namespace

StockBody Stock005Body() { return {SLOTS, DRAW_LIST}; }

}  // namespace rolling_stock
