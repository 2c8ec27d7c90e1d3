// The scene's vertex buffers as the builder writes them, the horizon height,
// the identity matrix and the logo overlays, on the recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/horizon.h"
#include "app/overlays.h"
#include "app/scene_geometry.h"
#include "scene_rig.h"

namespace {

constexpr float POSITION_TOLERANCE = 1e-3f;  // world units, for positions the values give only to 7 digits

// Each test gets its own rig with CreateSceneGeometry already run; a failed ASSERT in SetUp makes
// gtest skip the test body.
class SceneGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Ready());
        ASSERT_EQ(CreateSceneGeometry(rig.scene, rig.device), S_OK);
    }
    SceneRig rig;
};

// Positions and texture coordinates are compared within four ULPs by EXPECT_FLOAT_EQ; the normal
// is left to ExpectNormal.
void ExpectVertex(const SceneVertex& v, float x, float y, float z, float u, float vv)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, vv);
}

// Normals are compared exactly, since the expected values are whole numbers such as 0, 1 and -1.
void ExpectNormal(const SceneVertex& v, float x, float y, float z)
{
    EXPECT_EQ(v.nx, x);
    EXPECT_EQ(v.ny, y);
    EXPECT_EQ(v.nz, z);
}

}  // namespace

TEST_F(SceneGeometry, BufferSizes)
{
    const SceneResources& s = rig.scene;
    struct Case {
        IDirect3DVertexBuffer8* buffer;
        size_t vertices;
    };
    // Each length must equal the vertex count times sizeof(SceneVertex), so a changed vertex
    // layout also fails here. Only sample entries are checked, such as the first and last sky quad
    // and terrain strip.
    const Case cases[] = {
        {s.skyQuadBuffers[0], 4},         {s.skyQuadBuffers[11], 4},         {s.horizonFanBuffer, 14},
        {s.terrainStripBuffers[0], 50},   {s.terrainStripBuffers[219], 50},  {s.groundPatchBuffers[0], 48},
        {s.groundPatchBuffers[11], 48},   {s.groundPatchBuffers[12], 594},   {s.groundPatchBuffers[13], 594},
        {s.groundPatchBuffers[14], 40},   {s.groundPatchBuffers[15], 40},    {s.tileLayerBuffers[0], 8},
        {s.tileLayerBuffers[1], 4},       {s.tileLayerBuffers[2], 4},        {s.distancePostBuffers[0], 6},
        {s.distancePostBuffers[3], 8},    {s.distancePostBuffers[4], 12},    {s.distancePostBuffers[6], 24},
        {s.distancePostBuffers[7], 36},   {s.distancePostBuffers[8], 3},     {s.titleLogoBuffer, 4},
        {s.quitLogoBuffer, 4},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.buffer, nullptr);
        EXPECT_EQ(c.buffer->GetLength(), c.vertices * sizeof(SceneVertex));
    }
}

TEST_F(SceneGeometry, SkyQuadsStartJustBelowAQuarterTurnAndRunTowardMinusX)
{
    const std::vector<SceneVertex> quad0 = ReadVertices(rig.scene.skyQuadBuffers[0]);
    // x is 8999 times the cosine of an angle just under a quarter turn, which leaves 0.00068
    // rather than 0.
    ExpectVertex(quad0[0], 0.0006794056f, 0.0f, 8999.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(quad0[1].u, 0.0f);
    EXPECT_FLOAT_EQ(quad0[1].v, 1.0f);
    EXPECT_FLOAT_EQ(quad0[2].y, 4949.45f);
    // The upper corner lies on a smaller ring, so it is checked by its radius in the xz-plane
    // rather than by its coordinates.
    EXPECT_NEAR(std::hypot(quad0[2].x, quad0[2].z), 7793.134f, POSITION_TOLERANCE);
    EXPECT_FLOAT_EQ(quad0[3].u, 0.0f);
    EXPECT_FLOAT_EQ(quad0[3].v, 0.0f);
    for (const SceneVertex& v : quad0) ExpectNormal(v, 0.0f, 1.0f, 0.0f);

    struct Start {
        int quad;
        float x, z;
    };
    // Twelve quads make a full turn, so every third quad starts a quarter turn further on: after
    // +z come -x, -z and +x, all at radius 8999.
    for (const Start& s : {Start{3, -8999.0f, 0.0f}, Start{6, 0.0f, -8999.0f}, Start{9, 8999.0f, 0.0f}}) {
        const SceneVertex v = ReadVertices(rig.scene.skyQuadBuffers[s.quad])[0];
        EXPECT_NEAR(v.x, s.x, 0.01f) << s.quad;
        EXPECT_NEAR(v.z, s.z, 0.01f) << s.quad;
    }
    // Summed in floats, the ring closes within about 0.01 units.
    const SceneVertex end = ReadVertices(rig.scene.skyQuadBuffers[11])[1];
    // Vertex 1 of the last quad should meet vertex 0 of the first; the gap is measured in the
    // xz-plane only.
    const double gap = std::hypot(end.x - quad0[0].x, end.z - quad0[0].z);
    EXPECT_GT(gap, 0.0);
    EXPECT_LT(gap, 0.01);
}

TEST_F(SceneGeometry, HorizonFanRimClosesJustShortOfAFullTurn)
{
    const std::vector<SceneVertex> fan = ReadVertices(rig.scene.horizonFanBuffer);
    // Vertex 0 is the fan's centre and vertices 1 to 13 are its rim, 30 degrees apart. fan[4] is
    // three steps on, a quarter turn, and fan[13] is twelve steps on, 0.0027 short of the start in
    // z.
    ExpectVertex(fan[0], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    ExpectVertex(fan[1], 8999.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(fan[4].z, -8999.0f, POSITION_TOLERANCE);  // a quarter turn toward -z
    ExpectVertex(fan[13], 8999.0f, 0.0f, 0.002717622f, 1.0f, 0.0f);
    for (const SceneVertex& v : fan) ExpectNormal(v, 0.0f, 1.0f, 0.0f);
}

TEST_F(SceneGeometry, TerrainStripsCarryNormalsAndVAcrossTheRows)
{
    for (IDirect3DVertexBuffer8* buffer : rig.scene.terrainStripBuffers) {
        const std::vector<SceneVertex> strip = ReadVertices(buffer);
        ASSERT_EQ(strip.size(), 50u);
        std::vector<float> v;
        // Vertices pair up across the strip, so the 50 vertices carry 25 v values: 1 and 0, then
        // the 21 row steps 0, 0.05, ..., 1, then 1 and 0 again.
        for (int i = 0; i < 50; i += 2) {
            EXPECT_EQ(strip[i].v, strip[i + 1].v) << i;
            v.push_back(strip[i].v);
        }
        std::vector<float> expected = {1.0f, 0.0f};
        // j / 20 is divided in float so that it matches the stored values exactly under EXPECT_EQ.
        for (int j = 0; j <= 20; ++j) expected.push_back(static_cast<float>(j) / 20.0f);
        expected.push_back(1.0f);
        expected.push_back(0.0f);
        EXPECT_EQ(v, expected);
        for (const SceneVertex& vertex : strip) ExpectNormal(vertex, 0.0f, 1.0f, 0.0f);
    }
}

TEST_F(SceneGeometry, GroundPatchTextureGroupsAndShadowNormals)
{
    struct Case {
        int buffer;
        std::vector<std::pair<float, float>> group;  // (u, v) repeating
        float normalY;
    };
    const Case cases[] = {
        {0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 1.0f},
        {11, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 1.0f},
        {12, {{0, 0.25f}, {0, 0}, {0, 0.25f}, {0, 0}, {1, 0.25f}, {1, 0}}, 1.0f},
        {13, {{0, 0.25f}, {0, 0}, {0, 0.25f}, {0, 0}, {1, 0.25f}, {1, 0}}, 1.0f},
        {14, {{0, 0.5f}, {0, 0.25f}, {1, 0.5f}, {1, 0.25f}}, 0.0f},  // shadows: zero normal
        {15, {{0, 0.5f}, {0, 0.25f}, {1, 0.5f}, {1, 0.25f}}, 0.0f},
    };
    for (const Case& c : cases) {
        const std::vector<SceneVertex> strip = ReadVertices(rig.scene.groundPatchBuffers[c.buffer]);
        for (size_t i = 0; i < strip.size(); ++i) {
            // The (u, v) group repeats along the strip: 48 vertices hold 12 groups of 4, 594 hold
            // 99 groups of 6, and 40 hold 10 groups of 4.
            const auto& uv = c.group[i % c.group.size()];
            // ASSERT ends the test at the first mismatch, so one wrong layout reports one failure
            // rather than hundreds.
            ASSERT_EQ(strip[i].u, uv.first) << c.buffer << " " << i;
            ASSERT_EQ(strip[i].v, uv.second) << c.buffer << " " << i;
            ExpectNormal(strip[i], 0.0f, c.normalY, 0.0f);
        }
    }
}

TEST_F(SceneGeometry, DistancePostParts)
{
    const auto post = [&](int part) { return ReadVertices(rig.scene.distancePostBuffers[part]); };
    ExpectVertex(post(0)[0], 0.0f, 0.01f, 0.0f, 0.9355f, 0.5625f);
    ExpectVertex(post(0)[5], -0.1f, -0.02f, -0.1f, 0.873f, 0.625f);  // closes the fan

    // Panel 2: front quad, then the same corners 2, 3, 0, 1 facing back.
    const std::vector<SceneVertex> panel = post(2);
    // The probed vertices, front and back, all carry the same (u, v).
    ExpectVertex(panel[0], -0.007f, 0.0f, 0.0f, 0.6719f, 0.5078f);
    ExpectVertex(panel[3], 0.007f, 0.07f, 0.0f, 0.6719f, 0.5078f);
    ExpectVertex(panel[4], 0.007f, 0.0f, 0.0f, 0.6719f, 0.5078f);
    ExpectNormal(panel[0], 0.0f, 0.0f, -1.0f);
    // Front faces take the normal -z and the back copies take +z.
    ExpectNormal(panel[7], 0.0f, 0.0f, 1.0f);

    // The board's levels: heights 0.07, 0.0775554, 0.0895656.
    const std::vector<SceneVertex> lower = post(4);
    EXPECT_FLOAT_EQ(lower[0].y, 0.07f);
    EXPECT_FLOAT_EQ(lower[1].y, 0.0775554f);
    EXPECT_FLOAT_EQ(lower[0].u, 0.6621f);
    EXPECT_FLOAT_EQ(lower[1].v, 0.6875f);
    ExpectNormal(lower[4], 1.0f, 0.0f, 0.0f);  // face QR
    // The first vertex of part 8 sits at the third board level.
    EXPECT_FLOAT_EQ(post(8)[0].y, 0.0895656f);

    // Thirds taken as 0.3333 and 0.6667 put the cut near Q just off x = 0.
    const std::vector<SceneVertex> three = post(7);
    // Vertices 6 and 8 both carry the cut near Q, so the off-zero x appears twice.
    EXPECT_FLOAT_EQ(three[6].x, 1.0294631e-06f);
    EXPECT_FLOAT_EQ(three[8].x, 1.0294631e-06f);
    EXPECT_FLOAT_EQ(three[4].v, 0.6263f);
    EXPECT_FLOAT_EQ(three[11].v, 0.5581f);
    // Two cells: QR is cut at z = 0; RP's cut lies on the +z side.
    const std::vector<SceneVertex> two = post(6);
    EXPECT_EQ(two[10].z, 0.0f);
    // Vertex 10 lies on QR's cut and vertex 18 on RP's.
    EXPECT_GT(two[18].z, 0.0f);
    EXPECT_FLOAT_EQ(post(5)[3].v, 0.51f);
}

TEST_F(SceneGeometry, LogoQuads)
{
    struct Case {
        IDirect3DVertexBuffer8* buffer;
        float x, y, u, vLower, vUpper;
    };
    const Case cases[] = {
        {rig.scene.titleLogoBuffer, 0.2f, 0.0598f, 0.666f, 0.7949f, 0.0f},
        {rig.scene.quitLogoBuffer, 0.166f, 0.0111f, 0.5507f, 0.9688f, 0.8203f},
    };
    // Each logo is a quad at z = 1, centred on the origin, with half-extents x and y. Its vertices
    // run bottom-left, top-left, bottom-right, top-right for a two-triangle strip. u runs from 0
    // to the case's u, and v from vLower at the bottom to vUpper at the top.
    for (const Case& c : cases) {
        const std::vector<SceneVertex> q = ReadVertices(c.buffer);
        ExpectVertex(q[0], -c.x, -c.y, 1.0f, 0.0f, c.vLower);
        ExpectVertex(q[1], -c.x, c.y, 1.0f, 0.0f, c.vUpper);
        ExpectVertex(q[2], c.x, -c.y, 1.0f, c.u, c.vLower);
        ExpectVertex(q[3], c.x, c.y, 1.0f, c.u, c.vUpper);
        for (const SceneVertex& v : q) ExpectNormal(v, 0.0f, 1.0f, 0.0f);
    }
}

TEST_F(SceneGeometry, SetHorizonHeightMovesOnlyY)
{
    const std::vector<SceneVertex> before = ReadVertices(rig.scene.horizonFanBuffer);
    SetHorizonHeight(rig.scene.horizonFanBuffer, -3.5f);
    const std::vector<SceneVertex> lowered = ReadVertices(rig.scene.horizonFanBuffer);
    // Every vertex moves to the new y; copying the old y back and comparing bytes shows that
    // nothing else changed.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(lowered[i].y, -3.5f) << i;
        SceneVertex moved = lowered[i];
        moved.y = before[i].y;
        EXPECT_EQ(std::memcmp(&moved, &before[i], sizeof moved), 0) << i;
    }
    // Height 0 restores the buffer byte for byte, since the fan was built at y = 0.
    SetHorizonHeight(rig.scene.horizonFanBuffer, 0.0f);
    const std::vector<SceneVertex> restored = ReadVertices(rig.scene.horizonFanBuffer);
    EXPECT_EQ(std::memcmp(restored.data(), before.data(), before.size() * sizeof(SceneVertex)), 0);
    SetHorizonHeight(nullptr, 1.0f);  // no horizon built: nothing to move
}

TEST(MakeIdentityMatrix, IgnoresItsArgument)
{
    D3DMATRIX m;
    for (auto& row : m.m) {
        // Filling the argument with NaNs shows that none of its values reach the result.
        for (float& e : row) e = std::numeric_limits<float>::quiet_NaN();
    }
    m = MakeIdentityMatrix(m);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(m.m[r][c], r == c ? 1.0f : 0.0f) << r << c;
    }
}

TEST_F(SceneGeometry, DrawLogoOverlaysDrawsTheShownQuadsWithIdentityTransforms)
{
    struct Case {
        bool title, quit;
        std::vector<const IDirect3DVertexBuffer8*> drawn;
    };
    const Case cases[] = {
        {false, false, {}},
        {true, false, {rig.scene.titleLogoBuffer}},
        {false, true, {rig.scene.quitLogoBuffer}},
        {true, true, {rig.scene.titleLogoBuffer, rig.scene.quitLogoBuffer}},
    };
    const D3DMATRIX identity = MakeIdentityMatrix(D3DMATRIX{});
    for (const Case& c : cases) {
        ClearRecordedCalls(rig.device);
        EXPECT_EQ(DrawLogoOverlays(rig.device, rig.scene, c.title, c.quit), S_OK);
        std::vector<const IDirect3DVertexBuffer8*> drawn;
        int identityTransforms = 0;
        for (const RecordedCall& call : RecordedCalls(rig.device)) {
            if (call.name == "DrawPrimitive") {
                drawn.push_back(call.stream);
                // Each logo is one triangle-strip draw of two triangles, made with the world
                // transform at identity.
                EXPECT_EQ(call.args[0], uint64_t(D3DPT_TRIANGLESTRIP));
                EXPECT_EQ(call.args[2], 2u);
                EXPECT_EQ(std::memcmp(&call.world, &identity, sizeof identity), 0);
            }
            // Only view and world transforms are counted. Each drawn logo must set both to
            // identity, which gives two per draw and none when nothing is shown.
            if (call.name == "SetTransform" && (call.args[0] == D3DTS_VIEW || call.args[0] == D3DTS_WORLD)) {
                ++identityTransforms;
                for (int e = 0; e < 16; ++e) {
                    // The recorded arguments hold the sixteen matrix floats in row order as
                    // FloatToStateBits bit patterns, so the comparison is exact.
                    EXPECT_EQ(call.args[1 + e], FloatToStateBits((&identity._11)[e]));
                }
            }
        }
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(identityTransforms, 2 * static_cast<int>(c.drawn.size()));
    }
}
