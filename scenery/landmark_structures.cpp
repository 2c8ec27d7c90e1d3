// Landmark meshes 7 to 20: the small hill in three bands with its rock
// band, the unused flat profile, the mast, the hexagonal enclosure, the
// tall panel and the four boards.
#include <cmath>

#include "scenery/landmark_meshes.h"

namespace scenery {

namespace {

// --- small hill (slots 7 to 9) ------------------------------------------------

constexpr int OUTLINE_POINTS = 17;  // point 17 repeats point 0

// Four outlines, anticlockwise in plan: C0 the foot at y -20, C1 at y 0,
// C2 at y 6.5, C3 the summit with its own heights.
struct SmallHillPoint {
    float x0, z0;       // C0
    float x1, z1;       // C1
    float x2, z2;       // C2
    float x3, y3, z3;   // C3
};
constexpr SmallHillPoint SMALL_HILL[OUTLINE_POINTS] = {
    //   C0              C1             C2            C3
    {260, -26,   100, -10,   60, -6,    34, 12.0f, -4},     // 0
    {174, 66,    78, 34,     54, 26,    28, 13.5f, 20},     // 1
    {128, 160,   56, 80,     38, 60,    18, 14.0f, 38},     // 2
    {38, 216,    14, 96,     8, 66,     2, 14.0f, 48},      // 3
    {-36, 218,   -28, 98,    -26, 68,   -26, 13.0f, 54},    // 4
    {-106, 208,  -54, 92,    -41, 63,   -36.5f, 12.5f, 51.5f},  // 5
    {-136, 156,  -72, 76,    -56, 56,   -46, 12.0f, 46},    // 6
    {-180, 110,  -88, 58,    -65, 45,   -54, 11.5f, 40},    // 7
    {-176, 30,   -96, 30,    -72, 30,   -58, 11.25f, 30},   // 8
    {-194, -26,  -94, 10,    -69, 19,   -56, 11.5f, 22},    // 9
    {-172, -82,  -84, -10,   -62, 8,    -50, 12.0f, 16},    // 10
    {-122, -148, -58, -36,   -42, -8,   -34, 13.0f, 8},     // 11
    {-102, -172, -38, -52,   -22, -22,  -10, 13.5f, 0},     // 12
    {-60, -198,  -12, -70,   0, -38,    10, 13.5f, -8},     // 13
    {46, -232,   30, -88,    26, -52,   22, 13.0f, -12},    // 14
    {176, -246,  80, -94,    56, -56,   28, 12.0f, -12},    // 15
    {230, -170,  94, -58,    60, -30,   32, 12.0f, -8},     // 16
};
constexpr float C0_Y = -20.0f, C1_Y = 0.0f, C2_Y = 6.5f;

Vec3 SmallHillOutline(int outline, int point)
{
    const SmallHillPoint& p = SMALL_HILL[point % OUTLINE_POINTS];
    switch (outline) {
    case 0: return Vec3{p.x0, C0_Y, p.z0};
    case 1: return Vec3{p.x1, C1_Y, p.z1};
    case 2: return Vec3{p.x2, C2_Y, p.z2};
    default: return Vec3{p.x3, p.y3, p.z3};
    }
}

// The pairs of a band: each repeated point ends the texture at u 1 and
// starts it again at u 0.
constexpr int SMALL_BAND_PAIRS = 24;
constexpr int SMALL_BAND_POINT[SMALL_BAND_PAIRS] = {0, 1, 2, 2, 3, 4, 4, 5, 6, 7, 8, 8, 9, 10, 11, 11, 12, 13, 13, 14, 15, 15, 16, 17};
constexpr float SMALL_BAND_U[SMALL_BAND_PAIRS] = {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.25f, 0.5f, 0.75f, 1, 0,
                                                  0.25f, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1};

void SmallHillBand(VertexSink& out, int lower, float vLower, float vUpper)
{
    for (int i = 0; i < SMALL_BAND_PAIRS; ++i) {
        out.Put(SmallHillOutline(lower, SMALL_BAND_POINT[i]), UP, SMALL_BAND_U[i], vLower);
        out.Put(SmallHillOutline(lower + 1, SMALL_BAND_POINT[i]), UP, SMALL_BAND_U[i], vUpper);
    }
}
void SmallHillLower(VertexSink& out) { SmallHillBand(out, 0, 0.5f, 1.0f); }
void SmallHillMiddle(VertexSink& out) { SmallHillBand(out, 1, 1.0f, 0.5f); }
void SmallHillUpper(VertexSink& out) { SmallHillBand(out, 2, 0.5f, 0.0f); }

// A low crag on the summit's -x side, along C3 from point 3 to point 12:
// each pair a bottom vertex on the outline and a top vertex set in toward
// the hill, both with the pair's outward normal.
struct RockPair {
    int point;
    Vec3 top;
    Vec3 normal;
    float u;
};
constexpr RockPair ROCK_BAND[12] = {
    {3, {2, 14, 48}, {0.25f, 0, 1}, 0},
    {4, {-26, 14, 53}, {0, 0, 1}, 0.5f},
    {5, {-35.5f, 14, 50.5f}, {-0.5f, 0, 1}, 0.75f},
    {6, {-45, 14, 45}, {-1, 0, 1}, 1},
    {6, {-45, 14, 45}, {-1, 0, 1}, 0},
    {7, {-53, 13.75f, 39}, {-1, 0, 0.5f}, 0.25f},
    {8, {-57, 13.5f, 30}, {-1, 0, 0}, 0.5f},
    {9, {-55, 13.75f, 23}, {-1, 0, -0.5f}, 0.75f},
    {10, {-49, 14, 17}, {-1, 0, -1}, 1},
    {10, {-49, 14, 17}, {-1, 0, -1}, 0},
    {11, {-33, 14, 9}, {-0.25f, 0, -1}, 0.5f},
    {12, {-10, 13.5f, 0}, {-0.25f, 0, -1}, 1},
};
void SmallHillRock(VertexSink& out)
{
    constexpr float V_BOTTOM = 0.123f, V_TOP = 0.0f;  // the top 12.3 % of the rock picture
    for (const RockPair& p : ROCK_BAND) {
        out.Put(SmallHillOutline(3, p.point), p.normal, p.u, V_BOTTOM);
        out.Put(p.top, p.normal, p.u, V_TOP);
    }
}

// Built but drawn by no landmark type.
void FlatProfile(VertexSink& out)
{
    const float xy[10][2] = {{-600, 0}, {-600, 0}, {-200, 0}, {-200, 40}, {0, 0},
                             {0, 50},   {200, 0},  {200, 40}, {600, 0},   {600, 0}};
    for (const auto& p : xy) out.Put(Vec3{p[0], p[1], 0}, UP, 0, 0);
}

// --- structures in the atlas "landmarke" -----------------------------------------

// A vertical quad facing -z: left foot, left top, right foot, right top.
void UprightQuad(VertexSink& out, float halfWidth, float height, const Vec3 (&normals)[4], float uLeft, float uRight,
                 float vFoot, float vTop)
{
    out.Put(Vec3{-halfWidth, 0, 0}, normals[0], uLeft, vFoot);
    out.Put(Vec3{-halfWidth, height, 0}, normals[1], uLeft, vTop);
    out.Put(Vec3{+halfWidth, 0, 0}, normals[2], uRight, vFoot);
    out.Put(Vec3{+halfWidth, height, 0}, normals[3], uRight, vTop);
}

// The mast samples the atlas along its bottom row, u running up the mast.
void Mast(VertexSink& out)
{
    constexpr float HALF_WIDTH = 0.15f, HEIGHT = 15.0f, U_TOP = 0.8779f, V_ROW = 1.0f;
    const Vec3 left{1, 0, -1}, right{-1, 0, -1};
    out.Put(Vec3{-HALF_WIDTH, 0, 0}, left, 0, V_ROW);
    out.Put(Vec3{-HALF_WIDTH, HEIGHT, 0}, left, U_TOP, V_ROW);
    out.Put(Vec3{+HALF_WIDTH, 0, 0}, right, 0, V_ROW);
    out.Put(Vec3{+HALF_WIDTH, HEIGHT, 0}, right, U_TOP, V_ROW);
}

constexpr float ENCLOSURE_RADIUS = 16.0f;
constexpr float ENCLOSURE_WALL_HEIGHT = 2.0f;

// Walls 2 high from the centre to the corners at 120, 240 and 360 degrees.
void EnclosureInnerWalls(VertexSink& out)
{
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i + 1) * FULL_TURN / 3.0f;
        const float x = ENCLOSURE_RADIUS * std::cos(a), z = ENCLOSURE_RADIUS * std::sin(a);
        out.Put(Vec3{0, 0, 0}, UP, 0, 0.25f);
        out.Put(Vec3{0, ENCLOSURE_WALL_HEIGHT, 0}, UP, 0, 0);
        out.Put(Vec3{x, 0, z}, UP, 1, 0.25f);
        out.Put(Vec3{x, ENCLOSURE_WALL_HEIGHT, z}, UP, 1, 0);
    }
}

Vec3 HexCorner(int i, float radius, float y)
{
    const float a = static_cast<float>(i) * FULL_TURN / 6.0f;
    return Vec3{radius * std::cos(a), y, radius * std::sin(a)};
}

// Six panels facing outward; odd panels show the atlas's second row.
void EnclosureWall(VertexSink& out)
{
    for (int i = 0; i < 6; ++i) {
        const float k = static_cast<float>(i % 2);
        const float vFoot = 0.25f + 0.25f * k, vTop = 0.004f + 0.25f * k;
        out.Put(HexCorner(i, ENCLOSURE_RADIUS, 0), UP, 0, vFoot);
        out.Put(HexCorner(i, ENCLOSURE_RADIUS, ENCLOSURE_WALL_HEIGHT), UP, 0, vTop);
        out.Put(HexCorner(i + 1, ENCLOSURE_RADIUS, 0), UP, 1, vFoot);
        out.Put(HexCorner(i + 1, ENCLOSURE_RADIUS, ENCLOSURE_WALL_HEIGHT), UP, 1, vTop);
    }
}

// Slopes from the wall's foot down to twice its radius, 1 below.
void EnclosureApron(VertexSink& out)
{
    for (int i = 0; i < 6; ++i) {
        out.Put(HexCorner(i, 2 * ENCLOSURE_RADIUS, -1), UP, 0, 0.25f);
        out.Put(HexCorner(i, ENCLOSURE_RADIUS, 0), UP, 0, 0);
        out.Put(HexCorner(i + 1, 2 * ENCLOSURE_RADIUS, -1), UP, 1, 0.25f);
        out.Put(HexCorner(i + 1, ENCLOSURE_RADIUS, 0), UP, 1, 0);
    }
}

void TallPanel(VertexSink& out)
{
    const Vec3 normals[4] = {NO_NORMAL, {1, 1, -1}, NO_NORMAL, {-1, 1, -1}};
    UprightQuad(out, 0.9082f, 2.5f, normals, 0.9092f, 1.0f, 1.0f, 0.75f);
}

// The four board cells of the atlas: u0, u1, v0 (top), v1 (bottom).
constexpr float BOARD_CELLS[4][4] = {
    {0.0f, 0.4365f, 0.5097f, 0.6953f},
    {0.4395f, 0.876f, 0.5097f, 0.6953f},
    {0.0f, 0.4365f, 0.7012f, 0.8867f},
    {0.4395f, 0.876f, 0.7012f, 0.8867f},
};
template <int CELL>
void Board(VertexSink& out)
{
    const Vec3 normals[4] = {UP, UP, UP, UP};
    const float* c = BOARD_CELLS[CELL];
    UprightQuad(out, 3.5f, 1.5f, normals, c[0], c[1], c[3], c[2]);
}

constexpr D3DPRIMITIVETYPE STRIP = D3DPT_TRIANGLESTRIP;

constexpr MeshSlot STRUCTURE_TABLE[] = {
    {SMALL_HILL_LOWER, 48, STRIP, SmallHillLower},
    {SMALL_HILL_MIDDLE, 48, STRIP, SmallHillMiddle},
    {SMALL_HILL_UPPER, 48, STRIP, SmallHillUpper},
    {SMALL_HILL_ROCK, 24, STRIP, SmallHillRock},
    {FLAT_PROFILE, 10, STRIP, FlatProfile},
    {MAST, 4, STRIP, Mast},
    {ENCLOSURE_INNER_WALLS, 12, STRIP, EnclosureInnerWalls},
    {ENCLOSURE_WALL, 24, STRIP, EnclosureWall},
    {ENCLOSURE_APRON, 24, STRIP, EnclosureApron},
    {TALL_PANEL, 4, STRIP, TallPanel},
    {BOARD_FIRST + 0, 4, STRIP, Board<0>},
    {BOARD_FIRST + 1, 4, STRIP, Board<1>},
    {BOARD_FIRST + 2, 4, STRIP, Board<2>},
    {BOARD_FIRST + 3, 4, STRIP, Board<3>},
};

}  // namespace

std::span<const MeshSlot> LandmarkStructureTable() { return STRUCTURE_TABLE; }

}  // namespace scenery
