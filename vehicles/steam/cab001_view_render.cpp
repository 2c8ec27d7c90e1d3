// Drawing the steam cab around the driver's eye: the cab matrix at the
// locomotive's track point 9, then every part in a fixed order with fixed
// states, the moving parts turned from the driven train's controls.  The
// renderer changes only the cull mode and the alpha reference and leaves
// them as it found them (counter-clockwise, 64).
#include <cmath>

#include "core/random.h"
#include "vehicles/steam/cab001_view.h"
#include "vehicles/steam/cab001_view_parts.h"
#include "vehicles/steam/cab001_view_state.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/vehicle_placing.h"
#include "core/matrix_shorthands.h"

namespace {

constexpr int CAB_POINT = 9;        // the locomotive's track point that carries the cab
constexpr float LIFT = 0.0225f;     // the cab's origin above its lane point
// Each stretch drawn with AlphaRef(0) is followed by a return to this value, so later parts and
// the caller see the reference they started with.
constexpr DWORD ALPHA_REF_DEFAULT = 64;

// D3DX multiplies row vectors on the left, so in r * At(pivot) * cab the rotation acts first in
// part space, then the shift to the pivot, then the cab placement.
D3DXMATRIX At(V3 p) { return Translation(p.x, p.y, p.z); }

// One frame's drawing context.
struct CabDrawer {
    IDirect3DDevice8* device;
    D3DXMATRIX cab;  // C
    // Null in the occluder pass, whose two steps set only group textures; any step that uses these
    // two must not run there.
    IDirect3DTexture8* cabgen1;
    IDirect3DTexture8* cabgen2;

    // Device state carries between steps: each Draw uses the last world and texture set. For
    // example, the reverser quadrant strips 43-45 draw under the cab matrix and cabgen2 left by
    // DrawWaterGauges.
    void World(const D3DXMATRIX& m) const { device->SetTransform(D3DTS_WORLD, &m); }
    void CabWorld() const { World(cab); }
    // A part turned by R about its pivot: R x T(pivot) x C.
    void PartWorld(const D3DXMATRIX& r, V3 pivot) const { World(r * At(pivot) * cab); }
    void Texture(IDirect3DTexture8* t) const { device->SetTexture(0, t); }
    void CabTexture(int group) const { Texture(cab001Statics.textures[group]); }
    void CullNone() const { device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE); }
    void CullBack() const { device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW); }
    void AlphaRef(DWORD ref) const { device->SetRenderState(D3DRS_ALPHAREF, ref); }
    void Draw(int group, int slot, D3DPRIMITIVETYPE type, UINT primitives) const
    {
        IDirect3DVertexBuffer8* buffer = cab001Statics.buffers[group][slot];
        // A slot whose buffer is missing is skipped without drawing.
        if (!buffer) return;
        device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
        device->DrawPrimitive(type, 0, primitives);
    }
    // A strip over the slot's written vertices.
    void Strip(int group, int slot) const
    {
        // A strip of n vertices makes n - 2 triangles, so 26 written vertices give 24. A slot
        // absent from the group's table draws nothing.
        for (const Cab001MeshSlot& s : Cab001MeshTable(group))
            if (s.slot == slot) return Draw(group, slot, D3DPT_TRIANGLESTRIP, static_cast<UINT>(s.written - 2));
    }
    // Slots are drawn in list order, which matters wherever see-through parts overlap.
    void Strips(int group, std::initializer_list<int> slots) const
    {
        for (int s : slots) Strip(group, s);
    }
    // Fans take an explicit triangle count instead of the table's vertex count.
    void Fan(int group, int slot, UINT primitives) const { Draw(group, slot, D3DPT_TRIANGLEFAN, primitives); }
};

// --- draw order, steps 1 to 12.

void DrawFloor(const CabDrawer& d)
{
    d.CabWorld();
    d.CabTexture(CAB_FITTINGS);
    d.Strips(CAB_FITTINGS, {23, 24, 25});
}

// Only the side-window parts of the seat's side are drawn.
void DrawSideWindowSet(const CabDrawer& d, bool seatLeft)
{
    // seatLeft picks one set of eleven slots; the other eleven are not drawn this frame.
    if (seatLeft)
        d.Strips(CAB_SHELL, {7, 10, 11, 12, 13, 14, 15, 16, 32, 33, 36});
    else
        d.Strips(CAB_SHELL, {8, 9, 17, 18, 19, 20, 21, 22, 34, 35, 37});
}

// The rain strips and the front wall: with the floor, the parts drawn
// before the first see-through one (the front panes).
void DrawFrontWall(const CabDrawer& d)
{
    // Also used alone by the occluder pass, so it sets its own texture.
    d.CabTexture(CAB_SHELL);
    d.Strips(CAB_SHELL, {0, 1, 2});
}

void DrawShell(const CabDrawer& d, bool seatLeft)
{
    DrawFrontWall(d);
    // The three strips after the front wall are drawn under reference 0, then the default is
    // restored before the roof.
    d.AlphaRef(0);
    d.Strips(CAB_SHELL, {3, 4, 5});
    d.AlphaRef(ALPHA_REF_DEFAULT);
    d.Strip(CAB_SHELL, 6);
    DrawSideWindowSet(d, seatLeft);
    d.Strips(CAB_SHELL, {23, 24, 25, 26, 27});
    // Only slot 28 is drawn with culling off; culling returns to counter-clockwise at once.
    d.CullNone();
    d.Strip(CAB_SHELL, 28);
    d.CullBack();
    d.AlphaRef(0);
    d.Strips(CAB_SHELL, {29, 30, 31});
    d.AlphaRef(ALPHA_REF_DEFAULT);
}

void DrawFireAndGlow(const CabDrawer& d, float frameTime)
{
    d.Texture(d.cabgen2);
    // Each is advanced by the frame time just before its strip is drawn, the fire before the glow.
    AdvanceCab001Fire(frameTime);
    d.Strip(CAB_INSTRUMENTS, CAB001_FIRE_SLOT);
    AdvanceCab001Glow(frameTime);
    d.AlphaRef(0);
    d.Strip(CAB_INSTRUMENTS, CAB001_GLOW_SLOT);
    d.AlphaRef(ALPHA_REF_DEFAULT);
}

void DrawBackhead(const CabDrawer& d)
{
    d.CabTexture(CAB_BACKHEAD);
    d.Strips(CAB_BACKHEAD, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    d.CullNone();
    d.Strips(CAB_BACKHEAD, {13, 14, 15, 16});
    d.CullBack();
    d.Strips(CAB_BACKHEAD, {17, 18, 19});
}

void DrawSideGlass(const CabDrawer& d)
{
    d.Texture(d.cabgen2);
    d.AlphaRef(0);
    d.Strips(CAB_INSTRUMENTS, {23, 24, 25, 26});
    d.AlphaRef(ALPHA_REF_DEFAULT);
    // Culling stays off on return, so the gauges in step 6 are drawn two-sided until
    // DrawWaterGauges turns it back on.
    d.CullNone();
}

// A gauge body at its pivot: the dial with cabgen1 (the speed gauge's with
// cabgen2), then the rest of its slots with cabgen2; then its needle.
void DrawGaugeBody(const CabDrawer& d, V3 pivot, int dial, std::initializer_list<int> rest, bool dialAtlas)
{
    // The body sits at its pivot unturned; only the needle turns.
    d.World(At(pivot) * d.cab);
    d.Texture(dialAtlas ? d.cabgen1 : d.cabgen2);
    d.Strip(CAB_INSTRUMENTS, dial);
    // Only the dial uses cabgen1; the rest of the body goes back to cabgen2.
    if (dialAtlas) d.Texture(d.cabgen2);
    d.Strips(CAB_INSTRUMENTS, rest);
}
void DrawNeedle(const CabDrawer& d, int slot, V3 pivot, float angle)
{
    d.PartWorld(RotationZ(angle), pivot);
    d.Strip(CAB_INSTRUMENTS, slot);
}

void DrawGauges(const CabDrawer& d, const TrainState& train)
{
    DrawGaugeBody(d, GAUGE_SPEED, 1, {2, 3}, false);
    DrawNeedle(d, 0, GAUGE_SPEED, SpeedNeedleAngle(train.speed));
    DrawGaugeBody(d, GAUGE_VACUUM, 5, {6, 7, 8}, true);
    // Both vacuum needles share strip 4 and differ only in pivot and angle.
    DrawNeedle(d, 4, NEEDLE_TRAIN_PIPE, TrainPipeNeedleAngle(train.trainPipe));
    DrawNeedle(d, 4, NEEDLE_CHAMBER, ChamberNeedleAngle(train.chamber));
    DrawGaugeBody(d, GAUGE_LOAD, 10, {11, 12, 13}, true);
    DrawNeedle(d, 9, GAUGE_LOAD, LoadNeedleAngle(train.loadGauge));
    DrawGaugeBody(d, GAUGE_FOURTH, 15, {16, 17, 18}, true);
    DrawNeedle(d, 14, GAUGE_FOURTH, FOURTH_NEEDLE_ANGLE);
    // Each stoker needle trembles with a draw of its own, after the fire's.
    for (const StokerGauge& g : STOKER_GAUGES) {
        DrawGaugeBody(d, g.pivot, 20, {21, 22}, true);
        // r runs 0..9 and widens the sweep per unit of control from 4 to 4.135. For control 0.5, r
        // = 0 gives 0.3562 and r = 9 gives 0.2887. Five draws are taken each frame, in table
        // order.
        DrawNeedle(d, 19, g.pivot, StokerNeedleAngle(train.*g.control, NextRandom() % 10));
    }
}

void DrawWaterGauges(const CabDrawer& d, int32_t orientation, float pitch, bool seatLeft)
{
    d.Texture(d.cabgen2);
    d.CullBack();
    d.CabWorld();
    // Both glasses show the same level. At orientation 1 and pitch 0, w = 0.75, so lower u =
    // 0.9571 and upper u = 0.7852.
    const WaterGlassU level = WaterGlassTexture(orientation, pitch);
    for (int slot : {CAB001_LEFT_GLASS_SLOT, CAB001_RIGHT_GLASS_SLOT}) {
        // The buffer is rewritten every frame before the strip is drawn. Even vertices take the
        // lower u and odd vertices the upper.
        RewriteCab001Slot(CAB_INSTRUMENTS, slot, [&](SceneVertex* v, int n) {
            for (int i = 0; i < n; ++i) v[i].u = i % 2 ? level.upper : level.lower;
        });
        d.Strip(CAB_INSTRUMENTS, slot);
    }
    // Culling stays off from here through the reverser parts, which are therefore two-sided.
    d.CullNone();
    d.Strips(CAB_INSTRUMENTS, {30, 31, 32, 37, 38, 39});
    d.AlphaRef(0);
    // The guard side plates from the side away from the seat toward it.
    if (seatLeft)
        d.Strips(CAB_INSTRUMENTS, {41, 40, 34, 33});
    else
        d.Strips(CAB_INSTRUMENTS, {33, 34, 40, 41});
    d.Strips(CAB_INSTRUMENTS, {35, 42});
    d.AlphaRef(ALPHA_REF_DEFAULT);
}

void DrawReverser(const CabDrawer& d, const TrainState& train)
{
    d.Strips(CAB_INSTRUMENTS, {43, 44, 45});
    // The lever and the hand wheel each take their own pivot; the quadrant strips before them stay
    // under the cab matrix.
    d.PartWorld(RotationX(ReverserLeverAngle(train.reverser, train.drivenOrientation)), REVERSER_LEVER_PIVOT);
    d.Strip(CAB_INSTRUMENTS, 46);
    // With reverser 1 and drivenOrientation 1, the wheel turns -50 radians.
    d.PartWorld(RotationZ(HandWheelAngle(train.reverser, train.drivenOrientation)), HAND_WHEEL_PIVOT);
    d.Strips(CAB_INSTRUMENTS, {47, 48, 49, 50});
    d.CullBack();
}

// The block slides with the regulator; the rod stretches from its fixed
// forward end to the block.
void RewriteRegulatorRods(float regulator)
{
    // At regulator 1, the front face lies at -0.275 and the rear face at -0.282.
    const float front = REGULATOR_SLIDE * regulator + REGULATOR_BLOCK_FRONT_Z;
    const float rear = REGULATOR_SLIDE * regulator + REGULATOR_BLOCK_REAR_Z;
    // Vertices 0, 1 and 6-9 take the front z, and vertices 2-5, 10 and 11 take the rear z. The i <
    // n test keeps a shorter buffer within bounds.
    RewriteCab001Slot(CAB_FITTINGS, 10, [&](SceneVertex* v, int n) {
        for (int i : {0, 1, 6, 7, 8, 9})
            if (i < n) v[i].z = front;
        for (int i : {2, 3, 4, 5, 10, 11})
            if (i < n) v[i].z = rear;
    });
    RewriteCab001Slot(CAB_FITTINGS, 11, [&](SceneVertex* v, int n) {
        // Only the odd vertices follow the block; the even ones keep their z.
        for (int i = 1; i < n; i += 2) v[i].z = front;
    });
}

void DrawPlatesAndRods(const CabDrawer& d, float regulator)
{
    d.CabTexture(CAB_FITTINGS);
    d.CabWorld();
    d.Strips(CAB_FITTINGS, {0, 1, 2, 3});
    d.CullNone();
    d.Strips(CAB_FITTINGS, {4, 5});
    d.CullBack();
    // The rewrite must come before slots 10 and 11 are drawn below, or they would show the
    // previous frame's position.
    RewriteRegulatorRods(regulator);
    d.Strips(CAB_FITTINGS, {10, 11, 16, 17, 18});
}

void DrawFurniture(const CabDrawer& d, bool byHand)
{
    d.CabTexture(CAB_FURNITURE);
    d.Strips(CAB_FURNITURE, {0, 1});
    d.CullNone();
    d.Strips(CAB_FURNITURE, {2, 3});
    d.CullBack();
    d.Strips(CAB_FURNITURE, {4, 5, 6, 7});
    d.CullNone();
    d.Strips(CAB_FURNITURE, {10, 11});
    d.CullBack();
    d.Strips(CAB_FURNITURE, {12, 13, 14, 15});
    if (byHand) {
        d.Strips(CAB_FURNITURE, {16, 17});
        // The fan is drawn with 12 triangles.
        d.Fan(CAB_FURNITURE, 18, 12);
        d.Strip(CAB_FURNITURE, 19);
    }
}

void DrawValveHandles(const CabDrawer& d, const TrainState& train)
{
    d.Texture(d.cabgen2);
    for (const ValveHandle& h : VALVE_HANDLES) {
        // Control 0 turns the handle to 2.2124 and control 1 turns it to 7.2124.
        d.PartWorld(RotationZ(ValveHandleAngle(train.*h.control)), h.pivot);
        // The spindle goes first, under the same turned matrix as the handle pair.
        if (h.spindle) d.Strip(CAB_INSTRUMENTS, 51);
        d.Strips(CAB_INSTRUMENTS, {h.handleSlot, h.handleSlot + 1});
    }
}

void DrawBrakeHandles(const CabDrawer& d, const TrainState& train)
{
    // The lever turns about x first, from 2.3562 at lever 0 to 0.2618 at lever 1, and is then
    // tilted about z.
    d.PartWorld(RotationX(TrainBrakeHandleAngle(train.trainBrakeLever)) * RotationZ(TRAIN_BRAKE_TILT),
                TRAIN_BRAKE_PIVOT);
    d.Strips(CAB_INSTRUMENTS, {64, 65, 66});
    d.CullNone();
    d.Strip(CAB_INSTRUMENTS, 67);
    d.CullBack();
    d.PartWorld(RotationZ(LocoBrakeHandleAngle(train.locoBrake)), LOCO_BRAKE_PIVOT);
    d.Strips(CAB_INSTRUMENTS, {68, 69, 70});
}

void DrawRegulatorAndDoors(const CabDrawer& d, const TrainState& train)
{
    d.CabTexture(CAB_FITTINGS);
    // The handle and crank share one pivot; the crank trails the handle by 0.3927 at every
    // regulator setting.
    d.PartWorld(RotationX(RegulatorHandleAngle(train.regulator)), REGULATOR_PIVOT);
    d.Strip(CAB_FITTINGS, 6);
    d.CullNone();
    d.Strip(CAB_FITTINGS, 7);
    d.CullBack();
    d.PartWorld(RotationX(RegulatorCrankAngle(train.regulator)), REGULATOR_PIVOT);
    d.Strips(CAB_FITTINGS, {8, 9});
    // At fireDoor 1 both doors turn 0; at 0 the left door turns -0.7854 and the right door
    // +0.7854.
    d.PartWorld(RotationZ(LeftDoorAngle(train.fireDoor)), LEFT_DOOR_PIVOT);
    d.Strips(CAB_FITTINGS, {12, 13});
    d.PartWorld(RotationZ(RightDoorAngle(train.fireDoor)), RIGHT_DOOR_PIVOT);
    d.Strips(CAB_FITTINGS, {14, 15});
    // The kick about y acts before the turn about z. At fireDoor 0.5 the kick is -0.5 and the turn
    // is 0.2573.
    d.PartWorld(RotationY(DoorHandleKick(train.fireDoor)) * RotationZ(DoorHandleTurn(train.fireDoor)),
                DOOR_HANDLE_PIVOT);
    d.Fan(CAB_FITTINGS, 19, 4);
    d.Strips(CAB_FITTINGS, {20, 21});
    d.CullNone();
    d.Strip(CAB_FITTINGS, 22);
    d.CullBack();
}

// Placement, window test and cab matrix; a reversed locomotive's cab is
// turned round.  False when the cab lies outside the draw window.
bool PlaceCab(D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle, int32_t drawDistance,
              VehiclePlacement* p, D3DXMATRIX* cab)
{
    *p = GetLoco001Placement(vehicle.instance, CAB_POINT);
    D3DXMATRIX world;
    static_assert(sizeof world == sizeof worldMatrix);
    // The static_assert guards this byte-for-byte reuse of the caller's matrix.
    world = *reinterpret_cast<const D3DXMATRIX*>(&worldMatrix);
    // The yaw is written by PlaceGroup but not used here.
    float yaw = 0;
    // Any orientation other than 1 counts as reversed.
    return PlaceGroup(*p, camera, drawDistance, vehicle.orientation != 1, LIFT, world, cab, &yaw);
}

}  // namespace

// This pass draws only the floor and front wall, after the same placement and window test as the
// full view.
void RenderCab001Occluders(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, VehicleState vehicle,
                           int32_t drawDistance)
{
    VehiclePlacement p;
    D3DXMATRIX cab;
    if (!PlaceCab(worldMatrix, camera, vehicle, drawDistance, &p, &cab)) return;
    const CabDrawer d{device, cab, nullptr, nullptr};
    DrawFloor(d);
    DrawFrontWall(d);
}

void RenderCab001View(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, IDirect3DTexture8* cabgen1,
                      IDirect3DTexture8* cabgen2, TrainState train, VehicleState vehicle, float frameTime,
                      int32_t drawDistance)
{
    VehiclePlacement p;
    D3DXMATRIX cab;
    if (!PlaceCab(worldMatrix, camera, vehicle, drawDistance, &p, &cab)) return;

    const CabDrawer d{device, cab, cabgen1, cabgen2};
    // For cabSide 1 and orientation -1 the product is -1, so the left set is drawn. A product of
    // 1, or 0 when either value is 0, selects the right set.
    const bool seatLeft = vehicle.cabSide * vehicle.orientation == -1;
    d.CabWorld();
    DrawFloor(d);                                                    // 1
    DrawShell(d, seatLeft);                                          // 2
    DrawFireAndGlow(d, frameTime);                                   // 3
    DrawBackhead(d);                                                 // 4
    DrawSideGlass(d);                                                // 5
    DrawGauges(d, train);                                            // 6
    // The pitch comes from the cab point's placement, so the water level follows the gradient at
    // that point.
    DrawWaterGauges(d, vehicle.orientation, p.pitch, seatLeft);      // 7, with the reverser
    DrawReverser(d, train);
    DrawPlatesAndRods(d, train.regulator);                           // 8
    // The parts drawn only by hand appear when automatic is exactly 0.
    DrawFurniture(d, train.automatic == 0);                          // 9
    DrawValveHandles(d, train);                                      // 10
    DrawBrakeHandles(d, train);                                      // 11
    DrawRegulatorAndDoors(d, train);                                 // 12
}
