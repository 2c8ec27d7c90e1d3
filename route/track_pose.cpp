#include "route/track_pose.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace {

// The curve offset's sine runs over the program's pi, HALF_TURN, one step
// below the single-precision pi 3.1415927.
constexpr float kBulgeDepth = 0.11f;  // sections, at the middle of a bend of sin(delta) = 1

struct TrackTables {
    const RouteModel* route;     // null: level, straight track everywhere
    CameraWindow* window;        // null: no window to lay or read
};
TrackTables tables{};

bool OnRoute(int32_t section) { return section >= 0 && section < ROUTE_SECTIONS; }

}  // namespace

void BindTrackTables(const RouteModel* route, CameraWindow* window)
{
    tables.route = route;
    tables.window = window;
}

const RouteModel* BoundTrackRoute() { return tables.route; }
CameraWindow* BoundCameraWindow() { return tables.window; }

SectionAngles HeadingAt(int32_t section)
{
    if (tables.route == nullptr || !OnRoute(section)) return SectionAngles{};
    return tables.route->sectionHeadings[section];
}

SectionAngles PitchAt(int32_t section)
{
    if (tables.route == nullptr || !OnRoute(section)) return SectionAngles{};
    return tables.route->sectionPitches[section];
}

float TerrainHeightAt(int32_t row, int32_t section)
{
    if (tables.route == nullptr) return 0.0f;
    return tables.route->terrainHeights[std::clamp(row, 0, TERRAIN_ROWS - 1)]
                                       [std::clamp(section, 0, ROUTE_SECTIONS - 1)];
}

int32_t LaneCodeAt(int32_t lane, int32_t section)
{
    if (tables.route == nullptr || lane < 0 || lane >= LANE_COUNT || !OnRoute(section)) return LANE_NONE;
    return tables.route->laneCodes[lane][section];
}

VehiclePlacement ComputeTrackPose(VehiclePlacement placement)
{
    const SectionAngles heading = HeadingAt(placement.section);
    const SectionAngles pitch = PitchAt(placement.section);
    const float f = placement.fraction;
    placement.yaw = -(heading.start + f * heading.delta);
    placement.pitch = -(pitch.start + f * pitch.delta);
    // The curve offset lies along the lateral axis of the section start:
    // zero at both ends, deepest at the middle.
    const float t = kBulgeDepth * std::sin(HALF_TURN * f);
    const float b = std::sin(heading.delta) * t;
    placement.bulgeX = std::cos(heading.start) * b;
    placement.bulgeZ = std::sin(heading.start) * b;
    return placement;
}

float ComputeLaneLengthFactor(int32_t lane, int32_t section)
{
    const float delta = HeadingAt(section).delta;
    // A line 0.5 x (lane - 2.5) off the section's chord, as if the route
    // bent by delta at both ends.
    return 1.0f + std::tan(0.5f * delta) * (static_cast<float>(lane) - CENTRE_LANE);
}
