// Services the locomotive modules share: walking a track position along a
// lane by a distance measured on that lane, and the matrix that places a
// model group at a posed track point in the camera window.
#pragma once

#include <cstdint>

#include "platform/d3dx8.h"
#include "route/track_pose.h"
#include "vehicles/steam/steam_matrices.h"  // RotationX, RotationY, Translation, operator*

// Steps by `distance` sections along lane `lane` (lane lengths from
// ComputeLaneLengthFactor), crossing at most one section boundary; a
// position exactly at the end of a section keeps fraction 1 in it.
TrackPosition WalkLaneForward(TrackPosition p, int32_t lane, float distance);
TrackPosition WalkLaneBack(TrackPosition p, int32_t lane, float distance);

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
