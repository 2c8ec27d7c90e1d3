/*
 * Draws one frame as a fixed run of passes over SimApplication's scene, route, camera and vehicle
 * state. SetFrameRenderStates sets the blending, alpha test, culling, vertex format and world
 * transform the passes assume; several passes change one of these and set it back, and
 * DrawCabOccluders ends by calling it again. In the cab view the cab's occluding parts fill the
 * depth buffer before the world. Vehicles collect particle draws in a static list that is drawn
 * after the sky and horizon, and the overlays come last with depth testing off, followed by
 * EndScene and Present.
 */
#include "app/frame_render.h"

#include <algorithm>

#include "app/distance_posts.h"
#include "app/object_selection.h"
#include "app/particle_order.h"
#include "core/scene_vertex.h"
#include "app/sim_application.h"
#include "route/camera_window.h"
#include "route/track_drawing.h"
#include "scenery/landmarks.h"
#include "scenery/objects.h"
#include "vehicles/diesel/cab101_view.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/steam/cab001_view.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/stock/stock.h"

namespace {
constexpr D3DCOLOR CLEAR_COLOUR = 0xFF000000;  // unused: only depth is cleared
// Fragments pass the alpha test only with alpha above 0x40, so nearly transparent texels are
// discarded rather than blended and write no depth.
constexpr DWORD ALPHA_REFERENCE = 0x40;
constexpr UINT TERRAIN_STRIP_PRIMITIVES = 48;
constexpr UINT EARTH_STRIP_PRIMITIVES = 46;
constexpr UINT TRACKSIDE_STRIP_PRIMITIVES = 592;
constexpr UINT TRACKSIDE_SHADOW_PRIMITIVES = 38;
constexpr UINT SKY_QUAD_PRIMITIVES = 2;
constexpr UINT HORIZON_FAN_PRIMITIVES = 12;
constexpr int32_t SKY_QUADS = 12;

void DrawBuffer(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer, D3DPRIMITIVETYPE type, UINT primitives)
{
    device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
    device->DrawPrimitive(type, 0, primitives);
}

// Dispatches on vehicle type. Only the two locomotives return a particle entry; every other type,
// and an unknown one, falls through to an empty entry with VEHICLE_NONE.
ParticleDrawEntry RenderVehicle(SimApplication& app, int32_t t, const VehicleState& vehicle)
{
    IDirect3DDevice8* device = app.device;
    const D3DMATRIX world = app.frame.worldMatrix;
    const ViewState view = app.camera.view;
    const float dt = app.frame.frameTime;
    const int32_t n = app.config.drawDistance;
    const float sun = app.frame.sunShadowFactor;
    switch (vehicle.type) {
    case VEHICLE_LOCO001: return RenderLoco001(device, world, view, app.trains[t], vehicle, dt, n, sun);
    case VEHICLE_LOCO101: return RenderLoco101(device, world, view, app.trains[t], vehicle, dt, n, sun);
    case VEHICLE_STOCK001: RenderStock001(device, world, view, vehicle, dt, n, sun); break;
    case VEHICLE_STOCK002: RenderStock002(device, world, view, vehicle, dt, n, sun); break;
    case VEHICLE_STOCK003: RenderStock003(device, world, view, vehicle, dt, n, sun); break;
    case VEHICLE_STOCK004: RenderStock004(device, world, view, vehicle, dt, n, sun); break;
    case VEHICLE_STOCK005: RenderStock005(device, world, view, vehicle, dt, n, sun); break;
    case VEHICLE_STOCK006: RenderStock006(device, world, view, vehicle, dt, n, sun); break;
    case VEHICLE_STOCK007: RenderStock007(device, world, view, vehicle, dt, n, sun); break;
    default: break;  // no such vehicle type: nothing to draw
    }
    return {0, VEHICLE_NONE, 0, 0};
}
}  // namespace

// With bounds 6000 and 12000: w up to 6000 is zone 0, 6001..6019 the blend 1, 6020..12000 zone 2,
// 12001..12019 blend 3, and 12020 on zone 4.
int32_t TerrainZoneOf(int32_t w, const int32_t bounds[2])
{
    if (w <= bounds[0]) return 0;
    if (w < bounds[0] + TERRAIN_BLEND_SECTIONS) return 1;
    if (w <= bounds[1]) return 2;
    if (w < bounds[1] + TERRAIN_BLEND_SECTIONS) return 3;
    return 4;
}

void SetFrameRenderStates(SimApplication& app)
{
    IDirect3DDevice8* device = app.device;
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, ALPHA_REFERENCE);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device->SetVertexShader(SCENE_VERTEX_FVF);
    // Counter-clockwise faces are culled; the trackside pass turns culling off for its strips and
    // back on.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    // Resets the world transform to the frame's world matrix, which DrawDistancePost overwrites
    // for each post.
    device->SetTransform(D3DTS_WORLD, &app.frame.worldMatrix);
}

void DrawTerrainStrips(SimApplication& app)
{
    const int32_t n = WindowDrawDistance(app.config.drawDistance);
    const int32_t s = app.camera.view.section;
    int32_t* bounds = app.route.terrainZoneBounds;
    // One strip per v across 2n sections, from s - n up; strips whose near edge is section 0 or
    // below, or at ROUTE_SECTIONS - 1 or beyond, are skipped.
    for (int32_t v = 0; v < 2 * n; ++v) {
        const int32_t w = s - n + v;  // the strip's near edge
        if (!(0 < w && w < ROUTE_SECTIONS - 1)) continue;
        // Written before every test, so a zone record of the route never counts.
        bounds[0] = TERRAIN_ZONE_LOW;
        bounds[1] = TERRAIN_ZONE_HIGH;
        app.device->SetTexture(0, app.scene.terrainTextures[TerrainZoneOf(w, bounds)]);
        DrawBuffer(app.device, app.scene.terrainStripBuffers[v], D3DPT_TRIANGLESTRIP, TERRAIN_STRIP_PRIMITIVES);
    }
}

void DrawEarthAndTrackside(SimApplication& app)
{
    IDirect3DDevice8* device = app.device;
    IDirect3DVertexBuffer8* const* patches = app.scene.groundPatchBuffers;
    device->SetTexture(0, app.scene.earthTexture);
    for (int32_t i = 0; i < EARTH_PATCH_STRIPS; ++i)
        DrawBuffer(device, patches[i], D3DPT_TRIANGLESTRIP, EARTH_STRIP_PRIMITIVES);
    device->SetTexture(0, app.scene.tracksideTexture);
    // The trackside and shadow strips are drawn with culling off, so both of their sides show,
    // then culling is restored for the passes after.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    DrawBuffer(device, patches[TRACKSIDE_STRIP_LOW], D3DPT_TRIANGLESTRIP, TRACKSIDE_STRIP_PRIMITIVES);
    DrawBuffer(device, patches[TRACKSIDE_STRIP_HIGH], D3DPT_TRIANGLESTRIP, TRACKSIDE_STRIP_PRIMITIVES);
    DrawBuffer(device, patches[TRACKSIDE_SHADOW_LOW], D3DPT_TRIANGLESTRIP, TRACKSIDE_SHADOW_PRIMITIVES);
    DrawBuffer(device, patches[TRACKSIDE_SHADOW_HIGH], D3DPT_TRIANGLESTRIP, TRACKSIDE_SHADOW_PRIMITIVES);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
}

void DrawTrack(SimApplication& app)
{
    TrackDrawContext context{};
    context.device = app.device;
    context.worldMatrix = app.frame.worldMatrix;
    context.view = app.camera.view;
    context.drawDistance = WindowDrawDistance(app.config.drawDistance);
    // The context takes copies of the buffer and texture pointer arrays; DrawTrackTile is then
    // called for every lane of every column, with DrawTrackFittings as its callback for fittings.
    std::copy_n(app.scene.tileLayerBuffers, TILE_LAYER_BUFFERS, context.tileLayerBuffers);
    std::copy_n(app.scene.trackTexturesA, TRACK_TEXTURE_SLOTS, context.trackTexturesA);
    std::copy_n(app.scene.trackTexturesB, TRACK_TEXTURE_SLOTS, context.trackTexturesB);
    std::copy_n(app.scene.trackTexturesC, TRACK_TEXTURE_SLOTS, context.trackTexturesC);
    context.blankTexture = app.scene.blankTexture;
    context.drawFittings = DrawTrackFittings;
    for (int32_t c = 0; c < 2 * context.drawDistance; ++c)
        for (int32_t lane = 0; lane < TRACK_LANES; ++lane) DrawTrackTile(context, lane, c);
}

void DrawLandmarks(SimApplication& app)
{
    const int32_t s = app.camera.view.section;
    // s is clamped into the route so the plan position lookup stays in range; the heading is taken
    // at the unclamped section.
    const PlanPosition plan = app.route.planPositions[std::clamp(s, 0, ROUTE_SECTIONS - 1)];
    const float heading = HeadingAt(s).start;
    for (const LandmarkRecord& landmark : app.route.landmarks) {
        // Both range ends are exclusive: a landmark with range 100..200 is drawn for sections 101
        // to 199.
        if (landmark.RangeLow < s && s < landmark.RangeHigh)
            DrawLandmark(app.device, app.frame.worldMatrix, app.camera.view, plan, landmark, heading,
                         app.camera.cameraYaw, app.scene.horizonFanBuffer);
    }
}

void DrawVehicles(SimApplication& app, ParticleDrawList* particles)
{
    particles->count = 0;
    const bool cabView = app.camera.view.mode == VIEW_CAB;
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        // A train's slots are filled from the front: the first VEHICLE_NONE ends that train's
        // list.
        for (int32_t j = 0; j < VEHICLE_SLOTS && app.vehicles[t][j].type != VEHICLE_NONE; ++j) {
            VehicleState& vehicle = app.vehicles[t][j];
            // Only the selected vehicle of the selected train, in the cab view, is marked as
            // holding the camera.
            vehicle.cameraInside = cabView && t == app.camera.selectedTrain && j == app.camera.selectedVehicle[t];
            const ParticleDrawEntry entry = RenderVehicle(app, t, vehicle);
            // Only locomotive entries are queued, matching the two types RenderVehicle returns
            // real entries for.
            if (vehicle.type == VEHICLE_LOCO001 || vehicle.type == VEHICLE_LOCO101) AppendParticleDraw(particles, entry);
        }
    }
}

void DrawSkyAndHorizon(SimApplication& app)
{
    IDirect3DDevice8* device = app.device;
    // Fog is off for the sky quads and horizon fan and switched back on after them; the world
    // transform is reset to the frame's world matrix before they are drawn.
    device->SetRenderState(D3DRS_FOGENABLE, FALSE);
    device->SetTransform(D3DTS_WORLD, &app.frame.worldMatrix);
    for (int32_t i = 0; i < SKY_QUADS; ++i) {
        device->SetTexture(0, app.scene.backgroundTextures[i]);
        DrawBuffer(device, app.scene.skyQuadBuffers[i], D3DPT_TRIANGLESTRIP, SKY_QUAD_PRIMITIVES);
    }
    device->SetTexture(0, app.scene.horizonTexture);
    DrawBuffer(device, app.scene.horizonFanBuffer, D3DPT_TRIANGLEFAN, HORIZON_FAN_PRIMITIVES);
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
}

namespace {
// The vehicle whose cab is drawn: the selected one in the cab view, when it
// has a cab; else none.
const VehicleState* ViewedCab(const SimApplication& app)
{
    if (app.camera.view.mode != VIEW_CAB) return nullptr;
    const int32_t t = app.camera.selectedTrain;
    const VehicleState& vehicle = app.vehicles[t][app.camera.selectedVehicle[t]];
    return vehicle.type == VEHICLE_LOCO001 || vehicle.type == VEHICLE_LOCO101 ? &vehicle : nullptr;
}
}  // namespace

void DrawCab(SimApplication& app)
{
    const VehicleState* vehicle = ViewedCab(app);
    if (!vehicle) return;
    const TrainState& train = app.trains[app.camera.selectedTrain];
    // Loco001's cab takes cabgen textures 0 and 1; the other cabbed vehicle, which ViewedCab
    // limits to Loco101, takes 2 to 4.
    IDirect3DTexture8* const* cabgen = app.scene.cabgenTextures;
    if (vehicle->type == VEHICLE_LOCO001) {
        RenderCab001View(app.device, app.frame.worldMatrix, app.camera.view, cabgen[0], cabgen[1], train, *vehicle,
                         app.frame.frameTime, app.config.drawDistance);
    } else {
        RenderCab101View(app.device, app.frame.worldMatrix, app.camera.view, cabgen[2], cabgen[3], cabgen[4], train,
                         *vehicle, app.frame.frameTime, app.config.drawDistance);
    }
}

// In the cab view the cab's first parts (floor, front wall) are drawn
// first, into the depth buffer alone, so that the rasteriser skips the world
// behind them.  The blend keeps the colour, and the alpha test passes only
// fully opaque fragments: only where the cab, drawn in full after the world
// with the same depths, replaces the colour outright.  The picture stays the
// same as long as nothing see-through, drawn before such a part, lies in
// front of it (the world would show through it where the part hid it):
// the world is outside the cab, and these parts come before the cab's
// first see-through one.
void DrawCabOccluders(SimApplication& app)
{
    const VehicleState* vehicle = ViewedCab(app);
    if (!vehicle) return;
    IDirect3DDevice8* device = app.device;
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    device->SetRenderState(D3DRS_ALPHAREF, 0xFF);
    if (vehicle->type == VEHICLE_LOCO001)
        RenderCab001Occluders(device, app.frame.worldMatrix, app.camera.view, *vehicle, app.config.drawDistance);
    else
        RenderCab101Occluders(device, app.frame.worldMatrix, app.camera.view, *vehicle, app.config.drawDistance);
    // Restores the blend factors and the alpha reference and function, so the world passes draw
    // normally.
    SetFrameRenderStates(app);
}

void DrawOverlaysAndPresent(SimApplication& app)
{
    IDirect3DDevice8* device = app.device;
    // Depth testing is off so the overlay lands on top of everything; alpha test and blend are
    // turned off after it and on again by the next frame's SetFrameRenderStates.
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    app.DrawOverlay(device);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

HRESULT SimApplication::RenderFrame()
{
    if (flags.frozen) return S_OK;  // the last presented frame stays on screen
    device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, CLEAR_COLOUR, 1.0f, 0);
    // A failed BeginScene still presents, and the frame still returns S_OK.
    if (FAILED(device->BeginScene())) {
        device->Present(nullptr, nullptr, nullptr, nullptr);
        return S_OK;
    }
    // Static so the list's storage lasts between frames; DrawVehicles empties it at the start of
    // each use.
    static ParticleDrawList particles;
    SetFrameRenderStates(*this);
    // Occluders come right after the states and before any world pass, so their depths hide the
    // world behind the cab.
    DrawCabOccluders(*this);
    DrawTerrainStrips(*this);
    DrawEarthAndTrackside(*this);
    DrawTrack(*this);
    DrawLinesideObjects(*this);
    DrawDistancePosts(*this);
    // Fog is switched on for the landmarks and every pass after; the sky pass turns it off only
    // for itself.
    device->SetRenderState(D3DRS_FOGENABLE, TRUE);
    DrawLandmarks(*this);
    DrawVehicles(*this, &particles);
    DrawSkyAndHorizon(*this);
    // Particles are drawn after the sky, from the list DrawVehicles just filled, so they are
    // blended over the sky behind them.
    DrawParticles(*this, &particles);
    // The cab is drawn in full last among the 3D passes, over the depths its occluders wrote.
    DrawCab(*this);
    DrawOverlaysAndPresent(*this);
    return S_OK;
}
