#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "route/camera_window.h"
#include "route/track_pose.h"
#include "tests/common/recording_device.h"
#include "tests/track/unlockable_buffer.h"

namespace {

constexpr int32_t kCameraSection = 1000;

// A level, straight route whose terrain heights tell row and section apart.
class CameraWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t r = 0; r < TERRAIN_ROWS; ++r)
            for (int32_t s = 0; s < ROUTE_SECTIONS; ++s) route->terrainHeights[r][s] = HeightOf(r, s);
        BindTrackTables(route.get(), window.get());
    }
    void TearDown() override { BindTrackTables(nullptr, nullptr); }

    static float HeightOf(int32_t row, int32_t section) { return 100.0f * row + 0.5f * (section % 200); }

    static ViewState Camera(int32_t lane, float lateralOffset, int32_t section, float fraction)
    {
        ViewState v{};
        v.mode = VIEW_OUTSIDE;
        v.lane = lane;
        v.lateralOffset = lateralOffset;
        v.section = section;
        v.fraction = fraction;
        return v;
    }

    const D3DXVECTOR3& Grid(int32_t row, int32_t entry) const { return window->windowGrid[row][entry]; }

    std::unique_ptr<RouteModel> route = std::make_unique<RouteModel>();
    std::unique_ptr<CameraWindow> window = std::make_unique<CameraWindow>();
};

}  // namespace

TEST_F(CameraWindowTest, LayCameraWindowOnStraightLevelTrack)
{
    const int32_t n = 55;
    const float f = 0.25f;
    LayCameraWindow(Camera(2, 0.0f, kCameraSection, f), n);
    for (int32_t e = 0; e <= 2 * n; ++e) {
        const int32_t s = kCameraSection - n + e;
        for (int32_t q = 0; q < WINDOW_ROWS; ++q) {
            SCOPED_TRACE(testing::Message() << "row " << q << " entry " << e);
            ASSERT_EQ(Grid(q, e).x, q - 9.75f);
            ASSERT_EQ(Grid(q, e).y, HeightOf(q, s));
            ASSERT_EQ(Grid(q, e).z, e - n - f);
        }
        for (int32_t t = 0; t < WINDOW_TRACKBED_ROWS; ++t) ASSERT_EQ(window->windowTrackbed[t][e], HeightOf(21 + t, s));
    }
}

TEST_F(CameraWindowTest, LayCameraWindowOnASlopeAdvancesByThePlanLength)
{
    route->sectionPitches[kCameraSection + 3].mid = 0.1f;  // ahead: the step into entry N + 4
    route->sectionPitches[kCameraSection - 2].mid = 0.1f;  // behind: the step back to entry N - 2
    route->sectionPitches[kCameraSection] = SectionAngles{0.05f, 0.05f, 0.0f};
    const int32_t n = 80;
    LayCameraWindow(Camera(2, 0.0f, kCameraSection, 0.5f), n);
    const float slopeStep = std::cos(0.1f);
    EXPECT_EQ(Grid(10, n + 4).z - Grid(10, n + 3).z, slopeStep);
    EXPECT_EQ(Grid(10, n + 3).z - Grid(10, n + 2).z, 1.0f);
    EXPECT_EQ(Grid(10, n - 1).z - Grid(10, n - 2).z, slopeStep);
    // The camera's own distance into its section is shortened in plan too.
    EXPECT_EQ(Grid(10, n).z, -(std::cos(0.05f) * 0.5f));
    // Heights are the terrain's own, however the plan is laid.
    EXPECT_EQ(Grid(3, n + 4).y, HeightOf(3, kCameraSection + 4));
}

TEST_F(CameraWindowTest, LayCameraWindowFollowsTheHeadingOfEachSection)
{
    // The camera's section starts at heading 0.5 and turns by 0.02; the next one runs at its own mid heading.
    route->sectionHeadings[kCameraSection] = SectionAngles{0.51f, 0.5f, 0.02f};
    route->sectionHeadings[kCameraSection + 1] = SectionAngles{0.53f, 0.52f, 0.02f};
    const int32_t n = 60;
    const float lateral = (2.5f - 4.0f) * 0.5f - 0.1f;
    LayCameraWindow(Camera(4, 0.1f, kCameraSection, 0.0f), n);
    // At fraction 0 the centre line's start lies the lateral offset away along the section start's lateral axis.
    EXPECT_EQ(Grid(10, n).x, std::cos(0.5f) * lateral);
    EXPECT_EQ(Grid(10, n).z, std::sin(0.5f) * lateral);
    // Rows spread along the lateral axis of the section start.
    EXPECT_FLOAT_EQ(Grid(20, n).x - Grid(10, n).x, 10.0f * std::cos(0.5f));
    EXPECT_FLOAT_EQ(Grid(20, n).z - Grid(10, n).z, 10.0f * std::sin(0.5f));
    // The step ahead runs along the passed section's mid heading, (-sin h, cos h);
    // the new entry's rows along its own section's start heading.
    EXPECT_FLOAT_EQ(Grid(10, n + 1).x - Grid(10, n).x, -std::sin(0.51f));
    EXPECT_FLOAT_EQ(Grid(10, n + 1).z - Grid(10, n).z, std::cos(0.51f));
    EXPECT_FLOAT_EQ(Grid(0, n + 1).x - Grid(10, n + 1).x, -10.0f * std::cos(0.52f));
}

TEST_F(CameraWindowTest, LayCameraWindowForTracksideLanes)
{
    struct Case {
        int32_t lane;
        float lateral;
    };
    for (const Case& c : {Case{6, -1.75f - 0.3f}, Case{-1, 1.75f - 0.3f}}) {
        LayCameraWindow(Camera(c.lane, 0.3f, kCameraSection, 0.0f), 55);
        EXPECT_EQ(Grid(10, 55).x, c.lateral) << "lane " << c.lane;
        EXPECT_EQ(Grid(10, 55).z, 0.0f);
    }
}

TEST_F(CameraWindowTest, LayCameraWindowWritesOnlyTheEntriesOfItsDrawDistance)
{
    const D3DXVECTOR3 untouched(-1.0f, -2.0f, -3.0f);
    for (auto& row : window->windowGrid)
        for (auto& point : row) point = untouched;
    LayCameraWindow(Camera(2, 0.0f, kCameraSection, 0.0f), 77);
    EXPECT_EQ(Grid(10, 77).z, 0.0f);  // the camera's section is always entry N
    EXPECT_EQ(Grid(10, 154).z, 77.0f);
    EXPECT_EQ(Grid(10, 155).x, untouched.x);
    EXPECT_EQ(Grid(0, WINDOW_ENTRIES - 1).z, untouched.z);

    // A draw distance beyond the window's capacity is held to it.
    LayCameraWindow(Camera(2, 0.0f, kCameraSection, 0.0f), 500);
    EXPECT_EQ(Grid(10, MAX_DRAW_DISTANCE).z, 0.0f);
    EXPECT_EQ(Grid(10, WINDOW_ENTRIES - 1).z, static_cast<float>(MAX_DRAW_DISTANCE));
}

TEST_F(CameraWindowTest, LayCameraWindowNearTheRouteEndsReadsLevelStraightTrack)
{
    route->sectionHeadings[5] = SectionAngles{0.3f, 0.3f, 0.0f};
    LayCameraWindow(Camera(2, 0.0f, 5, 0.0f), 55);
    // Entries before section 0 step straight along +z at the height of section 0.
    EXPECT_EQ(Grid(10, 0).z - Grid(10, 1).z, -1.0f);
    EXPECT_EQ(Grid(10, 0).x, Grid(10, 1).x);
    EXPECT_EQ(Grid(7, 0).y, HeightOf(7, 0));
    EXPECT_EQ(window->windowTrackbed[2][0], HeightOf(23, 0));

    LayCameraWindow(Camera(2, 0.0f, ROUTE_SECTIONS - 3, 0.0f), 55);
    EXPECT_EQ(Grid(10, 110).z - Grid(10, 109).z, 1.0f);
    EXPECT_EQ(Grid(7, 110).y, HeightOf(7, ROUTE_SECTIONS - 1));
}

namespace {

// The scene buffers the window rewrites, filled with a mark that only the
// rewrite replaces.
class CameraWindowBufferTest : public CameraWindowTest {
protected:
    void SetUp() override
    {
        CameraWindowTest::SetUp();
        ASSERT_NE(gpu.device, nullptr);
        for (auto& strip : strips) strip = Marked(gpu.Buffer(TERRAIN_STRIP_VERTICES));
        for (int32_t j = 0; j < EARTH_PATCH_STRIPS; ++j) patches[j] = Marked(gpu.Buffer(EARTH_PATCH_VERTICES));
        patches[TRACKSIDE_STRIP_LOW] = Marked(gpu.Buffer(TRACKSIDE_STRIP_VERTICES));
        patches[TRACKSIDE_STRIP_HIGH] = Marked(gpu.Buffer(TRACKSIDE_STRIP_VERTICES));
        patches[TRACKSIDE_SHADOW_LOW] = Marked(gpu.Buffer(TRACKSIDE_SHADOW_VERTICES));
        patches[TRACKSIDE_SHADOW_HIGH] = Marked(gpu.Buffer(TRACKSIDE_SHADOW_VERTICES));
    }

    static IDirect3DVertexBuffer8* Marked(IDirect3DVertexBuffer8* buffer)
    {
        BYTE* data = nullptr;
        buffer->Lock(0, 0, &data, 0);
        auto* v = reinterpret_cast<SceneVertex*>(data);
        for (UINT i = 0; i < buffer->GetLength() / sizeof(SceneVertex); ++i)
            v[i] = {kMark, kMark, kMark, 0.0f, 1.0f, 0.0f, kMark, 0.5f};
        buffer->Unlock();
        return buffer;
    }

    static void ExpectAt(const SceneVertex& v, const D3DXVECTOR3& p)
    {
        EXPECT_EQ(v.x, p.x);
        EXPECT_EQ(v.y, p.y);
        EXPECT_EQ(v.z, p.z);
    }

    CameraWindowBuffers Buffers() const { return CameraWindowBuffers{strips, patches}; }

    static constexpr float kMark = 1234.5f;
    RecordingDevice gpu{320, 240};
    IDirect3DVertexBuffer8* strips[TERRAIN_STRIP_BUFFERS]{};
    IDirect3DVertexBuffer8* patches[GROUND_PATCH_BUFFERS]{};
};

}  // namespace

TEST_F(CameraWindowBufferTest, BuildCameraWindowRewritesTheTerrainStrips)
{
    route->sectionHeadings[kCameraSection + 2] = SectionAngles{0.2f, 0.1f, 0.2f};
    const int32_t n = 77;
    ASSERT_EQ(BuildCameraWindow(Camera(1, 0.1f, kCameraSection, 0.4f), n, 0.5f, Buffers()), S_OK);
    for (const int32_t e : {0, n + 2, 2 * n - 1}) {
        SCOPED_TRACE(testing::Message() << "strip " << e);
        const int32_t s = kCameraSection - n + e;
        const std::vector<SceneVertex> v = RecordingDevice::Vertices(strips[e]);
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t entry = e + side;
            // Points 1 and 2 are both row 0, points 22 and 23 both row 20.
            ExpectAt(v[2 + side], Grid(0, entry));
            for (int32_t q = 0; q < WINDOW_ROWS; ++q) ExpectAt(v[4 + 2 * q + side], Grid(q, entry));
            ExpectAt(v[46 + side], Grid(20, entry));
            // The ridges: 40 units beyond rows 0 and 20, at rows 26 and 27's heights.
            const D3DXVECTOR3& g0 = Grid(0, entry);
            const D3DXVECTOR3& g20 = Grid(20, entry);
            ExpectAt(v[side], D3DXVECTOR3(g0.x + 2.0f * (g0.x - g20.x), HeightOf(26, s + side),
                                          g0.z + 2.0f * (g0.z - g20.z)));
            ExpectAt(v[48 + side], D3DXVECTOR3(g20.x + 2.0f * (g20.x - g0.x), HeightOf(27, s + side),
                                               g20.z + 2.0f * (g20.z - g0.z)));
            for (int32_t i = side; i < TERRAIN_STRIP_VERTICES; i += 2) {
                EXPECT_EQ(v[i].u, static_cast<float>(s % 20 + side) / 20.0f);
                EXPECT_EQ(v[i].v, 0.5f);  // normals and v keep what the scene builder wrote
                EXPECT_EQ(v[i].ny, 1.0f);
            }
        }
    }
    // u runs 0 to 1 over 20 sections: section 19's strip ends at 1.0.
    const int32_t strip1019 = 1019 - (kCameraSection - n);
    EXPECT_EQ(RecordingDevice::Vertices(strips[strip1019])[1].u, 1.0f);
    EXPECT_EQ(RecordingDevice::Vertices(strips[strip1019 + 1])[0].u, 0.0f);
    // Only 2N strips are written.
    EXPECT_EQ(RecordingDevice::Vertices(strips[2 * n])[0].x, kMark);
}

TEST_F(CameraWindowBufferTest, BuildCameraWindowRewritesTheEarthPatchAndTracksideStrips)
{
    const int32_t n = 55;
    const float shadowFactor = 0.75f;
    ASSERT_EQ(BuildCameraWindow(Camera(2, 0.0f, kCameraSection, 0.0f), n, shadowFactor, Buffers()), S_OK);

    const std::vector<SceneVertex> earth = RecordingDevice::Vertices(patches[3]);
    ExpectAt(earth[0], Grid(4, n - 3));
    ExpectAt(earth[1], Grid(4, n - 2));
    ExpectAt(earth[2], Grid(5, n - 3));
    ExpectAt(earth[47], Grid(16, n - 2));
    EXPECT_EQ(earth[47].u, kMark);  // texture coordinates are not touched

    // Straight, level: row 8 at x = -1.75, row 9 at -0.75, row 11 at 1.25, row 12 at 2.25.
    const float lift = 0.1333f;
    const std::vector<SceneVertex> low = RecordingDevice::Vertices(patches[TRACKSIDE_STRIP_LOW]);
    const int32_t base = 6 * 49;  // the camera's entry
    const float row8 = HeightOf(8, kCameraSection);
    const float lowY = row8 + 0.4f * (HeightOf(9, kCameraSection) - row8);
    ExpectAt(low[base + 0], D3DXVECTOR3(-1.75f + 0.4f + 0.005f, lowY, 0.0f));
    ExpectAt(low[base + 1], D3DXVECTOR3(-1.75f + 0.4f + 0.005f, lowY + lift, 0.0f));
    ExpectAt(low[base + 2], D3DXVECTOR3(-1.75f + 0.4f, lowY, 0.0f));
    ExpectAt(low[base + 3], D3DXVECTOR3(-1.75f + 0.4f, lowY + lift, 0.0f));
    EXPECT_EQ(low[base + 4].z, 1.0f);
    EXPECT_EQ(low[0].z, -49.0f);
    EXPECT_EQ(low[TRACKSIDE_STRIP_VERTICES - 1].z, 50.0f);

    const std::vector<SceneVertex> high = RecordingDevice::Vertices(patches[TRACKSIDE_STRIP_HIGH]);
    EXPECT_EQ(high[base + 0].x, 2.25f - 0.4f - 0.005f);
    EXPECT_EQ(high[base + 2].x, 2.25f - 0.4f);

    const std::vector<SceneVertex> shadow = RecordingDevice::Vertices(patches[TRACKSIDE_SHADOW_LOW]);
    ExpectAt(shadow[20], D3DXVECTOR3(-1.75f + 0.4f, lowY + 0.0015f, 0.0f));
    ExpectAt(shadow[21], D3DXVECTOR3(-1.75f + 0.4f, lowY + 0.0015f, -(shadowFactor * lift)));
    EXPECT_EQ(shadow[22].z, 1.0f);
    EXPECT_EQ(shadow[0].z, -5.0f);
    EXPECT_EQ(shadow[TRACKSIDE_SHADOW_VERTICES - 2].z, 5.0f);
    EXPECT_EQ(RecordingDevice::Vertices(patches[TRACKSIDE_SHADOW_HIGH])[20].x, 2.25f - 0.4f);
}

TEST_F(CameraWindowBufferTest, BuildCameraWindowStopsAtABufferThatCannotBeLocked)
{
    UnlockableBuffer broken(TERRAIN_STRIP_VERTICES);
    strips[3] = &broken;
    EXPECT_EQ(BuildCameraWindow(Camera(2, 0.0f, kCameraSection, 0.0f), 55, 0.5f, Buffers()), E_FAIL);
    // The window is complete; strips before the failure hold this frame, later buffers the previous one.
    EXPECT_EQ(Grid(10, 110).z, 55.0f);
    EXPECT_EQ(RecordingDevice::Vertices(strips[2])[4].x, Grid(0, 2).x);
    EXPECT_EQ(RecordingDevice::Vertices(strips[4])[4].x, kMark);
    EXPECT_EQ(RecordingDevice::Vertices(patches[0])[0].x, kMark);

    // A buffer shorter than its vertex count is refused, not overrun.
    strips[3] = gpu.Buffer(TERRAIN_STRIP_VERTICES - 1);
    EXPECT_EQ(BuildCameraWindow(Camera(2, 0.0f, kCameraSection, 0.0f), 55, 0.5f, Buffers()), E_FAIL);
}
