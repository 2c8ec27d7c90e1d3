// The camera window: every frame, once the camera is placed, the route
// around the camera's section is laid out in plan coordinates relative to
// the camera (21 cross-section points and five track-bed heights at each of
// 2N + 1 section starts, N the draw distance), and the terrain strips, the
// earth patch and the trackside strips with their shadows are rewritten
// from it.  Track tiles, vehicles, cab views, particles, lineside objects,
// distance posts and the camera heights are all placed through this window.
#pragma once

#include <cstdint>

#include "core/draw_distance.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "core/scene_vertex.h"
#include "route/track_pose.h"

constexpr int32_t WINDOW_ROWS = 21;         // row q lies q - 10 units across from the centre line
constexpr int32_t WINDOW_CENTRE_ROW = 10;
constexpr int32_t WINDOW_ENTRIES = 2 * MAX_DRAW_DISTANCE + 1;
constexpr int32_t WINDOW_TRACKBED_ROWS = 5;        // trackbed row t lies on grid row 8 + t
constexpr int32_t WINDOW_TRACKBED_FIRST_ROW = 8;

constexpr int32_t TERRAIN_STRIP_BUFFERS = 2 * MAX_DRAW_DISTANCE;  // 220 x 50 vertices
constexpr int32_t TERRAIN_STRIP_VERTICES = 50;
constexpr int32_t GROUND_PATCH_BUFFERS = 16;
constexpr int32_t EARTH_PATCH_STRIPS = 12;        // groundPatchBuffers 0..11, 48 vertices each
constexpr int32_t EARTH_PATCH_VERTICES = 48;
constexpr int32_t TRACKSIDE_STRIP_LOW = 12;       // between rows 8 and 9, lane-0 side
constexpr int32_t TRACKSIDE_STRIP_HIGH = 13;      // between rows 12 and 11, lane-5 side
constexpr int32_t TRACKSIDE_STRIP_VERTICES = 594; // 99 columns of 6
constexpr int32_t TRACKSIDE_SHADOW_LOW = 14;      // shadows of strips 12 and 13
constexpr int32_t TRACKSIDE_SHADOW_HIGH = 15;
constexpr int32_t TRACKSIDE_SHADOW_VERTICES = 40; // 10 columns of 4

// Entry e stands for route section S - N + e (S the camera's section), the
// point where that section starts.  Only entries 0..2N are written in a
// frame; the rest keep old values and are not read.
struct CameraWindow {
    D3DXVECTOR3 windowGrid[WINDOW_ROWS][WINDOW_ENTRIES];           // x, z from the camera; y absolute height
    float windowTrackbed[WINDOW_TRACKBED_ROWS][WINDOW_ENTRIES];    // absolute track-bed heights
};

// The scene buffers the window rewrites; they belong to the scene
// resources, which create them with their normals and texture v.
struct CameraWindowBuffers {
    IDirect3DVertexBuffer8* const* terrainStrips;  // TERRAIN_STRIP_BUFFERS
    IDirect3DVertexBuffer8* const* groundPatches;  // GROUND_PATCH_BUFFERS
};

// Steps 1 to 7 of the rebuild, into the bound window (BindTrackTables):
// the grid and the track bed around the camera's lane, lateral offset,
// section and fraction.  The draw distance is held to the window's
// capacity (WindowDrawDistance, core/draw_distance.h).
void LayCameraWindow(ViewState camera, int32_t drawDistance);

// The whole rebuild of a frame: the window, then the terrain strips (2N of
// them), the earth patch, the trackside strips and their shadows, whose
// length per unit of height is sunShadowFactor.  Returns 0, or E_FAIL at
// the first buffer that cannot be locked (the window itself is complete by
// then; later buffers keep the previous frame's positions).  With no
// window bound it does nothing.
HRESULT BuildCameraWindow(ViewState camera, int32_t drawDistance, float sunShadowFactor,
                          CameraWindowBuffers buffers);

// Locks a whole scene buffer for rewriting: its vertices, or null when the
// buffer is missing, holds fewer than `count` vertices or cannot be locked
// (a lock that succeeds without a pointer counts as failed); Unlock() after
// writing.
SceneVertex* LockSceneVertices(IDirect3DVertexBuffer8* buffer, int32_t count);

// Half-row h of the window at entry e, h in half rows across the bed: an
// even h is grid row h / 2, an odd h the mean of the rows either side.
// x and z come from the grid, y from the track bed, so h runs from 16
// (grid row 8) to 24 (grid row 12).
D3DXVECTOR3 WindowHalfRowPoint(const CameraWindow& window, int32_t halfRow, int32_t entry);

// The point of lane q.lane at window entry q.section and fraction
// q.fraction, in window coordinates: x and z relative to the camera in
// plan, y absolute.  Other fields of q are ignored.  Lanes are held to 0..5
// and entries to the window's capacity; callers skip points outside the
// window of this frame.
D3DXVECTOR3 ComputeLanePoint(ViewState q);
