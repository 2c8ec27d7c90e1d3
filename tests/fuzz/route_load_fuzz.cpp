// Fuzz target: five arbitrary route files.  A whole LoadRoute builds all
// 18,000 sections and adds the terrain relief whatever the files hold, some
// milliseconds of work that does not depend on them, so each input goes
// through the load's file steps alone (ReadRouteFileStep) on a scratch
// model: curves, gradients, edits, objects and landmarks in load order, into
// tables emptied only where this input's records reach, then checked there
// (route_check.h).  Records past a budget of sections are cut off, as a
// full-length run costs as much as the fixed work.  One input in 1,024, and
// every input when the seeds are replayed, also takes the whole load, which
// must leave a sound model, agree with a second load of the same files, and
// agree with the steps on the angles, plan positions and lane codes.
#include "tests/fuzz/route_load_fuzz.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "route/lane_codes.h"
#include "route/route_check.h"
#include "tests/fuzz/checked_in_full.h"

RouteFileImages DecodeFuzzInput(const uint8_t* data, size_t size)
{
    RouteFileImages images;
    size_t at = FUZZ_HEADER_BYTES;
    for (int k = 0; k < ROUTE_FILE_COUNT; ++k) {
        const size_t field = 2 * static_cast<size_t>(k);
        const uint16_t length = field + 1 < size ? static_cast<uint16_t>(data[field] | data[field + 1] << 8) : 0;
        if (length == FUZZ_FILE_MISSING) continue;
        const size_t begin = std::min(at, size);
        const size_t end = std::min(begin + length, size);
        images[k].emplace(data + begin, data + end);
        at = end;
    }
    return images;
}

std::vector<uint8_t> EncodeFuzzInput(const RouteFileImages& images)
{
    std::vector<uint8_t> bytes;
    for (const auto& image : images) {
        const size_t length = image ? std::min<size_t>(image->size(), FUZZ_FILE_MISSING - 1) : FUZZ_FILE_MISSING;
        bytes.push_back(static_cast<uint8_t>(length & 0xFF));
        bytes.push_back(static_cast<uint8_t>(length >> 8));
    }
    for (const auto& image : images) {
        if (image) bytes.insert(bytes.end(), image->begin(), image->begin() + std::min<size_t>(image->size(), FUZZ_FILE_MISSING - 1));
    }
    return bytes;
}

namespace {

// Sections of work the steps may do for one input, summed over its records.
constexpr int64_t SECTION_BUDGET = 4096;

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "route load fuzz: %s\n", what.c_str());
    std::abort();
}

struct SectionSpan {
    int64_t first;
    int64_t last;
};

// Sections a record may write or read, held to the route; first > last when
// none.  Wider than needed is safe: the span is only cleared and checked.
SectionSpan ClipSpan(int64_t first, int64_t last)
{
    return {std::max<int64_t>(first, 0), std::min<int64_t>(last, ROUTE_SECTIONS - 1)};
}

SectionSpan SpanOf(int file, const uint8_t* bytes)
{
    constexpr SectionSpan none{0, -1};
    switch (file) {
    case 0: {
        CurveRecord r;
        std::memcpy(&r, bytes, sizeof r);
        return ClipSpan(r.Start, r.End);
    }
    case 1: {
        GradientRecord r;  // a section's climb lands on the next one's start
        std::memcpy(&r, bytes, sizeof r);
        return ClipSpan(r.Start, static_cast<int64_t>(r.End) + 1);
    }
    case 2: {
        RouteEditRecord r;
        std::memcpy(&r, bytes, sizeof r);
        if (r.Type == EDIT_LANE_RUN) return ClipSpan(r.Param2, r.Param3);
        if (r.Type >= EDIT_TURNOUT_FIRST && r.Type <= EDIT_CROSSING)
            return ClipSpan(r.Param2, static_cast<int64_t>(r.Param2) + TURNOUT_LENGTH - 1);
        if (r.Type >= EDIT_TERRAIN_PATCH && r.Type <= EDIT_RIGHT_RIDGE_RAMP) return ClipSpan(r.Param1, r.Param2);
        return none;
    }
    case 3: {
        ObjectRecord r;  // flattening reaches Size (a strip) or 1 either side
        std::memcpy(&r, bytes, sizeof r);
        const int64_t reach = std::abs(static_cast<int64_t>(r.Size)) + 1;
        return ClipSpan(r.Z - reach, r.Z + reach);
    }
    default: return none;  // landmarks lie on no section
    }
}

constexpr size_t RECORD_BYTES[ROUTE_FILE_COUNT] = {sizeof(CurveRecord), sizeof(GradientRecord),
                                                   sizeof(RouteEditRecord), sizeof(ObjectRecord),
                                                   sizeof(LandmarkRecord)};

struct KeptWork {
    std::vector<SectionSpan> spans;  // of the records kept
    bool cut = false;                // some record was left out
};

// Cuts the files where the sections of their records, in load order, pass
// the budget; every later file is left empty.
KeptWork KeepWithinBudget(RouteFileImages& images)
{
    KeptWork work;
    int64_t spent = 0;
    for (int k = 0; k < ROUTE_FILE_COUNT; ++k) {
        if (!images[k]) continue;
        std::vector<uint8_t>& bytes = *images[k];
        size_t kept = 0;
        for (; kept + RECORD_BYTES[k] <= bytes.size(); kept += RECORD_BYTES[k]) {
            const SectionSpan span = SpanOf(k, bytes.data() + kept);
            const int64_t cost = std::max<int64_t>(span.last - span.first + 1, 0);
            if (spent + cost > SECTION_BUDGET) break;
            spent += cost;
            if (cost > 0) work.spans.push_back(span);
        }
        if (kept + RECORD_BYTES[k] <= bytes.size()) {
            bytes.resize(kept);
            work.cut = true;
            spent = SECTION_BUDGET + 1;  // every later file is empty
        }
    }
    return work;
}

// What a load's clearing leaves where the steps will look: empty tables and
// counts, no running sums, and zero per-section values in each span.  The
// previous input's objects and landmarks are the only table slots it filled.
void ClearForSteps(RouteModel& route, const std::vector<SectionSpan>& spans)
{
    std::memset(route.objects, 0, sizeof(ObjectRecord) * route.objectCount);
    std::memset(route.landmarks, 0, sizeof(LandmarkRecord) * route.landmarkCount);
    route.curveCount = route.gradientCount = route.routeEditCount = route.objectCount = route.landmarkCount = 0;
    route.recordIndex = 0;
    route.terrainZoneBounds[0] = route.terrainZoneBounds[1] = 0;
    route.buildState = RouteBuildState{};
    for (const SectionSpan& span : spans) {
        const size_t first = static_cast<size_t>(span.first);
        const size_t count = static_cast<size_t>(span.last - span.first + 1);
        for (auto& lane : route.laneCodes) std::fill_n(lane + first, count, 0);
        for (auto& row : route.terrainHeights) std::fill_n(row + first, count, 0.0f);
        std::fill_n(route.planPositions + first, count, PlanPosition{});
        std::fill_n(route.sectionHeadings + first, count, SectionAngles{});
        std::fill_n(route.sectionPitches + first, count, SectionAngles{});
    }
}

void CheckReport(HRESULT hr, const RouteLoadReport& report)
{
    if (FAILED(hr) && report.error.empty()) Fail("a failed load names no file");
    if (SUCCEEDED(hr) && !report.error.empty()) Fail("a load that succeeded reports " + report.error);
}

template <typename T>
bool SameInSpan(const T* a, const T* b, const SectionSpan& span)
{
    const size_t count = static_cast<size_t>(span.last - span.first + 1);
    return std::memcmp(a + span.first, b + span.first, sizeof(T) * count) == 0;
}

// The whole load, twice; returns its model.
const RouteModel& LoadInFull(const RouteFileImages& images)
{
    static RouteModel first;
    static RouteModel second;
    const RouteFileOpener openImage = OpenRouteImages(images);
    RouteLoadReport report;
    const HRESULT hr = LoadRoute(first, openImage, &report);
    CheckReport(hr, report);
    const std::string fault = FindRouteModelFault(first);
    if (!fault.empty()) Fail(fault);
    if (LoadRoute(second, openImage) != hr) Fail("a second load gives another result");
    if (std::memcmp(&first, &second, sizeof first) != 0) Fail("a second load gives other tables");
    return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RouteModel scratch;
    RouteFileImages images = DecodeFuzzInput(data, size);
    const RouteModel* full = CheckedInFull(data, size, 1024) ? &LoadInFull(images) : nullptr;

    const KeptWork work = KeepWithinBudget(images);
    const std::vector<SectionSpan>& spans = work.spans;
    ClearForSteps(scratch, spans);
    const RouteFileOpener openImage = OpenRouteImages(images);
    RouteLoadReport report{};  // the steps count up from zero
    HRESULT hr = S_OK;
    for (int k = 0; k < ROUTE_FILE_COUNT && SUCCEEDED(hr); ++k) hr = ReadRouteFileStep(scratch, k, openImage, report);
    CheckReport(hr, report);

    RouteCheckScope scope{0, -1, std::min(scratch.objectCount + 1, OBJECT_CAPACITY),
                          std::min(scratch.landmarkCount + 1, LANDMARK_CAPACITY)};
    std::string fault = FindRouteModelFault(scratch, scope);
    for (const SectionSpan& span : spans) {
        if (!fault.empty()) break;
        fault = FindRouteModelFault(scratch, {static_cast<int32_t>(span.first), static_cast<int32_t>(span.last), 0, 0});
    }
    if (!fault.empty()) Fail(fault);

    // The steps are the load's own: where the relief plays no part they
    // must build what the whole load builds.
    if (full != nullptr && !work.cut) {
        for (const SectionSpan& span : spans) {
            bool same = SameInSpan(full->sectionHeadings, scratch.sectionHeadings, span) &&
                        SameInSpan(full->sectionPitches, scratch.sectionPitches, span) &&
                        SameInSpan(full->planPositions, scratch.planPositions, span);
            for (int lane = 0; lane < LANE_COUNT; ++lane)
                same = same && SameInSpan(full->laneCodes[lane], scratch.laneCodes[lane], span);
            if (!same) Fail("the file steps and the whole load disagree on the route's sections");
        }
    }
    return 0;
}
