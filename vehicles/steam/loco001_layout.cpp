// Laying the steam locomotive along its lane: 19 track points behind the
// leading coupling end, the pose of the seven pivots and reference points,
// the vehicle's viewpoint, sound centre and cab eye; the buffer-stop check
// and the placement and exhaust-beat queries.
#include <cmath>

#include "route/route_model.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"
#include "vehicles/vehicle_placing.h"

namespace {

// Distances along the lane, in lane-length units: gap 0 from the head
// coupling end to point 0, gap k from point k - 1 to point k, gap 19 from
// point 18 to the tail end.  3.1144 sections over the couplings.
constexpr float GAPS[LOCO001_POINTS + 1] = {
    0.1121f, 0.1144f, 0.1144f, 0.1336f, 0.1667f, 0.0833f, 0.0833f, 0.1667f, 0.1527f, 0.43f,
    0.43f,   0.1527f, 0.1667f, 0.0833f, 0.0833f, 0.1667f, 0.1336f, 0.1144f, 0.1144f, 0.1121f,
};
constexpr int FIRST_POINT = 0, LAST_POINT = LOCO001_POINTS - 1;
constexpr int POSED_POINTS[] = {1, 5, 8, 9, 10, 13, 17};
constexpr int SOUND_CENTRE_POINT = 8;
constexpr int REFERENCE_POINT = 9;

constexpr float EYE_OFFSET = 0.3532f;  // sections toward the front of an unreversed locomotive
constexpr float EYE_HEIGHT = 0.34f;

void Store(VehiclePlacement& point, TrackPosition p)
{
    point.section = p.section;
    point.fraction = p.fraction;
}

// Moves the leading end (if this vehicle leads) and walks the points from
// it.  Point 0 is always the front bogie's outer axle: an unreversed
// locomotive meets it first going forward, a reversed one last.
void LayPoints(VehiclePlacement* points, VehicleState& v, float travel)
{
    const bool forward = travel >= 0;  // -0.0 counts as forward
    const float distance = std::fabs(travel);
    const int32_t frontLane = points[FIRST_POINT].lane, rearLane = points[LAST_POINT].lane;
    if (v.orientation == 1 && forward) {
        if (v.isFirst) v.headEnd = WalkLaneForward(v.headEnd, frontLane, distance);
        TrackPosition p = v.headEnd;
        for (int k = FIRST_POINT; k <= LAST_POINT; ++k) Store(points[k], p = WalkLaneBack(p, points[k].lane, GAPS[k]));
        v.tailEnd = WalkLaneBack(p, rearLane, GAPS[LOCO001_POINTS]);
    } else if (v.orientation == 1) {
        if (v.isLast) v.tailEnd = WalkLaneBack(v.tailEnd, rearLane, distance);
        TrackPosition p = v.tailEnd;
        for (int k = LAST_POINT; k >= FIRST_POINT; --k) Store(points[k], p = WalkLaneForward(p, points[k].lane, GAPS[k + 1]));
        v.headEnd = WalkLaneForward(p, frontLane, GAPS[0]);
    } else if (v.orientation == -1 && forward) {
        if (v.isFirst) v.headEnd = WalkLaneForward(v.headEnd, rearLane, distance);
        TrackPosition p = v.headEnd;
        for (int k = LAST_POINT; k >= FIRST_POINT; --k) Store(points[k], p = WalkLaneBack(p, points[k].lane, GAPS[k + 1]));
        v.tailEnd = WalkLaneBack(p, frontLane, GAPS[0]);
    } else if (v.orientation == -1) {
        if (v.isLast) v.tailEnd = WalkLaneBack(v.tailEnd, frontLane, distance);
        TrackPosition p = v.tailEnd;
        for (int k = FIRST_POINT; k <= LAST_POINT; ++k) Store(points[k], p = WalkLaneForward(p, points[k].lane, GAPS[k]));
        v.headEnd = WalkLaneForward(p, rearLane, GAPS[LOCO001_POINTS]);
    }
    // Any other orientation moves nothing.
}

}  // namespace

VehicleState LayLoco001OnTrack(TrainState train, VehicleState vehicle, float timeStep)
{
    if (!IsLoco001Instance(vehicle.instance)) return vehicle;
    Loco001Instance& loco = loco001Statics.instances[vehicle.instance];

    // Values the particle emitters read.
    loco.locoOrientation = vehicle.orientation;
    loco.locoBlower = train.blower;
    loco.exhaustStrength = std::fabs(train.reverser) * train.regulator /
                           ((std::fabs(train.slipVelocity) + std::fabs(train.speed)) * 0.0085f + 0.06f);
    loco.locoReleaseVapour = train.releaseVapour;
    loco.locoCylinderCockFlow = train.cylinderCockFlow;
    loco.locoTravel = SECTIONS_PER_SECOND_PER_MPH * train.speed * timeStep;

    VehiclePlacement* points = loco.placements;
    LayPoints(points, vehicle, loco.locoTravel);
    for (int k : POSED_POINTS) points[k] = ComputeTrackPose(points[k]);

    SeatCab(vehicle, points[REFERENCE_POINT], points[SOUND_CENTRE_POINT],
            -static_cast<float>(vehicle.orientation) * EYE_OFFSET, EYE_HEIGHT);
    TakePendingLane(vehicle, loco.placements);
    return vehicle;
}

int32_t CheckLoco001BufferStop(int32_t instance)
{
    if (!IsLoco001Instance(instance)) return BUFFER_STOP_NONE;
    const VehiclePlacement* points = loco001Statics.instances[instance].placements;
    return BufferStopAt(points[FIRST_POINT], points[LAST_POINT]);
}

VehiclePlacement GetLoco001Placement(int32_t instance, int32_t point)
{
    if (!IsLoco001Instance(instance) || point < 0 || point >= LOCO001_POINTS) return VehiclePlacement{};
    return loco001Statics.instances[instance].placements[point];
}

int32_t GetLoco001ExhaustBeat(int32_t instance)
{
    if (!IsLoco001Instance(instance)) return 0;
    return loco001Statics.instances[instance].lastExhaustBeat;
}
