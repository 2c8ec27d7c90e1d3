// Laying the diesel locomotive along its lane: seven track points between
// the coupling ends, the pose of the two bogie pivots and the body
// reference point, the vehicle's view pose, sound centre and cab eye; the
// buffer-stop check and the placement query.
#include "route/route_model.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_state.h"
#include "vehicles/vehicle_placing.h"

namespace {

// Distances along the lane, in sections: gap 0 from the head coupling end
// to the first point, gap k between the k-th and (k+1)-th point in
// head-end order, gap 7 from the last point to the tail end.  Symmetric, so
// a reversed locomotive uses the same table.  1.8106 over the couplings.
constexpr float GAPS[LOCO101_POINTS + 1] = {0.23f, 0.1742f, 0.2089f, 0.2922f, 0.2922f, 0.2089f, 0.1742f, 0.23f};
constexpr int POSED_POINTS[] = {FRONT_BOGIE_POINT, BODY_POINT, REAR_BOGIE_POINT};

constexpr float EYE_OFFSET = 0.5498f;  // sections toward the cab end, times the orientation
constexpr float EYE_HEIGHT = 0.34f;

void Store(VehiclePlacement& point, TrackPosition p)
{
    point.section = p.section;
    point.fraction = p.fraction;
}
TrackPosition PositionOf(const VehiclePlacement& point) { return TrackPosition{point.section, point.fraction}; }

// Lays the points from the end the train's motion leads with: the head end
// for travel 0 or more (moved first when this vehicle leads the train), the
// tail end for backward travel (moved when it is the last vehicle).  An
// unreversed locomotive has point 0 toward the head end, a reversed one
// point 6.
void LayPoints(VehiclePlacement* points, VehicleState& v, float travel)
{
    int order[LOCO101_POINTS];  // point numbers from the head end
    for (int k = 0; k < LOCO101_POINTS; ++k) order[k] = v.orientation == -1 ? LOCO101_POINTS - 1 - k : k;
    VehiclePlacement& head = points[order[0]];
    VehiclePlacement& tail = points[order[LOCO101_POINTS - 1]];
    if (travel >= 0) {
        if (v.isFirst) v.headEnd = WalkLaneForward(v.headEnd, head.lane, travel);
        TrackPosition p = v.headEnd;
        for (int k = 0; k < LOCO101_POINTS; ++k) {
            VehiclePlacement& point = points[order[k]];
            p = WalkLaneBack(p, point.lane, GAPS[k]);
            Store(point, p);
        }
        v.tailEnd = WalkLaneBack(PositionOf(tail), tail.lane, GAPS[LOCO101_POINTS]);
    } else {
        if (v.isLast) v.tailEnd = WalkLaneBack(v.tailEnd, tail.lane, -travel);
        TrackPosition p = v.tailEnd;
        for (int k = LOCO101_POINTS - 1; k >= 0; --k) {
            VehiclePlacement& point = points[order[k]];
            p = WalkLaneForward(p, point.lane, GAPS[k + 1]);
            Store(point, p);
        }
        v.headEnd = WalkLaneForward(PositionOf(head), head.lane, GAPS[0]);
    }
}

}  // namespace

VehicleState LayLoco101OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    if (!IsLoco101Instance(vehicle.instance)) return vehicle;
    Loco101Instance& loco = loco101Statics.instances[vehicle.instance];

    // Values the exhaust emitter reads.
    loco.orientation = vehicle.orientation;
    loco.travel = SECTIONS_PER_SECOND_PER_MPH * train.speed * timeStep;

    VehiclePlacement* points = loco.placements;
    LayPoints(points, vehicle, loco.travel);
    for (int k : POSED_POINTS) points[k] = ComputeTrackPose(points[k]);

    SeatCab(vehicle, points[BODY_POINT], points[BODY_POINT], static_cast<float>(vehicle.orientation) * EYE_OFFSET,
            EYE_HEIGHT);
    TakePendingLane(vehicle, loco.placements);
    return vehicle;
}

int32_t CheckLoco101BufferStop(int32_t instance)
{
    if (!IsLoco101Instance(instance)) return BUFFER_STOP_NONE;
    const VehiclePlacement* points = loco101Statics.instances[instance].placements;
    return BufferStopAt(points[0], points[LOCO101_POINTS - 1]);
}

VehiclePlacement GetLoco101Placement(int32_t instance, int32_t point)
{
    if (!IsLoco101Instance(instance) || point < 0 || point >= LOCO101_POINTS) return VehiclePlacement{};
    return loco101Statics.instances[instance].placements[point];
}
