/*
 * Loads the five route files into one RouteModel. LoadRouteFrom clears the model and the report,
 * then reads curves, gradients, edits, objects and landmarks in that order, with
 * ClearCrossSectionRows after the curves and BuildTerrainRelief after the gradients. ReadRouteFile
 * is the shared reader: it opens a file through a RouteFileOpener, reads whole fixed-size records
 * and hands each to a per-file callback that either stores and processes it or names why it was
 * dropped, counting both in that file's RouteFileReport. Curves, gradients and edits go through
 * ReadAppliedRecords, which keeps every record, while objects and landmarks are tested before they
 * are stored. ReadRouteFileStep runs one file's step alone, and OpenRouteImages serves the files
 * from memory.
 */
#include "route/route_files.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "route/lane_codes.h"
#include "route/route_geometry.h"
#include "route/route_objects.h"
#include "route/terrain.h"

// Entry k is file k + 1, in RouteFileIndex order, matching entry k of RouteFileImages.
const char* const ROUTE_FILE_NAMES[ROUTE_FILE_COUNT] = {"1.dtb", "2.dtb", "3.dtb", "4.dtb", "5.dtb"};
// Indexed by RecordDrop, so the order must follow that enum, as droppedFor does.
const char* const RECORD_DROP_TEXTS[RECORD_DROP_KINDS] = {
    "",
    "empty, off the route or out of order",
    "a size its type cannot draw",
    "not finite or out of reach",
};

namespace {

// These values index ROUTE_FILE_NAMES and report.files, and ReadRouteFileStep dispatches on them.
enum RouteFileIndex { FILE_CURVES, FILE_GRADIENTS, FILE_ROUTE_EDITS, FILE_OBJECTS, FILE_LANDMARKS };

// unique_ptr calls this only for a non-null handle, and it closes the file on every return,
// including the read-error one.
struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Where the files come from, for error texts: "" or " in folder \"x\"".
struct RouteSource {
    const RouteFileOpener& openFile;
    std::string where;
};

// E.g. "1.dtb", " in folder \"r\"" and "cannot be opened" give: route file "1.dtb" in folder "r"
// cannot be opened; an error of 0 adds no reason.
std::string DescribeFailure(const RouteSource& source, const char* name, const char* what, int error)
{
    std::string text = std::string("route file \"") + name + "\"" + source.where + " " + what;
    if (error != 0) text += std::string(": ") + std::strerror(error);
    return text;
}

// Reads one file record by record.  `take`(record, slot) stores a record in
// table slot `slot` and processes it before the next is read, returning
// RECORD_KEPT, or why it dropped the record instead.  Reading stops at the
// first read that does not deliver a whole record, or when the table is full.
template <typename Record, typename Take>
HRESULT ReadRouteFile(const RouteSource& source, int fileIndex, int32_t capacity, RouteLoadReport& report, Take take)
{
    const char* name = ROUTE_FILE_NAMES[fileIndex];
    // Cleared first so an opener that fails without setting errno leaves 0, and the text gets no
    // stale reason.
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
        // A clean end of file gives got 0, so trailingBytes is 0 unless a part-record was left; a
        // read error also ends the loop here and is checked after it.
        const size_t got = std::fread(&record, 1, sizeof record, file.get());
        if (got < sizeof record) {
            fileReport.trailingBytes = static_cast<int32_t>(got);
            break;
        }
        // Tested only after a whole record arrives, so a file of exactly capacity records ends on
        // the short read with overCapacity false; the extra record is not counted in recordsRead.
        if (stored == capacity) {
            fileReport.overCapacity = true;
            break;
        }
        ++fileReport.recordsRead;
        const RecordDrop drop = take(record, stored);
        // A dropped record does not advance `stored`, so the next record reuses its slot and the
        // table stays packed.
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

// Curves, gradients and edits: every record is stored in file order and
// applied to the model at once, recordIndex counting them.
template <typename Record, typename Apply>
HRESULT ReadAppliedRecords(RouteModel& route, const RouteSource& source, RouteLoadReport& report, int fileIndex,
                           int32_t capacity, Record* table, int32_t& count, Apply apply)
{
    // Restarted for each file read this way; since every record is kept, after the edits it equals
    // routeEditCount.
    route.recordIndex = 0;
    return ReadRouteFile<Record>(source, fileIndex, capacity, report, [&](const Record& record, int32_t slot) {
        table[slot] = record;
        // The count is raised before apply runs, so apply already sees the record in the table.
        count = slot + 1;
        apply(record);
        ++route.recordIndex;
        return RECORD_KEPT;
    });
}

HRESULT ReadCurves(RouteModel& route, const RouteSource& source, RouteLoadReport& report)
{
    return ReadAppliedRecords(route, source, report, FILE_CURVES, CURVE_CAPACITY, route.curves, route.curveCount,
                              [&](const CurveRecord& c) {
                                  ApplyCurve(route, c.Start, c.End, c.Curvature, c.LeadIn, c.LeadOut);
                              });
}

HRESULT ReadGradients(RouteModel& route, const RouteSource& source, RouteLoadReport& report)
{
    return ReadAppliedRecords(route, source, report, FILE_GRADIENTS, GRADIENT_CAPACITY, route.gradients,
                              route.gradientCount,
                              [&](const GradientRecord& g) { ApplyGradient(route, g.Start, g.End, g.Gradient); });
}

HRESULT ReadRouteEdits(RouteModel& route, const RouteSource& source, RouteLoadReport& report)
{
    return ReadAppliedRecords(route, source, report, FILE_ROUTE_EDITS, ROUTE_EDIT_CAPACITY, route.routeEdits,
                              route.routeEditCount,
                              [&](const RouteEditRecord& edit) { CarryOutRouteEdit(route, edit); });
}

// Into empty object and landmark tables.
HRESULT ReadObjects(RouteModel& route, const RouteSource& source, RouteLoadReport& report)
{
    return ReadRouteFile<ObjectRecord>(source, FILE_OBJECTS, OBJECT_CAPACITY, report,
                                       [&](const ObjectRecord& read, int32_t slot) {
                                           // -1 lets a first object at Z 0 pass; only kept objects
                                           // set the bar, so a dropped out-of-order record does
                                           // not raise it.
                                           const int32_t previousZ = slot > 0 ? route.objects[slot - 1].Z : -1;
                                           if (!IsStorableObject(read, previousZ)) return RECORD_MISPLACED;
                                           if (!HasDrawableSize(read)) return RECORD_SIZE_UNDRAWN;
                                           // Mended on a copy: the slot and objectCount are
                                           // written only after every test passes.
                                           ObjectRecord object = read;
                                           MendAnimationFields(object);
                                           PlaceBillboardAtLoad(route, object);
                                           if (!IsPlaceableObject(object)) return RECORD_UNPLACEABLE;
                                           route.objects[slot] = object;
                                           route.objectCount = slot + 1;
                                           // Runs only for kept objects, after they are stored.
                                           FlattenUnderObjectAtLoad(route, object);
                                           return RECORD_KEPT;
                                       });
}

HRESULT ReadLandmarks(RouteModel& route, const RouteSource& source, RouteLoadReport& report)
{
    return ReadRouteFile<LandmarkRecord>(source, FILE_LANDMARKS, LANDMARK_CAPACITY, report,
                                         [&](const LandmarkRecord& landmark, int32_t slot) {
                                             // Landmarks carry no order rule, so only their
                                             // placement decides.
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

    HRESULT hr = ReadCurves(route, source, report);
    if (FAILED(hr)) return hr;
    // Must come before the gradients, whose climb builds each row from its value at the section
    // before.
    ClearCrossSectionRows(route);
    hr = ReadGradients(route, source, report);
    if (FAILED(hr)) return hr;
    // Between the gradients and the edits, in the order LoadRoute promises.
    BuildTerrainRelief(route);
    hr = ReadRouteEdits(route, source, report);
    if (FAILED(hr)) return hr;
    hr = ReadObjects(route, source, report);
    if (FAILED(hr)) return hr;
    return ReadLandmarks(route, source, report);
}

}  // namespace

HRESULT LoadRoute(RouteModel& route, const RouteFileOpener& openFile, RouteLoadReport* report)
{
    // Absorbs the report when the caller passes none.
    RouteLoadReport scratch;
    return LoadRouteFrom(route, RouteSource{openFile, ""}, report ? *report : scratch);
}

HRESULT LoadRoute(RouteModel& route, const std::string& folder, RouteLoadReport* report)
{
    const RouteFileOpener openInFolder = [&folder](const char* fileName) {
        // An empty folder opens the bare name, relative to the working directory.
        const std::string path = folder.empty() ? std::string(fileName) : folder + "/" + fileName;
        return std::fopen(path.c_str(), "rb");
    };
    // Only a folder load names a location; loads through an opener add nothing.
    const std::string where = folder.empty() ? std::string() : " in folder \"" + folder + "\"";
    RouteLoadReport scratch;
    return LoadRouteFrom(route, RouteSource{openInFolder, where}, report ? *report : scratch);
}

// Nothing is cleared here; the caller empties the tables, and an index outside 0..4 returns
// E_INVALIDARG without opening anything.
HRESULT ReadRouteFileStep(RouteModel& route, int fileIndex, const RouteFileOpener& openFile, RouteLoadReport& report)
{
    const RouteSource source{openFile, ""};
    switch (fileIndex) {
    case FILE_CURVES: return ReadCurves(route, source, report);
    case FILE_GRADIENTS: return ReadGradients(route, source, report);
    case FILE_ROUTE_EDITS: return ReadRouteEdits(route, source, report);
    case FILE_OBJECTS: return ReadObjects(route, source, report);
    case FILE_LANDMARKS: return ReadLandmarks(route, source, report);
    default: return E_INVALIDARG;
    }
}

RouteFileOpener OpenRouteImages(const RouteFileImages& images)
{
    // Captures `images` by reference, so the opener must not outlive the array.
    return [&images](const char* fileName) -> FILE* {
        for (int k = 0; k < ROUTE_FILE_COUNT; ++k) {
            if (std::strcmp(fileName, ROUTE_FILE_NAMES[k]) != 0) continue;
            // An absent entry ends the search and fails with ENOENT, as an unknown name does.
            if (!images[k]) break;
            // fmemopen wants a writable buffer even to read; a zero-length
            // image still needs a valid one.
            static uint8_t emptyImage[1];
            const std::vector<uint8_t>& bytes = *images[k];
            void* data = bytes.empty() ? emptyImage : const_cast<uint8_t*>(bytes.data());
            // The cast only meets fmemopen's signature; the stream is opened "rb", so the bytes
            // are only read.
            return fmemopen(data, bytes.size(), "rb");
        }
        errno = ENOENT;
        return nullptr;
    };
}
