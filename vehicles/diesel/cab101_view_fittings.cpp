// The diesel cab's wall and window fittings, drawn with "cab101a": six
// wipers, the wiper-motor housing (one model drawn at six poses), three
// desks with their rims and top panels (the right front desk's in two
// pictures), a small flap on that desk, and the wall handle (drawn twice).
// Slots C39..C63, 284 vertices.  The housing and the handle are built about
// their own origin on the wall face, body toward -z.
#include <cmath>

#include "vehicles/diesel/cab101_view_parts.h"

namespace {

// --- wipers (C39..C44) --------------------------------------------------------
// One strip about the blade centre c: the blade face, its edge, a short link
// and the arm up to the pivot.
struct Wiper {
    V3 c;
    float h;           // blade half-length
    float s;           // +1 outside the front wall or nose, -1 outside the rear wall
    float d;           // +1 when link and arm lie toward +x of the blade
    float e1, e2, e3;  // x shifts of the blade edge and link on the sloped nose
    V3 arm;            // arm head offset from c
};
constexpr Wiper WIPERS[6] = {
    {{+0.1360f, 0.2960f, 0.6419f}, 0.021f, +1, -1, 0, 0, 0, {-0.0175f, 0.05f, 0}},
    {{+0.0161f, 0.3330f, 0.6644f}, 0.018f, +1, +1, +0.0001f, +0.0002f, +0.0003f, {+0.0258f, 0.035f, -0.0091f}},
    {{-0.0161f, 0.3330f, 0.6644f}, 0.018f, +1, -1, -0.0001f, -0.0002f, -0.0003f, {-0.0258f, 0.035f, -0.0091f}},
    {{-0.1275f, 0.2952f, 0.6419f}, 0.021f, +1, +1, 0, 0, 0, {+0.0125f, 0.045f, 0}},
    {{-0.1365f, 0.2955f, 0.4577f}, 0.021f, -1, +1, 0, 0, 0, {+0.0125f, 0.045f, 0}},
    {{+0.1275f, 0.2952f, 0.4577f}, 0.021f, -1, -1, 0, 0, 0, {-0.0125f, 0.045f, 0}},
};
constexpr float WIPER_V = 0.9727f, BLADE_U = 0.291f, ARM_U = 0.2939f, ARM_FAR_U = 0.3135f;

void BuildWiper(MeshWriter& out, const Wiper& w)
{
    const V3 c = w.c;
    const float edge = c.z + 0.0001f * w.s, back = c.z + 0.0015f * w.s, arm = c.z + 0.0016f * w.s;
    const float link = c.x + 0.005f * w.d;
    Mesh m;
    // blade face
    Put(m, V3{c.x - 0.0004f, c.y - w.h, c.z}, ZERO_NORMAL, BLADE_U, WIPER_V);
    Put(m, V3{c.x - 0.0004f, c.y + w.h, c.z}, ZERO_NORMAL, BLADE_U, WIPER_V);
    Put(m, V3{c.x + 0.0004f, c.y - w.h, c.z}, ZERO_NORMAL, BLADE_U, WIPER_V);
    Put(m, V3{c.x + 0.0004f, c.y + w.h, c.z}, ZERO_NORMAL, BLADE_U, WIPER_V);
    // blade edge
    Put(m, V3{c.x + w.e1, c.y - w.h, edge}, ZERO_NORMAL, ARM_U, WIPER_V);
    Put(m, V3{c.x + w.e1, c.y + w.h, edge}, ZERO_NORMAL, ARM_U, WIPER_V);
    Put(m, V3{c.x + w.e2, c.y - w.h, back}, ZERO_NORMAL, ARM_U, WIPER_V);
    Put(m, V3{c.x + w.e2, c.y + w.h, back}, ZERO_NORMAL, ARM_U, WIPER_V);
    // link
    Put(m, V3{c.x + w.e3, c.y - 0.0005f, back}, ZERO_NORMAL, ARM_U, WIPER_V);
    Put(m, V3{c.x + w.e3, c.y + 0.0005f, back}, ZERO_NORMAL, ARM_U, WIPER_V);
    Put(m, V3{link, c.y - 0.0005f, back}, ZERO_NORMAL, ARM_U, WIPER_V);
    Put(m, V3{link, c.y + 0.0005f, back}, ZERO_NORMAL, ARM_U, WIPER_V);
    // arm
    Put(m, V3{c.x, c.y, arm}, ZERO_NORMAL, ARM_U, WIPER_V);
    Put(m, V3{link, c.y, arm}, ZERO_NORMAL, ARM_FAR_U, WIPER_V);
    Put(m, V3{c.x + w.arm.x, c.y + w.arm.y, arm + w.arm.z}, ZERO_NORMAL, ARM_U, WIPER_V);
    Put(m, V3{c.x + w.arm.x + 0.005f * w.d, c.y + w.arm.y, arm + w.arm.z}, ZERO_NORMAL, ARM_FAR_U, WIPER_V);
    Emit(out, m);
}
template <int K>
void WiperPart(MeshWriter& out)
{
    BuildWiper(out, WIPERS[K]);
}

// --- wiper-motor housing (C45..C49), local frame ----------------------------
// Hexagonal section in (y, z), P1..P6, swept along x from -0.009 to 0.01.
struct YZ {
    float y, z;
};
constexpr YZ P[7] = {{0, 0},  // unused: the corners count from 1
                     {+0.0015f, 0.0f},     {+0.0015f, -0.0021f}, {+0.0003f, -0.0042f},
                     {-0.0022f, -0.0042f}, {-0.0035f, -0.0021f}, {-0.0022f, 0.0f}};
constexpr float HOUSING_LEFT = -0.009f, HOUSING_RIGHT = 0.01f;
constexpr float CAP_U = 0.291f, CAP_V = 0.9668f;
// Ear colour: u by height, v by x.
float EarU(float y) { return y < 0 ? 0.3062f : 0.314f; }

void HousingLeftEnd(MeshWriter& out)
{
    Mesh m;
    for (float x : {-0.016f, -0.009f})
        for (float y : {-0.0015f, +0.0015f}) Put(m, V3{x, y, 0}, ZERO_NORMAL, EarU(y), x == -0.016f ? 0.8267f : 0.8652f);
    for (int k : {6, 1, 5, 2, 4, 3}) Put(m, V3{HOUSING_LEFT, P[k].y, P[k].z}, ZERO_NORMAL, CAP_U, CAP_V);
    Emit(out, m);
}
void HousingRightEnd(MeshWriter& out)
{
    Mesh m;
    for (float x : {0.016f, 0.01f})
        for (float y : {+0.0015f, -0.0015f}) Put(m, V3{x, y, 0}, ZERO_NORMAL, EarU(y), x == 0.016f ? 0.8267f : 0.8652f);
    for (int k : {1, 6, 2, 5, 3, 4}) Put(m, V3{HOUSING_RIGHT, P[k].y, P[k].z}, ZERO_NORMAL, CAP_U, CAP_V);
    Emit(out, m);
}
void HousingBody(MeshWriter& out)
{
    constexpr float U[6] = {0.2773f, 0.2842f, 0.291f, 0.2979f, 0.3047f, 0.3115f};
    Mesh m;
    for (int k = 1; k <= 6; ++k) {
        Put(m, V3{HOUSING_LEFT, P[k].y, P[k].z}, ZERO_NORMAL, U[k - 1], 0.9668f);
        Put(m, V3{HOUSING_RIGHT, P[k].y, P[k].z}, ZERO_NORMAL, U[k - 1], 0.8735f);
    }
    Emit(out, m);
}
void HousingBox(MeshWriter& out)
{
    constexpr float L = -0.0033f, R = 0.0021f, LOW = 0.0003f, HIGH = 0.0031f, FRONT = -0.0042f;
    Mesh m;
    auto pair = [&](float x, float z, bool picture, float v) {
        Put(m, V3{x, LOW, z}, ZERO_NORMAL, picture ? 0.3062f : CAP_U, picture ? v : CAP_V);
        Put(m, V3{x, HIGH, z}, ZERO_NORMAL, picture ? 0.314f : CAP_U, picture ? v : CAP_V);
    };
    pair(L, 0, false, 0);
    pair(L, FRONT, false, 0);
    pair(L, FRONT, true, 0.8267f);
    pair(R, FRONT, true, 0.8672f);
    pair(R, FRONT, false, 0);
    pair(R, 0, false, 0);
    Emit(out, m);
}
void HousingTab(MeshWriter& out)
{
    constexpr V3 TAB[8] = {{-0.0009f, -0.003f, -0.0049f}, {-0.0012f, 0.002f, -0.0035f}, {-0.0009f, -0.003f, -0.006f},
                           {-0.0012f, 0.002f, -0.006f},   {-0.0005f, -0.003f, -0.006f}, {-0.0002f, 0.002f, -0.006f},
                           {-0.0005f, -0.003f, -0.0049f}, {-0.0002f, 0.002f, -0.0035f}};
    Mesh m;
    for (const V3& p : TAB) Put(m, p, ZERO_NORMAL, 0.291f, 0.9727f);
    Emit(out, m);
}

// --- desks (C50..C59) --------------------------------------------------------
// A box against a wall, open at the wall and on top, its edge face's two
// corners chamfered 0.0015; six stations round it in plan.
constexpr float FLOOR_Y = 0.1925f, CHAMFER = 0.0015f;
struct Desk {
    float xa, xb;          // side a, side b
    float zw, ze;          // wall plane, edge face
    float wallTop, top;    // box top at the wall (station 1 and 6) and elsewhere
    float sideU, edgeU;
};
constexpr Desk RIGHT_FRONT_DESK{0.105f, 0.141f, 0.6413f, 0.6013f, 0.2685f, 0.2485f, 0.2822f, 0.2871f};
constexpr Desk REAR_LEFT_DESK{-0.09f, -0.141f, 0.4582f, 0.4882f, 0.26f, 0.26f, 0.2822f, 0.2773f};
constexpr Desk FRONT_CENTRE_DESK{-0.075f, 0.04f, 0.6696f, 0.6113f, 0.28f, 0.28f, 0.2822f, 0.2773f};

float Toward(float from, float to, float by) { return to > from ? from + by : from - by; }

struct Station {
    float x, z, top, u;
    float innerX, innerZ;  // the rim's inner vertex
};
void Stations(const Desk& d, Station (&s)[6])
{
    const float zc = Toward(d.ze, d.zw, CHAMFER);  // the chamfer's end on the sides
    const float ai = Toward(d.xa, d.xb, CHAMFER), bi = Toward(d.xb, d.xa, CHAMFER);
    s[0] = {d.xa, d.zw, d.wallTop, d.sideU, ai, d.zw};
    s[1] = {d.xa, zc, d.top, d.sideU, ai, zc};
    s[2] = {ai, d.ze, d.top, d.edgeU, ai, zc};
    s[3] = {bi, d.ze, d.top, d.edgeU, bi, zc};
    s[4] = {d.xb, zc, d.top, d.sideU, bi, zc};
    s[5] = {d.xb, d.zw, d.wallTop, d.sideU, bi, d.zw};
}
void DeskBody(MeshWriter& out, const Desk& d)
{
    Station s[6];
    Stations(d, s);
    Mesh m;
    for (const Station& k : s) {
        Put(m, V3{k.x, FLOOR_Y, k.z}, ZERO_NORMAL, k.u, 0.8633f);
        Put(m, V3{k.x, k.top, k.z}, ZERO_NORMAL, k.u, 0.7734f);
    }
    Emit(out, m);
}
// `allInner`: every inner vertex takes the upward normal, else only the
// four of stations 2 to 5.
void DeskRim(MeshWriter& out, const Desk& d, bool allInner)
{
    Station s[6];
    Stations(d, s);
    Mesh m;
    for (int k = 0; k < 6; ++k) {
        const bool up = allInner || (k > 0 && k < 5);
        Put(m, V3{s[k].x, s[k].top, s[k].z}, ZERO_NORMAL, s[k].u, 0.7734f);
        Put(m, V3{s[k].innerX, s[k].top + CHAMFER, s[k].innerZ}, up ? NY_POS : ZERO_NORMAL, s[k].u, 0.7637f);
    }
    Emit(out, m);
}
// The top panel on the rim's inner outline: wall end (a, b), edge end (a, b).
struct PanelUv {
    float u, v;
};
void DeskPanel(MeshWriter& out, const Desk& d, const PanelUv (&uv)[4], bool wallEndUp)
{
    Station s[6];
    Stations(d, s);
    const Station* corners[4] = {&s[0], &s[5], &s[1], &s[4]};
    Mesh m;
    for (int k = 0; k < 4; ++k) {
        const Station& c = *corners[k];
        Put(m, V3{c.innerX, c.top + CHAMFER, c.innerZ}, (k >= 2 || wallEndUp) ? NY_POS : ZERO_NORMAL, uv[k].u, uv[k].v);
    }
    Emit(out, m);
}

void RightFrontBody(MeshWriter& out) { DeskBody(out, RIGHT_FRONT_DESK); }
void RightFrontRim(MeshWriter& out) { DeskRim(out, RIGHT_FRONT_DESK, true); }
// Its picture lies across the desk: v along x, u along z; the manual
// picture sits 0.084 further along u.
constexpr float MANUAL_PANEL_SHIFT = 0.084f;
void RightFrontPanel(MeshWriter& out, float shift)
{
    const PanelUv uv[4] = {{0.6494f + shift, 0.125f}, {0.6494f + shift, 0.002f}, {0.7314f + shift, 0.125f},
                           {0.7314f + shift, 0.002f}};
    DeskPanel(out, RIGHT_FRONT_DESK, uv, true);
}
void AutomaticPanel(MeshWriter& out) { RightFrontPanel(out, 0); }
void ManualPanel(MeshWriter& out) { RightFrontPanel(out, MANUAL_PANEL_SHIFT); }
void RearLeftBody(MeshWriter& out) { DeskBody(out, REAR_LEFT_DESK); }
void RearLeftRim(MeshWriter& out) { DeskRim(out, REAR_LEFT_DESK, false); }
void RearLeftPanel(MeshWriter& out)
{
    DeskPanel(out, REAR_LEFT_DESK, {{0.8184f, 0}, {0.8711f, 0}, {0.8184f, 0.0625f}, {0.8711f, 0.0625f}}, false);
}
void FrontCentreBody(MeshWriter& out) { DeskBody(out, FRONT_CENTRE_DESK); }
void FrontCentreRim(MeshWriter& out) { DeskRim(out, FRONT_CENTRE_DESK, false); }
void FrontCentrePanel(MeshWriter& out)
{
    DeskPanel(out, FRONT_CENTRE_DESK, {{0.874f, 0}, {1.0f, 0}, {0.874f, 0.127f}, {1.0f, 0.127f}}, false);
}

// Flap on the right front desk: five cross-sections about p, sloping down
// toward the cab from its narrow top edge into a wide foot.
void DeskFlap(MeshWriter& out)
{
    constexpr V3 p{0.123f, 0.272f, 0.639f};
    struct Section {
        float dy, dz, w, u;
    };
    constexpr Section SECTIONS[5] = {{0, 0, 0.0027f, 0.2764f},
                                     {-0.0021f, -0.0021f, 0.0027f, 0.2939f},
                                     {-0.0028f, -0.0028f, 0.0078f, 0.3008f},
                                     {-0.0035f, -0.0035f, 0.0081f, 0.3076f},
                                     {-0.0042f, -0.0035f, 0.0082f, 0.3135f}};
    Mesh m;
    for (const Section& s : SECTIONS) {
        Put(m, V3{p.x - s.w, p.y + s.dy, p.z + s.dz}, ZERO_NORMAL, s.u, 0.7559f);
        Put(m, V3{p.x + s.w, p.y + s.dy, p.z + s.dz}, ZERO_NORMAL, s.u, 0.6875f);
    }
    Emit(out, m);
}

// --- wall handle (C61..C63), local frame ---------------------------------------
constexpr float HANDLE_U = 0.291f, HANDLE_V = 0.8652f;
void HandleTop(MeshWriter& out)
{
    constexpr V3 TOP[8] = {{-0.001f, 0.001f, 0},        {0.001f, 0.001f, 0},          {-0.001f, 0.001f, -0.0046f},
                           {0.001f, 0.001f, -0.0064f},  {-0.0072f, 0.001f, -0.0046f}, {-0.0088f, 0.001f, -0.0064f},
                           {-0.0104f, 0.0007f, -0.0031f}, {-0.012f, 0.0007f, -0.0045f}};
    Mesh m;
    for (const V3& p : TOP) Put(m, p, NY_POS, HANDLE_U, HANDLE_V);
    Emit(out, m);
}
void HandleSides(MeshWriter& out)
{
    struct Outline {
        float x, z, t;  // t: half thickness, thinner at the curled tip
    };
    constexpr Outline OUTLINE[8] = {{0.001f, 0, 0.001f},           {0.001f, -0.0066f, 0.001f},
                                    {-0.0088f, -0.0066f, 0.001f},  {-0.012f, -0.0045f, 0.0007f},
                                    {-0.0104f, -0.0031f, 0.0007f}, {-0.0072f, -0.0046f, 0.001f},
                                    {-0.001f, -0.0046f, 0.001f},   {-0.001f, 0, 0.001f}};
    Mesh m;
    for (int k = 0; k < 8; ++k) {
        const V3 n = k == 3 ? NY_POS : ZERO_NORMAL;  // vertices 6 and 7
        Put(m, V3{OUTLINE[k].x, +OUTLINE[k].t, OUTLINE[k].z}, n, HANDLE_U, HANDLE_V);
        Put(m, V3{OUTLINE[k].x, -OUTLINE[k].t, OUTLINE[k].z}, n, HANDLE_U, HANDLE_V);
    }
    Emit(out, m);
}
// A disc of radius 0.0035 at z -0.0005, its rim clockwise as seen from -z.
void HandleRosette(MeshWriter& out)
{
    Mesh m;
    Put(m, V3{0, 0, -0.0005f}, ZERO_NORMAL, HANDLE_U, HANDLE_V);
    for (int i = 0; i <= 12; ++i) {
        const float a = -(static_cast<float>(i) * HALF_TURN / 6.0f);
        Put(m, V3{0.0035f * std::cos(a), 0.0035f * std::sin(a), -0.0005f}, ZERO_NORMAL, 0.3018f, HANDLE_V);
    }
    Emit(out, m);
}

constexpr Cab101Part FITTINGS[] = {
    {39, 16, PART_STRIP, WiperPart<0>},
    {40, 16, PART_STRIP, WiperPart<1>},
    {41, 16, PART_STRIP, WiperPart<2>},
    {42, 16, PART_STRIP, WiperPart<3>},
    {43, 16, PART_STRIP, WiperPart<4>},
    {44, 16, PART_STRIP, WiperPart<5>},
    {45, 10, PART_STRIP, HousingLeftEnd},
    {46, 10, PART_STRIP, HousingRightEnd},
    {47, 12, PART_STRIP, HousingBody},
    {48, 12, PART_STRIP, HousingBox},
    {49, 8, PART_STRIP, HousingTab},
    {50, 12, PART_STRIP, RightFrontBody},
    {51, 12, PART_STRIP, RightFrontRim},
    {52, 4, PART_STRIP, AutomaticPanel},
    {53, 4, PART_STRIP, ManualPanel},
    {54, 12, PART_STRIP, RearLeftBody},
    {55, 12, PART_STRIP, RearLeftRim},
    {56, 4, PART_STRIP, RearLeftPanel},
    {57, 12, PART_STRIP, FrontCentreBody},
    {58, 12, PART_STRIP, FrontCentreRim},
    {59, 4, PART_STRIP, FrontCentrePanel},
    {60, 10, PART_STRIP, DeskFlap},
    {61, 8, PART_STRIP, HandleTop},
    {62, 16, PART_STRIP, HandleSides},
    {63, 14, PART_FAN, HandleRosette},
};

}  // namespace

std::span<const Cab101Part> Cab101FittingParts() { return FITTINGS; }
