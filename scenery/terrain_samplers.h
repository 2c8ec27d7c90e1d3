// Ground points for the lineside objects, picked out of the camera window
// of this frame (route/camera_window.h): a band half a unit wide along the
// track, a 3 x 3 patch of grid points, or one grid point.  Column c of the
// window is section c + camera section - N.
#pragma once

#include <cstdint>

#include "platform/d3dx8.h"
#include "route/camera_window.h"
#include "route/track_drawing.h"

// Nine grid points: point 3i + j from row r - 1 + i and column c - 1 + j,
// each lifted by 0.001.  Point 4 is the centre.
struct PatchPoints3x3 {
    D3DXVECTOR3 p[9];
};

constexpr int32_t TRACK_BAND_SLOTS = 9;  // bands 0..8 across the track bed

// Whether an index from a record names a place inside the window: a band,
// a grid row, or the middle row of a 3 x 3 patch (whose rows either side
// must exist).  The drawer skips a record that fails, since the samplers
// below would put it at the window's edge instead.
inline bool IsBandInWindow(int32_t slot) { return slot >= 0 && slot < TRACK_BAND_SLOTS; }
inline bool IsRowInWindow(int32_t row) { return row >= 0 && row < WINDOW_ROWS; }
inline bool IsPatchRowInWindow(int32_t row) { return row >= 1 && row < WINDOW_ROWS - 1; }

// The samplers hold their indices inside the window (slot 0..8, rows and
// columns so that every point read exists), so even a bad index reads a
// point at the window's edge, never outside it.  With no window bound every
// point is the origin.
//
// Band `slot` (0..8) lies between half-rows 8 + slot/2 and 8.5 + slot/2,
// lateral offsets -2 + 0.5 slot to -1.5 + 0.5 slot; corners 0 and 2 at the
// column, 1 and 3 at the next.  Heights are the terrain rows' own.
QuadCorners SampleTrackBandQuad(int32_t slot, int32_t column);
PatchPoints3x3 SampleTerrainPatch3x3(int32_t row, int32_t column);
D3DXVECTOR3 GetTerrainVertex(int32_t row, int32_t column);
