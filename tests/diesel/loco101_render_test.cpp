/*
 * These tests run RenderLoco101 against a recording device and read its calls back. The fixture
 * maps each part's vertex buffer to its slot number, so each DrawPrimitive can be turned into a
 * slot, and the cull-mode state changes are collected separately. Bogie and Body build the
 * expected slot order for the bogies and the body. The tests cover draw order, primitive sizes,
 * fan alternation, the cab view, the window test for each group, wheel matrices, the shadow offset
 * and an instance outside the pool. Each test calls Draw first and then reads Drawn, CullModes or
 * the recorded calls.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/d3dx8.h"
#include "tests/diesel/loco101_fixture.h"
#include "vehicles/diesel/loco101_parts.h"

namespace {

// This is the last argument of RenderLoco101; the shadow test scales its expected 0.4 shift by it.
constexpr float SUN = 0.41421f;

class Loco101Drawing : public Loco101Built {
protected:
    // The parts exist only after the base SetUp, so slotOf has to be filled after it. The recorded
    // calls are cleared last so that setup work never appears among the draws.
    void SetUp() override
    {
        Loco101Built::SetUp();
        PlaceOnCameraSection(loco101Statics.instances);
        // Drawn uses at() on this map, so a draw from a buffer that is not a part throws instead
        // of being counted.
        for (int s = 0; s < LOCO101_PARTS; ++s) slotOf[loco101Statics.parts[s]] = s;
        vehicle.orientation = 1;
        // With an identity world, the wheel and smoke tests can write their expected translations
        // with no parent transform.
        D3DXMatrixIdentity(reinterpret_cast<D3DXMATRIX*>(&world));
        ClearRecordedCalls(device);
    }

    ParticleDrawEntry Draw()
    {
        // Clearing here limits Drawn and CullModes to this one call, which the repeated draws in
        // the fan test depend on.
        ClearRecordedCalls(device);
        return RenderLoco101(device, world, camera, TrainState{}, vehicle, 0.02f, DRAW_DISTANCE, SUN);
    }
    // The slots drawn, in order.
    std::vector<int> Drawn()
    {
        std::vector<int> slots;
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "DrawPrimitive") slots.push_back(slotOf.at(c.stream));
        return slots;
    }
    std::vector<uint64_t> CullModes()
    {
        std::vector<uint64_t> modes;
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "SetRenderState" && c.args[0] == D3DRS_CULLMODE) modes.push_back(c.args[1]);
        return modes;
    }
    Loco101Instance& Loco() { return loco101Statics.instances[0]; }

    std::map<const IDirect3DVertexBuffer8*, int> slotOf;
    D3DMATRIX world{};
};

// The list is the frame slot, then slots 0, 1, 3 and 4 for each of six wheels, then four fittings.
// For example, Bogie(5, 40) is 5, then 24 wheel entries, then 40 to 43, which makes 29 entries.
std::vector<int> Bogie(int frame, int firstFitting)
{
    std::vector<int> slots = {frame};
    for (int wheel = 0; wheel < 6; ++wheel) slots.insert(slots.end(), {0, 1, 3, 4});
    for (int s = firstFitting; s < firstFitting + 4; ++s) slots.push_back(s);
    return slots;
}

// The fan slot is passed in because it alternates between 70 and 71. inCab drops slots 79 to 81,
// 92, 93, 96, 97 and 107 to 118.
std::vector<int> Body(bool inCab, int fan)
{
    std::vector<int> slots = {57, 58, 48, 38, 39, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
                              25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 59, 60, 61, 62, 63, 64, 65, 66,
                              67, 68, 69, fan, 72, 73, 74, 75, 76, 77, 78};
    if (!inCab) slots.insert(slots.end(), {79, 80, 81});
    slots.insert(slots.end(), {82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 94, 95, 98});
    if (!inCab) slots.insert(slots.end(), {92, 93, 96, 97});
    slots.insert(slots.end(), {99, 100, 101, 102, 103, 104, 105, 106, 119, 7, 8, 49, 50, 51, 52, 53, 54, 55, 56});
    if (!inCab)
        for (int s = 107; s <= 118; ++s) slots.push_back(s);
    slots.insert(slots.end(), {120, 121, 122, 123, 124});
    return slots;
}

}  // namespace

TEST_F(Loco101Drawing, DrawsBothBogiesThenTheBodyInItsOrder)
{
    const ParticleDrawEntry entry = Draw();
    // The front bogie uses frame 5 and fittings 40 to 43, and the rear uses frame 6 and 44 to 47.
    // A first draw shows fan 71.
    std::vector<int> expected = Bogie(5, 40);
    const std::vector<int> rear = Bogie(6, 44), body = Body(false, 71);
    expected.insert(expected.end(), rear.begin(), rear.end());
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(Drawn(), expected);
    // Counter-clockwise, none for each bogie frame and back, none for the
    // handrails and hoops and back before the underbody panels.
    EXPECT_EQ(CullModes(), (std::vector<uint64_t>{D3DCULL_CCW, D3DCULL_NONE, D3DCULL_CCW, D3DCULL_NONE, D3DCULL_CCW,
                                                  D3DCULL_NONE, D3DCULL_CCW}));
    EXPECT_EQ(entry.instance, 0);
    EXPECT_EQ(entry.type, VEHICLE_LOCO101);
    EXPECT_EQ(entry.lane, 2);
    EXPECT_EQ(entry.section, CAMERA_SECTION);

    // Every draw takes all the part's vertices as its primitive.
    for (const RecordedCall& c : RecordedCalls(device)) {
        if (c.name != "DrawPrimitive") continue;
        const Loco101Part* part = FindLoco101Part(slotOf.at(c.stream));
        // Strips and fans both use vertices - 2 primitives, so a part with 10 vertices gives 8.
        EXPECT_EQ(c.args[0], part->primitive == PART_FAN ? D3DPT_TRIANGLEFAN : D3DPT_TRIANGLESTRIP) << part->slot;
        EXPECT_EQ(c.args[2], static_cast<uint64_t>(part->vertices - 2)) << part->slot;
        EXPECT_EQ(c.texture, loco101Statics.texture);
    }
}

TEST_F(Loco101Drawing, FanImageAlternatesFromCallToCall)
{
    // The fan starts at 71 and flips on each call because the toggle is stored in the instance,
    // which persists between draws.
    const int fans[4] = {71, 70, 71, 70};
    for (int fan : fans) {
        Draw();
        const std::vector<int> drawn = Drawn();
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), fan), 1);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), fan == 70 ? 71 : 70), 0);
    }
}

TEST_F(Loco101Drawing, FromInsideTheCabTheBogiesCabBoxAndHornsAreLeftOut)
{
    // No bogie is drawn at all, and only the cab-related body slots are dropped.
    vehicle.cameraInside = 1;
    Draw();
    EXPECT_EQ(Drawn(), Body(true, 71));
}

TEST_F(Loco101Drawing, EachGroupIsTestedAgainstTheWindowByItsOwnPoint)
{
    // Entry exactly 0 for the front bogie, exactly 2N for the body.
    Loco().placements[FRONT_BOGIE_POINT].section = CAMERA_SECTION - DRAW_DISTANCE;
    // Placing the points at the two ends of the window leaves out both the front bogie and the
    // body, so only the rear bogie remains. The fan toggle still flips, and the entry reports the
    // section of the body point.
    Loco().placements[BODY_POINT].section = CAMERA_SECTION + DRAW_DISTANCE;
    const uint8_t toggle = Loco().fanToggle;
    const ParticleDrawEntry entry = Draw();
    EXPECT_EQ(Drawn(), Bogie(6, 44));
    EXPECT_NE(Loco().fanToggle, toggle);
    EXPECT_EQ(entry.section, CAMERA_SECTION + DRAW_DISTANCE);
}

TEST_F(Loco101Drawing, WheelsStandOnBothSidesFacingEachOther)
{
    Draw();
    std::vector<D3DMATRIX> wheels;
    for (const RecordedCall& c : RecordedCalls(device))
        if (c.name == "DrawPrimitive" && slotOf.at(c.stream) == 0) wheels.push_back(c.world);
    // There are two bogies with six slot-0 wheels each. Within a bogie, the first three draws are
    // on side 0 at x = -0.0583 with _11 = 1, and the next three are mirrored.
    ASSERT_EQ(wheels.size(), 12u);
    const float axles[2][3] = {{0.1742f, 0.0f, -0.2089f}, {-0.1742f, 0.0f, 0.2089f}};
    for (int w = 0; w < 12; ++w) {
        const int bogie = w / 6, side = (w % 6) / 3, axle = w % 3;
        SCOPED_TRACE(w);
        // No window is bound: the lane point is the origin.
        EXPECT_NEAR(wheels[w]._41, side ? 0.0583f : -0.0583f, 1e-6f);
        EXPECT_NEAR(wheels[w]._42, 0.0556f + 0.0225f, 1e-6f);
        // The rear bogie's axle z values are those of the front bogie negated.
        EXPECT_NEAR(wheels[w]._43, axles[bogie][axle], 1e-6f);
        EXPECT_NEAR(wheels[w]._11, side ? -1.0f : 1.0f, 1e-6f);
    }
}

TEST_F(Loco101Drawing, ShadowFallsTowardMinusZWhateverTheHeading)
{
    struct Case {
        int orientation;
        float yaw, front, rear;
    };
    // Reversing the orientation adds pi to the yaw and swaps the heights of the front and rear
    // footprint.
    for (const Case& c : {Case{1, 0.0f, 0.0015f, 0.003f}, Case{-1, 0.0f, 0.003f, 0.0015f}, Case{1, 0.7f, 0.0015f, 0.003f}}) {
        SCOPED_TRACE(c.orientation);
        vehicle.orientation = c.orientation;
        Loco().placements[BODY_POINT].yaw = c.yaw;
        Draw();
        BYTE* data = nullptr;
        // A lock with offset 0 and size 0 maps the whole buffer. Render wrote these vertices, and
        // each one is copied out before Unlock.
        loco101Statics.parts[57]->Lock(0, 0, &data, 0);
        const SceneVertex quad0 = reinterpret_cast<SceneVertex*>(data)[0];
        loco101Statics.parts[57]->Unlock();
        loco101Statics.parts[58]->Lock(0, 0, &data, 0);
        const SceneVertex band2 = reinterpret_cast<SceneVertex*>(data)[2];
        loco101Statics.parts[58]->Unlock();
        // The shift, turned by the body's own yaw, points along -z.
        const float yaw = c.orientation == 1 ? c.yaw : c.yaw + 3.1415925f;
        const float dx = 0.4f * SUN * std::sin(yaw), dz = -0.4f * SUN * std::cos(yaw);
        EXPECT_FLOAT_EQ(quad0.x, -0.15f + dx);
        EXPECT_FLOAT_EQ(quad0.z, 0.8549f + dz);
        EXPECT_EQ(quad0.y, c.front);
        EXPECT_EQ(band2.y, c.rear);  // the rear left footprint corner
        EXPECT_EQ(band2.z, -0.8549f);
        // The body's turn about y by the yaw (row vectors, as the device).
        const float worldX = dx * std::cos(yaw) + dz * std::sin(yaw);
        const float worldZ = -dx * std::sin(yaw) + dz * std::cos(yaw);
        EXPECT_NEAR(worldX, 0.0f, 1e-6f);
        EXPECT_NEAR(worldZ, -0.4f * SUN, 1e-6f);
    }
}

TEST_F(Loco101Drawing, InstanceOutsideThePoolDrawsNothing)
{
    // An instance equal to LOCO101_POOL is past the last index of the pool. The entry still echoes
    // the instance, the type and the view's section.
    vehicle.instance = LOCO101_POOL;
    vehicle.view.lane = 4;
    vehicle.view.section = 1234;
    const ParticleDrawEntry entry = Draw();
    EXPECT_TRUE(RecordedCalls(device).empty());
    EXPECT_EQ(entry.instance, LOCO101_POOL);
    EXPECT_EQ(entry.type, VEHICLE_LOCO101);
    EXPECT_EQ(entry.section, 1234);
}
