#include "route/route_files.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "route/lane_codes.h"
#include "route/route_geometry.h"
#include "route/route_objects.h"
#include "route/terrain.h"

const char* const ROUTE_FILE_NAMES[ROUTE_FILE_COUNT] = {"1.dtb", "2.dtb", "3.dtb", "4.dtb", "5.dtb"};
const char* const RECORD_DROP_TEXTS[RECORD_DROP_KINDS] = {
    "",
    "empty, off the route or out of order",
    "a size its type cannot draw",
    "not finite or out of reach",
};

namespace {

enum RouteFileIndex { FILE_CURVES, FILE_GRADIENTS, FILE_ROUTE_EDITS, FILE_OBJECTS, FILE_LANDMARKS };

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Where the files come from, for error texts: "" or " in folder \"x\"".
struct RouteSource {
    const RouteFileOpener& openFile;
    std::string where;
};

std::string DescribeFailure(const RouteSource& source, const char* name, const char* what, int error)
{
    std::string text = std::string("route file \"") + name + "\"" + source.where + " " + what;
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text;
}

// Reads one file record by record.  `take`(record, slot) stores a record in
// table slot `slot` and processes it before the next is read, returning
// RECORD_KEPT, or why it dropped the record instead.  Reading stops at the first read
// that does not deliver a whole record, or when the table is full.
template <typename Record, typename Take>
HRESULT ReadRouteFile(const RouteSource& source, int fileIndex, int32_t capacity, RouteLoadReport& report, Take take)
{
    const char* name = ROUTE_FILE_NAMES[fileIndex];
    errno = 0;
    FileHandle file(source.openFile(name));
    if (!file) {
        report.error = DescribeFailure(source, name, "cannot be opened", errno);
        return E_FAIL;
    }
    RouteFileReport& fileReport = report.files[fileIndex];
    int32_t stored = 0;
    Record record;
    for (;;) {
        const size_t got = std::fread(&record, 1, sizeof record, file.get());
        if (got < sizeof record) {
            fileReport.trailingBytes = static_cast<int32_t>(got);
            break;
        }
        if (stored == capacity) {
            fileReport.overCapacity = true;
            break;
        }
        ++fileReport.recordsRead;
        const RecordDrop drop = take(record, stored);
        if (drop == RECORD_KEPT) {
            ++stored;
        } else {
            ++fileReport.recordsDropped;
            ++fileReport.droppedFor[drop];
        }
    }
    // On Linux a folder opens as a file but cannot be read.
    if (std::ferror(file.get())) {
        report.error = DescribeFailure(source, name, "cannot be read", errno);
        return E_FAIL;
    }
    return S_OK;
}

HRESULT ReadObjectAndLandmarks(RouteModel& route, const RouteSource& source, RouteLoadReport& report)
{
    std::memset(route.objects, 0, sizeof route.objects);
    std::memset(route.landmarks, 0, sizeof route.landmarks);
    route.objectCount = 0;
    route.landmarkCount = 0;

    HRESULT hr = ReadRouteFile<ObjectRecord>(source, FILE_OBJECTS, OBJECT_CAPACITY, report,
                                             [&](const ObjectRecord& object, int32_t slot) {
                                                 const int32_t previousZ = slot > 0 ? route.objects[slot - 1].Z : -1;
                                                 if (!IsStorableObject(object, previousZ)) return RECORD_MISPLACED;
                                                 if (!HasDrawableSize(object)) return RECORD_SIZE_UNDRAWN;
                                                 route.objects[slot] = object;
                                                 route.objectCount = slot + 1;
                                                 MendAnimationFields(route.objects[slot]);
                                                 PrepareObjectAtLoad(route, route.objects[slot]);
                                                 return RECORD_KEPT;
                                             });
    if (FAILED(hr)) return hr;
    return ReadRouteFile<LandmarkRecord>(source, FILE_LANDMARKS, LANDMARK_CAPACITY, report,
                                         [&](const LandmarkRecord& landmark, int32_t slot) {
                                             if (!IsPlaceableLandmark(landmark)) return RECORD_UNPLACEABLE;
                                             route.landmarks[slot] = landmark;
                                             route.landmarkCount = slot + 1;
                                             return RECORD_KEPT;
                                         });
}

HRESULT LoadRouteFrom(RouteModel& route, const RouteSource& source, RouteLoadReport& report)
{
    report = RouteLoadReport{};
    // Nothing of an earlier load survives, so a shorter file leaves no stale
    // records, codes or running sums behind.
    std::memset(&route, 0, sizeof route);

    route.recordIndex = 0;
    HRESULT hr = ReadRouteFile<CurveRecord>(source, FILE_CURVES, CURVE_CAPACITY, report,
                                            [&](const CurveRecord& curve, int32_t slot) {
                                                route.curves[slot] = curve;
                                                route.curveCount = slot + 1;
                                                ApplyCurve(route, curve.Start, curve.End, curve.Curvature,
                                                           curve.LeadIn, curve.LeadOut);
                                                ++route.recordIndex;
                                                return RECORD_KEPT;
                                            });
    if (FAILED(hr)) return hr;

    ClearCrossSectionRows(route);
    route.recordIndex = 0;
    hr = ReadRouteFile<GradientRecord>(source, FILE_GRADIENTS, GRADIENT_CAPACITY, report,
                                       [&](const GradientRecord& gradient, int32_t slot) {
                                           route.gradients[slot] = gradient;
                                           route.gradientCount = slot + 1;
                                           ApplyGradient(route, gradient.Start, gradient.End, gradient.Gradient);
                                           ++route.recordIndex;
                                           return RECORD_KEPT;
                                       });
    if (FAILED(hr)) return hr;

    BuildTerrainRelief(route);

    route.recordIndex = 0;
    hr = ReadRouteFile<RouteEditRecord>(source, FILE_ROUTE_EDITS, ROUTE_EDIT_CAPACITY, report,
                                        [&](const RouteEditRecord& edit, int32_t slot) {
                                            route.routeEdits[slot] = edit;
                                            route.routeEditCount = slot + 1;
                                            CarryOutRouteEdit(route, edit);
                                            ++route.recordIndex;
                                            return RECORD_KEPT;
                                        });
    if (FAILED(hr)) return hr;

    return ReadObjectAndLandmarks(route, source, report);
}

}  // namespace

HRESULT LoadRoute(RouteModel& route, const RouteFileOpener& openFile, RouteLoadReport* report)
{
    RouteLoadReport scratch;
    return LoadRouteFrom(route, RouteSource{openFile, ""}, report ? *report : scratch);
}

HRESULT LoadRoute(RouteModel& route, const std::string& folder, RouteLoadReport* report)
{
    const RouteFileOpener openInFolder = [&folder](const char* fileName) {
        const std::string path = folder.empty() ? std::string(fileName) : folder + "/" + fileName;
        return std::fopen(path.c_str(), "rb");
    };
    const std::string where = folder.empty() ? std::string() : " in folder \"" + folder + "\"";
    RouteLoadReport scratch;
    return LoadRouteFrom(route, RouteSource{openInFolder, where}, report ? *report : scratch);
}

HRESULT ReadObjectAndLandmarkFiles(RouteModel& route, const RouteFileOpener& openFile, RouteLoadReport* report)
{
    RouteLoadReport scratch;
    return ReadObjectAndLandmarks(route, RouteSource{openFile, ""}, report ? *report : scratch);
}

RouteFileOpener OpenRouteImages(const RouteFileImages& images)
{
    return [&images](const char* fileName) -> FILE* {
        for (int k = 0; k < ROUTE_FILE_COUNT; ++k) {
            if (std::strcmp(fileName, ROUTE_FILE_NAMES[k]) != 0) continue;
            if (!images[k]) break;
            // fmemopen wants a writable buffer even to read; a zero-length
            // image still needs a valid one.
            static uint8_t emptyImage[1];
            const std::vector<uint8_t>& bytes = *images[k];
            void* data = bytes.empty() ? emptyImage : const_cast<uint8_t*>(bytes.data());
            return fmemopen(data, bytes.size(), "rb");
        }
        errno = ENOENT;
        return nullptr;
    };
}
