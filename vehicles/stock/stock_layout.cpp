// Laying a rolling-stock vehicle along its lanes: seven track points behind
// the leading coupling end (four axles, two bogie pivots, the body centre),
// the pose of the pivots and the centre, the vehicle's viewpoint and sound
// centre; and the buffer-stop check of its end axles.
#include <cmath>

#include "route/route_model.h"
#include "vehicles/stock/stock_type.h"
#include "vehicles/vehicle_placing.h"

namespace rolling_stock {

namespace {

constexpr int POSED_POINTS[] = {STOCK_HEAD_BOGIE, STOCK_BODY, STOCK_TAIL_BOGIE};

void Place(VehiclePlacement& point, TrackPosition p)
{
    point.section = p.section;
    point.fraction = p.fraction;
}

// Moves the free end (when this vehicle leads in the direction of travel)
// and walks the points from it.  Walking toward lower sections the spacing
// before point k is sp[k] for points in ascending order and sp[k + 1] in
// descending order; toward higher sections the other way round.
void LayPoints(VehiclePlacement* points, VehicleState& v, const float* sp, float travel)
{
    const bool forward = travel >= 0.0f;  // -0 counts as forward
    const int32_t lane0 = points[STOCK_HEAD_AXLE].lane, lane6 = points[STOCK_TAIL_AXLE].lane;
    TrackPosition p;
    if (v.orientation == 1 && forward) {
        if (v.isFirst) v.headEnd = WalkLaneForward(v.headEnd, lane0, travel);
        p = v.headEnd;
        for (int k = 0; k < STOCK_POINTS; ++k) Place(points[k], p = WalkLaneBack(p, points[k].lane, sp[k]));
        v.tailEnd = WalkLaneBack(p, lane6, sp[7]);
    } else if (v.orientation == 1) {
        if (v.isLast) v.tailEnd = WalkLaneBack(v.tailEnd, lane6, -travel);
        p = v.tailEnd;
        for (int k = STOCK_POINTS - 1; k >= 0; --k)
            Place(points[k], p = WalkLaneForward(p, points[k].lane, sp[k + 1]));
        v.headEnd = WalkLaneForward(p, lane0, sp[0]);
    } else if (v.orientation == -1 && forward) {
        if (v.isFirst) v.headEnd = WalkLaneForward(v.headEnd, lane6, travel);
        p = v.headEnd;
        for (int k = STOCK_POINTS - 1; k >= 0; --k)
            Place(points[k], p = WalkLaneBack(p, points[k].lane, sp[k + 1]));
        v.tailEnd = WalkLaneBack(p, lane0, sp[0]);
    } else if (v.orientation == -1) {
        if (v.isLast) v.tailEnd = WalkLaneBack(v.tailEnd, lane0, -travel);
        p = v.tailEnd;
        for (int k = 0; k < STOCK_POINTS; ++k) Place(points[k], p = WalkLaneForward(p, points[k].lane, sp[k]));
        v.headEnd = WalkLaneForward(p, lane6, sp[7]);
    }
    // Any other orientation moves nothing.
}

}  // namespace

VehicleState LayStockOnTrack(int t, TrainState train, VehicleState vehicle, float frameTime)
{
    if (!IsStockInstance(t, vehicle.instance)) return vehicle;
    VehiclePlacement* points = stockStatics[t].placements[vehicle.instance];

    const float travel = SECTIONS_PER_SECOND_PER_MPH * train.speed * frameTime;
    LayPoints(points, vehicle, STOCK_TYPES[t].spacing, travel);
    for (int k : POSED_POINTS) points[k] = ComputeTrackPose(points[k]);

    // The body centre is the sound position and the viewpoint; the view's
    // mode and curve offset are not the lay-out's.
    const VehiclePlacement& body = points[STOCK_BODY];
    vehicle.centre = TrackPosition{body.section, body.fraction};
    vehicle.view.lane = body.lane;
    vehicle.view.yaw = body.yaw;
    vehicle.view.pitch = body.pitch;
    vehicle.view.lateralOffset = body.lateralOffset;
    vehicle.view.section = body.section;
    vehicle.view.fraction = body.fraction;

    TakePendingLane(vehicle, std::span(points, STOCK_POINTS));
    return vehicle;
}

int32_t CheckStockBufferStop(int t, int32_t instance)
{
    if (!IsStockInstance(t, instance)) return BUFFER_STOP_NONE;
    const VehiclePlacement* points = stockStatics[t].placements[instance];
    return BufferStopAt(points[STOCK_HEAD_AXLE], points[STOCK_TAIL_AXLE]);
}

}  // namespace rolling_stock
