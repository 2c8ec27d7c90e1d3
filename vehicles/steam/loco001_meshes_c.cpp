// Mesh array C of the steam locomotive, drawn with texture "loco001c": the
// rear engine unit's tank with its rounded outer end, coal space and coal,
// the recess and coal chute at the cab end, the hood, handrails and lamp
// shelf; and the outer-end fittings of both engine units (pilot, buffer
// beam, coupler, deck box).  In the rear unit's frame +z points away from
// the boiler unit: the rounded end is the outer end.
//
// The rounded end, the hood and the coal heap follow their generating
// rules.  Parts fixed only by extent, outline, vertex count and texture
// region are built as the simplest strips that keep all of those and face
// outward.
#include <cmath>

#include "vehicles/steam/loco001_mesh_kit.h"

namespace {

constexpr float TANK_X = 0.1183f;
constexpr float DECK_Y = 0.1849f;
constexpr float END_AXIS_Y = 0.2812f, END_AXIS_Z = 0.4096f;
constexpr float CAB_END_Z = -0.1704f;
constexpr float COAL_X = 0.0911f;
constexpr float COAL_FRONT_Z = -0.1568f;
constexpr UvRect FLAT_DARK = FlatColour(0.0234f, 0.0078f);
constexpr UvRect FLAT_GREY = FlatColour(0.0078f, 0.0078f);

constexpr RoundedEnd REAR_TANK_END = {
    END_AXIS_Y, END_AXIS_Z, 6, 0.0517f, 2, 2,
    {0.7324f, 0.5879f, 0.5566f, 0.5254f, 0.4141f}, {0.4141f, 0.3008f, 0.2715f, 0.2383f, 0.0957f},
    0.0957f, 0.3379f};

// C14: the rear lamp shelf filling the notch of segment 2: an upright face
// at z 0.5012 and a floor at y 0.3459, extruded across.
void RearLampShelf(MeshWriter& out)
{
    // The face's drop in four steps, the floor's run (to z 0.5218) in three.
    NotchShelf(out, {0.0517f, 0.3728f, 0.3728f - 0.3459f, 4.0f, 5, 0.5012f, 0.3459f, 0.5218f - 0.5012f, 3.0f, 3},
               FLAT_DARK);
}

// C15: the lower band round the tank's outer end, on the half plan; it
// stops just short of the end (z 0.539).
void RearTankEndBand(MeshWriter& out)
{
    RoundedEndBand(out, REAR_TANK_END, DECK_Y, -TANK_X, 0.539f, UvRect{0.0957f, 0.7324f, 0.0957f, 0.0f});
}

// C16, C17: the tank sides, their profile chamfered in to the coal-space
// edge at the top, extruded from the cab end to the rounded end.
void RearTankSide(MeshWriter& out, float side, UvRect uv)
{
    const float s = side;
    const V3 profile[6] = {{s * TANK_X, DECK_Y, CAB_END_Z},   {s * TANK_X, 0.2842f, CAB_END_Z},
                           {s * TANK_X, 0.3835f, CAB_END_Z},  {s * 0.1143f, 0.3931f, CAB_END_Z},
                           {s * 0.1103f, 0.4027f, CAB_END_Z}, {s * COAL_X, 0.4107f, CAB_END_Z}};
    const V3 normals[6] = {{s, 0, 0}, {s, 0, 0}, {s, 0, 0}, {s, 1, 0}, {s, 1, 0}, NY_POS};
    Extrude(out, profile, 6, V3{0, 0, END_AXIS_Z - CAB_END_Z}, normals, V3{s, 0, 0}, V3{s, 0, 0}, uv);
}
void LeftRearTankSide(MeshWriter& out) { RearTankSide(out, -1, UvRect{0.0f, 0.3008f, 0.3398f, 1.0f}); }
void RightRearTankSide(MeshWriter& out) { RearTankSide(out, +1, UvRect{0.5254f, 0.8262f, 0.3398f, 1.0f}); }

// C18: the walls of the coal space, seen from inside: left wall, the outer
// end and the right wall.
void CoalSpaceWalls(MeshWriter& out)
{
    const float y = 0.331f;
    const V3 plan[8] = {{-COAL_X, y, COAL_FRONT_Z}, {-COAL_X, y, 0.032f}, {-COAL_X, y, 0.2208f}, {-COAL_X, y, END_AXIS_Z},
                        {COAL_X, y, END_AXIS_Z},    {COAL_X, y, 0.2208f}, {COAL_X, y, 0.032f},  {COAL_X, y, COAL_FRONT_Z}};
    const V3 normals[8] = {NX_POS, NX_POS, NX_POS, NZ_NEG, NZ_NEG, NX_NEG, NX_NEG, NX_NEG};
    Extrude(out, plan, 8, V3{0, 0.4107f - y, 0}, normals, NX_POS, NX_POS, FlatColour(0.0391f, 0.0078f));
}

// C19 to C21: the recess at the cab end of the tank.
void RecessSlope(MeshWriter& out)
{
    Sheet(out, V3{-TANK_X, 0.331f, -0.0385f}, V3{2 * TANK_X, 0, 0}, V3{0, DECK_Y - 0.331f, 0.0046f + 0.0385f}, 2,
          NZ_NEG, V3{0, 0.3f, -1}, FLAT_DARK);
}
void RecessSides(MeshWriter& out)
{
    const V3 plan[4] = {{-TANK_X, 0.2037f, 0.0f}, {-TANK_X, 0.2037f, CAB_END_Z}, {TANK_X, 0.2037f, CAB_END_Z},
                        {TANK_X, 0.2037f, 0.0f}};
    const V3 normals[4] = {NX_NEG, NZ_NEG, NZ_NEG, NX_POS};
    Extrude(out, plan, 4, V3{0, 0.331f - 0.2037f, 0}, normals, NX_NEG, NX_NEG, FLAT_DARK);
}
void CabEndPlate(MeshWriter& out)
{
    const float ys[4] = {0.2037f, 0.2727f, 0.3417f, 0.4107f};
    V3 profile[9];
    V3 normals[9];
    for (int k = 0; k < 4; ++k) {
        profile[k] = V3{-TANK_X, ys[k], CAB_END_Z};
        normals[k] = NZ_NEG;
    }
    profile[4] = V3{-TANK_X, 0.4107f, -0.1636f};
    profile[5] = V3{-TANK_X, 0.4107f, COAL_FRONT_Z};
    normals[4] = normals[5] = NY_POS;
    for (int k = 0; k < 3; ++k) {
        profile[6 + k] = V3{-TANK_X, ys[2 - k], COAL_FRONT_Z};
        normals[6 + k] = NZ_POS;
    }
    Extrude(out, profile, 9, V3{2 * TANK_X, 0, 0}, normals, NZ_NEG, NZ_NEG, FLAT_DARK);
}

// C22, C23: the coal chute's side plates, a stepped top edge, both faces
// (the outer face in the lighter colour).
void ChuteSide(MeshWriter& out, float side)
{
    const float x = side * 0.0394f;
    const float zs[4] = {CAB_END_Z, -0.2182f, -0.2182f, -0.266f};
    const float tops[4] = {0.4107f, 0.4107f, 0.3354f, 0.3354f};
    auto run = [&](bool back) {
        const V3 n{back ? -side : side, 0, 0};
        const float u = back ? 0.0234f : 0.0078f;
        for (int i = 0; i < 4; ++i) {
            const int k = back ? 3 - i : i;
            const V3 low{x, 0.26f, zs[k]}, high{x, tops[k], zs[k]};
            // Walking toward -z, (low, high) shows toward +x.
            if (side > 0) {
                out.Put(high, n, u, 0.0078f);
                out.Put(low, n, u, 0.0078f);
            } else {
                out.Put(low, n, u, 0.0078f);
                out.Put(high, n, u, 0.0078f);
            }
        }
    };
    run(false);
    run(true);
}
void LeftChuteSide(MeshWriter& out) { ChuteSide(out, -1); }
void RightChuteSide(MeshWriter& out) { ChuteSide(out, +1); }

// C24: the chute floor, narrowing from the tank width to the chute sides.
void ChuteFloor(MeshWriter& out)
{
    for (int k = 0; k < 5; ++k) {
        const float t = static_cast<float>(k) / 4.0f;
        const float z = CAB_END_Z + (-0.266f - CAB_END_Z) * t;
        const float half = TANK_X + (0.0394f - TANK_X) * t;
        out.Put(V3{-half, 0.26f, z}, NY_POS, 0.0078f, 0.0078f);
        out.Put(V3{half, 0.26f, z}, NY_POS, 0.0078f, 0.0078f);
    }
}

// C25, C26: the half-round hood on the tank top at the outer end: eight
// points over 0..pi at steps of pi/7, the outside then the underside, and
// its end closed by a half disc.
constexpr float HOOD_RADIUS = 0.0362f, HOOD_AXIS_Y = 0.3678f;
void Hood(MeshWriter& out)
{
    for (int i = 0; i <= 7; ++i) {
        const float a = RingAngle(i, 7, 0);
        const float c = std::cos(a), s = std::sin(a);
        const V3 p{HOOD_RADIUS * c, HOOD_AXIS_Y + HOOD_RADIUS * s, END_AXIS_Z};
        const float endZ = 0.5085f - 0.0073f * s;  // reaches the rounded end lower down
        out.Put(V3{p.x, p.y, endZ}, V3{c, s, 0}, 0.0234f, 0.0078f);
        out.Put(p, V3{c, s, 0}, 0.0234f, 0.0078f);
    }
    for (int k = 0; k <= 7; ++k) {
        const float x = -HOOD_RADIUS + 2 * HOOD_RADIUS * static_cast<float>(k) / 7.0f;
        out.Put(V3{x, HOOD_AXIS_Y, 0.5085f}, NY_NEG, 0.0234f, 0.0078f);
        out.Put(V3{x, HOOD_AXIS_Y, END_AXIS_Z}, NY_NEG, 0.0234f, 0.0078f);
    }
}
void HoodEnd(MeshWriter& out)
{
    for (int i = 0; i <= 7; ++i) {
        const float a = RingAngle(i, 7, 0);
        out.Put(V3{0, HOOD_AXIS_Y, 0.5012f}, NZ_POS, 0.0234f, 0.0078f);
        out.Put(V3{HOOD_RADIUS * std::cos(a), HOOD_AXIS_Y + HOOD_RADIUS * std::sin(a), 0.5012f}, NZ_POS, 0.0234f,
                0.0078f);
    }
}

// C27 to C29: the coal heap, three strips of ten rows across the coal
// space.  The edges along the centre strip have one height table, the edges
// at the walls another.
constexpr float COAL_ROW_STEP = 0.0629f;
constexpr float INNER_EDGE_HEIGHT[10] = {0.379f, 0.3722f, 0.3858f, 0.4039f, 0.4175f,
                                         0.4288f, 0.4333f, 0.4356f, 0.4311f, 0.4035f};
constexpr float WALL_EDGE_HEIGHT[10] = {0.3858f, 0.3858f, 0.3903f, 0.3948f, 0.4035f,
                                        0.4035f, 0.4035f, 0.4035f, 0.4035f, 0.4035f};
struct CoalEdge {
    float x;
    bool atWall;
    float u;
};
void CoalStrip(MeshWriter& out, CoalEdge first, CoalEdge second)
{
    for (int k = 0; k < 10; ++k) {
        const float z = COAL_FRONT_Z + static_cast<float>(k) * COAL_ROW_STEP;
        const float v = 0.3398f + static_cast<float>(k) * (0.986f - 0.3398f) / 9.0f;
        for (const CoalEdge& e : {first, second}) {
            const float y = e.atWall ? WALL_EDGE_HEIGHT[k] : INNER_EDGE_HEIGHT[k];
            out.Put(V3{e.x, y, z}, NY_POS, e.u, v);
        }
    }
}
void CoalLeft(MeshWriter& out) { CoalStrip(out, {-0.0303f, false, 0.3762f}, {-0.0911f, true, 0.3027f}); }
void CoalMiddle(MeshWriter& out) { CoalStrip(out, {0.0305f, false, 0.4497f}, {-0.0303f, false, 0.3762f}); }
void CoalRight(MeshWriter& out) { CoalStrip(out, {0.0913f, true, 0.5232f}, {0.0305f, false, 0.4497f}); }

void LeftTankRail(MeshWriter& out)
{
    Rect(out, 0, -0.1289f, 0.3391f, 0.3491f, COAL_FRONT_Z, END_AXIS_Z, NX_NEG, NX_NEG,
         UvRect{0.832f, 0.8438f, 0.0645f, 0.709f});
}
void RightTankRail(MeshWriter& out)
{
    Rect(out, 0, 0.1289f, 0.3391f, 0.3591f, COAL_FRONT_Z, END_AXIS_Z, NX_POS, NX_POS,
         UvRect{0.832f, 0.8594f, 0.0645f, 0.709f});
}

// C32: the pilot, a plough from the beam's lower edge down to a point on
// the centre line, pictured in front and flat behind.
constexpr float BEAM_Z = 0.6791f;
void Pilot(MeshWriter& out)
{
    const float half = 0.1041f;
    auto pass = [&](bool back) {
        for (int i = 0; i < 5; ++i) {
            const int k = back ? 4 - i : i;
            const float t = static_cast<float>(k) / 4.0f;
            const float x = -half + 2 * half * t;
            const float tipZ = BEAM_Z + (0.7244f - BEAM_Z) * (1 - std::fabs(x) / half);
            const V3 top{x, 0.0883f, BEAM_Z}, low{x, 0.0091f, tipZ};
            const V3 n = back ? NZ_NEG : V3{0, -0.5f, 1};
            const float u = back ? 0.8965f : 0.8965f + (1 - 0.8965f) * t;
            // Walking toward +x, (top, low) shows toward +z.
            out.Put(top, n, u, back ? 0.0f : 0.0f);
            out.Put(low, n, u, back ? 0.0f : 0.5332f);
        }
    };
    pass(false);
    pass(true);
}

// C33: the buffer beam's front, pictured, and its back face.
void BufferBeam(MeshWriter& out)
{
    TwoSidedSheet(out, V3{-0.1358f, 0.1245f, BEAM_Z}, V3{2 * 0.1358f, 0, 0}, V3{0, 0.0882f - 0.1245f, 0}, 3, NZ_POS,
                  NZ_POS, UvRect{0.8633f, 1.0f, 0.9297f, 1.0f}, FlatColour(0.0391f, 0.0078f));
}

// C34, C35: the coupler: shank from the beam, head at the front.
void CouplerTop(MeshWriter& out)
{
    const float rows[5][2] = {{BEAM_Z, 0.008f}, {0.702f, 0.008f}, {0.71f, 0.016f}, {0.722f, 0.016f}, {0.734f, 0.016f}};
    for (int k = 0; k < 5; ++k) {
        const float t = (rows[k][0] - BEAM_Z) / (0.734f - BEAM_Z);
        const float y = 0.115f + 0.0025f * t;
        const float v = 0.002f + (0.0605f - 0.002f) * t;
        out.Put(V3{rows[k][1], y, rows[k][0]}, NY_POS, 0.8926f, v);
        out.Put(V3{-rows[k][1], y, rows[k][0]}, NY_POS, 0.834f, v);
    }
}
void CouplerSides(MeshWriter& out)
{
    const float y = 0.09f;
    const V3 plan[10] = {{-0.008f, y, BEAM_Z}, {-0.008f, y, 0.702f}, {-0.016f, y, 0.71f}, {-0.016f, y, 0.734f},
                         {-0.005f, y, 0.734f}, {0.005f, y, 0.734f},  {0.016f, y, 0.734f}, {0.016f, y, 0.71f},
                         {0.008f, y, 0.702f},  {0.008f, y, BEAM_Z}};
    const V3 normals[10] = {NX_NEG, NX_NEG, NX_NEG, NZ_POS, NZ_POS, NZ_POS, NZ_POS, NX_POS, NX_POS, NX_POS};
    Extrude(out, plan, 10, V3{0, 0.1175f - y, 0}, normals, NX_NEG, NX_NEG, UvRect{0.8633f, 0.8926f, 0.2207f, 0.0665f});
}

// C36 to C38: a small open box on the deck at the beam, drawn double-sided.
void DeckBoxFront(MeshWriter& out)
{
    Rect(out, 2, BEAM_Z, 0.02f, 0.08f, 0.1245f, DECK_Y, NZ_POS, NZ_POS, UvRect{0.6563f, 0.7852f, 0.8809f, 1.0f});
}
void DeckBoxSide(MeshWriter& out, float x, V3 facing)
{
    Rect(out, 0, x, 0.1245f, DECK_Y, 0.673f, 0.708f, facing, facing, UvRect{0.7872f, 0.9355f, 0.9297f, 1.0f});
}
void DeckBoxRight(MeshWriter& out) { DeckBoxSide(out, 0.08f, NX_POS); }
void DeckBoxLeft(MeshWriter& out) { DeckBoxSide(out, 0.02f, NX_NEG); }

constexpr auto SLOTS_C = JoinSlotRows(
    RoundedEndSlots<REAR_TANK_END, 0, 7>(),
    std::to_array<Loco001MeshSlot>({
        {14, 16, RearLampShelf},
        {15, 16, RearTankEndBand},
        {16, 12, LeftRearTankSide},
        {17, 12, RightRearTankSide},
        {18, 16, CoalSpaceWalls},
        {19, 4, RecessSlope},
        {20, 8, RecessSides},
        {21, 18, CabEndPlate},
        {22, 16, LeftChuteSide},
        {23, 16, RightChuteSide},
        {24, 10, ChuteFloor},
        {25, 32, Hood},
        {26, 16, HoodEnd},
        {27, 20, CoalLeft},
        {28, 20, CoalMiddle},
        {29, 20, CoalRight},
        {30, 4, LeftTankRail},
        {31, 4, RightTankRail},
        {32, 20, Pilot},
        {33, 12, BufferBeam},
        {34, 10, CouplerTop},
        {35, 20, CouplerSides},
        {36, 4, DeckBoxFront},
        {37, 4, DeckBoxRight},
        {38, 4, DeckBoxLeft},
    }));

}  // namespace

std::span<const Loco001MeshSlot> Loco001MeshTableC() { return SLOTS_C; }
