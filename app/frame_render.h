// The draw of one frame from the state the frame update left: terrain,
// earth patch and trackside strips, track, lineside objects, distance
// posts, landmarks, vehicles, sky and horizon, particles, the cab and the
// overlays, in that fixed order; later passes rely on the depth buffer and
// the render states earlier ones leave.  SimApplication::RenderFrame runs
// the passes; a frozen frame draws and presents nothing.
#pragma once

#include <cstdint>

class SimApplication;
struct ParticleDrawList;

constexpr int32_t TERRAIN_ZONE_LOW = 6000;    // sections where zone A gives way to B ..
constexpr int32_t TERRAIN_ZONE_HIGH = 12000;  // .. and B to C
constexpr int32_t TERRAIN_BLEND_SECTIONS = 20;  // the blend texture's length after a bound

// The terrain texture (0..4) of a strip whose near edge is section w.
int32_t TerrainZoneOf(int32_t w, const int32_t bounds[2]);

// The passes, one call each, in the order RenderFrame makes them.
void SetFrameRenderStates(SimApplication& app);
void DrawCabOccluders(SimApplication& app);  // cab view only; ends with SetFrameRenderStates
void DrawTerrainStrips(SimApplication& app);
void DrawEarthAndTrackside(SimApplication& app);
void DrawTrack(SimApplication& app);
void DrawLandmarks(SimApplication& app);
void DrawVehicles(SimApplication& app, ParticleDrawList* particles);
void DrawSkyAndHorizon(SimApplication& app);
void DrawCab(SimApplication& app);
void DrawOverlaysAndPresent(SimApplication& app);
