// Drawing one rolling-stock vehicle: a bogie with its four wheels at each
// pivot (points 1 and 5), then at the body centre (point 3) the ground
// shadow, recast for the body's yaw and the sun, and the body draw list of
// the type's model.  Each group is drawn only while its point lies strictly
// inside the camera window.
#include <cmath>
#include <initializer_list>

#include "core/angles.h"
#include "platform/d3dx8.h"
#include "route/camera_window.h"
#include "core/matrix_shorthands.h"
#include "vehicles/stock/stock_type.h"

namespace rolling_stock {

namespace {

constexpr float LIFT = 0.0225f;        // every group above its lane point, sections
constexpr float WHEEL_X = 0.0583f;     // half gauge
constexpr float WHEEL_Y = 0.0444f;     // axle height in the bogie frame
constexpr float SHADOW_LOW_END_Y = 0.0015f, SHADOW_HIGH_END_Y = 0.003f;

// Slots common to every type.
enum CommonSlot : int {
    SLOT_OUTER_FACE = 0,
    SLOT_INNER_FACE = 1,
    SLOT_PLAIN_WHEEL = 2,
    SLOT_TREAD = 3,
    SLOT_FLANGE = 4,
    SLOT_BOGIE_FRAME = 5,
    SLOT_BOGIE_SIDE_LEFT = 6,
    SLOT_BOGIE_SIDE_RIGHT = 7,
};

// The product of the factors, the first acting first.
D3DXMATRIX Chain(std::initializer_list<D3DXMATRIX> factors)
{
    D3DXMATRIX m = Identity();
    for (const D3DXMATRIX& f : factors) m = m * f;
    return m;
}

void SetCull(IDirect3DDevice8* device, DWORD mode) { device->SetRenderState(D3DRS_CULLMODE, mode); }

void DrawSlot(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer, D3DPRIMITIVETYPE type, UINT count)
{
    device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
    device->DrawPrimitive(type, 0, count);
}

// The window entry of a point, or 0 when the point lies outside the
// window (entries 0 and 2 x drawDistance are outside too).
int32_t WindowEntry(const VehiclePlacement& p, const ViewState& camera, int32_t drawDistance)
{
    const int32_t entry = p.section - (camera.section - drawDistance);
    return (0 < entry && entry < 2 * drawDistance) ? entry : 0;
}

// The factors of a group's matrix, G = Rx Ry T W.
struct GroupFrame {
    D3DXMATRIX rx, ry, t;
};
GroupFrame FrameOf(const VehiclePlacement& p, int32_t entry, bool unreversed)
{
    ViewState q{};
    q.lane = p.lane;
    q.section = entry;
    q.fraction = p.fraction;
    const D3DXVECTOR3 at = ComputeLanePoint(q);
    GroupFrame g;
    g.t = Translation(at.x + p.bulgeX, at.y + LIFT, at.z + p.bulgeZ);
    g.ry = RotationY(unreversed ? p.yaw : p.yaw + HALF_TURN);
    g.rx = RotationX(unreversed ? p.pitch : -p.pitch);
    return g;
}

void DrawBogie(int t, IDirect3DDevice8* device, const GroupFrame& g, const D3DXMATRIX& world, uint8_t detailed)
{
    IDirect3DVertexBuffer8* const* slots = stockStatics[t].stockVertexBuffers;
    const D3DXMATRIX group = Chain({g.rx, g.ry, g.t, world});
    device->SetTransform(D3DTS_WORLD, &group);
    SetCull(device, D3DCULL_NONE);
    DrawSlot(device, slots[SLOT_BOGIE_FRAME], D3DPT_TRIANGLESTRIP, 8);
    SetCull(device, D3DCULL_CCW);
    DrawSlot(device, slots[SLOT_BOGIE_SIDE_LEFT], D3DPT_TRIANGLESTRIP, 2);
    DrawSlot(device, slots[SLOT_BOGIE_SIDE_RIGHT], D3DPT_TRIANGLESTRIP, 2);

    // The right-hand wheels are the same wheel turned round, so that their
    // outer faces look outward too.  The wheels do not turn on their axles.
    const float zw = STOCK_TYPES[t].wheelZ;
    const float wheelAt[4][2] = {{-WHEEL_X, zw}, {-WHEEL_X, -zw}, {WHEEL_X, zw}, {WHEEL_X, -zw}};
    D3DXMATRIX rw = RotationY(0.0f);
    for (int w = 0; w < 4; ++w) {
        if (w == 2) rw = RotationY(HALF_TURN);
        const D3DXMATRIX m = Chain({rw, Translation(wheelAt[w][0], WHEEL_Y, wheelAt[w][1]), g.rx, g.ry, g.t, world});
        device->SetTransform(D3DTS_WORLD, &m);
        DrawStockWheel(t, device, detailed);
    }
}

void RunBodyDrawList(int t, IDirect3DDevice8* device)
{
    IDirect3DVertexBuffer8* const* slots = stockStatics[t].stockVertexBuffers;
    for (const StockDrawStep& step : STOCK_TYPES[t].body().drawList) {
        switch (step.op) {
        case DRAW_STRIP: DrawSlot(device, slots[step.slot], D3DPT_TRIANGLESTRIP, step.count); break;
        case DRAW_FAN: DrawSlot(device, slots[step.slot], D3DPT_TRIANGLEFAN, step.count); break;
        case SET_CULL_NONE: SetCull(device, D3DCULL_NONE); break;
        case SET_CULL_CCW: SetCull(device, D3DCULL_CCW); break;
        }
    }
}

void SetShadowPosition(SceneVertex* v, float x, float y, float z)
{
    v->x = x;
    v->y = y;
    v->z = z;
}

}  // namespace

void RenderStock(int t, IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                 int32_t drawDistance, float sunShadowFactor)
{
    if (!IsStockInstance(t, vehicle.instance)) return;
    const StockType& type = STOCK_TYPES[t];
    StockStatics& st = stockStatics[t];
    const VehiclePlacement* points = st.placements[vehicle.instance];
    const D3DXMATRIX world(worldMatrix);
    const bool unreversed = vehicle.orientation == 1;  // 0 and -1 both draw reversed

    if (type.cullBeforeTexture) SetCull(device, D3DCULL_CCW);
    device->SetTexture(0, st.stockTexture);
    const uint8_t detailed = (vehicle.isLast != 0 || vehicle.isFirst != 0) ? 1 : 0;

    for (int k : {STOCK_HEAD_BOGIE, STOCK_TAIL_BOGIE}) {
        const int32_t entry = WindowEntry(points[k], camera, drawDistance);
        if (entry) DrawBogie(t, device, FrameOf(points[k], entry, unreversed), world, detailed);
    }

    const int32_t entry = WindowEntry(points[STOCK_BODY], camera, drawDistance);
    if (!entry) return;
    // The shadow's end toward the vehicle's leading end lies lower, so the
    // two ends never fight over the same depth.
    st.shadowHeights[0] = unreversed ? SHADOW_LOW_END_Y : SHADOW_HIGH_END_Y;
    st.shadowHeights[1] = unreversed ? SHADOW_HIGH_END_Y : SHADOW_LOW_END_Y;
    const GroupFrame g = FrameOf(points[STOCK_BODY], entry, unreversed);
    const float shadowYaw = points[type.shadowYawPoint].yaw;
    UpdateStockShadow(t, unreversed ? shadowYaw : shadowYaw + HALF_TURN, sunShadowFactor);
    const D3DXMATRIX body = Chain({g.rx, g.ry, g.t, world});
    device->SetTransform(D3DTS_WORLD, &body);
    DrawSlot(device, st.stockVertexBuffers[type.shadowQuadSlot], D3DPT_TRIANGLESTRIP, 2);
    DrawSlot(device, st.stockVertexBuffers[type.shadowStripSlot], D3DPT_TRIANGLESTRIP, 8);
    RunBodyDrawList(t, device);
}

void DrawStockWheel(int t, IDirect3DDevice8* device, uint8_t detailed)
{
    IDirect3DVertexBuffer8* const* slots = stockStatics[t].stockVertexBuffers;
    if (STOCK_TYPES[t].alwaysDetailed) detailed = 1;
    DrawSlot(device, slots[SLOT_OUTER_FACE], D3DPT_TRIANGLESTRIP, 2);
    DrawSlot(device, slots[SLOT_INNER_FACE], D3DPT_TRIANGLESTRIP, 2);
    if (detailed == 0) {
        DrawSlot(device, slots[SLOT_PLAIN_WHEEL], D3DPT_TRIANGLESTRIP, 2);
    } else {
        DrawSlot(device, slots[SLOT_TREAD], D3DPT_TRIANGLESTRIP, 48);
        DrawSlot(device, slots[SLOT_FLANGE], D3DPT_TRIANGLESTRIP, 48);
    }
}

// The shadow of a box of the high outline whose sides rise from hLow to
// hHigh, cast along the sun: each height h moves its outline by f x h
// toward -z of the frame the body is turned into, which in the body's own
// frame is (sin yaw, -cos yaw) x f x h.
HRESULT UpdateStockShadow(int t, float yaw, float f)
{
    const StockType& type = STOCK_TYPES[t];
    StockStatics& st = stockStatics[t];
    const float dL = f * type.shadowLowHeight;
    const float dH = f * type.shadowHighHeight;
    const double sine = std::sin(static_cast<double>(yaw)), cosine = std::cos(static_cast<double>(yaw));
    const float sL = static_cast<float>(sine * dL), cL = static_cast<float>(cosine * dL);
    const float sH = static_cast<float>(sine * dH), cH = static_cast<float>(cosine * dH);
    const float w = type.highOutline.w, l = type.highOutline.l;
    const float wL = type.lowOutline.w, lL = type.lowOutline.l;
    const float yF = st.shadowHeights[0], yB = st.shadowHeights[1];

    IDirect3DVertexBuffer8* quad = st.stockVertexBuffers[type.shadowQuadSlot];
    IDirect3DVertexBuffer8* strip = st.stockVertexBuffers[type.shadowStripSlot];
    BYTE* data = nullptr;
    if (!quad || FAILED(quad->Lock(0, 0, &data, 0))) return E_FAIL;
    SceneVertex* q = reinterpret_cast<SceneVertex*>(data);
    SetShadowPosition(&q[0], -w + sH, yF, l - cH);
    SetShadowPosition(&q[1], w + sH, yF, l - cH);
    SetShadowPosition(&q[2], -w + sH, yB, -l - cH);
    SetShadowPosition(&q[3], w + sH, yB, -l - cH);
    quad->Unlock();

    if (!strip || FAILED(strip->Lock(0, 0, &data, 0))) return E_FAIL;
    SceneVertex* s = reinterpret_cast<SceneVertex*>(data);
    // Around the outline, each corner's low-offset point then its high one.
    SetShadowPosition(&s[0], wL + sL, yF, lL - cL);
    SetShadowPosition(&s[1], w + sH, yF, l - cH);
    SetShadowPosition(&s[2], -wL + sL, yF, lL - cL);
    SetShadowPosition(&s[3], -w + sH, yF, l - cH);
    SetShadowPosition(&s[4], -wL + sL, yB, -lL - cL);
    SetShadowPosition(&s[5], -w + sH, yB, -l - cH);
    SetShadowPosition(&s[6], wL + sL, yB, -lL - cL);
    SetShadowPosition(&s[7], w + sH, yB, -l - cH);
    SetShadowPosition(&s[8], wL + sL, yF, lL - cL);
    SetShadowPosition(&s[9], w + sH, yF, l - cH);
    strip->Unlock();
    return S_OK;
}

}  // namespace rolling_stock
