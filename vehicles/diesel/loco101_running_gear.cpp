// The diesel locomotive's running gear and underframe, slots 0..47: the
// wheel (wheel frame), the two bogies (bogie frame), and in the body frame
// the underbody panels, fuel tank, end beams and ploughs, corner steps,
// couplers, the under-deck cylinder, the deck with its edges and the
// end-platform blocks.
#include <cmath>

#include "core/angles.h"
#include "vehicles/diesel/loco101_model_kit.h"

namespace {

// Flat colours of the texture's right-most column.
constexpr float FLAT_U = 0.9961f;

// ---- wheel --------------------------------------------------------------

constexpr float WHEEL_FACE_X = -0.0106f;    // outer face; the flange plane is x = 0
constexpr float WHEEL_FACE_HALF = 0.0556f;  // the outer face's half side
constexpr float TREAD_RADIUS = 0.0546f, FLANGE_RADIUS = 0.0601f;
constexpr int RING_POINTS = 25;             // i = 0..24, the last at 2 pi closes the ring

// A square in the plane x = px as pairs (bottom, top) at z0 then z1.
Mesh WheelSquare(float px, float half, float z0, float z1, V3 n, float u0, float u1)
{
    Mesh m;
    for (int k = 0; k < 2; ++k) {
        const float z = k ? z1 : z0, u = k ? u1 : u0;
        Put(m, {px, -half, z}, n, u, 0.7969f);
        Put(m, {px, half, z}, n, u, 0.6738f);
    }
    return m;
}

// Tread (x from the outer face to the flange plane) or flange ring (in the
// flange plane, from the tread radius out).
Mesh WheelRing(bool flange)
{
    Mesh m;
    for (int i = 0; i < RING_POINTS; ++i) {
        const float a = RingAngle(i, 12, 0.0f);
        const float s = std::sin(a), c = std::cos(a);
        const V3 n{0, s, c};
        if (flange) {
            Put(m, {0, TREAD_RADIUS * s, TREAD_RADIUS * c}, n, 0.996f, 0.0371f);
            Put(m, {0, FLANGE_RADIUS * s, FLANGE_RADIUS * c}, n, 0.996f, 0.0371f);
        } else {
            Put(m, {WHEEL_FACE_X, TREAD_RADIUS * s, TREAD_RADIUS * c}, n, 0.996f, 0.1016f);
            Put(m, {0, TREAD_RADIUS * s, TREAD_RADIUS * c}, n, 0.996f, 0.1016f);
        }
    }
    return m;
}

// ---- bogies -------------------------------------------------------------

// The inner frame: on each side an upper and a longer lower plate.
Mesh BogieFrame()
{
    Mesh m;
    for (float x : {0.0565f, -0.0565f}) {
        for (float y : {0.1667f, 0.09f}) {
            Put(m, {x, y, 0.1742f}, {}, 0.996f, 0.084f);
            Put(m, {x, y, -0.12f}, {}, 0.996f, 0.084f);
        }
        for (float y : {0.09f, 0.03f}) {
            Put(m, {x, y, 0.1742f}, {}, 0.996f, 0.084f);
            Put(m, {x, y, -0.2089f}, {}, 0.996f, 0.084f);
        }
    }
    return m;
}

// Front bogie, left side frame: the inner plate seen from both sides.
Mesh SideFrameInner()
{
    constexpr float X = -0.09f, BOTTOM = 0.0277f, TOP = 0.1044f, V_TOP = 0.7148f, V_BOTTOM = 0.793f;
    struct Place {
        float z, u;
        V3 n;
    };
    const Place places[4] = {{-0.2859f, 0.4736f, {}}, {0.2328f, 0.7334f, {}},  // seen from inside
                             {0.2328f, 0.2139f, {-1, 0, 0}}, {-0.2859f, 0.4736f, {-1, 0, 0}}};
    Mesh m;
    for (const Place& p : places) {
        Put(m, {X, BOTTOM, p.z}, p.n, p.u, V_BOTTOM);
        Put(m, {X, TOP, p.z}, p.n, p.u, V_TOP);
    }
    return m;
}

// Front bogie, left side frame: the outer plate, seen from outside.
Mesh SideFrameOuter()
{
    constexpr float X = -0.105f, BOTTOM = 0.0377f, TOP = 0.1243f;
    Mesh m;
    for (auto [z, u] : {std::pair{0.195f, 0.0f}, std::pair{-0.2299f, 0.2139f}}) {
        Put(m, {X, BOTTOM, z}, {-1, 0, 0}, u, 0.8047f);
        Put(m, {X, TOP, z}, {-1, 0, 0}, u, 0.7148f);
    }
    return m;
}

// ---- underbody, tank, cross strips ------------------------------------------

// Left underbody panel: outside face, then inside face, each showing its
// half-picture twice, mirrored about z = 0.
Mesh UnderbodyPanel()
{
    constexpr float X = -0.061f, TOP = 0.1487f, END = 0.8539f;
    const float zs[2][3] = {{END, 0, -END}, {-END, 0, END}};
    const float middleU[2] = {0.0f, 0.8525f};
    Mesh m;
    for (int pass = 0; pass < 2; ++pass)
        for (float z : zs[pass]) {
            const float u = z == 0 ? middleU[pass] : 0.4258f;
            Put(m, {X, 0, z}, {-1, 0, 0}, u, 0.9551f);
            Put(m, {X, TOP, z}, {-1, 0, 0}, u, 0.8086f);
        }
    return m;
}

constexpr float TANK_X = 0.1376f, TANK_TOP = 0.1255f, TANK_BOTTOM = 0.0505f, TANK_Z = 0.1833f;

// Left side, bottom, right side: pairs (z +, z -).
Mesh TankSides()
{
    const struct {
        float x, y, u;
    } edges[4] = {{-TANK_X, TANK_TOP, 0.9619f}, {-TANK_X, TANK_BOTTOM, 1.0f}, {TANK_X, TANK_BOTTOM, 1.0f},
                  {TANK_X, TANK_TOP, 0.9619f}};
    Mesh m;
    for (const auto& e : edges) {
        const V3 n{e.x < 0 ? -1.0f : 1.0f, 0, 0};
        Put(m, {e.x, e.y, TANK_Z}, n, e.u, 0.5215f);
        Put(m, {e.x, e.y, -TANK_Z}, n, e.u, 0.1563f);
    }
    return m;
}

// Front end, top, rear end: pairs (left, right).
Mesh TankEnds()
{
    const struct {
        float y, z;
    } edges[4] = {{TANK_BOTTOM, TANK_Z}, {TANK_TOP, TANK_Z}, {TANK_TOP, -TANK_Z}, {TANK_BOTTOM, -TANK_Z}};
    Mesh m;
    for (const auto& e : edges) {
        Put(m, {-TANK_X, e.y, e.z}, {-1, 0, 0}, 0.0625f, 0.0332f);
        Put(m, {TANK_X, e.y, e.z}, {1, 0, 0}, 0.0625f, 0.1445f);
    }
    return m;
}

Mesh CrossStrip(float z)
{
    Mesh m;
    for (float x : {-0.061f, 0.061f, -0.061f}) {
        Put(m, {x, 0.021f, z}, {}, FLAT_U, 0.0859f);
        Put(m, {x, 0.0285f, z}, {}, FLAT_U, 0.0859f);
    }
    return m;
}

// ---- ends of the underframe ---------------------------------------------

// Up the outer face (a lower panel under a full-width upper panel), then
// down the inner face 0.001 behind it.
Mesh EndBeam()
{
    const struct {
        float halfX, y, uLeft, uRight, v;
    } outer[4] = {{0.1376f, 0.0539f, 0.985f, 0.848f, 0.1152f},
                  {0.1376f, 0.1228f, 0.985f, 0.848f, 0.0439f},
                  {0.15f, 0.1228f, 0.9912f, 0.8418f, 0.0439f},
                  {0.15f, 0.1667f, 0.9912f, 0.8418f, 0.0f}};
    const struct {
        float halfX, y;
    } inner[4] = {{0.15f, 0.1667f}, {0.15f, 0.1228f}, {0.1376f, 0.1228f}, {0.1376f, 0.0163f}};
    Mesh m;
    for (const auto& p : outer) {
        const V3 n = m.empty() ? V3{0, 0, 1} : V3{};  // only the first pair carries the face's normal
        Put(m, {-p.halfX, p.y, 0.8549f}, n, p.uLeft, p.v);
        Put(m, {p.halfX, p.y, 0.8549f}, n, p.uRight, p.v);
    }
    for (const auto& p : inner) {
        Put(m, {-p.halfX, p.y, 0.8539f}, {}, FLAT_U, 0.0859f);
        Put(m, {p.halfX, p.y, 0.8539f}, {}, FLAT_U, 0.0859f);
    }
    return m;
}

Mesh PloughTop()
{
    Mesh m;
    const float corners[4][2] = {{0.1376f, 0.8549f}, {-0.1376f, 0.8549f}, {0.0459f, 0.866f}, {-0.0459f, 0.866f}};
    for (const auto& c : corners) Put(m, {c[0], 0.0539f, c[1]}, {0, 1, 0}, FLAT_U, 0.1172f);
    return m;
}

// From the right back corner to the left: a closing triangle each side and
// three front facets that lean back toward the top.
Mesh PloughFaces()
{
    const struct {
        float x, yBottom, zBottom, zTop, u;
    } pairs[8] = {
        {0.1376f, 0.0163f, 0.8549f, 0.8549f, 0.8428f},   {0.1376f, 0.0143f, 0.8737f, 0.8549f, 0.8428f},
        {0.1376f, 0.0143f, 0.8737f, 0.8549f, 0.8428f},   {0.0459f, 0.0143f, 0.8848f, 0.866f, 0.8916f},
        {-0.0459f, 0.0143f, 0.8848f, 0.866f, 0.9414f},   {-0.1376f, 0.0143f, 0.8737f, 0.8549f, 0.9912f},
        {-0.1376f, 0.0143f, 0.8737f, 0.8549f, 0.9912f},  {-0.1376f, 0.0163f, 0.8549f, 0.8549f, 0.9912f},
    };
    Mesh m;
    for (int k = 0; k < 8; ++k) {
        const V3 n = k < 2 ? V3{1, 0, 0} : k < 6 ? V3{0, 0, 1} : V3{-1, 0, 0};
        Put(m, {pairs[k].x, pairs[k].yBottom, pairs[k].zBottom}, n, pairs[k].u, 0.1543f);
        Put(m, {pairs[k].x, 0.0539f, pairs[k].zTop}, n, pairs[k].u, 0.1172f);
    }
    return m;
}

// Right front corner step: down the outside, then up the inside.
Mesh CornerStep()
{
    const struct {
        float x, y, u;
    } places[7] = {{0.1499f, 0.1547f, 0.8388f}, {0.1499f, 0.1228f, 0.8564f}, {0.1376f, 0.1228f, 0.8564f},
                   {0.1376f, 0.0163f, 0.9111f}, {0.1376f, 0.0163f, 0.9111f}, {0.1376f, 0.1228f, 0.9667f},
                   {0.1499f, 0.1228f, 0.9667f}};
    Mesh m;
    for (int k = 0; k < 7; ++k) {
        const V3 n = k < 4 ? V3{1, 0, 0} : V3{};
        Put(m, {places[k].x, places[k].y, 0.7648f}, n, places[k].u, 0.6504f);
        Put(m, {places[k].x, places[k].y, 0.8549f}, n, places[k].u, 0.5625f);
    }
    return m;
}

// ---- couplers --------------------------------------------------------------

constexpr float COUPLER_FACE = 0.915f;
// Distances behind the face: shank root, shank end, head back, head front, nose.
constexpr float COUPLER_BACK[5] = {0.06f, 0.032f, 0.024f, 0.008f, 0.0f};

Mesh CouplerTop()
{
    const struct {
        float halfX, y, u, vRight, vLeft;
    } places[5] = {{0.008f, 0.11f, 0.9697f, 0.6211f, 0.5909f},
                   {0.008f, 0.11f, 0.9697f, 0.6211f, 0.5909f},
                   {0.016f, 0.1175f, 0.9766f, 0.5778f, 0.6363f},
                   {0.016f, 0.1175f, 0.9912f, 0.5778f, 0.6363f},
                   {0.008f, 0.1175f, 1.0f, 0.6211f, 0.5909f}};
    Mesh m;
    for (int k = 0; k < 5; ++k) {
        const float z = COUPLER_FACE - COUPLER_BACK[k];
        Put(m, {places[k].halfX, places[k].y, z}, {0, 1, 0}, places[k].u, places[k].vRight);
        Put(m, {-places[k].halfX, places[k].y, z}, {0, 1, 0}, places[k].u, places[k].vLeft);
    }
    return m;
}

// A band around the top's outline, seen from outside; no bottom face.
Mesh CouplerSides()
{
    const struct {
        float x;
        int along;  // index into COUPLER_BACK
        float v;
    } places[10] = {{0.008f, 0, 0.6423f},  {0.008f, 1, 0.6423f},  {0.016f, 2, 0.6559f},  {0.016f, 3, 0.6871f},
                    {0.008f, 4, 0.7028f},  {-0.008f, 4, 0.734f},  {-0.016f, 3, 0.7496f}, {-0.016f, 2, 0.7809f},
                    {-0.008f, 1, 0.7965f}, {-0.008f, 0, 0.7965f}};
    Mesh m;
    for (int k = 0; k < 10; ++k) {
        const bool shank = places[k].along < 2;
        const V3 n = k < 4 ? V3{1, 0, 0} : k < 6 ? V3{0, 0, 1} : V3{-1, 0, 0};
        const float z = COUPLER_FACE - COUPLER_BACK[places[k].along];
        Put(m, {places[k].x, shank ? 0.0925f : 0.09f, z}, n, 0.9844f, places[k].v);
        Put(m, {places[k].x, shank ? 0.11f : 0.1175f, z}, n, 1.0f, places[k].v);
    }
    return m;
}

// ---- under-deck cylinder ------------------------------------------------------

constexpr float CYLINDER_X = 0.13f, CYLINDER_Y = 0.145f, CYLINDER_R = 0.02f;
constexpr float CYLINDER_FRONT = -0.2f, CYLINDER_REAR = -0.4381f;
constexpr int CYLINDER_RIM = 9;  // the ninth point repeats the first

V3 CylinderRim(float a, float z)
{
    return V3{CYLINDER_X + CYLINDER_R * std::cos(a), CYLINDER_Y + CYLINDER_R * std::sin(a), z};
}

Mesh CylinderCap(bool front)
{
    const float z = front ? CYLINDER_FRONT : CYLINDER_REAR;
    Mesh m;
    Put(m, {CYLINDER_X, CYLINDER_Y, z}, {}, FLAT_U, 0.0703f);
    for (int i = 0; i < CYLINDER_RIM; ++i) {
        const float step = RingAngle(i, 4, 0.0f);
        const float a = front ? -QUARTER_TURN + step : -QUARTER_TURN - step;
        Put(m, CylinderRim(a, z), {}, FLAT_U, 0.0703f);
    }
    return m;
}

Mesh CylinderMantle()
{
    Mesh m;
    for (int i = 0; i < CYLINDER_RIM; ++i) {
        const float a = -QUARTER_TURN + RingAngle(i, 4, 0.0f);
        const V3 n = i == 2 ? V3{1, 0, 0} : V3{};
        const float v = i < 2 ? 0.9883f : 0.9766f;
        Put(m, CylinderRim(a, CYLINDER_FRONT), n, 0.0f, v);
        Put(m, CylinderRim(a, CYLINDER_REAR), n, 0.1182f, v);
    }
    return m;
}

// ---- running board -------------------------------------------------------------

constexpr float DECK_Y = 0.1667f;

// Left deck edge: a band seen from outside, 0.012 deep on the bevelled ends
// and 0.018 along the side.
Mesh DeckEdge()
{
    const struct {
        float x, z, bottom;
        V3 n;
    } pairs[8] = {{-0.0333f, 0.8897f, 0.1547f, {0, 0, 1}},   {-0.1325f, 0.8722f, 0.1547f, {0, 0, 1}},
                  {-0.15f, 0.8549f, 0.1547f, {-1, 0, 0}},    {-0.15f, 0.8549f, 0.1487f, {-1, 0, 0}},
                  {-0.15f, -0.8549f, 0.1487f, {-1, 0, 0}},   {-0.15f, -0.8549f, 0.1547f, {-1, 0, 0}},
                  {-0.1325f, -0.8722f, 0.1547f, {0, 0, -1}}, {-0.0333f, -0.8897f, 0.1547f, {0, 0, -1}}};
    Mesh m;
    for (const auto& p : pairs) {
        Put(m, {p.x, p.bottom, p.z}, p.n, FLAT_U, 0.0371f);
        Put(m, {p.x, DECK_Y, p.z}, p.n, FLAT_U, 0.0371f);
    }
    return m;
}

struct DeckPoint {
    float x, z, u;
};

// v of the deck top by |x|.
float DeckV(float x)
{
    const float a = std::fabs(x);
    if (a == 0.08f) return 0.6409f;
    if (a == 0.15f) return 0.7109f;
    if (a == 0.1325f) return 0.6934f;
    return 0.5957f;  // 0.0333
}

Mesh DeckFan(const DeckPoint (&points)[7])
{
    Mesh m;
    for (int k = 0; k < 7; ++k) {
        const V3 n = (k < 2 || k == 6) ? V3{} : V3{0, 1, 0};
        Put(m, {points[k].x, DECK_Y, points[k].z}, n, points[k].u, DeckV(points[k].x));
    }
    return m;
}

constexpr DeckPoint DECK_LEFT_FRONT[7] = {{-0.08f, 0.8097f, 0.04f},    {-0.08f, 0.6463f, 0.1217f},
                                          {-0.15f, 0.6463f, 0.1217f},  {-0.15f, 0.8549f, 0.0174f},
                                          {-0.1325f, 0.8722f, 0.0088f}, {-0.0333f, 0.8897f, 0.0f},
                                          {-0.0333f, 0.8097f, 0.04f}};
constexpr DeckPoint DECK_RIGHT_FRONT[7] = {{0.08f, 0.8097f, 0.04f},   {0.0333f, 0.8097f, 0.04f},
                                           {0.0333f, 0.8897f, 0.0f},  {0.1325f, 0.8722f, 0.0088f},
                                           {0.15f, 0.8549f, 0.0174f}, {0.15f, 0.713f, 0.0884f},
                                           {0.08f, 0.713f, 0.0884f}};
constexpr DeckPoint DECK_RIGHT_REAR[7] = {{0.08f, -0.8097f, 0.04f},    {0.08f, 0.4532f, 0.6709f},
                                          {0.15f, 0.4532f, 0.6709f},   {0.15f, -0.8549f, 0.0174f},
                                          {0.1325f, -0.8722f, 0.0088f}, {0.0333f, -0.8897f, 0.0f},
                                          {0.0333f, -0.8097f, 0.04f}};

// Front end-platform block: left side, top, right side, seen from outside;
// its end leans out from z 0.8897 at the deck to 0.898 at its top.
Mesh BlockOutside()
{
    constexpr float X = 0.0333f, BACK = 0.8364f, TOP = 0.19f;
    Mesh m;
    const V3 left{-1, 0, 0}, up{0, 1, 0}, right{1, 0, 0};
    Put(m, {-X, DECK_Y, BACK}, left, FLAT_U, 0.006f);
    Put(m, {-X, DECK_Y, 0.8897f}, left, FLAT_U, 0.006f);
    Put(m, {-X, TOP, BACK}, left, FLAT_U, 0.006f);
    Put(m, {-X, TOP, 0.898f}, left, FLAT_U, 0.006f);
    Put(m, {-X, TOP, BACK}, up, 0.0f, 0.6623f);
    Put(m, {-X, TOP, 0.898f}, up, 0.0308f, 0.6623f);
    Put(m, {X, TOP, BACK}, up, 0.0f, 0.5958f);
    Put(m, {X, TOP, 0.898f}, up, 0.0308f, 0.5958f);
    Put(m, {X, TOP, BACK}, right, FLAT_U, 0.006f);
    Put(m, {X, TOP, 0.898f}, right, FLAT_U, 0.006f);
    Put(m, {X, DECK_Y, BACK}, right, FLAT_U, 0.006f);
    Put(m, {X, DECK_Y, 0.8897f}, right, FLAT_U, 0.006f);
    return m;
}

// Front end-platform block: the right side seen from inside, the end face
// (facing forward and down), the left side seen from inside.
Mesh BlockInside()
{
    constexpr float X = 0.0333f, BACK = 0.8364f, TOP = 0.19f;
    const V3 forward{0, 0, 1};
    Mesh m;
    Put(m, {X, TOP, BACK}, {}, FLAT_U, 0.0684f);
    Put(m, {X, DECK_Y, BACK}, {}, FLAT_U, 0.0684f);
    Put(m, {X, TOP, 0.898f}, {}, FLAT_U, 0.0684f);
    Put(m, {X, DECK_Y, 0.8897f}, {}, FLAT_U, 0.0684f);
    Put(m, {X, DECK_Y, 0.8897f}, forward, 0.1172f, 0.3125f);
    Put(m, {X, TOP, 0.898f}, forward, 0.1045f, 0.3125f);
    Put(m, {-X, DECK_Y, 0.8897f}, forward, 0.1172f, 0.2441f);
    Put(m, {-X, TOP, 0.898f}, forward, 0.1045f, 0.2441f);
    Put(m, {-X, TOP, 0.898f}, {}, FLAT_U, 0.0684f);
    Put(m, {-X, DECK_Y, 0.8897f}, {}, FLAT_U, 0.0684f);
    Put(m, {-X, TOP, BACK}, {}, FLAT_U, 0.0684f);
    Put(m, {-X, DECK_Y, BACK}, {}, FLAT_U, 0.0684f);
    return m;
}

Mesh Wheel0() { return WheelSquare(WHEEL_FACE_X, WHEEL_FACE_HALF, WHEEL_FACE_HALF, -WHEEL_FACE_HALF, {-1, 0, 0}, 0.7959f, 0.8574f); }
Mesh Wheel1() { return WheelSquare(0, FLANGE_RADIUS, -FLANGE_RADIUS, FLANGE_RADIUS, {}, 0.9209f, 0.9824f); }
Mesh Wheel2() { return WheelSquare(0, FLANGE_RADIUS, FLANGE_RADIUS, -FLANGE_RADIUS, {-1, 0, 0}, 0.9199f, 0.8584f); }
Mesh Tread() { return WheelRing(false); }
Mesh Flange() { return WheelRing(true); }
Mesh RightInner() { return MirroredX(SideFrameInner(), MirrorOrder::SwapQuadPairs); }
Mesh RightOuter() { return MirroredX(SideFrameOuter(), MirrorOrder::SwapQuadPairs); }
Mesh RearLeftInner() { return MirroredZ(SideFrameInner(), MirrorOrder::SwapQuadPairs); }
Mesh RearLeftOuter() { return MirroredZ(SideFrameOuter(), MirrorOrder::SwapQuadPairs); }
Mesh RearRightInner() { return MirroredZ(RightInner(), MirrorOrder::SwapQuadPairs); }
Mesh RearRightOuter() { return MirroredZ(RightOuter(), MirrorOrder::SwapQuadPairs); }
Mesh RightPanel() { return Turned(UnderbodyPanel()); }
Mesh RearBeam() { return Turned(EndBeam()); }
Mesh RearPloughTop() { return Turned(PloughTop()); }
Mesh RearPloughFaces() { return Turned(PloughFaces()); }
Mesh LeftFrontStep() { return MirroredX(CornerStep(), MirrorOrder::SwapPairVertices); }
Mesh RightRearStep() { return MirroredZ(CornerStep(), MirrorOrder::SwapPairVertices); }
Mesh LeftRearStep() { return Turned(CornerStep()); }
Mesh RearCouplerTop() { return Turned(CouplerTop()); }
Mesh RearCouplerSides() { return Turned(CouplerSides()); }
Mesh FrontCap() { return CylinderCap(true); }
Mesh RearCap() { return CylinderCap(false); }
Mesh RightDeckEdge() { return Turned(DeckEdge()); }
Mesh DeckLeftFront() { return DeckFan(DECK_LEFT_FRONT); }
Mesh DeckRightFront() { return DeckFan(DECK_RIGHT_FRONT); }
Mesh DeckRightRear() { return DeckFan(DECK_RIGHT_REAR); }
Mesh DeckLeftRear() { return MirroredX(DeckFan(DECK_RIGHT_REAR), MirrorOrder::ReverseFanRim); }
Mesh RearBlockOutside() { return Turned(BlockOutside()); }
Mesh RearBlockInside() { return Turned(BlockInside()); }
Mesh FrontCrossStrip() { return CrossStrip(0.0693f); }
Mesh RearCrossStrip() { return CrossStrip(-0.0693f); }

const Loco101Part PARTS[] = {
    {0, 4, PART_STRIP, Part<Wheel0>},           {1, 4, PART_STRIP, Part<Wheel1>},
    {2, 4, PART_STRIP, Part<Wheel2>},           {3, 50, PART_STRIP, Part<Tread>},
    {4, 50, PART_STRIP, Part<Flange>},          {5, 16, PART_STRIP, Part<BogieFrame>},
    {6, 16, PART_STRIP, Part<BogieFrame>},      {7, 12, PART_STRIP, Part<UnderbodyPanel>},
    {8, 12, PART_STRIP, Part<RightPanel>},      {9, 8, PART_STRIP, Part<TankSides>},
    {10, 8, PART_STRIP, Part<TankEnds>},        {11, 16, PART_STRIP, Part<EndBeam>},
    {12, 4, PART_STRIP, Part<PloughTop>},       {13, 16, PART_STRIP, Part<PloughFaces>},
    {14, 16, PART_STRIP, Part<RearBeam>},       {15, 4, PART_STRIP, Part<RearPloughTop>},
    {16, 16, PART_STRIP, Part<RearPloughFaces>}, {17, 14, PART_STRIP, Part<CornerStep>},
    {18, 14, PART_STRIP, Part<LeftFrontStep>},  {19, 14, PART_STRIP, Part<RightRearStep>},
    {20, 14, PART_STRIP, Part<LeftRearStep>},   {21, 10, PART_STRIP, Part<CouplerTop>},
    {22, 10, PART_STRIP, Part<RearCouplerTop>}, {23, 20, PART_STRIP, Part<CouplerSides>},
    {24, 20, PART_STRIP, Part<RearCouplerSides>}, {25, 10, PART_FAN, Part<FrontCap>},
    {26, 18, PART_STRIP, Part<CylinderMantle>}, {27, 10, PART_FAN, Part<RearCap>},
    {28, 16, PART_STRIP, Part<DeckEdge>},       {29, 16, PART_STRIP, Part<RightDeckEdge>},
    {30, 7, PART_FAN, Part<DeckLeftFront>},     {31, 7, PART_FAN, Part<DeckRightFront>},
    {32, 7, PART_FAN, Part<DeckRightRear>},     {33, 7, PART_FAN, Part<DeckLeftRear>},
    {34, 12, PART_STRIP, Part<BlockOutside>},   {35, 12, PART_STRIP, Part<BlockInside>},
    {36, 12, PART_STRIP, Part<RearBlockOutside>}, {37, 12, PART_STRIP, Part<RearBlockInside>},
    {38, 6, PART_STRIP, Part<FrontCrossStrip>}, {39, 6, PART_STRIP, Part<RearCrossStrip>},
    {40, 8, PART_STRIP, Part<SideFrameInner>},  {41, 4, PART_STRIP, Part<SideFrameOuter>},
    {42, 8, PART_STRIP, Part<RightInner>},      {43, 4, PART_STRIP, Part<RightOuter>},
    {44, 8, PART_STRIP, Part<RearLeftInner>},   {45, 4, PART_STRIP, Part<RearLeftOuter>},
    {46, 8, PART_STRIP, Part<RearRightInner>},  {47, 4, PART_STRIP, Part<RearRightOuter>},
};

}  // namespace

std::span<const Loco101Part> Loco101RunningGearParts() { return PARTS; }
