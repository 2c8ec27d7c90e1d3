#include "route/route_objects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t CATEGORY_GRID_POINT = 1;
constexpr int32_t CATEGORY_TRACK_OFFSET = 2;
constexpr int32_t OBJECT_RAISED_STRIP = 101;
constexpr int32_t OBJECT_TREE_FIRST = 202;  // 202..225, scaled by Size
constexpr int32_t OBJECT_TREE_LAST = 225;
constexpr int32_t STRIP_BAND_FIRST_ROW = 8;  // band 0 covers rows 8 and 9
constexpr int32_t OBJECT_FLORA_BAND = 250;  // its ridge counts as 1.0 lower
constexpr int32_t OBJECT_POND = 107;        // lies in a hollow: not flattened
constexpr int32_t FLATTENED_FIRST = 103;    // tower, wind pumps, pond, huts
constexpr int32_t FLATTENED_LAST = 110;

constexpr double EDGE_OFFSET = 10.0;   // units from the centre line to rows 0 and 20
constexpr double RIDGE_SPAN = 40.0;    // units from the edge rows out to the ridges

// Height relative to the centre line of the slope from the edge row (10
// units across) to the ridge row (50 units across) on the object's side,
// continued inward for |X| < 10.
float SlopeHeightBesideTrack(const RouteModel& route, const ObjectRecord& object)
{
    const int32_t z = object.Z;
    const double h0 = route.terrainHeights[0][z];
    const double h10 = route.terrainHeights[CENTRE_ROW][z];
    const double h20 = route.terrainHeights[20][z];
    const double h26 = route.terrainHeights[LEFT_RIDGE_ROW][z];
    const double h27 = route.terrainHeights[RIGHT_RIDGE_ROW][z];
    const double ridgeDrop = object.Type == OBJECT_FLORA_BAND ? 1.0 : 0.0;
    const double x = object.X;
    if (object.X < 0) return static_cast<float>((h0 - h10) - (x + EDGE_OFFSET) / RIDGE_SPAN * (h26 - h0 - ridgeDrop));
    return static_cast<float>((h20 - h10) - (EDGE_OFFSET - x) / RIDGE_SPAN * (h27 - h20 - ridgeDrop));
}

// Sets rows firstRow..lastRow to the centre line at sections first..last,
// only where both lie inside rows 0..20 and the route.  64-bit bounds, so a
// huge Size or X cannot overflow or walk the whole int range.
void FlattenToCentreLine(RouteModel& route, int64_t first, int64_t last, int64_t firstRow, int64_t lastRow)
{
    const int64_t j0 = std::max<int64_t>(first, 0);
    const int64_t j1 = std::min<int64_t>(last, ROUTE_SECTIONS - 1);
    const int64_t r0 = std::max<int64_t>(firstRow, 0);
    const int64_t r1 = std::min<int64_t>(lastRow, CROSS_SECTION_ROWS - 1);
    for (int64_t j = j0; j <= j1; ++j) {
        for (int64_t r = r0; r <= r1; ++r) route.terrainHeights[r][j] = route.terrainHeights[CENTRE_ROW][j];
    }
}

// The remainder is exact for every finite float, so a huge angle lands in
// the turn as surely as a small one, and one already inside stays as it is.
static_assert(ANIMATION_TURN / 2 == ANIMATION_HALF_TURN, "the reduction's bounds are the wrap's");
float ReduceIntoOneTurn(float angle) { return std::remainder(angle, ANIMATION_TURN); }
bool IsWithinOneTurn(float angle) { return angle >= -ANIMATION_HALF_TURN && angle <= ANIMATION_HALF_TURN; }

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// False for NaN and the infinities as well.
bool IsWithin(float value, float limit) { return std::fabs(value) <= limit; }

bool IsFlattenedGridObject(const ObjectRecord& object)
{
    return object.Category == CATEGORY_GRID_POINT && object.Type >= FLATTENED_FIRST &&
           object.Type <= FLATTENED_LAST && object.Type != OBJECT_POND;
}

}  // namespace

bool IsStorableObject(const ObjectRecord& object, int32_t previousZ)
{
    return object.Type != 0 && object.Z >= 0 && object.Z < ROUTE_SECTIONS && object.Z >= previousZ;
}

bool HasDrawableSize(const ObjectRecord& object)
{
    const int32_t size = object.Size;
    if (object.Type == OBJECT_RAISED_STRIP) return size >= 0;
    if (object.Type == OBJECT_TREE_SHADOW) return size >= 1 && size <= TREE_SHADOW_SIZE_LIMIT;
    if (object.Type >= OBJECT_TREE_FIRST && object.Type <= OBJECT_TREE_LAST) return size >= 1 && size <= TREE_SIZE_LIMIT;
    return true;
}

bool IsPlaceableLandmark(const LandmarkRecord& landmark)
{
    return IsWithin(landmark.X, LANDMARK_REACH) && IsWithin(landmark.Y, LANDMARK_REACH) &&
           IsWithin(landmark.Z, LANDMARK_REACH) && IsWithin(landmark.Orientation, LANDMARK_YAW_LIMIT);
}

void PrepareObjectAtLoad(RouteModel& route, ObjectRecord& object)
{
    const bool onRoute = object.Z >= 0 && object.Z < ROUTE_SECTIONS;
    if (object.Category == CATEGORY_TRACK_OFFSET && object.Billboard == 1 && onRoute) {
        object.Gradient = route.sectionPitches[object.Z].start;
        object.Y = SlopeHeightBesideTrack(route, object);
    }
    const int64_t z = object.Z;
    if (object.Type == OBJECT_RAISED_STRIP) {
        // The strip's band X covers rows X / 2 + 8 and + 9 (division toward zero).
        const int64_t firstRow = object.X / 2 + STRIP_BAND_FIRST_ROW;
        FlattenToCentreLine(route, z - object.Size, z + object.Size, firstRow, firstRow + 1);
    }
    if (IsFlattenedGridObject(object)) {
        const int64_t x = object.X;
        FlattenToCentreLine(route, z - 1, z + 1, x - 1, x + 1);
    }
}

void MendAnimationFields(ObjectRecord& object)
{
    object.swingPhase = ReduceIntoOneTurn(FiniteOrZero(object.swingPhase));
    object.swingAngle = ReduceIntoOneTurn(FiniteOrZero(object.swingAngle));
    object.rotorAngle = ReduceIntoOneTurn(FiniteOrZero(object.rotorAngle));
    object.swingAmplitude =
        std::clamp(FiniteOrZero(object.swingAmplitude), SWING_AMPLITUDE_LOWEST, SWING_AMPLITUDE_HIGHEST);
}

bool AreAnimationFieldsMended(const ObjectRecord& object)
{
    // The comparisons are false for NaN, so only finite values pass.
    return IsWithinOneTurn(object.swingPhase) && IsWithinOneTurn(object.swingAngle) &&
           IsWithinOneTurn(object.rotorAngle) && object.swingAmplitude >= SWING_AMPLITUDE_LOWEST &&
           object.swingAmplitude <= SWING_AMPLITUDE_HIGHEST;
}
