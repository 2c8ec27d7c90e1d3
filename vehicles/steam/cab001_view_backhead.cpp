// The steam cab's backhead, drawn with "cab001b": the plate with its
// semicircular crown, plaques, two gauge panels, centre plate, regulator
// housing, bracket and quadrant, and the brake stand.  20 slots, 292
// vertices, all static in cab space.
#include <cmath>
#include <vector>

#include "vehicles/steam/cab001_view_state.h"

namespace {

constexpr V3 TOWARD_DRIVER{0, 0, -1};
constexpr float PLATE_Z = -0.2602f;
constexpr float PANEL_Z = -0.2708f;  // face of the gauge panels and centre plate

// --- plate halves (0, 1): a pair per height from the centre line to the
// edge; the crown leans back 0.005 a step over its last four steps.
void PlateHalf(MeshWriter& out, float side)
{
    constexpr float AXIS_Y = 0.2855f, RADIUS = 0.1252f;
    auto pair = [&](float y, float edgeX, float z, float edgeU, float v) {
        const V3 centre{0, y, z}, edge{side * edgeX, y, z};
        if (side < 0) {
            out.Put(centre, ZERO_NORMAL, 0, v);
            out.Put(edge, ZERO_NORMAL, edgeU, v);
        } else {
            out.Put(edge, ZERO_NORMAL, edgeU, v);
            out.Put(centre, ZERO_NORMAL, 0, v);
        }
    };
    pair(0.185f, RADIUS, PLATE_Z, 0.5664f, 1.0f);
    for (int i = 0; i <= 8; ++i) {
        const float a = RingAngle(i, 16, 0);
        const float z = i <= 4 ? PLATE_Z : PLATE_Z + 0.005f * static_cast<float>(i - 4);
        pair(AXIS_Y + RADIUS * std::sin(a), RADIUS * std::cos(a), z, 0.5545f * std::cos(a),
             0.567f * (1.0f - std::sin(a)));
    }
}
void LeftPlate(MeshWriter& out) { PlateHalf(out, -1); }
void RightPlate(MeshWriter& out) { PlateHalf(out, 1); }

// --- plaques (2-4): squares 0.0001 in front of the plate, left-bottom,
// left-top, right-bottom, right-top.
void Plaque(MeshWriter& out, float x0, float y0, float u0, float u1)
{
    constexpr float SIDE = 0.0164f, Z = -0.2603f, V_TOP = 0.3092f, V_BOTTOM = 0.3796f;
    Quad4(out, V3{x0, y0, Z}, V3{x0, y0 + SIDE, Z}, V3{x0 + SIDE, y0, Z}, V3{x0 + SIDE, y0 + SIDE, Z}, ZERO_NORMAL, u0,
          V_BOTTOM, u0, V_TOP, u1, V_BOTTOM, u1, V_TOP);
}
void PlaqueHigh(MeshWriter& out) { Plaque(out, 0.0575f, 0.326f, 0.9295f, 1.0f); }
void PlaqueRight(MeshWriter& out) { Plaque(out, 0.087f, 0.2599f, 0.9295f, 1.0f); }
void PlaqueLeft(MeshWriter& out) { Plaque(out, -0.1034f, 0.2599f, 0.8591f, 0.9295f); }

// --- left gauge panel (5, 6).  Outline corners, clockwise from the
// driver's view starting at the lower left.
constexpr float LEFT_PANEL[8][2] = {{-0.117f, 0.3225f},  {-0.117f, 0.3394f},  {-0.0983f, 0.3737f},
                                    {-0.0694f, 0.3737f}, {-0.0653f, 0.3696f}, {-0.0653f, 0.3514f},
                                    {-0.0755f, 0.339f},  {-0.0755f, 0.3225f}};
void LeftPanelFace(MeshWriter& out)
{
    constexpr float X0 = -0.117f, X1 = -0.0653f, Y0 = 0.3225f, Y1 = 0.3737f;
    // (lower, upper) pairs from left to right.
    const float cols[6][3] = {{-0.117f, 0.3225f, 0.3394f},  {-0.0983f, 0.3225f, 0.3737f},
                              {-0.0755f, 0.3225f, 0.3737f}, {-0.0755f, 0.339f, 0.3737f},
                              {-0.0694f, 0.346416f, 0.3737f}, {-0.0653f, 0.3514f, 0.3696f}};
    std::vector<CabVertex> v;
    for (const auto& c : cols)
        for (float y : {c[1], c[2]})
            v.push_back(Vx(c[0], y, PANEL_Z, 0.5704f + (1.0f - 0.5704f) * (c[0] - X0) / (X1 - X0),
                           1.0f - (1.0f - 0.5723f) * (y - Y0) / (Y1 - Y0)));
    FacingPairs(out, v, TOWARD_DRIVER);
}

// A rim round an outline: each corner as (face depth, rim depth), ending on
// the first corner again; it faces outward.
void Rim(MeshWriter& out, const float (*corners)[2], int count, const float* depth, const V3* normals, float u,
         float v)
{
    std::vector<CabVertex> s;
    for (int k = 0; k <= count; ++k) {
        const int i = k % count;
        const V3 n = normals ? normals[k] : ZERO_NORMAL;
        s.push_back(Vx(corners[i][0], corners[i][1], PANEL_Z, u, v, n));
        s.push_back(Vx(corners[i][0], corners[i][1], depth[i], u, v, n));
    }
    // The outlines run clockwise as the driver sees them, so the outside of
    // the first edge lies to the left of its travel.
    const float dx = corners[1][0] - corners[0][0], dy = corners[1][1] - corners[0][1];
    FacingPairs(out, s, V3{-dy, dx, 0});  // left of travel round a clockwise outline
}
void LeftPanelRim(MeshWriter& out)
{
    float depth[8];
    for (float& d : depth) d = -0.2687f;
    Rim(out, LEFT_PANEL, 8, depth, nullptr, 0.9922f, 0.0078f);
}

void CentrePlate(MeshWriter& out)
{
    Quad4(out, V3{-0.031f, 0.351f, PANEL_Z}, V3{-0.031f, 0.378f, PANEL_Z}, V3{0.031f, 0.351f, PANEL_Z},
          V3{0.031f, 0.378f, PANEL_Z}, ZERO_NORMAL, 0.5684f, 0.5684f, 0.5684f, 0.3828f, 1.0f, 0.5684f, 1.0f, 0.3828f);
}

// --- right gauge panel (8, 9).  Its left end follows the vacuum gauge's
// circle (radius 0.012 about (0.077, 0.3468)) from 315 round to 90 degrees.
constexpr float RIGHT_PANEL[19][2] = {
    {0.085485f, 0.338315f}, {0.077f, 0.3348f},   {0.068515f, 0.338315f}, {0.065f, 0.3468f}, {0.068515f, 0.355285f},
    {0.077f, 0.3588f},      {0.0915f, 0.3609f},  {0.1061f, 0.3628f},     {0.1061f, 0.3778f}, {0.125f, 0.3778f},
    {0.125f, 0.3589f},      {0.1238f, 0.345f},   {0.1224f, 0.326f},      {0.121f, 0.3078f},  {0.11f, 0.3078f},
    {0.099f, 0.3078f},      {0.093f, 0.315f},    {0.089f, 0.326f},       {0.087f, 0.333f}};
void RightPanelFace(MeshWriter& out)
{
    constexpr float X0 = 0.065f, X1 = 0.125f, Y0 = 0.3078f, Y1 = 0.3778f;
    const float cols[10][3] = {{0.065f, 0.3468f, 0.3468f},     {0.068515f, 0.338315f, 0.355285f},
                               {0.077f, 0.3348f, 0.3588f},     {0.085485f, 0.338315f, 0.35903f},
                               {0.093f, 0.315f, 0.3611f},      {0.099f, 0.3078f, 0.36188f},
                               {0.1061f, 0.3078f, 0.3628f},    {0.1061f, 0.3078f, 0.3778f},
                               {0.121f, 0.3078f, 0.3778f},     {0.125f, 0.3589f, 0.3778f}};
    // The picture is stored a quarter turn round: u falls up the panel, v
    // rises from the right edge to the left end.
    std::vector<CabVertex> v;
    for (const auto& c : cols)
        for (float y : {c[1], c[2]})
            v.push_back(Vx(c[0], y, PANEL_Z, 1.0f - (1.0f - 0.5605f) * (y - Y0) / (Y1 - Y0),
                           0.3809f * (X1 - c[0]) / (X1 - X0)));
    FacingPairs(out, v, TOWARD_DRIVER);
}
void RightPanelRim(MeshWriter& out)
{
    float depth[19];
    for (int k = 0; k < 19; ++k) depth[k] = k < 6 ? -0.2666f : -0.2687f;  // the rounded end stands deeper
    V3 normals[20];
    for (int k = 0; k < 20; ++k) normals[k] = (k >= 9 && k <= 13) ? NY_POS : ZERO_NORMAL;
    Rim(out, RIGHT_PANEL, 19, depth, normals, 0.9609f, 0.0078f);
}

// --- regulator housing (10-12): a cylinder of radius 0.0051 along x about
// (y 0.3282, z -0.2848).
constexpr float HOUSING_Y = 0.3282f, HOUSING_Z = -0.2848f, HOUSING_R = 0.0051f;
constexpr float HOUSING_X0 = 0.097f, HOUSING_X1 = 0.116f;
void HousingMantle(MeshWriter& out)
{
    for (int i = 0; i <= 6; ++i) {
        const float a = -RingAngle(i, 6, 0);
        const float y = HOUSING_Y + HOUSING_R * std::cos(a), z = HOUSING_Z + HOUSING_R * std::sin(a);
        const float u = 0.5577f + 0.0163f * static_cast<float>(i);
        out.Put(V3{HOUSING_X0, y, z}, ZERO_NORMAL, u, 0.3796f);
        out.Put(V3{HOUSING_X1, y, z}, ZERO_NORMAL, u, 0.2153f);
    }
}
void HousingDisc(MeshWriter& out, float x, bool axisFirst, float u)
{
    const V3 axis{x, HOUSING_Y, HOUSING_Z};
    for (int i = 0; i <= 12; ++i) {
        const float a = -RingAngle(i, 6, 0);
        const V3 rim{x, HOUSING_Y + HOUSING_R * std::cos(a), HOUSING_Z + HOUSING_R * std::sin(a)};
        out.Put(axisFirst ? axis : rim, ZERO_NORMAL, u, 0.0078f);
        out.Put(axisFirst ? rim : axis, ZERO_NORMAL, u, 0.0078f);
    }
}
void HousingLeftDisc(MeshWriter& out) { HousingDisc(out, HOUSING_X0, true, 0.9295f); }
void HousingRightDisc(MeshWriter& out) { HousingDisc(out, HOUSING_X1, false, 0.9609f); }

// --- bracket and regulator quadrant (13-17).
void BracketWeb(MeshWriter& out)
{
    // (x, y, near z) of each pair; the far point lies at the housing's axis plane.
    const float rows[5][3] = {{0.1056f, 0.3333f, PANEL_Z},  {0.1056f, 0.3138f, PANEL_Z}, {0.1036f, 0.3138f, -0.2768f},
                              {0.1026f, 0.31f, -0.2768f},   {0.1026f, 0.3028f, -0.2768f}};
    for (int k = 0; k < 5; ++k) {
        out.Put(V3{rows[k][0], rows[k][1], rows[k][2]}, ZERO_NORMAL, 0.9609f, k == 2 ? 0.0f : 0.0078f);
        out.Put(V3{rows[k][0], rows[k][1], HOUSING_Z}, ZERO_NORMAL, 0.9609f, 0.0078f);
    }
}
void BracketEdge(MeshWriter& out)
{
    const float rows[5][3] = {{0.1026f, 0.1056f, 0.3333f}, {0.1026f, 0.1056f, 0.3138f}, {0.1016f, 0.1026f, 0.3138f},
                              {0.1016f, 0.1026f, 0.3083f}, {0.1016f, 0.1026f, 0.3028f}};
    for (const auto& r : rows) {
        out.Put(V3{r[0], r[2], HOUSING_Z}, NY_POS, 0.9609f, 0.0078f);
        out.Put(V3{r[1], r[2], HOUSING_Z}, NY_POS, 0.9609f, 0.0078f);
    }
}
// (y, z) of the quadrant's outline: root, underside arc, tip.
constexpr float ROOT_LOW[2] = {0.3028f, -0.2768f}, ROOT_HIGH[2] = {0.3073f, -0.2768f};
constexpr float UNDERSIDE[3][2] = {{0.3028f, -0.2865f}, {0.3044f, -0.294f}, {0.308f, -0.3004f}};
constexpr float TIP[4][2] = {{0.3159f, -0.3018f}, {0.3161f, -0.3038f}, {0.315f, -0.3053f}, {0.3132f, -0.3054f}};
void QuadrantProfile(MeshWriter& out, float x, float u)
{
    const float* first[5] = {ROOT_LOW, UNDERSIDE[0], UNDERSIDE[1], UNDERSIDE[2], UNDERSIDE[2]};
    const float* second[5] = {ROOT_HIGH, TIP[0], TIP[1], TIP[2], TIP[3]};
    for (int k = 0; k < 5; ++k) {
        out.Put(V3{x, first[k][0], first[k][1]}, ZERO_NORMAL, u, 0.0078f);
        out.Put(V3{x, second[k][0], second[k][1]}, ZERO_NORMAL, u, 0.0078f);
    }
}
void QuadrantRight(MeshWriter& out) { QuadrantProfile(out, 0.1016f, 0.9609f); }
void QuadrantLeft(MeshWriter& out) { QuadrantProfile(out, 0.0981f, 0.9295f); }
void QuadrantBand(MeshWriter& out)
{
    const float* pts[8] = {TIP[0], TIP[1], TIP[2], TIP[3], UNDERSIDE[2], UNDERSIDE[1], UNDERSIDE[0], ROOT_LOW};
    for (int k = 0; k < 8; ++k) {
        const V3 n = k < 5 ? NY_POS : ZERO_NORMAL;
        const float u = k < 4 ? 0.5616f : 0.6497f;
        out.Put(V3{0.0981f, pts[k][0], pts[k][1]}, n, u, 0.2114f);
        out.Put(V3{0.1016f, pts[k][0], pts[k][1]}, n, u, 0.1586f);
    }
}

// --- brake stand (18, 19): a block whose sides lean 0.0026 toward +x over
// its height and whose top and bottom fall 0.0012 to the right.
constexpr float STAND_LEFT_X = 0.1192f, STAND_WIDTH = 0.01f, STAND_LEAN = 0.0026f, STAND_FALL = 0.0012f;
constexpr float STAND_Y0 = 0.2944f, STAND_Y1 = 0.3206f, STAND_BACK_Z = -0.2634f;
// The front outline at a height of the left edge: its left and right points.
V3 StandLeft(float y, float z)
{
    const float t = (y - (STAND_Y0 + STAND_FALL)) / (STAND_Y1 - (STAND_Y0 + STAND_FALL));
    return V3{STAND_LEFT_X + STAND_LEAN * t, y, z};
}
V3 StandRight(float leftY, float z)
{
    const V3 l = StandLeft(leftY, z);
    return V3{l.x + STAND_WIDTH, leftY - STAND_FALL, z};
}
constexpr float STAND_ROWS[4][2] = {{STAND_Y0 + STAND_FALL, -0.2809f},
                                    {0.3061f, -0.2809f},
                                    {0.3069f, -0.2788f},
                                    {STAND_Y1, -0.2788f}};
void StandFront(MeshWriter& out)
{
    const float v[4] = {0.1742f, 0.0998f, 0.0861f, 0.0f};
    for (int k = 0; k < 4; ++k) {
        out.Put(StandRight(STAND_ROWS[k][0], STAND_ROWS[k][1]), ZERO_NORMAL, 0.5538f, v[k]);
        out.Put(StandLeft(STAND_ROWS[k][0], STAND_ROWS[k][1]), ZERO_NORMAL, 0.4834f, v[k]);
    }
}
void StandSides(MeshWriter& out)
{
    std::vector<CabVertex> s;
    auto pair = [&](V3 front, float v) {
        s.push_back(CabVertex{front, ZERO_NORMAL, 0.4834f, v});
        s.push_back(CabVertex{V3{front.x, front.y, STAND_BACK_Z}, ZERO_NORMAL, 0.3053f, v});
    };
    for (int k = 0; k < 4; ++k) pair(StandLeft(STAND_ROWS[k][0], STAND_ROWS[k][1]), k == 3 ? 0.0f : 0.0861f);
    for (int k = 3; k >= 0; --k) pair(StandRight(STAND_ROWS[k][0], STAND_ROWS[k][1]), k == 3 ? 0.0f : 0.0861f);
    FacingPairs(out, s, NX_NEG);  // the left side first
}

constexpr Cab001MeshSlot BACKHEAD[] = {
    {0, 20, 20, LeftPlate},       {1, 20, 20, RightPlate},     {2, 4, 4, PlaqueHigh},
    {3, 4, 4, PlaqueRight},       {4, 4, 4, PlaqueLeft},       {5, 12, 12, LeftPanelFace},
    {6, 18, 18, LeftPanelRim},    {7, 4, 4, CentrePlate},      {8, 20, 20, RightPanelFace},
    {9, 40, 40, RightPanelRim},   {10, 14, 14, HousingMantle}, {11, 26, 26, HousingLeftDisc},
    {12, 26, 26, HousingRightDisc}, {13, 10, 10, BracketWeb},  {14, 10, 10, BracketEdge},
    {15, 10, 10, QuadrantRight},  {16, 10, 10, QuadrantLeft},  {17, 16, 16, QuadrantBand},
    {18, 8, 8, StandFront},       {19, 16, 16, StandSides},
};

}  // namespace

std::span<const Cab001MeshSlot> Cab001BackheadTable() { return BACKHEAD; }
