/*
 * Picks the lineside object records within a section band around the camera and draws them in two
 * passes. LastIndexWhere bisects the sorted table twice to find the band's ends. SelectObjectRange
 * corrects those ends by single steps, and DrawObjectPass sends each record in range to
 * DrawObject, storing back the record it returns.
 */
#include "app/object_selection.h"

#include <algorithm>

#include "app/sim_application.h"
#include "route/camera_window.h"
#include "route/track_pose.h"
#include "scenery/objects.h"

namespace {
constexpr int32_t FIRST_BISECTION_STEP = OBJECT_CAPACITY / 2;  // 32,768; 16 halvings to 1

bool Occupied(const ObjectRecord& record) { return record.Type != 0; }

// Empty records lie beyond every section.
bool LiesBelow(const ObjectRecord& record, int32_t section) { return Occupied(record) && record.Z < section; }
bool LiesAtOrBelow(const ObjectRecord& record, int32_t section) { return Occupied(record) && record.Z <= section; }

// The last index for which `before` holds, -1 if none; `before` holds for a
// leading run of the table only.
template <typename Before>
int32_t LastIndexWhere(const ObjectRecord objects[OBJECT_CAPACITY], Before before)
{
    // The probe moves up by halving steps, 32,768 down to 1, wherever `before` still holds, so it
    // ends on the last index of the leading run.
    int32_t index = 0;
    for (int32_t step = FIRST_BISECTION_STEP; step >= 1; step /= 2) {
        const int32_t probe = index + step;
        if (probe < OBJECT_CAPACITY && before(objects[probe])) index = probe;
    }
    // Index 0 is never probed inside the loop, so it is tested here; a table where `before` fails
    // at 0 gives -1.
    return before(objects[index]) ? index : -1;
}
}  // namespace

ObjectRange SelectObjectRange(const ObjectRecord objects[OBJECT_CAPACITY], int32_t low, int32_t high)
{
    constexpr ObjectRange none{0, -1};
    // Example: Z values 5, 10, 20 followed by empty records, with low 10: only index 0 lies below,
    // so first is 1.
    int32_t first = LastIndexWhere(objects, [low](const ObjectRecord& r) { return LiesBelow(r, low); }) + 1;
    // With high 15 in the same table, indices 0 and 1 qualify, so last is 1 and the range is 1..1.
    int32_t last = LastIndexWhere(objects, [high](const ObjectRecord& r) { return LiesAtOrBelow(r, high); });
    // Single steps after the bisection, for a table whose order is off by a
    // record here and there; never past the occupied records.
    while (first < OBJECT_CAPACITY && LiesBelow(objects[first], low)) ++first;
    while (last >= 0 && Occupied(objects[last]) && objects[last].Z > high) --last;
    // Empty when no occupied record starts at first, when no record lies at or below high, or when
    // the two ends cross.
    if (first >= OBJECT_CAPACITY || !Occupied(objects[first]) || last < 0 || first > last) return none;
    return {first, last};
}

ObjectRange ObjectPassRange(const ObjectRecord objects[OBJECT_CAPACITY], int32_t cameraSection, int32_t reach)
{
    // Example: camera section 10, reach 25 gives 0..35, since the low end is held at 0.
    const int32_t low = std::max(cameraSection - reach, 0);
    const int32_t high = std::min(cameraSection + reach, ROUTE_SECTIONS - 1);
    return SelectObjectRange(objects, low, high);
}

namespace {
void DrawObjectPass(SimApplication& app, int32_t reach, bool treeShadows)
{
    ObjectRecord* objects = app.route.objects;
    const int32_t s = app.camera.view.section;
    const ObjectRange range = ObjectPassRange(objects, s, reach);
    // Clamped so a camera section outside the route still indexes the plan table.
    const PlanPosition plan = app.route.planPositions[std::clamp(s, 0, ROUTE_SECTIONS - 1)];
    const float heading = HeadingAt(s).start;
    for (int32_t i = range.first; i <= range.last; ++i) {
        // The shadow pass takes only OBJECT_TREE_SHADOW records, and the object pass takes every
        // other type.
        if ((objects[i].Type == OBJECT_TREE_SHADOW) != treeShadows) continue;
        objects[i] = DrawObject(app.device, app.frame.worldMatrix, app.camera.view, plan, objects[i],
                                app.frame.frameTime, heading, app.camera.cameraYaw, app.config.drawDistance,
                                app.frame.sunShadowFactor);
    }
}
}  // namespace

void DrawLinesideObjects(SimApplication& app)
{
    DrawObjectPass(app, TREE_SHADOW_DISTANCE, true);
    DrawObjectPass(app, WindowDrawDistance(app.config.drawDistance), false);
}
