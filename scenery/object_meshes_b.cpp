// Array B of the lineside objects: the wind pump of types 104 to 106 (tower,
// platform, tank, pipes, and a head and rotor in frames of their own), the
// pond of type 107 and the hut of types 108 to 110.  Object frame: origin
// at the placement point, y up, one unit a section; the pump's tower axis
// is x 0, z 0.5 and its tank axis x 0, z -0.2.
#include <cmath>

#include "scenery/object_meshes.h"

namespace scenery {

namespace {

constexpr Vec3 PX{1, 0, 0}, NX{-1, 0, 0}, PZ{0, 0, 1}, NZ{0, 0, -1};

// --- wind pump: tower, platform, bearers, ladder (object frame) ----------------

void PumpPad(VertexSink& out)
{
    constexpr float Y = 0.005f;
    out.Put(Vec3{-0.125f, Y, 0.375f}, UP, 0.2539f, 0.6211f);
    out.Put(Vec3{-0.125f, Y, 0.625f}, UP, 0.2539f, 0.4121f);
    out.Put(Vec3{+0.125f, Y, 0.375f}, UP, 0.4629f, 0.6211f);
    out.Put(Vec3{+0.125f, Y, 0.625f}, UP, 0.4629f, 0.4121f);
}

// A truncated square pyramid about the tower axis: foot half-width 0.1,
// apex half-width 0.0039 at y 0.8.  A face is given by the signs (x, z) of
// its bottom-left and bottom-right corners as seen from the side it faces.
constexpr float TOWER_AXIS_Z = 0.5f, TOWER_FOOT_HALF = 0.1f, TOWER_TOP_HALF = 0.0039f, TOWER_HEIGHT = 0.8f;

struct TowerFace {
    float leftX, leftZ, rightX, rightZ;
    Vec3 normal;
};

void TowerFaces(VertexSink& out, const TowerFace (&faces)[4])
{
    auto corner = [](float sx, float sz, float half, float y) {
        return Vec3{sx * half, y, TOWER_AXIS_Z + sz * half};
    };
    for (const TowerFace& f : faces) {
        out.Put(corner(f.leftX, f.leftZ, TOWER_FOOT_HALF, 0), f.normal, 0.0f, 1.0f);
        out.Put(corner(f.leftX, f.leftZ, TOWER_TOP_HALF, TOWER_HEIGHT), f.normal, 0.1211f, 0.0f);
        out.Put(corner(f.rightX, f.rightZ, TOWER_FOOT_HALF, 0), f.normal, 0.25f, 1.0f);
        out.Put(corner(f.rightX, f.rightZ, TOWER_TOP_HALF, TOWER_HEIGHT), f.normal, 0.1289f, 0.0f);
    }
}
void TowerOuter(VertexSink& out)
{
    const TowerFace faces[4] = {
        {+1, +1, -1, +1, PZ},  // +z face
        {-1, +1, -1, -1, NX},  // -x face
        {-1, -1, +1, -1, NZ},  // -z face
        {+1, -1, +1, +1, PX},  // +x face
    };
    TowerFaces(out, faces);
}
void TowerInner(VertexSink& out)
{
    const TowerFace faces[4] = {
        {+1, -1, -1, -1, PZ},  // -z face, seen from inside
        {-1, -1, -1, +1, PX},  // -x face
        {-1, +1, +1, +1, NZ},  // +z face
        {+1, +1, +1, -1, NX},  // +x face
    };
    TowerFaces(out, faces);
}

// Platform texture by plan position.
float PlatformU(float x) { return x < -0.05f ? 0.4688f : (x < 0.05f ? 0.5802f : 0.626f); }
float PlatformV(float z)
{
    if (z > 0.55f) return 0.4648f;
    if (z > 0.5f) return 0.5116f;
    if (z > 0.45f) return 0.5792f;
    return 0.623f;
}

// The U-shaped walkway, open toward -x: its eight corners (x, z).
constexpr float PLATFORM_TOP_CORNERS[8][2] = {
    {-0.07f, 0.53f}, {-0.07f, 0.57f}, {0.03f, 0.53f}, {0.07f, 0.57f},
    {0.03f, 0.47f},  {0.07f, 0.43f},  {-0.07f, 0.47f}, {-0.07f, 0.43f},
};
constexpr float PLATFORM_TOP = 0.615f, PLATFORM_UNDERSIDE = 0.609f;

void PlatformTop(VertexSink& out)
{
    for (const auto& c : PLATFORM_TOP_CORNERS) out.Put(Vec3{c[0], PLATFORM_TOP, c[1]}, UP, PlatformU(c[0]), PlatformV(c[1]));
}
// The same corners with each pair exchanged, which turns the winding over.
void PlatformUnderside(VertexSink& out)
{
    for (int i = 0; i < 8; ++i) {
        const auto& c = PLATFORM_TOP_CORNERS[i ^ 1];
        out.Put(Vec3{c[0], PLATFORM_UNDERSIDE, c[1]}, NO_NORMAL, PlatformU(c[0]), PlatformV(c[1]));
    }
}

void PlatformEdges(VertexSink& out)
{
    struct Edge {
        float x0, z0, x1, z1;
        Vec3 normal;
    };
    const Edge edges[8] = {
        {-0.07f, 0.57f, 0.07f, 0.57f, PZ},  {0.07f, 0.57f, 0.07f, 0.43f, PX},
        {0.07f, 0.43f, -0.07f, 0.43f, NZ},  {-0.07f, 0.43f, -0.07f, 0.47f, NX},
        {-0.07f, 0.47f, 0.03f, 0.47f, PZ},  {0.03f, 0.47f, 0.03f, 0.53f, NX},   // into the opening
        {0.03f, 0.53f, -0.07f, 0.53f, NZ},  {-0.07f, 0.53f, -0.07f, 0.57f, NX},
    };
    constexpr float U = 0.4688f, V_TOP = 0.5136f, V_BOTTOM = 0.4648f;
    for (const Edge& e : edges) {
        out.Put(Vec3{e.x0, PLATFORM_TOP, e.z0}, e.normal, U, V_TOP);
        out.Put(Vec3{e.x0, PLATFORM_UNDERSIDE, e.z0}, e.normal, U, V_BOTTOM);
        out.Put(Vec3{e.x1, PLATFORM_TOP, e.z1}, e.normal, U, V_TOP);
        out.Put(Vec3{e.x1, PLATFORM_UNDERSIDE, e.z1}, e.normal, U, V_BOTTOM);
    }
}

constexpr float HEAD_TEXEL_U = 0.002f, HEAD_TEXEL_V = 0.5313f;  // bearers and head box

// An angle-section bearer: a web at x `web` and a flange out to x `flange`,
// each quad stored for both sides.  sideX is the x sign of the -x bearer.
void Bearer(VertexSink& out, float sign)
{
    constexpr float WEB = -0.029f, FLANGE = -0.036f, TOP = 0.6088f, FOOT = 0.602f, Z0 = 0.57f, Z1 = 0.43f;
    const float web = sign * WEB, flange = sign * FLANGE;
    auto put = [&](float x, float y, float z, Vec3 n) { out.Put(Vec3{x, y, z}, n, HEAD_TEXEL_U, HEAD_TEXEL_V); };
    put(web, TOP, Z0, NX), put(web, TOP, Z1, NX), put(web, FOOT, Z0, NX), put(web, FOOT, Z1, NX);
    put(web, FOOT, Z0, PX), put(web, FOOT, Z1, PX), put(web, TOP, Z0, PX), put(web, TOP, Z1, PX);
    // The flange's upper face keeps the normal up in both bearers.
    const Vec3 third = sign > 0 ? UP : NO_NORMAL, fourth = sign > 0 ? NO_NORMAL : UP;
    put(web, TOP, Z0, third), put(web, TOP, Z1, third), put(flange, TOP, Z0, third), put(flange, TOP, Z1, third);
    put(flange, TOP, Z0, fourth), put(flange, TOP, Z1, fourth), put(web, TOP, Z0, fourth), put(web, TOP, Z1, fourth);
}
void BearerMinusX(VertexSink& out) { Bearer(out, +1); }
void BearerPlusX(VertexSink& out) { Bearer(out, -1); }

void PumpLadder(VertexSink& out)
{
    const Vec3 footNear{-0.1f, 0.025f, 0.4825f}, footFar{-0.1f, 0.025f, 0.5175f};
    const Vec3 headNear{-0.0275f, 0.609f, 0.4825f}, headFar{-0.0275f, 0.609f, 0.5175f};
    out.Put(footNear, NX, 0.624f, 0.4531f);
    out.Put(footFar, NX, 0.5947f, 0.4531f);
    out.Put(headNear, NX, 0.624f, 0.0f);
    out.Put(headFar, NX, 0.5947f, 0.0f);
    out.Put(headNear, PX, 0.624f, 0.0f);
    out.Put(headFar, PX, 0.5947f, 0.0f);
    out.Put(footNear, PX, 0.624f, 0.4531f);
    out.Put(footFar, PX, 0.5947f, 0.4531f);
}

// --- wind pump: tank (about x 0, z -0.2) ------------------------------------------

constexpr float TANK_AXIS_Z = -0.2f;
constexpr int TANK_STATIONS = 25;  // station 24 closes the ring with v 1

// One profile step of the tank: first and second vertex radius and height.
struct TankRing {
    float r0, y0, r1, y1;
    int normal;  // +1 radial outward, -1 inward, 0 up
    float u0, u1;
};
constexpr TankRing TANK_RINGS[5] = {
    {0.4f, 0.0f, 0.4f, 0.04f, +1, 0.627f, 0.6465f},            // plinth side
    {0.4f, 0.04f, 0.35f, 0.04f, 0, 0.6465f, 0.668f},            // plinth ledge
    {0.35f, 0.04f, 0.35f, 0.1667f, +1, 0.668f, 0.7246f},        // wall, outside
    {0.35f, 0.1667f, 0.325f, 0.1667f, 0, 0.7246f, 0.7363f},     // wall top
    {0.325f, 0.1667f, 0.325f, 0.1334f, -1, 0.7363f, 0.75f},     // wall, inside down to the water
};

void TankRingMesh(VertexSink& out, const TankRing& ring)
{
    for (int i = 0; i < TANK_STATIONS; ++i) {
        const float a = static_cast<float>(i) * (HALF_TURN / 12.0f) - HALF_TURN / 2.0f;
        const float c = std::cos(a), s = std::sin(a);
        const Vec3 n = ring.normal == 0 ? UP : Vec3{ring.normal * c, 0, ring.normal * s};
        const float v = static_cast<float>(i) / 24.0f;
        out.Put(Vec3{ring.r0 * c, ring.y0, TANK_AXIS_Z + ring.r0 * s}, n, ring.u0, v);
        out.Put(Vec3{ring.r1 * c, ring.y1, TANK_AXIS_Z + ring.r1 * s}, n, ring.u1, v);
    }
}
void TankPlinthSide(VertexSink& out) { TankRingMesh(out, TANK_RINGS[0]); }
void TankPlinthLedge(VertexSink& out) { TankRingMesh(out, TANK_RINGS[1]); }
void TankWallOutside(VertexSink& out) { TankRingMesh(out, TANK_RINGS[2]); }
void TankWallTop(VertexSink& out) { TankRingMesh(out, TANK_RINGS[3]); }
void TankWallInside(VertexSink& out) { TankRingMesh(out, TANK_RINGS[4]); }

// The water disc: the centre, then the rim clockwise seen from above.
void TankWater(VertexSink& out)
{
    constexpr float RADIUS = 0.325f, Y = 0.1334f, CU = 0.4375f, CV = 0.8125f, UV_RADIUS = 0.185f;
    out.Put(Vec3{0, Y, TANK_AXIS_Z}, UP, CU, CV);
    for (int i = 0; i < TANK_STATIONS; ++i) {
        const float b = -HALF_TURN / 2.0f - static_cast<float>(i) * (HALF_TURN / 12.0f);
        const float c = std::cos(b), s = std::sin(b);
        out.Put(Vec3{RADIUS * c, Y, TANK_AXIS_Z + RADIUS * s}, UP, CU + UV_RADIUS * c, CV + UV_RADIUS * s);
    }
}

// --- wind pump: pipes, rod and axle (pentagonal prisms) ----------------------------

constexpr int PRISM_STATIONS = 6;  // station 5 closes the ring
constexpr float PIPE_RADIUS = 0.0042f, ROD_RADIUS = 0.0015f, DELIVERY_Y = 0.1688f;

float PrismAngle(int j) { return static_cast<float>(j) * (HALF_TURN / 2.5f) - HALF_TURN / 2.0f; }

void RisingPipe(VertexSink& out)
{
    for (int j = 0; j < PRISM_STATIONS; ++j) {
        const float c = std::cos(PrismAngle(j)), s = std::sin(PrismAngle(j)), u = static_cast<float>(j) / 160.0f;
        out.Put(Vec3{PIPE_RADIUS * c, 0.0f, TOWER_AXIS_Z + PIPE_RADIUS * s}, Vec3{c, 0, s}, u, 0.3906f);
        out.Put(Vec3{PIPE_RADIUS * c, 0.22f, TOWER_AXIS_Z + PIPE_RADIUS * s}, Vec3{c, 0, s}, u, 0.041f);
    }
}
void DeliveryPipe(VertexSink& out)
{
    for (int j = 0; j < PRISM_STATIONS; ++j) {
        const float c = std::cos(PrismAngle(j)), s = std::sin(PrismAngle(j)), u = static_cast<float>(j) / 160.0f;
        out.Put(Vec3{PIPE_RADIUS * c, DELIVERY_Y + PIPE_RADIUS * s, 0.5f}, Vec3{c, s, 0}, u, 0.1504f);
        out.Put(Vec3{PIPE_RADIUS * c, DELIVERY_Y + PIPE_RADIUS * s, 0.09f}, Vec3{c, s, 0}, u, 0.5273f);
    }
}
void PumpRod(VertexSink& out)
{
    for (int j = 0; j < PRISM_STATIONS; ++j) {
        const float c = std::cos(PrismAngle(j)), s = std::sin(PrismAngle(j));
        out.Put(Vec3{ROD_RADIUS * c, 0.22f, TOWER_AXIS_Z + ROD_RADIUS * s}, Vec3{c, 0, s}, 0.0f, 1.0f);
        out.Put(Vec3{ROD_RADIUS * c, TOWER_HEIGHT, TOWER_AXIS_Z + ROD_RADIUS * s}, Vec3{c, 0, s}, 0.0f, 1.0f);
    }
}
// Rotor frame: along the z axis from the stays' front point to the head box.
void Axle(VertexSink& out)
{
    for (int j = 0; j < PRISM_STATIONS; ++j) {
        const float c = std::cos(PrismAngle(j)), s = std::sin(PrismAngle(j));
        out.Put(Vec3{PIPE_RADIUS * c, PIPE_RADIUS * s, 0.055f}, Vec3{c, s, 0}, 0.002f, 0.5391f);
        out.Put(Vec3{PIPE_RADIUS * c, PIPE_RADIUS * s, 0.015f}, Vec3{c, s, 0}, 0.002f, 0.5391f);
    }
}
// Closes the delivery pipe's end, facing -z.
void OutletCap(VertexSink& out)
{
    constexpr float Z = 0.09f, U = 0.002f, V = 0.5547f;
    out.Put(Vec3{0, DELIVERY_Y, Z}, NO_NORMAL, U, V);
    for (int j = 0; j < PRISM_STATIONS; ++j) {
        const float a = -static_cast<float>(j) * (HALF_TURN / 2.5f);
        out.Put(Vec3{PIPE_RADIUS * std::cos(a), DELIVERY_Y + PIPE_RADIUS * std::sin(a), Z}, NO_NORMAL, U, V);
    }
}

// --- wind pump: head (head frame: pivot at the origin, rotor toward +z) ------------

constexpr float VANE_X = 0.015f;

void VaneBoom(VertexSink& out)
{
    const Vec3 p[4] = {{VANE_X, -0.016f, -0.1223f}, {VANE_X, 0.016f, -0.1223f}, {VANE_X, -0.016f, -0.015f},
                       {VANE_X, 0.016f, -0.015f}};
    const float u[4] = {0.1875f, 0.2461f, 0.1875f, 0.2461f}, v[4] = {0, 0, 0.1973f, 0.1973f};
    for (int i = 0; i < 4; ++i) out.Put(p[i], PX, u[i], v[i]);
    constexpr int BACK[4] = {2, 3, 0, 1};
    for (int i : BACK) out.Put(p[i], NX, u[i], v[i]);
}

// A trapezoid growing from half-height 0.0349 at z -0.1223 to 0.0667 at
// z -0.2296; the two sides show the two halves of the fin picture.
void VaneFin(VertexSink& out)
{
    constexpr float NEAR_Z = -0.1223f, FAR_Z = -0.2296f, NEAR_HALF = 0.0349f, FAR_HALF = 0.0667f;
    out.Put(Vec3{VANE_X, -FAR_HALF, FAR_Z}, PX, 0.252f, 0.0f);
    out.Put(Vec3{VANE_X, +FAR_HALF, FAR_Z}, PX, 0.5f, 0.0f);
    out.Put(Vec3{VANE_X, -NEAR_HALF, NEAR_Z}, PX, 0.3106f, 0.2012f);
    out.Put(Vec3{VANE_X, +NEAR_HALF, NEAR_Z}, PX, 0.4395f, 0.2012f);
    out.Put(Vec3{VANE_X, -NEAR_HALF, NEAR_Z}, NX, 0.3106f, 0.2012f);
    out.Put(Vec3{VANE_X, +NEAR_HALF, NEAR_Z}, NX, 0.4395f, 0.2012f);
    out.Put(Vec3{VANE_X, -FAR_HALF, FAR_Z}, NX, 0.252f, 0.4023f);
    out.Put(Vec3{VANE_X, +FAR_HALF, FAR_Z}, NX, 0.5f, 0.4023f);
}

// Head box x +-0.02, y -0.015..0.035, z +-0.015, its upper +x edge bevelled.
constexpr float HEAD_HALF_X = 0.02f, HEAD_FOOT = -0.015f, HEAD_TOP = 0.035f, HEAD_BEVEL_Y = 0.005f,
                HEAD_HALF_Z = 0.015f;

void HeadFront(VertexSink& out)
{
    const float pentagon[5][2] = {{-HEAD_HALF_X, HEAD_FOOT}, {HEAD_HALF_X, HEAD_FOOT}, {HEAD_HALF_X, HEAD_BEVEL_Y},
                                  {0, HEAD_TOP},              {-HEAD_HALF_X, HEAD_TOP}};
    for (const auto& p : pentagon) out.Put(Vec3{p[0], p[1], HEAD_HALF_Z}, PZ, HEAD_TEXEL_U, HEAD_TEXEL_V);
}
void HeadBack(VertexSink& out)
{
    const float pentagon[5][2] = {{-HEAD_HALF_X, HEAD_FOOT}, {-HEAD_HALF_X, HEAD_TOP}, {0, HEAD_TOP},
                                  {HEAD_HALF_X, HEAD_BEVEL_Y}, {HEAD_HALF_X, HEAD_FOOT}};
    for (const auto& p : pentagon) out.Put(Vec3{p[0], p[1], -HEAD_HALF_Z}, NZ, HEAD_TEXEL_U, HEAD_TEXEL_V);
}
void HeadSides(VertexSink& out)
{
    struct Profile {
        float x, y;
        Vec3 normal;
    };
    const Profile points[9] = {
        {-HEAD_HALF_X, HEAD_FOOT, NX},   {-HEAD_HALF_X, HEAD_TOP, NX},                  // left side
        {-HEAD_HALF_X, HEAD_TOP, UP},    {0, HEAD_TOP, UP}, {HEAD_HALF_X, HEAD_BEVEL_Y, UP},  // top, bevel
        {HEAD_HALF_X, HEAD_BEVEL_Y, PX}, {HEAD_HALF_X, HEAD_FOOT, PX},                  // right side
        {HEAD_HALF_X, HEAD_FOOT, NO_NORMAL}, {-HEAD_HALF_X, HEAD_FOOT, NO_NORMAL},      // bottom
    };
    for (const Profile& p : points) {
        out.Put(Vec3{p.x, p.y, -HEAD_HALF_Z}, p.normal, HEAD_TEXEL_U, HEAD_TEXEL_V);
        out.Put(Vec3{p.x, p.y, +HEAD_HALF_Z}, p.normal, HEAD_TEXEL_U, HEAD_TEXEL_V);
    }
}

// --- wind pump: rotor (rotor frame, about the z axis) ---------------------------------

constexpr float BLADE_FIRST_ANGLE = 0.1745f, BLADE_STEP = 0.3491f, BLADE_HALF_ANGLE = 0.1309f;
constexpr float BLADE_ROOT = 0.0556f, BLADE_TIP = 0.1667f;

// Blade b's centre angle, accumulated in single precision as the rotor's
// blades were laid out one after another.
float BladeAngle(int b)
{
    float theta = BLADE_FIRST_ANGLE;
    for (int k = 0; k < b; ++k) theta += BLADE_STEP;
    return theta;
}

// A twisted blade: its edge at theta + 0.1309 stands forward of the other.
void Blade(VertexSink& out, int b)
{
    const float theta = BladeAngle(b);
    auto at = [](float r, float phi, float z) { return Vec3{r * std::cos(phi), r * std::sin(phi), z}; };
    const Vec3 p1 = at(BLADE_ROOT, theta - BLADE_HALF_ANGLE, 0.0415f);
    const Vec3 p2 = at(BLADE_TIP, theta - BLADE_HALF_ANGLE, 0.0415f);
    const Vec3 p3 = at(BLADE_ROOT, theta + BLADE_HALF_ANGLE, 0.05f);
    const Vec3 p4 = at(BLADE_TIP, theta + BLADE_HALF_ANGLE, 0.0715f);
    const Vec3 front{std::cos(theta), std::sin(theta), 1}, back{std::cos(theta), std::sin(theta), -1};
    constexpr float U0 = 0.0f, U1 = 0.0293f;
    out.Put(p1, front, U0, PLAIN_BLADE_V);
    out.Put(p2, front, U0, PLAIN_BLADE_V);
    out.Put(p3, front, U1, PLAIN_BLADE_V);
    out.Put(p4, front, U1, PLAIN_BLADE_V);
    out.Put(p3, back, U0, PLAIN_BLADE_V);
    out.Put(p4, back, U0, PLAIN_BLADE_V);
    out.Put(p1, back, U1, PLAIN_BLADE_V);
    out.Put(p2, back, U1, PLAIN_BLADE_V);
}
template <int B>
void BladeMesh(VertexSink& out)
{
    Blade(out, B);
}

constexpr int RING_STATIONS = 19;  // the last closes the ring just past 2 pi

void RotorRing(VertexSink& out, float radius, float z1, float z2, float normalSign)
{
    float c = 0.0f;
    for (int j = 0; j < RING_STATIONS; ++j, c += BLADE_STEP) {
        const float x = radius * std::cos(c), y = radius * std::sin(c);
        const Vec3 n{normalSign * std::cos(c), normalSign * std::sin(c), 0};
        out.Put(Vec3{x, y, z1}, n, 0.002f, 0.5469f);
        out.Put(Vec3{x, y, z2}, n, 0.002f, 0.5469f);
    }
}
constexpr float INNER_RING = 0.0556f, OUTER_RING = 0.1389f;
void InnerRingOutside(VertexSink& out) { RotorRing(out, INNER_RING, 0.043f, 0.037f, +1); }
void InnerRingInside(VertexSink& out) { RotorRing(out, INNER_RING, 0.037f, 0.043f, -1); }
void OuterRingOutside(VertexSink& out) { RotorRing(out, OUTER_RING, 0.043f, 0.037f, +1); }
void OuterRingInside(VertexSink& out) { RotorRing(out, OUTER_RING, 0.037f, 0.043f, -1); }

// The stays of one diameter, front and rear, seen from +z: centre-line
// points (x along the diameter, z) with the ribbon's half-width in y.
struct StayPoint {
    float x, halfWidth, z;
};
constexpr StayPoint STAY[12] = {
    {+OUTER_RING, -0.002f, 0.04f},  {+OUTER_RING, +0.002f, 0.04f},
    {0, -0.002f, 0.055f},           {0, +0.002f, 0.055f},
    {-OUTER_RING, -0.002f, 0.04f},  {-OUTER_RING, +0.002f, 0.04f},
    {-OUTER_RING, +0.002f, 0.04f},  {-OUTER_RING, -0.002f, 0.04f},
    {0, +0.002f, 0.025f},           {0, -0.002f, 0.025f},
    {+OUTER_RING, +0.002f, 0.04f},  {+OUTER_RING, -0.002f, 0.04f},
};
// The turn of +-60 degrees as written: the centre line by (0.5, +-0.866),
// the half-width offset (0, w) rounded to (-+0.0017, 0.001) per 0.002.
constexpr float TURN_COS = 0.5f, TURN_SIN = 0.866f, TURNED_OFFSET_X = 0.0017f, TURNED_OFFSET_Y = 0.001f;

void Stay(VertexSink& out, int turn, bool mirrored)
{
    const Vec3 normal = mirrored ? NZ : PZ;
    for (const StayPoint& p : STAY) {
        float x = p.x, y = p.halfWidth;
        if (turn != 0) {
            const float w = p.halfWidth / 0.002f;  // +-1
            x = p.x * TURN_COS - turn * w * TURNED_OFFSET_X;
            y = turn * p.x * TURN_SIN + w * TURNED_OFFSET_Y;
        }
        out.Put(Vec3{mirrored ? -x : x, y, p.z}, normal, 0.002f, 0.5391f);
    }
}
void Stay0(VertexSink& out) { Stay(out, 0, false); }
void Stay0Back(VertexSink& out) { Stay(out, 0, true); }
void Stay60(VertexSink& out) { Stay(out, +1, false); }
void Stay60Back(VertexSink& out) { Stay(out, +1, true); }
void StayMinus60(VertexSink& out) { Stay(out, -1, false); }
void StayMinus60Back(VertexSink& out) { Stay(out, -1, true); }

// --- pond of type 107 ---------------------------------------------------------------

constexpr int POND_ENTRIES = 27;  // 23 stations, three given twice, the first again at the end

struct PondEntry {
    float x, z, v;
};
// The toe of the outer bank, counter-clockwise seen from above; v restarts
// at entries 3, 13 and 21.
constexpr PondEntry POND_TOE[POND_ENTRIES] = {
    {-9.95f, -15.0f, 0.0f},   {14.5f, -15.0f, 0.8857f},  {18.5f, -13.5f, 1.0f},   {18.5f, -13.5f, 0.0f},
    {20.0f, -9.5f, 0.122f},   {20.0f, -8.8f, 0.1463f},   {19.9f, -5.0f, 0.2683f}, {19.2f, -1.35f, 0.3902f},
    {17.8f, 2.2f, 0.5122f},   {15.85f, 5.5f, 0.6341f},   {13.4f, 8.4f, 0.7561f},  {10.5f, 10.8f, 0.878f},
    {7.2f, 12.75f, 1.0f},     {7.2f, 12.75f, 0.0f},      {3.65f, 14.15f, 0.125f}, {-0.05f, 14.85f, 0.25f},
    {-3.8f, 14.95f, 0.375f},  {-12.45f, 14.95f, 0.625f}, {-16.25f, 14.05f, 0.75f}, {-19.05f, 11.25f, 0.875f},
    {-19.95f, 7.45f, 1.0f},   {-19.95f, 7.45f, 0.0f},    {-19.95f, -4.95f, 0.5f}, {-19.4f, -8.85f, 0.625f},
    {-17.2f, -12.2f, 0.75f},  {-13.85f, -14.4f, 0.875f}, {-9.95f, -15.0f, 1.0f},
};
// Insets square to the outline from the toe: the crest's outer edge, its
// inner edge and the water line.
constexpr int POND_RINGS = 4;
constexpr float POND_INSET[POND_RINGS] = {0.0f, 2.0f, 2.5f, 3.25f};
constexpr float POND_RING_Y[POND_RINGS] = {-1.0f, 0.0f, 0.0f, -0.25f};
// Entries 0 and 2 of each ring as surveyed.
constexpr float POND_ENTRY0[POND_RINGS][2] = {{-9.95f, -15.0f}, {-9.95f, -13.0f}, {-9.95f, -12.5f}, {-9.95f, -11.75f}};
constexpr float POND_ENTRY2[POND_RINGS][2] = {{18.5f, -13.5f}, {17.1f, -12.15f}, {16.75f, -11.8f}, {16.25f, -11.25f}};
// The toe's bounding box (x -19.95..20, z -15..14.95); each ring stays
// inside it shrunk by the ring's inset, so the corners come out rounded.
constexpr float TOE_MIN_X = -19.95f, TOE_MAX_X = 20.0f, TOE_MIN_Z = -15.0f, TOE_MAX_Z = 14.95f;

bool SamePlace(const PondEntry& a, const PondEntry& b) { return a.x == b.x && a.z == b.z; }

// Point of entry e on ring k: the toe moved inward along the bisector of
// the neighbouring segments' inward normals, held inside the shrunk box.
Vec3 PondPoint(int ring, int e)
{
    const float y = POND_RING_Y[ring];
    if (e == 0 || e == POND_ENTRIES - 1) return Vec3{POND_ENTRY0[ring][0], y, POND_ENTRY0[ring][1]};
    if (e == 2 || e == 3) return Vec3{POND_ENTRY2[ring][0], y, POND_ENTRY2[ring][1]};
    // Entries 1..25: the neighbours are the next stations either way,
    // passing over the restart entries that repeat this station.
    const int prev = SamePlace(POND_TOE[e - 1], POND_TOE[e]) ? e - 2 : e - 1;
    const int next = SamePlace(POND_TOE[e + 1], POND_TOE[e]) ? e + 2 : e + 1;
    auto inward = [](const PondEntry& a, const PondEntry& b) {
        const float dx = b.x - a.x, dz = b.z - a.z, len = std::sqrt(dx * dx + dz * dz);
        return Vec3{-dz / len, 0, dx / len};
    };
    const Vec3 n1 = inward(POND_TOE[prev], POND_TOE[e]), n2 = inward(POND_TOE[e], POND_TOE[next]);
    float bx = n1.x + n2.x, bz = n1.z + n2.z;
    const float len = std::sqrt(bx * bx + bz * bz);
    bx /= len, bz /= len;
    const float d = POND_INSET[ring];
    const float x = std::fmin(std::fmax(POND_TOE[e].x + d * bx, TOE_MIN_X + d), TOE_MAX_X - d);
    const float z = std::fmin(std::fmax(POND_TOE[e].z + d * bz, TOE_MIN_Z + d), TOE_MAX_Z - d);
    return Vec3{x, y, z};
}

void PondBank(VertexSink& out, int outerRing, float uOuter, float uInner)
{
    for (int e = 0; e < POND_ENTRIES; ++e) {
        out.Put(PondPoint(outerRing, e), UP, uOuter, POND_TOE[e].v);
        out.Put(PondPoint(outerRing + 1, e), UP, uInner, POND_TOE[e].v);
    }
}
void PondOuterBank(VertexSink& out) { PondBank(out, 0, 0.7539f, 0.8833f); }
void PondCrest(VertexSink& out) { PondBank(out, 1, 0.8833f, 0.9167f); }
void PondInnerBank(VertexSink& out) { PondBank(out, 2, 0.9167f, 1.0f); }

void PondWater(VertexSink& out)
{
    constexpr float U = 0.0039f, V = 0.5625f;
    out.Put(Vec3{0, -0.25f, 0}, UP, U, V);
    for (int e = POND_ENTRIES - 1; e >= 0; --e) out.Put(PondPoint(3, e), UP, U, V);
}

// --- hut of types 108 to 110 ---------------------------------------------------------

constexpr float HUT_HALF_X = 0.3333f, HUT_HALF_Z = 0.5f, HUT_FOOT = -0.0667f, HUT_EAVES = 0.3f, HUT_RIDGE = 0.5667f;
constexpr float GABLE_U = 0.9297f, GABLE_V = 0.9922f;

void Gable(VertexSink& out, float z, float sign, Vec3 normal)
{
    const float xy[6][2] = {{-HUT_HALF_X, HUT_FOOT}, {-HUT_HALF_X, HUT_EAVES}, {0, HUT_FOOT},
                            {0, HUT_RIDGE},          {HUT_HALF_X, HUT_FOOT},    {HUT_HALF_X, HUT_EAVES}};
    for (const auto& p : xy) out.Put(Vec3{sign * p[0], p[1], z}, normal, GABLE_U, GABLE_V);
}
// u runs up the wall, v along it.
void SideWall(VertexSink& out, float x, float z0, float z1, Vec3 normal)
{
    out.Put(Vec3{x, HUT_FOOT, z0}, normal, 0.5527f, 0.5626f);
    out.Put(Vec3{x, HUT_EAVES, z0}, normal, 0.7129f, 0.5626f);
    out.Put(Vec3{x, HUT_FOOT, z1}, normal, 0.5527f, 1.0f);
    out.Put(Vec3{x, HUT_EAVES, z1}, normal, 0.7129f, 1.0f);
}
void HutWalls(VertexSink& out)
{
    Gable(out, -HUT_HALF_Z, +1, NZ);
    SideWall(out, +HUT_HALF_X, -HUT_HALF_Z, +HUT_HALF_Z, PX);
    Gable(out, +HUT_HALF_Z, -1, PZ);
    SideWall(out, -HUT_HALF_X, +HUT_HALF_Z, -HUT_HALF_Z, NX);
}

void HutRoof(VertexSink& out, float u)
{
    const Vec3 points[6] = {{-HUT_HALF_X, HUT_EAVES, -HUT_HALF_Z}, {-HUT_HALF_X, HUT_EAVES, HUT_HALF_Z},
                            {0, HUT_RIDGE, -HUT_HALF_Z},           {0, HUT_RIDGE, HUT_HALF_Z},
                            {HUT_HALF_X, HUT_EAVES, -HUT_HALF_Z},  {HUT_HALF_X, HUT_EAVES, HUT_HALF_Z}};
    for (const Vec3& p : points) out.Put(p, UP, u, p.z < 0 ? 0.5626f : 1.0f);
}
void HutRoofDark(VertexSink& out) { HutRoof(out, 0.7168f); }
void HutRoofRed(VertexSink& out) { HutRoof(out, 0.7227f); }
void HutRoofGreen(VertexSink& out) { HutRoof(out, 0.7286f); }

constexpr D3DPRIMITIVETYPE STRIP = D3DPT_TRIANGLESTRIP, FAN = D3DPT_TRIANGLEFAN;

constexpr MeshSlot TABLE_B[] = {
    {0, 4, STRIP, PumpPad},
    {1, 16, STRIP, TowerOuter},
    {2, 16, STRIP, TowerInner},
    {3, 8, STRIP, PlatformTop},
    {4, 8, STRIP, PlatformUnderside},
    {5, 32, STRIP, PlatformEdges},
    {6, 16, STRIP, BearerMinusX},
    {7, 16, STRIP, BearerPlusX},
    {8, 50, STRIP, TankPlinthSide},
    {9, 50, STRIP, TankPlinthLedge},
    {10, 50, STRIP, TankWallOutside},
    {11, 50, STRIP, TankWallTop},
    {12, 50, STRIP, TankWallInside},
    {13, 26, FAN, TankWater},
    {14, 12, STRIP, RisingPipe},
    {15, 12, STRIP, DeliveryPipe},
    {B_PUMP_ROD, 12, STRIP, PumpRod},
    {B_VANE_BOOM, 8, STRIP, VaneBoom},
    {B_VANE_FIN, 8, STRIP, VaneFin},
    {B_HEAD_FRONT, 5, FAN, HeadFront},
    {B_HEAD_BACK, 5, FAN, HeadBack},
    {B_HEAD_SIDES, 18, STRIP, HeadSides},
    {22, 8, STRIP, BladeMesh<0>},   {23, 8, STRIP, BladeMesh<1>},   {24, 8, STRIP, BladeMesh<2>},
    {25, 8, STRIP, BladeMesh<3>},   {26, 8, STRIP, BladeMesh<4>},   {27, 8, STRIP, BladeMesh<5>},
    {28, 8, STRIP, BladeMesh<6>},   {29, 8, STRIP, BladeMesh<7>},   {30, 8, STRIP, BladeMesh<8>},
    {31, 8, STRIP, BladeMesh<9>},   {32, 8, STRIP, BladeMesh<10>},  {33, 8, STRIP, BladeMesh<11>},
    {34, 8, STRIP, BladeMesh<12>},  {35, 8, STRIP, BladeMesh<13>},  {36, 8, STRIP, BladeMesh<14>},
    {37, 8, STRIP, BladeMesh<15>},  {38, 8, STRIP, BladeMesh<16>},  {39, 8, STRIP, BladeMesh<17>},
    {40, 38, STRIP, InnerRingOutside},
    {41, 38, STRIP, InnerRingInside},
    {42, 38, STRIP, OuterRingOutside},
    {43, 38, STRIP, OuterRingInside},
    {44, 12, STRIP, Stay0},
    {45, 12, STRIP, Stay0Back},
    {46, 12, STRIP, Stay60},
    {47, 12, STRIP, Stay60Back},
    {48, 12, STRIP, StayMinus60},
    {49, 12, STRIP, StayMinus60Back},
    {B_AXLE, 12, STRIP, Axle},
    {B_PUMP_LADDER, 8, STRIP, PumpLadder},
    {B_OUTLET_CAP, 7, FAN, OutletCap},
    {B_POND_OUTER_BANK, 54, STRIP, PondOuterBank},
    {B_POND_CREST, 54, STRIP, PondCrest},
    {B_POND_INNER_BANK, 54, STRIP, PondInnerBank},
    {B_POND_WATER, 28, FAN, PondWater},
    {B_HUT_WALLS, 20, STRIP, HutWalls},
    {59, 6, STRIP, HutRoofDark},
    {60, 6, STRIP, HutRoofRed},
    {61, 6, STRIP, HutRoofGreen},
};

}  // namespace

std::span<const MeshSlot> ObjectMeshTableB() { return TABLE_B; }

}  // namespace scenery
