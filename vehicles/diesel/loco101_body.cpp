// The diesel locomotive's body above the deck, slots 48..88, in the body
// frame: the plate behind the fuel tank, the hoses beside the couplers, the
// ground-shadow parts (positions written before every draw), the short hood
// with its corner box, the raised hood section with its roof fan, the
// exhaust stack, the long hood with its headlight, and the cab with its
// interior box and front headlight.  Across the texture one unit of length
// spans about 0.5 in u and 1.0 in v.
#include <cmath>

#include "core/angles.h"
#include "vehicles/diesel/loco101_model_kit.h"

namespace {

constexpr float FLAT_U = 0.9961f;
constexpr float DECK_Y = 0.1667f;
constexpr float BEVEL_U = 0.0615f, BEVEL_V_OUTER = 0.0020f, BEVEL_V_INNER = 0.0273f;
constexpr V3 UP{0, 1, 0}, RIGHT{1, 0, 0}, LEFT{-1, 0, 0}, FORWARD{0, 0, 1}, BACK{0, 0, -1};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// ---- plate and hoses ----------------------------------------------------------

// A square plate right of the centre line, face seen from +x, then its back.
Mesh Plate()
{
    constexpr float X = 0.06f, LOW = 0.0693f, HIGH = 0.1068f, NEAR = -0.2208f, FAR = -0.1833f;
    Mesh m;
    Put(m, {X, LOW, NEAR}, RIGHT, 0.9813f, 0.5f);
    Put(m, {X, HIGH, NEAR}, {}, 0.9813f, 0.4625f);
    Put(m, {X, LOW, FAR}, RIGHT, 1.0f, 0.5f);
    Put(m, {X, HIGH, FAR}, {}, 1.0f, 0.4625f);
    for (float z : {FAR, NEAR}) {
        Put(m, {X, LOW, z}, {}, FLAT_U, 0.0859f);
        Put(m, {X, HIGH, z}, {}, FLAT_U, 0.0859f);
    }
    return m;
}

constexpr float HOSE_X = -0.085f, HOSE_SHIFT = 0.132f;  // front left hose; the right one moved, not mirrored

// Front left hose's side plate: face seen from +x, then from -x; the top
// corner at the end beam has no normal.
Mesh HosePlate()
{
    constexpr float FOOT = 0.073f, TOP = 0.1667f, BEAM = 0.8539f, END = 0.8969f;
    const float zs[2][2] = {{BEAM, END}, {END, BEAM}};
    Mesh m;
    for (int pass = 0; pass < 2; ++pass)
        for (float z : zs[pass]) {
            const V3 n = pass == 0 ? RIGHT : LEFT;
            const float u = z == BEAM ? 0.3047f : 0.2822f;
            Put(m, {HOSE_X, FOOT, z}, n, u, 0.6387f);
            Put(m, {HOSE_X, TOP, z}, z == BEAM ? V3{} : n, u, 0.5430f);
        }
    return m;
}

// Front left hose's rim: five profile points from the foot up, bowing
// forward from just under the deck.
Mesh HoseRim()
{
    const float profile[5][2] = {{0.1013f, 0.8706f}, {0.1168f, 0.8864f}, {0.1306f, 0.8917f}, {0.1423f, 0.8865f},
                                 {0.1614f, 0.8664f}};
    Mesh m;
    for (int k = 0; k < 5; ++k) {
        const V3 n = k < 4 ? FORWARD : V3{};
        Put(m, {HOSE_X - 0.0058f, profile[k][0], profile[k][1]}, n, FLAT_U, 0.0391f);
        Put(m, {HOSE_X + 0.0058f, profile[k][0], profile[k][1]}, n, FLAT_U, 0.0391f);
    }
    return m;
}

// ---- short hood ---------------------------------------------------------------

// Right half of the outline from the cab front to the centre of the nose:
// wall foot (x, z), wall top (y, z), roof edge (x, y, z).
struct HoodPoint {
    float x, footZ, topY, topZ;
    V3 normal;
};
constexpr HoodPoint SHORT_HOOD[7] = {
    {0.08f, 0.6463f, 0.2875f, 0.6463f, RIGHT},    {0.1f, 0.7112f, 0.2815f, 0.7112f, RIGHT},
    {0.1f, 0.8364f, 0.2815f, 0.832f, RIGHT},      {0.095f, 0.8424f, 0.2805f, 0.838f, FORWARD},
    {0.075f, 0.8493f, 0.2865f, 0.844f, FORWARD},  {0.0375f, 0.8535f, 0.2915f, 0.849f, FORWARD},
    {0.0f, 0.8549f, 0.293f, 0.85f, FORWARD},
};
// The roof edge point each wall-top point is joined to by the bevel.
constexpr V3 SHORT_ROOF_EDGE[7] = {{0.075f, 0.2935f, 0.6481f}, {0.095f, 0.2875f, 0.7112f}, {0.095f, 0.2875f, 0.831f},
                                   {0.095f, 0.2875f, 0.831f},  {0.075f, 0.2935f, 0.837f},  {0.0375f, 0.2985f, 0.842f},
                                   {0.0f, 0.3f, 0.843f}};
// The outline from the right wall at the cab round the nose to the left
// wall at the cab: the right half, then the left half back.
int OutlineIndex(int k) { return k < 7 ? k : 12 - k; }
float OutlineSign(int k) { return k < 7 ? 1.0f : -1.0f; }

// Arc length along the foot of the outline up to each of its 13 points.
void FootArcs(float (&arc)[13])
{
    arc[0] = 0;
    for (int k = 1; k < 13; ++k) {
        const HoodPoint &a = SHORT_HOOD[OutlineIndex(k - 1)], &b = SHORT_HOOD[OutlineIndex(k)];
        const float dx = OutlineSign(k) * b.x - OutlineSign(k - 1) * a.x, dz = b.footZ - a.footZ;
        arc[k] = arc[k - 1] + std::sqrt(dx * dx + dz * dz);
    }
}

// Camber of the roof, right half from the eave to the crown: x, y, the rear
// edge z (the cab front's V) and the front edge z.
constexpr float SHORT_ROOF[4][4] = {{0.095f, 0.2875f, 0.7112f, 0.831f},
                                    {0.075f, 0.2935f, 0.6481f, 0.837f},
                                    {0.0375f, 0.2985f, 0.6614f, 0.842f},
                                    {0.0f, 0.3f, 0.6746f, 0.843f}};
constexpr float SHORT_ROOF_V_ORIGIN = 0.2982f;  // v = z - this

Mesh ShortHoodRoof()
{
    Mesh m;
    for (int k = 0; k < 7; ++k) {  // x from -0.095 to +0.095
        const float* p = SHORT_ROOF[k < 4 ? k : 6 - k];
        const float x = k < 4 ? -p[0] : p[0];
        const float u = 0.5f * (0.095f - p[0]);
        Put(m, {x, p[1], p[2]}, UP, u, p[2] - SHORT_ROOF_V_ORIGIN);
        Put(m, {x, p[1], p[3]}, UP, u, p[3] - SHORT_ROOF_V_ORIGIN);
    }
    return m;
}

// The walls: v runs along the foot from the cab (0) to the right front
// corner (0.1484) and round the nose (to 0.3457); the left wall repeats the
// right wall's image from a repeated pair at its front corner.
Mesh ShortHoodWalls()
{
    constexpr float CORNER_V = 0.1484f, NOSE_END_V = 0.3457f;
    constexpr int CORNER = 2, LEFT_CORNER = 10;
    float arc[13];
    FootArcs(arc);
    Mesh m;
    auto pair = [&](int k, float v, V3 n) {
        const HoodPoint& p = SHORT_HOOD[OutlineIndex(k)];
        const float x = OutlineSign(k) * p.x;
        Put(m, {x, DECK_Y, p.footZ}, n, 0.0f, v);
        Put(m, {x, p.topY, p.topZ}, n, 0.5f * (p.topY - DECK_Y), v);
    };
    for (int k = 0; k <= LEFT_CORNER; ++k) {
        const float v = k <= CORNER ? CORNER_V * arc[k] / arc[CORNER]
                                    : Lerp(CORNER_V, NOSE_END_V, (arc[k] - arc[CORNER]) / (arc[LEFT_CORNER] - arc[CORNER]));
        pair(k, v, k <= CORNER ? RIGHT : FORWARD);
    }
    for (int k = LEFT_CORNER; k < 13; ++k) pair(k, CORNER_V * arc[12 - k] / arc[CORNER], LEFT);
    return m;
}

Mesh ShortHoodBevel()
{
    Mesh m;
    for (int k = 0; k < 13; ++k) {
        const HoodPoint& p = SHORT_HOOD[OutlineIndex(k)];
        const V3 e = SHORT_ROOF_EDGE[OutlineIndex(k)];
        const float s = OutlineSign(k);
        const V3 n = p.normal.x != 0 ? V3{s, 0, 0} : p.normal;
        Put(m, {s * p.x, p.topY, p.topZ}, n, BEVEL_U, BEVEL_V_OUTER);
        Put(m, {s * e.x, e.y, e.z}, UP, BEVEL_U, BEVEL_V_INNER);
    }
    return m;
}

// The corner box against the cab front and the hood's right wall.
constexpr float BOX_TOP = 0.2557f, LID_Y = 0.2607f;
constexpr float BOX_OUTLINE[4][2] = {{0.15f, 0.6463f}, {0.15f, 0.713f}, {0.145f, 0.718f}, {0.1f, 0.718f}};
constexpr float LID_EDGE[4][2] = {{0.145f, 0.6463f}, {0.145f, 0.708f}, {0.14f, 0.713f}, {0.1f, 0.713f}};

Mesh CornerBoxSides()
{
    Mesh m;
    for (int k = 0; k < 4; ++k) {
        const V3 n = k < 2 ? RIGHT : FORWARD;
        const float v = Lerp(0.248f, 0.334f, static_cast<float>(k) / 3.0f);
        Put(m, {BOX_OUTLINE[k][0], DECK_Y, BOX_OUTLINE[k][1]}, n, 0.1013f, v);
        Put(m, {BOX_OUTLINE[k][0], BOX_TOP, BOX_OUTLINE[k][1]}, n, 0.0674f, v);
    }
    return m;
}

Mesh CornerBoxBevel()
{
    Mesh m;
    for (int k = 0; k < 4; ++k) {
        Put(m, {BOX_OUTLINE[k][0], BOX_TOP, BOX_OUTLINE[k][1]}, k < 2 ? RIGHT : FORWARD, BEVEL_U, BEVEL_V_OUTER);
        Put(m, {LID_EDGE[k][0], LID_Y, LID_EDGE[k][1]}, UP, BEVEL_U, BEVEL_V_INNER);
    }
    return m;
}

// The lid reaches in to the short hood's cut rear corner.
Mesh CornerBoxLid()
{
    Mesh m;
    const float corners[4][2] = {{0.145f, 0.6463f}, {0.08f, 0.6463f}, {0.145f, 0.713f}, {0.1f, 0.713f}};
    for (const auto& c : corners) Put(m, {c[0], LID_Y, c[1]}, UP, FLAT_U, 0.0527f);
    return m;
}

// ---- raised hood section and roof fan --------------------------------------------

constexpr float RAISED_TOP = 0.4117f, RAISED_ROOF = 0.4167f;
constexpr float CAB_REAR = 0.4532f, RAISED_REAR = 0.1519f, RAISED_CORNER_Z = 0.1569f;

// v of the raised section's sides by height: 0 at the wall top, 0.2422 at the deck.
float RaisedV(float y) { return 0.2422f * (RAISED_TOP - y) / (RAISED_TOP - DECK_Y); }

// One closed band (lower, upper): the right wall's turned-in cab end, the
// front face above the cab roof, the left wall, the rear face above the
// long hood, the right wall; u seams at the start.
Mesh RaisedWalls()
{
    constexpr float SEAM_U = 0.1611f, TURN_END_U = 0.1951f, LEFT_END_U = 0.3428f, SEAM_END_U = 0.2266f;
    constexpr float FRONT_LOW = 0.3341f, FRONT_TOP = 0.4f, REAR_LOW = 0.3815f;
    struct Pair {
        float x, z, low, high, u;
        V3 n;
        bool flat;
    };
    const float turnArc1 = std::hypot(0.1f - 0.0826f, 0.4449f - 0.3883f);
    const float turnArc2 = turnArc1 + std::hypot(0.0826f - 0.08f, CAB_REAR - 0.4449f);
    const float turnU = (TURN_END_U - SEAM_U) / turnArc2;
    const float leftU = (LEFT_END_U - TURN_END_U) / (CAB_REAR - RAISED_CORNER_Z);
    const float rightU = (LEFT_END_U - SEAM_END_U) / (0.3883f - RAISED_CORNER_Z);
    const Pair pairs[16] = {
        {0.1f, 0.3883f, DECK_Y, RAISED_TOP, SEAM_U, RIGHT, false},
        {0.0826f, 0.4449f, DECK_Y, RAISED_TOP, SEAM_U + turnU * turnArc1, RIGHT, false},
        {0.08f, CAB_REAR, DECK_Y, FRONT_TOP, TURN_END_U, RIGHT, false},
        {0.08f, CAB_REAR, FRONT_LOW, FRONT_TOP, 0, FORWARD, true},
        {0.0f, CAB_REAR, FRONT_LOW, FRONT_TOP, 0, FORWARD, true},
        {-0.095f, CAB_REAR, FRONT_LOW, FRONT_TOP, 0, FORWARD, true},
        {-0.1f, CAB_REAR, FRONT_LOW, FRONT_TOP, 0, FORWARD, true},
        {-0.1f, CAB_REAR, DECK_Y, FRONT_TOP, TURN_END_U, LEFT, false},
        {-0.1f, 0.4449f, DECK_Y, RAISED_TOP, TURN_END_U + leftU * (CAB_REAR - 0.4449f), LEFT, false},
        {-0.1f, RAISED_CORNER_Z, DECK_Y, RAISED_TOP, LEFT_END_U, LEFT, false},
        {-0.1f, RAISED_CORNER_Z, REAR_LOW, RAISED_TOP, 0, BACK, true},
        {-0.095f, RAISED_REAR, REAR_LOW, RAISED_TOP, 0, BACK, true},
        {0.095f, RAISED_REAR, REAR_LOW, RAISED_TOP, 0, BACK, true},
        {0.1f, RAISED_CORNER_Z, REAR_LOW, RAISED_TOP, 0, BACK, true},
        {0.1f, RAISED_CORNER_Z, DECK_Y, RAISED_TOP, LEFT_END_U, RIGHT, false},
        {0.1f, 0.3883f, DECK_Y, RAISED_TOP, LEFT_END_U - rightU * (0.3883f - RAISED_CORNER_Z), RIGHT, false},
    };
    Mesh m;
    for (const Pair& p : pairs) {
        if (p.flat) {
            Put(m, {p.x, p.low, p.z}, p.n, FLAT_U, 0.0078f);
            Put(m, {p.x, p.high, p.z}, p.n, FLAT_U, 0.0078f);
        } else {
            Put(m, {p.x, p.low, p.z}, p.n, p.u, RaisedV(p.low));
            Put(m, {p.x, p.high, p.z}, p.n, p.u, RaisedV(p.high));
        }
    }
    return m;
}

// From the front face's top edge up to the wall top.
Mesh RaisedFrontBevel()
{
    const struct {
        float x, upperX;
        V3 n;
    } pairs[4] = {{0.08f, 0.0826f, RIGHT}, {0.075f, 0.0776f, FORWARD}, {-0.095f, -0.095f, FORWARD}, {-0.1f, -0.1f, LEFT}};
    Mesh m;
    for (const auto& p : pairs) {
        Put(m, {p.x, 0.4f, CAB_REAR}, p.n, FLAT_U, 0.0078f);
        Put(m, {p.upperX, RAISED_TOP, 0.4449f}, p.n, FLAT_U, 0.0078f);
    }
    return m;
}

// Around the roof: wall top, then the roof edge set in by 0.005.
Mesh RaisedRoofBevel()
{
    const struct {
        V3 top, edge, n;
    } pairs[10] = {
        {{0.1f, RAISED_TOP, 0.3883f}, {0.095f, RAISED_ROOF, 0.3883f}, RIGHT},
        {{0.0826f, RAISED_TOP, 0.4449f}, {0.0791f, RAISED_ROOF, 0.4399f}, RIGHT},
        {{0.0776f, RAISED_TOP, 0.4449f}, {0.0776f, RAISED_ROOF, 0.4399f}, FORWARD},
        {{-0.095f, RAISED_TOP, 0.4449f}, {-0.095f, RAISED_ROOF, 0.4399f}, FORWARD},
        {{-0.1f, RAISED_TOP, 0.4449f}, {-0.095f, RAISED_ROOF, 0.4399f}, LEFT},
        {{-0.1f, RAISED_TOP, RAISED_CORNER_Z}, {-0.095f, RAISED_ROOF, RAISED_CORNER_Z}, LEFT},
        {{-0.095f, RAISED_TOP, RAISED_REAR}, {-0.095f, RAISED_ROOF, RAISED_CORNER_Z}, BACK},
        {{0.095f, RAISED_TOP, RAISED_REAR}, {0.095f, RAISED_ROOF, RAISED_CORNER_Z}, BACK},
        {{0.1f, RAISED_TOP, RAISED_CORNER_Z}, {0.095f, RAISED_ROOF, RAISED_CORNER_Z}, RIGHT},
        {{0.1f, RAISED_TOP, 0.3883f}, {0.095f, RAISED_ROOF, 0.3883f}, RIGHT},
    };
    Mesh m;
    for (const auto& p : pairs) {
        Put(m, p.top, p.n, BEVEL_U, BEVEL_V_OUTER);
        Put(m, p.edge, UP, BEVEL_U, BEVEL_V_INNER);
    }
    return m;
}

Mesh RaisedRoof()
{
    const struct {
        float z, left, right, u;
    } rows[3] = {{0.4399f, -0.095f, 0.0791f, 0.8438f}, {0.3883f, -0.095f, 0.095f, 0.8438f},
                 {RAISED_CORNER_Z, -0.095f, 0.095f, 0.959f}};
    Mesh m;
    for (const auto& r : rows) {
        Put(m, {r.left, RAISED_ROOF, r.z}, UP, r.u, 0.5586f);
        Put(m, {r.right, RAISED_ROOF, r.z}, UP, r.u, 0.3594f);
    }
    return m;
}

constexpr float FAN_Z = 0.3732f, FAN_R = 0.0667f, FAN_TOP = 0.4306f;
constexpr float FAN_U = 0.2015f, FAN_V = 0.4263f, FAN_IMAGE_U = 0.0342f, FAN_IMAGE_V = 0.0684f;
constexpr int FAN_POINTS = 17;  // the 17th repeats the first

Mesh FanRing()
{
    Mesh m;
    for (int i = 0; i < FAN_POINTS; ++i) {
        const float a = RingAngle(i, 8, -QUARTER_TURN);
        const float c = std::cos(a), s = std::sin(a);
        Put(m, {FAN_R * c, RAISED_ROOF, FAN_Z + FAN_R * s}, {c, 0, s}, FLAT_U, 0.0078f);
        Put(m, {FAN_R * c, FAN_TOP, FAN_Z + FAN_R * s}, {c, 0, s}, FLAT_U, 0.0078f);
    }
    return m;
}

// The disc, clockwise seen from above; `imageTurn` turns the picture.
Mesh FanDisc(float imageTurn)
{
    Mesh m;
    Put(m, {0, FAN_TOP, FAN_Z}, UP, FAN_U, FAN_V);
    for (int i = 0; i < FAN_POINTS; ++i) {
        const float a = RingAngle(i, 8, 0.0f);
        Put(m, {FAN_R * std::cos(a), FAN_TOP, FAN_Z - FAN_R * std::sin(a)}, UP,
            FAN_U + FAN_IMAGE_U * std::cos(a + imageTurn), FAN_V + FAN_IMAGE_V * std::sin(a + imageTurn));
    }
    return m;
}

// ---- exhaust stack ----------------------------------------------------------------

constexpr float STACK_Z = -0.3f, STACK_TOP = 0.405f, STACK_DEPTH = 0.0075f;
struct StackPoint {
    float dx, dz;
    V3 n;
};
// An oval whose ends are rounded about (+-0.0176, 0); the first point again closes it.
constexpr StackPoint STACK_OUTLINE[13] = {
    {0.0176f, 0.0176f, {0, 0, 1}},    {0.0279f, 0.0141f, {1, 0, 1}},   {0.0342f, 0.0054f, {1, 0, 0}},
    {0.0342f, -0.0054f, {1, 0, 0}},   {0.0279f, -0.0141f, {1, 0, -1}}, {0.0176f, -0.0176f, {0, 0, -1}},
    {-0.0176f, -0.0176f, {0, 0, -1}}, {-0.0279f, -0.0141f, {-1, 0, -1}}, {-0.0342f, -0.0054f, {-1, 0, 0}},
    {-0.0342f, 0.0054f, {-1, 0, 0}},  {-0.0279f, 0.0141f, {-1, 0, 1}},  {-0.0176f, 0.0176f, {0, 0, 1}},
    {0.0176f, 0.0176f, {0, 0, 1}},
};

Mesh StackWall()
{
    Mesh m;
    for (const StackPoint& p : STACK_OUTLINE) {
        Put(m, {p.dx, STACK_TOP, STACK_Z + p.dz}, p.n, FLAT_U, 0.1465f);
        Put(m, {p.dx, STACK_TOP - STACK_DEPTH, STACK_Z + p.dz}, p.n, FLAT_U, 0.1465f);
    }
    return m;
}

// Each outline point after a hub at the centre of its rounded end.
Mesh StackTop()
{
    Mesh m;
    for (int k = 0; k < 13; ++k) {
        const float hubX = (k < 6 || k == 12) ? 0.0176f : -0.0176f;
        Put(m, {hubX, STACK_TOP, STACK_Z}, UP, 0.165f, 0.3672f);
        Put(m, {STACK_OUTLINE[k].dx, STACK_TOP, STACK_Z + STACK_OUTLINE[k].dz}, UP, 0.165f, 0.416f);
    }
    return m;
}

// ---- long hood ----------------------------------------------------------------------

constexpr float LONG_FRONT = 0.1569f;
// Cross-section, right half from the foot to the crown: x, y, the rear end z.
constexpr float LONG_SECTION[6][3] = {{0.1f, DECK_Y, -0.8364f},    {0.1f, 0.3815f, -0.828f},
                                      {0.095f, 0.3875f, -0.8271f}, {0.0637f, 0.3944f, -0.8337f},
                                      {0.032f, 0.3986f, -0.8377f}, {0.0f, 0.4f, -0.8391f}};
// The end wall: right half from x 0.1 to the centre: foot z, top y and z.
constexpr float END_WALL[5][4] = {{0.1f, -0.8364f, 0.3815f, -0.828f},   {0.095f, -0.8424f, 0.3805f, -0.8341f},
                                  {0.0637f, -0.8493f, 0.3874f, -0.8407f}, {0.032f, -0.8535f, 0.3916f, -0.8447f},
                                  {0.0f, -0.8549f, 0.393f, -0.8461f}};
// Points 0..10 across from the left foot to the right foot.
int AcrossIndex(int k) { return k <= 5 ? k : 10 - k; }
float AcrossSign(int k) { return k <= 5 ? -1.0f : 1.0f; }
int EndWallIndex(int k) { return k <= 4 ? k : 8 - k; }
float EndWallSign(int k) { return k <= 4 ? -1.0f : 1.0f; }

// v runs once across the section by arc length between its anchors: the
// feet, the eaves and the crown.
Mesh LongHood()
{
    const float anchorV[5] = {0.6406f, 0.4277f, 0.3203f, 0.2149f, 0.002f};  // left foot, eave, crown, eave, right foot
    const int anchorPoint[5] = {0, 1, 5, 9, 10};
    float arc[11] = {};
    for (int k = 1; k < 11; ++k) {
        const float* a = LONG_SECTION[AcrossIndex(k - 1)];
        const float* b = LONG_SECTION[AcrossIndex(k)];
        arc[k] = arc[k - 1] + std::hypot(AcrossSign(k) * b[0] - AcrossSign(k - 1) * a[0], b[1] - a[1]);
    }
    Mesh m;
    for (int k = 0; k < 11; ++k) {
        int seg = 0;
        while (seg < 3 && k > anchorPoint[seg + 1]) ++seg;
        const float t = (arc[k] - arc[anchorPoint[seg]]) / (arc[anchorPoint[seg + 1]] - arc[anchorPoint[seg]]);
        const float v = Lerp(anchorV[seg], anchorV[seg + 1], t);
        const float* p = LONG_SECTION[AcrossIndex(k)];
        const float x = AcrossSign(k) * p[0];
        const V3 n = k <= 1 ? LEFT : k >= 9 ? RIGHT : UP;
        Put(m, {x, p[1], p[2]}, n, 0.3438f + 0.5f * (LONG_FRONT - p[2]), v);
        Put(m, {x, p[1], LONG_FRONT}, n, 0.3438f, v);
    }
    return m;
}

Mesh LongHoodBevel()
{
    Mesh m;
    for (int k = 0; k < 9; ++k) {
        const float* w = END_WALL[EndWallIndex(k)];
        const float s = EndWallSign(k);
        const int edge = EndWallIndex(k) == 0 ? 1 : EndWallIndex(k);  // the eave corner joins the roof's first edge point
        const float* r = LONG_SECTION[edge + 1];
        const V3 n = k == 0 ? LEFT : k == 8 ? RIGHT : BACK;
        Put(m, {s * w[0], w[2], w[3]}, n, BEVEL_U, BEVEL_V_OUTER);
        Put(m, {s * r[0], r[1], r[2]}, UP, BEVEL_U, BEVEL_V_INNER);
    }
    return m;
}

// Curved in plan and leaning toward +z as it rises.
Mesh EndWall()
{
    Mesh m;
    for (int k = 0; k < 9; ++k) {
        const float* w = END_WALL[EndWallIndex(k)];
        const float x = EndWallSign(k) * w[0];
        const V3 n = k == 0 ? LEFT : k == 8 ? RIGHT : BACK;
        const float v = Lerp(0.3539f, 0.1589f, (x + 0.1f) / 0.2f);
        Put(m, {x, DECK_Y, w[1]}, n, 0.958f, v);
        Put(m, {x, w[2], w[3]}, n, 0.9590f - 0.5f * (w[2] - DECK_Y), v);
    }
    return m;
}

// A lamp face: a quad facing along `facing` (+1 toward +z).
Mesh LampFace(float z, float bottom, float facing)
{
    constexpr float X = 0.0333f, HEIGHT = 0.0333f;
    Mesh m;
    for (int k = 0; k < 2; ++k) {
        const float x = (k == 0 ? -X : X) * -facing;
        const float u = k == 0 ? 0.0f : 0.0322f;
        Put(m, {x, bottom, z}, {0, 0, facing}, u, 0.5928f);
        Put(m, {x, bottom + HEIGHT, z}, {0, 0, facing}, u, 0.5576f);
    }
    return m;
}

Mesh RearHousing()
{
    constexpr float X = 0.0313f, LOW = 0.3503f, HIGH = 0.3835f, OUT = -0.8575f, IN = -0.8349f;
    const struct {
        float x, y;
        V3 n;
        float v;
    } places[8] = {{-X, LOW, LEFT, 0.0078f},  {-X, HIGH, LEFT, 0.0078f}, {-X, HIGH, UP, 0.0527f}, {X, HIGH, UP, 0.0527f},
                   {X, HIGH, RIGHT, 0.0078f}, {X, LOW, RIGHT, 0.0078f},  {X, LOW, {}, 0.0078f},   {-X, LOW, {}, 0.0078f}};
    Mesh m;
    for (const auto& p : places) {
        Put(m, {p.x, p.y, OUT}, p.n, FLAT_U, p.v);
        Put(m, {p.x, p.y, IN}, p.n, FLAT_U, p.v);
    }
    return m;
}

// ---- cab ---------------------------------------------------------------------

constexpr float CAB_FRONT = 0.6463f, CAB_V_POINT = 0.6746f;  // front wall; its V point on the centre line
float CabFrontZ(float x) { return x == 0 ? CAB_V_POINT : CAB_FRONT; }
// The cab's roof line by x: (0.15, 0.3341), (0.095, 0.3891), (0.08, 0.3908), (0, 0.4).
float CabRoof(float x)
{
    const float a = std::fabs(x);
    if (a == 0.15f) return 0.3341f;
    if (a == 0.095f) return 0.3891f;
    if (a == 0.08f) return 0.3908f;
    return 0.4f;
}
constexpr float CAB_X[7] = {0.15f, 0.095f, 0.08f, 0.0f, -0.08f, -0.095f, -0.15f};
constexpr float INTERIOR_FLOOR = 0.2644f, INTERIOR_CEILING = 0.3891f;
float InteriorTop(float x) { return std::fabs(x) == 0.15f ? 0.3341f : INTERIOR_CEILING; }
float InteriorV(float y) { return 0.6406f - (y - INTERIOR_FLOOR); }

Mesh InteriorFront()
{
    Mesh m;
    for (float x : CAB_X) {
        const float u = 0.2039f - 0.5f * x;
        Put(m, {x, InteriorTop(x), CabFrontZ(x)}, {}, u, InteriorV(InteriorTop(x)));
        Put(m, {x, INTERIOR_FLOOR, CabFrontZ(x)}, {}, u, InteriorV(INTERIOR_FLOOR));
    }
    return m;
}

// Round the band's cross-section, seen from inside: right wall, ceiling,
// left wall, floor.
Mesh InteriorBand()
{
    const float section[13][2] = {{0.15f, INTERIOR_FLOOR},  {0.15f, 0.3341f},           {0.095f, INTERIOR_CEILING},
                                  {0.08f, INTERIOR_CEILING}, {0.0f, INTERIOR_CEILING},   {-0.08f, INTERIOR_CEILING},
                                  {-0.095f, INTERIOR_CEILING}, {-0.15f, 0.3341f},        {-0.15f, INTERIOR_FLOOR},
                                  {-0.08f, INTERIOR_FLOOR}, {0.0f, INTERIOR_FLOOR},      {0.08f, INTERIOR_FLOOR},
                                  {0.15f, INTERIOR_FLOOR}};
    Mesh m;
    for (const auto& p : section) {
        const float v = 0.6406f - 0.559f * (p[1] - INTERIOR_FLOOR);
        Put(m, {p[0], p[1], CAB_REAR}, {}, 0.0362f, v);
        Put(m, {p[0], p[1], CabFrontZ(p[0])}, {}, 0.1289f, v);
    }
    return m;
}

// Just inside the rear wall, facing into the cab.
Mesh InteriorRear()
{
    Mesh m;
    for (float x : {-0.15f, -0.095f, 0.095f, 0.15f}) {
        const float u = Lerp(0.2471f, 0.2803f, (x + 0.15f) / 0.3f);
        Put(m, {x, InteriorTop(x), 0.4533f}, {}, u, InteriorV(InteriorTop(x)));
        Put(m, {x, INTERIOR_FLOOR, CAB_REAR}, {}, u, InteriorV(INTERIOR_FLOOR));
    }
    return m;
}

float CabWallV(float y) { return 0.4785f - (y - DECK_Y); }

Mesh CabFront()
{
    Mesh m;
    for (float x : CAB_X) {
        const float u = 0.2039f - 0.5f * x;
        Put(m, {x, DECK_Y, CabFrontZ(x)}, FORWARD, u, CabWallV(DECK_Y));
        Put(m, {x, CabRoof(x), CabFrontZ(x)}, FORWARD, u, CabWallV(CabRoof(x)));
    }
    return m;
}

// A piece of the rear wall, pairs (deck, roof line) from its left edge.
Mesh CabRearPiece(std::initializer_list<float> xs, float u0, float u1)
{
    const float left = *xs.begin(), right = *(xs.end() - 1);
    Mesh m;
    for (float x : xs) {
        const float u = Lerp(u0, u1, (x - left) / (right - left));
        Put(m, {x, DECK_Y, CAB_REAR}, BACK, u, CabWallV(DECK_Y));
        Put(m, {x, CabRoof(x), CAB_REAR}, BACK, u, CabWallV(CabRoof(x)));
    }
    return m;
}

// Left foot, over the roof, right foot; each eave point twice, with the
// wall's normal and with the roof's.
Mesh CabShell()
{
    const struct {
        float x, y;
        V3 n;
        float v;
    } section[11] = {{-0.15f, DECK_Y, LEFT, 0.2422f},  {-0.15f, 0.3341f, LEFT, 0.0742f}, {-0.15f, 0.3341f, UP, 0.0742f},
                     {-0.095f, 0.3891f, UP, 0.0f},     {-0.08f, 0.3908f, UP, 0.0f},     {0.0f, 0.4f, UP, 0.0f},
                     {0.08f, 0.3908f, UP, 0.0f},       {0.095f, 0.3891f, UP, 0.0f},     {0.15f, 0.3341f, UP, 0.0742f},
                     {0.15f, 0.3341f, RIGHT, 0.0742f}, {0.15f, DECK_Y, RIGHT, 0.2422f}};
    Mesh m;
    for (const auto& p : section) {
        Put(m, {p.x, p.y, CAB_REAR}, p.n, 0.0654f, p.v);
        Put(m, {p.x, p.y, CabFrontZ(p.x)}, p.n, 0.1611f, p.v);
    }
    return m;
}

// An open sleeve from the cab front's V out to z 0.69, pairs (out, in).
Mesh FrontHousing()
{
    constexpr float X = 0.0313f, LOW = 0.3634f, HIGH = 0.3966f, OUT = 0.69f;
    const struct {
        float x, y;
        V3 n;
        float v;
    } places[10] = {{X, LOW, RIGHT, 0.0078f}, {X, HIGH, RIGHT, 0.0078f}, {X, HIGH, UP, 0.0527f},  {0, HIGH, UP, 0.0527f},
                    {-X, HIGH, UP, 0.0527f},  {-X, HIGH, LEFT, 0.0078f}, {-X, LOW, LEFT, 0.0078f}, {-X, LOW, {}, 0.0078f},
                    {0, LOW, {}, 0.0078f},    {X, LOW, {}, 0.0078f}};
    Mesh m;
    for (const auto& p : places) {
        const float in = p.x == 0 ? CAB_V_POINT : 0.6635f;
        Put(m, {p.x, p.y, OUT}, p.n, FLAT_U, p.v);
        Put(m, {p.x, p.y, in}, p.n, FLAT_U, p.v);
    }
    return m;
}

// A W-shaped band, laid from -x to +x facing down, then back facing up.
Mesh Shelf()
{
    const float profile[7][2] = {{-0.0273f, 0.3729f}, {-0.0195f, 0.367f}, {-0.0078f, 0.367f}, {0.0f, 0.3729f},
                                 {0.0078f, 0.367f},   {0.0195f, 0.367f},  {0.0273f, 0.3729f}};
    Mesh m;
    for (int k = 0; k < 7; ++k) {
        const V3 n = k == 0 ? LEFT : k == 6 ? RIGHT : V3{};
        Put(m, {profile[k][0], profile[k][1], 0.7067f}, n, FLAT_U, 0.0078f);
        Put(m, {profile[k][0], profile[k][1], 0.69f}, n, FLAT_U, 0.0078f);
    }
    for (int k = 6; k >= 0; --k) {
        const bool crest = profile[k][1] > 0.37f;
        Put(m, {profile[k][0], profile[k][1], 0.7067f}, crest ? V3{} : UP, FLAT_U, 0.0547f);
        Put(m, {profile[k][0], profile[k][1], 0.69f}, crest ? V3{} : UP, FLAT_U, 0.0547f);
    }
    return m;
}

// The ground shadow: normals and colour only; UpdateLoco101Shadow writes
// the positions before every draw.
template <int N>
void ShadowPart(MeshWriter& out)
{
    Placeholder(out, N, FlatColour(FLAT_U, 0.0215f));
}

Mesh RightHosePlate() { return MovedX(HosePlate(), HOSE_SHIFT); }
Mesh RightHoseRim() { return MovedX(HoseRim(), HOSE_SHIFT); }
Mesh RearRightHosePlate() { return Turned(HosePlate()); }
Mesh RearRightHoseRim() { return Turned(HoseRim()); }
Mesh RearLeftHosePlate() { return Turned(RightHosePlate()); }
Mesh RearLeftHoseRim() { return Turned(RightHoseRim()); }
Mesh Fan() { return FanDisc(0.0f); }
Mesh FanTurned() { return FanDisc(QUARTER_TURN); }
Mesh RearLamp() { return LampFace(-0.8575f, 0.3502f, -1.0f); }
Mesh FrontLamp() { return LampFace(0.69f, 0.3633f, 1.0f); }
Mesh CabRearLeft() { return CabRearPiece({-0.15f, -0.095f}, 0.2803f, 0.3066f); }
Mesh CabRearRight() { return CabRearPiece({0.08f, 0.095f, 0.15f}, 0.3076f, 0.3426f); }

const Loco101Part PARTS[] = {
    {48, 8, PART_STRIP, Part<Plate>},
    {49, 8, PART_STRIP, Part<HosePlate>},
    {50, 10, PART_STRIP, Part<HoseRim>},
    {51, 8, PART_STRIP, Part<RightHosePlate>},
    {52, 10, PART_STRIP, Part<RightHoseRim>},
    {53, 8, PART_STRIP, Part<RearRightHosePlate>},
    {54, 10, PART_STRIP, Part<RearRightHoseRim>},
    {55, 8, PART_STRIP, Part<RearLeftHosePlate>},
    {56, 10, PART_STRIP, Part<RearLeftHoseRim>},
    {57, 4, PART_STRIP, ShadowPart<4>},
    {58, 10, PART_STRIP, ShadowPart<10>},
    {59, 14, PART_STRIP, Part<ShortHoodRoof>},
    {60, 28, PART_STRIP, Part<ShortHoodWalls>},
    {61, 26, PART_STRIP, Part<ShortHoodBevel>},
    {62, 8, PART_STRIP, Part<CornerBoxSides>},
    {63, 8, PART_STRIP, Part<CornerBoxBevel>},
    {64, 4, PART_STRIP, Part<CornerBoxLid>},
    {65, 32, PART_STRIP, Part<RaisedWalls>},
    {66, 8, PART_STRIP, Part<RaisedFrontBevel>},
    {67, 20, PART_STRIP, Part<RaisedRoofBevel>},
    {68, 6, PART_STRIP, Part<RaisedRoof>},
    {69, 34, PART_STRIP, Part<FanRing>},
    {70, 18, PART_FAN, Part<Fan>},
    {71, 18, PART_FAN, Part<FanTurned>},
    {72, 26, PART_STRIP, Part<StackWall>},
    {73, 26, PART_STRIP, Part<StackTop>},
    {74, 22, PART_STRIP, Part<LongHood>},
    {75, 18, PART_STRIP, Part<LongHoodBevel>},
    {76, 18, PART_STRIP, Part<EndWall>},
    {77, 4, PART_STRIP, Part<RearLamp>},
    {78, 16, PART_STRIP, Part<RearHousing>},
    {79, 14, PART_STRIP, Part<InteriorFront>},
    {80, 26, PART_STRIP, Part<InteriorBand>},
    {81, 8, PART_STRIP, Part<InteriorRear>},
    {82, 14, PART_STRIP, Part<CabFront>},
    {83, 4, PART_STRIP, Part<CabRearLeft>},
    {84, 6, PART_STRIP, Part<CabRearRight>},
    {85, 22, PART_STRIP, Part<CabShell>},
    {86, 4, PART_STRIP, Part<FrontLamp>},
    {87, 20, PART_STRIP, Part<FrontHousing>},
    {88, 28, PART_STRIP, Part<Shelf>},
};

}  // namespace

std::span<const Loco101Part> Loco101BodyParts() { return PARTS; }
