/*
 * Shared vehicle-placement helpers: lane walks by distance measured on the lane, a buffer-stop
 * code from two end points, pending-lane and cab-pose copying, and a model group's world matrix.
 * Lane geometry comes from ComputeLaneLengthFactor and ComputeLanePoint.
 */
#include "vehicles/vehicle_placing.h"

#include "core/angles.h"
#include "route/camera_window.h"
#include "trains/train_state.h"

TrackPosition WalkLaneForward(TrackPosition p, int32_t lane, float distance)
{
    float length = ComputeLaneLengthFactor(lane, p.section);
    // The walk works in lane distance, not fraction. For example, fraction 0.8 on length 2 plus
    // 0.6 gives d 2.2, so the walk moves one section on and ends at fraction 0.1 if that section
    // is also 2 long.
    float d = p.fraction * length + distance;
    if (d > length) {
        d -= length;
        p.section += 1;
        length = ComputeLaneLengthFactor(lane, p.section);
    }
    p.fraction = d / length;
    return p;
}

TrackPosition WalkLaneBack(TrackPosition p, int32_t lane, float distance)
{
    float length = ComputeLaneLengthFactor(lane, p.section);
    float d = p.fraction * length - distance;
    // Going below 0 enters the previous section from its far end. For example, fraction 0.1 on
    // length 1 minus 0.3 gives d -0.2, which becomes the previous length minus 0.2.
    if (d < 0) {
        p.section -= 1;
        length = ComputeLaneLengthFactor(lane, p.section);
        d += length;
    }
    p.fraction = d / length;
    return p;
}

int32_t BufferStopAt(const VehiclePlacement& a, const VehiclePlacement& b)
{
    const int32_t codeA = LaneCodeAt(a.lane, a.section);
    const int32_t codeB = LaneCodeAt(b.lane, b.section);
    // Push-forward is tested first, so it wins when the two ends carry different end codes.
    if (codeA == LANE_END_PUSH_UP || codeB == LANE_END_PUSH_UP) return BUFFER_STOP_PUSH_FORWARD;
    if (codeA == LANE_END_PUSH_DOWN || codeB == LANE_END_PUSH_DOWN) return BUFFER_STOP_PUSH_BACK;
    return BUFFER_STOP_NONE;
}

void TakePendingLane(VehicleState& vehicle, std::span<VehiclePlacement> points)
{
    if (vehicle.pendingLane == 0) return;  // lane 0 cannot be given
    for (VehiclePlacement& p : points) p.lane = vehicle.pendingLane;
    vehicle.pendingLane = 0;
}

void SeatCab(VehicleState& vehicle, const VehiclePlacement& reference, const VehiclePlacement& soundCentre,
             float eyeOffset, float eyeHeight)
{
    vehicle.eyeOffset = eyeOffset;
    vehicle.eyeHeight = eyeHeight;
    vehicle.heading = -reference.yaw;
    vehicle.view = WithPose(vehicle.view, reference);
    vehicle.centre = TrackPosition{soundCentre.section, soundCentre.fraction};
}

bool PlaceGroup(const VehiclePlacement& p, const ViewState& camera, int drawDistance, bool turned, float lift,
                const D3DXMATRIX& world, D3DXMATRIX* group, float* yaw)
{
    // The entry is counted from the window start. With the camera at 100 and drawDistance 20, the
    // window starts at 80, so p at 95 gives entry 15, which is accepted.
    const int32_t entry = p.section - (camera.section - drawDistance);
    if (!(0 < entry && entry < 2 * drawDistance)) return false;
    ViewState q{};
    q.lane = p.lane;
    q.lateralOffset = p.lateralOffset;
    q.section = entry;
    q.fraction = p.fraction;
    const D3DXVECTOR3 lanePoint = ComputeLanePoint(q);
    *yaw = turned ? p.yaw + HALF_TURN : p.yaw;
    // A turned group negates the pitch as well as adding a half turn to the yaw.
    const float pitch = turned ? -p.pitch : p.pitch;
    *group = RotationX(pitch) * RotationY(*yaw) *
             Translation(lanePoint.x + p.bulgeX, lanePoint.y + lift, lanePoint.z + p.bulgeZ) * world;
    return true;
}

ViewState WithPose(ViewState view, const VehiclePlacement& p)
{
    // Only these eight fields are replaced; the rest of view passes through.
    view.lane = p.lane;
    view.yaw = p.yaw;
    view.pitch = p.pitch;
    view.lateralOffset = p.lateralOffset;
    view.section = p.section;
    view.fraction = p.fraction;
    view.bulgeX = p.bulgeX;
    view.bulgeZ = p.bulgeZ;
    return view;
}
