/*
 * Reads ground points out of the camera window bound for this frame, clamping every index into the
 * grid and returning zeros when none is bound; band corners may fall halfway between two grid
 * rows.
 */
#include "scenery/terrain_samplers.h"

#include <algorithm>

#include "route/camera_window.h"
#include "route/track_pose.h"
#include "scenery/scenery_kit.h"

namespace {

constexpr int32_t FIRST_BAND_HALF_ROW = 2 * WINDOW_TRACKBED_FIRST_ROW;  // half-row 8 in half units
constexpr float PATCH_LIFT = 0.001f;

// Half-row h (in half units) at column c: a whole row, or the mean of the
// two rows either side.
D3DXVECTOR3 HalfRow(const CameraWindow& w, int32_t h, int32_t c)
{
    // h / 2 rounds down: h = 2r gives row r, and h = 2r + 1 gives the mean of rows r and r + 1.
    const D3DXVECTOR3& a = w.windowGrid[h / 2][c];
    if (h % 2 == 0) return a;
    const D3DXVECTOR3& b = w.windowGrid[h / 2 + 1][c];
    return scenery::Mid(a, b);
}

}  // namespace

QuadCorners SampleTrackBandQuad(int32_t slot, int32_t column)
{
    const CameraWindow* w = BoundCameraWindow();
    if (w == nullptr) return QuadCorners{};
    slot = std::clamp(slot, 0, TRACK_BAND_SLOTS - 1);
    // At most WINDOW_ENTRIES - 2, so column + 1 still exists.
    column = std::clamp(column, 0, WINDOW_ENTRIES - 2);
    // FIRST_BAND_HALF_ROW is even, so an even slot starts on a whole row and an odd slot between
    // two rows.
    const int32_t lower = FIRST_BAND_HALF_ROW + slot;
    return QuadCorners{HalfRow(*w, lower, column), HalfRow(*w, lower, column + 1), HalfRow(*w, lower + 1, column),
                       HalfRow(*w, lower + 1, column + 1)};
}

PatchPoints3x3 SampleTerrainPatch3x3(int32_t row, int32_t column)
{
    PatchPoints3x3 patch{};
    const CameraWindow* w = BoundCameraWindow();
    if (w == nullptr) return patch;
    // Kept one in from each edge so the rows and columns either side exist; row 0 reads as row 1.
    row = std::clamp(row, 1, WINDOW_ROWS - 2);
    column = std::clamp(column, 1, WINDOW_ENTRIES - 2);
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) {
            D3DXVECTOR3 p = w->windowGrid[row - 1 + i][column - 1 + j];
            p.y += PATCH_LIFT;
            patch.p[3 * i + j] = p;
        }
    return patch;
}

D3DXVECTOR3 GetTerrainVertex(int32_t row, int32_t column)
{
    const CameraWindow* w = BoundCameraWindow();
    if (w == nullptr) return D3DXVECTOR3(0, 0, 0);
    return w->windowGrid[std::clamp(row, 0, WINDOW_ROWS - 1)][std::clamp(column, 0, WINDOW_ENTRIES - 1)];
}
