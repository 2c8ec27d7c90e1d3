/*
 * Tests loading a route's five files into a RouteModel: curves, gradients, route edits, objects
 * and landmarks, indexes 0 to 4 in each RouteLoadReport. The files come from in-memory images
 * built with RouteFiles or from a folder on disk. LoadRouteFiles and LoadRoute must return S_OK or
 * E_FAIL and fill the report's counts of records read, records dropped by reason, trailing bytes
 * and capacity overruns. The model they leave must be one in which FindRouteModelFault finds
 * nothing. Files are opened in order, and a missing one stops the load there while what earlier
 * files built stays.
 */
#include "route/route_files.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "route/route_check.h"
#include "tests/route/route_test_files.h"

namespace {

// Compares the whole model byte by byte, so tables must match past their counts too. This is what
// catches entries a reload leaves stale.
bool SameModel(const RouteModel& a, const RouteModel& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <typename Record>
bool IsZero(const Record& record)
{
    // A value-initialised record to compare against, which proves an entry past the loaded count
    // was never written.
    static const Record zero{};
    return std::memcmp(&record, &zero, sizeof record) == 0;
}

// A folder of route files under the test's temporary directory.
std::filesystem::path WriteRouteFolder(const RouteFiles& files, const char* name)
{
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
    // The folder is emptied first, so files from an earlier case or run cannot be loaded in place
    // of a removed one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int k = 0; k < ROUTE_FILE_COUNT; ++k) {
        // A file without an image is left out of the folder.
        if (!files.images[k]) continue;
        std::ofstream out(folder / ROUTE_FILE_NAMES[k], std::ios::binary);
        out.write(reinterpret_cast<const char*>(files.images[k]->data()),
                  static_cast<std::streamsize>(files.images[k]->size()));
    }
    return folder;
}

// Loads file `file` holding dropped[k] then kept[k] for each k, and checks
// that the report counts every dropped record under `why` and that the
// model is sound.
template <typename Record, size_t N>
std::unique_ptr<RouteModel> LoadKeptAndDropped(int file, const Record (&kept)[N], const Record (&dropped)[N], RecordDrop why)
{
    RouteFiles files;
    // Each dropped record goes in just before its kept partner, so the kept records must survive
    // in their order with the bad ones between them. Both counts equalling N means every drop was
    // for the one reason.
    for (size_t k = 0; k < N; ++k) files.Add(file, dropped[k]).Add(file, kept[k]);
    auto route = NewRouteModel();
    RouteLoadReport report;
    EXPECT_EQ(LoadRouteFiles(*route, files, &report), S_OK);
    EXPECT_EQ(report.files[file].recordsDropped, static_cast<int32_t>(N));
    EXPECT_EQ(report.files[file].droppedFor[why], static_cast<int32_t>(N));
    EXPECT_EQ(FindRouteModelFault(*route), "");
    return route;
}

}  // namespace

TEST(LoadRoute, LoadsAWellFormedRouteWhole)
{
    auto route = NewRouteModel();
    RouteLoadReport report;
    ASSERT_EQ(LoadRouteFiles(*route, SampleRouteFiles(), &report), S_OK);
    EXPECT_EQ(report.error, "");
    EXPECT_EQ(route->curveCount, 5);
    EXPECT_EQ(route->gradientCount, 5);
    EXPECT_EQ(route->routeEditCount, 11);
    EXPECT_EQ(route->recordIndex, 11);
    EXPECT_EQ(route->objectCount, 6);
    EXPECT_EQ(route->landmarkCount, 1);
    EXPECT_EQ(route->terrainZoneBounds[0], 6000);
    EXPECT_EQ(route->laneCodes[2][100], LANE_END_PUSH_UP);
    EXPECT_EQ(FindRouteModelFault(*route), "");
    // Sections 0..1999 run straight along +z from the origin.
    EXPECT_EQ(route->planPositions[1999].z, 2000);
    EXPECT_EQ(route->planPositions[1999].x, 0);
}

TEST(LoadRoute, TrailingPartRecordIsIgnored)
{
    RouteFiles files;
    for (int k = 0; k < 3; ++k) files.Curve({k * 10, k * 10 + 9, 0.01f, 0, 0});
    // The seven stray bytes after the third curve are shorter than a record. They count as
    // trailingBytes and read nothing, so curves[3] stays zero and the headings stop at section 29,
    // the last section the three curves cover.
    files.AddBytes(0, "stray!!", 7);
    for (int k = 0; k < 4; ++k) files.Gradient({k * 10, k * 10 + 9, 0.001f});  // an exact multiple
    auto route = NewRouteModel();
    RouteLoadReport report;
    ASSERT_EQ(LoadRouteFiles(*route, files, &report), S_OK);
    EXPECT_EQ(route->curveCount, 3);
    EXPECT_EQ(report.files[0].recordsRead, 3);
    EXPECT_EQ(report.files[0].trailingBytes, 7);
    EXPECT_TRUE(IsZero(route->curves[3]));
    EXPECT_NE(route->sectionHeadings[29].start, 0.0f);
    EXPECT_TRUE(IsZero(route->sectionHeadings[30]));
    EXPECT_EQ(route->gradientCount, 4);
    EXPECT_EQ(report.files[1].trailingBytes, 0);
    EXPECT_TRUE(IsZero(route->gradients[4]));
}

TEST(LoadRoute, MissingFileStopsTheLoadThereAndNamesIt)
{
    for (int missing = 0; missing < ROUTE_FILE_COUNT; ++missing) {
        SCOPED_TRACE(ROUTE_FILE_NAMES[missing]);
        RouteFiles files = SampleRouteFiles();
        files.images[missing].reset();
        std::vector<std::string> opened;
        // The image opener is wrapped to log each name asked for. With the missing file opened
        // last, a count of missing + 1 shows the files are opened in order and nothing is asked
        // for after the failure.
        const RouteFileOpener openImage = OpenRouteImages(files.images);
        const RouteFileOpener logged = [&](const char* name) {
            opened.emplace_back(name);
            return openImage(name);
        };
        auto route = NewRouteModel();
        RouteLoadReport report;
        EXPECT_EQ(LoadRoute(*route, logged, &report), E_FAIL);
        EXPECT_NE(report.error.find(ROUTE_FILE_NAMES[missing]), std::string::npos) << report.error;
        ASSERT_EQ(static_cast<int>(opened.size()), missing + 1);  // nothing after the missing file
        // What the earlier steps built stays built.
        if (missing >= 2) {
            // Once curves and gradients are in, terrain heights are built. bit_cast compares the
            // float's exact bits, so even a one-bit change shows.
            EXPECT_EQ(std::bit_cast<uint32_t>(route->terrainHeights[0][0]), 0x3ef4c70au);
        }
        if (missing == 4) {
            // With only the landmarks missing, the objects were loaded and their billboard heights
            // computed before the load stopped.
            EXPECT_EQ(route->objectCount, 6);
            EXPECT_NE(route->objects[1].Y, 0.0f);  // billboard height computed
        }
    }
}

TEST(LoadRoute, FolderLoadMatchesAndNamesTheBadFile)
{
    const RouteFiles files = SampleRouteFiles();
    const std::filesystem::path folder = WriteRouteFolder(files, "route_folder");
    auto fromFolder = NewRouteModel();
    auto fromImages = NewRouteModel();
    ASSERT_EQ(LoadRoute(*fromFolder, folder.string()), S_OK);
    ASSERT_EQ(LoadRouteFiles(*fromImages, files), S_OK);
    // Loading from the written folder and loading from the images must give byte-identical models.
    EXPECT_TRUE(SameModel(*fromFolder, *fromImages));

    struct Case {
        const char* name;
        const char* file;
        bool asFolder;  // replaced by a folder of that name instead of removed
        const char* says;
    };
    const Case cases[] = {
        {"missing", "3.dtb", false, "cannot be opened"},
        {"a folder", "2.dtb", true, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh copy of the folder with one file removed or replaced by a folder.
        // The error must quote the file, name the folder and say which failure occurred.
        const std::filesystem::path bad = WriteRouteFolder(files, "route_bad");
        std::filesystem::remove(bad / c.file);
        if (c.asFolder) std::filesystem::create_directory(bad / c.file);
        RouteLoadReport report;
        EXPECT_EQ(LoadRoute(*fromFolder, bad.string(), &report), E_FAIL);
        EXPECT_NE(report.error.find(std::string("\"") + c.file + "\""), std::string::npos) << report.error;
        EXPECT_NE(report.error.find(bad.string()), std::string::npos) << report.error;
        EXPECT_NE(report.error.find(c.says), std::string::npos) << report.error;
    }
}

TEST(LoadRoute, ReloadGivesIdenticalTablesWithNothingStale)
{
    const RouteFiles full = SampleRouteFiles();
    auto first = NewRouteModel();
    auto second = NewRouteModel();
    // Loading the same files twice into one model must equal a single load. A shorter set over a
    // loaded model must equal that set on a fresh one, so lane 2, never written by the shorter
    // set, must read LANE_NONE.
    ASSERT_EQ(LoadRouteFiles(*first, full), S_OK);
    ASSERT_EQ(LoadRouteFiles(*second, full), S_OK);
    ASSERT_EQ(LoadRouteFiles(*second, full), S_OK);
    EXPECT_TRUE(SameModel(*first, *second));

    // Shorter files over a loaded route give what they give on their own.
    RouteFiles shorter;
    shorter.Curve({0, 999, 0.001f, 0, 0}).Gradient({0, 999, 0.0f}).Edit(LaneRun(0, 0, 99, LANE_PLAIN));
    shorter.Object(MakeObject(1, 202, 10, 3, 40));
    auto fresh = NewRouteModel();
    ASSERT_EQ(LoadRouteFiles(*fresh, shorter), S_OK);
    ASSERT_EQ(LoadRouteFiles(*second, shorter), S_OK);
    EXPECT_TRUE(SameModel(*fresh, *second));
    EXPECT_EQ(second->laneCodes[2][5000], LANE_NONE);
}

TEST(LoadRoute, FilesStopAtTheirTableCapacity)
{
    struct Case {
        const char* name;
        int file;
        int capacity;
        // A pointer to the count member lets one loop read each table's count with route.*count.
        const int32_t RouteModel::*count;
    };
    const Case cases[] = {
        {"curves", 0, CURVE_CAPACITY, &RouteModel::curveCount},
        {"gradients", 1, GRADIENT_CAPACITY, &RouteModel::gradientCount},
        {"route edits", 2, ROUTE_EDIT_CAPACITY, &RouteModel::routeEditCount},
        {"objects", 3, OBJECT_CAPACITY, &RouteModel::objectCount},
        {"landmarks", 4, LANDMARK_CAPACITY, &RouteModel::landmarkCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteFiles files;
        // One record more than the capacity is written. The table must stop full, the report must
        // flag the overrun, and only capacity records may count as read.
        for (int k = 0; k <= c.capacity; ++k) {
            switch (c.file) {
            case 0: files.Curve({k, k, 0.0f, 0, 0}); break;
            case 1: files.Gradient({k, k, 0.0f}); break;
            case 2: files.Edit(LaneRun(0, k, k, LANE_PLAIN)); break;
            // k / 4 puts four objects on each section and keeps sections rising, so no object is
            // dropped for its order.
            case 3: files.Object(MakeObject(0, 202, k / 4, 0, 40)); break;
            default: files.Landmark(LandmarkRecord{1, {}, 1, 0, k, 0.0f, 0.0f, 0.0f, 0.0f}); break;
            }
        }
        auto route = NewRouteModel();
        RouteLoadReport report;
        ASSERT_EQ(LoadRouteFiles(*route, files, &report), S_OK);
        EXPECT_EQ((*route).*c.count, c.capacity);
        EXPECT_TRUE(report.files[c.file].overCapacity);
        EXPECT_EQ(report.files[c.file].recordsRead, c.capacity);
        EXPECT_EQ(FindRouteModelFault(*route), "");
        if (c.file == 2) {
            EXPECT_EQ(route->recordIndex, ROUTE_EDIT_CAPACITY);
            EXPECT_EQ(route->laneCodes[0][ROUTE_EDIT_CAPACITY], LANE_NONE);  // the 257th record was not carried out
        }
    }
}

TEST(LoadRoute, ObjectsBreakingTheTableOrderAreDropped)
{
    RouteFiles files;
    // Seven objects go in and four are dropped for their place: type 0 is empty, sections -1 and
    // 18000 lie off the route, and section 5 falls below the 10 before it. The kept 202, 203 and
    // 204 show that an equal section, 10 after 10, is in order.
    files.Object(MakeObject(1, 202, 10, 3, 40))
        .Object(MakeObject(1, 0, 11, 3))           // empty
        .Object(MakeObject(1, 202, -1, 3, 40))     // before the route
        .Object(MakeObject(1, 202, 5, 3, 40))      // below its predecessor
        .Object(MakeObject(1, 203, 10, 4, 40))
        .Object(MakeObject(1, 202, 18000, 3, 40))  // past the route
        .Object(MakeObject(1, 204, 20, 5, 40));
    auto route = NewRouteModel();
    RouteLoadReport report;
    ASSERT_EQ(LoadRouteFiles(*route, files, &report), S_OK);
    EXPECT_EQ(route->objectCount, 3);
    EXPECT_EQ(report.files[3].recordsRead, 7);
    EXPECT_EQ(report.files[3].recordsDropped, 4);
    EXPECT_EQ(report.files[3].droppedFor[RECORD_MISPLACED], 4);
    EXPECT_EQ(route->objects[1].Type, 203);
    EXPECT_EQ(route->objects[2].Type, 204);
    EXPECT_EQ(FindRouteModelFault(*route), "");
}

// A tree of Size 2^31 - 1 would be a quad 5e7 units across over the whole
// sky, a shadow of Size INT_MIN a dark patch: records whose type cannot
// draw their Size are dropped, and the report says why.
TEST(LoadRoute, ObjectsWithASizeTheirTypeCannotDrawAreDropped)
{
    // The two tables pair by position only. By type, 225 drops 15001 and keeps 15000, and 201
    // drops INT_MIN, 0 and 37501 but keeps 92 and 37500. Type 101 drops -1 but keeps 0 and
    // INT_MAX, and types 104 and 108 keep negative sizes.
    const ObjectRecord dropped[] = {
        MakeObject(1, 204, 10, 3, INT_MAX),  MakeObject(2, 225, 10, 30, 15001, 1), MakeObject(1, 202, 10, 3, 0),
        MakeObject(1, 213, 10, 3, -40),      MakeObject(0, 201, 10, 5, INT_MIN),   MakeObject(0, 201, 10, 5, 0),
        MakeObject(0, 201, 10, 5, 37501),    MakeObject(0, 101, 10, 2, -1),
    };
    const ObjectRecord kept[] = {
        MakeObject(1, 204, 10, 3, 58),    MakeObject(2, 225, 10, 30, 15000, 1), MakeObject(0, 201, 10, 5, 92),
        MakeObject(0, 201, 10, 5, 37500), MakeObject(0, 101, 10, 2, 0),         MakeObject(0, 101, 10, 2, INT_MAX),
        MakeObject(1, 104, 10, 3, -300),  MakeObject(1, 108, 10, 3, INT_MIN),
    };
    const auto route = LoadKeptAndDropped(3, kept, dropped, RECORD_SIZE_UNDRAWN);
    ASSERT_EQ(route->objectCount, static_cast<int32_t>(std::size(kept)));
    for (size_t k = 0; k < std::size(kept); ++k) {
        EXPECT_EQ(route->objects[k].Type, kept[k].Type) << k;
        EXPECT_EQ(route->objects[k].Size, kept[k].Size) << k;
    }
}

// Non-finite or far-off landmark fields would go straight into the
// transforms, and a horizon record's NaN height into the horizon fan: such
// records are dropped, the others kept in their order.
TEST(LoadRoute, LandmarksNotFiniteOrOutOfReachAreDropped)
{
    const auto landmark = [](int32_t type, float x, float y, float z, float orientation) {
        return LandmarkRecord{0, {}, type, 0, ROUTE_SECTIONS, x, y, z, orientation};
    };
    const LandmarkRecord dropped[] = {
        landmark(1, 0, NAN, 0, 0),          landmark(1, 0, INFINITY, 0, 0),    landmark(101, 1e30f, 0, 0, 0),
        landmark(107, 0, 0, -1e30f, 0),     landmark(120, 0, -INFINITY, 0, 0), landmark(121, 0, 0, 0, NAN),
        landmark(124, 0, 0, 0, 1e30f),      landmark(115, NAN, NAN, NAN, NAN),
    };
    // Finite values are kept, from 27,000 in a coordinate to -131,072 as orientation, and so is a
    // value-initialised record. NaN, infinities and 1e30 in any of the four float fields are
    // dropped.
    const LandmarkRecord kept[] = {
        landmark(1, 0, -2.0f, 0, 0),        landmark(1, 0, 27000.0f, 0, 0),        landmark(101, -200, 3, 500, 1),
        landmark(107, 27000.0f, 0, 0, 0),   landmark(120, 0, 0, -27000.0f, 7),      landmark(121, 5, 5, 5, -131072.0f),
        landmark(124, 0, 0, 0, 3.1415925f), LandmarkRecord{},
    };
    const auto route = LoadKeptAndDropped(4, kept, dropped, RECORD_UNPLACEABLE);
    ASSERT_EQ(route->landmarkCount, static_cast<int32_t>(std::size(kept)));
    for (size_t k = 0; k < std::size(kept); ++k)
        EXPECT_EQ(std::memcmp(&route->landmarks[k], &kept[k], sizeof kept[k]), 0) << k;
}

TEST(LoadRoute, ObjectsSeeTheTerrainTheRecordsBeforeThemLeft)
{
    // Two billboards 30 units left of section 700, either side of a tower
    // that flattens rows 0 and 1 there: the first sees the relief of row 0,
    // the second row 0 at the centre line's height.
    const ObjectRecord billboard = MakeObject(2, 202, 700, -30, 1, 1);
    RouteFiles files;
    files.Object(billboard).Object(MakeObject(1, 103, 700, 0)).Object(billboard);
    auto route = NewRouteModel();
    ASSERT_EQ(LoadRouteFiles(*route, files), S_OK);
    // h10 and h26 are the centre row and the left ridge row at section 700. The assert below
    // confirms the tower made row 0 equal to the centre row.
    const double h10 = route->terrainHeights[CENTRE_ROW][700];
    const double h26 = route->terrainHeights[LEFT_RIDGE_ROW][700];
    ASSERT_EQ(route->terrainHeights[0][700], route->terrainHeights[CENTRE_ROW][700]);
    // The first billboard, loaded before the tower, must end at a different height from the
    // second, which sits at half of h26 - h10.
    EXPECT_NE(route->objects[0].Y, route->objects[2].Y);
    EXPECT_EQ(route->objects[2].Y, static_cast<float>(0.5 * (h26 - h10)));
}

TEST(LoadRoute, BadRecordsOfEveryKindLoadSafely)
{
    RouteFiles files;
    // Every file gets extreme values: swapped and int-wide section ranges, NaN, infinite and
    // FLT_MAX floats, and out-of-range lanes, codes and types. The load must still succeed and
    // leave a model with no fault.
    files.Curve({INT_MIN, INT_MAX, 0.0001f, INT_MAX, INT_MAX})
        .Curve({17990, INT_MAX, NAN, 0, 0})
        .Curve({0, 17999, FLT_MAX, 0, 0})
        .Curve({INT_MAX, INT_MIN, 1.0f, -1, -1});
    files.Gradient({-100, INT_MAX, 0.0001f}).Gradient({0, 17999, INFINITY}).Gradient({5, 17999, -FLT_MAX});
    files.Edit(LaneRun(3, INT_MIN, INT_MAX, LANE_PLAIN))
        .Edit(LaneRun(3, 0, 10, 1000))
        .Edit(LaneRun(INT_MAX, 0, 10, LANE_PLAIN))
        .Edit(Turnout(EDIT_CROSSING, INT_MAX, INT_MAX))
        .Edit(ZoneBound(INT_MIN, 0))
        .Edit(TerrainPatch(0, 0, 0, 0, 1.0f, 1.0f, 1.0f, 1.0f))
        .Edit(TerrainPatch(INT_MIN, INT_MAX, INT_MIN, INT_MAX, 1.0f, 1.0f, 1.0f, 1.0f))
        .Edit(TerrainPatch(0, 17999, 0, 20, FLT_MAX, FLT_MAX, -FLT_MAX, NAN))
        .Edit(RidgeRamp(EDIT_LEFT_RIDGE_RAMP, 9, 9, 1.0f, 2.0f))
        .Edit(RidgeRamp(EDIT_RIGHT_RIDGE_RAMP, 0, 17999, FLT_MAX, -FLT_MAX))
        .Edit(RouteEditRecord{INT_MIN, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f});
    files.Object(MakeObject(0, 101, 0, INT_MIN, INT_MAX))
        .Object(MakeObject(1, 104, 5, INT_MAX, 0))
        .Object(MakeObject(2, 250, 17999, INT_MIN, 0, 1))
        .Object(MakeObject(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, 255));
    files.Landmark(LandmarkRecord{255, {}, INT_MIN, INT_MAX, INT_MIN, NAN, INFINITY, -FLT_MAX, NAN});
    auto route = NewRouteModel();
    ASSERT_EQ(LoadRouteFiles(*route, files), S_OK);
    EXPECT_EQ(FindRouteModelFault(*route), "");
    EXPECT_EQ(route->laneCodes[3][0], LANE_PLAIN);  // the code 1000 was skipped
}

// The route summary tool names every kind of dropped record with its count.
TEST(RouteSummary, CountsDroppedRecordsByWhy)
{
    RouteFiles files = SampleRouteFiles();
    // Three objects are added after the sample's six: two with sizes their types cannot draw and
    // one out of order, plus a landmark with a NaN field. The summary must count 2, 1 and 1 under
    // the matching reasons.
    files.Object(MakeObject(1, 204, 950, 3, INT_MAX))
        .Object(MakeObject(0, 201, 950, 5, INT_MIN))
        .Object(MakeObject(1, 204, 10, 3, 40));  // before its predecessor
    files.Landmark(LandmarkRecord{0, {}, 1, 0, 10, 0.0f, NAN, 0.0f, 0.0f});
    const std::filesystem::path folder = WriteRouteFolder(files, "route_summary");
    // The tool path and the folder are quoted for the shell, and 2>&1 merges the tool's error
    // output into the pipe so a failure message shows in the assertion.
    const std::string command = std::string("'") + VARNHOLD_BINARY_DIR + "/tools/route_summary/route_summary' '" +
                                folder.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose returns the tool's exit status, which must be 0.
    EXPECT_EQ(pclose(pipe), 0) << output;
    EXPECT_NE(output.find("4.dtb       6 objects; 1 dropped (empty, off the route or out of order); 2 dropped (a size "
                          "its type cannot draw)\n"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("5.dtb       1 landmarks; 1 dropped (not finite or out of reach)\n"), std::string::npos)
        << output;
}
