/*
 * Checks how the locomotive is drawn, using a recording device. The fixture builds the meshes and
 * instances, and SetUp moves the instances onto the camera section and zeroes their animation
 * state. Each test then calls Draw, which goes through RenderLoco001, or calls one of the wheel,
 * shadow or valve-gear routines directly. Afterwards it inspects the recorded DrawPrimitive and
 * SetRenderState calls or reads the vertex buffers back. A draw is tied to its mesh by matching
 * the call's stream against loco001Statics.meshes. Those statics persist across draws within a
 * test, so each case resets the angles, placements or recorded calls that it depends on.
 */
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "tests/steam/loco001_fixture.h"
#include "vehicles/steam/loco001_mesh_kit.h"

namespace {

// Fixture that maps each recorded draw back to the (array, slot) of the locomotive mesh it used,
// so tests can count draws or read vertex data per slot.
class Loco001Drawing : public Loco001Built {
protected:
    // Every wheel and crank angle and the strobe toggle start at zero, so the first draw's angle
    // outputs are fixed. Orientation 1 is the unreversed case that the reversal test compares
    // against.
    void SetUp() override
    {
        Loco001Built::SetUp();
        PlaceOnCameraSection(loco001Statics.instances);
        for (Loco001Instance& loco : loco001Statics.instances) {
            loco.truckWheelAngle = 0;
            loco.frontCrankAngle = 0;
            loco.rearCrankAngle = 0;
            loco.strobeToggle = 0;
        }
        vehicle.orientation = 1;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        // D3DXMATRIX derives from D3DMATRIX, so this copies the identity elements into the plain
        // member. Recorded world matrices then carry only the locomotive's own group transforms.
        world = identity;
        // Cleared last, so the recording holds only calls made by the test's own draws.
        ClearRecordedCalls(device);
    }

    // frameTime defaults to 0, so a default draw advances nothing, and angles change only through
    // wrapping or stepping. The last argument is the same sun value as s in the ground-shadow
    // test.
    ParticleDrawEntry Draw(float frameTime = 0)
    {
        return RenderLoco001(device, world, camera, train, vehicle, frameTime, DRAW_DISTANCE, 0.41421f);
    }
    // (array, slot) of the buffer a draw used.
    std::pair<int, int> SlotOf(const RecordedCall& call) const
    {
        // Linear search over every slot. Unbuilt (null) slots are skipped so they cannot match a
        // call with no stream. A stream that is not a locomotive buffer yields {-1, -1}.
        for (int a = 0; a < LOCO001_MESH_ARRAYS; ++a)
            for (int s = 0; s < LOCO001_MESH_SLOTS; ++s)
                if (loco001Statics.meshes[a][s] && loco001Statics.meshes[a][s] == call.stream) return {a, s};
        return {-1, -1};
    }
    // Keys are created only by operator[], so counts.count(slot) tells whether a slot was drawn at
    // all. Draws from other buffers are counted under {-1, -1}.
    std::map<std::pair<int, int>, int> DrawCounts() const
    {
        std::map<std::pair<int, int>, int> counts;
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "DrawPrimitive") ++counts[SlotOf(c)];
        return counts;
    }
    // Returns the earliest matching draw in call order. Tests rely on it being the front unit's
    // draw for slots that both engine units use.
    const RecordedCall* FirstDrawOf(int array, int slot) const
    {
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "DrawPrimitive" && SlotOf(c) == std::make_pair(array, slot)) return &c;
        return nullptr;
    }
    // The positions of a slot as its buffer holds them now.
    std::vector<SceneVertex> Vertices(int array, int slot) const
    {
        // Reads what the buffer holds after the last rewrite. To see what an earlier draw used,
        // read that recorded call's vertices instead.
        return RecordingDevice::Vertices(loco001Statics.meshes[array][slot]);
    }

    D3DMATRIX world{};
};

}  // namespace

TEST_F(Loco001Drawing, AFullDrawUsesEveryBuiltSlotAndEachWheelPartPerWheel)
{
    Draw();
    const auto counts = DrawCounts();
    for (int a = 0; a < LOCO001_MESH_ARRAYS; ++a)
        for (const Loco001MeshSlot& slot : Loco001MeshTable(a))
            EXPECT_GT(counts.count({a, slot.slot}), 0u) << char('A' + a) << slot.slot;
    EXPECT_EQ(counts.at({MESH_D, 0}), 12);
    EXPECT_EQ(counts.at({MESH_D, 4}), 12);
    EXPECT_EQ(counts.at({MESH_D, 1}), 4);
    EXPECT_EQ(counts.at({MESH_D, 5}), 4);
    // Slots 2 and 3 belong to both of the first two wheel kinds (see the wheel-kind test): 12
    // wheels of the first kind plus 4 of the second gives 16.
    EXPECT_EQ(counts.at({MESH_D, 2}), 16);
    EXPECT_EQ(counts.at({MESH_D, 3}), 16);
    // Slots 6 to 9 form the third wheel kind, drawn once for each of its 12 wheels.
    for (int s = 6; s <= 9; ++s) EXPECT_EQ(counts.at({MESH_D, s}), 12);
    for (int s : {30, 31, 32}) EXPECT_EQ(counts.at({MESH_A, s}), 2);  // both engine units
    EXPECT_EQ(counts.at({MESH_A, 36}), 1);
    EXPECT_EQ(counts.at({MESH_B, 43}), 2);

    // Every draw covers its whole buffer; only the chimney mouth is a fan.
    for (const RecordedCall& c : RecordedCalls(device)) {
        if (c.name != "DrawPrimitive") continue;
        const auto slot = SlotOf(c);
        const bool fan = slot == std::make_pair(int(MESH_A), 44);
        EXPECT_EQ(c.args[0], fan ? D3DPT_TRIANGLEFAN : D3DPT_TRIANGLESTRIP);
        EXPECT_EQ(c.args[1], 0u);
        // Vertices are 32 bytes, eight floats, which is why the valve-gear checks read vertex 4's
        // y at index 4 * 8 + 1. A strip or fan of n vertices has n - 2 triangles, so a 320-byte
        // buffer must be drawn as 8 primitives from vertex 0.
        EXPECT_EQ(c.args[2], loco001Statics.meshes[slot.first][slot.second]->GetLength() / 32 - 2);
    }
}

TEST_F(Loco001Drawing, DoubleSidedSlotsAreDrawnWithCullingOffAndCullingIsRestored)
{
    Draw();
    std::set<std::pair<int, int>> unculled;
    // Starts at the Direct3D default cull mode. The loop then follows every SetRenderState change
    // in call order, so each draw is tagged with the cull mode in force when it was made.
    DWORD cull = D3DCULL_CCW;
    for (const RecordedCall& c : RecordedCalls(device)) {
        if (c.name == "SetRenderState" && c.args[0] == D3DRS_CULLMODE) cull = static_cast<DWORD>(c.args[1]);
        if (c.name == "DrawPrimitive" && cull == D3DCULL_NONE) unculled.insert(SlotOf(c));
    }
    const std::set<std::pair<int, int>> expected = {
        {0, 2},  {0, 33}, {0, 34}, {1, 64}, {1, 65}, {1, 66}, {1, 67}, {1, 68}, {1, 69}, {1, 70}, {1, 71},
        {2, 36}, {2, 37}, {2, 38}, {3, 10}, {3, 11}, {3, 34}, {3, 38}};
    // The set must match exactly, so a slot drawn unculled by mistake fails just as a missing one
    // does.
    EXPECT_EQ(unculled, expected);
    // After the last draw the cull mode must be back at the default, so later rendering is
    // unaffected.
    EXPECT_EQ(cull, static_cast<DWORD>(D3DCULL_CCW));
}

TEST_F(Loco001Drawing, InsideTheCabSkipsTheRunningGearAndTheCabsOwnShell)
{
    vehicle.cameraInside = 1;
    Draw();
    const auto counts = DrawCounts();
    std::set<std::pair<int, int>> skipped = {{0, 11}, {0, 12}, {2, 27}, {2, 28}, {2, 29}, {3, 10}, {3, 11},
                                             {3, 34}, {3, 38}, {3, 39}, {3, 40}};
    for (int s = 2; s <= 7; ++s) skipped.insert({1, s});
    for (int s = 64; s <= 71; ++s) skipped.insert({1, s});
    for (int s = 0; s <= 9; ++s) skipped.insert({3, s});
    for (int a = 0; a < LOCO001_MESH_ARRAYS; ++a)
        for (const Loco001MeshSlot& slot : Loco001MeshTable(a))
            EXPECT_EQ(counts.count({a, slot.slot}) == 0, skipped.count({a, slot.slot}) == 1)
                << char('A' + a) << slot.slot;
}

// Each group alone inside the camera window draws exactly the slots that
// its frame carries: the parts common to both engine units, the front unit's
// tank, lamp and steps, the rear unit's tank, coal, lamp and steps, the
// bogies' and trucks' frames and small wheels, and the boiler unit.
TEST_F(Loco001Drawing, EachGroupDrawsTheSlotsItsFrameCarries)
{
    using Slots = std::set<std::pair<int, int>>;
    // Inserts the inclusive range first..last; a single slot is passed as first == last.
    auto add = [](Slots& s, int array, int first, int last) {
        for (int k = first; k <= last; ++k) s.insert({array, k});
    };
    Slots bothUnits, bogie, truck, boiler;
    add(bothUnits, MESH_A, 30, 32);
    add(bothUnits, MESH_B, 43, 52);
    add(bothUnits, MESH_B, 57, 62);
    add(bothUnits, MESH_C, 32, 38);
    add(bothUnits, MESH_D, 0, 5);
    add(bothUnits, MESH_D, 10, 33);
    add(bothUnits, MESH_D, 35, 35);
    add(bothUnits, MESH_D, 44, 47);
    // Both engine units start from the shared set, then each adds its own slots.
    Slots frontUnit = bothUnits, rearUnit = bothUnits;
    add(frontUnit, MESH_A, 36, 37);
    add(frontUnit, MESH_B, 18, 41);
    add(frontUnit, MESH_B, 53, 54);
    add(frontUnit, MESH_D, 36, 37);
    add(rearUnit, MESH_A, 38, 39);
    add(rearUnit, MESH_A, 43, 43);
    add(rearUnit, MESH_B, 42, 42);
    add(rearUnit, MESH_B, 55, 56);
    add(rearUnit, MESH_B, 63, 63);
    add(rearUnit, MESH_C, 0, 5);
    add(rearUnit, MESH_C, 7, 12);
    add(rearUnit, MESH_C, 14, 31);
    add(rearUnit, MESH_D, 48, 49);
    add(bogie, MESH_D, 6, 9);
    add(bogie, MESH_D, 34, 34);
    add(truck, MESH_D, 6, 9);
    add(truck, MESH_D, 38, 40);
    add(boiler, MESH_A, 0, 29);
    add(boiler, MESH_A, 33, 35);
    add(boiler, MESH_A, 40, 42);
    add(boiler, MESH_A, 44, 44);
    add(boiler, MESH_B, 0, 7);
    add(boiler, MESH_B, 64, 71);
    add(boiler, MESH_D, 41, 42);
    add(boiler, MESH_D, 50, 51);

    struct Case {
        int point;
        const Slots* slots;
    };
    // Each case names the placement point that is put alone in the camera window. Points 1 and 17
    // both carry a bogie, and points 8 and 10 both carry a truck.
    const Case cases[] = {{1, &bogie}, {17, &bogie}, {5, &frontUnit}, {13, &rearUnit},
                          {8, &truck}, {10, &truck}, {9, &boiler}};
    for (const Case& c : cases) {
        // CAMERA_SECTION - DRAW_DISTANCE is entry 0 of the window, which the next test shows is
        // not drawn. Every other point is therefore out of view.
        for (VehiclePlacement& p : loco001Statics.instances[0].placements) p.section = CAMERA_SECTION - DRAW_DISTANCE;
        loco001Statics.instances[0].placements[c.point].section = CAMERA_SECTION;
        // Cleared for each case because the recording otherwise accumulates across iterations.
        ClearRecordedCalls(device);
        Draw();
        Slots drawn;
        // Only which slots were drawn matters here, not how often each one was.
        for (const auto& entry : DrawCounts()) drawn.insert(entry.first);
        EXPECT_EQ(drawn, *c.slots) << "point " << c.point;
    }
}

TEST_F(Loco001Drawing, GroupIsDrawnOnlyStrictlyInsideTheCameraWindow)
{
    struct Case {
        int entry;
        bool drawn;
    };
    // Entries are offsets from CAMERA_SECTION - DRAW_DISTANCE. Entries 1 and 2 * DRAW_DISTANCE - 1
    // are drawn, while 0 and 2 * DRAW_DISTANCE are not. A group is drawn only when its section is
    // less than DRAW_DISTANCE away from CAMERA_SECTION.
    const Case cases[] = {{0, false}, {1, true}, {2 * DRAW_DISTANCE - 1, true}, {2 * DRAW_DISTANCE, false}};
    for (const Case& c : cases) {
        for (VehiclePlacement& p : loco001Statics.instances[0].placements) p.section = CAMERA_SECTION - DRAW_DISTANCE;
        // Point 1 carries a bogie, and D34 is the bogie frame slot, so D34 appearing shows whether
        // that group was drawn.
        loco001Statics.instances[0].placements[1].section = CAMERA_SECTION - DRAW_DISTANCE + c.entry;
        ClearRecordedCalls(device);
        Draw();
        const auto counts = DrawCounts();
        EXPECT_EQ(counts.count({MESH_D, 34}), c.drawn ? 1u : 0u) << c.entry;
        EXPECT_EQ(counts.count({MESH_A, 0}), 0u);  // the boiler unit's point lies at entry 0
    }
}

TEST_F(Loco001Drawing, SmallWheelAngleIsQuantisedAboveTenMph)
{
    Loco001Instance& loco = loco001Statics.instances[0];
    struct Case {
        float speed, start, frameTime;
        uint8_t toggle;
        float expected;
    };
    // The step is 0.7854. A start of 1.0 truncates to one step, giving 0.7854, and a set toggle
    // adds half a step: 0.7854 + 0.3927 = 1.1781. In the -40 case, -7 steps give -5.4978, and half
    // a step more gives -5.1051. At speed 10, the start 6.2 advances by 0.2 to 6.4, and one wrap
    // of 2π leaves 0.116815 unstepped.
    const Case cases[] = {
        {20.0f, 1.0f, 0.0f, 0, 0.7854f},
        {20.0f, 1.0f, 0.0f, 1, 1.1781f},
        {10.0f, 6.2f, 0.2f / 13.037f, 0, 0.116815f},  // not quantised at 10: one wrap
        {10.01f, 1.0f, 0.0f, 0, 0.7854f},
        // More than a full turn in one frame (-12.537): one wrap step to
        // -6.2538, then truncated toward zero, -7 steps.
        {-40.0f, 0.5f, 0.25f, 0, -5.4978f},
        {-40.0f, 0.5f, 0.25f, 1, -5.1051f},
    };
    for (const Case& c : cases) {
        train.speed = c.speed;
        loco.truckWheelAngle = c.start;
        loco.strobeToggle = c.toggle;
        Draw(c.frameTime);
        EXPECT_NEAR(loco.truckWheelAngle, c.expected, 1e-4f) << c.speed << " " << c.start;
        // The strobe toggle flips on every draw, which is how alternate frames get the half-step
        // offset.
        EXPECT_EQ(loco.strobeToggle, c.toggle ? 0 : 1);
    }
}

TEST_F(Loco001Drawing, CoupledWheelsShowTheSteppedCrankWhileTheGearUsesTheTrueOne)
{
    Loco001Instance& loco = loco001Statics.instances[0];
    struct Case {
        float speed, slip;
        float shown;
    };
    // Speed 5 with slip 6 steps the coupled wheels (11) but not the small ones.
    const Case cases[] = {{5.0f, 6.0f, 0.8378f}, {10.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        train.speed = c.speed;
        train.slipSpeed = c.slip;
        loco.frontCrankAngle = 1.0f;
        loco.truckWheelAngle = 1.0f;
        loco.strobeToggle = 0;
        ClearRecordedCalls(device);
        Draw();
        const RecordedCall* wheel = FirstDrawOf(MESH_D, 0);  // front unit, first coupled wheel
        ASSERT_NE(wheel, nullptr);
        // For a rotation about x, _22 is its cosine and _23 its sine, so atan2 recovers the wheel
        // angle that was actually drawn. At speed 10 with no slip, that is the stored 1.0 itself.
        EXPECT_NEAR(std::atan2(wheel->world._23, wheel->world._22), c.shown, 1e-5f);
        EXPECT_EQ(loco.frontCrankAngle, 1.0f);
        // With frameTime 0 the stored angles stay put, so the stepping only changes what is shown,
        // not the state.
        EXPECT_EQ(loco.truckWheelAngle, 1.0f);
        // The valve gear follows the true crank: front unit side A at 1 + pi.
        const RecordedCall* rod = FirstDrawOf(MESH_B, 43);
        ASSERT_NE(rod, nullptr);
        // Vertex 4's y of the side-A coupling rod follows cos(1 + π), the unstepped crank, even
        // when the wheels show a stepped angle.
        EXPECT_NEAR(rod->vertices[4 * 8 + 1], 0.075f + 0.0352f * std::cos(1.0f + 3.1415925f), 1e-6f);
    }
}

TEST_F(Loco001Drawing, CrankAnglesStayInRangeWhateverTheFrameTurns)
{
    Loco001Instance& loco = loco001Statics.instances[0];
    train.speed = 52.0f;
    train.slipSpeed = 300.0f;  // a violent slip: more than a full turn per frame
    for (int frame = 0; frame < 5; ++frame) {
        Draw(0.25f);
        EXPECT_GE(loco.frontCrankAngle, 0.0f);
        // The bounds are checked after every frame, so a single wrap that left an angle of 2π or
        // more would fail here.
        EXPECT_LT(loco.frontCrankAngle, 6.283185f);
        EXPECT_GE(loco.rearCrankAngle, 0.0f);
        EXPECT_LT(loco.rearCrankAngle, 6.283185f);
    }
    // A start just above a full turn (the largest random start) comes back
    // into range at the first draw, even standing.
    train.speed = 0;
    train.slipSpeed = 0;
    loco.frontCrankAngle = 32767.0f * 3.1415925f / 16383.0f;
    Draw(0.0f);
    // Exactly one 2π is removed even though nothing moves, so the wrap runs on every draw
    // regardless of speed.
    EXPECT_NEAR(loco.frontCrankAngle, 32767.0f * 3.1415925f / 16383.0f - 6.283185f, 1e-6f);
}

TEST_F(Loco001Drawing, InstanceOutsideThePoolDrawsNothingAndChangesNothing)
{
    vehicle.instance = 5;
    vehicle.view.lane = 3;
    vehicle.view.section = 1234;
    // Copied whole so the memcmp below can show that not one byte of the shared statics changed.
    const Loco001Statics before = loco001Statics;
    const ParticleDrawEntry entry = Draw(0.1f);
    EXPECT_EQ(entry.instance, 5);
    EXPECT_EQ(entry.type, VEHICLE_LOCO001);
    EXPECT_EQ(entry.lane, 3);
    // An out-of-pool instance still gets a particle entry, built from the vehicle's own instance,
    // lane and section.
    EXPECT_EQ(entry.section, 1234);
    EXPECT_TRUE(RecordedCalls(device).empty());
    EXPECT_EQ(std::memcmp(&before, &loco001Statics, sizeof before), 0);
    // Its particle drawing reads nothing and draws nothing.
    RenderLoco001Particles(device, world, camera, nullptr, nullptr, 0, entry.instance, ParticleSettings{DRAW_DISTANCE, 200, 40});
    // Null buffers are passed on purpose. Both instance 5 and -1 must return before reading them
    // or issuing any call.
    RenderLoco001Particles(device, world, camera, nullptr, nullptr, 0, -1, ParticleSettings{DRAW_DISTANCE, 200, 40});
    EXPECT_TRUE(RecordedCalls(device).empty());

    vehicle.instance = 0;
    loco001Statics.instances[0].placements[9].lane = 4;
    const ParticleDrawEntry own = Draw();
    EXPECT_EQ(own.lane, 4);
    // For a pooled instance, the entry's lane and section come from placement 9, the boiler unit's
    // point.
    EXPECT_EQ(own.section, CAMERA_SECTION);
}

TEST_F(Loco001Drawing, ReversedLocomotiveTurnsTheFrontGroupsAndSetsItsShadowHeights)
{
    for (int orientation : {1, -1}) {
        vehicle.orientation = orientation;
        ClearRecordedCalls(device);
        Draw();
        // The bogie group is rotated only about y, so _11 is cos(yaw): 1 forward, and -1 when the
        // group is turned by π.
        const float frontBogieTurn = FirstDrawOf(MESH_D, 34)->world._11;  // cos of the group's yaw
        EXPECT_FLOAT_EQ(frontBogieTurn, orientation == 1 ? 1.0f : -1.0f);
        EXPECT_EQ(loco001Statics.frontShadowHeight, orientation == 1 ? 0.0015f : 0.003f);
        // Reversing swaps the two engine units' shadow heights.
        EXPECT_EQ(loco001Statics.rearShadowHeight, orientation == 1 ? 0.003f : 0.0015f);
    }
}

// ---------------------------------------------------------------------------
// Wheels and ground shadows

TEST_F(Loco001Drawing, WheelKindsDrawTheirFourSlotsAndOtherKindsNothing)
{
    // Slots that each wheel kind draws, in draw order. The whole sequence is compared, so
    // reordering the draws fails the test.
    const int expected[3][4] = {{0, 2, 3, 4}, {1, 2, 3, 5}, {6, 7, 8, 9}};
    for (int kind = -1; kind <= 3; ++kind) {
        ClearRecordedCalls(device);
        DrawLoco001Wheel(device, kind);
        std::vector<int> drawn;
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "DrawPrimitive") drawn.push_back(SlotOf(c).second);
        if (kind < 0 || kind > 2) {
            EXPECT_TRUE(drawn.empty()) << kind;
        } else {
            EXPECT_EQ(drawn, std::vector<int>(expected[kind], expected[kind] + 4)) << kind;
        }
    }
}

TEST_F(Loco001Drawing, GroundShadowsAreCastAlongTheSunTurnedByTheYaw)
{
    struct Case {
        float sun, yaw;
        float outerDx, outerDz, innerDx, innerDz;  // model-space cast offsets
    };
    const float s = 0.41421f;
    // With no sun there is no cast offset. Otherwise the offset points along -z at yaw 0, along +z
    // at π and along +x at π/2. The outer ring moves 0.0882 * s and the inner shape 0.374 * s.
    const Case cases[] = {
        {0.0f, 1.0f, 0, 0, 0, 0},
        {s, 0.0f, 0, -0.0882f * s, 0, -0.374f * s},
        {s, 3.1415925f, 0, 0.0882f * s, 0, 0.374f * s},
        {s, 1.5707963f, 0.0882f * s, 0, 0.374f * s, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(UpdateLoco001BoilerShadow(c.yaw, c.sun), S_OK);
        const std::vector<SceneVertex> inner = Vertices(MESH_A, 35);
        const std::vector<SceneVertex> ring = Vertices(MESH_A, 40);
        // (-x, top), (+x, top), (-x, bottom), (+x, bottom)
        EXPECT_NEAR(inner[0].x, -0.0885f + c.innerDx, 1e-6f);
        EXPECT_NEAR(inner[0].z, 0.7131f + c.innerDz, 1e-6f);
        EXPECT_NEAR(inner[3].x, 0.0885f + c.innerDx, 1e-6f);
        EXPECT_NEAR(inner[3].z, -0.5477f + c.innerDz, 1e-6f);
        EXPECT_NEAR(ring[0].x, -0.1585f + c.outerDx, 1e-6f);
        EXPECT_NEAR(ring[0].z, 0.7923f + c.outerDz, 1e-6f);
        EXPECT_NEAR(ring[4].x, 0.1585f + c.outerDx, 1e-6f);
        EXPECT_NEAR(ring[4].z, -0.7923f + c.outerDz, 1e-6f);
        // The ring's vertex 1 shares its x with the inner shape's vertex 0, so the two shapes stay
        // joined after moving.
        EXPECT_EQ(ring[1].x, inner[0].x);
        EXPECT_EQ(ring[8].z, ring[0].z);  // the ring closes
        for (const SceneVertex& v : ring) {
            // Only x and z are rewritten; every ring vertex stays at the built ground height and
            // keeps its normal and texture coordinate.
            EXPECT_EQ(v.y, 0.0015f);
            EXPECT_EQ(v.nx, 0.0f);  // normals and texture stay as built
            EXPECT_EQ(v.u, 0.0859f);
        }
    }
}

TEST_F(Loco001Drawing, EngineUnitShadowsSlopeFromTheirHeightToTheLowEnd)
{
    loco001Statics.frontShadowHeight = 0.0015f;
    loco001Statics.rearShadowHeight = 0.003f;
    ASSERT_EQ(UpdateLoco001FrontShadow(0, 0), S_OK);
    ASSERT_EQ(UpdateLoco001RearShadow(0, 0), S_OK);
    const std::vector<SceneVertex> front = Vertices(MESH_D, 36);
    EXPECT_EQ(front[0].y, 0.0015f);
    // With both arguments zero, z values are checked against fixed positions. The front shadow's
    // vertex 0 takes the front height 0.0015, and its vertex 2 takes 0.003.
    EXPECT_EQ(front[0].z, 0.3839f);
    EXPECT_EQ(front[2].y, 0.003f);
    EXPECT_EQ(front[2].z, 0.0992f);
    const std::vector<SceneVertex> rear = Vertices(MESH_D, 48);
    EXPECT_EQ(rear[0].z, 0.5f);
    EXPECT_EQ(rear[3].z, -0.1404f);
    // Every vertex of D49 takes the rear unit's height.
    for (const SceneVertex& v : Vertices(MESH_D, 49)) EXPECT_EQ(v.y, 0.003f);
    const std::vector<SceneVertex> ring = Vertices(MESH_D, 37);
    EXPECT_EQ(ring[0].x, -0.1358f);
    EXPECT_EQ(ring[2].z, -0.04f);
    EXPECT_EQ(ring[6].z, 0.7f);
}

// ---------------------------------------------------------------------------
// Valve gear

namespace {
// The gear's points read back from the rewritten side-A buffers.
struct GearReading {
    // One reading per gear point. The test fills each field from a particular vertex; for example
    // yc is coupling vertex 4's y, and zc is that vertex's z plus 0.1766.
    float yc, zc, yr, zr, zt, zx, zu, zv, yd, zd, yl;
};
}  // namespace

TEST_F(Loco001Drawing, ValveGearPointsAtKnownCrankAnglesAndReverser)
{
    struct Case {
        float theta, reverser;
        GearReading expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, {0.1102f, -0.0833f, 0.075f, -0.101f, 0.1068f, 0.3441f, 0.3791f, 0.3725f, 0.1176f, 0.094f, 0.06981f}},
        {1.5707963f, -1.0f,
         {0.075f, -0.0481f, 0.0927f, -0.0833f, 0.1245f, 0.3793f, 0.4143f, 0.3825f, 0.1676f, 0.1f, 0.07863f}},
        {2.0f, 0.0f, {0, 0, 0, 0, 0, 0, 0, 0.3825f, 0.1426f, 0.1f, 0}},  // mid gear: the radius rod stands
    };
    for (const Case& c : cases) {
        ASSERT_EQ(UpdateLoco001ValveGearA(c.theta, c.reverser), S_OK);
        const std::vector<SceneVertex> coupling = Vertices(MESH_B, 43);
        const std::vector<SceneVertex> eccentric = Vertices(MESH_B, 47);
        const std::vector<SceneVertex> connecting = Vertices(MESH_B, 49);
        const std::vector<SceneVertex> piston = Vertices(MESH_B, 51);
        const std::vector<SceneVertex> radius = Vertices(MESH_B, 57);
        const std::vector<SceneVertex> lever = Vertices(MESH_B, 59);
        const std::vector<SceneVertex> unionLink = Vertices(MESH_B, 61);
        const GearReading r{coupling[4].y,  coupling[4].z + 0.1766f, eccentric[4].y, eccentric[4].z, eccentric[5].z,
                            connecting[5].z, lever[0].z,             radius[3].z,    radius[2].y,    radius[2].z,
                            lever[0].y};
        const GearReading& e = c.expected;
        EXPECT_NEAR(r.zv, e.zv, 1e-4f);
        EXPECT_NEAR(r.yd, e.yd, 1e-4f);
        EXPECT_NEAR(r.zd, e.zd, 1e-4f);
        // In mid gear only the three radius-rod readings are compared; the case's other fields are
        // not read.
        if (c.reverser == 0) continue;
        EXPECT_NEAR(r.yc, e.yc, 1e-4f);
        EXPECT_NEAR(r.zc, e.zc, 1e-4f);
        EXPECT_NEAR(r.yr, e.yr, 1e-4f);
        EXPECT_NEAR(r.zr, e.zr, 1e-4f);
        EXPECT_NEAR(r.zt, e.zt, 1e-4f);
        EXPECT_NEAR(r.zx, e.zx, 1e-4f);
        EXPECT_NEAR(r.zu, e.zu, 1e-4f);
        EXPECT_NEAR(r.yl, e.yl, 1e-4f);
        // Stored x and the flange; the coupling rod is 0.5199 long.
        EXPECT_EQ(coupling[0].x, -0.0893f);
        EXPECT_FLOAT_EQ(coupling[6].x, -0.0782f);
        EXPECT_NEAR(coupling[1].z - coupling[0].z, 0.5199f, 1e-5f);
        EXPECT_EQ(eccentric[0].x, -0.1282f);
        EXPECT_NEAR(piston[2].z, e.zx + 0.0154f, 1e-5f);
        EXPECT_NEAR(piston[4].z, e.zx - 0.0299f, 1e-5f);
        EXPECT_EQ(piston[0].z, 0.4816f);
        EXPECT_EQ(radius[0].x, -0.1211f);
        EXPECT_NEAR(unionLink[2].z, e.zx - 0.011f, 1e-5f);
        EXPECT_NEAR(unionLink[0].y, e.yl - 0.0028f, 1e-5f);
        EXPECT_EQ(coupling[0].nx, -1.0f);  // normals stay as built
        EXPECT_EQ(coupling[6].nx, 0.0f);
    }
}

TEST_F(Loco001Drawing, ValveGearSideBMirrorsSideAWithItsOwnVertexOrder)
{
    ASSERT_EQ(UpdateLoco001ValveGearA(0.7f, 0.4f), S_OK);
    ASSERT_EQ(UpdateLoco001ValveGearB(0.7f, 0.4f), S_OK);
    const int rods[3][2] = {{43, 44}, {47, 48}, {49, 50}};
    for (const auto& pair : rods) {
        const std::vector<SceneVertex> a = Vertices(MESH_B, pair[0]);
        const std::vector<SceneVertex> b = Vertices(MESH_B, pair[1]);
        for (int k = 0; k < 8; ++k) {
            // k ^ 1 swaps each pair of vertices (0 with 1, 2 with 3 and so on), so side B holds
            // side A's points in pair-swapped order with x negated.
            EXPECT_EQ(b[k].x, -a[k ^ 1].x) << pair[1] << " " << k;
            EXPECT_EQ(b[k].y, a[k ^ 1].y);
            EXPECT_EQ(b[k].z, a[k ^ 1].z);
        }
    }
    const std::vector<SceneVertex> pa = Vertices(MESH_B, 51), pb = Vertices(MESH_B, 52);
    EXPECT_EQ(pb[0].z, pa[4].z);
    EXPECT_EQ(pb[2].z, pa[2].z);
    // Side B's piston has its fixed end at vertex 4, where side A has it at vertex 0.
    EXPECT_EQ(pb[4].z, 0.4816f);
    // Each row lists the side-A slot, the side-B slot, then the side-A vertex that each of side
    // B's vertices 0 to 2 copies y and z from.
    const int orders[3][5] = {{57, 58, 1, 0, 3}, {59, 60, 2, 3, 0}, {61, 62, 2, 3, 0}};
    for (const auto& o : orders) {
        const std::vector<SceneVertex> a = Vertices(MESH_B, o[0]);
        const std::vector<SceneVertex> b = Vertices(MESH_B, o[1]);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(b[k].y, a[o[2 + k]].y) << o[1] << " " << k;
            EXPECT_EQ(b[k].z, a[o[2 + k]].z);
        }
        // x is not copied: it keeps its built value, the mirror of side A's vertex 0.
        EXPECT_EQ(b[0].x, -a[0].x);  // x as built
    }
}

TEST_F(Loco001Drawing, EachEngineUnitRewritesTheGearFromItsOwnCrank)
{
    Loco001Instance& loco = loco001Statics.instances[0];
    loco.frontCrankAngle = 0.5f;
    loco.rearCrankAngle = 2.5f;
    train.reverser = 0.75f;
    Draw();
    // The front unit's coupling rod was drawn at its crank; the buffer now
    // holds the rear unit's (d = -1, side A at -2.5 + pi).
    const RecordedCall* frontRod = FirstDrawOf(MESH_B, 43);
    ASSERT_NE(frontRod, nullptr);
    const float frontYc = frontRod->vertices[4 * 8 + 1];
    EXPECT_NEAR(frontYc, 0.075f + 0.0352f * std::cos(0.5f + 3.1415925f), 1e-6f);
    // The recorded call holds the vertices as they were at draw time, from the front crank 0.5.
    // The buffer itself ends with the rear unit's rewrite, because the rear unit is drawn after
    // the front one.
    EXPECT_NEAR(Vertices(MESH_B, 43)[4].y, 0.075f + 0.0352f * std::cos(-2.5f + 3.1415925f), 1e-6f);
}
