// The steam cab's fittings, drawn with "cab001c": floor, rear hump and the
// sloping plate, the left front plate, small plates on the backhead, the
// regulator handle, crank, block and rod, the firehole doors with their
// carrier bar and shelf, and the door handle.  26 slots, 252 vertices.
// Moving parts are built about their pivot (Cab001 animation turns them);
// the block and rod (10, 11) are built at regulator 0 and rewritten.
#include <cmath>
#include <vector>

#include "vehicles/steam/cab001_view_state.h"
#include "vehicles/steam/cab001_view_parts.h"

namespace {

constexpr V3 TOWARD_DRIVER{0, 0, -1};

// A flat quad at z facing the driver: (least x, least y), (least x,
// greatest y), (greatest x, least y), (greatest x, greatest y); u with x,
// v falling as y rises.
void FlatQuad(MeshWriter& out, float x0, float x1, float y0, float y1, float z, float u0, float u1, float v0, float v1)
{
    Quad4(out, V3{x0, y0, z}, V3{x0, y1, z}, V3{x1, y0, z}, V3{x1, y1, z}, ZERO_NORMAL, u0, v1, u0, v0, u1, v1, u1, v0);
}

void UpperLeftPlate(MeshWriter& out) { FlatQuad(out, -0.1115f, -0.0765f, 0.3042f, 0.3216f, -0.2625f, 0, 0.1781f, 0.0313f, 0.1155f); }
void LowerLeftPlate(MeshWriter& out) { FlatQuad(out, -0.0772f, -0.0509f, 0.2842f, 0.3036f, -0.2625f, 0.18f, 0.2896f, 0.0333f, 0.1135f); }
// u 1 on the centre line, so the picture runs on into the right plate's.
void LeftFrontPlate(MeshWriter& out) { FlatQuad(out, -0.1525f, 0, 0.185f, 0.4177f, -0.2734f, 0.3444f, 1.0f, 0, 1.0f); }
void ThinBar(MeshWriter& out) { FlatQuad(out, -0.1115f, -0.0765f, 0.307f, 0.31f, -0.2784f, 0, 0.3425f, 0, 0.0294f); }

// Centre fin in the plane x = 0: (top, backhead end), (top, driver end),
// (bottom, backhead end), (bottom, driver end); drawn two-sided.
void CentreFin(MeshWriter& out)
{
    constexpr float TOP = 0.3237f, BOTTOM = 0.3108f, BACKHEAD = -0.2602f, DRIVER = -0.289f;
    Quad4(out, V3{0, TOP, BACKHEAD}, V3{0, TOP, DRIVER}, V3{0, BOTTOM, BACKHEAD}, V3{0, BOTTOM, DRIVER}, ZERO_NORMAL,
          0.1037f, 0.1174f, 0, 0.1174f, 0.1037f, 0.1761f, 0, 0.1761f);
}
void FinStem(MeshWriter& out)
{
    Quad4(out, V3{0.0025f, 0.29f, -0.2734f}, V3{0.0015f, 0.2945f, -0.27f}, V3{0, 0.3108f, -0.2734f},
          V3{0, 0.3108f, -0.27f}, ZERO_NORMAL, 0.2975f, 0.0352f, 0.2975f, 0.0352f, 0.2975f, 0.0352f, 0.2975f, 0.0352f);
}

// --- regulator handle arm (6), about its pivot: a flat bar tapering from
// 0.008 deep at the pivot to 0.004 at its lower end.
constexpr float ARM_HALF_X = 0.0007f, ARM_LOW_Y = -0.05f;
constexpr float ROD_U = 0.2955f, ROD_V_LOW = 0.1155f, ROD_V_HIGH = 0.0411f;
void HandleArm(MeshWriter& out)
{
    const float sx[4] = {-1, -1, 1, 1}, sz[4] = {1, -1, -1, 1};  // edge order (-x,+z) (-x,-z) (+x,-z) (+x,+z)
    for (int e = 0; e < 4; ++e) {
        out.Put(V3{sx[e] * ARM_HALF_X, ARM_LOW_Y, sz[e] * 0.002f}, ZERO_NORMAL, ROD_U, ROD_V_LOW);
        out.Put(V3{sx[e] * ARM_HALF_X, 0, sz[e] * 0.004f}, ZERO_NORMAL, ROD_U, ROD_V_HIGH);
    }
    const float ex[4] = {1, -1, 1, -1}, ez[4] = {1, 1, -1, -1};  // lower end (+x,+z) (-x,+z) (+x,-z) (-x,-z)
    for (int c = 0; c < 4; ++c)
        out.Put(V3{ex[c] * ARM_HALF_X, ARM_LOW_Y, ez[c] * 0.002f}, ZERO_NORMAL, ROD_U, ROD_V_LOW);
}
void HandleGrip(MeshWriter& out)
{
    for (int k = 0; k <= 6; ++k) {
        const float a = RingAngle(k, 3, 0);
        const float c = std::cos(a), s = std::sin(a);
        const V3 n{c, 0, s};
        const float u = 0.1076f + 0.0136f * static_cast<float>(k);
        out.Put(V3{0.0015f * c, -0.0625f, 0.002f * s - 0.0005f}, n, u, 0.1761f);
        out.Put(V3{0.0007f * c, -0.05f, 0.0015f * s - 0.0005f}, n, u, 0.1174f);
    }
}
// Crank arm (8): from the shaft outward and upward; edges (upper, +z),
// (upper, -z), (lower, -z), (lower, +z), each as (inner end, outer end).
void CrankArm(MeshWriter& out)
{
    const float inner[2][2] = {{0.009f, 0}, {0.0107f, -0.0007f}};  // (x, y) upper, lower
    const float outer[2][2] = {{0.019f, 0.01f}, {0.0207f, 0.0093f}};
    const int side[4] = {0, 0, 1, 1};
    const float sz[4] = {1, -1, -1, 1};
    for (int e = 0; e < 4; ++e) {
        out.Put(V3{inner[side[e]][0], inner[side[e]][1], sz[e] * 0.004f}, ZERO_NORMAL, ROD_U, ROD_V_LOW);
        out.Put(V3{outer[side[e]][0], outer[side[e]][1], sz[e] * 0.003f}, ZERO_NORMAL, ROD_U, ROD_V_HIGH);
    }
}
// Crank stub (9): upright on the arm's outer end.
void CrankStub(MeshWriter& out)
{
    constexpr float X0 = 0.019f, X1 = 0.0207f, TOP = 0.0155f;
    const float sx[4] = {X0, X0, X1, X1}, foot[4] = {0.01f, 0.01f, 0.0093f, 0.0093f}, sz[4] = {1, -1, -1, 1};
    for (int e = 0; e < 4; ++e) {
        out.Put(V3{sx[e], foot[e], sz[e] * 0.003f}, ZERO_NORMAL, ROD_U, ROD_V_LOW);
        out.Put(V3{sx[e], TOP, sz[e] * 0.0025f}, ZERO_NORMAL, ROD_U, ROD_V_HIGH);
    }
    const float ex[4] = {X1, X0, X1, X0}, ez[4] = {1, 1, -1, -1};
    for (int c = 0; c < 4; ++c) out.Put(V3{ex[c], TOP, ez[c] * 0.0025f}, ZERO_NORMAL, ROD_U, ROD_V_HIGH);
}

// Regulator block (10) and rod (11) at regulator 0.
void RodBlock(MeshWriter& out)
{
    constexpr float INNER = 0.117f, OUTER = 0.1223f, LOW = 0.34f, HIGH = 0.343f;
    constexpr float V_LOW = 0.0998f, V_HIGH = 0.0568f;
    const float ex[4] = {INNER, INNER, OUTER, OUTER};
    const float ez[4] = {REGULATOR_BLOCK_FRONT_Z, REGULATOR_BLOCK_REAR_Z, REGULATOR_BLOCK_REAR_Z, REGULATOR_BLOCK_FRONT_Z};
    for (int e = 0; e < 4; ++e) {
        out.Put(V3{ex[e], LOW, ez[e]}, ZERO_NORMAL, ROD_U, V_LOW);
        out.Put(V3{ex[e], HIGH, ez[e]}, ZERO_NORMAL, ROD_U, V_HIGH);
    }
    const float cx[4] = {OUTER, INNER, OUTER, INNER};
    const float cz[4] = {REGULATOR_BLOCK_FRONT_Z, REGULATOR_BLOCK_FRONT_Z, REGULATOR_BLOCK_REAR_Z, REGULATOR_BLOCK_REAR_Z};
    for (int c = 0; c < 4; ++c) out.Put(V3{cx[c], LOW, cz[c]}, ZERO_NORMAL, ROD_U, V_LOW);
}
void Rod(MeshWriter& out)
{
    constexpr float INNER = 0.1186f, OUTER = 0.1207f, LOW = 0.3405f, HIGH = 0.3425f;
    const float ex[4] = {INNER, INNER, OUTER, OUTER}, ey[4] = {HIGH, LOW, LOW, HIGH};
    for (int e = 0; e < 4; ++e) {
        out.Put(V3{ex[e], ey[e], REGULATOR_ROD_FORWARD_Z}, ZERO_NORMAL, ROD_U, 0.0568f);
        out.Put(V3{ex[e], ey[e], REGULATOR_BLOCK_FRONT_Z}, ZERO_NORMAL, ROD_U, 0.0568f);
    }
}

// --- firehole doors (12-15), about their pivots.
constexpr float DOOR_X[6] = {-0.0306f, -0.0268f, -0.0197f, -0.0103f, -0.0103f, 0.0094f};
constexpr float DOOR_TOP[6] = {-0.0247f, -0.0138f, -0.0071f, -0.0038f, 0.0106f, 0.0106f};
constexpr float DOOR_U[6] = {0, 0.0143f, 0.0405f, 0.0757f, 0.0757f, 0.1491f};
constexpr float DOOR_V_TOP[6] = {0.3115f, 0.271f, 0.2458f, 0.2337f, 0.18f, 0.18f};
constexpr float DOOR_LOW = -0.0409f, DOOR_V_LOW = 0.3718f;
std::vector<CabVertex> LeftDoorFace()
{
    std::vector<CabVertex> v;
    for (int k = 0; k < 6; ++k) {
        v.push_back(Vx(DOOR_X[k], DOOR_LOW, 0, DOOR_U[k], DOOR_V_LOW));
        v.push_back(Vx(DOOR_X[k], DOOR_TOP[k], 0, DOOR_U[k], DOOR_V_TOP[k]));
    }
    return v;
}
std::vector<CabVertex> LeftDoorRim()
{
    const float outline[7][2] = {{-0.0306f, -0.0409f}, {-0.0306f, -0.0247f}, {-0.0268f, -0.0138f}, {-0.0197f, -0.0071f},
                                 {-0.0103f, -0.0038f}, {0.009f, -0.0038f},   {0.009f, -0.0409f}};
    std::vector<CabVertex> v;
    for (int k = 0; k < 7; ++k) {
        const V3 n = k < 3 ? NY_POS : k < 5 ? V3{0, 0.1f, 0} : ZERO_NORMAL;
        const float depth = k < 5 ? 0.004f : 0.002f;
        v.push_back(Vx(outline[k][0], outline[k][1], 0, 0.3072f, 0.0352f, n));
        v.push_back(Vx(outline[k][0], outline[k][1], depth, 0.3072f, 0.0352f, n));
    }
    return v;
}
void LeftDoor(MeshWriter& out) { PutAll(out, LeftDoorFace()); }
void LeftDoorRimSlot(MeshWriter& out) { PutAll(out, LeftDoorRim()); }
// The right door: the left one mirrored in x, its pairs in reverse order
// (from the inner edge outward), each pair kept, so it still faces the
// driver.
void MirroredReversed(MeshWriter& out, const std::vector<CabVertex>& v)
{
    for (size_t pair = v.size() / 2; pair-- > 0;)
        for (size_t k = 2 * pair; k < 2 * pair + 2; ++k) out.Put(V3{-v[k].p.x, v[k].p.y, v[k].p.z}, v[k].n, v[k].u, v[k].v);
}
void RightDoor(MeshWriter& out) { MirroredReversed(out, LeftDoorFace()); }
void RightDoorRimSlot(MeshWriter& out) { MirroredReversed(out, LeftDoorRim()); }

// Carrier bar (16): left end face, front face, right end face.
void CarrierBar(MeshWriter& out)
{
    constexpr float X = 0.022f, LOW = 0.2475f, HIGH = 0.27f, FRONT = -0.2802f, BACK = -0.2772f;
    constexpr V3 LOW_N{0, 1, 0}, HIGH_N{0, 0.1f, 0};
    auto end = [&](float x, float z0, float z1) {
        for (float z : {z0, z1}) {
            out.Put(V3{x, LOW, z}, LOW_N, 0.3072f, 0.0352f);
            out.Put(V3{x, HIGH, z}, HIGH_N, 0.3072f, 0.0352f);
        }
    };
    end(-X, BACK, FRONT);
    for (float x : {-X, X}) {
        const float u = x < 0 ? 0.1526f : 0.3151f;
        out.Put(V3{x, LOW, FRONT}, ZERO_NORMAL, u, 0.2622f);
        out.Put(V3{x, HIGH, FRONT}, ZERO_NORMAL, u, 0.18f);
    }
    end(X, FRONT, BACK);
}
void CarrierPanel(MeshWriter& out) { FlatQuad(out, -0.022f, 0.022f, 0.2475f, 0.27f, -0.2787f, 0.1526f, 0.3151f, 0.2661f, 0.3483f); }
// Top of the firehole shelf (18), facing up.
void ShelfTop(MeshWriter& out)
{
    const float rows[4][2] = {{0.033f, -0.2607f}, {0.033f, -0.2781f}, {0.031f, -0.2814f}, {0.0262f, -0.2827f}};
    std::vector<CabVertex> v;
    for (int k = 0; k < 4; ++k) {
        const float vv = 0.1174f + (0.1761f - 0.1174f) * static_cast<float>(k) / 3.0f;
        const float du = (0.3425f - 0.1937f) * (0.033f - rows[k][0]) / 0.066f;
        v.push_back(Vx(rows[k][0], 0.273f, rows[k][1], 0.3425f - du, vv));
        v.push_back(Vx(-rows[k][0], 0.273f, rows[k][1], 0.1937f + du, vv));
    }
    FacingPairs(out, v, NY_POS);
}

// --- firehole door handle (19-22), about its pivot.
constexpr float CRANK_OUTLINE[6][2] = {{0.003f, 0.0005f},     {-0.002f, -0.0065f}, {-0.0102f, -0.0008f},
                                       {-0.0095f, 0.0036f},   {-0.0135f, 0.0072f}, {-0.0125f, 0.0116f}};
void CrankPlate(MeshWriter& out)
{
    for (const auto& p : CRANK_OUTLINE) {
        const float u = 0.0724f * (p[0] + 0.0135f) / 0.0165f;
        const float v = 0.2114f - (0.2114f - 0.18f) * (p[1] + 0.0065f) / 0.0181f;
        out.Put(V3{p[0], p[1], -0.0015f}, ZERO_NORMAL, u, v);
    }
}
void CrankPlateRim(MeshWriter& out)
{
    for (int k = 0; k <= 6; ++k) {
        const auto& p = CRANK_OUTLINE[k % 6];
        out.Put(V3{p[0], p[1], -0.002f}, NY_POS, 0.3072f, 0.0352f);
        out.Put(V3{p[0], p[1], 0.002f}, NY_POS, 0.3072f, 0.0352f);
    }
}
void HandleBar(MeshWriter& out)
{
    const float edges[5][2] = {{0.0102f, 0}, {0.0094f, -0.0008f}, {0.0086f, 0}, {0.0094f, 0.0008f}, {0.0102f, 0}};
    const V3 normals[5] = {NY_POS, V3{0, 0.5f, 0}, ZERO_NORMAL, V3{0, 0.5f, 0}, NY_POS};
    for (int k = 0; k < 5; ++k) {
        out.Put(V3{-0.0525f, edges[k][0], edges[k][1]}, normals[k], 0.3072f, 0.0352f);
        out.Put(V3{-0.0125f, edges[k][0], edges[k][1]}, normals[k], 0.3072f, 0.0352f);
    }
}
void DoorHandleGrip(MeshWriter& out)
{
    for (int k = 0; k <= 6; ++k) {
        const float a = RingAngle(k, 3, 0);
        const float c = std::cos(a), s = std::sin(a);
        const V3 n{0, c, s};
        out.Put(V3{-0.065f, 0.0094f + 0.0013f * c, 0.0013f * s}, n, 0.3072f, 0.0431f);
        out.Put(V3{-0.05f, 0.0094f + 0.0013f * c, 0.0013f * s}, n, 0.3072f, 0.0431f);
    }
}

// --- floor (23), rear hump (24) and sloping plate (25).
void Floor(MeshWriter& out)
{
    const float x[5] = {-0.1526f, -0.0763f, 0, 0.0763f, 0.1526f};
    const float u[5] = {0, 0.1644f, 0.137f, 0.1644f, 0};
    const V3 n[5] = {NY_POS, NY_POS, V3{0, 0.5f, 0}, NY_POS, V3{0, 0.5f, 0}};
    for (int k = 0; k < 5; ++k) {
        out.Put(V3{x[k], 0.185f, -0.5463f}, n[k], u[k], 1.0f);
        out.Put(V3{x[k], 0.185f, -0.2602f}, n[k], u[k], 0.3738f);
    }
}
constexpr float HUMP_RADIUS = 0.03f, HUMP_FRONT_Y = 0.1933f;
void Hump(MeshWriter& out)
{
    constexpr float FRONT_Z = -0.404f, REAR_Z = -0.5463f, AXIS_Y = 0.2083f;
    constexpr float U_RIGHT = 0.1703f, U_LEFT = 0.3405f, V_FRONT = 0.7417f, V_REAR = 0.3523f;
    out.Put(V3{HUMP_RADIUS, 0.185f, FRONT_Z}, ZERO_NORMAL, U_RIGHT, V_FRONT);
    out.Put(V3{HUMP_RADIUS, 0.185f, REAR_Z}, ZERO_NORMAL, U_RIGHT, V_REAR);
    for (int k = 0; k <= 9; ++k) {
        // Ten arc points, 0 to 160 degrees by 20: the top point (80) serves
        // both the right and the left front vertex, so there is none at 180.
        const float a = RingAngle(k <= 4 ? k : k - 1, 9, 0);
        const float side = k <= 4 ? 1.0f : -1.0f;
        out.Put(V3{side * HUMP_RADIUS, HUMP_FRONT_Y, FRONT_Z}, ZERO_NORMAL, k <= 4 ? U_RIGHT : U_LEFT, V_FRONT);
        out.Put(V3{HUMP_RADIUS * std::cos(a), AXIS_Y + HUMP_RADIUS * std::sin(a), REAR_Z}, ZERO_NORMAL,
                0.2554f - 0.084f * std::cos(a), V_REAR);
    }
    out.Put(V3{-HUMP_RADIUS, 0.185f, FRONT_Z}, ZERO_NORMAL, U_LEFT, V_FRONT);
    out.Put(V3{-HUMP_RADIUS, 0.185f, REAR_Z}, ZERO_NORMAL, U_LEFT, V_REAR);
}
// Sized from the hump's front height and radius: apex at the front height,
// half width radius + 0.0125, ledge 0.019 and lip 0.022 above the apex.
void SlopingPlate(MeshWriter& out)
{
    const float half = HUMP_RADIUS + 0.0125f;
    const V3 apex{0, HUMP_FRONT_Y, -0.3165f};
    out.Put(apex, ZERO_NORMAL, 0.2554f, 0.8496f);
    out.Put(apex, ZERO_NORMAL, 0.2554f, 0.8496f);
    const float rows[3][3] = {{HUMP_FRONT_Y + 0.019f, -0.2775f, 0.7637f},
                              {HUMP_FRONT_Y + 0.019f, -0.2727f, 0.7539f},
                              {HUMP_FRONT_Y + 0.022f, -0.2727f, 0.7441f}};
    for (const auto& r : rows) {
        out.Put(V3{half, r[0], r[1]}, ZERO_NORMAL, 0.1703f, r[2]);
        out.Put(V3{-half, r[0], r[1]}, ZERO_NORMAL, 0.3405f, r[2]);
    }
}

constexpr Cab001MeshSlot FITTINGS[] = {
    {0, 4, 4, UpperLeftPlate},  {1, 4, 4, LowerLeftPlate},  {2, 4, 4, LeftFrontPlate},  {3, 4, 4, ThinBar},
    {4, 4, 4, CentreFin},       {5, 4, 4, FinStem},         {6, 12, 12, HandleArm},     {7, 14, 14, HandleGrip},
    {8, 8, 8, CrankArm},        {9, 12, 12, CrankStub},     {10, 12, 12, RodBlock},     {11, 8, 8, Rod},
    {12, 12, 12, LeftDoor},     {13, 14, 14, LeftDoorRimSlot}, {14, 12, 12, RightDoor}, {15, 14, 14, RightDoorRimSlot},
    {16, 12, 12, CarrierBar},   {17, 4, 4, CarrierPanel},   {18, 8, 8, ShelfTop},       {19, 6, 6, CrankPlate},
    {20, 14, 14, CrankPlateRim}, {21, 10, 10, HandleBar},   {22, 14, 14, DoorHandleGrip}, {23, 10, 10, Floor},
    {24, 24, 24, Hump},         {25, 8, 8, SlopingPlate},
};

}  // namespace

std::span<const Cab001MeshSlot> Cab001FittingsTable() { return FITTINGS; }
