// Track positions, placements on the six lanes, and the track services
// every vehicle module, cab view and camera uses: the pose of a placed
// point and the length of a lane through a section.  The 3-D point of a
// lane position is read from the camera window (route/camera_window.h),
// which is laid from these services.
//
// Plan axes are x and z with y up.  At heading h the direction of
// increasing sections is (-sin h, cos h) in (x, z) and the lateral axis,
// toward lane 5 and terrain row 20, is (cos h, sin h).
#pragma once

#include <cstdint>

#include "platform/d3dx8.h"
#include "route/route_model.h"

struct CameraWindow;

// A point along the route.  Code that moves a position carries whole
// sections into `section`, so that `fraction` stays in [0, 1).
struct TrackPosition {
    int32_t section;  // route section, 0..17,999
    float fraction;   // [0, 1), share of the section's length along the point's lane
};

// A posed point on a lane.
struct VehiclePlacement {
    int32_t lane;         // 0..5 across the track bed; -1 and 6 beside it (trackside camera)
    float yaw;            // radians, the negated heading at the point
    float pitch;          // radians, the negated slope at the point
    float lateralOffset;  // from the lane's centre line, + toward lane 5; 0 for vehicle points
    int32_t section;      // as TrackPosition
    float fraction;       // as TrackPosition
    float bulgeX;         // curve offset, plan x
    float bulgeZ;         // curve offset, plan z
};
static_assert(sizeof(VehiclePlacement) == 32);

enum ViewMode : int32_t {
    VIEW_CAB = 0,
    VIEW_OUTSIDE = 1,
    VIEW_TRACKSIDE = 2,
};

// The view block: a view mode followed by the pose of a viewpoint.  The
// application holds the camera's block; every vehicle carries the block of
// its reference point.  Where a caller hands one to ComputeLanePoint,
// `section` holds a camera-window entry instead of a route section.
struct ViewState {
    int32_t mode;         // ViewMode
    int32_t lane;
    float yaw;            // radians
    float pitch;          // radians
    float lateralOffset;
    int32_t section;
    float fraction;
    float bulgeX;
    float bulgeZ;
};
static_assert(sizeof(ViewState) == 36);

// The lanes: six across the bed, each 0.5 units wide; lane L's centre line
// runs 0.5 x (L - 2.5) across from the route's centre line.
constexpr int32_t TRACK_LANES = 6;
constexpr float LANE_WIDTH = 0.5f;
constexpr float CENTRE_LANE = 2.5f;  // lane number of the route's centre line

// The route tables and the camera window that the track services, the
// camera window and the track drawing work on.  The application binds its
// own once, before it lays the first vehicle; tests bind fixtures.  With no
// route bound the track reads as level and straight at height 0; with no
// window bound, ComputeLanePoint returns the origin and the window is not
// laid.
void BindTrackTables(const RouteModel* route, CameraWindow* window);
const RouteModel* BoundTrackRoute();
CameraWindow* BoundCameraWindow();

// The bound route's tables at any section.  A section outside 0..17,999
// reads as level, straight track with no lane code, at the terrain height
// of the nearer route end; nothing outside a table is read.
SectionAngles HeadingAt(int32_t section);
SectionAngles PitchAt(int32_t section);
float TerrainHeightAt(int32_t row, int32_t section);  // row 0..27
int32_t LaneCodeAt(int32_t lane, int32_t section);    // LANE_NONE off the bed

// The placement with yaw, pitch and curve offset computed from the heading
// and pitch tables of its section at its fraction; lane, lateral offset,
// section and fraction come back unchanged, the incoming pose is ignored.
VehiclePlacement ComputeTrackPose(VehiclePlacement placement);

// The length of lane `lane` through section `section`, in section units
// (the centre line's is 1): a distance d along the lane within the section
// is the fraction d / factor.  Any lane number, -1 and 6 included.
float ComputeLaneLengthFactor(int32_t lane, int32_t section);
