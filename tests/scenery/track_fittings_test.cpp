/*
 * Tests DrawTrackFittings, which places the marker and buffer-stop meshes on a track tile of the
 * camera window. Each placement is traced by mapping model points through the recorded world
 * transform of a draw. The file also tests the window samplers SampleTrackBandQuad,
 * SampleTerrainPatch3x3 and GetTerrainVertex against the fixture's TestGridPoint grid, including
 * clamping of bad indices. SetUp builds the object meshes and then clears the recorded calls, so
 * each test sees only the calls its own draws make.
 */
#include "core/angles.h"
#include "tests/scenery/scenery_fixture.h"

namespace {

constexpr float EPS = 1e-4f;
// A section s maps to window column s - S + N; for example S + 4 gives column N + 4.
constexpr int32_t S = TEST_CAMERA_SECTION, N = TEST_DRAW_DISTANCE;

class TrackFittings : public SceneryDevice {
protected:
    void SetUp() override
    {
        SceneryDevice::SetUp();
        ASSERT_EQ(BuildObjectMeshes(device), S_OK);
        ClearRecordedCalls(device);
    }
    void Draw(int32_t code, int32_t lane, int32_t section, float heading)
    {
        DrawTrackFittings(device, world, camera, code, lane, section, heading, TEST_DRAW_DISTANCE);
    }
};

// The marker's anchor: 0.375 in from one end of the tile along the track,
// 0.0366 in from one edge of the lane, at 0.375 of that edge's rise.
TEST_F(TrackFittings, MarkersStandNearTheirCornerTurnedOntoTheTrack)
{
    // Section S + 4 lands on column N + 4, the column whose tile quad gives the expected corners.
    const int32_t lane = 2, section = S + 4, column = N + 4;
    const QuadCorners q = SampleTrackTileQuad(lane, column);
    struct Case {
        int32_t code;
        float heading;
        D3DXVECTOR3 anchor;
        D3DXVECTOR3 modelPlusZ;  // where the model's +z axis points in plan
    };
    const Case cases[] = {
        {38, 0, D3DXVECTOR3(q.c2.x - 0.0366f, q.c2.y + 0.375f * (q.c3.y - q.c2.y), q.c2.z + 0.375f), D3DXVECTOR3(0, 0, -1)},
        {39, 0, D3DXVECTOR3(q.c3.x - 0.0366f, q.c3.y - 0.375f * (q.c3.y - q.c2.y), q.c3.z - 0.375f), D3DXVECTOR3(0, 0, -1)},
        {40, 0, D3DXVECTOR3(q.c0.x + 0.0366f, q.c0.y + 0.375f * (q.c1.y - q.c0.y), q.c0.z + 0.375f), D3DXVECTOR3(0, 0, 1)},
        // Heading pi/2: the track runs along -x, across it along +z.
        {41, HALF_TURN / 2, D3DXVECTOR3(q.c1.x + 0.375f, q.c1.y - 0.375f * (q.c1.y - q.c0.y), q.c1.z + 0.0366f), D3DXVECTOR3(-1, 0, 0)},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(device);
        Draw(c.code, lane, section, c.heading);
        // Every marker code draws the same four meshes, A9 to A12, in that order.
        EXPECT_EQ(DrawnSlots(), (std::vector<std::string>{"A9", "A10", "A11", "A12"})) << c.code;
        const RecordedCall& plate = *DrawOf("A9");
        // The plate's model origin must land on the anchor, and its +z axis on the listed plan
        // direction.
        const D3DXVECTOR3 origin = Place(plate, D3DXVECTOR3(0, 0, 0));
        ExpectNear(origin, c.anchor);
        const D3DXVECTOR3 z = Place(plate, D3DXVECTOR3(0, 0, 1));
        ExpectNear(D3DXVECTOR3(z.x - origin.x, z.y - origin.y, z.z - origin.z), c.modelPlusZ);
        // Culling is switched off for the marker and then restored to CCW.
        EXPECT_EQ(StateHistory(D3DRS_CULLMODE), (std::vector<DWORD>{D3DCULL_NONE, D3DCULL_CCW})) << c.code;
    }
}

TEST_F(TrackFittings, BufferStopStandsOnTheDiagonalsMiddle)
{
    // Section S - 3 maps to column N - 3.
    const QuadCorners q = SampleTrackTileQuad(5, N - 3);
    for (int32_t code : {48, 49}) {
        ClearRecordedCalls(device);
        Draw(code, 5, S - 3, 0);
        EXPECT_EQ(DrawnSlots(), (std::vector<std::string>{"A50", "A51", "A52", "A53", "A59", "A60", "A54", "A55",
                                                          "A56", "A57", "A58"}));
        const RecordedCall& rail = *DrawOf("A50");
        // The rail's origin is the midpoint of corners c0 and c3.
        ExpectNear(Place(rail, D3DXVECTOR3(0, 0, 0)),
                   D3DXVECTOR3((q.c0.x + q.c3.x) / 2, (q.c0.y + q.c3.y) / 2, (q.c0.z + q.c3.z) / 2));
        // 48 runs toward the tile's end, 49 toward its start.
        EXPECT_NEAR(Place(rail, D3DXVECTOR3(0, 0, 0.5f)).z - Place(rail, D3DXVECTOR3(0, 0, 0)).z, code == 48 ? 0.5f : -0.5f, EPS);
        // Culling is off for the open outlines only.
        EXPECT_EQ(StateHistory(D3DRS_CULLMODE), (std::vector<DWORD>{D3DCULL_NONE, D3DCULL_CCW}));
        // Only the two cull-mode sets happen. The second of the two transforms restores the
        // fixture's world matrix, compared element by element through FloatToStateBits.
        EXPECT_EQ(CallsNamed(device, "SetRenderState").size(), 2u);
        const auto transforms = CallsNamed(device, "SetTransform");
        ASSERT_EQ(transforms.size(), 2u);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(transforms.back()->args[1 + i], static_cast<uint64_t>(FloatToStateBits(world.m[i / 4][i % 4])));
    }
}

TEST_F(TrackFittings, OtherCodesAndTilesOutsideTheWindowDrawNothing)
{
    // Codes outside 38 to 41 and 48 to 49 draw nothing.
    for (int32_t code : {0, 1, 37, 42, 47, 50}) Draw(code, 2, S, 0);
    Draw(38, 6, S, 0);       // no such lane
    Draw(48, -1, S, 0);
    Draw(48, 2, S + N, 0);   // column 2N: no whole tile
    // S - N - 1 maps to column -1.
    Draw(48, 2, S - N - 1, 0);
    // Not a single call is recorded, not even a state or transform set.
    EXPECT_TRUE(RecordedCalls(device).empty());
}

// The samplers of the camera window, against the fixture's grid.
TEST_F(TrackFittings, BandQuadsPatchesAndGridPoints)
{
    // Column N + 2, so c + 1 stays inside the window.
    const int32_t c = N + 2;
    const QuadCorners band8 = SampleTrackBandQuad(8, c);
    // Band 8 starts on grid row 12. Its c3 lies halfway between rows 12 and 13 in x and y at the
    // next column, keeping row 12's z.
    ExpectNear(band8.c0, TestGridPoint(12, c));
    ExpectNear(band8.c3, D3DXVECTOR3((TestGridPoint(12, c + 1).x + TestGridPoint(13, c + 1).x) / 2,
                                     (TestGridPoint(12, c + 1).y + TestGridPoint(13, c + 1).y) / 2, TestGridPoint(12, c + 1).z));
    const QuadCorners band3 = SampleTrackBandQuad(3, c), band4 = SampleTrackBandQuad(4, c);
    ExpectNear(band3.c2, TestGridPoint(10, c));
    ExpectNear(band3.c3, TestGridPoint(10, c + 1));
    ExpectNear(GetTerrainVertex(10, c), band4.c0);
    const PatchPoints3x3 patch = SampleTerrainPatch3x3(1, c);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const D3DXVECTOR3 g = TestGridPoint(i, c - 1 + j);
            // Patch 1 covers rows 0 to 2 and columns c - 1 to c + 1, each raised by 0.001.
            ExpectNear(patch.p[3 * i + j], D3DXVECTOR3(g.x, g.y + 0.001f, g.z));
        }
    // Indices from a bad record stay inside the window.
    ExpectNear(SampleTrackBandQuad(40, c).c0, band8.c0);
    ExpectNear(SampleTerrainPatch3x3(-7, c).p[0], patch.p[0]);
    ExpectNear(GetTerrainVertex(99, -5), TestGridPoint(20, 0));
}

}  // namespace
