// A fresh working folder for one test, holding the demo texture files and
// empty route files (a valid, empty route) unless told otherwise, with the
// demo data set's bitmaps and waves as the program's resources: what a
// whole build of the device objects loads.  The old working folder and the
// test resources come back at the end.
#pragma once

#include "tests/common/demo_data.h"

class ScopedRunFolder {
public:
    explicit ScopedRunFolder(bool withRouteFiles = true) : folder_({}, withRouteFiles) {}

private:
    DemoResources resources_;
    DemoWorkingFolder folder_;
};
