// Drawing one diesel locomotive: the two bogie groups at points 1 and 5
// (frame, six wheels, side frames) and the body group at point 3 with its
// ground shadow and the alternating roof-fan image; the wheel and the
// shadow rewrite the drawing uses.
#include <cmath>

#include "core/angles.h"
#include "platform/d3dx8.h"
#include "vehicles/vehicle_placing.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_parts.h"
#include "vehicles/diesel/loco101_state.h"

namespace {

constexpr float LIFT = 0.0225f;        // the wheels' base plane above the lane point
constexpr float HALF_GAUGE = 0.0583f;  // wheel flange planes either side of the centre line
constexpr float AXLE_HEIGHT = 0.0556f;
// Axle z in the bogie frame, outer axle first: the rear bogie's are the
// front bogie's mirrored along z.
constexpr float FRONT_BOGIE_AXLES[3] = {0.1742f, 0.0f, -0.2089f};
constexpr float REAR_BOGIE_AXLES[3] = {-0.1742f, 0.0f, 0.2089f};

// The body's ground shadow: the footprint of a box 0.3 wide, 1.7098 long
// and 0.4 high, cast along the sun onto the base plane.
constexpr float SHADOW_HALF_WIDTH = 0.15f, SHADOW_HALF_LENGTH = 0.8549f, SHADOW_CAST_HEIGHT = 0.4f;
constexpr float SHADOW_LOW = 0.0015f, SHADOW_HIGH = 0.003f;
constexpr int SHADOW_QUAD = 57, SHADOW_BAND = 58;

// Body parts in drawing order, with the cull mode they are drawn with and
// whether the view from inside the cab leaves them out.
struct BodyRun {
    int first, last;
    bool cullNone;
    bool outsideOnly;
};
constexpr int FAN = -1;  // disc 70 or 71 by the fan toggle
constexpr BodyRun BODY_SEQUENCE[] = {
    {57, 58, false, false},   {48, 48, false, false},   {38, 39, false, false},   {9, 10, false, false},
    {11, 16, false, false},   {17, 20, false, false},   {21, 22, false, false},   {23, 24, false, false},
    {25, 25, false, false},   {26, 26, false, false},   {27, 27, false, false},   {28, 29, false, false},
    {30, 33, false, false},   {34, 37, false, false},   {59, 64, false, false},   {65, 69, false, false},
    {FAN, FAN, false, false}, {72, 73, false, false},   {74, 78, false, false},   {79, 81, false, true},
    {82, 88, false, false},   {89, 90, true, false},    {91, 91, true, false},    {94, 95, true, false},
    {98, 98, true, false},    {92, 93, true, true},     {96, 97, true, true},     {99, 106, true, false},
    {119, 119, true, false},  {7, 8, false, false},     {49, 56, false, false},   {107, 112, false, true},
    {113, 118, false, true},  {120, 124, false, false},
};

void DrawPart(IDirect3DDevice8* device, int slot)
{
    IDirect3DVertexBuffer8* buffer = loco101Statics.parts[slot];
    const Loco101Part* part = FindLoco101Part(slot);
    if (!buffer || !part) return;
    device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
    const D3DPRIMITIVETYPE type = part->primitive == PART_FAN ? D3DPT_TRIANGLEFAN : D3DPT_TRIANGLESTRIP;
    device->DrawPrimitive(type, 0, static_cast<UINT>(part->vertices - 2));
}

void Cull(IDirect3DDevice8* device, bool none)
{
    device->SetRenderState(D3DRS_CULLMODE, none ? D3DCULL_NONE : D3DCULL_CCW);
}

// A bogie: its inner frame seen from both sides, the three left wheels as
// built, the three right ones turned to face them, then the side frames.
void DrawBogie(IDirect3DDevice8* device, const D3DXMATRIX& g, const float* axles, int frame, int firstFitting)
{
    device->SetTransform(D3DTS_WORLD, &g);
    Cull(device, true);
    DrawPart(device, frame);
    Cull(device, false);
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k) {
            const D3DXMATRIX wheel = RotationY(side ? HALF_TURN : 0.0f) *
                                     Translation(side ? HALF_GAUGE : -HALF_GAUGE, AXLE_HEIGHT, axles[k]) * g;
            device->SetTransform(D3DTS_WORLD, &wheel);
            DrawLoco101Wheel(device, 0);
        }
    device->SetTransform(D3DTS_WORLD, &g);
    for (int s = firstFitting; s < firstFitting + 4; ++s) DrawPart(device, s);
}

void DrawBody(IDirect3DDevice8* device, const D3DXMATRIX& g, bool inCab, uint8_t fanToggle)
{
    device->SetTransform(D3DTS_WORLD, &g);
    bool cullNone = false;
    for (const BodyRun& run : BODY_SEQUENCE) {
        if (run.outsideOnly && inCab) continue;
        if (run.cullNone != cullNone) Cull(device, cullNone = run.cullNone);
        if (run.first == FAN) {
            DrawPart(device, fanToggle ? 70 : 71);
            continue;
        }
        for (int s = run.first; s <= run.last; ++s) DrawPart(device, s);
    }
    // The last run is drawn with counter-clockwise culling, which stays.
}

void SetPosition(SceneVertex* v, float x, float y, float z)
{
    v->x = x;
    v->y = y;
    v->z = z;
}

}  // namespace

ParticleDrawEntry RenderLoco101(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, TrainState,
                                VehicleState vehicle, float, int32_t drawDistance, float sunShadowFactor)
{
    // Outside the pool: nothing drawn and no state touched; the entry names
    // the vehicle's own view pose, and the exhaust drawing ignores it.
    if (!IsLoco101Instance(vehicle.instance))
        return ParticleDrawEntry{vehicle.instance, VEHICLE_LOCO101, vehicle.view.lane, vehicle.view.section};
    Loco101Instance& loco = loco101Statics.instances[vehicle.instance];
    const VehiclePlacement* points = loco.placements;
    const bool turned = vehicle.orientation != 1;
    const bool inCab = vehicle.cameraInside != 0;
    const D3DXMATRIX world(worldMatrix);

    Cull(device, false);
    device->SetTexture(0, loco101Statics.texture);
    D3DXMATRIX g;
    float yaw;
    if (!inCab && PlaceGroup(points[FRONT_BOGIE_POINT], camera, drawDistance, turned, LIFT, world, &g, &yaw))
        DrawBogie(device, g, FRONT_BOGIE_AXLES, 5, 40);
    if (!inCab && PlaceGroup(points[REAR_BOGIE_POINT], camera, drawDistance, turned, LIFT, world, &g, &yaw))
        DrawBogie(device, g, REAR_BOGIE_AXLES, 6, 44);
    if (PlaceGroup(points[BODY_POINT], camera, drawDistance, turned, LIFT, world, &g, &yaw)) {
        // The end toward the locomotive's travel sits a little lower.
        loco101Statics.shadowFrontHeight = turned ? SHADOW_HIGH : SHADOW_LOW;
        loco101Statics.shadowRearHeight = turned ? SHADOW_LOW : SHADOW_HIGH;
        UpdateLoco101Shadow(yaw, sunShadowFactor);
        DrawBody(device, g, inCab, loco.fanToggle);
    }

    loco.fanToggle = loco.fanToggle ? 0 : 1;
    return ParticleDrawEntry{vehicle.instance, VEHICLE_LOCO101, points[BODY_POINT].lane, points[BODY_POINT].section};
}

void DrawLoco101Wheel(IDirect3DDevice8* device, int32_t)
{
    for (int s : {0, 1, 3, 4}) DrawPart(device, s);
}

// The shift (dx, dz) turned by -yaw: after the body's own turn by yaw every
// shadow falls toward -z of the route frame, 0.4 x sunShadowFactor long.
HRESULT UpdateLoco101Shadow(float yaw, float sunShadowFactor)
{
    IDirect3DVertexBuffer8* quad = loco101Statics.parts[SHADOW_QUAD];
    IDirect3DVertexBuffer8* band = loco101Statics.parts[SHADOW_BAND];
    if (!quad || !band) return E_FAIL;  // not built
    const float s = sunShadowFactor;
    const float dx = SHADOW_CAST_HEIGHT * s * std::sin(yaw), dz = -SHADOW_CAST_HEIGHT * s * std::cos(yaw);
    const float hF = loco101Statics.shadowFrontHeight, hR = loco101Statics.shadowRearHeight;
    const float w = SHADOW_HALF_WIDTH, l = SHADOW_HALF_LENGTH;

    BYTE* data = nullptr;
    if (FAILED(quad->Lock(0, 0, &data, 0))) return E_FAIL;
    SceneVertex* v = reinterpret_cast<SceneVertex*>(data);
    SetPosition(v + 0, -w + dx, hF, l + dz);
    SetPosition(v + 1, w + dx, hF, l + dz);
    SetPosition(v + 2, -w + dx, hR, -l + dz);
    SetPosition(v + 3, w + dx, hR, -l + dz);
    quad->Unlock();

    if (FAILED(band->Lock(0, 0, &data, 0))) return E_FAIL;
    v = reinterpret_cast<SceneVertex*>(data);
    // Each footprint corner, then the same corner shifted: front left, rear
    // left, rear right, front right, front left again.
    const float cornerX[5] = {-w, -w, w, w, -w};
    const float cornerZ[5] = {l, -l, -l, l, l};
    for (int k = 0; k < 5; ++k) {
        const float h = cornerZ[k] > 0 ? hF : hR;
        SetPosition(v + 2 * k, cornerX[k], h, cornerZ[k]);
        SetPosition(v + 2 * k + 1, cornerX[k] + dx, h, cornerZ[k] + dz);
    }
    band->Unlock();
    return S_OK;
}
