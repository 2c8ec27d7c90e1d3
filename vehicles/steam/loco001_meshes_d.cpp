// Mesh array D of the steam locomotive, drawn with texture "loco001d": the
// wheels of all kinds, the engine units' frames, cylinders, valve chests,
// slide bars, return cranks, outside plates and front platforms, the bogie
// and truck frames and truck axle boxes, the boiler unit's lower girders and
// rear plates, and the engine units' ground shadows.
//
// Wheels, cylinder covers and the cylinder casing follow their generating
// rules.  Parts fixed only by extent, outline, vertex count and texture
// region are built as the simplest strips that keep all of those and face
// outward.
#include <cmath>

#include "vehicles/steam/loco001_mesh_kit.h"

namespace {

constexpr UvRect FLAT_FRAME = FlatColour(0.8633f, 0.2578f);
constexpr UvRect FLAT_SHADOW = FlatColour(0.9102f, 0.2578f);
constexpr UvRect FLAT_TREAD = FlatColour(0.957f, 0.2578f);
constexpr UvRect FLAT_FLANGE = FlatColour(0.9414f, 0.2578f);
constexpr UvRect FLAT_COVER = FlatColour(0.6328f, 0.25f);

// ---------------------------------------------------------------------------
// Wheels, in the wheel frame: centre at the origin, axle along x, outer face
// at x -0.0106, flange side at x 0.
constexpr float WHEEL_OUTER_X = -0.0106f;

// An outer face: (-y, +z), (+y, +z), (-y, -z), (+y, -z); u from the cell's
// start at +z, v from the cell's start at +y.
void OuterFace(MeshWriter& out, float h, UvRect cell)
{
    out.Put(V3{WHEEL_OUTER_X, -h, h}, NX_NEG, cell.u0, cell.v1);
    out.Put(V3{WHEEL_OUTER_X, h, h}, NX_NEG, cell.u0, cell.v0);
    out.Put(V3{WHEEL_OUTER_X, -h, -h}, NX_NEG, cell.u1, cell.v1);
    out.Put(V3{WHEEL_OUTER_X, h, -h}, NX_NEG, cell.u1, cell.v0);
}
// An inner face: (-y, -z), (+y, -z), (-y, +z), (+y, +z); u from the cell's
// start at -z; zero normals.
void InnerFace(MeshWriter& out, float h, UvRect cell)
{
    out.Put(V3{0, -h, -h}, ZERO_NORMAL, cell.u0, cell.v1);
    out.Put(V3{0, h, -h}, ZERO_NORMAL, cell.u0, cell.v0);
    out.Put(V3{0, -h, h}, ZERO_NORMAL, cell.u1, cell.v1);
    out.Put(V3{0, h, h}, ZERO_NORMAL, cell.u1, cell.v0);
}
// Tread: 25 steps of pi/12 from angle 0; at each step the outer-face end,
// then the inner end, at (y, z) = r (sin a, cos a).
void Tread(MeshWriter& out, float r)
{
    for (int i = 0; i <= 24; ++i) {
        const float a = RingAngle(i, 12, 0);
        const float s = std::sin(a), c = std::cos(a);
        out.Put(V3{WHEEL_OUTER_X, r * s, r * c}, V3{0, s, c}, FLAT_TREAD.u0, FLAT_TREAD.v0);
        out.Put(V3{0, r * s, r * c}, V3{0, s, c}, FLAT_TREAD.u0, FLAT_TREAD.v0);
    }
}
// Flange: the same steps, inner radius then outer radius, in the plane x 0.
void Flange(MeshWriter& out, float inner, float outer)
{
    for (int i = 0; i <= 24; ++i) {
        const float a = RingAngle(i, 12, 0);
        const float s = std::sin(a), c = std::cos(a);
        out.Put(V3{0, inner * s, inner * c}, V3{0, s, c}, FLAT_FLANGE.u0, FLAT_FLANGE.v0);
        out.Put(V3{0, outer * s, outer * c}, V3{0, s, c}, FLAT_FLANGE.u0, FLAT_FLANGE.v0);
    }
}

constexpr float COUPLED_FACE = 0.075f, COUPLED_INNER_FACE = 0.079f;
constexpr float COUPLED_TREAD = 0.074f, COUPLED_FLANGE = 0.0795f;
constexpr float SMALL_FACE = 0.0396f, SMALL_INNER_FACE = 0.0451f;
constexpr float SMALL_TREAD = 0.0386f, SMALL_FLANGE = 0.0441f;

void CoupledOuterFace(MeshWriter& out) { OuterFace(out, COUPLED_FACE, UvRect{0.0f, 0.25f, 0.0f, 0.25f}); }
void DrivenOuterFace(MeshWriter& out) { OuterFace(out, COUPLED_FACE, UvRect{0.25f, 0.5f, 0.0f, 0.25f}); }
void CoupledTread(MeshWriter& out) { Tread(out, COUPLED_TREAD); }
void CoupledFlange(MeshWriter& out) { Flange(out, COUPLED_TREAD, COUPLED_FLANGE); }
void CoupledInnerFace(MeshWriter& out) { InnerFace(out, COUPLED_INNER_FACE, UvRect{0.5f, 0.75f, 0.0f, 0.25f}); }
void DrivenInnerFace(MeshWriter& out) { InnerFace(out, COUPLED_INNER_FACE, UvRect{0.75f, 1.0f, 0.0f, 0.25f}); }
void SmallOuterFace(MeshWriter& out) { OuterFace(out, SMALL_FACE, UvRect{0.0f, 0.125f, 0.25f, 0.375f}); }
void SmallTread(MeshWriter& out) { Tread(out, SMALL_TREAD); }
void SmallFlange(MeshWriter& out) { Flange(out, SMALL_TREAD, SMALL_FLANGE); }
void SmallInnerFace(MeshWriter& out) { InnerFace(out, SMALL_INNER_FACE, UvRect{0.125f, 0.25f, 0.25f, 0.375f}); }

// ---------------------------------------------------------------------------
// Engine units.
constexpr float FRAME_X = 0.0525f;
constexpr float FRAME_LOW_Y = 0.0181f, FRAME_TOP_Y = 0.1849f;

// D10, D11: main frame plates, seven pairs along the unit.
void MainFrame(MeshWriter& out, float side)
{
    Sheet(out, V3{side * FRAME_X, FRAME_LOW_Y, -0.31f}, V3{0, 0, 0.927f}, V3{0, FRAME_TOP_Y - FRAME_LOW_Y, 0}, 7,
          ZERO_NORMAL, V3{side, 0, 0}, FLAT_FRAME);
}
void LeftMainFrame(MeshWriter& out) { MainFrame(out, -1); }
void RightMainFrame(MeshWriter& out) { MainFrame(out, +1); }

// D12, D13: return-crank bosses about their own pivot.
void CrankBoss(MeshWriter& out, float side)
{
    Rect(out, 0, 0, -0.0391f, 0.0391f, -0.0391f, 0.0391f, V3{side, 0, 0}, V3{side, 0, 0},
         UvRect{0.25f, 0.3848f, 0.25f, 0.3848f});
}
void LeftCrankBoss(MeshWriter& out) { CrankBoss(out, -1); }
void RightCrankBoss(MeshWriter& out) { CrankBoss(out, +1); }

// Cylinders and valve chests, left side; the right side mirrors x.
constexpr float CYLINDER_X = 0.1116f, CYLINDER_Y = 0.075f, CYLINDER_RADIUS = 0.0378f;
constexpr float CHEST_X = 0.1305f, CHEST_Y = 0.1313f, CHEST_RADIUS = 0.0235f;
constexpr float BLOCK_REAR_Z = 0.4512f, BLOCK_FRONT_Z = 0.5448f;

// D14, D15: the casing profile: the cylinder's lower outer quarter from its
// bottom at steps of pi/6, up to the valve chest, round its upper outer
// quarter at steps of pi/4, then along the top in to the frame.
void CylinderCasing(MeshWriter& out, float side)
{
    V3 profile[8];
    V3 normals[8];
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * -HALF_TURN / 6.0f - HALF_TURN / 2;
        const float c = std::cos(a), s = std::sin(a);
        profile[i] = V3{side * (CYLINDER_X - CYLINDER_RADIUS * c), CYLINDER_Y + CYLINDER_RADIUS * s, BLOCK_REAR_Z};
        normals[i] = V3{-side * c, s, 0};
    }
    for (int i = 0; i < 3; ++i) {
        const float a = HALF_TURN - static_cast<float>(i) * HALF_TURN / 4.0f;
        const float c = std::cos(a), s = std::sin(a);
        profile[4 + i] = V3{side * (CHEST_X - CHEST_RADIUS * c), CHEST_Y + CHEST_RADIUS * s, BLOCK_REAR_Z};
        normals[4 + i] = V3{-side * c, s, 0};
    }
    profile[7] = V3{side * FRAME_X, CHEST_Y + CHEST_RADIUS, BLOCK_REAR_Z};
    normals[7] = NY_POS;
    Extrude(out, profile, 8, V3{0, 0, BLOCK_FRONT_Z - BLOCK_REAR_Z}, normals, V3{side, 0, 0}, V3{side, -1, 0},
            UvRect{0.3906f, 0.627f, 0.25f, 0.3848f});
}
void LeftCylinderCasing(MeshWriter& out) { CylinderCasing(out, -1); }
void RightCylinderCasing(MeshWriter& out) { CylinderCasing(out, +1); }

// D16, D17: the block's rear and front plates across both cylinders.
void BlockPlate(MeshWriter& out, float z, V3 facing)
{
    Sheet(out, V3{-0.1539f, CYLINDER_Y, z}, V3{2 * 0.1539f, 0, 0}, V3{0, 0.1548f - CYLINDER_Y, 0}, 4, ZERO_NORMAL,
          facing, FLAT_FRAME);
}
void BlockRearPlate(MeshWriter& out) { BlockPlate(out, BLOCK_REAR_Z, NZ_NEG); }
void BlockFrontPlate(MeshWriter& out) { BlockPlate(out, BLOCK_FRONT_Z, NZ_POS); }

// A ring of `divisions` steps over a full turn about (cx, cy), from z0 to
// z1, radial normals; v from v0 at z0 to v1 at z1.
void CoverRing(MeshWriter& out, float cx, float cy, float r, int half, float z0, float z1, UvRect uv, V3 facing)
{
    // Seen from outside, the pair (z1, z0) winds clockwise with a rising
    // when z1 > z0; facing is along z only to pick the end (unused here).
    (void)facing;
    const bool swap = z1 < z0;
    for (int i = 0; i <= 2 * half; ++i) {
        const float a = RingAngle(i, half, 0);
        const float c = std::cos(a), s = std::sin(a);
        const V3 n{c, s, 0};
        const V3 p0{cx + r * c, cy + r * s, z0}, p1{cx + r * c, cy + r * s, z1};
        if (swap) {
            out.Put(p0, n, uv.u0, uv.v0);
            out.Put(p1, n, uv.u0, uv.v1);
        } else {
            out.Put(p1, n, uv.u0, uv.v1);
            out.Put(p0, n, uv.u0, uv.v0);
        }
    }
}
// A cover face: rim points (plane rimZ) alternating with the centre
// (centreZ); the picture's v follows the rim's height.
void CoverFace(MeshWriter& out, float cx, float cy, float r, int half, float rimZ, float centreZ, V3 n, float vMid,
               float vHalf)
{
    const bool front = n.z > 0 || (n.z == 0 && centreZ > rimZ);
    for (int i = 0; i <= 2 * half; ++i) {
        const float a = RingAngle(i, half, 0);
        const V3 rim{cx + r * std::cos(a), cy + r * std::sin(a), rimZ};
        const V3 centre{cx, cy, centreZ};
        const float v = vMid + vHalf * std::sin(a);
        if (front) {
            out.Put(centre, n, FLAT_COVER.u0, vMid);
            out.Put(rim, n, FLAT_COVER.u0, v);
        } else {
            out.Put(rim, n, FLAT_COVER.u0, v);
            out.Put(centre, n, FLAT_COVER.u0, vMid);
        }
    }
}

// D18 to D21: valve-chest front covers, eight-sided (steps of pi/4).
void ChestCover(MeshWriter& out, float side)
{
    CoverRing(out, side * CHEST_X, CHEST_Y, CHEST_RADIUS, 4, BLOCK_FRONT_Z, 0.5705f, UvRect{0.6328f, 0.6328f, 0.25f, 0.3027f},
              NZ_POS);
}
void ChestCoverFace(MeshWriter& out, float side)
{
    CoverFace(out, side * CHEST_X, CHEST_Y, CHEST_RADIUS, 4, 0.5705f, 0.5795f, NZ_POS, 0.2861f, 0.0344f);
}
void LeftChestCover(MeshWriter& out) { ChestCover(out, -1); }
void LeftChestCoverFace(MeshWriter& out) { ChestCoverFace(out, -1); }
void RightChestCover(MeshWriter& out) { ChestCover(out, +1); }
void RightChestCoverFace(MeshWriter& out) { ChestCoverFace(out, +1); }

// D22 to D29: cylinder covers, twelve-sided (steps of pi/6).
void FrontCylinderCover(MeshWriter& out, float side)
{
    CoverRing(out, side * CYLINDER_X, CYLINDER_Y, CYLINDER_RADIUS, 6, BLOCK_FRONT_Z, 0.56f,
              UvRect{0.6328f, 0.6328f, 0.25f, 0.28f}, NZ_POS);
}
void FrontCylinderFace(MeshWriter& out, float side)
{
    CoverFace(out, side * CYLINDER_X, CYLINDER_Y, CYLINDER_RADIUS, 6, 0.56f, 0.56f, NZ_POS, 0.36135f, 0.02345f);
}
void RearCylinderCover(MeshWriter& out, float side)
{
    CoverRing(out, side * CYLINDER_X, CYLINDER_Y, CYLINDER_RADIUS, 6, BLOCK_REAR_Z, 0.4361f,
              UvRect{0.6328f, 0.6328f, 0.25f, 0.28f}, NZ_NEG);
}
void RearCylinderFace(MeshWriter& out, float side)
{
    CoverFace(out, side * CYLINDER_X, CYLINDER_Y, CYLINDER_RADIUS, 6, 0.4361f, 0.4361f, ZERO_NORMAL, 0.2842f, 0.0205f);
}
void LeftFrontCylinderCover(MeshWriter& out) { FrontCylinderCover(out, -1); }
void LeftFrontCylinderFace(MeshWriter& out) { FrontCylinderFace(out, -1); }
void RightFrontCylinderCover(MeshWriter& out) { FrontCylinderCover(out, +1); }
void RightFrontCylinderFace(MeshWriter& out) { FrontCylinderFace(out, +1); }
void LeftRearCylinderCover(MeshWriter& out) { RearCylinderCover(out, -1); }
void LeftRearCylinderFace(MeshWriter& out) { RearCylinderFace(out, -1); }
void RightRearCylinderCover(MeshWriter& out) { RearCylinderCover(out, +1); }
void RightRearCylinderFace(MeshWriter& out) { RearCylinderFace(out, +1); }

// D30, D31: slide bars, a pictured plate from the rear cylinder cover back.
void SlideBars(MeshWriter& out, float side)
{
    Rect(out, 0, side * 0.1107f, 0.0463f, 0.1037f, 0.267f, 0.4361f, V3{side, 0, 0}, V3{side, 0, 0},
         UvRect{0.6387f, 0.8535f, 0.25f, 0.3242f});
}
void LeftSlideBars(MeshWriter& out) { SlideBars(out, -1); }
void RightSlideBars(MeshWriter& out) { SlideBars(out, +1); }

// D32, D33: return-crank arms about their own pivot, 0.0111 wide.
void CrankArm(MeshWriter& out, float side)
{
    const float x = side < 0 ? 0.0f : -0.0111f;
    Sheet(out, V3{x, -0.0391f, 0.0151f}, V3{0, 0.0567f, 0}, V3{0.0111f, 0, 0}, 3, ZERO_NORMAL, NZ_POS,
          FlatColour(0.9258f, 0.2578f));
}
void LeftCrankArm(MeshWriter& out) { CrankArm(out, -1); }
void RightCrankArm(MeshWriter& out) { CrankArm(out, +1); }

// D34: the bogie frame: both side plates joined across the rear end, their
// front ends lowered to a step.  Pairs (bottom, top) round the outline.
void BogieFrame(MeshWriter& out)
{
    const float plan[9][3] = {{-FRAME_X, 0.1811f, 0.07f},  {-FRAME_X, 0.14f, 0.1245f}, {-FRAME_X, 0.0f, 0.1245f},
                              {-FRAME_X, -0.172f, 0.1245f}, {0.0f, -0.172f, 0.1245f},   {FRAME_X, -0.172f, 0.1245f},
                              {FRAME_X, 0.0f, 0.1245f},     {FRAME_X, 0.14f, 0.1245f},  {FRAME_X, 0.1811f, 0.07f}};
    for (const auto& p : plan) {
        out.Put(V3{p[0], p[2], p[1]}, ZERO_NORMAL, FLAT_FRAME.u0, FLAT_FRAME.v0);
        out.Put(V3{p[0], FRAME_LOW_Y, p[1]}, ZERO_NORMAL, FLAT_FRAME.u0, FLAT_FRAME.v0);
    }
}

// D35: the platform between the deck and the buffer beam, both windings.
void FrontPlatform(MeshWriter& out)
{
    TwoSidedSheet(out, V3{-0.1358f, 0.1245f, 0.617f}, V3{0, 0, 0.6791f - 0.617f}, V3{2 * 0.1358f, 0, 0}, 2, NY_POS,
                  NY_POS, FlatColour(0.8789f, 0.2578f), FlatColour(0.8789f, 0.2578f));
}

void FrontShadowQuad(MeshWriter& out) { Placeholder(out, 4, FLAT_SHADOW); }
void FrontShadowRing(MeshWriter& out) { Placeholder(out, 10, FLAT_SHADOW); }
void RearShadowQuad(MeshWriter& out) { Placeholder(out, 4, FLAT_SHADOW); }
void RearShadowRing(MeshWriter& out) { Placeholder(out, 10, FLAT_SHADOW); }

// D38: the truck frame: side plates converging to a point at the inner end
// (z 0.0825) and a lower tail to z -0.0925; the point is doubled.
void TruckFrame(MeshWriter& out)
{
    const float left[5][3] = {{-FRAME_X, -0.0925f, 0.05f}, {-FRAME_X, -0.05f, 0.0933f}, {-FRAME_X, 0.02f, 0.0933f},
                              {-0.0263f, 0.0513f, 0.0933f}, {0.0f, 0.0825f, 0.0933f}};
    auto put = [&](float x, float z, float top) {
        out.Put(V3{x, top, z}, ZERO_NORMAL, FLAT_FRAME.u0, FLAT_FRAME.v0);
        out.Put(V3{x, FRAME_LOW_Y, z}, ZERO_NORMAL, FLAT_FRAME.u0, FLAT_FRAME.v0);
    };
    for (int k = 0; k < 5; ++k) put(left[k][0], left[k][1], left[k][2]);
    for (int k = 4; k >= 0; --k) put(-left[k][0], left[k][1], left[k][2]);
}

// D39, D40: truck axle boxes outside the frame.
void AxleBox(MeshWriter& out, float side, UvRect uv)
{
    const float y = FRAME_LOW_Y;
    const V3 plan[4] = {{side * FRAME_X, y, 0.0525f}, {side * 0.08f, y, 0.0525f}, {side * 0.08f, y, -0.0525f},
                        {side * FRAME_X, y, -0.0525f}};
    const V3 normals[4] = {NZ_POS, V3{side, 0, 0}, V3{side, 0, 0}, NZ_NEG};
    Extrude(out, plan, 4, V3{0, 0.0737f - y, 0}, normals, NZ_POS, NZ_POS, uv);
}
void LeftAxleBox(MeshWriter& out) { AxleBox(out, -1, UvRect{0.6367f, 0.8535f, 0.4121f, 0.3242f}); }
void RightAxleBox(MeshWriter& out) { AxleBox(out, +1, UvRect{0.6367f, 0.8535f, 0.4121f, 0.3262f}); }

// D41, D42: the boiler unit's lower girders, a sloped plate both faces.
void LowerGirder(MeshWriter& out, float side, UvRect uv)
{
    TwoSidedSheet(out, V3{side * 0.1298f, 0.1044f, -0.3577f}, V3{0, 0, 0.4381f + 0.3577f},
                  V3{-side * 0.0298f, 0.04f - 0.1044f, 0}, 2, V3{side, 0, 0}, V3{side, 0, 0}, uv, uv);
}
void LeftLowerGirder(MeshWriter& out) { LowerGirder(out, -1, UvRect{0.0f, 0.7344f, 0.6191f, 0.8066f}); }
void RightLowerGirder(MeshWriter& out) { LowerGirder(out, +1, UvRect{0.0f, 0.7344f, 0.8105f, 1.0f}); }

// D44, D45: valve-spindle guides of diamond section behind the valve chest.
void SpindleGuide(MeshWriter& out, float side)
{
    const float cx = side * 0.13625f, cy = CHEST_Y;
    const V3 profile[4] = {{cx, 0.1428f, 0.35f}, {side * 0.142f, cy, 0.35f}, {cx, 0.1198f, 0.35f}, {side * 0.1305f, cy, 0.35f}};
    const V3 normals[4] = {NY_POS, V3{side, 0, 0}, NY_NEG, V3{-side, 0, 0}};
    Extrude(out, profile, 4, V3{0, 0, BLOCK_REAR_Z - 0.35f}, normals, V3{side, 1, 0}, V3{side, 1, 0},
            UvRect{0.6328f, 0.6328f, 0.2988f, 0.3398f});
}
void LeftSpindleGuide(MeshWriter& out) { SpindleGuide(out, -1); }
void RightSpindleGuide(MeshWriter& out) { SpindleGuide(out, +1); }

// D46, D47: outside plates along the engine unit, turned in at the front.
void OutsidePlate(MeshWriter& out, float side)
{
    const V3 plan[3] = {{side * 0.1358f, 0.0649f, -0.25f}, {side * 0.1358f, 0.0649f, 0.3f}, {side * 0.12f, 0.0649f, 0.4f}};
    Extrude(out, plan, 3, V3{0, 0.12f, 0}, nullptr, V3{side, 0, 0}, V3{side, 0, 0},
            UvRect{0.0f, 1.0f, 0.5977f, 0.4141f});
}
void LeftOutsidePlate(MeshWriter& out) { OutsidePlate(out, -1); }
void RightOutsidePlate(MeshWriter& out) { OutsidePlate(out, +1); }

// D50, D51: upright plates on the boiler unit's rear running plate.
void CentrePlate(MeshWriter& out)
{
    TwoSidedSheet(out, V3{0, 0.1849f, -0.6659f}, V3{0, 0, 0.1182f}, V3{0, 0.0751f, 0}, 2, NX_NEG, NX_NEG,
                  UvRect{0.8555f, 1.0f, 0.3574f, 0.2676f}, UvRect{0.8555f, 1.0f, 0.3574f, 0.2676f});
}
void EdgePlate(MeshWriter& out)
{
    Rect(out, 0, 0.12f, 0.1849f, 0.2641f, -0.7923f, -0.665f, NX_POS, NX_POS, UvRect{0.8613f, 1.0f, 0.6172f, 0.7109f});
}

const Loco001MeshSlot SLOTS_D[] = {
    {0, 4, CoupledOuterFace},
    {1, 4, DrivenOuterFace},
    {2, 50, CoupledTread},
    {3, 50, CoupledFlange},
    {4, 4, CoupledInnerFace},
    {5, 4, DrivenInnerFace},
    {6, 4, SmallOuterFace},
    {7, 50, SmallTread},
    {8, 50, SmallFlange},
    {9, 4, SmallInnerFace},
    {10, 14, LeftMainFrame},
    {11, 14, RightMainFrame},
    {12, 4, LeftCrankBoss},
    {13, 4, RightCrankBoss},
    {14, 16, LeftCylinderCasing},
    {15, 16, RightCylinderCasing},
    {16, 8, BlockRearPlate},
    {17, 8, BlockFrontPlate},
    {18, 18, LeftChestCover},
    {19, 18, LeftChestCoverFace},
    {20, 18, RightChestCover},
    {21, 18, RightChestCoverFace},
    {22, 26, LeftFrontCylinderCover},
    {23, 26, LeftFrontCylinderFace},
    {24, 26, RightFrontCylinderCover},
    {25, 26, RightFrontCylinderFace},
    {26, 26, LeftRearCylinderCover},
    {27, 26, LeftRearCylinderFace},
    {28, 26, RightRearCylinderCover},
    {29, 26, RightRearCylinderFace},
    {30, 4, LeftSlideBars},
    {31, 4, RightSlideBars},
    {32, 6, LeftCrankArm},
    {33, 6, RightCrankArm},
    {34, 18, BogieFrame},
    {35, 8, FrontPlatform},
    {36, 4, FrontShadowQuad},
    {37, 10, FrontShadowRing},
    {38, 20, TruckFrame},
    {39, 8, LeftAxleBox},
    {40, 8, RightAxleBox},
    {41, 8, LeftLowerGirder},
    {42, 8, RightLowerGirder},
    {44, 8, LeftSpindleGuide},
    {45, 8, RightSpindleGuide},
    {46, 6, LeftOutsidePlate},
    {47, 6, RightOutsidePlate},
    {48, 4, RearShadowQuad},
    {49, 10, RearShadowRing},
    {50, 8, CentrePlate},
    {51, 4, EdgePlate},
};

}  // namespace

std::span<const Loco001MeshSlot> Loco001MeshTableD() { return SLOTS_D; }
