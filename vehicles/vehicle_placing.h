// Services the vehicle modules share: walking a track position along a
// lane by a distance measured on that lane, the lay-out's buffer-stop check,
// lane change and cab pose, and the matrix that places a model group at a
// posed track point in the camera window.
#pragma once

#include <cstdint>
#include <span>

#include "platform/d3dx8.h"
#include "route/track_pose.h"
#include "trains/vehicle_state.h"
#include "core/matrix_shorthands.h"

// Steps by `distance` sections along lane `lane` (lane lengths from
// ComputeLaneLengthFactor), crossing at most one section boundary; a
// position exactly at the end of a section keeps fraction 1 in it.
TrackPosition WalkLaneForward(TrackPosition p, int32_t lane, float distance);
TrackPosition WalkLaneBack(TrackPosition p, int32_t lane, float distance);

// The buffer-stop code of a vehicle whose end points are a and b: a track
// end of code 48 under either pushes forward, else one of code 49 pushes
// back.
int32_t BufferStopAt(const VehiclePlacement& a, const VehiclePlacement& b);

// Gives every point the vehicle's pending lane, if one is set, and clears
// it; called after the lay-out, so the new lane counts from the next one.
void TakePendingLane(VehicleState& vehicle, std::span<VehiclePlacement> points);

// Seats a locomotive's cab eye (eyeOffset sections along the track from the
// reference point, eyeHeight above it), its heading and view pose on the
// posed reference point, and its sound centre on `soundCentre`.
void SeatCab(VehicleState& vehicle, const VehiclePlacement& reference, const VehiclePlacement& soundCentre,
             float eyeOffset, float eyeHeight);

// The world matrix of a model group at posed point p: turned by the pitch,
// then the yaw (both reversed for a group drawn `turned`, yaw + pi), moved
// to p's lane point raised by `lift` and shifted by its curve bulge, then
// carried by the frame's world matrix.  False, with nothing written, when
// p's window entry lies outside 0 < e < 2 x drawDistance.  *yaw receives
// the yaw used.
bool PlaceGroup(const VehiclePlacement& p, const ViewState& camera, int drawDistance, bool turned, float lift,
                const D3DXMATRIX& world, D3DXMATRIX* group, float* yaw);

// A view block that takes the eight pose words of p and keeps its mode.
ViewState WithPose(ViewState view, const VehiclePlacement& p);
