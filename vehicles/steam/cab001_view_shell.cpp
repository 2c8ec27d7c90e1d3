// The steam cab's shell, drawn with "cab001a": front wall and its windows,
// side and rear walls, roof, the side-window frames with the handrails
// beside them, the rear-wall details and two small pieces near the
// backhead.  38 slots, 368 vertices.  Left parts (x < 0) are built; their
// right twins are mirrors facing the same way.
//
// Parts fixed only by extent, outline, vertex count and texture region are
// built as the simplest strips that keep all of those and face the eye.
#include <cmath>
#include <vector>

#include "vehicles/steam/cab001_view_state.h"

namespace {

constexpr float FLOOR_Y = 0.185f;
constexpr float WALL_TOP_Y = 0.4187f;
constexpr float WALL_X = 0.1525f;
constexpr float REAR_Z = -0.5463f;

// The leaning front-wall plane, the same for every x: z at the four
// heights the parts meet it.
constexpr float FRONT_Y[4] = {0.185f, 0.3019f, 0.3999f, 0.4187f};
constexpr float FRONT_Z[4] = {-0.2602f, -0.2417f, -0.2262f, -0.2232f};
float FrontWallZ(float y)
{
    const float slope = (FRONT_Z[3] - FRONT_Z[0]) / (FRONT_Y[3] - FRONT_Y[0]);
    return FRONT_Z[0] + (y - FRONT_Y[0]) * slope;
}

// Side-window frame, per side (|x|).
constexpr float FRAME_OUTER_X = 0.1553f, FRAME_INNER_X = 0.1427f, JAMB_INNER_X = 0.144f;
constexpr float OPENING_FRONT_Z = -0.3125f, OPENING_REAR_Z = -0.4086f;
constexpr float REBATE_X = 0.1483f, STEP_Z = -0.3946f, REBATE_REAR_Z = -0.4036f;
constexpr float FRAME_LOW_Y = 0.2738f, FRAME_HIGH_Y = 0.3702f;  // jambs' foot and top
constexpr float SILL_Y = 0.2768f, LINTEL_Y = 0.3672f;

constexpr V3 TOWARD_EYE_FROM_LEFT{1, 0, 0};  // left parts face the cab's centre
constexpr V3 INTO_CAB_FROM_FRONT{0, 0, -1};
constexpr V3 FORWARD{0, 0, 1};
constexpr V3 DOWN{0, -1, 0};
constexpr V3 UP{0, 1, 0};
constexpr V3 LEFT_NORMAL{-1, 0, 0};

// --- rain strips (0, 1) -------------------------------------------------------
// Profile from the wall outward and down; the first two stations run the
// whole length between the side glass panes, the lowest edge a little less.
std::vector<CabVertex> LeftRainStrip()
{
    struct Station {
        float x, y, front, rear;
    };
    const Station s[3] = {{-0.1539f, 0.3863f, -0.301f, -0.4057f},
                          {-0.1743f, 0.3729f, -0.301f, -0.4057f},
                          {-0.1759f, 0.3713f, -0.3032f, -0.4035f}};
    std::vector<CabVertex> v;
    for (const Station& st : s) {
        v.push_back(Vx(st.x, st.y, st.rear, 0.0078f, 0.9922f));
        v.push_back(Vx(st.x, st.y, st.front, 0.0078f, 0.9922f));
    }
    return v;
}
void LeftRain(MeshWriter& out) { FacingPairs(out, LeftRainStrip(), DOWN); }
void RightRain(MeshWriter& out) { MirrorPairs(out, LeftRainStrip(), DOWN); }

// --- front wall (2): lower panel, panel between the windows, piece above;
// each piece's last pair and the next one's first lie on one line, so the
// joins have no area.
void FrontWall(MeshWriter& out)
{
    constexpr float WINDOW_INNER_X = 0.1035f, TOP_X = 0.0763f, EDGE_X = 0.1526f;
    const float rows[6][2] = {{FRONT_Y[0], EDGE_X},         {FRONT_Y[1], EDGE_X}, {FRONT_Y[1], WINDOW_INNER_X},
                              {FRONT_Y[2], WINDOW_INNER_X}, {FRONT_Y[2], EDGE_X}, {FRONT_Y[3], TOP_X}};
    for (const auto& r : rows) {
        const float z = FrontWallZ(r[0]);
        out.Put(V3{r[1], r[0], z}, ZERO_NORMAL, 0.0977f, 0.8457f);
        out.Put(V3{-r[1], r[0], z}, ZERO_NORMAL, 0.0977f, 0.8457f);
    }
}

// --- front window panes (3, 4): u up the pane, v across it.
std::vector<CabVertex> LeftPane()
{
    constexpr float LOW = 0.3018f, HIGH = 0.4f, OUTER = -0.1525f, INNER = -0.1034f;
    return {Vx(OUTER, LOW, -0.2417f, 0.4063f, 1.0f), Vx(OUTER, HIGH, -0.2262f, 0.0977f, 1.0f),
            Vx(INNER, LOW, -0.2417f, 0.4063f, 0.8458f), Vx(INNER, HIGH, -0.2262f, 0.0977f, 0.8458f)};
}
void LeftFrontPane(MeshWriter& out) { FacingPairs(out, LeftPane(), INTO_CAB_FROM_FRONT); }
void RightFrontPane(MeshWriter& out) { MirrorPairs(out, LeftPane(), INTO_CAB_FROM_FRONT); }

// --- side and rear walls (5): five upright edges (floor, top).
void Walls(MeshWriter& out)
{
    struct Edge {
        float x, floorZ, topZ, floorU, topU;
    };
    const Edge e[5] = {{WALL_X, FRONT_Z[0], FRONT_Z[3], 0.0746f, 0.0f},
                       {WALL_X, REAR_Z, REAR_Z, 0.6738f, 0.6738f},
                       {0.0f, REAR_Z, REAR_Z, 1.0f, 1.0f},
                       {-WALL_X, REAR_Z, REAR_Z, 0.6738f, 0.6738f},
                       {-WALL_X, FRONT_Z[0], FRONT_Z[3], 0.0746f, 0.0f}};
    std::vector<CabVertex> v;
    for (const Edge& k : e) {
        v.push_back(Vx(k.x, FLOOR_Y, k.floorZ, k.floorU, 0.5f));
        v.push_back(Vx(k.x, WALL_TOP_Y, k.topZ, k.topU, 0.0f));
    }
    FacingPairs(out, v, LEFT_NORMAL);  // the right wall, first, faces -x
}

// --- roof (6): 13 stations across, front to rear.
void Roof(MeshWriter& out)
{
    const float x[7] = {0.1525f, 0.1271f, 0.1017f, 0.0763f, 0.0508f, 0.0254f, 0.0f};
    const float y[7] = {0.395f, 0.4035f, 0.4095f, 0.4135f, 0.416f, 0.4173f, 0.4177f};
    const float v[7] = {0.503f, 0.559f, 0.615f, 0.671f, 0.7269f, 0.7829f, 0.8409f};
    std::vector<CabVertex> s;
    for (int k = 0; k < 13; ++k) {
        const int i = k < 7 ? k : 12 - k;
        const float sx = k < 7 ? -x[i] : x[i];
        s.push_back(Vx(sx, y[i], FRONT_Z[3], 0.0f, v[i]));
        s.push_back(Vx(sx, y[i], REAR_Z, 0.6738f, v[i]));
    }
    FacingPairs(out, s, DOWN);
}

// --- side-window jambs (7-10).
std::vector<CabVertex> LeftFrontJamb()
{
    return {Vx(-FRAME_OUTER_X, FRAME_LOW_Y, OPENING_FRONT_Z, 0.6787f, 1.0f, LEFT_NORMAL),
            Vx(-FRAME_OUTER_X, FRAME_HIGH_Y, OPENING_FRONT_Z, 0.6787f, 0.502f, LEFT_NORMAL),
            Vx(-JAMB_INNER_X, FRAME_LOW_Y, OPENING_FRONT_Z, 0.7451f, 1.0f, LEFT_NORMAL),
            Vx(-JAMB_INNER_X, FRAME_HIGH_Y, OPENING_FRONT_Z, 0.7451f, 0.502f, LEFT_NORMAL)};
}
void LeftFrontJambSlot(MeshWriter& out) { FacingPairs(out, LeftFrontJamb(), V3{0, 0, -1}); }
void RightFrontJambSlot(MeshWriter& out) { MirrorPairs(out, LeftFrontJamb(), V3{0, 0, -1}); }

// The stepped rear jamb: across the outer part, along the rebate, across the
// inner part, along the inner face; the second point twice so that only the
// first face carries the outward normal.
std::vector<CabVertex> LeftRearJamb()
{
    struct P {
        float x, z;
        bool outward;
    };
    const P pts[6] = {{FRAME_OUTER_X, STEP_Z, true},  {REBATE_X, STEP_Z, true},
                      {REBATE_X, STEP_Z, false},      {REBATE_X, REBATE_REAR_Z, false},
                      {JAMB_INNER_X, REBATE_REAR_Z, false}, {JAMB_INNER_X, OPENING_REAR_Z, false}};
    float total = 0;
    for (int k = 1; k < 6; ++k) total += std::fabs(pts[k].x - pts[k - 1].x) + std::fabs(pts[k].z - pts[k - 1].z);
    std::vector<CabVertex> v;
    float run = 0;
    for (int k = 0; k < 6; ++k) {
        if (k) run += std::fabs(pts[k].x - pts[k - 1].x) + std::fabs(pts[k].z - pts[k - 1].z);
        const float u = 0.814f + (0.9043f - 0.814f) * run / total;
        const V3 n = pts[k].outward ? LEFT_NORMAL : ZERO_NORMAL;
        v.push_back(Vx(-pts[k].x, FRAME_LOW_Y, pts[k].z, u, 1.0f, n));
        v.push_back(Vx(-pts[k].x, FRAME_HIGH_Y, pts[k].z, u, 0.502f, n));
    }
    return v;
}
void LeftRearJambSlot(MeshWriter& out) { FacingPairs(out, LeftRearJamb(), FORWARD); }
void RightRearJambSlot(MeshWriter& out) { MirrorPairs(out, LeftRearJamb(), FORWARD); }

// --- handrails (11-22): bracket, bar and cap of one rail, flat quads facing
// forward in the plane z = const.
struct RailPiece {
    float x0, x1, y0, y1;  // |x| inner..outer, y
    float u0, u1, v0, v1;
    bool uAcrossY;         // a horizontal piece shades across its height
};
constexpr RailPiece RAIL_PIECES[3] = {
    {0.1539f, 0.1613f, 0.3235f, 0.3265f, 0.0f, 0.0391f, 0.9512f, 0.9512f, true},   // bracket
    {0.1624f, 0.1659f, 0.12f, 0.3224f, 0.0f, 0.0391f, 0.9512f, 0.9512f, false},    // bar
    {0.1613f, 0.167f, 0.3224f, 0.3276f, 0.043f, 0.0938f, 0.9493f, 1.0f, false},    // cap
};
constexpr float RAIL_Z[2] = {-0.46f, -0.411f};  // rear, front rail

std::vector<CabVertex> LeftRailPiece(int rail, int piece)
{
    const RailPiece& r = RAIL_PIECES[piece];
    const float z = RAIL_Z[rail];
    // Corners (outer, low), (outer, high), (inner, low), (inner, high).
    auto uv = [&](bool outer, bool high, float* u, float* v) {
        if (r.uAcrossY) {
            *u = high ? r.u1 : r.u0;
            *v = r.v0;
        } else {
            *u = outer ? r.u0 : r.u1;
            *v = high ? r.v0 : r.v1;
        }
    };
    std::vector<CabVertex> v;
    for (bool outer : {true, false})
        for (bool high : {false, true}) {
            float u, w;
            uv(outer, high, &u, &w);
            v.push_back(Vx(-(outer ? r.x1 : r.x0), high ? r.y1 : r.y0, z, u, w, LEFT_NORMAL));
        }
    return v;
}
template <int RAIL, int PIECE>
void LeftRail(MeshWriter& out)
{
    FacingPairs(out, LeftRailPiece(RAIL, PIECE), FORWARD);
}
template <int RAIL, int PIECE>
void RightRail(MeshWriter& out)
{
    MirrorPairs(out, LeftRailPiece(RAIL, PIECE), FORWARD);
}

// --- rear-wall details (23-27), 0.0001 in front of the rear wall.
constexpr float DETAIL_Z = -0.5462f;
void RearQuad(MeshWriter& out, float x0, float x1, float y0, float y1, float u0, float u1, float v0, float v1)
{
    const std::vector<CabVertex> v = {Vx(x0, y0, DETAIL_Z, u0, v1), Vx(x0, y1, DETAIL_Z, u0, v0),
                                      Vx(x1, y0, DETAIL_Z, u1, v1), Vx(x1, y1, DETAIL_Z, u1, v0)};
    FacingPairs(out, v, FORWARD);
}
void RearPlate(MeshWriter& out) { RearQuad(out, -0.01f, 0.01f, 0.3935f, 0.4115f, 0.0f, 0.0928f, 0.8438f, 0.9453f); }
void RearCentrePost(MeshWriter& out) { RearQuad(out, -0.006f, 0.006f, 0.2416f, 0.3935f, 0.9737f, 1.0f, 0.6992f, 1.0f); }
void RearLeftPost(MeshWriter& out)
{
    RearQuad(out, -0.0765f, -0.0685f, 0.251f, 0.3855f, 0.9551f, 0.9727f, 0.6992f, 0.9863f);
}
// A bar across the post: on the wall between its turned-out ends; u across
// its height, v along it from the right end.
void RearBar(MeshWriter& out, float y0, float y1)
{
    const float x[4] = {-0.0316f, -0.0236f, 0.0204f, 0.0284f};
    const float z[4] = {-0.54f, -0.5461f, -0.5461f, -0.54f};
    std::vector<CabVertex> v;
    for (int k = 0; k < 4; ++k) {
        const float along = 0.6992f + (0.501f - 0.6992f) * (x[k] - x[0]) / (x[3] - x[0]);
        v.push_back(Vx(x[k], y0, z[k], 1.0f, along));
        v.push_back(Vx(x[k], y1, z[k], 0.9375f, along));
    }
    FacingPairs(out, v, FORWARD);
}
void RearUpperBar(MeshWriter& out) { RearBar(out, 0.3353f, 0.3537f); }
void RearLowerBar(MeshWriter& out) { RearBar(out, 0.261f, 0.2794f); }

// --- firehole shelf rim (28): U round the shelf, open toward the backhead;
// drawn two-sided.
void ShelfRim(MeshWriter& out)
{
    const float x[4] = {-0.033f, -0.033f, -0.0317f, -0.0284f};
    const float z[4] = {-0.2607f, -0.2781f, -0.2814f, -0.2827f};
    const float v[8] = {0.502f, 0.582f, 0.5996f, 0.6191f, 0.8789f, 0.8965f, 0.916f, 1.0f};
    for (int k = 0; k < 8; ++k) {
        const int i = k < 4 ? k : 7 - k;
        const float sx = k < 4 ? x[i] : -x[i];
        out.Put(V3{sx, 0.2705f, z[i]}, ZERO_NORMAL, 0.9073f, v[k]);
        out.Put(V3{sx, 0.277f, z[i]}, ZERO_NORMAL, 0.9355f, v[k]);
    }
}

// --- front window frames (29, 30): a closed ribbon round the window
// outline, 0.0034 wide inward, in the front-wall plane; one texel row.
constexpr int FRAME_STATIONS = 15;
std::vector<CabVertex> LeftWindowFrame()
{
    // The outline (|x|, y), round from the start of the top edge; the last
    // station repeats the first.
    const float outline[FRAME_STATIONS - 1][2] = {
        {0.1126f, 0.3973f}, {0.1454f, 0.3871f}, {0.149f, 0.3845f},  {0.1506f, 0.3806f}, {0.1506f, 0.3093f},
        {0.1492f, 0.3062f}, {0.1467f, 0.3054f}, {0.1396f, 0.3054f}, {0.1373f, 0.3072f}, {0.106f, 0.3755f},
        {0.1051f, 0.378f},  {0.1051f, 0.3919f}, {0.1075f, 0.3958f}, {0.1098f, 0.397f}};
    constexpr int N = FRAME_STATIONS - 1;
    constexpr float WIDTH = 0.0034f;
    constexpr float FRAME_STANDOFF = 0.0001f;  // in front of the wall, toward the cab
    std::vector<CabVertex> v;
    for (int k = 0; k < FRAME_STATIONS; ++k) {
        const int i = k % N;
        const float* p = outline[i];
        const float* prev = outline[(i + N - 1) % N];
        const float* next = outline[(i + 1) % N];
        // Inward normals of the two edges at this corner (the outline runs
        // clockwise in (|x|, y), so inward is to the right of travel).
        auto inward = [](const float* a, const float* b, float* nx, float* ny) {
            const float dx = b[0] - a[0], dy = b[1] - a[1], len = std::sqrt(dx * dx + dy * dy);
            *nx = dy / len;
            *ny = -dx / len;
        };
        float n1x, n1y, n2x, n2y;
        inward(prev, p, &n1x, &n1y);
        inward(p, next, &n2x, &n2y);
        float mx = n1x + n2x, my = n1y + n2y;
        const float ml = std::sqrt(mx * mx + my * my);
        mx /= ml;
        my /= ml;
        const float reach = WIDTH / (mx * n1x + my * n1y);  // mitred corner
        const float ix = p[0] + mx * reach, iy = p[1] + my * reach;
        v.push_back(Vx(-p[0], p[1], FrontWallZ(p[1]) - FRAME_STANDOFF, 0.0f, 0.959f));
        v.push_back(Vx(-ix, iy, FrontWallZ(iy) - FRAME_STANDOFF, 0.0391f, 0.959f));
    }
    return v;
}
void LeftWindowFrameSlot(MeshWriter& out) { FacingPairs(out, LeftWindowFrame(), INTO_CAB_FROM_FRONT); }
void RightWindowFrameSlot(MeshWriter& out) { MirrorPairs(out, LeftWindowFrame(), INTO_CAB_FROM_FRONT); }

// --- stand beside the reverser quadrant (31): side profile facing the cab
// centre, then its top face; the shared pair between them joins without
// area.
void ReverserStand(MeshWriter& out)
{
    constexpr float X = 0.127f, TOP_X = 0.1368f, PROFILE_V = 0.9922f, TOP_V = 0.9765f, U = 0.0078f;
    // (rear point, front point) from the floor up.
    const float rows[4][4] = {{FLOOR_Y, -0.275f, FLOOR_Y, -0.258f},
                              {0.235f, -0.275f, 0.243f, -0.258f},
                              {0.253f, -0.298f, 0.253f, -0.258f},
                              {0.273f, -0.298f, 0.273f, -0.258f}};
    for (const auto& r : rows) {
        out.Put(V3{X, r[0], r[1]}, ZERO_NORMAL, U, PROFILE_V);
        out.Put(V3{X, r[2], r[3]}, ZERO_NORMAL, U, PROFILE_V);
    }
    for (float x : {X, TOP_X}) {
        out.Put(V3{x, 0.273f, -0.298f}, ZERO_NORMAL, U, TOP_V);
        out.Put(V3{x, 0.273f, -0.258f}, ZERO_NORMAL, U, TOP_V);
    }
}

// --- sill and lintel (32-35): one 11-point profile across the frame,
// extruded along z; the outer lip and groove end at the rear jamb's step,
// so the profile's point at the rebate is written twice.
std::vector<CabVertex> LeftSillOrLintel(bool sill)
{
    struct P {
        float x, depth, v;  // depth below the sill's top (above the lintel's underside)
        bool shortRun;      // ends at the rear jamb's step
    };
    constexpr float GROOVE = 0.003f;
    const P pts[11] = {{FRAME_OUTER_X, 0, 1.0f, true},      {0.1519f, 0, 0.9784f, true},
                       {0.1519f, GROOVE, 0.9706f, true},    {REBATE_X, GROOVE, 0.9511f, true},
                       {REBATE_X, GROOVE, 0.9511f, false},  {REBATE_X, 0, 0.9413f, false},
                       {0.1477f, 0, 0.9333f, false},        {0.1477f, GROOVE, 0.9276f, false},
                       {JAMB_INNER_X, GROOVE, 0.908f, false}, {JAMB_INNER_X, 0, 0.8972f, false},
                       {FRAME_INNER_X, 0, 0.8885f, false}};
    const float face = sill ? SILL_Y : LINTEL_Y;
    const float into = sill ? -1.0f : 1.0f;
    const V3 n = sill ? LEFT_NORMAL : ZERO_NORMAL;
    constexpr float U_FRONT = 0.411f, U_REAR = 0.6751f;
    const float uStep = U_FRONT + (U_REAR - U_FRONT) * (STEP_Z - OPENING_FRONT_Z) / (OPENING_REAR_Z - OPENING_FRONT_Z);
    std::vector<CabVertex> v;
    for (const P& p : pts) {
        const float y = face + into * p.depth;
        v.push_back(Vx(-p.x, y, OPENING_FRONT_Z, U_FRONT, p.v, n));
        v.push_back(Vx(-p.x, y, p.shortRun ? STEP_Z : OPENING_REAR_Z, p.shortRun ? uStep : U_REAR, p.v, n));
    }
    return v;
}
void LeftSill(MeshWriter& out) { FacingPairs(out, LeftSillOrLintel(true), UP); }
void LeftLintel(MeshWriter& out) { FacingPairs(out, LeftSillOrLintel(false), DOWN); }
void RightSill(MeshWriter& out) { MirrorPairs(out, LeftSillOrLintel(true), UP); }
void RightLintel(MeshWriter& out) { MirrorPairs(out, LeftSillOrLintel(false), DOWN); }

// --- inner panel forward of the side window (36, 37): top edge, face,
// bottom edge.
std::vector<CabVertex> LeftInnerPanel()
{
    const float rows[4][3] = {{FRAME_INNER_X, LINTEL_Y, 0.504f},
                              {JAMB_INNER_X, LINTEL_Y, 0.51f},
                              {JAMB_INNER_X, SILL_Y, 0.992f},
                              {FRAME_INNER_X, SILL_Y, 0.998f}};
    std::vector<CabVertex> v;
    for (const auto& r : rows) {
        v.push_back(Vx(-r[0], r[1], OPENING_FRONT_Z, 0.7471f, r[2]));
        v.push_back(Vx(-r[0], r[1], -0.2625f, 0.8105f, r[2]));
    }
    return v;
}
void LeftInnerPanelSlot(MeshWriter& out) { FacingPairs(out, LeftInnerPanel(), TOWARD_EYE_FROM_LEFT); }
void RightInnerPanelSlot(MeshWriter& out) { MirrorPairs(out, LeftInnerPanel(), TOWARD_EYE_FROM_LEFT); }

constexpr Cab001MeshSlot SHELL[] = {
    {0, 6, 6, LeftRain},
    {1, 6, 6, RightRain},
    {2, 12, 12, FrontWall},
    {3, 4, 4, LeftFrontPane},
    {4, 4, 4, RightFrontPane},
    {5, 10, 10, Walls},
    {6, 26, 26, Roof},
    {7, 4, 4, LeftFrontJambSlot},
    {8, 4, 4, RightFrontJambSlot},
    {9, 12, 12, RightRearJambSlot},
    {10, 12, 12, LeftRearJambSlot},
    {11, 4, 4, LeftRail<0, 0>},
    {12, 4, 4, LeftRail<0, 1>},
    {13, 4, 4, LeftRail<0, 2>},
    {14, 4, 4, LeftRail<1, 0>},
    {15, 4, 4, LeftRail<1, 1>},
    {16, 4, 4, LeftRail<1, 2>},
    {17, 4, 4, RightRail<0, 0>},
    {18, 4, 4, RightRail<0, 1>},
    {19, 4, 4, RightRail<0, 2>},
    {20, 4, 4, RightRail<1, 0>},
    {21, 4, 4, RightRail<1, 1>},
    {22, 4, 4, RightRail<1, 2>},
    {23, 4, 4, RearPlate},
    {24, 4, 4, RearCentrePost},
    {25, 4, 4, RearLeftPost},
    {26, 8, 8, RearUpperBar},
    {27, 8, 8, RearLowerBar},
    {28, 16, 16, ShelfRim},
    {29, 30, 30, LeftWindowFrameSlot},
    {30, 30, 30, RightWindowFrameSlot},
    {31, 12, 12, ReverserStand},
    {32, 22, 22, LeftSill},
    {33, 22, 22, LeftLintel},
    {34, 22, 22, RightSill},
    {35, 22, 22, RightLintel},
    {36, 8, 8, LeftInnerPanelSlot},
    {37, 8, 8, RightInnerPanelSlot},
};

}  // namespace

std::span<const Cab001MeshSlot> Cab001ShellTable() { return SHELL; }
