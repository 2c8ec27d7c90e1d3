// Which lineside object records lie near the camera.  The table of 65,536
// records is sorted by section (Z) with the empty records (Type 0) after
// the occupied ones, so the range for a band of sections is found by two
// bisections instead of a scan.  The frame render draws the tree shadows
// (Type 201) within 25 sections and every other record within the draw
// distance.
#pragma once

#include <cstdint>

#include "route/route_model.h"

constexpr int32_t TREE_SHADOW_DISTANCE = 25;    // sections each side of the camera

// Indices first..last (inclusive) of the occupied records with
// low <= Z <= high; empty when first > last.
struct ObjectRange {
    int32_t first;
    int32_t last;
};

ObjectRange SelectObjectRange(const ObjectRecord objects[OBJECT_CAPACITY], int32_t low, int32_t high);

// The section band of a pass around camera section S: S - reach .. S + reach
// held to the route, reach 25 for the shadow pass and the draw distance for
// the object pass.
ObjectRange ObjectPassRange(const ObjectRecord objects[OBJECT_CAPACITY], int32_t cameraSection,
                            int32_t reach);

class SimApplication;

// Step 9 of the frame render: the tree-shadow pass, then the object pass;
// each selected record goes to the object renderer in index order, and the
// record it returns (its animation state) is stored back.
void DrawLinesideObjects(SimApplication& app);
