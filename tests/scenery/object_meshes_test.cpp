/*
 * Tests BuildObjectMeshes and ReleaseObjectMeshes through the shared objectStorage. The checks
 * cover the vertex count of every slot in the A and B mesh arrays, chosen vertex positions,
 * normals and texture coordinates, and per-slot bounding boxes. They also cover what storage holds
 * after a failed buffer creation, a failed lock or a missing texture file. Each test builds
 * through the fixture's recording device and reads buffers back with Vertices. VertexCount divides
 * a buffer's length by sizeof(SceneVertex) and gives 0 for an empty slot. The fixture's TearDown
 * releases the meshes, so a test that stops early still leaves storage empty.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "core/result_codes.h"
#include "tests/scenery/scenery_fixture.h"

namespace {

// Vertex counts of every filled slot, as the object models list them.
const std::map<int, int> EXPECTED_A = {
    {0, 10},  {1, 4},   {2, 10},  {3, 4},   {4, 16},  {5, 4},   {6, 26},  {7, 8},   {8, 14},  {9, 4},
    {10, 4},  {11, 22}, {12, 22}, {13, 24}, {14, 24}, {15, 24}, {16, 6},  {17, 10}, {18, 10}, {20, 12},
    {21, 4},  {22, 4},  {40, 4},  {41, 4},  {50, 16}, {51, 16}, {52, 16}, {53, 16}, {54, 16}, {55, 16},
    {56, 24}, {57, 8},  {58, 8},  {59, 4},  {60, 4},
};
// Array B's table: explicit entries plus four runs of equal counts filled by the loops below.
// Together they sum to the 1095 checked later (477 listed, then 250 + 144 + 152 + 72 from the
// runs).
std::map<int, int> ExpectedB()
{
    std::map<int, int> b = {{0, 4},  {1, 16}, {2, 16}, {3, 8},  {4, 8},  {5, 32}, {6, 16}, {7, 16},
                            {13, 26}, {14, 12}, {15, 12}, {16, 12}, {17, 8}, {18, 8}, {19, 5}, {20, 5},
                            {21, 18}, {50, 12}, {51, 8}, {52, 7}, {54, 54}, {55, 54}, {56, 54}, {57, 28},
                            {58, 20}, {59, 6}, {60, 6}, {61, 6}};
    // Slots 8 to 12 are the rings whose closure ArrayBHoldsTheQuotedPoints checks.
    for (int s = 8; s <= 12; ++s) b[s] = 50;
    for (int s = 22; s <= 39; ++s) b[s] = 8;
    for (int s = 40; s <= 43; ++s) b[s] = 38;
    for (int s = 44; s <= 49; ++s) b[s] = 12;
    return b;
}

// Axis-aligned bounds of a vertex list, as min and max per axis in the order x, y, z.
struct Box {
    float x0, x1, y0, y1, z0, z1;
};
Box Extent(const std::vector<SceneVertex>& v)
{
    // Starts inverted so the first vertex sets both ends of each axis. An empty list comes back
    // inverted, with x0 above x1.
    Box b{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (const SceneVertex& p : v) {
        b.x0 = std::min(b.x0, p.x), b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y), b.y1 = std::max(b.y1, p.y);
        b.z0 = std::min(b.z0, p.z), b.z1 = std::max(b.z1, p.z);
    }
    return b;
}

// Default per-coordinate tolerance for exact model points.
constexpr float EPS = 1e-4f;

void ExpectPoint(const SceneVertex& v, float x, float y, float z, float tolerance = EPS)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

class ObjectBuild : public SceneryDevice {};

TEST_F(ObjectBuild, FillsEveryListedSlotWithItsVertexCount)
{
    ASSERT_EQ(BuildObjectMeshes(device), S_OK);
    const std::map<int, int> expectedB = ExpectedB();
    int totalA = 0, totalB = 0;
    for (int s = 0; s < OBJECT_MESH_SLOTS; ++s) {
        const auto a = EXPECTED_A.find(s), b = expectedB.find(s);
        // A slot missing from a table must be empty: VertexCount gives 0 for a null buffer, so
        // extra slots fail as well as wrong counts.
        EXPECT_EQ(VertexCount(objectStorage.objectMeshesA[s]), a == EXPECTED_A.end() ? 0 : a->second) << "A" << s;
        EXPECT_EQ(VertexCount(objectStorage.objectMeshesB[s]), b == expectedB.end() ? 0 : b->second) << "B" << s;
        totalA += VertexCount(objectStorage.objectMeshesA[s]);
        totalB += VertexCount(objectStorage.objectMeshesB[s]);
    }
    // Sums of the two tables, so a slot added outside them also fails here.
    EXPECT_EQ(totalA, 418);
    EXPECT_EQ(totalB, 1095);
    // Tree and flora textures are numbered from 1; index 0 stays null.
    EXPECT_EQ(objectStorage.treeTextures[0], nullptr);
    EXPECT_EQ(objectStorage.floraTextures[0], nullptr);
    for (int n = 1; n <= 12; ++n) EXPECT_NE(objectStorage.treeTextures[n], nullptr) << n;
    // The tree texture carries two levels, objects1 only one.
    EXPECT_EQ(objectStorage.treeTextures[1]->GetLevelCount(), 2u);
    EXPECT_EQ(objectStorage.objects1Texture->GetLevelCount(), 1u);
}

TEST_F(ObjectBuild, ArrayAHoldsTheQuotedPoints)
{
    ASSERT_EQ(BuildObjectMeshes(device), S_OK);
    const auto pipe = Vertices(objectStorage.objectMeshesA[A_TOWER_PIPE]);
    ExpectPoint(pipe[0], -0.126f, 0.0f, 0.3311f);
    EXPECT_FLOAT_EQ(pipe[0].nz, -1.0f);
    ExpectPoint(pipe[7], -0.126f, 1.5937f, 0.3533f);
    // The pipe's vertex 12 repeats vertex 0, so its outline closes on its start.
    ExpectPoint(pipe[12], pipe[0].x, pipe[0].y, pipe[0].z);
    const auto disc = Vertices(objectStorage.objectMeshesA[A_MARKER_DISC_FRONT]);
    ExpectPoint(disc[11], -0.0314f, 0.0738f, 0.005f);
    ExpectPoint(disc[21], -0.0074f, 0.0738f, 0.005f);
    const Box small = Extent(Vertices(objectStorage.objectMeshesA[A_FLORA_SMALL]));
    const Box large = Extent(Vertices(objectStorage.objectMeshesA[A_FLORA_LARGE]));
    // Exact comparisons: the large flora mesh is the small one at twice the size in x and y.
    EXPECT_EQ(small.x0, -6.0f);
    EXPECT_EQ(small.x1, 6.0f);
    EXPECT_EQ(small.y1, 1.5f);
    EXPECT_EQ(small.z1, 0.0f);
    EXPECT_EQ(large.x0, -12.0f);
    EXPECT_EQ(large.x1, 12.0f);
    EXPECT_EQ(large.y1, 3.0f);
    EXPECT_EQ(large.z0, 0.0f);
    // The shaft's inner walls repeat the outer corners with zero normals.
    const auto shaft = Vertices(objectStorage.objectMeshesA[A_TOWER_SHAFT]);
    // Vertices 16 and 18 sit on the outer corners at height 0, with a zero normal and u of 0.
    ExpectPoint(shaft[16], 0.1953f, 0, 0.1953f);
    ExpectPoint(shaft[18], 0.1953f, 0, -0.1953f);
    EXPECT_EQ(shaft[18].nx, 0.0f);
    EXPECT_FLOAT_EQ(shaft[18].u, 0.0f);
    // The tree billboards mirror each other in u.
    const auto tree = Vertices(objectStorage.objectMeshesA[A_TREE]);
    const auto mirrored = Vertices(objectStorage.objectMeshesA[A_TREE_MIRRORED]);
    // Exact equality of u holds for the first four vertices of each billboard.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tree[i].u, 1.0f - mirrored[i].u);
}

// Extents in each slot's own frame, as the structure models list them.
struct ExtentCase {
    int slot;
    Box box;
};
// Boxes in Box order (x0, x1, y0, y1, z0, z1). Where two bounds are equal, the mesh is flat in
// that axis, for example slot 0 at y 0.005.
const ExtentCase B_EXTENTS[] = {
    {0, {-0.125f, 0.125f, 0.005f, 0.005f, 0.375f, 0.625f}},
    {1, {-0.1f, 0.1f, 0, 0.8f, 0.4f, 0.6f}},
    {3, {-0.07f, 0.07f, 0.615f, 0.615f, 0.43f, 0.57f}},
    {5, {-0.07f, 0.07f, 0.609f, 0.615f, 0.43f, 0.57f}},
    {6, {-0.036f, -0.029f, 0.602f, 0.6088f, 0.43f, 0.57f}},
    {7, {0.029f, 0.036f, 0.602f, 0.6088f, 0.43f, 0.57f}},
    {8, {-0.4f, 0.4f, 0, 0.04f, -0.6f, 0.2f}},
    {17, {0.015f, 0.015f, -0.016f, 0.016f, -0.1223f, -0.015f}},
    {18, {0.015f, 0.015f, -0.0667f, 0.0667f, -0.2296f, -0.1223f}},
    {21, {-0.02f, 0.02f, -0.015f, 0.035f, -0.015f, 0.015f}},
    {51, {-0.1f, -0.0275f, 0.025f, 0.609f, 0.4825f, 0.5175f}},
    {54, {-19.95f, 20, -1, 0, -15, 14.95f}},
    {55, {-17.95f, 18, 0, 0, -13, 12.95f}},
    {56, {-17.45f, 17.5f, -0.25f, 0, -12.5f, 12.45f}},
    {57, {-16.7f, 16.75f, -0.25f, -0.25f, -11.75f, 11.7f}},
    {58, {-0.3333f, 0.3333f, -0.0667f, 0.5667f, -0.5f, 0.5f}},
    {59, {-0.3333f, 0.3333f, 0.3f, 0.5667f, -0.5f, 0.5f}},
};

TEST_F(ObjectBuild, StructureMeshesKeepTheirExtents)
{
    ASSERT_EQ(BuildObjectMeshes(device), S_OK);
    constexpr float POND_ROUNDING = 0.05f;  // the pond's inset rings lie near the exact insets
    for (const ExtentCase& e : B_EXTENTS) {
        const Box b = Extent(Vertices(objectStorage.objectMeshesB[e.slot]));
        // Slots 54 to 57 take the looser 0.05 tolerance; every other listed slot takes EPS.
        const float tol = e.slot >= 54 && e.slot <= 57 ? POND_ROUNDING : EPS;
        EXPECT_NEAR(b.x0, e.box.x0, tol) << "B" << e.slot;
        EXPECT_NEAR(b.x1, e.box.x1, tol) << "B" << e.slot;
        EXPECT_NEAR(b.y0, e.box.y0, tol) << "B" << e.slot;
        EXPECT_NEAR(b.y1, e.box.y1, tol) << "B" << e.slot;
        EXPECT_NEAR(b.z0, e.box.z0, tol) << "B" << e.slot;
        EXPECT_NEAR(b.z1, e.box.z1, tol) << "B" << e.slot;
    }
}

TEST_F(ObjectBuild, ArrayBHoldsTheQuotedPoints)
{
    ASSERT_EQ(BuildObjectMeshes(device), S_OK);
    const auto blade0 = Vertices(objectStorage.objectMeshesB[B_BLADE_FIRST]);
    // Blade points are checked to 2e-5, looser than EPS relative to their small size.
    ExpectPoint(blade0[0], 0.05555f, 0.002423f, 0.0415f, 2e-5f);
    ExpectPoint(blade0[3], 0.15899f, 0.05012f, 0.0715f, 2e-5f);
    // Slot 47 is slot 46 mirrored in x, with its normal facing -z.
    const auto stay60 = Vertices(objectStorage.objectMeshesB[46]);
    ExpectPoint(stay60[0], 0.07115f, 0.119287f, 0.04f, 1e-6f);
    ExpectPoint(stay60[1], 0.06775f, 0.121287f, 0.04f, 1e-6f);
    const auto stay60Back = Vertices(objectStorage.objectMeshesB[47]);
    EXPECT_EQ(stay60Back[0].x, -stay60[0].x);
    EXPECT_EQ(stay60Back[0].nz, -1.0f);
    // Rings close on their first station: the tank's with v 1 against v 0.
    for (int slot : {8, 9, 10, 11, 12, 40, 41, 42, 43}) {
        const auto v = Vertices(objectStorage.objectMeshesB[slot]);
        // The last station is the entry before the final vertex, v[size - 2], compared with v[0]
        // to 2e-3.
        const SceneVertex &first = v[0], &last = v[v.size() - 2];
        ExpectPoint(last, first.x, first.y, first.z, 2e-3f);
        // Only slots 8 to 12 wrap v from 0 at the start to 1 at the closing station.
        if (slot <= 12) {
            EXPECT_EQ(first.v, 0.0f);
            EXPECT_EQ(last.v, 1.0f);
        }
    }
    // The pond's restart entries repeat a station with v 1, then 0.
    for (int slot : {B_POND_OUTER_BANK, B_POND_CREST, B_POND_INNER_BANK}) {
        const auto v = Vertices(objectStorage.objectMeshesB[slot]);
        for (int entry : {2, 12, 20}) {
            // Entry e spans vertices 2e and 2e + 1. For entry 2, v[4] carries v 1 and v[6] repeats
            // its point exactly with v 0.
            const SceneVertex &a = v[2 * entry], &b = v[2 * entry + 2];
            ExpectPoint(b, a.x, a.y, a.z, 0);
            EXPECT_EQ(a.v, 1.0f);
            EXPECT_EQ(b.v, 0.0f);
        }
    }
    const auto crest = Vertices(objectStorage.objectMeshesB[B_POND_CREST]);
    ExpectPoint(crest[0], -9.95f, 0, -13.0f);
    ExpectPoint(crest[4], 17.1f, 0, -12.15f);
    // The water fans the water line backward from its last entry.
    const auto water = Vertices(objectStorage.objectMeshesB[B_POND_WATER]);
    const auto inner = Vertices(objectStorage.objectMeshesB[B_POND_INNER_BANK]);
    // water[27 - e] takes the x and z of inner vertex 2e + 1 at y -0.25. So water[27] comes from
    // inner[1] and water[1] from inner[53]; water[0] is not checked.
    for (int e = 0; e < 27; ++e) ExpectPoint(water[27 - e], inner[2 * e + 1].x, -0.25f, inner[2 * e + 1].z, 0);
}

TEST_F(ObjectBuild, ReleaseEmptiesEverySlotAndIsSafeTwice)
{
    // Release first runs on storage that has never been built.
    ReleaseObjectMeshes();  // on empty storage
    ASSERT_EQ(BuildObjectMeshes(device), S_OK);
    ReleaseObjectMeshes();
    ReleaseObjectMeshes();
    const ObjectStorage empty{};
    // After two releases every byte of storage must match a value-initialised ObjectStorage,
    // pointers and all.
    EXPECT_EQ(std::memcmp(&objectStorage, &empty, sizeof empty), 0);
}

TEST_F(ObjectBuild, FailedBufferCreationStopsTheBuild)
{
    // The test hook makes vertex buffer creation fail, so the build reports E_OUTOFMEMORY rather
    // than a lock's E_FAIL.
    FailVertexBufferCreations(device, 1);
    EXPECT_EQ(BuildObjectMeshes(device), E_OUTOFMEMORY);
    // Textures loaded before the buffers stay held until the release.
    EXPECT_NE(objectStorage.floraTextures[2], nullptr);
    for (int s = 0; s < OBJECT_MESH_SLOTS; ++s) EXPECT_EQ(objectStorage.objectMeshesA[s], nullptr);
    ReleaseObjectMeshes();
    EXPECT_EQ(objectStorage.floraTextures[2], nullptr);
}

// A buffer that cannot be locked stays in its slot, unfilled, for the
// release; the slots after it are never made.
TEST_F(ObjectBuild, FailedLockStopsTheBuildAtThatSlot)
{
    FailVertexBufferLocks(device, 10);  // the eleventh buffer: A10
    // A lock failure reports E_FAIL. The two marker slots are held, while the disc slot and all of
    // array B are never made.
    EXPECT_EQ(BuildObjectMeshes(device), E_FAIL);
    EXPECT_NE(objectStorage.objectMeshesA[A_MARKER_FRONT], nullptr);
    EXPECT_NE(objectStorage.objectMeshesA[A_MARKER_BACK], nullptr);
    EXPECT_EQ(objectStorage.objectMeshesA[A_MARKER_DISC_FRONT], nullptr);
    EXPECT_EQ(objectStorage.objectMeshesB[0], nullptr);
    ReleaseObjectMeshes();
    EXPECT_EQ(objectStorage.objectMeshesA[A_MARKER_BACK], nullptr);
    EXPECT_EQ(objectStorage.objectMeshesA[0], nullptr);
}

// Tree picture 7 under neither ending: the textures before it stay, no
// buffer is made, and the release that follows empties everything.
class ObjectBuildWithoutTree7 : public SceneryDevice {
protected:
    // tree7.tex is left out of the fresh working folder.
    ObjectBuildWithoutTree7() : SceneryDevice({"tree7.tex"}) {}
};
TEST_F(ObjectBuildWithoutTree7, ReportsMissingMedia)
{
    EXPECT_EQ(BuildObjectMeshes(device), ERR_MEDIA_LOAD);
    EXPECT_NE(objectStorage.objects1Texture, nullptr);
    EXPECT_NE(objectStorage.objects2Texture, nullptr);
    EXPECT_NE(objectStorage.treeShadowTexture, nullptr);
    // Trees 1 to 6 are loaded; loading stops at 7, and no later tree texture is made.
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(objectStorage.treeTextures[n] != nullptr, n < 7) << n;
    for (int s = 0; s < OBJECT_MESH_SLOTS; ++s) EXPECT_EQ(objectStorage.objectMeshesA[s], nullptr);
    ReleaseObjectMeshes();
    EXPECT_EQ(objectStorage.objects1Texture, nullptr);
    EXPECT_EQ(objectStorage.treeTextures[1], nullptr);
}

class ObjectBuildFromDds : public SceneryDevice {
protected:
    // objects2.tex is left out, so only the copy made as objects2.dds can supply the texture.
    ObjectBuildFromDds() : SceneryDevice({"objects2.tex"}) {}
};
TEST_F(ObjectBuildFromDds, TakesTheDdsFileWhenTheTexFileIsMissing)
{
    // The copy is written relative to the current directory, under the .dds name.
    std::filesystem::copy_file(DemoRunFolder() / "objects2.tex", "objects2.dds");
    EXPECT_EQ(BuildObjectMeshes(device), S_OK);
    EXPECT_NE(objectStorage.objects2Texture, nullptr);
}

}  // namespace
