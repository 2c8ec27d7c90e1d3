// Route files built in memory for the route tests and the fuzz target.
#pragma once

#include <cstring>
#include <memory>

#include "route/lane_codes.h"
#include "route/route_files.h"

// The adders fix the file order: 0 curves, 1 gradients, 2 edits, 3 objects, 4 landmarks.
struct RouteFiles {
    RouteFileImages images;  // all five present, empty until records are added

    RouteFiles()
    {
        // Each optional image is made present but empty, so every file exists even when no record
        // is added to it.
        for (auto& image : images) image.emplace();
    }

    // Appends raw bytes and returns *this for chaining, so a test can also supply a truncated or
    // odd-sized file.
    RouteFiles& AddBytes(int file, const void* data, size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        images[file]->insert(images[file]->end(), bytes, bytes + size);
        return *this;
    }
    template <typename Record>
    RouteFiles& Add(int file, const Record& record)
    {
        // Appends the record's in-memory bytes, sizeof of them, as one file record.
        return AddBytes(file, &record, sizeof record);
    }
    RouteFiles& Curve(const CurveRecord& record) { return Add(0, record); }
    RouteFiles& Gradient(const GradientRecord& record) { return Add(1, record); }
    RouteFiles& Edit(const RouteEditRecord& record) { return Add(2, record); }
    RouteFiles& Object(const ObjectRecord& record) { return Add(3, record); }
    RouteFiles& Landmark(const LandmarkRecord& record) { return Add(4, record); }
};

// The model is 7.5 MB: keep it off the stack.
inline std::unique_ptr<RouteModel> NewRouteModel() { return std::make_unique<RouteModel>(); }

// report may be null when the caller does not need the load details.
inline HRESULT LoadRouteFiles(RouteModel& route, const RouteFiles& files, RouteLoadReport* report = nullptr)
{
    return LoadRoute(route, OpenRouteImages(files.images), report);
}

inline ObjectRecord MakeObject(int32_t category, int32_t type, int32_t z, int32_t x, int32_t size = 0,
                               uint8_t billboard = 0)
{
    // Fields not given here stay zero from value-initialisation.
    ObjectRecord object{};
    object.Billboard = billboard;
    object.Category = category;
    object.Type = type;
    object.Size = size;
    object.Z = z;
    object.X = x;
    return object;
}

inline RouteEditRecord LaneRun(int32_t lane, int32_t first, int32_t last, int32_t code)
{
    // The edit helpers fill RouteEditRecord positionally with the edit kind first and unused slots
    // zero.
    return {EDIT_LANE_RUN, lane, first, last, code, 0.0f, 0.0f, 0.0f, 0.0f};
}
inline RouteEditRecord Turnout(int32_t type, int32_t lane, int32_t first)
{
    // The type argument is itself the edit kind, such as EDIT_TURNOUT_FIRST + n or EDIT_CROSSING.
    return {type, lane, first, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
}
inline RouteEditRecord ZoneBound(int32_t index, int32_t section)
{
    return {EDIT_ZONE_BOUND, index, section, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f};
}
inline RouteEditRecord TerrainPatch(int32_t s0, int32_t s1, int32_t r0, int32_t r1, float c00, float c01, float c10,
                                    float c11)
{
    // Two section bounds, two row bounds and four corner values.
    return {EDIT_TERRAIN_PATCH, s0, s1, r0, r1, c00, c01, c10, c11};
}
inline RouteEditRecord RidgeRamp(int32_t type, int32_t s0, int32_t s1, float e0, float e1)
{
    return {type, s0, s1, 0, 0, e0, e1, 0.0f, 0.0f};
}

// A small well-formed route over all 18,000 sections: curves with
// transitions, a climb and a fall, plain track with turnouts and track
// ends, terrain edits, billboards, strips, grid objects and landmarks.
inline RouteFiles SampleRouteFiles()
{
    RouteFiles files;
    // The runs cover 0..17999 with no gaps, and the first starts at section 0 so it restarts the
    // heading.
    files.Curve({0, 1999, 0.0f, 0, 0})
        .Curve({2000, 4999, 0.0012f, 300, 300})
        .Curve({5000, 9999, 0.0f, 0, 0})
        .Curve({10000, 12999, -0.0008f, 500, 200})
        .Curve({13000, 17999, 0.0f, 0, 0});
    // A climb at 0.000002 per section for 1000 sections, a fall for 2000, then another climb of
    // 1000.
    files.Gradient({0, 2999, 0.0f})
        .Gradient({3000, 3999, 0.000002f})
        .Gradient({4000, 5999, -0.000002f})
        .Gradient({6000, 6999, 0.000002f})
        .Gradient({7000, 17999, 0.0f});
    files.Edit(LaneRun(2, 0, 17999, LANE_PLAIN))
        .Edit(LaneRun(3, 1000, 3000, LANE_PLAIN))
        .Edit(Turnout(EDIT_TURNOUT_FIRST, 2, 995))
        .Edit(Turnout(EDIT_TURNOUT_FIRST + 4, 2, 3001))
        .Edit(Turnout(EDIT_CROSSING, 1, 8000))
        .Edit(LaneRun(2, 17900, 17900, LANE_END_PUSH_DOWN))
        .Edit(LaneRun(2, 100, 100, LANE_END_PUSH_UP))
        .Edit(ZoneBound(0, 6000))
        .Edit(TerrainPatch(4000, 4200, 0, 7, 2.0f, 0.0f, 3.0f, 0.0f))
        .Edit(RidgeRamp(EDIT_LEFT_RIDGE_RAMP, 7000, 7600, 0.0f, 6.0f))
        .Edit(RidgeRamp(EDIT_RIGHT_RIDGE_RAMP, 7600, 8200, 6.0f, 0.0f));
    // Objects are added in ascending Z (150 up to 905), the order IsStorableObject requires.
    files.Object(MakeObject(1, 104, 150, 3))
        .Object(MakeObject(2, 202, 300, -25, 1, 1))
        .Object(MakeObject(0, 101, 400, 0, 40))
        .Object(MakeObject(2, 250, 420, 30, 1, 1))
        .Object(MakeObject(1, 107, 900, 15))
        .Object(MakeObject(0, 201, 905, 5, 60));
    // The landmark starts zeroed, so Y and Orientation are 0, which lies within
    // IsPlaceableLandmark's bounds.
    LandmarkRecord hill{};
    hill.Type = 2;
    hill.RangeLow = 100;
    hill.RangeHigh = 900;
    hill.X = -200.0f;
    hill.Z = 500.0f;
    files.Landmark(hill);
    return files;
}
