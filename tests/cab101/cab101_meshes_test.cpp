/*
 * Builds the cab before each test and checks the geometry in its vertex buffers: which way faces
 * point, where zero-area triangles sit, that mirrored and moved copies match their originals
 * vertex by vertex, that rings close on their first points, and where the gate arcs and lever
 * pivots lie. Triangle normals are rebuilt from the vertex lists with the winding rules of strips
 * and fans, so a reversed winding shows up as a normal pointing away from its stated side.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/cab101/cab101_fixture.h"

namespace {

struct Vec {
    float x, y, z;
};
Vec Sub(const SceneVertex& a, const SceneVertex& b) { return Vec{a.x - b.x, a.y - b.y, a.z - b.z}; }
// The length of this cross product is twice the triangle's area, which is why a near-zero length
// marks a zero-area triangle.
Vec Cross(Vec a, Vec b) { return Vec{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Length(Vec a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// The side each triangle shows toward: (b - a) x (c - a), strips taking
// every second triangle with its first two vertices swapped.
std::vector<Vec> TriangleNormals(const std::vector<SceneVertex>& v, bool fan)
{
    std::vector<Vec> n;
    // Writing the bound as k + 2 < size means a list of fewer than three vertices yields no
    // triangles, where size - 2 would wrap the unsigned value. Otherwise n vertices give n - 2
    // triangles.
    for (size_t k = 0; k + 2 < v.size(); ++k) {
        const SceneVertex *a, *b, *c;
        if (fan) {
            // In a fan every triangle shares vertex 0, so triangle k is (0, k+1, k+2).
            a = &v[0], b = &v[k + 1], c = &v[k + 2];
        } else {
            a = &v[k], b = &v[k + 1], c = &v[k + 2];
            // Odd strip triangles run the other way round. Swapping a and b gives them the same
            // facing as the even ones; for example, k = 1 takes (v2, v1, v3).
            if (k % 2) std::swap(a, b);
        }
        n.push_back(Cross(Sub(*b, *a), Sub(*c, *a)));
    }
    return n;
}
// Cross-product lengths below this count as zero area.
constexpr float ZERO_AREA = 1e-10f;

class Cab101Meshes : public Cab101Device {
protected:
    void SetUp() override
    {
        Cab101Device::SetUp();
        // Every mesh test reads the built buffers, so a failed build ends the test here.
        ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    }
    std::vector<Vec> Normals(int array, int slot) const
    {
        // The part's primitive picks fan or strip winding, so a part built with the wrong
        // primitive yields wrong normals.
        return TriangleNormals(Vertices(array, slot), FindCab101Part(array, slot)->primitive == PART_FAN);
    }
};

}  // namespace

TEST_F(Cab101Meshes, FacesShowTowardTheirStatedSides)
{
    struct Case {
        int array, slot;
        Vec toward;
    };
    const Case cases[] = {
        {CAB101_SHELL, 0, {-1, -1, 0}},    {CAB101_SHELL, 1, {-1, 0, 0}},     {CAB101_SHELL, 2, {+1, 0, 0}},
        {CAB101_SHELL, 3, {0, 0, -1}},     {CAB101_SHELL, 4, {0, 0, +1}},     {CAB101_SHELL, 5, {0, +1, 0}},
        {CAB101_SHELL, 6, {0, 0, +1}},     {CAB101_SHELL, 11, {0, 0, -1}},    {CAB101_SHELL, 12, {0, 0, -1}},
        {CAB101_SHELL, 13, {0, 0, -1}},    {CAB101_SHELL, 14, {0, 0, -1}},    {CAB101_SHELL, 15, {0, 0, +1}},
        {CAB101_SHELL, 16, {0, 0, +1}},    {CAB101_SHELL, 29, {-1, 0, 0}},    {CAB101_SHELL, 33, {+1, 0, 0}},
        {CAB101_SHELL, 30, {0, 0, -1}},    {CAB101_SHELL, 37, {-1, 0, 0}},    {CAB101_SHELL, 38, {+1, 0, 0}},
        {CAB101_SHELL, 50, {-1, 0, 0}},    {CAB101_SHELL, 54, {+1, 0, 0}},    {CAB101_SHELL, 57, {-1, 0, 0}},
        {CAB101_SHELL, 52, {0, +1, 0}},    {CAB101_SHELL, 56, {0, +1, 0}},    {CAB101_SHELL, 59, {0, +1, 0}},
        {CAB101_SHELL, 61, {0, +1, 0}},    {CAB101_SHELL, 63, {0, 0, -1}},    {CAB101_CONTROLS, 0, {0, 0, -1}},
        {CAB101_CONTROLS, 2, {0, 0, -1}},  {CAB101_CONTROLS, 4, {0, 0, -1}},  {CAB101_CONTROLS, 1, {0, 0, -1}},
        {CAB101_CONTROLS, 6, {+1, 0, 0}},  {CAB101_CONTROLS, 7, {0, 0, -1}},  {CAB101_CONTROLS, 8, {0, +1, 0}},
        {CAB101_CONTROLS, 18, {0, +1, 0}}, {CAB101_CONTROLS, 26, {+1, 0, 0}}, {CAB101_CONTROLS, 59, {-0.87f, 0, 0.5f}},
        {CAB101_CONTROLS, 31, {0, +1, 0}}, {CAB101_CONTROLS, 38, {+1, 0, 0}}, {CAB101_CONTROLS, 44, {0, +1, 0}},
        {CAB101_CONTROLS, 50, {0, 0, -1}}, {CAB101_CONTROLS, 22, {0, 0, +1}}, {CAB101_FURNITURE, 0, {0, +1, 0}},
        {CAB101_FURNITURE, 1, {0, +1, 0}}, {CAB101_FURNITURE, 2, {0, +1, 0}}, {CAB101_FURNITURE, 6, {0, +1, 0}},
        {CAB101_FURNITURE, 9, {0, 0.3f, 1}},
    };
    // Only the first triangle with non-zero area is checked. Its normal must have a positive dot
    // product with the stated side. Zero-area triangles are skipped because their normals are near
    // zero and carry no direction.
    for (const Case& c : cases) {
        const std::vector<Vec> n = Normals(c.array, c.slot);
        for (const Vec& t : n) {
            if (Length(t) < ZERO_AREA) continue;
            EXPECT_GT(t.x * c.toward.x + t.y * c.toward.y + t.z * c.toward.z, 0) << c.array << " " << c.slot;
            break;
        }
    }
}

TEST_F(Cab101Meshes, ZeroAreaTrianglesJoinTheFacesWhereTheModelHasThem)
{
    struct Case {
        int array, slot, zeroArea;
    };
    std::vector<Case> cases;
    // Every shell slot from 0 to 38 is listed; slots not named in the two conditions expect no
    // zero-area triangles.
    for (int s = 0; s <= 38; ++s) {
        int n = 0;
        if (s == 1 || s == 2 || s == 6 || s == 7 || s == 9 || s == 10) n = 4;
        if (s == 5 || s == 8 || s == 30 || s == 32 || s == 34 || s == 36) n = 6;
        cases.push_back({CAB101_SHELL, s, n});
    }
    for (int s : {39, 42, 43, 44, 45, 46, 51, 55, 58}) cases.push_back({CAB101_SHELL, s, 2});
    cases.push_back({CAB101_SHELL, 48, 4});
    for (int s : {40, 41, 47, 49, 50, 54, 57, 60, 61, 62}) cases.push_back({CAB101_SHELL, s, 0});
    cases.push_back({CAB101_FURNITURE, 1, 4});
    for (const Case& c : cases) {
        int zero = 0;
        // The bool adds 1 for each triangle whose normal length is under ZERO_AREA.
        for (const Vec& t : Normals(c.array, c.slot)) zero += Length(t) < ZERO_AREA;
        EXPECT_EQ(zero, c.zeroArea) << c.array << " " << c.slot;
    }
}

TEST_F(Cab101Meshes, LeftHandCopiesMirrorTheirTwinsWithTheWindingKept)
{
    struct Case {
        int left, right;
        bool pairsReversed;  // else the two vertices of every pair swapped
    };
    const Case cases[] = {{2, 1, true},   {8, 5, true},   {9, 6, true},   {10, 7, true},  {38, 37, true},
                          {13, 12, false}, {27, 25, false}, {33, 29, false}, {34, 30, false}, {35, 31, false},
                          {36, 32, false}};
    for (const Case& c : cases) {
        const std::vector<SceneVertex> left = Vertices(CAB101_SHELL, c.left), right = Vertices(CAB101_SHELL, c.right);
        ASSERT_EQ(left.size(), right.size());
        const size_t n = right.size();
        for (size_t i = 0; i < n; ++i) {
            // With pairsReversed the order of the pairs reverses while each pair keeps its own
            // order: n = 10, i = 3 gives j = 8 - 2 + 1 = 7. Otherwise the two vertices of each
            // pair swap: i = 3 gives j = 2.
            const size_t j = c.pairsReversed ? (n - 2 - (i & ~size_t{1})) + (i & 1) : (i ^ 1);
            // Only x is negated, which mirrors in the x = 0 plane. The reordering of the vertices
            // is what keeps the mirrored faces pointing the same way as their twins.
            EXPECT_EQ(left[i].x, -right[j].x) << c.left << " " << i;
            EXPECT_EQ(left[i].y, right[j].y) << c.left << " " << i;
            EXPECT_EQ(left[i].z, right[j].z) << c.left << " " << i;
            EXPECT_EQ(left[i].u, right[j].u) << c.left << " " << i;
            EXPECT_EQ(left[i].v, right[j].v) << c.left << " " << i;
        }
    }
    // The left bottom runner's u runs the other way along its profile.
    const std::vector<SceneVertex> c28 = Vertices(CAB101_SHELL, 28);
    // Exact float equality holds because the stated values are compared as stored, not computed.
    EXPECT_EQ(c28[0].u, 0.2764f);
    EXPECT_EQ(c28[2].u, 0.2852f);
    EXPECT_EQ(c28[4].u, 0.2881f);
}

TEST_F(Cab101Meshes, FrameRingsCloseOnTheirFirstPairWithNineUpwardInnerNormals)
{
    for (int slot : {11, 12, 13, 14, 15, 16, 17, 19, 21, 23}) {
        const std::vector<SceneVertex> v = Vertices(CAB101_SHELL, slot);
        // Each ring has 34 vertices: 16 pairs plus the first pair repeated.
        ASSERT_EQ(v.size(), 34u);
        // The last two vertices are byte-identical to the first two, which closes the strip's
        // ring.
        EXPECT_EQ(std::memcmp(&v[32], &v[0], 2 * sizeof(SceneVertex)), 0) << slot;
        int up = 0;
        for (const SceneVertex& p : v)
            if (p.nx == 0 && p.ny == 1 && p.nz == 0) {
                ++up;
                EXPECT_EQ(p.u, 0.2891f) << slot;  // an inner point
            }
        EXPECT_EQ(up, 9) << slot;
    }
    // The nose frame lies 0.0002 in front of the nose half: z from x.
    for (const SceneVertex& p : Vertices(CAB101_SHELL, 12)) EXPECT_NEAR(p.z, 0.6673f - 0.35375f * (p.x - 0.006f), 0.00006f);
}

TEST_F(Cab101Meshes, DeskPanelsAreOneQuadWithTwoPictures)
{
    // Slots 52 and 53 share their position, normal and v. Only u differs, by 0.084, which points
    // each one at a different picture; the renderer draws one or the other by driving mode.
    const std::vector<SceneVertex> automatic = Vertices(CAB101_SHELL, 52), manual = Vertices(CAB101_SHELL, 53);
    ASSERT_EQ(automatic.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(manual[i].x, automatic[i].x);
        EXPECT_EQ(manual[i].y, automatic[i].y);
        EXPECT_EQ(manual[i].z, automatic[i].z);
        EXPECT_EQ(manual[i].ny, automatic[i].ny);
        EXPECT_EQ(manual[i].v, automatic[i].v);
        EXPECT_NEAR(manual[i].u, automatic[i].u + 0.084f, 1e-6f);
    }
    // The right front desk slopes 0.02 up toward the wall.
    EXPECT_NEAR(automatic[0].y - automatic[2].y, 0.02f, 1e-6f);
}

TEST_F(Cab101Meshes, GeneratedRingsCloseOnTheirFirstPoint)
{
    const std::vector<SceneVertex> rosette = Vertices(CAB101_SHELL, 63);
    // Vertex 0 is the fan's shared centre, so the ring starts at index 1. The fan draws 12
    // triangles from 14 vertices, and index 13 returns to index 1.
    EXPECT_NEAR(rosette[13].x, rosette[1].x, 1e-6f);
    EXPECT_NEAR(rosette[13].y, rosette[1].y, 1e-6f);
    // Armrest: the last ring repeats the first, 0.12 further along u.
    const std::vector<SceneVertex> armrest = Vertices(CAB101_FURNITURE, 3);
    // The armrest strip draws 24 triangles from 26 vertices. Vertices 24 and 25 repeat 0 and 1 in
    // x, y and normal, with u moved from 0.2579 to 0.3779.
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(armrest[24 + k].x, armrest[k].x, 1e-6f);
        EXPECT_NEAR(armrest[24 + k].y, armrest[k].y, 1e-6f);
        EXPECT_NEAR(armrest[24 + k].ny, armrest[k].ny, 1e-6f);
        EXPECT_NEAR(armrest[24 + k].u, 0.3779f, 1e-6f);
        EXPECT_EQ(armrest[k].u, 0.2579f);
    }
    const std::vector<SceneVertex> cushion = Vertices(CAB101_FURNITURE, 6);
    // Slot 6 is a fan of 14 triangles, so it has 16 vertices; index 15 closes on index 1.
    EXPECT_NEAR(cushion[15].x, cushion[1].x, 1e-6f);
    EXPECT_NEAR(cushion[15].z, cushion[1].z, 1e-6f);
    EXPECT_NEAR(cushion[15].v, cushion[1].v, 1e-6f);
    for (const SceneVertex& p : cushion) EXPECT_LE(p.v, 0.5352f);
}

TEST_F(Cab101Meshes, RightSeatAndArmrestAreTheLeftOnesMovedAlongX)
{
    struct Case {
        int copy, original;
        float dx;
    };
    std::vector<Case> cases = {{4, 3, 0.28f}};
    // Seat parts 5 to 10 reappear as 11 to 16 moved 0.23 along x, and armrest 3 reappears as 4
    // moved 0.28.
    for (int s = 5; s <= 10; ++s) cases.push_back({s + 6, s, 0.23f});
    for (const Case& c : cases) {
        const std::vector<SceneVertex> copy = Vertices(CAB101_FURNITURE, c.copy), original = Vertices(CAB101_FURNITURE, c.original);
        ASSERT_EQ(copy.size(), original.size());
        for (size_t i = 0; i < copy.size(); ++i) {
            SceneVertex moved = original[i];
            moved.x += c.dx;
            // memcmp compares the whole vertex, so normals, u and v must also match bit for bit,
            // not only the moved x.
            EXPECT_EQ(std::memcmp(&copy[i], &moved, sizeof moved), 0) << c.copy << " " << i;
        }
    }
}

TEST_F(Cab101Meshes, OnlyTheArmrestsAndBackRestsCarryNormalsInTheFurnitureAndTheyAreUpright)
{
    for (int s = 0; s <= 16; ++s) {
        // Only these six furniture slots may hold a non-zero ny; every other slot must have all
        // normals zero.
        const bool shaded = s == 3 || s == 4 || s == 9 || s == 10 || s == 15 || s == 16;
        bool any = false;
        for (const SceneVertex& p : Vertices(CAB101_FURNITURE, s)) {
            EXPECT_EQ(p.nx, 0.0f) << s;
            EXPECT_EQ(p.nz, 0.0f) << s;
            any |= p.ny != 0;
        }
        EXPECT_EQ(any, shaded) << s;
    }
}

TEST_F(Cab101Meshes, GateArcsCentreOnTheirLeversAndThePivotsSitMidSlot)
{
    struct Case {
        int upperPlate;
        float pivotX, pivotY, pivotZ;  // offsets from the stand's origin
        float lo, hi;                  // plan distance of the arc points
    };
    const Case cases[] = {{8, 0.0155f, 0.041f, 0.0841f, 0.01496f, 0.01504f},
                          {12, 0.0204f, 0.0309f, 0.0927f, 0.01496f, 0.01504f},
                          {16, 0.024f, 0.0203f, 0.0904f, 0.00893f, 0.00905f}};
    for (const Case& c : cases) {
        const std::vector<SceneVertex> upper = Vertices(CAB101_CONTROLS, c.upperPlate);
        const std::vector<SceneVertex> lower = Vertices(CAB101_CONTROLS, c.upperPlate + 2);
        for (const SceneVertex& p : upper) {
            // This is the distance in plan, over x and z only, from the pivot. The pivot is the
            // stand's origin (0.05, 0.25, 0.5317) plus the case's offset.
            const float d = std::hypot(p.x - (0.05f + c.pivotX), p.z - (0.5317f + c.pivotZ));
            // The points are rounded to four places, the distances to five.
            EXPECT_GE(d, c.lo - 5e-6f) << c.upperPlate;
            EXPECT_LE(d, c.hi + 5e-6f) << c.upperPlate;
        }
        const float pivotY = 0.25f + c.pivotY;
        // The lower plate sits 0.0011 below the pivot, and the upper plate sits 0.0011 plus 0.0008
        // above it. For gate 8, pivotY = 0.291, so lower[0].y ≈ 0.2899 and upper[0].y ≈ 0.2929.
        EXPECT_NEAR(pivotY - lower[0].y, 0.0011f, 1e-5f) << c.upperPlate;
        EXPECT_NEAR(upper[0].y - 0.0008f - pivotY, 0.0011f, 1e-5f) << c.upperPlate;
    }
    // The reverser blade's third vertex stops short of the collar.
    const std::vector<SceneVertex> reverser = Vertices(CAB101_CONTROLS, 23);
    // The 0.0002 gap between these two z values is where the blade stops short of the collar.
    EXPECT_EQ(reverser[2].z, 0.009f);
    EXPECT_EQ(reverser[3].z, 0.0092f);
}
