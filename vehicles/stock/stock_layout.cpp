// Laying a rolling-stock vehicle along its lanes: seven track points behind
// the leading coupling end (four axles, two bogie pivots, the body centre),
// the pose of the pivots and the centre, the vehicle's viewpoint and sound
// centre; and the buffer-stop check of its end axles.
#include <cmath>

#include "route/route_model.h"
#include "vehicles/stock/stock_type.h"

namespace rolling_stock {

namespace {

constexpr int POSED_POINTS[] = {STOCK_HEAD_BOGIE, STOCK_BODY, STOCK_TAIL_BOGIE};

// One step along lane `lane` by d >= 0 lane-length units, carrying into
// the neighbouring section at most once.  A step that ends exactly on the
// section's end keeps the section (fraction 1 going forward, 0 going back).
TrackPosition StepAlongLane(TrackPosition p, int32_t lane, float d, bool forward)
{
    float length = ComputeLaneLengthFactor(lane, p.section);
    float x = p.fraction * length;
    if (forward) {
        x = x + d;
        if (x > length) {
            x = x - length;
            p.section += 1;
            length = ComputeLaneLengthFactor(lane, p.section);
        }
    } else {
        x = x - d;
        if (x < 0.0f) {
            p.section -= 1;
            length = ComputeLaneLengthFactor(lane, p.section);
            x = x + length;
        }
    }
    p.fraction = x / length;
    return p;
}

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
        if (v.isFirst) v.headEnd = StepAlongLane(v.headEnd, lane0, travel, true);
        p = v.headEnd;
        for (int k = 0; k < STOCK_POINTS; ++k) Place(points[k], p = StepAlongLane(p, points[k].lane, sp[k], false));
        v.tailEnd = StepAlongLane(p, lane6, sp[7], false);
    } else if (v.orientation == 1) {
        if (v.isLast) v.tailEnd = StepAlongLane(v.tailEnd, lane6, -travel, false);
        p = v.tailEnd;
        for (int k = STOCK_POINTS - 1; k >= 0; --k)
            Place(points[k], p = StepAlongLane(p, points[k].lane, sp[k + 1], true));
        v.headEnd = StepAlongLane(p, lane0, sp[0], true);
    } else if (v.orientation == -1 && forward) {
        if (v.isFirst) v.headEnd = StepAlongLane(v.headEnd, lane6, travel, true);
        p = v.headEnd;
        for (int k = STOCK_POINTS - 1; k >= 0; --k)
            Place(points[k], p = StepAlongLane(p, points[k].lane, sp[k + 1], false));
        v.tailEnd = StepAlongLane(p, lane0, sp[0], false);
    } else if (v.orientation == -1) {
        if (v.isLast) v.tailEnd = StepAlongLane(v.tailEnd, lane0, -travel, false);
        p = v.tailEnd;
        for (int k = 0; k < STOCK_POINTS; ++k) Place(points[k], p = StepAlongLane(p, points[k].lane, sp[k], true));
        v.headEnd = StepAlongLane(p, lane6, sp[7], true);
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

    // A new lane counts from the next lay-out on.
    if (vehicle.pendingLane != 0) {
        for (int k = 0; k < STOCK_POINTS; ++k) points[k].lane = vehicle.pendingLane;
        vehicle.pendingLane = 0;
    }
    return vehicle;
}

int32_t CheckStockBufferStop(int t, int32_t instance)
{
    if (!IsStockInstance(t, instance)) return BUFFER_STOP_NONE;
    const VehiclePlacement* points = stockStatics[t].placements[instance];
    const int32_t head = LaneCodeAt(points[STOCK_HEAD_AXLE].lane, points[STOCK_HEAD_AXLE].section);
    const int32_t tail = LaneCodeAt(points[STOCK_TAIL_AXLE].lane, points[STOCK_TAIL_AXLE].section);
    if (head == LANE_END_PUSH_UP || tail == LANE_END_PUSH_UP) return BUFFER_STOP_PUSH_FORWARD;
    if (head == LANE_END_PUSH_DOWN || tail == LANE_END_PUSH_DOWN) return BUFFER_STOP_PUSH_BACK;
    return BUFFER_STOP_NONE;
}

}  // namespace rolling_stock
