// Load-time work on lineside object records: the height and tilt of
// billboards beside the track, and the terrain flattened under raised
// strips and some grid objects; and which object and landmark records the
// load keeps, with the limits it holds them to.
#pragma once

#include "route/route_model.h"

// The wind pump's animation fields (offsets 44..59 of ObjectRecord).  The
// swing phase and the rotor angle wrap by a turn once past a half turn; the
// swing amplitude is drawn afresh at every wrap as (MIDDLE - k) x STEP for
// k = 0..STEPS - 1, so it lies within LOWEST..HIGHEST.
constexpr float ANIMATION_HALF_TURN = 3.1415925f;  // one float step below the float nearest pi
constexpr float ANIMATION_TURN = 6.283185f;        // one float step below the float nearest 2 pi
constexpr int SWING_AMPLITUDE_STEPS = 20;
constexpr int SWING_AMPLITUDE_MIDDLE = 10;
constexpr float SWING_AMPLITUDE_STEP = 0.015f;     // radians
constexpr float SWING_AMPLITUDE_LOWEST =
    static_cast<float>(SWING_AMPLITUDE_MIDDLE - (SWING_AMPLITUDE_STEPS - 1)) * SWING_AMPLITUDE_STEP;  // -0.135
constexpr float SWING_AMPLITUDE_HIGHEST = static_cast<float>(SWING_AMPLITUDE_MIDDLE) * SWING_AMPLITUDE_STEP;  // 0.15

// Sizes a record may have.  The linear fog is whole at FOG_END_UNITS (the
// device's fog end), so nothing wider or taller than that is ever seen
// whole.  A tree's quad is 0.05 x Size along its larger side (broad trees
// across, tall trees up), 20 Size to the unit; a tree shadow's image is
// Size / 50 units square.  A raised strip's Size is a half-length in
// sections: 0 draws one piece, and a strip longer than the route is drawn
// where it crosses the window, so only a negative Size is refused.
constexpr int32_t FOG_END_UNITS = 750;
constexpr int32_t TREE_SIZE_PER_UNIT = 20;
constexpr int32_t TREE_SHADOW_SIZE_PER_UNIT = 50;
constexpr int32_t TREE_SIZE_LIMIT = FOG_END_UNITS * TREE_SIZE_PER_UNIT;                // 15,000
constexpr int32_t TREE_SHADOW_SIZE_LIMIT = FOG_END_UNITS * TREE_SHADOW_SIZE_PER_UNIT;  // 37,500

// Where a landmark may stand.  No viewpoint is farther than ROUTE_SECTIONS
// units from the route's start (sections of one unit each), and nothing
// farther than the far plane, FAR_PLANE_UNITS (the device's projection),
// from the viewpoint is drawn: a landmark beyond both together, in plan or
// in height, is never seen.  Its yaw is held within 2^17 radians, below
// which neighbouring floats are less than a hundredth of a radian apart,
// the finest angle step of the records (the wind pump's Size); a larger
// yaw names no direction.
constexpr int32_t FAR_PLANE_UNITS = 9000;
constexpr float LANDMARK_REACH = static_cast<float>(ROUTE_SECTIONS + FAR_PLANE_UNITS);  // 27,000 units
constexpr float LANDMARK_YAW_LIMIT = 131072.0f;                                         // 2^17 radians

// Whether a record of "4.dtb" may be stored after a record at section
// previousZ (or -1 for the first): it must not be empty (Type 0), must lie
// on the route, and must keep the table in ascending Z, which the frame
// render's bisection of the table relies on.
bool IsStorableObject(const ObjectRecord& object, int32_t previousZ);

// Whether the record's type can draw its Size: trees and tree shadows
// 1..their limit, raised strips 0 or more.  Other types do not read Size.
bool HasDrawableSize(const ObjectRecord& object);

// Whether a record of "5.dtb" can be placed: X, Y and Z finite and within
// LANDMARK_REACH, Orientation finite and within LANDMARK_YAW_LIMIT.  Every
// type is held to it, the horizon record (type 1, which reads only Y) too.
bool IsPlaceableLandmark(const LandmarkRecord& landmark);

// Carries out the record's load-time work against the terrain as the
// records before it left it: writes Y and Gradient of a billboard beside
// the track (Category 2, Billboard 1) and flattens terrain rows 0..20 to
// the centre line under type 101 and grid objects of types 103..110 but 107.
void PrepareObjectAtLoad(RouteModel& route, ObjectRecord& object);

// Makes the animation fields from the file usable by the wind pump's
// drawing: a field that is not finite becomes 0; the swing phase, swing
// angle and rotor angle are reduced into one turn, -HALF_TURN..HALF_TURN
// (exactly, so 1e30 lands in the turn as well as 1); the amplitude is held
// to LOWEST..HIGHEST.  A field already in range is kept as it is.
void MendAnimationFields(ObjectRecord& object);

// Whether the fields meet what MendAnimationFields makes of them.
bool AreAnimationFieldsMended(const ObjectRecord& object);
