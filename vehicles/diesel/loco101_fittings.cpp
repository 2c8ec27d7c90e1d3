// The diesel locomotive's small fittings, slots 89..124, in the body frame:
// the hood-side handrails, eight handrail hoops at the deck ends, two pairs
// of horns with their mounts, the grab rails, the box on the long hood and
// the hoses below the couplers.  Rods and bars are not tubes: the hoops are
// two crossed flat ribbons drawn without culling, the rails a diamond with
// a web, the horns five-sided trumpets.
#include <cmath>

#include "vehicles/diesel/loco101_model_kit.h"

namespace {

constexpr float FLAT_U = 0.9961f;

// ---- rails ---------------------------------------------------------------

// A rail's section: o outward from the bar's centre line (away from the
// mounting face), t along the second cross axis.
struct SectionPoint {
    float o, t;
};
constexpr SectionPoint WEB{-0.0075f, 0}, INNER{-0.002f, 0}, UPPER{0, 0.002f}, OUTER{0.002f, 0},
    LOWER{0, -0.002f};
constexpr float RAIL_V_WEB = 0.9922f, RAIL_V_BAR = 1.0f;

struct RailEnd {
    V3 centre;  // the bar's centre line at this end
    float u;
};
// Where a section point lies at an end: o along `outward`, t along `cross`.
V3 RailPoint(const RailEnd& end, SectionPoint p, V3 outward, V3 cross)
{
    return V3{end.centre.x + p.o * outward.x + p.t * cross.x, end.centre.y + p.o * outward.y + p.t * cross.y,
              end.centre.z + p.o * outward.z + p.t * cross.z};
}

struct RailStep {
    SectionPoint point;
    V3 normal;
    float v;
};

Mesh Rail(const RailStep* steps, int count, RailEnd end1, RailEnd end2, V3 outward, V3 cross)
{
    Mesh m;
    for (int k = 0; k < count; ++k) {
        Put(m, RailPoint(end1, steps[k].point, outward, cross), steps[k].normal, end1.u, steps[k].v);
        Put(m, RailPoint(end2, steps[k].point, outward, cross), steps[k].normal, end2.u, steps[k].v);
    }
    return m;
}

// The web lies flat with its face up; the diamond bar in front of it.
Mesh OneSidedRail(RailEnd end1, RailEnd end2, V3 outward)
{
    const V3 up{0, 1, 0};
    const RailStep steps[7] = {{WEB, up, RAIL_V_WEB}, {INNER, up, RAIL_V_WEB}, {INNER, {}, RAIL_V_BAR},
                               {UPPER, up, RAIL_V_BAR}, {OUTER, outward, RAIL_V_BAR}, {LOWER, {}, RAIL_V_BAR},
                               {INNER, {}, RAIL_V_BAR}};
    return Rail(steps, 7, end1, end2, outward, up);
}

// A grab rail on the long hood's rear face (outward -z, t along x): the web
// laid once for each face.
Mesh TwoSidedRail(float x)
{
    const V3 left{-1, 0, 0}, right{1, 0, 0}, outward{0, 0, -1};
    const SectionPoint toLeft{0, -0.002f}, toRight{0, 0.002f};
    const RailStep steps[9] = {{WEB, left, RAIL_V_WEB},      {INNER, left, RAIL_V_WEB},   {INNER, {}, RAIL_V_BAR},
                               {toLeft, left, RAIL_V_BAR},   {OUTER, outward, RAIL_V_BAR}, {toRight, right, RAIL_V_BAR},
                               {INNER, {}, RAIL_V_BAR},      {INNER, right, RAIL_V_WEB},  {WEB, right, RAIL_V_WEB}};
    // The bar leans with the hood's rear face.
    return Rail(steps, 9, RailEnd{{x, 0.2579f, -0.8549f}, 0.6758f}, RailEnd{{x, 0.3273f, -0.8524f}, 0.71f}, outward,
                right);
}

Mesh LeftHandrail()
{
    return OneSidedRail(RailEnd{{-0.1075f, 0.3493f, 0.39f}, 0.0f}, RailEnd{{-0.1075f, 0.3493f, -0.82f}, 0.6045f},
                        V3{-1, 0, 0});
}
Mesh RightHandrail() { return MirroredX(LeftHandrail(), MirrorOrder::SwapPairVertices); }
Mesh NoseRail()
{
    return OneSidedRail(RailEnd{{0.0694f, 0.279f, 0.8539f}, 0.6059f}, RailEnd{{-0.0694f, 0.279f, 0.8539f}, 0.6758f},
                        V3{0, 0, 1});
}
Mesh LeftGrabRail() { return TwoSidedRail(-0.0439f); }
Mesh RightGrabRail() { return TwoSidedRail(0.0439f); }

// ---- hoops ---------------------------------------------------------------

// Profile points from the foot of the first leg to the foot of the second:
// the centre line, the flat ribbon's outer and inner edges (side hoop s,
// corner hoop s, y).
struct HoopProfile {
    float s, y;
    float sideOuter, cornerOuter, outerY;
    float sideInner, cornerInner, innerY;
};
constexpr HoopProfile HOOP[8] = {
    {-0.0117f, 0.1667f, -0.014f, -0.0134f, 0.1667f, -0.0094f, -0.01f, 0.1667f},
    {-0.0117f, 0.2568f, -0.014f, -0.0134f, 0.2568f, -0.0094f, -0.01f, 0.2568f},
    {-0.0094f, 0.2637f, -0.0113f, -0.0108f, 0.2651f, -0.0078f, -0.008f, 0.2623f},
    {-0.0035f, 0.268f, -0.0043f, -0.0041f, 0.2702f, -0.0029f, -0.0029f, 0.2657f},
    {0.0035f, 0.268f, 0.0043f, 0.0041f, 0.2702f, 0.0029f, 0.0029f, 0.2657f},
    {0.0094f, 0.2637f, 0.0113f, 0.0108f, 0.2651f, 0.0076f, 0.008f, 0.2623f},
    {0.0117f, 0.2568f, 0.014f, 0.0134f, 0.2568f, 0.0094f, 0.01f, 0.2568f},
    {0.0117f, 0.1667f, 0.014f, 0.0134f, 0.1667f, 0.0094f, 0.01f, 0.1667f},
};
constexpr float HOOP_V = 0.1328f;
constexpr float SIDE_CROSS_HALF = 0.0023f, CORNER_CROSS_HALF = 0.0017f;

struct Hoop {
    float x, z;
    int sign;     // corner hoops: +1 front-left and rear-right, -1 the others; 0 a side hoop
};

// A hoop point (s, y) in the body frame.
V3 HoopPoint(const Hoop& h, float s, float y)
{
    if (h.sign == 0) return V3{h.x, y, h.z + s};
    return V3{h.x + static_cast<float>(h.sign) * s, y, h.z + s};
}

Mesh FlatRibbon(Hoop h)
{
    const bool corner = h.sign != 0;
    Mesh m;
    for (const HoopProfile& p : HOOP) {
        Put(m, HoopPoint(h, corner ? p.cornerOuter : p.sideOuter, p.outerY), {0, 1, 0}, FLAT_U, HOOP_V);
        Put(m, HoopPoint(h, corner ? p.cornerInner : p.sideInner, p.innerY), {}, FLAT_U, HOOP_V);
    }
    return m;
}

Mesh CrossingRibbon(Hoop h)
{
    Mesh m;
    for (int k = 0; k < 8; ++k) {
        const HoopProfile& p = HOOP[k];
        const V3 n = (k >= 2 && k <= 5) ? V3{0, 1, 0} : V3{};
        if (h.sign == 0) {
            Put(m, {h.x - SIDE_CROSS_HALF, p.y, h.z + p.s}, n, FLAT_U, HOOP_V);
            Put(m, {h.x + SIDE_CROSS_HALF, p.y, h.z + p.s}, n, FLAT_U, HOOP_V);
        } else {
            const float sign = static_cast<float>(h.sign), c = p.s;
            Put(m, {h.x + sign * (c - CORNER_CROSS_HALF), p.y, h.z + c + CORNER_CROSS_HALF}, n, FLAT_U, HOOP_V);
            Put(m, {h.x + sign * (c + CORNER_CROSS_HALF), p.y, h.z + c - CORNER_CROSS_HALF}, n, FLAT_U, HOOP_V);
        }
    }
    return m;
}

constexpr Hoop FRONT_LEFT_CORNER{-0.134f, 0.856f, +1}, FRONT_LEFT_SIDE{-0.145f, 0.7525f, 0};
constexpr Hoop FRONT_RIGHT_CORNER{0.134f, 0.856f, -1}, FRONT_RIGHT_SIDE{0.145f, 0.7525f, 0};
constexpr Hoop REAR_LEFT_CORNER{-0.134f, -0.856f, -1}, REAR_LEFT_SIDE{-0.145f, -0.7525f, 0};
constexpr Hoop REAR_RIGHT_CORNER{0.134f, -0.856f, +1}, REAR_RIGHT_SIDE{0.145f, -0.7525f, 0};

// ---- horns ---------------------------------------------------------------

constexpr float HORN_AXIS_Y = 0.4105f;
constexpr float HORN_U = 0.2393f, HORN_V = 0.3945f, HORN_V_TOP = 0.4258f, HORN_V_AXIS = 0.3652f;
constexpr float PENTAGON_START = 0.3141f;  // radians; a_4 and b_1 point straight up
constexpr int PENTAGON_POINTS = 6;         // the sixth closes the pentagon
constexpr int TOP_CORNER = 4;              // of the outer pass

struct Trumpet {
    float xc, z0, d, r, throat, bell;  // axis x, back end z, direction (+1 toward +z), radius, L1, L2
};
constexpr Trumpet FRONT_LARGE{-0.01f, 0.6158f, +1, 0.0139f, 0.041f, 0.0546f};
constexpr Trumpet FRONT_SMALL{0.01f, 0.6158f, +1, 0.0111f, 0.0284f, 0.0378f};
constexpr Trumpet REAR_LARGE{0.01f, 0.1469f, -1, 0.0139f, 0.041f, 0.0546f};
constexpr Trumpet REAR_SMALL{-0.01f, 0.1469f, -1, 0.0111f, 0.0284f, 0.0378f};

V3 Ring(const Trumpet& t, float k, float length, float a)
{
    return V3{t.xc + k * t.r * std::cos(a), HORN_AXIS_Y + k * t.r * std::sin(a), t.z0 + t.d * length};
}
float OuterAngle(int i) { return PENTAGON_START - static_cast<float>(i) * HALF_TURN / 2.5f; }
float InnerAngle(int j) { return PENTAGON_START + static_cast<float>(j) * HALF_TURN / 2.5f; }

// One pair; a horn blowing toward -z lays it the other way round, so that
// the same faces stay outside.
void HornPair(Mesh& m, const Trumpet& t, V3 p0, V3 n0, float v0, V3 p1, V3 n1, float v1)
{
    if (t.d < 0) {
        Put(m, p1, n1, HORN_U, v1);
        Put(m, p0, n0, HORN_U, v0);
    } else {
        Put(m, p0, n0, HORN_U, v0);
        Put(m, p1, n1, HORN_U, v1);
    }
}

Mesh Bell(Trumpet t)
{
    Mesh m;
    for (int i = 0; i < PENTAGON_POINTS; ++i) {
        const float a = OuterAngle(i);
        const V3 n{0, std::sin(a), 0};  // not of unit length
        const float v = i == TOP_CORNER ? HORN_V_TOP : HORN_V;
        HornPair(m, t, Ring(t, 0.5f, t.throat, a), n, v, Ring(t, 1, t.bell, a), n, v);
    }
    for (int j = 0; j < PENTAGON_POINTS; ++j) {
        const float b = InnerAngle(j);
        HornPair(m, t, Ring(t, 0.5f, t.throat, b), {}, HORN_V, Ring(t, 1, t.bell, b), {0, -std::sin(b), 0}, HORN_V);
    }
    return m;
}

// The throat, and inside it a cone back to the axis that closes the horn
// for a viewer looking into the bell.
Mesh Throat(Trumpet t)
{
    Mesh m;
    for (int i = 0; i < PENTAGON_POINTS; ++i) {
        const float a = OuterAngle(i);
        const V3 n{0, std::sin(a), 0};
        const float v = i == TOP_CORNER ? HORN_V_TOP : HORN_V;
        HornPair(m, t, Ring(t, 0.25f, 0, a), n, v, Ring(t, 0.5f, t.throat, a), n, v);
    }
    for (int j = 0; j < PENTAGON_POINTS; ++j)
        HornPair(m, t, V3{t.xc, HORN_AXIS_Y, t.z0}, {}, HORN_V_AXIS, Ring(t, 0.5f, t.throat, InnerAngle(j)), {}, HORN_V);
    return m;
}

// The bracket behind each pair: a hexagon in x-y, 0.005 thick.
constexpr float MOUNT_HALF_DEPTH = 0.0025f;
constexpr float FRONT_MOUNT_Z = 0.6128f, REAR_MOUNT_Z = 0.1494f;

Mesh MountFaces(float zc)
{
    const float face[6][2] = {{0.0175f, 0.418f}, {-0.0175f, 0.418f}, {0.0175f, 0.403f},
                              {-0.0175f, 0.403f}, {0.005f, 0.398f},  {-0.005f, 0.398f}};
    Mesh m;
    for (const auto& p : face) Put(m, {p[0], p[1], zc + MOUNT_HALF_DEPTH}, {0, 0, 1}, HORN_U, HORN_V);
    for (int k = 5; k >= 0; k -= 2) {  // the back face from the foot up
        Put(m, {face[k - 1][0], face[k - 1][1], zc - MOUNT_HALF_DEPTH}, {0, 0, -1}, HORN_U, HORN_V);
        Put(m, {face[k][0], face[k][1], zc - MOUNT_HALF_DEPTH}, {0, 0, -1}, HORN_U, HORN_V);
    }
    return m;
}

Mesh MountSides(float zc)
{
    const struct {
        float x, y;
        V3 n;
    } points[8] = {{0.005f, 0.398f, {}},           {0.0175f, 0.403f, {1, 0, 0}},  {0.0175f, 0.418f, {1, 0, 0}},
                   {0.0175f, 0.418f, {0, 1, 0}},   {-0.0175f, 0.418f, {0, 1, 0}}, {-0.0175f, 0.418f, {-1, 0, 0}},
                   {-0.0175f, 0.403f, {-1, 0, 0}}, {-0.005f, 0.398f, {}}};
    Mesh m;
    for (const auto& p : points) {
        const float v = p.n.y == 1 ? HORN_V_TOP : HORN_V;
        Put(m, {p.x, p.y, zc + MOUNT_HALF_DEPTH}, p.n, HORN_U, v);
        Put(m, {p.x, p.y, zc - MOUNT_HALF_DEPTH}, p.n, HORN_U, v);
    }
    return m;
}

// ---- box and hoses ------------------------------------------------------------

// Three faces of an upright box on the left side of the long hood, open
// toward the hood wall.
Mesh Box()
{
    const float edges[4][2] = {{-0.1f, 0.145f}, {-0.11f, 0.145f}, {-0.11f, 0.1059f}, {-0.1f, 0.1059f}};
    Mesh m;
    for (const auto& e : edges) {
        Put(m, {e[0], 0.2037f, e[1]}, {-1, 0, 0}, 0.126f, 0.416f);
        Put(m, {e[0], 0.375f, e[1]}, {-1, 0, 0}, 0.126f, 0.2461f);
    }
    return m;
}

// A bent band from its free end up to the front end beam, under the coupler.
Mesh Hose()
{
    const SceneVertex band[8] = {
        {0.0312f, 0.0279f, 0.8799f, 0, 0, 1, 0.9517f, 1.0f},     {0.0449f, 0.0592f, 0.8689f, 0, 0, 1, 0.9448f, 0.9687f},
        {-0.0157f, 0.0455f, 0.8789f, 0, 0, 1, 0.9751f, 0.9824f}, {-0.003f, 0.064f, 0.8689f, 0, 0, 1, 0.9688f, 0.9639f},
        {-0.0479f, 0.064f, 0.8689f, 0, 0, 1, 0.9912f, 0.9639f},  {-0.0254f, 0.0767f, 0.8614f, 0, 0, 1, 0.98f, 0.9512f},
        {-0.0655f, 0.0816f, 0.8539f, 0, 0, 1, 1.0f, 0.9463f},    {-0.0479f, 0.0992f, 0.8539f, 0, 0, 1, 0.9912f, 0.9287f},
    };
    return Mesh(band, band + 8);
}

template <Mesh (*Make)(Hoop), Hoop H>
void HoopPart(MeshWriter& out)
{
    Emit(out, Make(H));
}
template <Mesh (*Make)(Trumpet), Trumpet T>
void HornPart(MeshWriter& out)
{
    Emit(out, Make(T));
}
Mesh FrontMountFaces() { return MountFaces(FRONT_MOUNT_Z); }
Mesh FrontMountSides() { return MountSides(FRONT_MOUNT_Z); }
Mesh RearMountFaces() { return MountFaces(REAR_MOUNT_Z); }
Mesh RearMountSides() { return MountSides(REAR_MOUNT_Z); }
Mesh RearHose() { return Turned(Hose()); }

const Loco101Part PARTS[] = {
    {89, 14, PART_STRIP, Part<LeftHandrail>},
    {90, 14, PART_STRIP, Part<RightHandrail>},
    {91, 16, PART_STRIP, HoopPart<FlatRibbon, FRONT_LEFT_CORNER>},
    {92, 16, PART_STRIP, HoopPart<CrossingRibbon, FRONT_LEFT_CORNER>},
    {93, 16, PART_STRIP, HoopPart<FlatRibbon, FRONT_LEFT_SIDE>},
    {94, 16, PART_STRIP, HoopPart<CrossingRibbon, FRONT_LEFT_SIDE>},
    {95, 16, PART_STRIP, HoopPart<FlatRibbon, FRONT_RIGHT_CORNER>},
    {96, 16, PART_STRIP, HoopPart<CrossingRibbon, FRONT_RIGHT_CORNER>},
    {97, 16, PART_STRIP, HoopPart<FlatRibbon, FRONT_RIGHT_SIDE>},
    {98, 16, PART_STRIP, HoopPart<CrossingRibbon, FRONT_RIGHT_SIDE>},
    {99, 16, PART_STRIP, HoopPart<FlatRibbon, REAR_LEFT_CORNER>},
    {100, 16, PART_STRIP, HoopPart<CrossingRibbon, REAR_LEFT_CORNER>},
    {101, 16, PART_STRIP, HoopPart<FlatRibbon, REAR_LEFT_SIDE>},
    {102, 16, PART_STRIP, HoopPart<CrossingRibbon, REAR_LEFT_SIDE>},
    {103, 16, PART_STRIP, HoopPart<FlatRibbon, REAR_RIGHT_CORNER>},
    {104, 16, PART_STRIP, HoopPart<CrossingRibbon, REAR_RIGHT_CORNER>},
    {105, 16, PART_STRIP, HoopPart<FlatRibbon, REAR_RIGHT_SIDE>},
    {106, 16, PART_STRIP, HoopPart<CrossingRibbon, REAR_RIGHT_SIDE>},
    {107, 24, PART_STRIP, HornPart<Bell, FRONT_LARGE>},
    {108, 24, PART_STRIP, HornPart<Throat, FRONT_LARGE>},
    {109, 24, PART_STRIP, HornPart<Bell, FRONT_SMALL>},
    {110, 24, PART_STRIP, HornPart<Throat, FRONT_SMALL>},
    {111, 12, PART_STRIP, Part<FrontMountFaces>},
    {112, 16, PART_STRIP, Part<FrontMountSides>},
    {113, 24, PART_STRIP, HornPart<Bell, REAR_LARGE>},
    {114, 24, PART_STRIP, HornPart<Throat, REAR_LARGE>},
    {115, 24, PART_STRIP, HornPart<Bell, REAR_SMALL>},
    {116, 24, PART_STRIP, HornPart<Throat, REAR_SMALL>},
    {117, 12, PART_STRIP, Part<RearMountFaces>},
    {118, 16, PART_STRIP, Part<RearMountSides>},
    {119, 8, PART_STRIP, Part<Box>},
    {120, 14, PART_STRIP, Part<NoseRail>},
    {121, 18, PART_STRIP, Part<LeftGrabRail>},
    {122, 18, PART_STRIP, Part<RightGrabRail>},
    {123, 8, PART_STRIP, Part<Hose>},
    {124, 8, PART_STRIP, Part<RearHose>},
};

}  // namespace

std::span<const Loco101Part> Loco101FittingParts() { return PARTS; }
