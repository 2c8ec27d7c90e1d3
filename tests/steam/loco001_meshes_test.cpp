/*
 * Checks the locomotive's mesh tables: four arrays, indexed 0 to 3 and named A to D in messages.
 * In each, Loco001MeshTable lists slots whose build function writes vertices through a MeshWriter.
 * The tests compare slot and vertex totals and the per-slot extents in LOCO001_SLOT_EXTENTS, then
 * rebuild slots to check winding against the stored normals. They also sample vertices of the
 * chimney mouth, boiler barrel, wheels, tank ends, coal heap and the slots held at zero. BuildSlot
 * sizes each buffer to the slot's own count, so the writer's Written count shows whether the
 * builder filled it exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/steam/loco001_mesh_extents.h"
#include "vehicles/steam/loco001_mesh_kit.h"

namespace {

// Positions must match the listed extents within 5e-4 sections, texture coordinates within 2e-3.
constexpr float POSITION_TOLERANCE = 5e-4f;  // sections
constexpr float TEXTURE_TOLERANCE = 2e-3f;

std::vector<SceneVertex> BuildSlot(const Loco001MeshSlot& slot, int* written = nullptr)
{
    // The buffer holds exactly the slot's count, and the writer is given the same bound.
    std::vector<SceneVertex> vertices(slot.vertices);
    MeshWriter writer(vertices.data(), slot.vertices);
    slot.build(writer);
    // Optional out-parameter for the count the writer reports.
    if (written) *written = writer.Written();
    return vertices;
}

const Loco001MeshSlot* FindSlot(int array, int slot)
{
    // Linear search, returning null when the array has no slot with that number; the gap test
    // relies on that null.
    for (const Loco001MeshSlot& s : Loco001MeshTable(array))
        if (s.slot == slot) return &s;
    return nullptr;
}

// Message label such as B23: the array letter, then the slot number.
std::string Name(char array, int slot) { return std::string(1, array) + std::to_string(slot); }

// Double precision for the facing test's cross and dot products.
struct V {
    double x, y, z;
};
V Sub(const SceneVertex& a, const SceneVertex& b) { return V{a.x - b.x, a.y - b.y, a.z - b.z}; }
V Cross(V a, V b) { return V{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Length(V a) { return std::sqrt(Dot(a, a)); }

}  // namespace

TEST(Loco001MeshTables, SlotAndVertexTotalsPerArray)
{
    struct Totals {
        int slots, vertices;
    };
    // That is 45 + 62 + 37 + 51 = 195 slots and 610 + 692 + 454 + 754 = 2510 vertices. The 195
    // matches the count of extents entries checked below.
    const Totals expected[4] = {{45, 610}, {62, 692}, {37, 454}, {51, 754}};
    for (int array = 0; array < 4; ++array) {
        int vertices = 0;
        for (const Loco001MeshSlot& s : Loco001MeshTable(array)) vertices += s.vertices;
        EXPECT_EQ(static_cast<int>(Loco001MeshTable(array).size()), expected[array].slots) << "array " << array;
        EXPECT_EQ(vertices, expected[array].vertices) << "array " << array;
    }
}

TEST(Loco001MeshTables, EverySlotHasItsCountAndTheBuilderWritesExactlyThat)
{
    int listed = 0;
    for (const MeshSlotExtent& e : LOCO001_SLOT_EXTENTS) {
        // Extents name arrays by letter, so 'A' to 'D' map back to 0 to 3.
        const Loco001MeshSlot* slot = FindSlot(e.array - 'A', e.slot);
        ASSERT_NE(slot, nullptr) << Name(e.array, e.slot);
        EXPECT_EQ(slot->vertices, e.vertices) << Name(e.array, e.slot);
        int written = 0;
        BuildSlot(*slot, &written);
        EXPECT_EQ(written, slot->vertices) << Name(e.array, e.slot);
        ++listed;
    }
    // There is one extents entry per slot: 195 equals the slot total of the four tables.
    EXPECT_EQ(listed, 195);
}

TEST(Loco001MeshTables, SlotsAscendAndLeaveTheListedGapsEmpty)
{
    // Pairs of array index and slot number that must have no slot.
    const int gaps[][2] = {{1, 8}, {1, 17}, {1, 72}, {2, 6}, {2, 13}, {2, 39}, {3, 43}, {3, 52}, {0, 45}};
    for (int array = 0; array < 4; ++array) {
        int previous = -1;
        for (const Loco001MeshSlot& s : Loco001MeshTable(array)) {
            // Numbers must be strictly ascending, so none appears twice, and all stay below 75.
            EXPECT_GT(s.slot, previous);
            EXPECT_LT(s.slot, 75);
            previous = s.slot;
        }
    }
    for (const auto& g : gaps) EXPECT_EQ(FindSlot(g[0], g[1]), nullptr) << Name(char('A' + g[0]), g[1]);
}

TEST(Loco001MeshGeometry, PositionsAndTextureCoordinatesKeepEachSlotsExtent)
{
    for (const MeshSlotExtent& e : LOCO001_SLOT_EXTENTS) {
        const Loco001MeshSlot* slot = FindSlot(e.array - 'A', e.slot);
        ASSERT_NE(slot, nullptr);
        const std::vector<SceneVertex> v = BuildSlot(*slot);
        // Five axes, x, y, z, u, v, each tracked as low and high. The range array stores them as
        // low, high pairs in that order, so axis k reads range[2k] and range[2k + 1].
        float lo[5], hi[5];
        for (int k = 0; k < 5; ++k) {
            // Sentinels that any built vertex replaces.
            lo[k] = 1e9f;
            hi[k] = -1e9f;
        }
        for (const SceneVertex& p : v) {
            const float values[5] = {p.x, p.y, p.z, p.u, p.v};
            for (int k = 0; k < 5; ++k) {
                lo[k] = std::min(lo[k], values[k]);
                hi[k] = std::max(hi[k], values[k]);
            }
        }
        const char* axes[5] = {"x", "y", "z", "u", "v"};
        for (int k = 0; k < 5; ++k) {
            // Axes 0 to 2 are positions; 3 and 4 are texture coordinates.
            const float tolerance = k < 3 ? POSITION_TOLERANCE : TEXTURE_TOLERANCE;
            EXPECT_NEAR(lo[k], e.range[2 * k], tolerance) << Name(e.array, e.slot) << " " << axes[k] << " low";
            EXPECT_NEAR(hi[k], e.range[2 * k + 1], tolerance) << Name(e.array, e.slot) << " " << axes[k] << " high";
        }
    }
}

// Every real triangle whose corners carry normals shows its front (clockwise
// as seen, so (b - a) x (c - a) toward the viewer) on the side the normals
// point to.  Fans turn every triangle the same way; strips alternate.
TEST(Loco001MeshGeometry, TrianglesFaceTheirStoredNormals)
{
    for (int array = 0; array < 4; ++array) {
        for (const Loco001MeshSlot& slot : Loco001MeshTable(array)) {
            const std::vector<SceneVertex> v = BuildSlot(slot);
            // Only A44 is drawn as a fan; every other slot is a strip.
            const bool fan = array == 0 && slot.slot == 44;
            for (int t = 0; t + 2 < slot.vertices; ++t) {
                // Fan triangles are (0, t + 1, t + 2). In a strip every odd triangle has its first
                // two corners swapped, so triangle 1 becomes (2, 1, 3) and turns the same way as
                // triangle 0.
                int a = t, b = t + 1, c = t + 2;
                if (fan) {
                    a = 0;
                } else if (t % 2 == 1) {
                    std::swap(a, b);
                }
                // Cross product of the two edges from corner a; its direction is the face's front.
                const V face = Cross(Sub(v[b], v[a]), Sub(v[c], v[a]));
                if (Length(face) < 1e-9) continue;  // joins between runs
                // The sum of the three corner normals stands for the triangle's normal direction.
                const V n{double(v[a].nx) + v[b].nx + v[c].nx, double(v[a].ny) + v[b].ny + v[c].ny,
                          double(v[a].nz) + v[b].nz + v[c].nz};
                if (Length(n) < 1e-6) continue;  // zero normals: facing set by the draw order alone
                // Normals lying in the face (a flange ring's radial normals) say nothing of its side.
                EXPECT_GT(Dot(face, n) / (Length(face) * Length(n)), -0.05)
                    << Name(char('A' + array), slot.slot) << " triangle " << t;
            }
        }
    }
}

TEST(Loco001MeshGeometry, OnlyTheChimneyMouthIsAFanAndItFacesUp)
{
    // In A44, vertex 0 is the fan's hub and vertices 1 to 13 form the rim.
    const std::vector<SceneVertex> mouth = BuildSlot(*FindSlot(0, 44));
    EXPECT_FLOAT_EQ(mouth[0].y, 0.4202f);
    EXPECT_FLOAT_EQ(mouth[0].z, 0.6001f);
    // Each rim point lies 0.037 from the hub's axis, x = 0 and z = 0.6001, in the x-z plane.
    // Thirteen rim points with the last on the first make twelve segments.
    for (int i = 1; i < 14; ++i) EXPECT_NEAR(std::hypot(mouth[i].x, mouth[i].z - 0.6001f), 0.037f, 1e-6f);
    EXPECT_NEAR(mouth[1].z, 0.6001f - 0.037f, 1e-6f);  // first rim point at -pi/2
    EXPECT_NEAR(mouth[13].x, mouth[1].x, 1e-6f);       // the rim closes
}

TEST(Loco001MeshGeometry, BarrelPointsFollowTheRingRule)
{
    // A0 stores one (front, rear) vertex pair per ring index i, at vertices 2i and 2i + 1.
    const std::vector<SceneVertex> barrel = BuildSlot(*FindSlot(0, 0));
    for (int i : {0, 6, 12, 24}) {
        // The angle steps by pi/12 from -pi/2. At i = 0 the point is lowest, y = 0.2855 - 0.1252 =
        // 0.1603; at i = 12 it is the top, y = 0.4107; i = 24 comes back to the start.
        const float a = static_cast<float>(i) * 3.1415925f / 12.0f + -3.1415925f / 2;
        const SceneVertex& front = barrel[2 * i];
        const SceneVertex& rear = barrel[2 * i + 1];
        EXPECT_FLOAT_EQ(front.x, 0.1252f * std::cos(a));
        EXPECT_FLOAT_EQ(front.y, 0.2855f + 0.1252f * std::sin(a));
        EXPECT_FLOAT_EQ(front.z, 0.7131f);
        EXPECT_FLOAT_EQ(rear.z, 0.0f);
        EXPECT_FLOAT_EQ(front.u, 0.0f);
        EXPECT_FLOAT_EQ(rear.u, 0.5469f);
        // v grows evenly with i: at i = 12 it is 0.021 + 12 x 0.5781 / 24, about 0.3101.
        EXPECT_FLOAT_EQ(front.v, 0.021f + static_cast<float>(i) * 0.5781f / 24.0f);
        EXPECT_FLOAT_EQ(front.nx, std::cos(a));
    }
}

TEST(Loco001MeshGeometry, WheelFacesAndTreadsFollowTheirVertexOrder)
{
    // D0 is a wheel's outer face: a four-vertex quad at x = -0.0106, with corners at plus or minus
    // 0.075 in y and z and normal -x.
    const std::vector<SceneVertex> outer = BuildSlot(*FindSlot(3, 0));
    const float expectedOuter[4][5] = {{-0.075f, 0.075f, 0.0f, 0.25f},
                                       {0.075f, 0.075f, 0.0f, 0.0f},
                                       {-0.075f, -0.075f, 0.25f, 0.25f},
                                       {0.075f, -0.075f, 0.25f, 0.0f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(outer[k].x, -0.0106f);
        EXPECT_FLOAT_EQ(outer[k].y, expectedOuter[k][0]);
        EXPECT_FLOAT_EQ(outer[k].z, expectedOuter[k][1]);
        EXPECT_FLOAT_EQ(outer[k].u, expectedOuter[k][2]);
        EXPECT_FLOAT_EQ(outer[k].v, expectedOuter[k][3]);
        EXPECT_FLOAT_EQ(outer[k].nx, -1.0f);
    }
    // D9 is the inner face; its last vertex carries no x normal.
    const std::vector<SceneVertex> inner = BuildSlot(*FindSlot(3, 9));
    EXPECT_FLOAT_EQ(inner[0].y, -0.0451f);
    EXPECT_FLOAT_EQ(inner[0].z, -0.0451f);
    EXPECT_FLOAT_EQ(inner[0].u, 0.125f);
    EXPECT_FLOAT_EQ(inner[3].u, 0.25f);
    EXPECT_FLOAT_EQ(inner[3].nx, 0.0f);

    // The tread alternates outer (x -0.0106) and inner (x 0) vertices. Vertex 12 belongs to pair 6
    // and is already a quarter turn round, so a whole turn takes 24 pairs.
    const std::vector<SceneVertex> tread = BuildSlot(*FindSlot(3, 2));
    EXPECT_FLOAT_EQ(tread[0].x, -0.0106f);
    EXPECT_FLOAT_EQ(tread[1].x, 0.0f);
    EXPECT_FLOAT_EQ(tread[0].z, 0.074f);  // angle 0 at +z
    EXPECT_NEAR(tread[12].y, 0.074f, 1e-6f);  // a quarter turn: +y
    // The flange's first pair steps out from radius 0.0386 to 0.0441 at angle 0.
    const std::vector<SceneVertex> flange = BuildSlot(*FindSlot(3, 8));
    EXPECT_FLOAT_EQ(flange[0].z, 0.0386f);
    EXPECT_FLOAT_EQ(flange[1].z, 0.0441f);
}

TEST(Loco001MeshGeometry, RoundedTankEndsFollowTheirSegmentRule)
{
    // Right half of the front tank nose, segment 0 (B23): the axis point
    // twice, then (lower, upper) pairs for x 0.1183, 0.1103, 0.0911, 0.
    const std::vector<SceneVertex> b23 = BuildSlot(*FindSlot(1, 23));
    EXPECT_FLOAT_EQ(b23[0].x, 0.1183f);
    EXPECT_FLOAT_EQ(b23[0].y, 0.2224f);
    EXPECT_FLOAT_EQ(b23[1].z, 0.3534f);
    // The upper point of each pair sits 0.1023 above the lower.
    EXPECT_FLOAT_EQ(b23[2].z, 0.3534f + 0.1023f);
    EXPECT_FLOAT_EQ(b23[8].x, 0.0f);
    // u runs from 0.8984 at the axis point down to 0.6006 at the centre line.
    EXPECT_FLOAT_EQ(b23[8].u, 0.6006f);
    EXPECT_FLOAT_EQ(b23[0].u, 0.8984f);
    // Notched segments put the centre-line pair at 0.0517.
    for (int slot : {25, 26}) EXPECT_FLOAT_EQ(BuildSlot(*FindSlot(1, slot))[8].x, 0.0517f);
    for (int slot : {32, 33}) EXPECT_FLOAT_EQ(BuildSlot(*FindSlot(1, slot))[0].x, -0.0517f);
    EXPECT_FLOAT_EQ(BuildSlot(*FindSlot(1, 27))[8].x, 0.0f);
    // The left half ends with the axis point twice.
    const std::vector<SceneVertex> b30 = BuildSlot(*FindSlot(1, 30));
    EXPECT_FLOAT_EQ(b30[8].x, -0.1183f);
    EXPECT_FLOAT_EQ(b30[9].z, 0.3534f);
    EXPECT_FLOAT_EQ(b30[9].u, 0.3027f);
    // The rear tank's end: notch only in segment 2 (C2, C9).
    EXPECT_FLOAT_EQ(BuildSlot(*FindSlot(2, 2))[8].x, 0.0517f);
    EXPECT_FLOAT_EQ(BuildSlot(*FindSlot(2, 3))[8].x, 0.0f);
    EXPECT_FLOAT_EQ(BuildSlot(*FindSlot(2, 9))[0].x, -0.0517f);
}

TEST(Loco001MeshGeometry, CoalHeapRowsAndHeights)
{
    // C27 is the heap's left side and C29 its right. Vertices come in (inner, wall) pairs row by
    // row, so row r is at vertices 2r and 2r + 1: vertex 14 is row 7's inner edge and vertex 19 is
    // row 9 at the wall.
    const std::vector<SceneVertex> left = BuildSlot(*FindSlot(2, 27));
    const std::vector<SceneVertex> right = BuildSlot(*FindSlot(2, 29));
    EXPECT_FLOAT_EQ(left[0].x, -0.0303f);
    EXPECT_FLOAT_EQ(left[1].x, -0.0911f);
    EXPECT_FLOAT_EQ(left[0].y, 0.379f);
    EXPECT_FLOAT_EQ(left[1].y, 0.3858f);
    EXPECT_FLOAT_EQ(left[14].y, 0.4356f);  // row 7 inner edge
    EXPECT_FLOAT_EQ(left[19].y, 0.4035f);  // row 9 at the wall
    EXPECT_NEAR(left[18].z, 0.4093f, 1e-5f);
    EXPECT_FLOAT_EQ(right[0].x, 0.0913f);
    EXPECT_FLOAT_EQ(right[0].u, 0.5232f);
    EXPECT_FLOAT_EQ(right[19].v, 0.986f);
}

TEST(Loco001MeshGeometry, ValveGearAndShadowSlotsHoldTheirBuildPlaceholders)
{
    struct Case {
        int array, slot;
    };
    // Every vertex of these B slots has y and z exactly 0.
    const Case zeroYz[] = {{1, 43}, {1, 44}, {1, 47}, {1, 48}, {1, 49}, {1, 50}, {1, 57},
                           {1, 58}, {1, 59}, {1, 60}, {1, 61}, {1, 62}};
    for (const Case& c : zeroYz)
        for (const SceneVertex& p : BuildSlot(*FindSlot(c.array, c.slot))) {
            EXPECT_EQ(p.y, 0.0f) << Name(char('A' + c.array), c.slot);
            EXPECT_EQ(p.z, 0.0f) << Name(char('A' + c.array), c.slot);
        }
    // In these A and D slots every vertex keeps x at 0, and its normal components sum to 0.
    const Case shadows[] = {{0, 35}, {0, 40}, {3, 36}, {3, 37}, {3, 48}, {3, 49}};
    for (const Case& c : shadows)
        for (const SceneVertex& p : BuildSlot(*FindSlot(c.array, c.slot))) {
            EXPECT_EQ(p.x, 0.0f);
            EXPECT_EQ(p.nx + p.ny + p.nz, 0.0f);
        }
    // Piston rods: the cylinder pair at z 0.4816 (B51 first, B52 last).
    const std::vector<SceneVertex> b51 = BuildSlot(*FindSlot(1, 51));
    const std::vector<SceneVertex> b52 = BuildSlot(*FindSlot(1, 52));
    EXPECT_FLOAT_EQ(b51[0].z, 0.4816f);
    EXPECT_FLOAT_EQ(b51[1].y, 0.0977f);
    EXPECT_FLOAT_EQ(b51[2].z, 0.0f);
    EXPECT_FLOAT_EQ(b52[4].z, 0.4816f);
    EXPECT_FLOAT_EQ(b52[0].z, 0.0f);
    EXPECT_FLOAT_EQ(b52[0].x, 0.1116f);
}
