/*
 * Checks a route model for values outside what the program accepts and returns a message naming
 * the first one found, or an empty string when none is found in the checked scope. The stages run
 * in a fixed order: counts, then sections, then object slots, then landmark slots. Each stage runs
 * only while the earlier ones found nothing. Counts go first because the object and landmark
 * stages use objectCount and landmarkCount to tell filled slots from the empty tail.
 */
#include "route/route_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "route/route_objects.h"

namespace {

// With an empty table name this yields just the bracketed index, so two calls chain into a name
// like terrainHeights[3][120].
std::string At(const char* table, int index) { return std::string(table) + "[" + std::to_string(index) + "]"; }

bool IsFinite(const SectionAngles& angles)
{
    return std::isfinite(angles.mid) && std::isfinite(angles.start) && std::isfinite(angles.delta);
}

// NaN fails both comparisons and is rejected; 1.0 itself is also out.
bool IsFractionOk(float fraction) { return fraction >= 0.0f && fraction < 1.0f; }

std::string FindCountFault(const RouteModel& route)
{
    struct Count {
        const char* name;
        int32_t count;
        int32_t capacity;
    };
    const Count counts[] = {
        {"curveCount", route.curveCount, CURVE_CAPACITY},
        {"gradientCount", route.gradientCount, GRADIENT_CAPACITY},
        {"routeEditCount", route.routeEditCount, ROUTE_EDIT_CAPACITY},
        {"objectCount", route.objectCount, OBJECT_CAPACITY},
        {"landmarkCount", route.landmarkCount, LANDMARK_CAPACITY},
    };
    for (const Count& count : counts) {
        // A count equal to its capacity passes, because that is a full table rather than an
        // overrun one.
        if (count.count < 0 || count.count > count.capacity) return std::string(count.name) + " outside its table";
    }
    return "";
}

std::string FindSectionFault(const RouteModel& route, int32_t first, int32_t last)
{
    // The scope is clipped to the route; a range lying wholly off it, or with first after last,
    // checks nothing and passes.
    for (int32_t i = std::max(first, 0); i <= std::min(last, ROUTE_SECTIONS - 1); ++i) {
        if (!IsFinite(route.sectionHeadings[i])) return At("sectionHeadings", i) + " not finite";
        if (!IsFinite(route.sectionPitches[i])) return At("sectionPitches", i) + " not finite";
        const PlanPosition& plan = route.planPositions[i];
        if (!IsFractionOk(plan.xFraction) || !IsFractionOk(plan.zFraction)) {
            return At("planPositions", i) + " fraction outside [0, 1)";
        }
        for (int r = 0; r < TERRAIN_ROWS; ++r) {
            if (!std::isfinite(route.terrainHeights[r][i])) return At("terrainHeights", r) + At("", i) + " not finite";
        }
        for (int lane = 0; lane < LANE_COUNT; ++lane) {
            const int32_t code = route.laneCodes[lane][i];
            if (code < LANE_NONE || code > LANE_CODE_LAST) return At("laneCodes", lane) + At("", i) + " outside 0..49";
        }
    }
    return "";
}

std::string FindObjectFault(const RouteModel& route, int32_t slots)
{
    // Slots below objectCount must be filled, in non-decreasing Z (equal Z passes), and must pass
    // the per-type checks. Slots from objectCount on must have Type 0. A negative slot count
    // checks nothing.
    for (int32_t k = 0; k < std::min(slots, OBJECT_CAPACITY); ++k) {
        const ObjectRecord& object = route.objects[k];
        if (k >= route.objectCount) {
            if (object.Type != 0) return At("objects", k) + " occupied after the last object";
            continue;
        }
        if (object.Type == 0) return At("objects", k) + " empty among the objects";
        if (object.Z < 0 || object.Z >= ROUTE_SECTIONS) return At("objects", k) + " off the route";
        // Only the previous slot is compared, but since it passed the same check, the whole filled
        // range is in order.
        if (k > 0 && object.Z < route.objects[k - 1].Z) return At("objects", k) + " out of Z order";
        if (!AreAnimationFieldsMended(object)) return At("objects", k) + " animation fields not finite or outside their turn";
        if (!HasDrawableSize(object)) return At("objects", k) + " Size not drawable by its type";
        if (!IsPlaceableObject(object)) return At("objects", k) + " placement not finite or out of reach";
    }
    return "";
}

std::string FindLandmarkFault(const RouteModel& route, int32_t slots)
{
    // Unused slots must match this value-initialised record byte for byte, so any set field, even
    // a float -0.0, counts as occupied.
    static const LandmarkRecord empty{};
    for (int32_t k = 0; k < std::min(slots, LANDMARK_CAPACITY); ++k) {
        const LandmarkRecord& landmark = route.landmarks[k];
        if (k >= route.landmarkCount) {
            if (std::memcmp(&landmark, &empty, sizeof landmark) != 0) {
                return At("landmarks", k) + " occupied after the last landmark";
            }
            continue;
        }
        if (!IsPlaceableLandmark(landmark)) return At("landmarks", k) + " not finite or out of reach";
    }
    return "";
}

}  // namespace

std::string FindRouteModelFault(const RouteModel& route)
{
    // This scope covers every section and every slot of both tables.
    return FindRouteModelFault(route, {0, ROUTE_SECTIONS - 1, OBJECT_CAPACITY, LANDMARK_CAPACITY});
}

std::string FindRouteModelFault(const RouteModel& route, const RouteCheckScope& scope)
{
    std::string fault = FindCountFault(route);
    if (fault.empty()) fault = FindSectionFault(route, scope.firstSection, scope.lastSection);
    if (fault.empty()) fault = FindObjectFault(route, scope.objectSlots);
    if (fault.empty()) fault = FindLandmarkFault(route, scope.landmarkSlots);
    return fault;
}
