// Terrain synthesis: the trackbed and ridge rows, seeded relief and
// roughness beside the line, and the patch and ramp edits of "3.dtb".
// Rows 0..20 lie r - 10 units across from the centre line (row 10); rows
// 21..25 are the trackbed (copies of rows 8..12), 26 and 27 the far ridges.
#pragma once

#include "route/route_model.h"

// Before the gradients: rows 0..20 flat at 0.0.
void ClearCrossSectionRows(RouteModel& route);

// After the gradients: trackbed copy, ridges, then relief and roughness
// drawn from the program's generator, seeded with 0 here (16 draws per
// section for the relief, then one per section of rows 8, 9, 11 and 12).
void BuildTerrainRelief(RouteModel& route);

// Lowers row `row` at sections first..last by one drawn digit 0..9 times
// `step` each, in ascending order.
void AddRowNoise(RouteModel& route, int32_t first, int32_t last, int32_t row, float step);

// Adds a bilinear patch to rows r0..r1 at sections s0..s1: c00 at (s0, r0),
// c01 at (s0, r1), c10 at (s1, r0), c11 at (s1, r1).  Skipped unless
// s0 >= 0, s1 < 18,000 and 0 <= r0 < 21, r1 < 21 and all corners are finite.
// A zero-width side (s1 == s0 or r1 == r0) takes fraction 0 along it.
void AddTerrainPatch(RouteModel& route, int32_t s0, int32_t s1, int32_t r0, int32_t r1, float c00, float c01,
                     float c10, float c11);

// Add a ramp from e0 at section s0 to e1 at s1 to row 26 (left, the row-0
// side) or row 27 (right).  Skipped unless s0 >= 0, s1 < 18,000 and both
// ends are finite; s1 == s0 adds e0.
void AddLeftRidgeRamp(RouteModel& route, int32_t s0, int32_t s1, float e0, float e1);
void AddRightRidgeRamp(RouteModel& route, int32_t s0, int32_t s1, float e0, float e1);
