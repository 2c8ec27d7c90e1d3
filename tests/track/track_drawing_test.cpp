/*
 * Checks SampleTrackTileQuad's corner positions and DrawTrackTile's three layer draws: their
 * textures, buffers, heights above the quad, corner UVs, and when the fittings callback runs. The
 * fixture fills the camera window with a linear grid, so every expected coordinate can be worked
 * out by hand. It binds the route and window tables and wires recording-device buffers and
 * textures into a TrackDrawContext. RecordFittings stores each fittings callback in a file-scope
 * vector, together with the number of device calls already recorded. That count lets a test place
 * the callback before the first DrawPrimitive. Recorded calls and fittings are cleared after setup
 * and before each case, so only the code under test is counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "route/camera_window.h"
#include "route/track_drawing.h"
#include "tests/common/recording_device.h"
#include "tests/track/unlockable_buffer.h"

namespace {

// SetCode maps window entry e to route section 500 - 55 + e = 445 + e, so entry 30 is section 475.
constexpr int32_t kCameraSection = 500;
constexpr int32_t kDrawDistance = 55;

struct FittingsCall {
    int32_t code;
    int32_t lane;
    int32_t section;
    float midHeading;
    size_t callsBefore;  // device calls recorded when the fittings were drawn
};
// Cleared in SetUp and again before each table case, so its size counts the callbacks of one
// DrawTrackTile call.
std::vector<FittingsCall> fittingsCalls;

// Matches the type of context.drawFittings; the matrix, the view and the last integer are ignored.
void RecordFittings(IDirect3DDevice8* device, D3DMATRIX, ViewState, int32_t code, int32_t lane, int32_t section,
                    float midHeading, int32_t)
{
    fittingsCalls.push_back({code, lane, section, midHeading, RecordedCalls(device).size()});
}

// Grid row q at x = q, entry e at z = e; track-bed row t at height t + 10 e.
class TrackDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before any table is touched if the recording device
        // could not be created.
        ASSERT_NE(gpu.device, nullptr);
        // Grid y is -50 and never appears in any expected value, so tile heights come from the
        // track-bed table alone.
        for (int32_t q = 0; q < WINDOW_ROWS; ++q)
            for (int32_t e = 0; e < WINDOW_ENTRIES; ++e)
                window->windowGrid[q][e] = D3DXVECTOR3(static_cast<float>(q), -50.0f, static_cast<float>(e));
        for (int32_t t = 0; t < WINDOW_TRACKBED_ROWS; ++t)
            for (int32_t e = 0; e < WINDOW_ENTRIES; ++e) window->windowTrackbed[t][e] = t + 10.0f * e;
        // TearDown binds nullptr again, so the bound tables do not outlive this fixture's route
        // and window.
        BindTrackTables(route.get(), window.get());

        context.device = gpu.device;
        context.view.mode = VIEW_OUTSIDE;
        context.view.section = kCameraSection;
        context.drawDistance = kDrawDistance;
        // One tile quad fills four vertices, so A and B hold exactly one quad; C is given eight.
        context.tileLayerBuffers[TILE_BUFFER_C] = gpu.Buffer(8);
        context.tileLayerBuffers[TILE_BUFFER_A] = gpu.Buffer(4);
        context.tileLayerBuffers[TILE_BUFFER_B] = gpu.Buffer(4);
        // Slot 0 stays null because code tables use slot 0 to mean the blank texture.
        for (int32_t n = 1; n < TRACK_TEXTURE_SLOTS; ++n) {
            context.trackTexturesA[n] = gpu.Texture();
            context.trackTexturesB[n] = gpu.Texture();
            context.trackTexturesC[n] = gpu.Texture();
        }
        context.blankTexture = gpu.Texture();
        context.drawFittings = RecordFittings;
        fittingsCalls.clear();
        // Clearing here keeps the buffer and texture creation calls out of every test's recorded
        // calls.
        ClearRecordedCalls(gpu.device);
    }
    void TearDown() override { BindTrackTables(nullptr, nullptr); }

    // The entry is relative to the start of the draw window, not a route section.
    void SetCode(int32_t lane, int32_t entry, int32_t code)
    {
        route->laneCodes[lane][kCameraSection - kDrawDistance + entry] = code;
    }

    RecordingDevice gpu{320, 240};
    std::unique_ptr<RouteModel> route = std::make_unique<RouteModel>();
    std::unique_ptr<CameraWindow> window = std::make_unique<CameraWindow>();
    TrackDrawContext context{};
};

// UV pairs for corners c0 to c3 under each of four patterns; pattern 0 gives c0 (0,1), c1 (0,0),
// c2 (1,1), c3 (1,0).
constexpr float kPatterns[4][4][2] = {
    {{0, 1}, {0, 0}, {1, 1}, {1, 0}},
    {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
    {{1, 1}, {1, 0}, {0, 1}, {0, 0}},
    {{1, 0}, {1, 1}, {0, 0}, {0, 1}},
};

}  // namespace

// Lane L's quad spans x 8.5 + 0.5 L to 9 + 0.5 L, and each edge's track-bed row is its x minus 8.
// Lane 2 at entry 7 is a worked case: c0.x is 9.5, its bed row is 1.5, and c0.y is 1.5 + 10 * 7 =
// 71.5. The c1 corner sits one entry further on, at z 8 with y 81.5.
TEST_F(TrackDrawingTest, SampleTrackTileQuadTakesTheLanesHalfRows)
{
    struct Case {
        int32_t lane;
        float lowerX, lowerBed;  // x and track-bed row of the lower edge
        float upperX, upperBed;
    };
    const Case cases[] = {
        {0, 8.5f, 0.5f, 9.0f, 1.0f},
        {1, 9.0f, 1.0f, 9.5f, 1.5f},
        {2, 9.5f, 1.5f, 10.0f, 2.0f},
        {3, 10.0f, 2.0f, 10.5f, 2.5f},
        {4, 10.5f, 2.5f, 11.0f, 3.0f},
        {5, 11.0f, 3.0f, 11.5f, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane);
        const QuadCorners q = SampleTrackTileQuad(c.lane, 7);
        EXPECT_EQ(q.c0.x, c.lowerX);
        EXPECT_EQ(q.c0.y, c.lowerBed + 70.0f);
        EXPECT_EQ(q.c0.z, 7.0f);
        EXPECT_EQ(q.c1.x, c.lowerX);
        EXPECT_EQ(q.c1.y, c.lowerBed + 80.0f);
        EXPECT_EQ(q.c1.z, 8.0f);
        EXPECT_EQ(q.c2.x, c.upperX);
        EXPECT_EQ(q.c2.y, c.upperBed + 70.0f);
        EXPECT_EQ(q.c3.x, c.upperX);
        EXPECT_EQ(q.c3.z, 8.0f);
    }
}

// Each code picks one texture slot for layers A and B, another for layer C, a UV pattern for each,
// and whether fittings are drawn. Layers are drawn in the order A, B, C, lifted 0.0225, 0.0125 and
// 0.01 above the quad.
TEST_F(TrackDrawingTest, DrawTrackTileTextureTable)
{
    struct Case {
        int32_t code;
        int32_t slotAB;  // 0: blank texture
        int32_t slotC;
        int32_t patternAB;
        int32_t patternC;
        bool fittings;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, false},
        {16, 0, 5, 2, 2, false},
        {40, 11, 12, 2, 1, true},
        {44, 13, 15, 2, 3, false},
        {47, 14, 19, 2, 0, false},
        {48, 20, 20, 0, 0, true},
        {49, 20, 20, 1, 1, true},
    };
    const int32_t lane = 2;
    const int32_t entry = 30;
    const int32_t section = kCameraSection - kDrawDistance + entry;
    // Set so the test can check that the fittings callback receives the section's mid heading.
    route->sectionHeadings[section].mid = 0.75f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        SetCode(lane, entry, c.code);
        ClearRecordedCalls(gpu.device);
        fittingsCalls.clear();
        ASSERT_EQ(DrawTrackTile(context, lane, entry), S_OK);

        const auto draws = gpu.Draws();
        ASSERT_EQ(draws.size(), 3u);
        struct Layer {
            TileLayerBuffer buffer;
            IDirect3DTexture8* texture;
            float lift;
            int32_t pattern;
        };
        const Layer layers[3] = {
            {TILE_BUFFER_A, c.slotAB ? context.trackTexturesA[c.slotAB] : context.blankTexture, 0.0225f, c.patternAB},
            {TILE_BUFFER_B, c.slotAB ? context.trackTexturesB[c.slotAB] : context.blankTexture, 0.0125f, c.patternAB},
            {TILE_BUFFER_C, context.trackTexturesC[c.slotC], 0.01f, c.patternC},
        };
        const QuadCorners quad = SampleTrackTileQuad(lane, entry);
        const D3DXVECTOR3 corners[4] = {quad.c0, quad.c1, quad.c2, quad.c3};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "layer " << "ABC"[k]);
            const RecordedCall& draw = *draws[k];
            // A triangle strip of two primitives from vertex 0 uses the four quad corners.
            EXPECT_EQ(draw.args, (std::vector<uint64_t>{D3DPT_TRIANGLESTRIP, 0, 2}));
            EXPECT_EQ(draw.texture, layers[k].texture);
            EXPECT_EQ(draw.stream, context.tileLayerBuffers[layers[k].buffer]);
            // Each recorded vertex is 8 floats: position, a (0, 1, 0) normal, then u and v.
            ASSERT_EQ(draw.vertices.size(), 4u * 8u);
            for (int i = 0; i < 4; ++i) {
                const float* v = &draw.vertices[i * 8];
                EXPECT_EQ(v[0], corners[i].x);
                EXPECT_EQ(v[1], corners[i].y + layers[k].lift);
                EXPECT_EQ(v[2], corners[i].z);
                EXPECT_EQ(v[3], 0.0f);
                EXPECT_EQ(v[4], 1.0f);
                EXPECT_EQ(v[5], 0.0f);
                EXPECT_EQ(v[6], kPatterns[layers[k].pattern][i][0]);
                EXPECT_EQ(v[7], kPatterns[layers[k].pattern][i][1]);
            }
        }

        if (c.fittings) {
            ASSERT_EQ(fittingsCalls.size(), 1u);
            EXPECT_EQ(fittingsCalls[0].code, c.code);
            EXPECT_EQ(fittingsCalls[0].lane, lane);
            EXPECT_EQ(fittingsCalls[0].section, section);
            EXPECT_EQ(fittingsCalls[0].midHeading, 0.75f);
            // Before any layer is drawn.
            size_t firstDraw = 0;
            while (RecordedCalls(gpu.device)[firstDraw].name != "DrawPrimitive") ++firstDraw;
            EXPECT_LE(fittingsCalls[0].callsBefore, firstDraw);
        } else {
            EXPECT_TRUE(fittingsCalls.empty());
        }
    }
}

// Codes 0, 50, -3 and 1000 have no track. Out-of-window tiles are also tried: entry 2N and lanes
// -1 and 6. They must return S_OK with no draw, no fittings, and layer A's vertices left as they
// were.
TEST_F(TrackDrawingTest, DrawTrackTileWithNoTrackLocksAndDrawsNothing)
{
    const std::vector<SceneVertex> before = RecordingDevice::Vertices(context.tileLayerBuffers[TILE_BUFFER_A]);
    for (const int32_t code : {0, 50, -3, 1000}) {
        SetCode(4, 12, code);
        EXPECT_EQ(DrawTrackTile(context, 4, 12), S_OK);
    }
    // Lanes and entries outside the window draw nothing either.
    SetCode(0, 2 * kDrawDistance, 1);
    EXPECT_EQ(DrawTrackTile(context, 0, 2 * kDrawDistance), S_OK);
    EXPECT_EQ(DrawTrackTile(context, -1, 5), S_OK);
    EXPECT_EQ(DrawTrackTile(context, 6, 5), S_OK);
    EXPECT_TRUE(gpu.Draws().empty());
    EXPECT_TRUE(fittingsCalls.empty());
    const std::vector<SceneVertex> after = RecordingDevice::Vertices(context.tileLayerBuffers[TILE_BUFFER_A]);
    EXPECT_EQ(after[0].y, before[0].y);
    EXPECT_EQ(after[3].u, before[3].u);
}

TEST_F(TrackDrawingTest, DrawTrackTileAtTheLastEntryReachesTheWindowEdge)
{
    // With kDrawDistance 55, last is 109, so the tile's c1 edge reads entry 110 at the far edge of
    // the window.
    const int32_t last = 2 * kDrawDistance - 1;
    SetCode(5, last, 1);
    ASSERT_EQ(DrawTrackTile(context, 5, last), S_OK);
    const auto draws = gpu.Draws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0]->vertices[1 * 8 + 2], static_cast<float>(2 * kDrawDistance));  // c1 at entry 2N
    EXPECT_EQ(draws[0]->vertices[0 * 8 + 2], static_cast<float>(last));
}

TEST_F(TrackDrawingTest, DrawTrackTileStopsAtALayerThatCannotBeLocked)
{
    // The stack buffer's Release does nothing, so the context cannot free it.
    UnlockableBuffer broken(4);
    context.tileLayerBuffers[TILE_BUFFER_B] = &broken;
    // Code 48 draws fittings when it succeeds. An empty fittingsCalls below therefore shows that
    // the lock failure returns before the callback runs.
    SetCode(1, 3, 48);
    const std::vector<SceneVertex> before = RecordingDevice::Vertices(context.tileLayerBuffers[TILE_BUFFER_C]);
    EXPECT_EQ(DrawTrackTile(context, 1, 3), E_FAIL);
    EXPECT_TRUE(gpu.Draws().empty());
    EXPECT_TRUE(fittingsCalls.empty());
    // Layer A was already written; layer C was not reached.
    EXPECT_EQ(RecordingDevice::Vertices(context.tileLayerBuffers[TILE_BUFFER_A])[0].y,
              SampleTrackTileQuad(1, 3).c0.y + 0.0225f);
    EXPECT_EQ(RecordingDevice::Vertices(context.tileLayerBuffers[TILE_BUFFER_C])[0].y, before[0].y);
}
