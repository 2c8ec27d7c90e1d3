// Drawing the diesel cab around the driver's eye: the cab matrix at the
// locomotive's point 3, the shell with "cab101a", then five passes with the
// shared cab textures: instruments ("cabgen3"), control stand ("cabgen4"),
// brake stand and furniture ("cabgen5"), notch levers ("cabgen4"), brake
// handles and sander ("cabgen5").  The renderer changes only the cull mode,
// the alpha reference, the stage-0 texture and the world transform, and
// sets the first two back to counter-clockwise and 64.
#include <initializer_list>

#include "core/angles.h"
#include "vehicles/diesel/cab101_view.h"
#include "vehicles/diesel/cab101_view_state.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/vehicle_placing.h"

namespace {

constexpr int CAB_POINT = 3;     // the locomotive's point that carries the cab
constexpr float LIFT = 0.0225f;  // the cab's origin above its lane point
constexpr DWORD ALPHA_REF_DEFAULT = 0x40;

D3DXMATRIX At(V3 p) { return Translation(p.x, p.y, p.z); }
D3DXMATRIX AtStandOffset(V3 d) { return At(AtStand(d.x, d.y, d.z)); }

// One frame's drawing context.
struct CabDrawer {
    IDirect3DDevice8* device;
    D3DXMATRIX cab;

    void World(const D3DXMATRIX& m) const { device->SetTransform(D3DTS_WORLD, &m); }
    void Texture(IDirect3DTexture8* t) const { device->SetTexture(0, t); }
    void Cull(D3DCULL mode) const { device->SetRenderState(D3DRS_CULLMODE, mode); }
    void AlphaRef(DWORD ref) const { device->SetRenderState(D3DRS_ALPHAREF, ref); }
    // The whole slot as the strip or fan it was built as.
    void Draw(int array, int slot) const
    {
        IDirect3DVertexBuffer8* buffer = Cab101Buffers(array)[slot];
        const Cab101Part* part = FindCab101Part(array, slot);
        if (!buffer || !part) return;
        device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
        device->DrawPrimitive(part->primitive == PART_FAN ? D3DPT_TRIANGLEFAN : D3DPT_TRIANGLESTRIP, 0,
                              static_cast<UINT>(part->vertices - 2));
    }
    void Draw(int array, std::initializer_list<int> slots) const
    {
        for (int s : slots) Draw(array, s);
    }
    void DrawRange(int array, int first, int last) const
    {
        for (int s = first; s <= last; ++s) Draw(array, s);
    }
};

// --- shell ("cab101a") --------------------------------------------------------------

// Wiper housings at the six wiper pivots: tilt about the housing's z, turn
// about y, then move to the pivot on the inside of the glass.
struct HousingPose {
    float tilt, turn;
    V3 at;
};
constexpr HousingPose HOUSINGS[6] = {
    {-0.4538f, 0.0f, {0.1177f, 0.346f, 0.6412f}},     {-0.087f, 0.34f, {0.0426f, 0.365f, 0.6542f}},
    {0.087f, -0.34f, {-0.0426f, 0.365f, 0.6542f}},    {0.4538f, 0.0f, {-0.1145f, 0.339f, 0.6412f}},
    {-0.4538f, 3.1416f, {-0.1235f, 0.339f, 0.4584f}}, {0.4538f, 3.1416f, {0.1145f, 0.339f, 0.4584f}},
};
constexpr V3 FRONT_HANDLE{-0.095f, 0.25f, 0.6413f}, REAR_HANDLE{0.095f, 0.25f, 0.4582f};

// The parts drawn before the first see-through one (the glass).
void DrawShellBeforeGlass(const CabDrawer& d)
{
    d.World(d.cab);
    d.Texture(cab101Statics.cab101Texture);
    d.Cull(D3DCULL_NONE);
    d.DrawRange(CAB101_SHELL, 39, 44);  // wipers, outside the glass, before it
    d.Cull(D3DCULL_CCW);
    d.Draw(CAB101_SHELL, {0, 1, 2});
}

void DrawShell(const CabDrawer& d, bool automatic)
{
    DrawShellBeforeGlass(d);
    d.AlphaRef(0);  // the front and rear walls' glass is blended
    d.Draw(CAB101_SHELL, {3, 4});
    d.AlphaRef(ALPHA_REF_DEFAULT);
    d.DrawRange(CAB101_SHELL, 5, 36);
    d.AlphaRef(0);
    d.Draw(CAB101_SHELL, {37, 38});
    d.AlphaRef(ALPHA_REF_DEFAULT);
    d.Draw(CAB101_SHELL, {50, 51, automatic ? 52 : 53, 54, 55, 56, 57, 58, 59, 60});
    for (const D3DXMATRIX& pose : {At(FRONT_HANDLE) * d.cab, RotationY(HALF_TURN) * At(REAR_HANDLE) * d.cab}) {
        d.World(pose);
        d.Draw(CAB101_SHELL, {61, 62, 63});
    }
    for (const HousingPose& h : HOUSINGS) {
        d.World(RotationZ(h.tilt) * RotationY(h.turn) * At(h.at) * d.cab);
        d.DrawRange(CAB101_SHELL, 45, 49);
    }
}

// --- pass 1: instruments ("cabgen3") --------------------------------------------

// Writes the u of a number strip's two edges; a refused lock leaves the
// strip showing its last cell.
void SetStripCell(int slot, StripCell cell)
{
    IDirect3DVertexBuffer8* buffer = cab101Statics.cab101ControlBuffers[slot];
    if (!buffer) return;
    BYTE* data = nullptr;
    if (FAILED(buffer->Lock(0, 0, &data, 0)) || !data) return;
    SceneVertex* v = reinterpret_cast<SceneVertex*>(data);
    v[0].u = v[1].u = cell.left;
    v[2].u = v[3].u = cell.right;
    buffer->Unlock();
}

// Every gauge faces the driver from the stand's sloping section: tilted
// back about x, turned toward +x about y.
constexpr float GAUGE_TILT = 0.2179f, GAUGE_TURN = -1.0472f;
struct Gauge {
    V3 offset;  // pivot from the stand's origin
    int face, needle;
};
constexpr Gauge SPEED_GAUGE{{0.0003f, 0.0454f, 0.057f}, 2, 3};
constexpr Gauge IDLE_GAUGE{{-0.0012f, 0.033f, 0.0485f}, 0, 1};
constexpr Gauge CHAMBER_GAUGE{{0.0075f, 0.033f, 0.0634f}, 0, 1};
constexpr Gauge LOAD_GAUGE{{0.0017f, 0.0175f, 0.0468f}, 4, 5};
constexpr Gauge TRAIN_PIPE_GAUGE{{0.0098f, 0.0201f, 0.062f}, 0, 1};

void DrawGauge(const CabDrawer& d, const Gauge& g, float angle)
{
    const D3DXMATRIX face = RotationX(GAUGE_TILT) * RotationY(GAUGE_TURN) * AtStandOffset(g.offset) * d.cab;
    d.World(face);
    d.Draw(CAB101_CONTROLS, g.face);
    d.World(RotationZ(angle) * face);
    d.Draw(CAB101_CONTROLS, g.needle);
}

void DrawInstruments(const CabDrawer& d, IDirect3DTexture8* cabgen3, const TrainState& train)
{
    d.Texture(cabgen3);
    d.World(d.cab);
    SetStripCell(CAB101_BRAKE_STRIP, Cab101BrakeStripCell(train.dynamicBrakeLever));
    d.Draw(CAB101_CONTROLS, CAB101_BRAKE_STRIP);
    SetStripCell(CAB101_THROTTLE_STRIP, Cab101ThrottleStripCell(train.throttleLever));
    d.Draw(CAB101_CONTROLS, CAB101_THROTTLE_STRIP);
    DrawGauge(d, SPEED_GAUGE, Cab101SpeedNeedle(train.speed));
    DrawGauge(d, IDLE_GAUGE, CAB101_IDLE_NEEDLE);
    DrawGauge(d, CHAMBER_GAUGE, Cab101ChamberNeedle(train.chamber));
    DrawGauge(d, LOAD_GAUGE, Cab101LoadNeedle(train.loadGauge));
    DrawGauge(d, TRAIN_PIPE_GAUGE, Cab101TrainPipeNeedle(train.trainPipe));
}

// --- pass 2: control stand ("cabgen4") -------------------------------------------
void DrawStand(const CabDrawer& d, IDirect3DTexture8* cabgen4)
{
    d.Texture(cabgen4);
    d.World(d.cab);
    d.DrawRange(CAB101_CONTROLS, 6, 19);
    d.Draw(CAB101_CONTROLS, {26, 27, 28});
}

// --- pass 3: brake stand and furniture ("cabgen5") -------------------------------
// The seat frames' posts are single sheets, seen from both sides.
void DrawSeat(const CabDrawer& d, int frame)
{
    d.Cull(D3DCULL_NONE);
    d.Draw(CAB101_FURNITURE, frame);
    d.Cull(D3DCULL_CCW);
    d.DrawRange(CAB101_FURNITURE, frame + 1, frame + 5);
}
void DrawBrakeStandAndFurniture(const CabDrawer& d, IDirect3DTexture8* cabgen5)
{
    d.Texture(cabgen5);
    d.DrawRange(CAB101_CONTROLS, 31, 50);
    d.Draw(CAB101_CONTROLS, 59);
    d.DrawRange(CAB101_FURNITURE, 0, 4);
    DrawSeat(d, 5);
    DrawSeat(d, 11);
}

// --- pass 4: notch levers ("cabgen4") -----------------------------------------
constexpr V3 BRAKE_LEVER{0.0155f, 0.041f, 0.0841f};
constexpr V3 THROTTLE_LEVER{0.0204f, 0.0309f, 0.0927f};
constexpr V3 REVERSER{0.024f, 0.0203f, 0.0904f};
constexpr int NOTCH_LEVER = 20, REVERSER_LEVER = 23;  // first of three slots each

void DrawLever(const CabDrawer& d, V3 pivot, float angle, int first)
{
    d.World(RotationY(angle) * AtStandOffset(pivot) * d.cab);
    d.DrawRange(CAB101_CONTROLS, first, first + 2);
}
void DrawLevers(const CabDrawer& d, IDirect3DTexture8* cabgen4, const TrainState& train, int32_t orientation)
{
    d.Texture(cabgen4);
    DrawLever(d, BRAKE_LEVER, Cab101DynamicBrakeLever(train.dynamicBrakeLever), NOTCH_LEVER);
    DrawLever(d, THROTTLE_LEVER, Cab101ThrottleLever(train.throttleLever), NOTCH_LEVER);
    DrawLever(d, REVERSER, Cab101ReverserLever(train.reverserLever, orientation), REVERSER_LEVER);
}

// --- pass 5: brake handles and sander ("cabgen5"), seen from both sides ----------
constexpr V3 LOCO_BRAKE{0.0044f, 0.006f, 0.018f};
constexpr V3 TRAIN_BRAKE{0.0036f, 0.0363f, 0.018f};
constexpr V3 SANDER{0.0079f, 0.0055f, 0.0524f};

void DrawHandles(const CabDrawer& d, IDirect3DTexture8* cabgen5, const TrainState& train)
{
    d.Texture(cabgen5);
    d.Cull(D3DCULL_NONE);
    d.World(RotationY(Cab101LocoBrakeHandle(train.locoBrake)) * AtStandOffset(LOCO_BRAKE) * d.cab);
    d.Draw(CAB101_CONTROLS, {51, 52, 53});
    d.World(RotationY(Cab101TrainBrakeHandle(train.trainBrakeLever)) * AtStandOffset(TRAIN_BRAKE) * d.cab);
    d.Draw(CAB101_CONTROLS, {54, 55, 56});
    d.World(RotationX(Cab101SanderTilt(train.sander)) * RotationY(CAB101_SANDER_TURN) * AtStandOffset(SANDER) * d.cab);
    d.Draw(CAB101_CONTROLS, {57, 58});
    d.Cull(D3DCULL_CCW);
}

// Placement and window test; a reversed locomotive's cab is turned round.
// False when the cab lies outside the draw window.
bool PlaceCab(D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle, int32_t drawDistance, D3DXMATRIX* cab)
{
    const VehiclePlacement p = GetLoco101Placement(vehicle.instance, CAB_POINT);
    D3DXMATRIX world;
    static_assert(sizeof world == sizeof worldMatrix);
    world = *reinterpret_cast<const D3DXMATRIX*>(&worldMatrix);
    float yaw = 0;
    return PlaceGroup(p, camera, drawDistance, vehicle.orientation != 1, LIFT, world, cab, &yaw);
}

}  // namespace

void RenderCab101Occluders(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                           int32_t drawDistance)
{
    CabDrawer d{device, {}};
    if (!PlaceCab(worldMatrix, camera, vehicle, drawDistance, &d.cab)) return;
    DrawShellBeforeGlass(d);
}

void RenderCab101View(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, IDirect3DTexture8* cabgen3,
                      IDirect3DTexture8* cabgen4, IDirect3DTexture8* cabgen5, TrainState train, VehicleState vehicle,
                      float, int32_t drawDistance)
{
    CabDrawer d{device, {}};
    if (!PlaceCab(worldMatrix, camera, vehicle, drawDistance, &d.cab)) return;

    DrawShell(d, train.automatic != 0);
    DrawInstruments(d, cabgen3, train);                      // 1
    DrawStand(d, cabgen4);                                   // 2
    DrawBrakeStandAndFurniture(d, cabgen5);                  // 3
    DrawLevers(d, cabgen4, train, vehicle.orientation);      // 4
    DrawHandles(d, cabgen5, train);                          // 5
}
