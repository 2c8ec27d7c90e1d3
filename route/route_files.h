// Loading the route: the five route files, read in a fixed order, build the
// whole route model.  Runs at every build of the device objects.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32.h"
#include "route/route_model.h"

constexpr int ROUTE_FILE_COUNT = 5;
// Curves, gradients, lane codes and terrain edits, objects, landmarks.
extern const char* const ROUTE_FILE_NAMES[ROUTE_FILE_COUNT];

// Why the load did not store a record.
enum RecordDrop : int32_t {
    RECORD_KEPT,
    RECORD_MISPLACED,      // an object that is empty, off the route or out of Z order
    RECORD_SIZE_UNDRAWN,   // an object whose Size its type cannot draw (route_objects.h)
    RECORD_UNPLACEABLE,    // a position, height or angle not finite or out of reach (route_objects.h)
    RECORD_DROP_KINDS,
};
// What each drop means, for messages; "" for RECORD_KEPT.
extern const char* const RECORD_DROP_TEXTS[RECORD_DROP_KINDS];

// What the load found in one file, for the route summary tool and tests.
struct RouteFileReport {
    int32_t recordsRead;     // whole records read, up to the table's capacity
    int32_t recordsDropped;  // records read but not stored, for any reason
    int32_t droppedFor[RECORD_DROP_KINDS];  // the same by reason; [RECORD_KEPT] stays 0
    int32_t trailingBytes;   // a last part-record, ignored
    bool overCapacity;       // the file holds more records than its table; the rest are not read
};

struct RouteLoadReport {
    std::string error;       // which file could not be opened or read; empty on success
    RouteFileReport files[ROUTE_FILE_COUNT];
};

// Opens a route file by name ("1.dtb") for binary reading; null when it
// cannot be opened (errno says why).  The loader closes it.
using RouteFileOpener = std::function<FILE*(const char* fileName)>;

// Clears the model, then reads "1.dtb" to "5.dtb" through openFile and
// builds the route: curves, gradients, terrain relief, "3.dtb" edits,
// objects with their load-time work, landmarks.  Returns 0, or E_FAIL at
// the first file that cannot be opened or read; the tables built by then
// stay as built and report->error names the file.  Each file is read up to
// its table's capacity; a trailing part-record is ignored.
HRESULT LoadRoute(RouteModel& route, const RouteFileOpener& openFile, RouteLoadReport* report = nullptr);

// The same from the files in `folder` ("" for the working directory).
HRESULT LoadRoute(RouteModel& route, const std::string& folder, RouteLoadReport* report = nullptr);

// One file's step of the load alone, for the fuzz target: file fileIndex
// (0..4) read into its table, with that file's work on the model as the
// load does it (the curve or gradient runs, the edits, the objects'
// load-time work, the landmarks), into tables the caller has emptied.  The
// load's other steps are left out: nothing is cleared, no terrain relief is
// added.  0, E_FAIL as LoadRoute, or E_INVALIDARG for another index.
HRESULT ReadRouteFileStep(RouteModel& route, int fileIndex, const RouteFileOpener& openFile, RouteLoadReport& report);

// Route files held in memory, for tests and the fuzz target: entry k is
// file k + 1; an empty optional cannot be opened.  The opener reads the
// vectors in place, so they must outlive it.
using RouteFileImages = std::array<std::optional<std::vector<uint8_t>>, ROUTE_FILE_COUNT>;
RouteFileOpener OpenRouteImages(const RouteFileImages& images);
