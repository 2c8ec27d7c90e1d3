// route_summary: loads "1.dtb" to "5.dtb" from a folder, as the program
// does at every device build, and prints what the route holds: record
// counts with the records dropped and why, length, heading, climb and
// terrain ranges, lane codes.  Exits 1 with a message naming the file when
// a route file cannot be loaded, and 2 when the loaded model breaks a
// promise its readers rely on.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/result_codes.h"
#include "route/route_check.h"
#include "route/route_files.h"

namespace {

// The radians-to-degrees factor, 180 divided by pi. It is used only for the heading line.
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;

// A range starts inverted, at plus and minus infinity, so the first Add sets both ends to that
// value. An untouched range would print as inf and -inf.
struct Range {
    double low = INFINITY;
    double high = -INFINITY;
    void Add(double value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

// Sections up to the last one any curve record reaches: the route's length.
int CoveredSections(const RouteModel& route)
{
    int covered = 0;
    for (int k = 0; k < route.curveCount; ++k) {
        const CurveRecord& curve = route.curves[k];
        // Skips records whose End comes before Start, that start past the table, or that end below
        // 0. End is a section index, so a curve ending at section 249 makes 250 sections covered.
        // An End beyond the table is clamped to ROUTE_SECTIONS - 1, so the count never exceeds the
        // table.
        if (curve.End >= curve.Start && curve.Start < ROUTE_SECTIONS && curve.End >= 0) {
            covered = std::max(covered, std::min(curve.End, ROUTE_SECTIONS - 1) + 1);
        }
    }
    return covered;
}

void PrintCounts(const RouteModel& route, const RouteLoadReport& report)
{
    // These arrays are read with the same k as report.files and ROUTE_FILE_NAMES, so their order
    // must match those two.
    const int32_t counts[ROUTE_FILE_COUNT] = {route.curveCount, route.gradientCount, route.routeEditCount,
                                              route.objectCount, route.landmarkCount};
    const char* kinds[ROUTE_FILE_COUNT] = {"curves", "gradients", "lane and terrain edits", "objects", "landmarks"};
    for (int k = 0; k < ROUTE_FILE_COUNT; ++k) {
        const RouteFileReport& file = report.files[k];
        std::printf("  %s  %6d %s", ROUTE_FILE_NAMES[k], counts[k], kinds[k]);
        // The loop starts after RECORD_KEPT so kept records are never listed as drops. Only drop
        // kinds with a nonzero count are printed.
        for (int drop = RECORD_KEPT + 1; drop < RECORD_DROP_KINDS; ++drop) {
            if (file.droppedFor[drop] > 0) std::printf("; %d dropped (%s)", file.droppedFor[drop], RECORD_DROP_TEXTS[drop]);
        }
        if (file.trailingBytes > 0) std::printf("; %d stray bytes at the end ignored", file.trailingBytes);
        if (file.overCapacity) std::printf("; more records than the table holds, the rest ignored");
        std::printf("\n");
    }
}

void PrintGeometry(const RouteModel& route)
{
    const int sections = CoveredSections(route);
    std::printf("length: %d sections = %.2f km\n", sections, static_cast<double>(sections) / SECTIONS_PER_KM);
    // With no sections covered, every range would stay at its infinite start, so nothing more is
    // printed.
    if (sections == 0) return;
    Range heading, pitch, centre, terrain, x, z;
    // Only covered sections are scanned, so table entries past the last curve do not widen the
    // ranges.
    for (int i = 0; i < sections; ++i) {
        heading.Add(route.sectionHeadings[i].start);
        pitch.Add(route.sectionPitches[i].start);
        centre.Add(route.terrainHeights[CENTRE_ROW][i]);
        for (int r = 0; r < TERRAIN_ROWS; ++r) terrain.Add(route.terrainHeights[r][i]);
        // A plan position is its whole part plus its fraction, added in double.
        x.Add(route.planPositions[i].x + static_cast<double>(route.planPositions[i].xFraction));
        z.Add(route.planPositions[i].z + static_cast<double>(route.planPositions[i].zFraction));
    }
    std::printf("heading: %.4f to %.4f rad (%.1f to %.1f degrees)\n", heading.low, heading.high,
                heading.low * DEGREES_PER_RADIAN, heading.high * DEGREES_PER_RADIAN);
    std::printf("pitch: %.6f to %.6f rad\n", pitch.low, pitch.high);
    std::printf("centre-line height: %.3f to %.3f units\n", centre.low, centre.high);
    std::printf("terrain height, all rows: %.3f to %.3f units\n", terrain.low, terrain.high);
    std::printf("plan extent: x %.1f to %.1f, z %.1f to %.1f units\n", x.low, x.high, z.low, z.high);
}

void PrintLaneCodes(const RouteModel& route)
{
    std::printf("lane codes (sections per lane): plain, turnout and crossing pieces, track ends\n");
    for (int lane = 0; lane < LANE_COUNT; ++lane) {
        int plain = 0, pieces = 0, ends = 0;
        // Codes in none of the three groups are not counted, so a lane's three columns need not
        // add up to its length.
        for (int32_t code : route.laneCodes[lane]) {
            if (code == LANE_PLAIN) ++plain;
            if (code >= LANE_TURNOUT_FIRST && code <= LANE_CROSSING_LAST) ++pieces;
            if (code == LANE_END_PUSH_UP || code == LANE_END_PUSH_DOWN) ++ends;
        }
        std::printf("  lane %d: %6d %6d %6d\n", lane, plain, pieces, ends);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Any argument starting with '-' counts as a request for usage, so a folder whose name begins
    // with a dash cannot be given. The exit status is 64.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        std::fprintf(stderr, "usage: route_summary [FOLDER]   (default: the working directory)\n");
        return 64;
    }
    // An empty folder means the working directory, and it is printed as ".".
    const std::string folder = argc == 2 ? argv[1] : "";
    auto route = std::make_unique<RouteModel>();
    RouteLoadReport report;
    const auto start = std::chrono::steady_clock::now();
    const HRESULT hr = LoadRoute(*route, folder, &report);
    // Only LoadRoute is timed; the printing that follows is not.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    if (FAILED(hr)) {
        // The program itself shows only the code's text.
        std::fprintf(stderr, "route_summary: %s\n%s\n", report.error.c_str(), ErrorMessageText(ERR_FILE_NOT_FOUND));
        return 1;
    }
    std::printf("route in %s, loaded in %.1f ms\n", folder.empty() ? "." : folder.c_str(), took.count());
    PrintCounts(*route, report);
    PrintGeometry(*route);
    PrintLaneCodes(*route);
    // The soundness check runs after the summary, so an unsound route is still summarised before
    // the program exits with 2. An empty fault string means no fault was found.
    const std::string fault = FindRouteModelFault(*route);
    if (!fault.empty()) {
        std::fprintf(stderr, "route_summary: the loaded route is unsound: %s\n", fault.c_str());
        return 2;
    }
    return 0;
}
