// The steam cab's controls, slots 43 to 70 of the instrument group, all
// drawn with cabgen2: the reverser quadrant, stand and lever, the hand
// wheel with its handle, the valve spindles and six kinds of valve handle,
// and the train-brake and locomotive-brake handles.  Moving parts are built
// about their pivot, fronts toward -z.
#include <cmath>
#include <vector>

#include "vehicles/steam/cab001_view_state.h"

namespace {

// --- reverser quadrant (43, 44), in cab space: an arc about the lever's
// pivot (y 0.275, z -0.27) from 3 pi / 8 above the driver's direction down
// to level with the pivot.
constexpr float QUADRANT_Y = 0.275f, QUADRANT_Z = -0.27f, QUADRANT_R = 0.024f, QUADRANT_INNER_R = 0.02f;
float QuadrantAngle(int i) { return 3.0f * HALF_TURN / 8.0f - static_cast<float>(i) * HALF_TURN / 16.0f; }
V3 ArcPoint(float x, float a, float r) { return V3{x, QUADRANT_Y + r * std::sin(a), QUADRANT_Z - r * std::cos(a)}; }
void QuadrantRim(MeshWriter& out)
{
    for (int i = 0; i <= 6; ++i) {
        const float a = QuadrantAngle(i), u = 0.4316f + 0.0947f * static_cast<float>(i);
        out.Put(ArcPoint(0.1348f, a, QUADRANT_R), ZERO_NORMAL, u, 1.0f);
        out.Put(ArcPoint(0.1388f, a, QUADRANT_R), ZERO_NORMAL, u, 0.9151f);
    }
}
constexpr float FACE_X = 0.1368f;
void QuadrantFace(MeshWriter& out)
{
    for (int i = 0; i <= 6; ++i) {
        const float a = QuadrantAngle(i);
        out.Put(ArcPoint(FACE_X, a, QUADRANT_INNER_R), ZERO_NORMAL, 0, 0);
        out.Put(ArcPoint(FACE_X, a, QUADRANT_R), ZERO_NORMAL, 0, 0);
    }
}
// A bar along z on the floor of the quadrant, then a post up under the arc;
// the two triangles between them have no area.
void QuadrantStand(MeshWriter& out)
{
    const float rows[4][3] = {{0.273f, -0.293f, -0.2675f}, {0.277f, -0.293f, -0.2675f},
                              {0.277f, -0.284f, -0.28f},   {0.293f, -0.284f, -0.28f}};
    for (const auto& r : rows) {
        out.Put(V3{FACE_X, r[0], r[1]}, ZERO_NORMAL, 0, 0);
        out.Put(V3{FACE_X, r[0], r[2]}, ZERO_NORMAL, 0, 0);
    }
}
// The lever, grip end first: its point twice, the end face, then the blade
// in the plane x 0.0017 back past the pivot.
void ReverserLever(MeshWriter& out)
{
    constexpr float GRIP_Z = -0.0245f, BLADE_X = 0.0017f, END_X = -0.0003f, POINT_X = -0.0017f;
    const CabVertex v[10] = {Vx(POINT_X, 0, GRIP_Z, 0, 0),          Vx(POINT_X, 0, GRIP_Z, 0, 0),
                             Vx(END_X, -0.0015f, GRIP_Z, 0, 0),     Vx(END_X, 0.0015f, GRIP_Z, 0, 0),
                             Vx(BLADE_X, -0.0015f, GRIP_Z, 0, 0),   Vx(BLADE_X, 0.0015f, GRIP_Z, 0, 0),
                             Vx(BLADE_X, -0.0025f, 0, 0, 0),        Vx(BLADE_X, 0.0025f, 0, 0, 0),
                             Vx(BLADE_X, -0.0015f, 0.0025f, 0, 0),  Vx(BLADE_X, 0.0015f, 0.0025f, 0, 0)};
    PutAll(out, v);
}

// --- hand wheel (47-50), about its hub.
constexpr float WHEEL_R = 0.018f, WHEEL_DEPTH = 0.003f, WHEEL_U_HUB = 0.502f, WHEEL_U = 0.6523f, WHEEL_V = 0.7383f;
constexpr float HANDLE_Y = 0.0155f;
void WheelDisc(MeshWriter& out)
{
    for (int i = 0; i <= 24; ++i) {
        const float a = RingAngle(i, 12, 0);
        out.Put(V3{WHEEL_R * std::cos(a), WHEEL_R * std::sin(a), 0}, ZERO_NORMAL, WHEEL_U, WHEEL_V);
        out.Put(V3{0, 0, 0}, ZERO_NORMAL, WHEEL_U_HUB, WHEEL_V);
    }
}
void WheelRim(MeshWriter& out)
{
    for (int i = 0; i <= 24; ++i) {
        const float a = RingAngle(i, 12, 0), c = std::cos(a), s = std::sin(a);
        out.Put(V3{WHEEL_R * c, WHEEL_R * s, WHEEL_DEPTH}, V3{c, s, 0}, WHEEL_U, WHEEL_V);
        out.Put(V3{WHEEL_R * c, WHEEL_R * s, 0}, V3{c, s, 0}, WHEEL_U, WHEEL_V);
    }
}
void HandleBase(MeshWriter& out)
{
    for (int i = 0; i <= 6; ++i) {
        const float a = RingAngle(i, 3, 0);
        out.Put(V3{0.0025f * std::cos(a), HANDLE_Y + 0.0025f * std::sin(a), -0.0001f}, ZERO_NORMAL, WHEEL_U, WHEEL_V);
        out.Put(V3{0, HANDLE_Y, -0.0001f}, ZERO_NORMAL, WHEEL_U, WHEEL_V);
    }
}
void HandleKnob(MeshWriter& out)
{
    for (int i = 0; i <= 6; ++i) {
        const float a = RingAngle(i, 3, 0), c = std::cos(a), s = std::sin(a);
        out.Put(V3{0.0015f * c, HANDLE_Y + 0.0015f * s, -0.0125f}, V3{c, s, 0}, WHEEL_U, WHEEL_V);
        out.Put(V3{0.0012f * c, HANDLE_Y + 0.0012f * s, -0.0001f}, V3{c, s, 0}, WHEEL_U, WHEEL_V);
    }
}

// --- spindles (51, 68): square rods from the handle's face 0.05 back.
void Spindle(MeshWriter& out, float half)
{
    const float corners[5][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}, {-half, -half}};
    for (const auto& c : corners) {
        out.Put(V3{c[0], c[1], 0.05f}, ZERO_NORMAL, 0.4247f, 0.9882f);
        out.Put(V3{c[0], c[1], 0}, ZERO_NORMAL, 0.4247f, 0.9961f);
    }
}
void ValveSpindle(MeshWriter& out) { Spindle(out, 0.0005f); }
void LocoBrakeSpindle(MeshWriter& out) { Spindle(out, 0.0008f); }

// --- handle quads (52-63, 69, 70): (-x,-y), (-x,+y), (+x,-y), (+x,+y),
// facing the driver, the picture upright.
struct HandleQuad {
    float x0, x1, halfY, z;
    float u0, u1, v0, v1;
};
template <const HandleQuad& Q>
void Handle(MeshWriter& out)
{
    Quad4(out, V3{Q.x0, -Q.halfY, Q.z}, V3{Q.x0, Q.halfY, Q.z}, V3{Q.x1, -Q.halfY, Q.z}, V3{Q.x1, Q.halfY, Q.z},
          ZERO_NORMAL, Q.u0, Q.v1, Q.u0, Q.v0, Q.u1, Q.v1, Q.u1, Q.v0);
}
constexpr float BACK = 0.0011f, BACK_EF = 0.0009f;  // behind the front quad
constexpr HandleQuad A_BACK{-0.004f, 0.004f, 0.0036f, BACK, 0.001f, 0.0753f, 0.9305f, 0.999f};
constexpr HandleQuad A_FRONT{-0.004f, 0.004f, 0.0036f, 0, 0.001f, 0.0773f, 0.862f, 0.9305f};
constexpr HandleQuad B_BACK{-0.0045f, 0.0045f, 0.0045f, BACK, 0.0773f, 0.1458f, 0.9305f, 0.999f};
constexpr HandleQuad B_FRONT{-0.0045f, 0.0045f, 0.0045f, 0, 0.0773f, 0.1458f, 0.862f, 0.9305f};
constexpr HandleQuad C_BACK{-0.0045f, 0.0045f, 0.0045f, BACK, 0.1478f, 0.2124f, 0.9305f, 0.999f};
constexpr HandleQuad C_FRONT{-0.0045f, 0.0045f, 0.0045f, 0, 0.1478f, 0.2124f, 0.862f, 0.9305f};
constexpr HandleQuad D_BACK{-0.0079f, 0.0079f, 0.006f, BACK, 0.2163f, 0.3004f, 0.9305f, 0.999f};
constexpr HandleQuad D_FRONT{-0.0079f, 0.0079f, 0.006f, 0, 0.2163f, 0.3004f, 0.862f, 0.9305f};
constexpr HandleQuad E_BACK{-0.006f, 0.006f, 0.006f, BACK_EF, 0.3014f, 0.3699f, 0.9305f, 0.999f};
constexpr HandleQuad E_FRONT{-0.006f, 0.006f, 0.006f, 0, 0.3014f, 0.3699f, 0.862f, 0.9305f};
constexpr HandleQuad F_BACK{-0.0101f, 0.0101f, 0.0075f, BACK_EF, 0.501f, 0.6125f, 0.8268f, 0.9109f};
constexpr HandleQuad F_FRONT{-0.0101f, 0.0101f, 0.0075f, 0, 0.501f, 0.6125f, 0.7426f, 0.8268f};
constexpr HandleQuad LOCO_BRAKE_BACK{-0.002f, 0.01f, 0.0022f, BACK, 0.3718f, 0.499f, 0.865f, 0.91f};
constexpr HandleQuad LOCO_BRAKE_FRONT{-0.002f, 0.01f, 0.0022f, 0, 0.3718f, 0.499f, 0.865f, 0.91f};

// --- train-brake handle (64-67), about its pivot between the fork's tops:
// two prongs on a cross bar, a block at the lower left and an arm sloping
// down to the grip end.  (x, lower y, upper y) across the shape.
constexpr float BRAKE_COLUMNS[11][3] = {
    {0.007f, -0.0115f, 0.001f},   {0.006f, -0.0115f, 0.001f},   {0.006f, -0.0115f, -0.0105f},
    {-0.006f, -0.0115f, -0.0105f}, {-0.006f, -0.0115f, 0.001f}, {-0.007f, -0.0115f, 0.001f},
    {-0.007f, -0.0115f, -0.0085f}, {-0.012f, -0.0115f, -0.0085f}, {-0.012f, -0.0115f, -0.0105f},
    {-0.015f, -0.0145f, -0.0135f}, {-0.017f, -0.0145f, -0.0135f}};
constexpr float BRAKE_U = 0.4266f, BRAKE_V_FRONT = 0.9804f, BRAKE_V_BACK = 0.9726f, BRAKE_HALF_Z = 0.001f;
// The arm's upper edge meets the grip end 0.0004 in from its lower corner.
float BrakeUpperX(int k) { return k == 9 ? -0.0146f : BRAKE_COLUMNS[k][0]; }
void BrakeFront(MeshWriter& out)
{
    const V3 n{0, 0, -0.25f};
    for (int k = 0; k < 11; ++k) {
        out.Put(V3{BrakeUpperX(k), BRAKE_COLUMNS[k][2], -BRAKE_HALF_Z}, n, BRAKE_U, BRAKE_V_FRONT);
        out.Put(V3{BRAKE_COLUMNS[k][0], BRAKE_COLUMNS[k][1], -BRAKE_HALF_Z}, n, BRAKE_U, BRAKE_V_FRONT);
    }
}
void BrakeBack(MeshWriter& out)
{
    for (int k = 0; k < 11; ++k) {
        out.Put(V3{BRAKE_COLUMNS[k][0], BRAKE_COLUMNS[k][1], BRAKE_HALF_Z}, ZERO_NORMAL, BRAKE_U, BRAKE_V_BACK);
        out.Put(V3{BrakeUpperX(k), BRAKE_COLUMNS[k][2], BRAKE_HALF_Z}, ZERO_NORMAL, BRAKE_U, BRAKE_V_BACK);
    }
}
// The outline, clockwise as the driver sees it, from the right prong's top.
void BrakeEdge(MeshWriter& out)
{
    const float outline[15][2] = {{0.007f, 0.001f},     {0.007f, -0.0115f},   {-0.012f, -0.0115f},
                                  {-0.015f, -0.0145f},  {-0.017f, -0.0145f},  {-0.017f, -0.0135f},
                                  {-0.0146f, -0.0135f}, {-0.012f, -0.0105f},  {-0.012f, -0.0085f},
                                  {-0.007f, -0.0085f},  {-0.007f, 0.001f},    {-0.006f, 0.001f},
                                  {-0.006f, -0.0105f},  {0.006f, -0.0105f},   {0.006f, 0.001f}};
    std::vector<CabVertex> v;
    for (int k = 0; k <= 15; ++k) {
        const auto& p = outline[k % 15];
        v.push_back(Vx(p[0], p[1], -BRAKE_HALF_Z, BRAKE_U, BRAKE_V_FRONT));
        v.push_back(Vx(p[0], p[1], BRAKE_HALF_Z, BRAKE_U, BRAKE_V_FRONT));
    }
    FacingPairs(out, v, NX_POS);  // the first edge is the right prong's outer side
}
void BrakeGrip(MeshWriter& out)
{
    for (int i = 0; i <= 6; ++i) {
        const float a = RingAngle(i, 3, 0), c = std::cos(a), s = std::sin(a);
        const V3 n{c, 0, s};
        out.Put(V3{-0.016f + 0.0011f * c, -0.0245f, 0.0011f * s}, n, BRAKE_U, BRAKE_V_FRONT);
        out.Put(V3{-0.016f + 0.0009f * c, -0.0145f, 0.0009f * s}, n, BRAKE_U, BRAKE_V_FRONT);
    }
}

constexpr Cab001MeshSlot CONTROLS[] = {
    {43, 14, 14, QuadrantRim},
    {44, 14, 14, QuadrantFace},
    {45, 8, 8, QuadrantStand},
    {46, 10, 10, ReverserLever},
    {47, 50, 50, WheelDisc},
    {48, 50, 50, WheelRim},
    {49, 14, 14, HandleBase},
    {50, 14, 14, HandleKnob},
    {51, 10, 10, ValveSpindle},
    {52, 4, 4, Handle<A_BACK>},
    {53, 4, 4, Handle<A_FRONT>},
    {54, 4, 4, Handle<B_BACK>},
    {55, 4, 4, Handle<B_FRONT>},
    {56, 4, 4, Handle<C_BACK>},
    {57, 4, 4, Handle<C_FRONT>},
    {58, 4, 4, Handle<D_BACK>},
    {59, 4, 4, Handle<D_FRONT>},
    {60, 4, 4, Handle<E_BACK>},
    {61, 4, 4, Handle<E_FRONT>},
    {62, 4, 4, Handle<F_BACK>},
    {63, 4, 4, Handle<F_FRONT>},
    {64, 22, 22, BrakeFront},
    {65, 22, 22, BrakeBack},
    {66, 32, 32, BrakeEdge},
    {67, 14, 14, BrakeGrip},
    {68, 10, 10, LocoBrakeSpindle},
    {69, 4, 4, Handle<LOCO_BRAKE_BACK>},
    {70, 4, 4, Handle<LOCO_BRAKE_FRONT>},
};

}  // namespace

std::span<const Cab001MeshSlot> Cab001ControlTable() { return CONTROLS; }
