// Mesh array B of the steam locomotive, drawn with texture "loco001b": the
// cab, the smokebox front and door, the front engine unit's water tank with
// its rounded nose, lamp, handrails and fittings, the rear lamp, and the rods
// and links of the valve gear.
//
// The smokebox rings and the tank nose follow their generating rules; the
// valve-gear rods are built with their stored x, normals and texture
// coordinates and zero y and z, for the valve-gear rewrite to fill.  Parts
// fixed only by extent, outline, vertex count and texture region are built
// as the simplest strips that keep all of those and face outward.
#include <cmath>

#include "vehicles/steam/loco001_mesh_kit.h"

namespace {

constexpr float CAB_X = 0.1539f;
constexpr float CAB_FLOOR_Y = 0.1849f, CAB_EAVES_Y = 0.404f;
constexpr float CAB_FRONT_EAVES_Z = -0.2243f, CAB_FRONT_FLOOR_Z = -0.2582f, CAB_REAR_Z = -0.5477f;

// B0, B3: the sloped cab front wall, outer face and inner face 0.002 behind.
void CabFrontWall(MeshWriter& out, float back, V3 facing, UvRect uv)
{
    Sheet(out, V3{-CAB_X, CAB_EAVES_Y, CAB_FRONT_EAVES_Z - back}, V3{2 * CAB_X, 0, 0},
          V3{0, CAB_FLOOR_Y - CAB_EAVES_Y, CAB_FRONT_FLOOR_Z - CAB_FRONT_EAVES_Z}, 2,
          facing.z > 0 ? V3{0, 0.1547f, 1} : ZERO_NORMAL, facing, uv);
}
void CabFrontOuter(MeshWriter& out) { CabFrontWall(out, 0, NZ_POS, UvRect{0.7559f, 1.0f, 0.1787f, 0.3535f}); }
void CabFrontInner(MeshWriter& out) { CabFrontWall(out, 0.002f, NZ_NEG, UvRect{1.0f, 0.7559f, 0.0f, 0.1758f}); }

// B1: left side, rear wall and right side, outer faces.
void CabWallsOuter(MeshWriter& out)
{
    const V3 plan[6] = {{-CAB_X, CAB_FLOOR_Y, CAB_FRONT_EAVES_Z}, {-CAB_X, CAB_FLOOR_Y, -0.386f},
                        {-CAB_X, CAB_FLOOR_Y, CAB_REAR_Z},        {CAB_X, CAB_FLOOR_Y, CAB_REAR_Z},
                        {CAB_X, CAB_FLOOR_Y, -0.386f},            {CAB_X, CAB_FLOOR_Y, CAB_FRONT_EAVES_Z}};
    const V3 normals[6] = {NX_NEG, NX_NEG, NZ_NEG, NZ_NEG, NX_POS, NX_POS};
    Extrude(out, plan, 6, V3{0, CAB_EAVES_Y - CAB_FLOOR_Y, 0}, normals, NX_NEG, NX_NEG,
            UvRect{0.0f, 0.7559f, 0.3535f, 0.1787f});
}

// B4: right side, rear wall and left side, inner faces (zero normals).
void CabWallsInner(MeshWriter& out)
{
    const V3 plan[4] = {{CAB_X, CAB_FLOOR_Y, CAB_FRONT_EAVES_Z},
                        {CAB_X, CAB_FLOOR_Y, CAB_REAR_Z},
                        {-CAB_X, CAB_FLOOR_Y, CAB_REAR_Z},
                        {-CAB_X, CAB_FLOOR_Y, CAB_FRONT_EAVES_Z}};
    Extrude(out, plan, 4, V3{0, CAB_EAVES_Y - CAB_FLOOR_Y, 0}, nullptr, ZERO_NORMAL, NX_NEG,
            UvRect{0.0f, 0.7539f, 0.1758f, 0.0f});
}

// B2: the roof curve over the cab, then its flat underside back across.
void CabRoof(MeshWriter& out)
{
    const float curve[7][2] = {{0.1539f, 0.404f},  {0.1283f, 0.4135f}, {0.1026f, 0.42f}, {0.077f, 0.4235f},
                               {0.0513f, 0.4255f}, {0.0256f, 0.4273f}, {0.0f, 0.4277f}};
    V3 profile[15];
    V3 normals[15];
    for (int k = 0; k < 7; ++k) {
        profile[k] = V3{-curve[k][0], curve[k][1], CAB_FRONT_EAVES_Z};
        profile[12 - k] = V3{curve[k][0], curve[k][1], CAB_FRONT_EAVES_Z};
    }
    profile[13] = V3{0.0f, CAB_EAVES_Y, CAB_FRONT_EAVES_Z};
    profile[14] = V3{-CAB_X, CAB_EAVES_Y, CAB_FRONT_EAVES_Z};
    for (int k = 0; k < 15; ++k) normals[k] = k < 13 ? NY_POS : NY_NEG;
    normals[0] = NX_NEG;  // the eaves edges
    normals[12] = NX_POS;
    Extrude(out, profile, 15, V3{0, 0, CAB_REAR_Z - CAB_FRONT_EAVES_Z}, normals, NY_POS, NY_POS,
            UvRect{0.0f, 0.2539f, 0.0078f, 0.4355f});
}

// B5 to B7: the smokebox front, door rim and door face about the boiler
// axis.  All three map onto one round picture: each vertex takes the point
// of the picture in the same direction from its centre as the vertex lies
// from the axis, u falling as x grows and v falling as y grows.
constexpr float BOILER_AXIS_Y = 0.2855f;
constexpr float SMOKEBOX_Z = 0.7131f;
constexpr float DOOR_PICTURE_U = 0.1279f, DOOR_PICTURE_V = 0.5674f;
constexpr float DOOR_PICTURE_SCALE = 0.12695f / 0.1252f;  // picture units per section
void DoorVertex(MeshWriter& out, float r, float a, float z, V3 n)
{
    const float x = r * std::cos(a), dy = r * std::sin(a);
    out.Put(V3{x, BOILER_AXIS_Y + dy, z}, n, DOOR_PICTURE_U - DOOR_PICTURE_SCALE * x,
            DOOR_PICTURE_V - DOOR_PICTURE_SCALE * dy);
}
void SmokeboxFront(MeshWriter& out)
{
    for (int i = 0; i <= 24; ++i) {
        const float a = RingAngle(i, 12, -HALF_TURN / 2);
        DoorVertex(out, 0.0566f, a, SMOKEBOX_Z, NZ_POS);
        DoorVertex(out, 0.1252f, a, SMOKEBOX_Z, NZ_POS);
    }
}
void SmokeboxDoorRim(MeshWriter& out)
{
    for (int i = 0; i <= 24; ++i) {
        const float a = RingAngle(i, 12, -HALF_TURN / 2);
        const V3 n{std::cos(a), std::sin(a), 0};
        DoorVertex(out, 0.0521f, a, 0.7176f, n);
        DoorVertex(out, 0.0566f, a, SMOKEBOX_Z, n);
    }
}
void SmokeboxDoorFace(MeshWriter& out)
{
    for (int i = 0; i <= 24; ++i) {
        const float a = RingAngle(i, 12, -HALF_TURN / 2);
        DoorVertex(out, 0.0f, a, 0.7267f, NZ_POS);
        DoorVertex(out, 0.0521f, a, 0.7176f, NZ_POS);
    }
}

// The front tank of the front engine unit.
constexpr float TANK_X = 0.1183f;
constexpr float TANK_DECK_Y = 0.1849f;
constexpr float TANK_REAR_Z = 0.0992f;
constexpr float NOSE_AXIS_Y = 0.2224f, NOSE_AXIS_Z = 0.3534f;

// B18: left side, chamfered top and right side, extruded along the tank.
void TankBody(MeshWriter& out)
{
    const V3 profile[8] = {{-TANK_X, TANK_DECK_Y, TANK_REAR_Z}, {-TANK_X, 0.3247f, TANK_REAR_Z},
                           {-0.1102f, 0.3439f, TANK_REAR_Z},   {-0.0911f, 0.3519f, TANK_REAR_Z},
                           {0.0911f, 0.3519f, TANK_REAR_Z},    {0.1102f, 0.3439f, TANK_REAR_Z},
                           {TANK_X, 0.3247f, TANK_REAR_Z},     {TANK_X, TANK_DECK_Y, TANK_REAR_Z}};
    const V3 normals[8] = {NX_NEG, NX_NEG, {-1, 1, 0}, NY_POS, NY_POS, {1, 1, 0}, NX_POS, NX_POS};
    Extrude(out, profile, 8, V3{0, 0, NOSE_AXIS_Z - TANK_REAR_Z}, normals, NX_NEG, NX_NEG,
            UvRect{0.2578f, 0.9434f, 0.6465f, 0.9512f});
}

// B19: the filler box's four sides, round the box and back to the start.
void FillerBox(MeshWriter& out)
{
    const float x = 0.0501f, z0 = 0.1449f, z1 = 0.245f, y = 0.3519f;
    const V3 plan[8] = {{-x, y, z1}, {0, y, z1}, {x, y, z1}, {x, y, z0}, {0, y, z0}, {-x, y, z0}, {-x, y, 0.195f}, {-x, y, z1}};
    const V3 normals[8] = {NZ_POS, NZ_POS, NX_POS, NX_POS, NZ_NEG, NX_NEG, NX_NEG, NX_NEG};
    Extrude(out, plan, 8, V3{0, 0.009f, 0}, normals, NZ_POS, NZ_POS, FlatColour(0.2656f, 0.3789f));
}
void FillerLid(MeshWriter& out)
{
    Rect(out, 1, 0.3609f, -0.0501f, 0.0501f, 0.1449f, 0.245f, NY_POS, NY_POS, UvRect{0.5371f, 0.6641f, 0.7715f, 0.8984f});
}

// B21: the tank's rear end in the plane z 0.0992, the body's profile in
// pairs across.
void TankRearEnd(MeshWriter& out)
{
    const float rows[4][2] = {{TANK_X, TANK_DECK_Y}, {TANK_X, 0.3247f}, {0.1102f, 0.3439f}, {0.0911f, 0.3519f}};
    for (const auto& r : rows) {
        out.Put(V3{r[0], r[1], TANK_REAR_Z}, NZ_NEG, 0.2656f, 0.3633f);
        out.Put(V3{-r[0], r[1], TANK_REAR_Z}, NZ_NEG, 0.2656f, 0.3633f);
    }
}

constexpr RoundedEnd FRONT_TANK_NOSE = {
    NOSE_AXIS_Y, NOSE_AXIS_Z, 7, 0.0517f, 2, 3,
    {0.8984f, 0.7754f, 0.7422f, 0.709f, 0.6006f}, {0.6006f, 0.4922f, 0.459f, 0.4258f, 0.3027f},
    0.4023f, 0.6503f};

// B22: lower band of the tank front, standing on the plan outline; its -x
// corner stands 0.0001 inside the side.
void TankNoseBand(MeshWriter& out)
{
    RoundedEndBand(out, FRONT_TANK_NOSE, TANK_DECK_Y, -0.1182f, NOSE_AXIS_Z + TANK_HALF_PLAN[2].r,
                   UvRect{0.3027f, 0.8984f, 0.4023f, 0.3574f});
}

// B37: the lamp shelf filling the nose's notch: its upright face at
// z 0.4341 and its floor at y 0.2786, extruded across.
void LampShelf(MeshWriter& out)
{
    // Steps of 0.009 both ways: six points down the face, four along the floor.
    NotchShelf(out, {0.0517f, 0.3236f, 0.009f, 1.0f, 6, 0.4341f, 0.2786f, 0.009f, 1.0f, 4},
               FlatColour(0.2793f, 0.3633f));
}

// B38, B39: tank handrails, a flat band along the tank top turning down to
// the deck, both faces.  Pairs (lower edge, upper edge).
void Handrail(MeshWriter& out, float side, float railTop, float backZ)
{
    const float x = side * 0.1289f;
    const float railLow = 0.3066f;
    const float innerZ = backZ + 0.01f;
    const V3 lower[4] = {{x, railLow, NOSE_AXIS_Z}, {x, railLow, 0.19f}, {x, railLow, innerZ}, {x, TANK_DECK_Y, innerZ}};
    const V3 upper[4] = {{x, railTop, NOSE_AXIS_Z}, {x, railTop, 0.19f}, {x, railTop, backZ}, {x, TANK_DECK_Y, backZ}};
    const float v[4] = {0.3555f, 0.6f, 0.85f, 0.9492f};
    const V3 n{side, 0, 0};
    // Outward face: (lower, upper) winds clockwise seen from outside on the
    // left when walking toward -z.
    const bool swap = side > 0;
    for (int k = 0; k < 4; ++k) {
        if (swap) {
            out.Put(upper[k], n, 0.959f, v[k]);
            out.Put(lower[k], n, 0.9454f, v[k]);
        } else {
            out.Put(lower[k], n, 0.9454f, v[k]);
            out.Put(upper[k], n, 0.959f, v[k]);
        }
    }
    const V3 back{-side, 0, 0};
    for (int k = 3; k >= 0; --k) {
        if (swap) {
            out.Put(upper[k], back, 0.959f, v[k]);
            out.Put(lower[k], back, 0.9454f, v[k]);
        } else {
            out.Put(lower[k], back, 0.9454f, v[k]);
            out.Put(upper[k], back, 0.959f, v[k]);
        }
    }
}
void LeftTankHandrail(MeshWriter& out) { Handrail(out, -1, 0.3166f, 0.0201f); }
void RightTankHandrail(MeshWriter& out) { Handrail(out, +1, 0.3171f, 0.0196f); }

constexpr UvRect LAMP_PICTURE = {0.0f, 0.2539f, 0.6973f, 0.8359f};
void FrontLampFace(MeshWriter& out)
{
    Rect(out, 2, 0.4701f, -0.0333f, 0.0333f, 0.2786f, 0.3119f, NZ_POS, NZ_POS, LAMP_PICTURE);
}
void FrontLampBox(MeshWriter& out)
{
    const float x = 0.0333f, z = 0.4502f;
    const V3 profile[6] = {{-x, 0.2786f, z}, {-x, 0.2953f, z}, {-x, 0.3119f, z},
                           {x, 0.3119f, z},  {x, 0.2953f, z},  {x, 0.2786f, z}};
    const V3 normals[6] = {NX_NEG, NX_NEG, NY_POS, NY_POS, NX_POS, NX_POS};
    Extrude(out, profile, 6, V3{0, 0, 0.4701f - z}, normals, NX_NEG, NX_NEG, FlatColour(0.2656f, 0.3633f));
}
void RearLampFace(MeshWriter& out)
{
    Rect(out, 2, 0.5057f, -0.0333f, 0.0333f, 0.3459f, 0.3792f, NZ_POS, NZ_POS, LAMP_PICTURE);
}

// ---------------------------------------------------------------------------
// Valve gear: stored x, normals and texture coordinates; y and z zero until
// the valve-gear rewrite.  Side A (left) faces -x.  Side B emits the same
// vertices with x mirrored and the two ends of each pair exchanged, so that
// its strips face +x.

// An eight-vertex rod: bar vertices 0 to 3 at barX, flange 4 to 7 with
// 4, 5 at barX and 6, 7 at flangeX.  Even vertices are the rod's first end.
struct RodLook {
    float barX, flangeX;
    UvRect uv;  // u across the bar (low edge u0), v along it (first end v0)
};
void Rod(MeshWriter& out, const RodLook& r, bool sideB)
{
    const float s = sideB ? -1.0f : 1.0f;
    for (int k = 0; k < 8; ++k) {
        const int source = sideB ? (k ^ 1) : k;  // side B swaps the ends within each pair
        const bool firstEnd = (source % 2) == 0;
        const bool flange = source >= 4;
        const float x = s * ((flange && source >= 6) ? r.flangeX : r.barX);
        const V3 n = flange ? ZERO_NORMAL : V3{-s, 0, 0};
        const float u = (source == 2 || source == 3 || source >= 6) ? r.uv.u1 : r.uv.u0;
        const float v = firstEnd ? r.uv.v0 : r.uv.v1;
        out.Put(V3{x, 0, 0}, n, u, v);
    }
}
constexpr RodLook COUPLING_ROD = {-0.0893f, -0.0782f, {0.9766f, 1.0f, 0.3555f, 1.0f}};
constexpr RodLook ECCENTRIC_ROD = {-0.1227f, -0.1211f, {0.2813f, 0.9102f, 0.3634f, 0.3789f}};
constexpr RodLook CONNECTING_ROD = {-0.106f, -0.0949f, {0.2559f, 0.7344f, 0.9629f, 1.0f}};
void LeftCouplingRod(MeshWriter& out) { Rod(out, COUPLING_ROD, false); }
void RightCouplingRod(MeshWriter& out) { Rod(out, COUPLING_ROD, true); }
void LeftEccentricRod(MeshWriter& out) { Rod(out, ECCENTRIC_ROD, false); }
void RightEccentricRod(MeshWriter& out) { Rod(out, ECCENTRIC_ROD, true); }
void LeftConnectingRod(MeshWriter& out) { Rod(out, CONNECTING_ROD, false); }
void RightConnectingRod(MeshWriter& out) { Rod(out, CONNECTING_ROD, true); }

// B45, B46: expansion links, a pictured quad about their own pivot.
void ExpansionLink(MeshWriter& out, float side)
{
    Sheet(out, V3{0, -0.0675f, -0.011f}, V3{0, 0.135f, 0}, V3{0, 0, 0.022f}, 2, V3{side, 0, 0}, V3{side, 0, 0},
          UvRect{0.7363f, 0.9726f, 0.9531f, 0.9961f});
}
void LeftExpansionLink(MeshWriter& out) { ExpansionLink(out, -1); }
void RightExpansionLink(MeshWriter& out) { ExpansionLink(out, +1); }

// B51, B52: piston rod and crosshead in the plane x -/+0.1116: the pair at
// the cylinder (z 0.4816) and four vertices whose z the rewrite sets.
// Even vertices at the low edge (y 0.0523), odd at the high edge (0.0977).
constexpr float PISTON_X = 0.1116f, PISTON_LOW_Y = 0.0523f, PISTON_HIGH_Y = 0.0977f, CYLINDER_END_Z = 0.4816f;
void PistonRod(MeshWriter& out, bool sideB)
{
    const float u[3] = {0.0f, 0.05f, 0.0684f};  // at the cylinder, the crosshead's front, its back
    for (int k = 0; k < 6; ++k) {
        const int pair = sideB ? 2 - k / 2 : k / 2;  // side B runs from the crosshead to the cylinder
        const float z = pair == 0 ? CYLINDER_END_Z : 0.0f;
        const float y = (k % 2) == 0 ? PISTON_LOW_Y : PISTON_HIGH_Y;
        const float v = (k % 2) == 0 ? 0.8984f : 0.8398f;
        out.Put(V3{sideB ? PISTON_X : -PISTON_X, y, z}, sideB ? NX_POS : NX_NEG, u[pair], v);
    }
}
void LeftPistonRod(MeshWriter& out) { PistonRod(out, false); }
void RightPistonRod(MeshWriter& out) { PistonRod(out, true); }

// B53 to B56: small wedge blocks on the tank sides, a sloped face and its
// underside extruded along the tank.
void WedgeBlock(MeshWriter& out, float side, float z0)
{
    const float in = 0.1183f, outX = 0.1303f;
    V3 profile[7];
    V3 normals[7];
    for (int k = 0; k < 4; ++k) {
        const float t = static_cast<float>(k) / 3.0f;
        profile[k] = V3{side * (in + (outX - in) * t), 0.29f - 0.02f * t, z0};
        normals[k] = k == 3 ? V3{side, 0, 0} : V3{side, 1, 0};  // the outer edge
    }
    for (int k = 0; k < 3; ++k) {
        const float t = static_cast<float>(k + 1) / 3.0f;
        profile[4 + k] = V3{side * (outX - (outX - in) * t), 0.27f, z0};
        normals[4 + k] = NY_NEG;
    }
    Extrude(out, profile, 7, V3{0, 0, 0.02f}, normals, V3{side, 1, 0}, V3{side, 1, 0}, FlatColour(0.91f, 0.3816f));
}
void FrontLeftWedge(MeshWriter& out) { WedgeBlock(out, -1, 0.3275f); }
void FrontRightWedge(MeshWriter& out) { WedgeBlock(out, +1, 0.3275f); }
void RearLeftWedge(MeshWriter& out) { WedgeBlock(out, -1, 0.385f); }
void RearRightWedge(MeshWriter& out) { WedgeBlock(out, +1, 0.385f); }

// B57 to B62: the four-vertex links at their stored x.
void Link(MeshWriter& out, float x)
{
    const V3 n = x < 0 ? NX_NEG : NX_POS;
    for (int k = 0; k < 4; ++k) out.Put(V3{x, 0, 0}, n, 0.2813f, 0.3789f);
}
void LeftRadiusRod(MeshWriter& out) { Link(out, -0.1211f); }
void RightRadiusRod(MeshWriter& out) { Link(out, 0.1211f); }
void LeftCombinationLever(MeshWriter& out) { Link(out, -0.1258f); }
void RightCombinationLever(MeshWriter& out) { Link(out, 0.1258f); }
void LeftUnionLink(MeshWriter& out) { Link(out, -0.1211f); }
void RightUnionLink(MeshWriter& out) { Link(out, 0.1211f); }

// B63: the handrail across the rear tank's outer end, a sloped band.
void RearTankHandrail(MeshWriter& out)
{
    Sheet(out, V3{-0.085f, 0.32f, 0.545f}, V3{0.17f, 0, 0}, V3{0, 0.01f, -0.005f}, 4, NZ_POS, NZ_POS,
          UvRect{0.959f, 0.9737f, 0.3575f, 0.5566f}, true);
}

// B64, B65: U-shaped fittings beside the cab doorway: the outline of the U
// (outer edge out and back, inner edge in and back) extruded upright.
void DoorwayFitting(MeshWriter& out, float side)
{
    const float s = side;
    const V3 plan[8] = {{s * 0.1298f, 0.13f, -0.4f},   {s * 0.1703f, 0.13f, -0.4f},   {s * 0.1703f, 0.13f, -0.4705f},
                        {s * 0.1298f, 0.13f, -0.4705f}, {s * 0.1298f, 0.13f, -0.4641f}, {s * 0.1639f, 0.13f, -0.4641f},
                        {s * 0.1639f, 0.13f, -0.4064f}, {s * 0.1298f, 0.13f, -0.4064f}};
    Extrude(out, plan, 8, V3{0, 0.2f, 0}, nullptr, ZERO_NORMAL, NZ_POS, UvRect{0.0f, 0.2148f, 0.9981f, 0.9434f});
}
void LeftDoorwayFitting(MeshWriter& out) { DoorwayFitting(out, -1); }
void RightDoorwayFitting(MeshWriter& out) { DoorwayFitting(out, +1); }

// B66 to B71: side-window frames standing out from the cab sides.
constexpr UvRect WINDOW_FRAME = {0.2305f, 0.2559f, 0.873f, 1.0f};
void WindowPlate(MeshWriter& out, float side, float z, V3 facing)
{
    const float x0 = side < 0 ? -0.1759f : 0.1539f, x1 = side < 0 ? -0.1539f : 0.1759f;
    Rect(out, 2, z, x0, x1, 0.2627f, 0.3713f, facing, facing, WINDOW_FRAME);
}
void LeftWindowFront(MeshWriter& out) { WindowPlate(out, -1, -0.301f, NZ_POS); }
void LeftWindowRear(MeshWriter& out) { WindowPlate(out, -1, -0.4057f, NZ_NEG); }
void RightWindowFront(MeshWriter& out) { WindowPlate(out, +1, -0.301f, NZ_POS); }
void RightWindowRear(MeshWriter& out) { WindowPlate(out, +1, -0.4057f, NZ_NEG); }
void WindowTop(MeshWriter& out, float side)
{
    Sheet(out, V3{side * 0.1539f, 0.3863f, -0.4057f}, V3{0, 0, 0.1047f}, V3{side * 0.022f, -0.015f, 0}, 2, NY_POS,
          NY_POS, FlatColour(0.9238f, 0.3633f));
}
void LeftWindowTop(MeshWriter& out) { WindowTop(out, -1); }
void RightWindowTop(MeshWriter& out) { WindowTop(out, +1); }

constexpr auto SLOTS_B = JoinSlotRows(
    std::to_array<Loco001MeshSlot>({
        {0, 4, CabFrontOuter},
        {1, 12, CabWallsOuter},
        {2, 30, CabRoof},
        {3, 4, CabFrontInner},
        {4, 8, CabWallsInner},
        {5, 50, SmokeboxFront},
        {6, 50, SmokeboxDoorRim},
        {7, 50, SmokeboxDoorFace},
        {18, 16, TankBody},
        {19, 16, FillerBox},
        {20, 4, FillerLid},
        {21, 8, TankRearEnd},
        {22, 16, TankNoseBand},
    }),
    RoundedEndSlots<FRONT_TANK_NOSE, 23, 30>(),
    std::to_array<Loco001MeshSlot>({
        {37, 20, LampShelf},
        {38, 16, LeftTankHandrail},
        {39, 16, RightTankHandrail},
        {40, 4, FrontLampFace},
        {41, 12, FrontLampBox},
        {42, 4, RearLampFace},
        {43, 8, LeftCouplingRod},
        {44, 8, RightCouplingRod},
        {45, 4, LeftExpansionLink},
        {46, 4, RightExpansionLink},
        {47, 8, LeftEccentricRod},
        {48, 8, RightEccentricRod},
        {49, 8, LeftConnectingRod},
        {50, 8, RightConnectingRod},
        {51, 6, LeftPistonRod},
        {52, 6, RightPistonRod},
        {53, 14, FrontLeftWedge},
        {54, 14, FrontRightWedge},
        {55, 14, RearLeftWedge},
        {56, 14, RearRightWedge},
        {57, 4, LeftRadiusRod},
        {58, 4, RightRadiusRod},
        {59, 4, LeftCombinationLever},
        {60, 4, RightCombinationLever},
        {61, 4, LeftUnionLink},
        {62, 4, RightUnionLink},
        {63, 8, RearTankHandrail},
        {64, 16, LeftDoorwayFitting},
        {65, 16, RightDoorwayFitting},
        {66, 4, LeftWindowFront},
        {67, 4, LeftWindowRear},
        {68, 4, RightWindowFront},
        {69, 4, RightWindowRear},
        {70, 4, LeftWindowTop},
        {71, 4, RightWindowTop},
    }));

}  // namespace

std::span<const Loco001MeshSlot> Loco001MeshTableB() { return SLOTS_B; }
