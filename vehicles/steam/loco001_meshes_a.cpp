// Mesh array A of the steam locomotive, drawn with texture "loco001a": the
// boiler unit's barrel, cladding, firebox, chimney and domes, frame plates,
// running plates, pipes and cab roof ends; the engine units' decks and steps;
// the boiler unit's ground shadow.
//
// The rings (barrel, chimney, domes) follow their generating rules.  Parts
// fixed only by extent, outline, vertex count and texture region (plates,
// steps, bands, the ash pan, the deck) are built as the simplest strips that
// keep all of those and face outward.
#include <cmath>

#include "vehicles/steam/loco001_mesh_kit.h"

namespace {

// Boiler axis in the boiler-unit frame.
constexpr float BOILER_AXIS_Y = 0.2855f;
constexpr float BARREL_RADIUS = 0.1252f;
constexpr float CLADDING_RADIUS = 0.135f;
constexpr float SMOKEBOX_FRONT_Z = 0.7131f;

// The sloped cab front: z at the cab floor and at the eaves.
constexpr float CAB_FLOOR_Y = 0.1849f, CAB_FRONT_FLOOR_Z = -0.2582f;
constexpr float CAB_EAVES_Y = 0.404f, CAB_FRONT_EAVES_Z = -0.2243f;
float CabFrontZ(float y)
{
    return CAB_FRONT_FLOOR_Z + (y - CAB_FLOOR_Y) * ((CAB_FRONT_EAVES_Z - CAB_FRONT_FLOOR_Z) / (CAB_EAVES_Y - CAB_FLOOR_Y));
}

// Running plates and frame of the boiler unit.
constexpr float RUNNING_PLATE_X = 0.1585f;
constexpr float LOW_PLATE_Y = 0.1849f;
constexpr float RAISED_PLATE_Y = 0.2252f;
constexpr float FRAME_SIDE_X = 0.1298f;
constexpr float FRAME_END_Z = 0.7923f;

constexpr UvRect FLAT_GREY = FlatColour(0.0078f, 0.0078f);
constexpr UvRect FLAT_PLATE = FlatColour(0.0156f, 0.0078f);
constexpr UvRect FLAT_DARK = FlatColour(0.0547f, 0.0078f);
constexpr UvRect FLAT_ROOF = FlatColour(0.0391f, 0.0078f);
constexpr UvRect FLAT_STEP = FlatColour(0.0234f, 0.0078f);
constexpr UvRect FLAT_SHADOW = FlatColour(0.0859f, 0.0078f);

// A0: full tube from the smokebox front back to the firebox; point i at
// a = -pi/2 + i pi/12 gives the pair (front, u 0) then (rear, u 0.5469).
void BoilerBarrel(MeshWriter& out)
{
    for (int i = 0; i <= 24; ++i) {
        const float a = RingAngle(i, 12, -HALF_TURN / 2);
        const float x = BARREL_RADIUS * std::cos(a), y = BOILER_AXIS_Y + BARREL_RADIUS * std::sin(a);
        const float v = 0.021f + static_cast<float>(i) * 0.5781f / 24.0f;
        const V3 n{std::cos(a), std::sin(a), 0};
        out.Put(V3{x, y, SMOKEBOX_FRONT_Z}, n, 0.0f, v);
        out.Put(V3{x, y, 0.0f}, n, 0.5469f, v);
    }
}

// A1 and A2: the upper half ring over 0..pi between two feet, each pair
// running from a front z back to the sloped cab front.
struct HalfShell {
    float radius;
    V3 rightFootFront, rightFootRear;  // the left foot mirrors x
    float frontZ;
    float rearFootZ;
    UvRect uv;                          // u front to rear, v along the profile
};
void HalfShellStrip(MeshWriter& out, const HalfShell& s)
{
    const int points = 15;  // right foot, 13 ring points, left foot
    auto put = [&](V3 front, V3 rear, V3 n, int k) {
        const float v = s.uv.v0 + (s.uv.v1 - s.uv.v0) * static_cast<float>(k) / (points - 1);
        out.Put(front, n, s.uv.u0, v);
        out.Put(rear, n, s.uv.u1, v);
    };
    put(s.rightFootFront, s.rightFootRear, NX_POS, 0);
    for (int i = 0; i <= 12; ++i) {
        const float a = RingAngle(i, 12, 0);
        const float x = s.radius * std::cos(a), y = BOILER_AXIS_Y + s.radius * std::sin(a);
        put(V3{x, y, s.frontZ}, V3{x, y, CabFrontZ(y)}, V3{std::cos(a), std::sin(a), 0}, i + 1);
    }
    const V3 lf{-s.rightFootFront.x, s.rightFootFront.y, s.rightFootFront.z};
    const V3 lr{-s.rightFootRear.x, s.rightFootRear.y, s.rightFootRear.z};
    put(lf, lr, NX_NEG, points - 1);
}

void Firebox(MeshWriter& out)
{
    HalfShellStrip(out, HalfShell{BARREL_RADIUS, V3{FRAME_SIDE_X, 0.0713f, 0}, V3{0.1279f, 0.1011f, -0.27f}, 0.0f,
                                  -0.27f, UvRect{0.5469f, 0.7402f, 0.0f, 0.6192f}});
}

void Cladding(MeshWriter& out)
{
    HalfShellStrip(out, HalfShell{CLADDING_RADIUS, V3{CLADDING_RADIUS, RAISED_PLATE_Y, SMOKEBOX_FRONT_Z},
                                  V3{CLADDING_RADIUS, RAISED_PLATE_Y, -0.2556f}, SMOKEBOX_FRONT_Z, -0.2556f,
                                  UvRect{0.0f, 0.7402f, 0.6221f, 1.0f}});
}

// A3: the ash pan seen from below, falling from the throat to y 0.038.
void AshPan(MeshWriter& out)
{
    const V3 profile[5] = {{-FRAME_SIDE_X, 0.1313f, 0.0f},
                           {-FRAME_SIDE_X, 0.038f, -0.06f},
                           {-FRAME_SIDE_X, 0.038f, -0.24f},
                           {-FRAME_SIDE_X, 0.038f, -0.42f},
                           {-FRAME_SIDE_X, 0.09f, -0.4869f}};
    Extrude(out, profile, 5, V3{2 * FRAME_SIDE_X, 0, 0}, nullptr, NY_NEG, NY_NEG, FLAT_GREY);
}

void ThroatPlate(MeshWriter& out)
{
    Rect(out, 2, 0.0f, -FRAME_SIDE_X, FRAME_SIDE_X, 0.0713f, 0.2866f, NZ_POS, NZ_POS, FLAT_DARK);
}

// A5, A6: the frame side plates, 12 pairs along the unit; the picture runs
// along v.
void FrameSide(MeshWriter& out, float side)
{
    Sheet(out, V3{side * FRAME_SIDE_X, 0.1044f, -FRAME_END_Z}, V3{0, 0, 2 * FRAME_END_Z}, V3{0, 0.1208f, 0}, 12,
          V3{side, 0, 0}, V3{side, 0, 0}, UvRect{0.7461f, 0.8945f, 0.0f, 1.0f}, true);
}
void LeftFrameSide(MeshWriter& out) { FrameSide(out, -1); }
void RightFrameSide(MeshWriter& out) { FrameSide(out, +1); }

// A7, A9, A10: level running plates, four pairs along z.
void LevelPlate(MeshWriter& out, float y, float z0, float z1, UvRect uv)
{
    Sheet(out, V3{-RUNNING_PLATE_X, y, z0}, V3{0, 0, z1 - z0}, V3{2 * RUNNING_PLATE_X, 0, 0}, 4, NY_POS, NY_POS, uv);
}
void FrontRunningPlate(MeshWriter& out) { LevelPlate(out, LOW_PLATE_Y, 0.4603f, FRAME_END_Z, FLAT_PLATE); }
void RaisedRunningPlate(MeshWriter& out) { LevelPlate(out, RAISED_PLATE_Y, -0.252f, 0.4201f, FLAT_PLATE); }
void RearRunningPlate(MeshWriter& out) { LevelPlate(out, LOW_PLATE_Y, -FRAME_END_Z, -0.2269f, FLAT_DARK); }

// A8: the raised plate's front edge and the riser down to the front plate.
void RunningPlateStep(MeshWriter& out)
{
    const V3 profile[4] = {{-RUNNING_PLATE_X, RAISED_PLATE_Y, 0.4201f},
                           {-RUNNING_PLATE_X, RAISED_PLATE_Y, 0.4603f},
                           {-RUNNING_PLATE_X, 0.205f, 0.4603f},
                           {-RUNNING_PLATE_X, LOW_PLATE_Y, 0.4603f}};
    const V3 normals[4] = {NY_POS, NY_POS, NZ_POS, NZ_POS};
    Extrude(out, profile, 4, V3{2 * RUNNING_PLATE_X, 0, 0}, normals, NY_POS, NY_POS,
            UvRect{0.0156f, 0.0547f, 0.0078f, 0.0078f});
}

// A11, A12: cab roof end faces between the eaves line and the roof curve
// (every other point of the roof curve, each paired with the eaves below).
void RoofEnd(MeshWriter& out, float z, V3 facing)
{
    const float curveX[7] = {-0.1539f, -0.1026f, -0.0513f, 0.0f, 0.0513f, 0.1026f, 0.1539f};
    const float curveY[7] = {0.404f, 0.42f, 0.4255f, 0.4277f, 0.4255f, 0.42f, 0.404f};
    V3 top[7];
    for (int k = 0; k < 7; ++k) top[k] = V3{curveX[k], curveY[k], z};
    // Pairs (eaves, curve) along x.
    const bool swap = (facing.z > 0);
    for (int k = 0; k < 7; ++k) {
        const V3 eaves{curveX[k], CAB_EAVES_Y, z};
        if (swap) {
            out.Put(top[k], facing, FLAT_ROOF.u0, FLAT_ROOF.v0);
            out.Put(eaves, facing, FLAT_ROOF.u0, FLAT_ROOF.v0);
        } else {
            out.Put(eaves, facing, FLAT_ROOF.u0, FLAT_ROOF.v0);
            out.Put(top[k], facing, FLAT_ROOF.u0, FLAT_ROOF.v0);
        }
    }
}
void CabRoofFrontEnd(MeshWriter& out) { RoofEnd(out, CAB_FRONT_EAVES_Z, NZ_POS); }
void CabRoofRearEnd(MeshWriter& out) { RoofEnd(out, -0.5477f, NZ_NEG); }

// A13, A14, A29: pictured bands standing outside the frame, following a
// plan outline; pairs (bottom, top), the picture along v.
void Band(MeshWriter& out, const float (*plan)[2], int count, float y0, float y1, float side, UvRect uv)
{
    V3 points[4];
    for (int k = 0; k < count; ++k) points[k] = V3{plan[k][0], y0, plan[k][1]};
    // The picture runs along the outline (v) and across the height (u).
    float total = 0, run = 0;
    for (int k = 1; k < count; ++k) total += std::hypot(plan[k][0] - plan[k - 1][0], plan[k][1] - plan[k - 1][1]);
    const V3 n{side, 0, 0};
    // First triangle (p0, p0 + up, p1): up x (p1 - p0).
    const float dz = plan[1][1] - plan[0][1];
    const bool swap = (side > 0) != (dz > 0);
    for (int k = 0; k < count; ++k) {
        if (k > 0) run += std::hypot(plan[k][0] - plan[k - 1][0], plan[k][1] - plan[k - 1][1]);
        const float v = uv.v0 + (uv.v1 - uv.v0) * run / total;
        const V3 low = points[k];
        const V3 high{low.x, y1, low.z};
        if (swap) {
            out.Put(high, n, uv.u0, v);
            out.Put(low, n, uv.u1, v);
        } else {
            out.Put(low, n, uv.u1, v);
            out.Put(high, n, uv.u0, v);
        }
    }
}
void LeftBand(MeshWriter& out)
{
    const float plan[3][2] = {{-0.1539f, 0.6637f}, {-0.1539f, -0.3714f}, {-0.1268f, -0.3868f}};
    Band(out, plan, 3, 0.1497f, LOW_PLATE_Y, -1, UvRect{0.9082f, 0.9297f, 0.0f, 0.8438f});
}
void RightBand(MeshWriter& out)
{
    const float plan[4][2] = {{0.1268f, -0.3868f}, {0.1539f, -0.3714f}, {0.1539f, 0.3559f}, {0.1268f, 0.3714f}};
    Band(out, plan, 4, 0.1336f, 0.163f, +1, UvRect{0.9316f, 0.9492f, 0.0f, 0.5215f});
}
void RightFrameBand(MeshWriter& out)
{
    const float plan[4][2] = {{0.1177f, -0.7799f}, {0.1449f, -0.7737f}, {0.1449f, 0.7737f}, {0.1177f, 0.7799f}};
    Band(out, plan, 4, 0.1675f, 0.1811f, +1, UvRect{0.8975f, 0.9043f, 0.0f, 1.0f});
}

// Vertical rings about an upright axis at (x 0, z centreZ): point i at
// angle a = start + i pi / divisions lies at (r cos a, centreZ + r sin a).
// Each pair runs from (r0, y0) to (r1, y1).
struct UprightRing {
    float centreZ;
    float r0, y0, r1, y1;
    int divisions;  // pi / divisions per step
    int points;
    UvRect uv;
};
void UprightRingStrip(MeshWriter& out, const UprightRing& r)
{
    for (int i = 0; i < r.points; ++i) {
        const float a = RingAngle(i, r.divisions, -HALF_TURN / 2);
        const float c = std::cos(a), s = std::sin(a);
        const V3 n{c, 0, s};
        // Seen from outside, (bottom, top) winds clockwise with a rising.
        out.Put(V3{r.r0 * c, r.y0, r.centreZ + r.r0 * s}, n, r.uv.u1, r.uv.v1);
        out.Put(V3{r.r1 * c, r.y1, r.centreZ + r.r1 * s}, n, r.uv.u0, r.uv.v0);
    }
}
// A flat top: rim points alternating with the centre.
void UprightDisc(MeshWriter& out, float centreZ, float radius, float y, int divisions, int points, UvRect uv)
{
    for (int i = 0; i < points; ++i) {
        const float a = RingAngle(i, divisions, -HALF_TURN / 2);
        out.Put(V3{radius * std::cos(a), y, centreZ + radius * std::sin(a)}, NY_POS, uv.u0, uv.v0);
        out.Put(V3{0, y, centreZ}, NY_POS, uv.u0, uv.v0);
    }
}

constexpr float CHIMNEY_Z = 0.6001f;
constexpr float DOME_Z = 0.2304f;
constexpr float SMALL_DOME_Z = 0.052f;
// The six-sided parts give their size across the flats (x); the corners on
// the z axis lie 1 / cos(pi / 6) further out.
constexpr float HEX_CORNER = 1.1547005f;

void ChimneyBarrel(MeshWriter& out)
{
    UprightRingStrip(out, UprightRing{CHIMNEY_Z, 0.0386f, 0.3972f, 0.0338f, 0.4202f, 6, 13, FlatColour(0.1018f, 0.0078f)});
}
void ChimneyLip(MeshWriter& out)
{
    UprightRingStrip(out, UprightRing{CHIMNEY_Z, 0.0332f, 0.4202f, 0.037f, 0.43f, 6, 13, FlatColour(0.1018f, 0.0078f)});
}
void Dome(MeshWriter& out)
{
    UprightRingStrip(out, UprightRing{DOME_Z, 0.0574f, 0.3969f, 0.0574f, 0.421f, 6, 13, FLAT_GREY});
}
void DomeShoulder(MeshWriter& out)
{
    UprightRingStrip(out, UprightRing{DOME_Z, 0.0574f, 0.421f, 0.0484f, 0.43f, 6, 13, FLAT_GREY});
}
void DomeTop(MeshWriter& out) { UprightDisc(out, DOME_Z, 0.0484f, 0.43f, 6, 13, FLAT_GREY); }
void SmallDome(MeshWriter& out)
{
    UprightRingStrip(out, UprightRing{SMALL_DOME_Z, 0.0249f * HEX_CORNER, 0.3924f, 0.0249f * HEX_CORNER, 0.4134f, 3, 7,
                                      FLAT_GREY});
}
void SmallDomeShoulder(MeshWriter& out)
{
    UprightRingStrip(out, UprightRing{SMALL_DOME_Z, 0.0249f * HEX_CORNER, 0.4134f, 0.0208f * HEX_CORNER, 0.4181f, 3, 7,
                                      FLAT_GREY});
}
void SmallDomeTop(MeshWriter& out) { UprightDisc(out, SMALL_DOME_Z, 0.0208f * HEX_CORNER, 0.4181f, 3, 7, FLAT_GREY); }

// A44: the chimney mouth, a fan from the centre round the lip rim in steps
// of -pi/6, so that it faces up.
void ChimneyMouth(MeshWriter& out)
{
    out.Put(V3{0, 0.4202f, CHIMNEY_Z}, NY_POS, 0.0547f, 0.0078f);
    for (int i = 0; i <= 12; ++i) {
        const float a = static_cast<float>(i) * -HALF_TURN / 6.0f - HALF_TURN / 2;
        out.Put(V3{0.037f * std::cos(a), 0.43f, CHIMNEY_Z + 0.037f * std::sin(a)}, NY_POS, 0.0547f, 0.0078f);
    }
}

void FrameFrontEnd(MeshWriter& out)
{
    Rect(out, 2, FRAME_END_Z, -FRAME_SIDE_X, FRAME_SIDE_X, 0.1612f, LOW_PLATE_Y, NZ_POS, NZ_POS, FLAT_GREY);
}
void FrameRearEnd(MeshWriter& out)
{
    Rect(out, 2, -FRAME_END_Z, -FRAME_SIDE_X, FRAME_SIDE_X, 0.1612f, LOW_PLATE_Y, NZ_NEG, NZ_NEG, FLAT_GREY);
}

// A25, A26: the lower flanges, sloping out and down from the side plate.
void LowerFlange(MeshWriter& out, float side)
{
    Sheet(out, V3{side * FRAME_SIDE_X, 0.1447f, -FRAME_END_Z}, V3{0, 0, 2 * FRAME_END_Z},
          V3{side * 0.0144f, -0.0403f, 0}, 6, V3{side, 0, 0}, V3{side, 0.36f, 0}, FlatColour(0.0703f, 0.0078f));
}
void LeftLowerFlange(MeshWriter& out) { LowerFlange(out, -1); }
void RightLowerFlange(MeshWriter& out) { LowerFlange(out, +1); }

// A27, A28: a six-sided pipe (0.0102 across the flats) rising from the
// running plate, then bending into the smokebox side.
constexpr float PIPE_X = -0.1404f, PIPE_Z = 0.6422f, PIPE_CORNER = 0.0102f * HEX_CORNER;
void PipeStraight(MeshWriter& out)
{
    for (int i = 0; i <= 6; ++i) {
        const float a = RingAngle(i, 3, -HALF_TURN / 2);
        const float c = std::cos(a), s = std::sin(a);
        const V3 n{c, 0, s};
        out.Put(V3{PIPE_X + PIPE_CORNER * c, LOW_PLATE_Y, PIPE_Z + PIPE_CORNER * s}, n, 0.0078f, 0.0078f);
        out.Put(V3{PIPE_X + PIPE_CORNER * c, 0.225f, PIPE_Z + PIPE_CORNER * s}, n, 0.0078f, 0.0078f);
    }
}
void PipeBend(MeshWriter& out)
{
    // From a level ring at y 0.2172 to an upright ring on the smokebox side;
    // the outer side of the bend (-x) comes out on top.
    for (int i = 0; i <= 6; ++i) {
        const float a = RingAngle(i, 3, -HALF_TURN / 2);
        const float c = std::cos(a), s = std::sin(a);
        out.Put(V3{PIPE_X + PIPE_CORNER * c, 0.2172f, PIPE_Z + PIPE_CORNER * s}, V3{c, 0, s}, 0.0391f, 0.0078f);
        out.Put(V3{-0.094f, 0.2543f - PIPE_CORNER * c, PIPE_Z + PIPE_CORNER * s}, V3{0, -c, s}, 0.0391f, 0.0078f);
    }
}

// A30: the engine-unit deck: level top with rounded outer corners, then a
// centre tongue sloping down to the buffer beam.  Pairs across the deck.
void EngineDeck(MeshWriter& out)
{
    struct Row {
        float z, halfWidth, y;
        bool tongue;
    };
    const Row rows[16] = {
        {0.0f, 0.1358f, LOW_PLATE_Y, false},    {0.07f, 0.1358f, LOW_PLATE_Y, false},
        {0.14f, 0.1358f, LOW_PLATE_Y, false},   {0.21f, 0.1358f, LOW_PLATE_Y, false},
        {0.28f, 0.1358f, LOW_PLATE_Y, false},   {0.35f, 0.1358f, LOW_PLATE_Y, false},
        {0.42f, 0.1358f, LOW_PLATE_Y, false},   {0.47f, 0.1358f, LOW_PLATE_Y, false},
        {0.50f, 0.130f, LOW_PLATE_Y, false},    {0.53f, 0.115f, LOW_PLATE_Y, false},
        {0.5566f, 0.078f, LOW_PLATE_Y, false},  {0.5566f, 0.0475f, LOW_PLATE_Y, true},
        {0.5717f, 0.0475f, 0.1698f, true},      {0.5868f, 0.0475f, 0.1547f, true},
        {0.6019f, 0.0475f, 0.1396f, true},      {0.617f, 0.0475f, 0.1245f, true},
    };
    for (const Row& r : rows) {
        const V3 n = r.tongue ? V3{0, 0.7071f, 0.7071f} : NY_POS;
        const float u = r.tongue ? 0.0156f : 0.0078f;
        out.Put(V3{r.halfWidth, r.y, r.z}, n, u, 0.0078f);
        out.Put(V3{-r.halfWidth, r.y, r.z}, n, u, 0.0078f);
    }
}

// A31, A32: sloping plates beside the tongue.
void DeckSlope(MeshWriter& out, float innerX, float outerX)
{
    Sheet(out, V3{innerX, LOW_PLATE_Y, 0.5566f}, V3{0, 0.1245f - LOW_PLATE_Y, 0.617f - 0.5566f},
          V3{outerX - innerX, 0, 0}, 2, V3{0, 0.7071f, 0.7071f}, V3{0, 1, 1}, FLAT_GREY);
}
void LeftDeckSlope(MeshWriter& out) { DeckSlope(out, -0.0475f, -0.078f); }
void RightDeckSlope(MeshWriter& out) { DeckSlope(out, 0.0475f, 0.078f); }

// A33, A34: bevelled strips along the edges of the front running plate.
void Bevel(MeshWriter& out, float side)
{
    Sheet(out, V3{side * 0.1304f, LOW_PLATE_Y, 0.4757f}, V3{0, 0, FRAME_END_Z - 0.4757f},
          V3{-side * 0.0284f, 0.0302f, 0}, 6, V3{side, 1, 0}, V3{side, 1, 0}, UvRect{0.9336f, 0.9824f, 0.5254f, 0.7285f},
          true);
}
void LeftBevel(MeshWriter& out) { Bevel(out, -1); }
void RightBevel(MeshWriter& out) { Bevel(out, +1); }

void BoilerShadowQuad(MeshWriter& out) { Placeholder(out, 4, FLAT_SHADOW); }
void BoilerShadowRing(MeshWriter& out) { Placeholder(out, 10, FLAT_SHADOW); }

// A36 to A39, A43: small sloping steps and edge strips, falling outward.
void SlopingStep(MeshWriter& out, float side, float innerX, float outerX, float topY, float lowY, float z0, float z1)
{
    Sheet(out, V3{side * innerX, topY, z0}, V3{0, 0, z1 - z0}, V3{side * (outerX - innerX), lowY - topY, 0}, 2,
          V3{side, 1, 0}, V3{side, 1, 0}, FLAT_STEP);
}
void FrontLeftStep(MeshWriter& out) { SlopingStep(out, -1, 0.1358f, 0.1458f, LOW_PLATE_Y, 0.1649f, 0.306f, 0.366f); }
void FrontRightStep(MeshWriter& out) { SlopingStep(out, +1, 0.1358f, 0.1458f, LOW_PLATE_Y, 0.1649f, 0.306f, 0.366f); }
void RearLeftStep(MeshWriter& out) { SlopingStep(out, -1, 0.1358f, 0.1458f, LOW_PLATE_Y, 0.1649f, 0.3622f, 0.4222f); }
void RearRightStep(MeshWriter& out) { SlopingStep(out, +1, 0.1358f, 0.1458f, LOW_PLATE_Y, 0.1649f, 0.3622f, 0.4222f); }
void RecessEdge(MeshWriter& out) { SlopingStep(out, -1, 0.1183f, 0.1283f, 0.331f, 0.316f, -0.1704f, -0.0385f); }

// A41, A42: a small fin on the firebox top, both faces, and its top edge.
void FireboxFin(MeshWriter& out)
{
    TwoSidedSheet(out, V3{0, 0.4107f, -0.17f}, V3{0, 0, 0.085f}, V3{0, 0.017f, 0}, 2, NX_NEG, NX_NEG,
                  UvRect{0.4785f, 0.541f, 0.0156f, 0.0f}, UvRect{0.4785f, 0.541f, 0.0156f, 0.0f});
}
void FinTop(MeshWriter& out)
{
    Rect(out, 1, 0.4277f, -0.0106f, 0.0106f, -0.17f, -0.085f, NY_POS, NY_POS, UvRect{0.4141f, 0.4766f, 0.0f, 0.0156f});
}

const Loco001MeshSlot SLOTS_A[] = {
    {0, 50, BoilerBarrel},        {1, 30, Firebox},           {2, 30, Cladding},
    {3, 10, AshPan},              {4, 4, ThroatPlate},        {5, 24, LeftFrameSide},
    {6, 24, RightFrameSide},      {7, 8, FrontRunningPlate},  {8, 8, RunningPlateStep},
    {9, 8, RaisedRunningPlate},   {10, 8, RearRunningPlate},  {11, 14, CabRoofFrontEnd},
    {12, 14, CabRoofRearEnd},     {13, 6, LeftBand},          {14, 8, RightBand},
    {15, 26, ChimneyBarrel},      {16, 26, ChimneyLip},       {17, 26, Dome},
    {18, 26, DomeShoulder},       {19, 26, DomeTop},          {20, 14, SmallDome},
    {21, 14, SmallDomeShoulder},  {22, 14, SmallDomeTop},     {23, 4, FrameFrontEnd},
    {24, 4, FrameRearEnd},        {25, 12, LeftLowerFlange},  {26, 12, RightLowerFlange},
    {27, 14, PipeStraight},       {28, 14, PipeBend},         {29, 8, RightFrameBand},
    {30, 32, EngineDeck},         {31, 4, LeftDeckSlope},     {32, 4, RightDeckSlope},
    {33, 12, LeftBevel},          {34, 12, RightBevel},       {35, 4, BoilerShadowQuad},
    {36, 4, FrontLeftStep},       {37, 4, FrontRightStep},    {38, 4, RearLeftStep},
    {39, 4, RearRightStep},       {40, 10, BoilerShadowRing}, {41, 8, FireboxFin},
    {42, 4, FinTop},              {43, 4, RecessEdge},        {44, 14, ChimneyMouth},
};

}  // namespace

std::span<const Loco001MeshSlot> Loco001MeshTableA() { return SLOTS_A; }
