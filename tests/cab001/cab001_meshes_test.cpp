/*
 * Reads back the built cab001 meshes from their vertex buffers and checks their geometry. One test
 * has culled faces wind toward the driver. Others check that the left and right window sets and
 * seats mirror or shift into each other, that the backhead plate's crown leans back, and that
 * gauge rings close their circle. Further checks cover the zero-area triangles that join or end
 * strips, and the resting values of slots that drawing later rewrites. The fixture builds the view
 * in SetUp, so every test reads filled buffers through Vertices.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/cab001/cab001_fixture.h"

namespace {

class Cab001Meshes : public Cab001Device {
protected:
    void SetUp() override
    {
        Cab001Device::SetUp();
        // ASSERT in SetUp ends the test before any vertex is read from a view that failed to
        // build.
        ASSERT_EQ(BuildCab001View(device, nullptr), S_OK);
    }
};

// Keeps the position only; normals and texture coordinates are dropped.
V3 Pos(const SceneVertex& v) { return V3{v.x, v.y, v.z}; }

// The side triangle k of a strip shows, as the device winds it.
V3 StripTriangleNormal(const std::vector<SceneVertex>& v, int k)
{
    // Cross product of the two edges from v[k]. In a strip every odd triangle winds the other way
    // round, so its normal is flipped to give the side the device shows.
    V3 n = Cross(Sub(Pos(v[k + 1]), Pos(v[k])), Sub(Pos(v[k + 2]), Pos(v[k])));
    if (k % 2) n = V3{-n.x, -n.y, -n.z};
    return n;
}
bool EmptyTriangle(const std::vector<SceneVertex>& v, int k)
{
    // Zero area means a cross product whose squared length is under 1e-18, i.e. a length under
    // 1e-9; strips use such triangles to join parts or turn.
    const V3 n = Cross(Sub(Pos(v[k + 1]), Pos(v[k])), Sub(Pos(v[k + 2]), Pos(v[k])));
    return Dot(n, n) < 1e-18f;
}

// Tolerance for positions that come out of arithmetic; values copied unchanged are compared
// exactly.
constexpr float EPS = 1e-6f;

}  // namespace

// Faces drawn with culling must show toward the eye behind the backhead.
TEST_F(Cab001Meshes, CulledPartsFaceTheDriver)
{
    struct Case {
        int group, slot;
        V3 facing;
        const char* part;
        int triangle = -1;  // the first with area, unless given
    };
    const Case cases[] = {
        {CAB_SHELL, 2, {0, 0, -1}, "front wall"},
        {CAB_SHELL, 3, {0, 0, -1}, "left front pane"},
        {CAB_SHELL, 4, {0, 0, -1}, "right front pane"},
        {CAB_SHELL, 5, {-1, 0, 0}, "right wall, first in the wall strip"},
        {CAB_SHELL, 6, {0, -1, 0}, "roof"},
        {CAB_SHELL, 7, {0, 0, -1}, "left front jamb"},
        {CAB_SHELL, 8, {0, 0, -1}, "right front jamb"},
        {CAB_SHELL, 9, {0, 0, 1}, "right rear jamb"},
        {CAB_SHELL, 10, {0, 0, 1}, "left rear jamb"},
        {CAB_SHELL, 11, {0, 0, 1}, "left rail bracket"},
        {CAB_SHELL, 17, {0, 0, 1}, "right rail bracket"},
        {CAB_SHELL, 24, {0, 0, 1}, "rear-wall post"},
        {CAB_SHELL, 29, {0, 0, -1}, "left window frame"},
        {CAB_SHELL, 30, {0, 0, -1}, "right window frame"},
        {CAB_SHELL, 31, {-1, 0, 0}, "reverser stand profile"},
        {CAB_SHELL, 32, {0, 1, 0}, "left sill"},
        {CAB_SHELL, 35, {0, -1, 0}, "right lintel"},
        {CAB_SHELL, 36, {1, 0, 0}, "left inner panel", 2},
        {CAB_SHELL, 37, {-1, 0, 0}, "right inner panel", 2},
        {CAB_BACKHEAD, 0, {0, 0, -1}, "left plate half"},
        {CAB_BACKHEAD, 1, {0, 0, -1}, "right plate half"},
        {CAB_BACKHEAD, 5, {0, 0, -1}, "left panel"},
        {CAB_BACKHEAD, 8, {0, 0, -1}, "right panel"},
        {CAB_BACKHEAD, 11, {-1, 0, 0}, "housing's left disc"},
        {CAB_BACKHEAD, 12, {1, 0, 0}, "housing's right disc"},
        {CAB_BACKHEAD, 18, {0, 0, -1}, "brake stand front"},
        {CAB_FITTINGS, 2, {0, 0, -1}, "left front plate"},
        {CAB_FITTINGS, 12, {0, 0, -1}, "left door"},
        {CAB_FITTINGS, 14, {0, 0, -1}, "right door"},
        {CAB_FITTINGS, 18, {0, 1, 0}, "shelf top"},
        {CAB_FITTINGS, 23, {0, 1, 0}, "floor"},
        {CAB_FURNITURE, 0, {0, 0, -1}, "right front plate"},
        {CAB_FURNITURE, 4, {0, 1, 0}, "left cushion"},
        {CAB_FURNITURE, 12, {0, 1, 0}, "right cushion"},
        {CAB_INSTRUMENTS, 23, {0, 0, -1}, "left front side pane"},
        {CAB_INSTRUMENTS, 24, {0, 0, 1}, "left rear side pane"},
        {CAB_INSTRUMENTS, 25, {0, 0, -1}, "right front side pane"},
        {CAB_INSTRUMENTS, 26, {0, 0, 1}, "right rear side pane"},
        {CAB_INSTRUMENTS, 27, {0, 0, -1}, "fire"},
        {CAB_INSTRUMENTS, 28, {0, 0, -1}, "glow"},
        {CAB_INSTRUMENTS, 53, {0, 0, -1}, "valve handle A front"},
        {CAB_INSTRUMENTS, 64, {0, 0, -1}, "train-brake handle front"},
        {CAB_INSTRUMENTS, 65, {0, 0, 1}, "train-brake handle back"},
        {CAB_INSTRUMENTS, 70, {0, 0, -1}, "loco-brake handle front"},
    };
    for (const Case& c : cases) {
        const std::vector<SceneVertex> v = Vertices(c.group, c.slot);
        int k = c.triangle;
        if (k < 0)
            for (k = 0; EmptyTriangle(v, k);) ++k;
        // Only the sign matters: a positive dot with the expected direction means the shown side
        // faces the driver.
        EXPECT_GT(Dot(StripTriangleNormal(v, k), c.facing), 0) << c.part;
    }
    // A water glass: two diagonals toward the driver, the face between them toward +z.
    for (int slot : {29, 36}) {
        const std::vector<SceneVertex> v = Vertices(CAB_INSTRUMENTS, slot);
        EXPECT_LT(StripTriangleNormal(v, 0).z, 0) << slot;
        EXPECT_GT(StripTriangleNormal(v, 2).z, 0) << slot;
        // Triangles 0, 2 and 4 alternate between -z and +z.
        EXPECT_LT(StripTriangleNormal(v, 4).z, 0) << slot;
    }
}

TEST_F(Cab001Meshes, RightSideWindowSetMirrorsTheLeftSet)
{
    // Paired by index: left[i] mirrors right[i], 14 pairs in all.
    const int left[] = {0, 3, 7, 10, 11, 12, 13, 14, 15, 16, 29, 32, 33, 36};
    const int right[] = {1, 4, 8, 9, 17, 18, 19, 20, 21, 22, 30, 34, 35, 37};
    for (int i = 0; i < 14; ++i) {
        const std::vector<SceneVertex> l = Vertices(CAB_SHELL, left[i]), r = Vertices(CAB_SHELL, right[i]);
        ASSERT_EQ(l.size(), r.size());
        // Every left vertex has its mirror, with the same texture, among the right ones.
        for (const SceneVertex& a : l) {
            bool found = false;
            for (const SceneVertex& b : r)
                found |= std::fabs(a.x + b.x) < EPS && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v &&
                         a.nx == -b.nx && a.ny == b.ny;
            EXPECT_TRUE(found) << left[i] << " / " << right[i];
        }
    }
}

TEST_F(Cab001Meshes, PlateCrownLeansBackAndEndsOnTheCentreLine)
{
    for (int slot : {0, 1}) {
        const std::vector<SceneVertex> v = Vertices(CAB_BACKHEAD, slot);
        // From step 5 the crown moves 0.005 per step, from -0.2552 to -0.2402; steps 0 to 4 stay
        // at -0.2602.
        const float crownZ[4] = {-0.2552f, -0.2502f, -0.2452f, -0.2402f};
        for (int step = 5; step <= 8; ++step) {
            EXPECT_NEAR(v[2 + 2 * step].z, crownZ[step - 5], EPS) << slot;
            // Both vertices of a step share its z.
            EXPECT_EQ(v[3 + 2 * step].z, v[2 + 2 * step].z);
        }
        for (int step = 0; step <= 4; ++step) EXPECT_EQ(v[2 + 2 * step].z, -0.2602f);
        // Step 8's pair ends at x 0, and triangle 17 (vertices 17 to 19) has no area there.
        EXPECT_NEAR(v[18].x, 0, EPS);
        EXPECT_NEAR(v[19].x, 0, EPS);
        EXPECT_TRUE(EmptyTriangle(v, 17));
        // u 0 on the centre line of both halves: no seam.
        const SceneVertex& centre = slot == 0 ? v[2] : v[3];
        EXPECT_EQ(centre.x, 0.0f);
        EXPECT_EQ(centre.u, 0.0f);
    }
}

TEST_F(Cab001Meshes, HumpArcEndsAt160DegreesWithNoPointAtHalfTurn)
{
    const std::vector<SceneVertex> v = Vertices(CAB_FITTINGS, 24);
    // Vertex 21 is the arc's last point, at x -0.0282 and y 0.2186 on the plane z -0.5463.
    EXPECT_NEAR(v[21].x, -0.0282f, 0.00005f);
    EXPECT_NEAR(v[21].y, 0.2186f, 0.00005f);
    EXPECT_EQ(v[21].z, -0.5463f);
    // No vertex may sit at (-0.03, 0.2083) in x and y.
    for (const SceneVertex& p : v) EXPECT_FALSE(std::fabs(p.x + 0.03f) < EPS && std::fabs(p.y - 0.2083f) < EPS);
}

TEST_F(Cab001Meshes, RightSeatIsTheLeftSeatMovedAcross)
{
    // Left seat slots 2 to 7 against right seat slots 10 to 15: the same vertices moved 0.22 in x,
    // with all else equal.
    for (int slot = 2; slot <= 7; ++slot) {
        const std::vector<SceneVertex> l = Vertices(CAB_FURNITURE, slot), r = Vertices(CAB_FURNITURE, slot + 8);
        ASSERT_EQ(l.size(), r.size());
        for (size_t i = 0; i < l.size(); ++i) {
            // Slot 2 writes only 4 vertices; the rest of its room is not compared.
            if (slot == 2 && i >= 4) break;  // the pedestal's unused room
            EXPECT_NEAR(r[i].x, l[i].x + 0.22f, EPS) << slot << " " << i;
            EXPECT_EQ(r[i].y, l[i].y);
            EXPECT_EQ(r[i].z, l[i].z);
            EXPECT_EQ(r[i].u, l[i].u);
            EXPECT_EQ(r[i].v, l[i].v);
            EXPECT_EQ(r[i].ny, l[i].ny);
        }
    }
    EXPECT_EQ(Vertices(CAB_FURNITURE, 2)[0].y, 0.185f);  // on the floor
}

TEST_F(Cab001Meshes, CappedCylinderNormalsAndClosedTopFan)
{
    for (int slot : {16, 17}) {
        const std::vector<SceneVertex> v = Vertices(CAB_FURNITURE, slot);
        for (int step = 0; step <= 12; ++step) {
            // Across 13 steps of two vertices each, ny is exactly 1 only at steps 3, 7 and 8, and
            // exactly 0 elsewhere.
            const float ny = (step == 3 || step == 7 || step == 8) ? 1.0f : 0.0f;
            EXPECT_EQ(v[2 * step].ny, ny);
            EXPECT_EQ(v[2 * step + 1].ny, ny);
        }
    }
    const std::vector<SceneVertex> fan = Vertices(CAB_FURNITURE, 18);
    // The fan's vertex 13 falls on vertex 1 in x and z, closing it.
    EXPECT_NEAR(fan[1].x, fan[13].x, EPS);
    EXPECT_NEAR(fan[1].z, fan[13].z, EPS);
}

TEST_F(Cab001Meshes, RoundGaugePartsCloseTheirCircleAndDialsAlternateRimAndCentre)
{
    struct Ring {
        int slot;
        float u0;
    };
    // Each ring's vertex 48 repeats vertex 0's position, and u runs 0.48 from a start of 0.25 or
    // 0.1.
    for (const Ring& r : {Ring{6, 0.25f}, Ring{7, 0.25f}, Ring{8, 0.25f}, Ring{16, 0.1f}, Ring{21, 0.1f}, Ring{22, 0.1f}}) {
        const std::vector<SceneVertex> v = Vertices(CAB_INSTRUMENTS, r.slot);
        EXPECT_NEAR(v[48].x, v[0].x, EPS) << r.slot;
        EXPECT_NEAR(v[48].y, v[0].y, EPS) << r.slot;
        EXPECT_EQ(v[0].u, r.u0);
        EXPECT_NEAR(v[48].u, r.u0 + 0.48f, EPS) << r.slot;
    }
    for (int dial : {5, 10, 15, 20}) {
        const std::vector<SceneVertex> v = Vertices(CAB_INSTRUMENTS, dial);
        EXPECT_NEAR(v[0].x, 0, EPS);  // starts straight down
        EXPECT_LT(v[0].y, 0);
        // Over the dial's 48 triangles every odd one is empty and every even one has area.
        for (int k = 0; k < 48; ++k) EXPECT_EQ(EmptyTriangle(v, k), k % 2 == 1) << dial << " " << k;
    }
    // Bands: the normal (0, s cos a, 0) per step; s is -1 on the fourth and stoker gauges.
    EXPECT_NEAR(Vertices(CAB_INSTRUMENTS, 7)[0].ny, std::cos(-1.5707963f), EPS);
    EXPECT_NEAR(Vertices(CAB_INSTRUMENTS, 12)[12].ny, 1.0f, EPS);  // step 6: a = 0
    // The same step on slot 17, whose s is -1, gives -1.
    EXPECT_NEAR(Vertices(CAB_INSTRUMENTS, 17)[12].ny, -1.0f, EPS);
}

TEST_F(Cab001Meshes, EmptyTrianglesWhereThePartsJoinOrEnd)
{
    struct Case {
        int group, slot;
        std::vector<int> empty;  // triangles with no area
    };
    const Case cases[] = {
        {CAB_SHELL, 2, {2, 3, 6, 7}},
        {CAB_SHELL, 9, {2, 3}},
        {CAB_SHELL, 31, {6, 7}},
        {CAB_INSTRUMENTS, 9, {9}},
        {CAB_INSTRUMENTS, 14, {9}},
        {CAB_INSTRUMENTS, 19, {9}},
        {CAB_INSTRUMENTS, 45, {2, 3}},
        {CAB_INSTRUMENTS, 46, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<SceneVertex> v = Vertices(c.group, c.slot);
        // Each triangle is checked both ways: a listed one must be empty, any other must have
        // area.
        for (int k = 0; k + 2 < static_cast<int>(v.size()); ++k) {
            const bool expected = std::find(c.empty.begin(), c.empty.end(), k) != c.empty.end();
            EXPECT_EQ(EmptyTriangle(v, k), expected) << c.group << " " << c.slot << " triangle " << k;
        }
    }
    for (int slot : {47, 49}) {
        const std::vector<SceneVertex> v = Vertices(CAB_INSTRUMENTS, slot);
        // Slots 47 and 49 alternate like the dials: odd triangles empty.
        for (int k = 0; k + 2 < static_cast<int>(v.size()); ++k) EXPECT_EQ(EmptyTriangle(v, k), k % 2 == 1) << slot;
    }
}

TEST_F(Cab001Meshes, RewrittenSlotsAreBuiltAtTheirRestingValues)
{
    const std::vector<SceneVertex> fire = Vertices(CAB_INSTRUMENTS, 27);
    // The fire is built showing picture 0, whose u runs 0 to 0.125.
    const float u[4] = {0, 0, 0.125f, 0.125f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fire[i].u, u[i]);
        EXPECT_EQ(fire[i].ny, 1.0f);
    }
    const std::vector<SceneVertex> block = Vertices(CAB_FITTINGS, 10);
    // At rest the block's front is at z -0.285 and its rear at -0.292; the rod below runs from
    // -0.2 to the block's front.
    for (int i : {0, 1, 6, 7, 8, 9}) EXPECT_EQ(block[i].z, -0.285f);
    for (int i : {2, 3, 4, 5, 10, 11}) EXPECT_EQ(block[i].z, -0.292f);
    const std::vector<SceneVertex> rod = Vertices(CAB_FITTINGS, 11);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rod[i].z, i % 2 ? -0.285f : -0.2f);
    // The hand wheel's rim band carries the radial normal on both rings.
    const std::vector<SceneVertex> rim = Vertices(CAB_INSTRUMENTS, 48);
    EXPECT_EQ(rim[0].nx, 1.0f);
    EXPECT_EQ(rim[1].nx, 1.0f);
}
