#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "route/camera_window.h"
#include "route/track_pose.h"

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
