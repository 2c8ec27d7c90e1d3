// The demo route in the build's run folder, loaded with the program's route
// code: the files describe the whole route in order, the codes and objects
// are what the readers rely on, the trains stand on track, and the track
// ends where a train cannot run off the route.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "route/route_check.h"
#include "route/route_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRunDir = fs::path(VARNHOLD_BINARY_DIR) / "run";

template <typename Record>
std::vector<Record> ReadRecords(const char* name)
{
    std::ifstream in(kRunDir / name, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(0u, bytes.size() % sizeof(Record)) << name;
    std::vector<Record> out(bytes.size() / sizeof(Record));
    if (!out.empty()) std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Record));
    return out;
}

class DemoRoute : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        route = new RouteModel;
        loadResult = LoadRoute(*route, kRunDir.string(), &report);
    }
    static void TearDownTestSuite() { delete route; }
    static RouteModel* route;
    static HRESULT loadResult;
    static RouteLoadReport report;
};
RouteModel* DemoRoute::route = nullptr;
HRESULT DemoRoute::loadResult = E_FAIL;
RouteLoadReport DemoRoute::report;

TEST_F(DemoRoute, LoadsWholeWithoutFault)
{
    ASSERT_EQ(0, loadResult) << report.error;
    EXPECT_EQ("", FindRouteModelFault(*route));
    for (const RouteFileReport& f : report.files) {
        EXPECT_EQ(0, f.recordsDropped);
        EXPECT_EQ(0, f.trailingBytes);
        EXPECT_FALSE(f.overCapacity);
    }
    EXPECT_GT(route->objectCount, 20000);
    EXPECT_GT(route->landmarkCount, 40);
}

// Runs of curves and of gradients: ascending from section 0, no gaps, to the end.
template <typename Record>
void ExpectGaplessRuns(const std::vector<Record>& records)
{
    ASSERT_FALSE(records.empty());
    int32_t next = 0;
    for (const Record& r : records) {
        EXPECT_EQ(next, r.Start);
        EXPECT_LE(r.Start, r.End);
        next = r.End + 1;
    }
    EXPECT_EQ(ROUTE_SECTIONS, next);
}

TEST_F(DemoRoute, CurvesAndGradientsRunAscendingWithoutGaps)
{
    std::vector<CurveRecord> curves = ReadRecords<CurveRecord>("1.dtb");
    std::vector<GradientRecord> gradients = ReadRecords<GradientRecord>("2.dtb");
    ExpectGaplessRuns(curves);
    ExpectGaplessRuns(gradients);
    bool left = false, right = false;
    for (const CurveRecord& c : curves) {
        EXPECT_LE(std::fabs(c.Curvature), 0.005f + 1e-7f); // terrain strips must not fold
        left |= c.Curvature > 0 && c.LeadIn > 0 && c.LeadOut > 0;
        right |= c.Curvature < 0 && c.LeadIn > 0 && c.LeadOut > 0;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

// The line is driven both ways, so a climb is a fall the other way.  The
// automatic drivers brake down a fall steeper than 0.01; both trains climb
// 0.015 and hold their speed going down it.
TEST_F(DemoRoute, HasLongFallsSteeperThanOneInAHundredBothWaysAndNoGradeTooSteep)
{
    ASSERT_EQ(0, loadResult);
    int longestFall[2] = {}, run[2] = {};
    float steepest = 0;
    for (int s = 0; s < ROUTE_SECTIONS; ++s) {
        const float pitch = route->sectionPitches[s].mid;
        for (int way : {0, 1}) {
            run[way] = (way ? pitch : -pitch) > 0.01f ? run[way] + 1 : 0;
            longestFall[way] = std::max(longestFall[way], run[way]);
        }
        steepest = std::max(steepest, std::fabs(pitch));
    }
    EXPECT_GE(longestFall[0], 1000);
    EXPECT_GE(longestFall[1], 1000);
    EXPECT_LE(steepest, 0.015f + 1e-6f);
}

TEST_F(DemoRoute, LaneCodesAreInRangeAndTheTrainsStandOnPlainTrack)
{
    ASSERT_EQ(0, loadResult);
    for (int lane = 0; lane < LANE_COUNT; ++lane)
        for (int s = 0; s < ROUTE_SECTIONS; ++s) ASSERT_LE(route->laneCodes[lane][s], LANE_CODE_LAST);
    // Lane and sections from the head of each built-in train back over its
    // length, with room to spare.
    struct Standing {
        int lane, tail, head;
    };
    const Standing trains[] = {{2, 270, 316}, {3, 260, 312}, {4, 345, 361}, {5, 8465, 8511}};
    for (const Standing& t : trains)
        for (int s = t.tail; s <= t.head; ++s) EXPECT_EQ(LANE_PLAIN, route->laneCodes[t.lane][s]) << t.lane << " " << s;
}

TEST_F(DemoRoute, EveryLineEndsInATrackEndOrATurnout)
{
    ASSERT_EQ(0, loadResult);
    auto isPiece = [](int32_t code) { return code >= LANE_TURNOUT_FIRST && code <= LANE_CROSSING_LAST; };
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        const int32_t* codes = route->laneCodes[lane];
        for (int s = 0; s < ROUTE_SECTIONS; ++s) {
            if (codes[s] == LANE_NONE) continue;
            int first = s;
            while (s + 1 < ROUTE_SECTIONS && codes[s + 1] != LANE_NONE) ++s;
            SCOPED_TRACE("lane " + std::to_string(lane) + " sections " + std::to_string(first) + ".." + std::to_string(s));
            EXPECT_TRUE(codes[first] == LANE_END_PUSH_UP || isPiece(codes[first]));
            EXPECT_TRUE(codes[s] == LANE_END_PUSH_DOWN || isPiece(codes[s]));
            // Track ends lie at least the largest draw distance inside the route.
            EXPECT_GE(first, 110);
            EXPECT_LE(s, ROUTE_SECTIONS - 1 - 110);
        }
    }
    // The running lines end beyond where the moving trains turn back
    // (their first vehicle leaving sections 260 to 17,759).
    for (int lane : {2, 3}) {
        int first = 0, last = ROUTE_SECTIONS - 1;
        while (route->laneCodes[lane][first] == LANE_NONE) ++first;
        while (route->laneCodes[lane][last] == LANE_NONE) --last;
        EXPECT_EQ(LANE_END_PUSH_UP, route->laneCodes[lane][first]);
        EXPECT_EQ(LANE_END_PUSH_DOWN, route->laneCodes[lane][last]);
        EXPECT_LT(first, 260 - 60);
        EXPECT_GT(last, 17759 + 60);
    }
}

TEST_F(DemoRoute, EveryTurnoutPatternIsLaid)
{
    std::vector<RouteEditRecord> edits = ReadRecords<RouteEditRecord>("3.dtb");
    for (int32_t type = 2; type <= 8; ++type) {
        bool found = false;
        for (const RouteEditRecord& e : edits) found |= e.Type == type;
        EXPECT_TRUE(found) << type;
    }
}

TEST_F(DemoRoute, GroundBesideTheTrackDoesNotBuryIt)
{
    ASSERT_EQ(0, loadResult);
    // Rows 8 to 12 are the trackbed's neighbours; the tiles lie 0.01 and
    // more above the trackbed rows 21 to 25 that copy them.
    for (int s = 0; s < ROUTE_SECTIONS; ++s)
        for (int k = 0; k < TRACKBED_ROWS; ++k)
            ASSERT_LE(route->terrainHeights[TRACKBED_SOURCE_ROW + k][s], route->terrainHeights[TRACKBED_ROW + k][s] + 0.005f)
                << "section " << s << " row " << TRACKBED_SOURCE_ROW + k;
}

TEST_F(DemoRoute, ObjectsAreSortedNonEmptyAndOffTheTrack)
{
    std::vector<ObjectRecord> objects = ReadRecords<ObjectRecord>("4.dtb");
    ASSERT_FALSE(objects.empty());
    bool types[256] = {};
    for (size_t k = 0; k < objects.size(); ++k) {
        const ObjectRecord& o = objects[k];
        ASSERT_NE(0, o.Type);
        if (k > 0) {
            ASSERT_LE(objects[k - 1].Z, o.Z);
        }
        ASSERT_GE(o.Z, 0);
        ASSERT_LT(o.Z, ROUTE_SECTIONS);
        if (o.Type >= 100 && o.Type < 356) types[o.Type - 100] = true;
        if (o.Category == 1) {
            EXPECT_TRUE(o.X <= 6 || o.X >= 14) << "object " << k << " on the track bed";
        } else if (o.Category == 2) {
            EXPECT_GE(std::abs(o.X), 10) << "object " << k << " on the track bed";
        }
    }
    // Every kind the lineside objects draw: raised strip, corner, tower,
    // the three wind pumps, pond, the three huts, tree shadow, the 24 trees
    // and both flora bands.
    for (int type : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 201, 250, 251}) EXPECT_TRUE(types[type - 100]) << type;
    for (int type = 202; type <= 225; ++type) EXPECT_TRUE(types[type - 100]) << type;
}

TEST_F(DemoRoute, LandmarksStandOffTheLineAndCoverEveryType)
{
    ASSERT_EQ(0, loadResult);
    bool types[32] = {};
    for (int k = 0; k < route->landmarkCount; ++k) {
        const LandmarkRecord& l = route->landmarks[k];
        ASSERT_LT(l.RangeLow, l.RangeHigh);
        if (l.Type == 1) {
            types[0] = true;
            continue;
        }
        ASSERT_GE(l.Type, 101);
        ASSERT_LE(l.Type, 126);
        types[l.Type - 100] = true;
        // Distance from the line: the nearest section end in plan.
        double nearest = 1e30;
        for (int s = std::max(0, l.RangeLow); s < std::min(ROUTE_SECTIONS, l.RangeHigh); ++s) {
            const PlanPosition& p = route->planPositions[s];
            double dx = p.x + p.xFraction - l.X, dz = p.z + p.zFraction - l.Z;
            nearest = std::min(nearest, std::sqrt(dx * dx + dz * dz));
        }
        EXPECT_GE(nearest, 149.0) << "landmark " << k;
        EXPECT_LE(nearest, 701.0) << "landmark " << k;
    }
    for (int type : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 120, 121, 122, 123, 124, 125, 126})
        EXPECT_TRUE(types[type - 100]) << type;
    EXPECT_TRUE(types[0]);
}

// A pond's water must clear every ground corner under it and its outer toe
// lie below every one, or the terrain hides it or a bank floats.  The pond
// lies 30 units out, its toe 20 units round, inside the strip from the
// edge row (10 out) to the ridge (50 out); beside-track trees keep out.
TEST_F(DemoRoute, PondsStandAboveTheGroundUnderThem)
{
    ASSERT_EQ(0, loadResult);
    int ponds = 0;
    for (int k = 0; k < route->objectCount; ++k) {
        const ObjectRecord& o = route->objects[k];
        if (o.Type != 107) continue;
        ++ponds;
        SCOPED_TRACE("pond at section " + std::to_string(o.Z));
        ASSERT_EQ(2, o.Category);
        ASSERT_EQ(30, std::abs(o.X));
        const int edge = o.X < 0 ? 0 : 20, ridge = o.X < 0 ? LEFT_RIDGE_ROW : RIGHT_RIDGE_ROW;
        const float crest = route->terrainHeights[CENTRE_ROW][o.Z] + o.Y;
        for (int j = o.Z - 21; j <= o.Z + 21; ++j)
            for (int row : {edge, ridge}) {
                EXPECT_GT(crest - 0.25f, route->terrainHeights[row][j]) << "water under the ground at " << j;
                EXPECT_LT(crest - 1.0f, route->terrainHeights[row][j]) << "bank above the ground at " << j;
            }
        for (int i = 0; i < route->objectCount; ++i) {
            const ObjectRecord& t = route->objects[i];
            if (t.Category != 2 || t.Type == 107 || std::abs(t.Z - o.Z) > 20 || (t.X < 0) != (o.X < 0)) continue;
            EXPECT_GT(std::abs(std::abs(t.X) - 30), 15) << "object " << i << " stands in the pond";
        }
    }
    EXPECT_GT(ponds, 20);
}

double PlanDistance(const RouteModel& route, int s, const LandmarkRecord& l)
{
    const PlanPosition& p = route.planPositions[s];
    return std::hypot(p.x + p.xFraction - l.X, p.z + p.zFraction - l.Z);
}

// Every landmark is drawn from every section within the fog's end (750
// units) of it, and some stand within sight of train 0's start.
TEST_F(DemoRoute, LandmarksAreDrawnWhereverTheyAreInSight)
{
    ASSERT_EQ(0, loadResult);
    const double fogEnd = 750.0;
    int nearStart = 0;
    for (int k = 0; k < route->landmarkCount; ++k) {
        const LandmarkRecord& l = route->landmarks[k];
        if (l.Type == 1) continue;
        for (int s = 0; s < ROUTE_SECTIONS; ++s)
            if (PlanDistance(*route, s, l) <= fogEnd) {
                ASSERT_LT(l.RangeLow, s) << "landmark " << k;
                ASSERT_GT(l.RangeHigh, s) << "landmark " << k;
            }
        nearStart += l.RangeLow < 315 && 315 < l.RangeHigh && PlanDistance(*route, 315, l) < 500.0;
    }
    EXPECT_GE(nearStart, 5);
}

// The horizon disc hides what lies below it: at every section the disc in
// force lies below all the ground the camera window can show (110 sections
// each side), and some disc is in force everywhere.
TEST_F(DemoRoute, HorizonStaysBelowTheGround)
{
    ASSERT_EQ(0, loadResult);
    for (int c = 0; c < ROUTE_SECTIONS; ++c) {
        bool found = false;
        float disc = 0;
        for (int k = 0; k < route->landmarkCount; ++k) {
            const LandmarkRecord& l = route->landmarks[k];
            if (l.Type == 1 && l.RangeLow < c && c < l.RangeHigh) disc = l.Y, found = true;
        }
        ASSERT_TRUE(found) << "section " << c;
        for (int s = std::max(0, c - 110); s <= std::min(ROUTE_SECTIONS - 1, c + 110); ++s)
            for (int row = 0; row < TERRAIN_ROWS; ++row)
                ASSERT_LT(disc, route->terrainHeights[row][s]) << "section " << c << " ground " << s << " row " << row;
    }
}

} // namespace
