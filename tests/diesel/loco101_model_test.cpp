/*
 * Checks the locomotive's mesh parts as they are built in memory: FindLoco101Part gives a slot's
 * part, and its build function writes through a MeshWriter with no device involved. Vertices
 * builds one slot into a vector, and every test starts from that. The results are compared with a
 * table of per-axis extents, the winding of chosen first triangles, exact copies between parts,
 * closed rings and outlines, and a few single vertex values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "vehicles/diesel/loco101_parts.h"

namespace {

// The table's 4-place rounding can be off by up to 0.5e-4; the rest of the margin covers float
// error in the built positions.
constexpr float EXTENT_TOLERANCE = 1.1e-4f;  // the stated extents are rounded to 4 places

// Returns the slot's vertices in build order, or an empty vector when the slot has no part, so
// callers can test for emptiness instead of crashing.
std::vector<SceneVertex> Vertices(int slot)
{
    const Loco101Part* part = FindLoco101Part(slot);
    // The vector is sized to the part's stated count; the builder test checks that build writes
    // exactly that many.
    std::vector<SceneVertex> out(part ? static_cast<size_t>(part->vertices) : 0);
    if (part) {
        MeshWriter writer(out.data(), part->vertices);
        part->build(writer);
    }
    return out;
}

// One table row gives the expected minimum and maximum of x, y and z for a slot. Equal bounds mark
// a flat part: slot 0 lies wholly in the plane x = −0.0106. Slots 57 and 58 are absent from the
// table because they carry no positions.
struct Extent {
    int slot;
    float x0, x1, y0, y1, z0, z1;
};
// Minimum..maximum of x, y and z of each part with positions of its own.
constexpr Extent EXTENTS[] = {
    {0, -0.0106f, -0.0106f, -0.0556f, 0.0556f, -0.0556f, 0.0556f},
    {1, 0, 0, -0.0601f, 0.0601f, -0.0601f, 0.0601f},
    {2, 0, 0, -0.0601f, 0.0601f, -0.0601f, 0.0601f},
    {3, -0.0106f, 0, -0.0546f, 0.0546f, -0.0546f, 0.0546f},
    {4, 0, 0, -0.0601f, 0.0601f, -0.0601f, 0.0601f},
    {5, -0.0565f, 0.0565f, 0.03f, 0.1667f, -0.2089f, 0.1742f},
    {6, -0.0565f, 0.0565f, 0.03f, 0.1667f, -0.2089f, 0.1742f},
    {7, -0.061f, -0.061f, 0, 0.1487f, -0.8539f, 0.8539f},
    {8, 0.061f, 0.061f, 0, 0.1487f, -0.8539f, 0.8539f},
    {9, -0.1376f, 0.1376f, 0.0505f, 0.1255f, -0.1833f, 0.1833f},
    {10, -0.1376f, 0.1376f, 0.0505f, 0.1255f, -0.1833f, 0.1833f},
    {11, -0.15f, 0.15f, 0.0163f, 0.1667f, 0.8539f, 0.8549f},
    {12, -0.1376f, 0.1376f, 0.0539f, 0.0539f, 0.8549f, 0.866f},
    {13, -0.1376f, 0.1376f, 0.0143f, 0.0539f, 0.8549f, 0.8848f},
    {14, -0.15f, 0.15f, 0.0163f, 0.1667f, -0.8549f, -0.8539f},
    {15, -0.1376f, 0.1376f, 0.0539f, 0.0539f, -0.866f, -0.8549f},
    {16, -0.1376f, 0.1376f, 0.0143f, 0.0539f, -0.8848f, -0.8549f},
    {17, 0.1376f, 0.1499f, 0.0163f, 0.1547f, 0.7648f, 0.8549f},
    {18, -0.1499f, -0.1376f, 0.0163f, 0.1547f, 0.7648f, 0.8549f},
    {19, 0.1376f, 0.1499f, 0.0163f, 0.1547f, -0.8549f, -0.7648f},
    {20, -0.1499f, -0.1376f, 0.0163f, 0.1547f, -0.8549f, -0.7648f},
    {21, -0.016f, 0.016f, 0.11f, 0.1175f, 0.855f, 0.915f},
    {22, -0.016f, 0.016f, 0.11f, 0.1175f, -0.915f, -0.855f},
    {23, -0.016f, 0.016f, 0.09f, 0.1175f, 0.855f, 0.915f},
    {24, -0.016f, 0.016f, 0.09f, 0.1175f, -0.915f, -0.855f},
    {25, 0.11f, 0.15f, 0.125f, 0.165f, -0.2f, -0.2f},
    {26, 0.11f, 0.15f, 0.125f, 0.165f, -0.4381f, -0.2f},
    {27, 0.11f, 0.15f, 0.125f, 0.165f, -0.4381f, -0.4381f},
    {28, -0.15f, -0.0333f, 0.1487f, 0.1667f, -0.8897f, 0.8897f},
    {29, 0.0333f, 0.15f, 0.1487f, 0.1667f, -0.8897f, 0.8897f},
    {30, -0.15f, -0.0333f, 0.1667f, 0.1667f, 0.6463f, 0.8897f},
    {31, 0.0333f, 0.15f, 0.1667f, 0.1667f, 0.713f, 0.8897f},
    {32, 0.0333f, 0.15f, 0.1667f, 0.1667f, -0.8897f, 0.4532f},
    {33, -0.15f, -0.0333f, 0.1667f, 0.1667f, -0.8897f, 0.4532f},
    {34, -0.0333f, 0.0333f, 0.1667f, 0.19f, 0.8364f, 0.898f},
    {35, -0.0333f, 0.0333f, 0.1667f, 0.19f, 0.8364f, 0.898f},
    {36, -0.0333f, 0.0333f, 0.1667f, 0.19f, -0.898f, -0.8364f},
    {37, -0.0333f, 0.0333f, 0.1667f, 0.19f, -0.898f, -0.8364f},
    {38, -0.061f, 0.061f, 0.021f, 0.0285f, 0.0693f, 0.0693f},
    {39, -0.061f, 0.061f, 0.021f, 0.0285f, -0.0693f, -0.0693f},
    {40, -0.09f, -0.09f, 0.0277f, 0.1044f, -0.2859f, 0.2328f},
    {41, -0.105f, -0.105f, 0.0377f, 0.1243f, -0.2299f, 0.195f},
    {42, 0.09f, 0.09f, 0.0277f, 0.1044f, -0.2859f, 0.2328f},
    {43, 0.105f, 0.105f, 0.0377f, 0.1243f, -0.2299f, 0.195f},
    {44, -0.09f, -0.09f, 0.0277f, 0.1044f, -0.2328f, 0.2859f},
    {45, -0.105f, -0.105f, 0.0377f, 0.1243f, -0.195f, 0.2299f},
    {46, 0.09f, 0.09f, 0.0277f, 0.1044f, -0.2328f, 0.2859f},
    {47, 0.105f, 0.105f, 0.0377f, 0.1243f, -0.195f, 0.2299f},
    {48, 0.06f, 0.06f, 0.0693f, 0.1068f, -0.2208f, -0.1833f},
    {49, -0.085f, -0.085f, 0.073f, 0.1667f, 0.8539f, 0.8969f},
    {50, -0.0908f, -0.0792f, 0.1013f, 0.1614f, 0.8664f, 0.8917f},
    {51, 0.047f, 0.047f, 0.073f, 0.1667f, 0.8539f, 0.8969f},
    {52, 0.0412f, 0.0528f, 0.1013f, 0.1614f, 0.8664f, 0.8917f},
    {53, 0.085f, 0.085f, 0.073f, 0.1667f, -0.8969f, -0.8539f},
    {54, 0.0792f, 0.0908f, 0.1013f, 0.1614f, -0.8917f, -0.8664f},
    {55, -0.047f, -0.047f, 0.073f, 0.1667f, -0.8969f, -0.8539f},
    {56, -0.0528f, -0.0412f, 0.1013f, 0.1614f, -0.8917f, -0.8664f},
    {59, -0.095f, 0.095f, 0.2875f, 0.3f, 0.6481f, 0.843f},
    {60, -0.1f, 0.1f, 0.1667f, 0.293f, 0.6463f, 0.8549f},
    {61, -0.1f, 0.1f, 0.2805f, 0.3f, 0.6463f, 0.85f},
    {62, 0.1f, 0.15f, 0.1667f, 0.2557f, 0.6463f, 0.718f},
    {63, 0.1f, 0.15f, 0.2557f, 0.2607f, 0.6463f, 0.718f},
    {64, 0.08f, 0.145f, 0.2607f, 0.2607f, 0.6463f, 0.713f},
    {65, -0.1f, 0.1f, 0.1667f, 0.4117f, 0.1519f, 0.4532f},
    {66, -0.1f, 0.0826f, 0.4f, 0.4117f, 0.4449f, 0.4532f},
    {67, -0.1f, 0.1f, 0.4117f, 0.4167f, 0.1519f, 0.4449f},
    {68, -0.095f, 0.095f, 0.4167f, 0.4167f, 0.1569f, 0.4399f},
    {69, -0.0667f, 0.0667f, 0.4167f, 0.4306f, 0.3065f, 0.4399f},
    {70, -0.0667f, 0.0667f, 0.4306f, 0.4306f, 0.3065f, 0.4399f},
    {71, -0.0667f, 0.0667f, 0.4306f, 0.4306f, 0.3065f, 0.4399f},
    {72, -0.0342f, 0.0342f, 0.3975f, 0.405f, -0.3176f, -0.2824f},
    {73, -0.0342f, 0.0342f, 0.405f, 0.405f, -0.3176f, -0.2824f},
    {74, -0.1f, 0.1f, 0.1667f, 0.4f, -0.8391f, 0.1569f},
    {75, -0.1f, 0.1f, 0.3805f, 0.4f, -0.8461f, -0.8271f},
    {76, -0.1f, 0.1f, 0.1667f, 0.393f, -0.8549f, -0.828f},
    {77, -0.0333f, 0.0333f, 0.3502f, 0.3835f, -0.8575f, -0.8575f},
    {78, -0.0313f, 0.0313f, 0.3503f, 0.3835f, -0.8575f, -0.8349f},
    {79, -0.15f, 0.15f, 0.2644f, 0.3891f, 0.6463f, 0.6746f},
    {80, -0.15f, 0.15f, 0.2644f, 0.3891f, 0.4532f, 0.6746f},
    {81, -0.15f, 0.15f, 0.2644f, 0.3891f, 0.4532f, 0.4533f},
    {82, -0.15f, 0.15f, 0.1667f, 0.4f, 0.6463f, 0.6746f},
    {83, -0.15f, -0.095f, 0.1667f, 0.3891f, 0.4532f, 0.4532f},
    {84, 0.08f, 0.15f, 0.1667f, 0.3908f, 0.4532f, 0.4532f},
    {85, -0.15f, 0.15f, 0.1667f, 0.4f, 0.4532f, 0.6746f},
    {86, -0.0333f, 0.0333f, 0.3633f, 0.3966f, 0.69f, 0.69f},
    {87, -0.0313f, 0.0313f, 0.3634f, 0.3966f, 0.6635f, 0.69f},
    {88, -0.0273f, 0.0273f, 0.367f, 0.3729f, 0.69f, 0.7067f},
    {89, -0.1095f, -0.1f, 0.3473f, 0.3513f, -0.82f, 0.39f},
    {90, 0.1f, 0.1095f, 0.3473f, 0.3513f, -0.82f, 0.39f},
    {91, -0.1474f, -0.1206f, 0.1667f, 0.2702f, 0.8426f, 0.8694f},
    {92, -0.1474f, -0.1206f, 0.1667f, 0.268f, 0.8426f, 0.8694f},
    {93, -0.145f, -0.145f, 0.1667f, 0.2702f, 0.7385f, 0.7665f},
    {94, -0.1473f, -0.1427f, 0.1667f, 0.268f, 0.7408f, 0.7642f},
    {95, 0.1206f, 0.1474f, 0.1667f, 0.2702f, 0.8426f, 0.8694f},
    {96, 0.1206f, 0.1474f, 0.1667f, 0.268f, 0.8426f, 0.8694f},
    {97, 0.145f, 0.145f, 0.1667f, 0.2702f, 0.7385f, 0.7665f},
    {98, 0.1427f, 0.1473f, 0.1667f, 0.268f, 0.7408f, 0.7642f},
    {99, -0.1474f, -0.1206f, 0.1667f, 0.2702f, -0.8694f, -0.8426f},
    {100, -0.1474f, -0.1206f, 0.1667f, 0.268f, -0.8694f, -0.8426f},
    {101, -0.145f, -0.145f, 0.1667f, 0.2702f, -0.7665f, -0.7385f},
    {102, -0.1473f, -0.1427f, 0.1667f, 0.268f, -0.7642f, -0.7408f},
    {103, 0.1206f, 0.1474f, 0.1667f, 0.2702f, -0.8694f, -0.8426f},
    {104, 0.1206f, 0.1474f, 0.1667f, 0.268f, -0.8694f, -0.8426f},
    {105, 0.145f, 0.145f, 0.1667f, 0.2702f, -0.7665f, -0.7385f},
    {106, 0.1427f, 0.1473f, 0.1667f, 0.268f, -0.7642f, -0.7408f},
    {107, -0.0232f, 0.0032f, 0.3993f, 0.4244f, 0.6568f, 0.6704f},
    {108, -0.0166f, -0.0034f, 0.4049f, 0.4174f, 0.6158f, 0.6568f},
    {109, -0.0006f, 0.0206f, 0.4015f, 0.4216f, 0.6442f, 0.6536f},
    {110, 0.0047f, 0.0153f, 0.4060f, 0.4160f, 0.6158f, 0.6442f},
    {111, -0.0175f, 0.0175f, 0.398f, 0.418f, 0.6103f, 0.6153f},
    {112, -0.0175f, 0.0175f, 0.398f, 0.418f, 0.6103f, 0.6153f},
    {113, -0.0032f, 0.0232f, 0.3993f, 0.4244f, 0.0923f, 0.1059f},
    {114, 0.0034f, 0.0166f, 0.4049f, 0.4174f, 0.1059f, 0.1469f},
    {115, -0.0206f, 0.0006f, 0.4015f, 0.4216f, 0.1091f, 0.1185f},
    {116, -0.0153f, -0.0047f, 0.4060f, 0.4160f, 0.1185f, 0.1469f},
    {117, -0.0175f, 0.0175f, 0.398f, 0.418f, 0.1469f, 0.1519f},
    {118, -0.0175f, 0.0175f, 0.398f, 0.418f, 0.1469f, 0.1519f},
    {119, -0.11f, -0.1f, 0.2037f, 0.375f, 0.1059f, 0.145f},
    {120, -0.0694f, 0.0694f, 0.277f, 0.281f, 0.8464f, 0.8559f},
    {121, -0.0459f, -0.0419f, 0.2579f, 0.3273f, -0.8569f, -0.8449f},
    {122, 0.0419f, 0.0459f, 0.2579f, 0.3273f, -0.8569f, -0.8449f},
    {123, -0.0655f, 0.0449f, 0.0279f, 0.0992f, 0.8539f, 0.8799f},
    {124, -0.0449f, 0.0655f, 0.0279f, 0.0992f, -0.8799f, -0.8539f},
};

// The first triangle's front face, clockwise seen from `facing`.
struct Facing {
    int slot;
    // The direction the viewer looks from; the test needs only its sign per axis, not a unit
    // length.
    V3 facing;
};
// One row per chosen slot; only the first triangle, vertices 0 to 2, is checked, so each listed
// part needs at least three vertices.
constexpr Facing FACINGS[] = {
    {0, {-1, 0, 0}},  {1, {1, 0, 0}},  {12, {0, 1, 0}}, {17, {1, 0, 0}},  {28, {0, 0, 1}}, {41, {-1, 0, 0}},
    {43, {1, 0, 0}},  {59, {0, 1, 0}}, {60, {1, 0, 0}}, {64, {0, 1, 0}},  {68, {0, 1, 0}}, {74, {-1, 0, 0}},
    {76, {-1, 0, 0}}, {77, {0, 0, -1}}, {79, {0, 0, -1}}, {81, {0, 0, 1}}, {82, {0, 0, 1}}, {85, {-1, 0, 0}},
    {86, {0, 0, 1}},  {111, {0, 0, 1}}, {119, {0, 0, 1}},
};

// Compares positions only, ignoring normals and texture coordinates, within an absolute tolerance
// per axis.
bool SamePosition(const SceneVertex& a, const SceneVertex& b, float tolerance = 1e-6f)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

}  // namespace

TEST(Loco101Model, EveryPartLiesWithinItsStatedExtents)
{
    for (const Extent& e : EXTENTS) {
        SCOPED_TRACE(e.slot);
        const std::vector<SceneVertex> v = Vertices(e.slot);
        ASSERT_FALSE(v.empty());
        // std::minmax_element returns iterators to the first smallest and the last largest element
        // under the given ordering, one pass per axis.
        auto [xMin, xMax] = std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.x < b.x; });
        auto [yMin, yMax] = std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.y < b.y; });
        auto [zMin, zMax] = std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.z < b.z; });
        // Both ends of every axis are checked, so a stray vertex outside the range and a part that
        // falls short of it both fail.
        EXPECT_NEAR(xMin->x, e.x0, EXTENT_TOLERANCE);
        EXPECT_NEAR(xMax->x, e.x1, EXTENT_TOLERANCE);
        EXPECT_NEAR(yMin->y, e.y0, EXTENT_TOLERANCE);
        EXPECT_NEAR(yMax->y, e.y1, EXTENT_TOLERANCE);
        EXPECT_NEAR(zMin->z, e.z0, EXTENT_TOLERANCE);
        EXPECT_NEAR(zMax->z, e.z1, EXTENT_TOLERANCE);
    }
}

TEST(Loco101Model, FirstTrianglesFaceTheirViewer)
{
    for (const Facing& f : FACINGS) {
        const std::vector<SceneVertex> v = Vertices(f.slot);
        // Edges from vertex 0 to vertices 1 and 2.
        const V3 a{v[1].x - v[0].x, v[1].y - v[0].y, v[1].z - v[0].z};
        const V3 b{v[2].x - v[0].x, v[2].y - v[0].y, v[2].z - v[0].z};
        // The cross product of the two edges, by the usual component formula.
        const V3 n{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        // A positive dot product means the normal points to the facing side; zero, as from a
        // degenerate triangle, fails too.
        EXPECT_GT(n.x * f.facing.x + n.y * f.facing.y + n.z * f.facing.z, 0.0f) << f.slot;
    }
}

TEST(Loco101Model, CopiesOfPartsAreExactTurnsAndMoves)
{
    // Slots 5 and 6 share the same extents in the table, and here their vertices must match byte
    // for byte.
    const std::vector<SceneVertex> front = Vertices(5), rear = Vertices(6);
    ASSERT_EQ(front.size(), rear.size());
    // memcmp compares every field at once, including normals and texture coordinates, with no
    // tolerance.
    EXPECT_EQ(std::memcmp(front.data(), rear.data(), front.size() * sizeof(SceneVertex)), 0);

    // Rear hoses 53..56 are the front hoses 49..52 turned half a turn.
    for (int s = 49; s <= 52; ++s) {
        const std::vector<SceneVertex> f = Vertices(s), r = Vertices(s + 4);
        ASSERT_EQ(f.size(), r.size());
        for (size_t k = 0; k < f.size(); ++k) {
            // Negating x and z with y untouched is a half turn about the vertical axis, not a
            // mirror. Negation is exact in floating point, so plain equality holds.
            EXPECT_EQ(r[k].x, -f[k].x) << s << " " << k;
            EXPECT_EQ(r[k].z, -f[k].z) << s << " " << k;
            // Only nz of the normal and u of the texture coordinates are checked alongside the
            // positions.
            EXPECT_EQ(r[k].nz, -f[k].nz) << s << " " << k;
            EXPECT_EQ(r[k].u, f[k].u) << s << " " << k;
        }
    }
    // Slot 122 is slot 121 moved across, not mirrored: same normals and order.
    const std::vector<SceneVertex> left = Vertices(121), right = Vertices(122);
    for (size_t k = 0; k < left.size(); ++k) {
        // From the table, slot 121 spans x −0.0459..−0.0419 and slot 122 spans 0.0419..0.0459.
        // Both ranges are 0.0878 apart, the shift every vertex must show.
        EXPECT_FLOAT_EQ(right[k].x - left[k].x, 0.0878f);
        // A mirror would negate nx; an equal nx shows a plain move.
        EXPECT_EQ(right[k].nx, left[k].nx);
    }
    // The two fan discs differ only in u and v.
    const std::vector<SceneVertex> disc = Vertices(70), turned = Vertices(71);
    // Slots 70 and 71 share their table extents and every position.
    for (size_t k = 0; k < disc.size(); ++k) EXPECT_TRUE(SamePosition(disc[k], turned[k]));
    // The first rim point's u differs, so the second disc's texture is turned against the first.
    EXPECT_NE(disc[1].u, turned[1].u);
    // Vertex 0 keeps the same u in both discs.
    EXPECT_EQ(disc[0].u, turned[0].u);
}

TEST(Loco101Model, RingsAndOutlinesClose)
{
    struct Case {
        int slot;
        size_t first, last;
    };
    // Tread and flange: the last pair repeats the first; cylinder caps and
    // fan discs: the last rim point repeats the first; ring and stack too.
    const Case cases[] = {{3, 0, 48}, {3, 1, 49}, {4, 0, 48}, {25, 1, 9}, {27, 1, 9}, {26, 0, 16},
                          {69, 0, 32}, {70, 1, 17}, {72, 0, 24}, {73, 1, 25}, {107, 0, 10}, {108, 1, 11}};
    // Each case names two indices of one slot that must coincide. For the tread, 0 with 48 and 1
    // with 49 show the strip returning to its first pair.
    for (const Case& c : cases) {
        const std::vector<SceneVertex> v = Vertices(c.slot);
        // A looser tolerance than the default, for rim points reached by stepping round a circle.
        EXPECT_TRUE(SamePosition(v[c.first], v[c.last], 2e-6f)) << c.slot;
    }
}

TEST(Loco101Model, SpotValues)
{
    // The first vertex of the front large horn's bell.
    const std::vector<SceneVertex> bell = Vertices(107);
    // The bell's first vertex, at z 0.6568, is the lowest z in slot 107's extents and the highest
    // in slot 108's, where the two parts meet.
    EXPECT_NEAR(bell[0].x, -0.00339f, 1e-5f);
    EXPECT_NEAR(bell[0].y, 0.41265f, 1e-5f);
    EXPECT_NEAR(bell[0].z, 0.6568f, 1e-6f);
    // Only the top corner's pair of an outer pass carries v 0.4258; normals
    // stay (0, sin a, 0), not of unit length.
    for (int k = 0; k < 12; ++k) EXPECT_EQ(bell[k].v, k / 2 == 4 ? 0.4258f : 0.3945f) << k;
    // The expected value is the sine of the same angle the part uses, compared within a few float
    // units.
    EXPECT_FLOAT_EQ(bell[0].ny, std::sin(0.3141f));
    EXPECT_EQ(bell[0].nx, 0.0f);
    // A rear horn lays each pair the other way round.
    const std::vector<SceneVertex> rearBell = Vertices(113);
    // 0.1469 − 0.041 = 0.1059 is the top of slot 113's z range, and slot 114 starts there.
    EXPECT_NEAR(rearBell[1].z, 0.1469f - 0.041f, 1e-6f);
    // 0.1469 − 0.0546 = 0.0923 is the bottom of slot 113's z range.
    EXPECT_NEAR(rearBell[0].z, 0.1469f - 0.0546f, 1e-6f);

    const std::vector<SceneVertex> tread = Vertices(3);
    // The tread's first normal points along +z with unit length.
    EXPECT_FLOAT_EQ(tread[0].nz, 1.0f);
    // An exact compare, so the stored u must be the float literal 0.996 itself.
    EXPECT_EQ(tread[0].u, 0.996f);

    // The shadow parts carry no position yet, a zero normal and one colour.
    for (int s : {57, 58})
        for (const SceneVertex& v : Vertices(s)) {
            // Only nx is checked for the zero normal.
            EXPECT_EQ(v.nx, 0.0f);
            // Every vertex of both shadow slots carries the same u and v, one spot of the texture.
            EXPECT_EQ(v.u, 0.9961f);
            EXPECT_EQ(v.v, 0.0215f);
        }
}
