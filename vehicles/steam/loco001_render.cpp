// Drawing one steam locomotive: the running-gear angles advance here, then
// seven groups are placed at their track points and drawn from the four
// mesh arrays: front bogie, rear bogie, front engine unit, rear engine
// unit, front truck, rear truck, boiler unit.
#include <cmath>

#include "core/angles.h"
#include "platform/d3dx8.h"
#include "vehicles/vehicle_placing.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_mesh_kit.h"
#include "vehicles/steam/loco001_state.h"
#include "core/matrix_shorthands.h"

namespace {

// Wheel and crank rates, radians per second per mph (wheel radii 0.0396
// and 0.075 sections at 0.0488888 sections per second per mph).
constexpr float SMALL_WHEEL_RATE = 1.3037f;
constexpr float FRONT_CRANK_RATE = 0.6519f;
constexpr float REAR_CRANK_RATE = 0.6518f;  // the two units drift apart
// Above this speed (mph, either way) the wheels are shown in steps, shifted
// half a step on alternate draws, so that they do not seem to stand still.
constexpr float STROBE_SPEED = 10.0f;
constexpr float SMALL_WHEEL_STEP = 0.7854f, SMALL_WHEEL_HALF_STEP = 0.3927f;      // 8 a turn
constexpr float COUPLED_WHEEL_STEP = 0.4189f, COUPLED_WHEEL_HALF_STEP = 0.2094f;  // 15 a turn

constexpr float LIFT = 0.0225f;           // every group above its lane point
constexpr float HALF_GAUGE = 0.0583f;
constexpr float COUPLED_AXLE_Y = 0.075f, SMALL_AXLE_Y = 0.0396f;
constexpr float BOGIE_AXLE_Z = 0.1144f;
constexpr float DRIVEN_WHEEL_LEAD = 0.17453292f;  // pi/18: the driven axle's crank
constexpr float RETURN_CRANK_A = 0.4363323f;      // 25 degrees
constexpr float RETURN_CRANK_B = 1.1344639f;      // 65 degrees

enum Point : int { FRONT_BOGIE = 1, FRONT_UNIT = 5, FRONT_TRUCK = 8, BOILER = 9, REAR_TRUCK = 10, REAR_UNIT = 13, REAR_BOGIE = 17 };

// One wrap step toward [0, 2 pi): a frame that turns the angle by more than
// a full turn leaves it outside, and later frames bring it back one turn at
// a time.  The small wheels' angle is only drawn, so that is harmless there.
float WrapOnce(float angle)
{
    if (angle >= FULL_TURN) angle -= FULL_TURN;
    if (angle < 0) angle += FULL_TURN;
    return angle;
}

// The cranks must stay in [0, 2 pi): their quarter turn is the exhaust beat,
// 0..3.  One step covers any frame that turns less than a full turn; a
// larger turn is reduced whole.
float WrapTurn(float angle)
{
    angle = WrapOnce(angle);
    if (!(angle >= 0 && angle < FULL_TURN)) {
        angle = std::fmod(angle, FULL_TURN);
        if (angle < 0) angle += FULL_TURN;
        if (angle >= FULL_TURN) angle = 0;
    }
    return angle;
}

float Quantise(float angle, float step, float halfStep, bool shifted)
{
    float q = static_cast<float>(static_cast<int>(angle / step)) * step;
    if (shifted) q += halfStep;
    return q;
}

// One draw call context for a locomotive.
struct Drawer {
    IDirect3DDevice8* device;
    bool inCab;

    void World(const D3DXMATRIX& m) const { device->SetTransform(D3DTS_WORLD, &m); }
    void Texture(int array) const { device->SetTexture(0, loco001Statics.textures[array]); }
    void Slot(int array, int slot) const
    {
        IDirect3DVertexBuffer8* buffer = loco001Statics.meshes[array][slot];
        if (!buffer) return;
        const UINT vertices = buffer->GetLength() / SCENE_VERTEX_STRIDE;
        device->SetStreamSource(0, buffer, SCENE_VERTEX_STRIDE);
        if (array == MESH_A && slot == 44)
            device->DrawPrimitive(D3DPT_TRIANGLEFAN, 0, vertices - 2);  // the chimney mouth
        else
            device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, vertices - 2);
    }
    void Slots(int array, int first, int last) const
    {
        for (int s = first; s <= last; ++s) Slot(array, s);
    }
    void CullNone() const { device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE); }
    void CullBack() const { device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW); }
    void Wheel(const D3DXMATRIX& part, int kind) const
    {
        World(part);
        DrawLoco001Wheel(device, kind);
    }
};

void DrawBogie(const Drawer& d, const D3DXMATRIX& g, float spin)
{
    d.World(g);
    d.Texture(MESH_D);
    d.CullNone();
    d.Slot(MESH_D, 34);
    d.CullBack();
    for (float z : {BOGIE_AXLE_Z, -BOGIE_AXLE_Z})
        d.Wheel(RotationX(spin) * Translation(-HALF_GAUGE, SMALL_AXLE_Y, z) * g, LOCO001_WHEEL_SMALL);
    for (float z : {BOGIE_AXLE_Z, -BOGIE_AXLE_Z})
        d.Wheel(RotationX(-spin) * RotationY(HALF_TURN) * Translation(HALF_GAUGE, SMALL_AXLE_Y, z) * g,
                LOCO001_WHEEL_SMALL);
}

void DrawTruck(const Drawer& d, const D3DXMATRIX& g, float spin)
{
    d.World(g);
    d.Texture(MESH_D);
    d.CullNone();
    d.Slot(MESH_D, 38);
    d.CullBack();
    d.Slots(MESH_D, 39, 40);
    d.Wheel(RotationX(spin) * Translation(-HALF_GAUGE, SMALL_AXLE_Y, 0) * g, LOCO001_WHEEL_SMALL);
    d.Wheel(RotationX(-spin) * RotationY(HALF_TURN) * Translation(HALF_GAUGE, SMALL_AXLE_Y, 0) * g, LOCO001_WHEEL_SMALL);
}

// An engine unit: d is the unit's direction of turning (the orientation for
// the front unit, its negation for the rear one), shown the displayed
// coupled-wheel angle, crank the unquantised crank angle.
void DrawEngineUnit(const Drawer& d, const D3DXMATRIX& g, bool front, float dir, float shown, float crank,
                    float reverser)
{
    d.World(g);
    d.Texture(MESH_D);
    if (front)
        d.Slots(MESH_D, 36, 37);
    else
        d.Slots(MESH_D, 48, 49);

    if (!d.inCab) {
        d.CullNone();
        d.Slots(MESH_D, 10, 11);
        d.CullBack();
        const float left = dir * shown, right = -dir * shown + QUARTER_TURN;
        const float coupledZ[3] = {0.25f, 0.0833f, -0.25f};
        for (float z : coupledZ)
            d.Wheel(RotationX(left) * Translation(-HALF_GAUGE, COUPLED_AXLE_Y, z) * g, LOCO001_WHEEL_COUPLED);
        d.Wheel(RotationX(left - DRIVEN_WHEEL_LEAD) * Translation(-HALF_GAUGE, COUPLED_AXLE_Y, -0.0833f) * g,
                LOCO001_WHEEL_DRIVEN);
        for (float z : coupledZ)
            d.Wheel(RotationX(right) * RotationY(HALF_TURN) * Translation(HALF_GAUGE, COUPLED_AXLE_Y, z) * g,
                    LOCO001_WHEEL_COUPLED);
        d.Wheel(RotationX(right + DRIVEN_WHEEL_LEAD) * RotationY(HALF_TURN) *
                    Translation(HALF_GAUGE, COUPLED_AXLE_Y, -0.0833f) * g,
                LOCO001_WHEEL_DRIVEN);
    }

    // Valve gear of both sides, side B a quarter turn behind side A.
    const float theta = dir * crank;
    const float r = dir * reverser;
    d.World(g);
    UpdateLoco001ValveGearA(theta + HALF_TURN, r);
    d.Texture(MESH_B);
    for (int s : {43, 49, 47, 51, 57, 59, 61}) d.Slot(MESH_B, s);
    UpdateLoco001ValveGearB(theta + QUARTER_TURN, r);
    for (int s : {44, 50, 48, 52, 58, 60, 62}) d.Slot(MESH_B, s);

    // Expansion links rocking about their pivots.
    d.World(RotationX(0.249f * std::sin(theta - QUARTER_TURN) - 0.05f) * Translation(-0.1305f, 0.1426f, 0.1177f) * g);
    d.Slot(MESH_B, 45);
    d.World(RotationX(0.249f * std::sin(-theta) - 0.05f) * Translation(0.1305f, 0.1426f, 0.1177f) * g);
    d.Slot(MESH_B, 46);

    // Return cranks on the driven axle, a quarter turn apart.
    d.Texture(MESH_D);
    d.World(RotationX(theta + RETURN_CRANK_A) * Translation(-0.1227f, COUPLED_AXLE_Y, -0.0833f) * g);
    d.Slot(MESH_D, 12);
    d.Slot(MESH_D, 32);
    d.World(RotationX(theta - RETURN_CRANK_B) * Translation(0.1227f, COUPLED_AXLE_Y, -0.0833f) * g);
    d.Slot(MESH_D, 13);
    d.Slot(MESH_D, 33);

    // Outer-end fittings.
    d.World(g);
    d.Texture(MESH_C);
    d.Slots(MESH_C, 32, 35);
    d.CullNone();
    d.Slots(MESH_C, 36, 38);
    d.CullBack();

    // Cylinders, covers, slide bars, plates.
    d.Texture(MESH_D);
    for (int s : {14, 15, 16, 17, 35, 46, 47}) d.Slot(MESH_D, s);
    d.Slots(MESH_D, 18, 31);
    d.Slots(MESH_D, 44, 45);

    // Deck and steps.
    d.Texture(MESH_A);
    d.Slots(MESH_A, 30, 32);
    if (front) {
        d.Slots(MESH_A, 36, 37);
    } else {
        d.Slots(MESH_A, 38, 39);
        d.Slot(MESH_A, 43);
    }

    if (front) {
        // The water tank with its rounded nose, lamp and fittings.
        d.Texture(MESH_B);
        d.Slots(MESH_B, 18, 22);
        for (int k = 23; k <= 29; ++k) {
            d.Slot(MESH_B, k);
            d.Slot(MESH_B, k + 7);
        }
        d.Slots(MESH_B, 37, 41);
        d.Slots(MESH_B, 53, 54);
    } else {
        // The rear tank with its rounded end, coal and fittings.
        d.Texture(MESH_C);
        for (int k = 0; k <= 5; ++k) {
            d.Slot(MESH_C, k);
            d.Slot(MESH_C, k + 7);
        }
        d.Slots(MESH_C, 14, 26);
        if (!d.inCab) d.Slots(MESH_C, 27, 29);
        d.Slots(MESH_C, 30, 31);
        d.Texture(MESH_B);
        d.Slot(MESH_B, 42);
        d.Slots(MESH_B, 55, 56);
        d.Slot(MESH_B, 63);
    }
}

void DrawBoilerUnit(const Drawer& d, const D3DXMATRIX& g)
{
    d.World(g);
    d.Texture(MESH_A);
    d.Slot(MESH_A, 35);
    d.Slot(MESH_A, 40);
    d.Slots(MESH_A, 0, 1);
    d.CullNone();
    d.Slot(MESH_A, 2);
    d.CullBack();
    d.Slots(MESH_A, 3, 10);
    if (!d.inCab) d.Slots(MESH_A, 11, 12);
    d.Slots(MESH_A, 13, 15);
    d.Slot(MESH_A, 44);
    d.Slots(MESH_A, 16, 22);
    d.Slots(MESH_A, 41, 42);
    d.Slots(MESH_A, 23, 29);
    d.CullNone();
    d.Slots(MESH_A, 33, 34);
    d.CullBack();

    d.Texture(MESH_B);
    if (!d.inCab) {
        d.Slots(MESH_B, 2, 7);
        d.CullNone();
        for (int s : {64, 65, 70, 71}) d.Slot(MESH_B, s);
        d.CullBack();
    }
    d.Slots(MESH_B, 0, 1);
    if (!d.inCab) {
        d.CullNone();
        d.Slots(MESH_B, 66, 69);
        d.CullBack();
    }

    d.Texture(MESH_D);
    for (int s : {41, 42, 50, 51}) d.Slot(MESH_D, s);
}

}  // namespace

ParticleDrawEntry RenderLoco001(IDirect3DDevice8* device, D3DMATRIX worldMatrix, ViewState camera, TrainState train,
                                VehicleState vehicle, float frameTime, int32_t drawDistance, float sunShadowFactor)
{
    // Outside the pool: nothing drawn and no state touched; the entry names
    // the vehicle's own view pose, and the particle drawing ignores it.
    if (!IsLoco001Instance(vehicle.instance))
        return ParticleDrawEntry{vehicle.instance, VEHICLE_LOCO001, vehicle.view.lane, vehicle.view.section};
    Loco001Instance& loco = loco001Statics.instances[vehicle.instance];
    const bool strobe = loco.strobeToggle != 0;

    // Running-gear angles.
    loco.truckWheelAngle = WrapOnce(loco.truckWheelAngle + SMALL_WHEEL_RATE * train.speed * frameTime);
    if (train.speed > STROBE_SPEED || train.speed < -STROBE_SPEED)
        loco.truckWheelAngle = Quantise(loco.truckWheelAngle, SMALL_WHEEL_STEP, SMALL_WHEEL_HALF_STEP, strobe);
    const float s = train.speed + train.slipSpeed;
    const bool stepped = s > STROBE_SPEED || s < -STROBE_SPEED;
    loco.frontCrankAngle = WrapTurn(loco.frontCrankAngle + FRONT_CRANK_RATE * s * frameTime);
    loco.rearCrankAngle = WrapTurn(loco.rearCrankAngle + REAR_CRANK_RATE * s * frameTime);
    const float c = loco.frontCrankAngle, cRear = loco.rearCrankAngle;
    const float a = stepped ? Quantise(c, COUPLED_WHEEL_STEP, COUPLED_WHEEL_HALF_STEP, strobe) : c;
    const float b = stepped ? Quantise(cRear, COUPLED_WHEEL_STEP, COUPLED_WHEEL_HALF_STEP, strobe) : cRear;
    const float t = loco.truckWheelAngle;

    // Shadow heights: the end of each engine unit toward the front of the
    // locomotive's travel sits a little lower.
    const bool unreversed = vehicle.orientation == 1;
    loco001Statics.frontShadowHeight = unreversed ? 0.0015f : 0.003f;
    loco001Statics.rearShadowHeight = unreversed ? 0.003f : 0.0015f;

    const Drawer d{device, vehicle.cameraInside != 0};
    const D3DXMATRIX world(worldMatrix);
    const float o = static_cast<float>(vehicle.orientation);
    const VehiclePlacement* points = loco.placements;
    // The rear groups are drawn turned round on an unreversed locomotive,
    // the front ones on a reversed one.
    auto turned = [&](bool rearGroup) { return unreversed ? rearGroup : !rearGroup; };
    D3DXMATRIX g;
    float yaw;

    if (!d.inCab && PlaceGroup(points[FRONT_BOGIE], camera, drawDistance, turned(false), LIFT, world, &g, &yaw))
        DrawBogie(d, g, o * t);
    if (!d.inCab && PlaceGroup(points[REAR_BOGIE], camera, drawDistance, turned(true), LIFT, world, &g, &yaw))
        DrawBogie(d, g, -o * t);
    if (PlaceGroup(points[FRONT_UNIT], camera, drawDistance, turned(false), LIFT, world, &g, &yaw)) {
        UpdateLoco001FrontShadow(yaw, sunShadowFactor);
        DrawEngineUnit(d, g, true, o, a, c, train.reverser);
    }
    if (PlaceGroup(points[REAR_UNIT], camera, drawDistance, turned(true), LIFT, world, &g, &yaw)) {
        UpdateLoco001RearShadow(yaw, sunShadowFactor);
        DrawEngineUnit(d, g, false, -o, b, cRear, train.reverser);
    }
    if (!d.inCab && PlaceGroup(points[FRONT_TRUCK], camera, drawDistance, turned(false), LIFT, world, &g, &yaw))
        DrawTruck(d, g, o * t);
    if (!d.inCab && PlaceGroup(points[REAR_TRUCK], camera, drawDistance, turned(true), LIFT, world, &g, &yaw))
        DrawTruck(d, g, -o * t);
    if (PlaceGroup(points[BOILER], camera, drawDistance, turned(false), LIFT, world, &g, &yaw)) {
        UpdateLoco001BoilerShadow(yaw, sunShadowFactor);
        DrawBoilerUnit(d, g);
    }

    loco.strobeToggle = strobe ? 0 : 1;
    return ParticleDrawEntry{vehicle.instance, VEHICLE_LOCO001, points[BOILER].lane, points[BOILER].section};
}
