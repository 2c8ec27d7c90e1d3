// The scene's vertex buffers and what the scene builder writes into them:
// the sky panorama, the horizon fan, the normals and texture coordinates of
// the terrain strips, earth patch and trackside strips (their positions
// come from the camera window every frame), the empty track-tile layers, the
// distance-post parts and the two logo quads.
//
// Coordinates are world units (one route section), y up, around the camera
// at x = z = 0.  Float expressions of more than one operation are evaluated
// in double precision and rounded once to float, which is what gives the
// exact values the rest of the program and its tests rely on.
#pragma once

#include <cstdint>

#include "app/scene_resources.h"
#include "core/horizon.h"
#include "core/scene_vertex.h"

constexpr float SKY_RADIUS = 8999.0f;              // bottom ring of the sky and rim of the horizon
constexpr int32_t SKY_QUAD_VERTICES = 4;
// HORIZON_FAN_VERTICES: core/horizon.h.
// Terrain, earth patch and trackside sizes: route/camera_window.h.
constexpr int32_t TILE_LAYER_BUFFER_VERTICES[TILE_LAYER_BUFFERS] = {8, 4, 4};  // layers C, A, B
constexpr int32_t DISTANCE_POST_VERTICES[DISTANCE_POST_PARTS] = {6, 8, 8, 8, 12, 12, 24, 36, 3};
constexpr int32_t LOGO_QUAD_VERTICES = 4;

// Creates the buffers in their fixed order (sky quads, horizon, terrain
// strips, earth patch, trackside strips, trackside shadows, tile layers,
// distance posts, title logo, quit prompt); each is created, locked whole,
// written and unlocked before the next (the tile layers are only created).
// 0, E_OUTOFMEMORY when a creation fails (the member stays null), E_FAIL
// when a lock fails (the buffer stays held, unfilled).
HRESULT CreateSceneGeometry(SceneResources& scene, IDirect3DDevice8* device);
