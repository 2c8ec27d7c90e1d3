/*
 * Drives RenderCab101View against the recording device for one placed locomotive and checks the
 * recorded frame. It covers the order and primitive counts of all draw calls, the render states
 * changed and set back, the texture bound for each part, the camera window that gates drawing, and
 * the world matrices of the cab, gauges, levers and handles as they follow the train's readings.
 * Expected matrices are composed from offsets to the stand's origin and the cab matrix, and
 * number-strip u values are read back from the drawn vertices.
 */
#include <cmath>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "platform/d3dx8.h"
#include "tests/cab101/cab101_fixture.h"
#include "vehicles/diesel/loco101_state.h"
#include "core/matrix_shorthands.h"

namespace {

// The stand's origin plus an offset.
D3DXMATRIX AtStandOffset(float x, float y, float z) { return Translation(0.05f + x, 0.25f + y, 0.5317f + z); }

// The cab of instance 1's locomotive, at its track point 3 on lane 3.
class Cab101Drawing : public CabDrawingTest {
protected:
    Cab101Drawing()
        : CabDrawingTest(CAB101_MODULE, 3, &loco101Statics.instances[1].placements[3], 3, VEHICLE_LOCO101, 1)
    {
    }

    void Render(float frameTime = 0)
    {
        // The three atlases and the fixture's train and vehicle are passed as they stand, so each
        // test sets the train's fields before calling this.
        RenderCab101View(device, world, camera, cabgen3, cabgen4, cabgen5, train, vehicle, frameTime, DRAW_DISTANCE);
    }

    static void ExpectMatrix(const D3DMATRIX& got, const D3DXMATRIX& want, const char* what)
    {
        // The tolerance of 2e-5 absorbs rounding from composing several rotations and
        // translations.
        ExpectMatrixNear(got, want, 2e-5f, what);
    }
    // u of the four vertices of a number strip as it was drawn.
    std::vector<float> StripU(int slot) const
    {
        const auto draws = DrawsOf(CAB101_CONTROLS, slot);
        // The draw must be exactly one call of 32 floats: four vertices of eight floats each.
        // Anything else yields an empty vector, which the size asserts then catch.
        if (draws.size() != 1 || draws[0]->vertices.size() != 32) return {};
        std::vector<float> u;
        // Float 6 of each eight-float vertex is its u.
        for (int i = 0; i < 4; ++i) u.push_back(draws[0]->vertices[8 * i + 6]);
        return u;
    }

    static void SetStripCellsTo(float u)
    {
        // Writes a sentinel u into both strips' first four vertices through Lock and Unlock. A
        // test can then tell whether rendering rewrote them.
        for (int slot : {CAB101_BRAKE_STRIP, CAB101_THROTTLE_STRIP}) {
            BYTE* data = nullptr;
            ASSERT_EQ(Cab101Buffers(CAB101_CONTROLS)[slot]->Lock(0, 0, &data, 0), S_OK);
            for (int i = 0; i < 4; ++i) reinterpret_cast<SceneVertex*>(data)[i].u = u;
            Cab101Buffers(CAB101_CONTROLS)[slot]->Unlock();
        }
    }

    // These are references into the fixture's atlases, so they always name the textures the
    // fixture currently holds.
    IDirect3DTexture8*& cabgen3 = atlases[0];
    IDirect3DTexture8*& cabgen4 = atlases[1];
    IDirect3DTexture8*& cabgen5 = atlases[2];
};

// The whole frame in drawing order.
std::vector<CabDraw> ExpectedDraws(bool automatic)
{
    CabDrawList d;
    // Shell.
    for (int s = 39; s <= 44; ++s) d.Strips(CAB101_SHELL, {{s, 14}});
    d.Strips(CAB101_SHELL, {{0, 16}, {1, 10}, {2, 10}, {3, 12}, {4, 8}, {5, 14}, {6, 10}, {7, 10}, {8, 14}, {9, 10}, {10, 10}});
    for (int s = 11; s <= 17; ++s) d.Strips(CAB101_SHELL, {{s, 32}});
    d.Strips(CAB101_SHELL, {{18, 14}, {19, 32}, {20, 14}, {21, 32}, {22, 14}, {23, 32}, {24, 14}});
    for (int s = 25; s <= 28; ++s) d.Strips(CAB101_SHELL, {{s, 4}});
    d.Strips(CAB101_SHELL, {{29, 8}, {30, 14}, {31, 8}, {32, 14}, {33, 8}, {34, 14}, {35, 8}, {36, 14}, {37, 10}, {38, 10}});
    // The desk panel is slot 52 in automatic mode and slot 53 otherwise; everything else in the
    // frame is the same for both modes.
    d.Strips(CAB101_SHELL, {{50, 10}, {51, 10}, {automatic ? 52 : 53, 2}, {54, 10}, {55, 10}, {56, 2}, {57, 10}, {58, 10},
                            {59, 2}, {60, 8}});
    // The wall handle is drawn twice, once per pose: front and rear.
    for (int handle = 0; handle < 2; ++handle) {
        d.Strips(CAB101_SHELL, {{61, 6}, {62, 14}});
        d.Fan(CAB101_SHELL, 63, 12);
    }
    // The wiper housing group is drawn six times, once per pose.
    for (int pose = 0; pose < 6; ++pose) d.Strips(CAB101_SHELL, {{45, 8}, {46, 8}, {47, 10}, {48, 10}, {49, 6}});
    // 1: number strips and gauges.
    d.Strips(CAB101_CONTROLS, {{29, 2}, {30, 2}, {2, 2}, {3, 2}, {0, 2}, {1, 10}, {0, 2}, {1, 10}, {4, 2}, {5, 2}, {0, 2}, {1, 10}});
    // 2: control stand.
    d.Strips(CAB101_CONTROLS, {{6, 10}, {7, 12}});
    for (int gate = 0; gate < 3; ++gate) {
        // The gates start at slots 8, 12 and 16, each taking four consecutive slots.
        const int s = 8 + 4 * gate;
        d.Strips(CAB101_CONTROLS, {{s, 4}, {s + 1, 10}, {s + 2, 4}, {s + 3, 10}});
    }
    d.Strips(CAB101_CONTROLS, {{26, 4}, {27, 6}, {28, 6}});
    // 3: brake stand and furniture.
    d.Fan(CAB101_CONTROLS, 31, 12);
    d.Strips(CAB101_CONTROLS, {{32, 24}, {33, 20}, {34, 20}, {35, 20}, {36, 20}, {37, 24}});
    d.Fan(CAB101_CONTROLS, 38, 12);
    d.Strips(CAB101_CONTROLS, {{39, 30}, {40, 4}, {41, 4}, {42, 4}, {43, 18}});
    d.Fan(CAB101_CONTROLS, 44, 12);
    d.Strips(CAB101_CONTROLS, {{45, 12}, {46, 6}, {47, 6}, {48, 6}, {49, 24}});
    d.Fan(CAB101_CONTROLS, 50, 12);
    d.Strips(CAB101_CONTROLS, {{59, 4}});
    d.Fan(CAB101_FURNITURE, 0, 1);
    d.Strips(CAB101_FURNITURE, {{1, 10}, {2, 2}, {3, 24}, {4, 24}});
    // The loop runs for seat 5 and then seat 11, the moved copy, with the same parts at the same
    // offsets.
    for (int seat = 5; seat <= 11; seat += 6) {
        d.Strips(CAB101_FURNITURE, {{seat, 20}});
        d.Fan(CAB101_FURNITURE, seat + 1, 14);
        d.Strips(CAB101_FURNITURE, {{seat + 2, 28}, {seat + 3, 28}});
        d.Fan(CAB101_FURNITURE, seat + 4, 12);
        d.Strips(CAB101_FURNITURE, {{seat + 5, 24}});
    }
    // 4: levers.
    for (int lever = 0; lever < 2; ++lever) {
        // The first pass draws the dynamic brake and the second the throttle, as the two notch
        // draws of slot 21 show in the lever test.
        d.Strips(CAB101_CONTROLS, {{20, 6}, {21, 12}});
        d.Fan(CAB101_CONTROLS, 22, 6);
    }
    d.Strips(CAB101_CONTROLS, {{23, 6}, {24, 12}});
    d.Fan(CAB101_CONTROLS, 25, 6);
    // 5: handles.
    d.Strips(CAB101_CONTROLS, {{51, 24}, {52, 12}});
    d.Fan(CAB101_CONTROLS, 53, 6);
    d.Strips(CAB101_CONTROLS, {{54, 14}, {55, 12}});
    d.Fan(CAB101_CONTROLS, 56, 6);
    d.Strips(CAB101_CONTROLS, {{57, 12}});
    d.Fan(CAB101_CONTROLS, 58, 6);
    return d.draws;
}

}  // namespace

TEST_F(Cab101Drawing, DrawsEveryPartInOrderWithThePanelOfTheDrivingMode)
{
    // Values 1 and 7 both count as automatic, so any non-zero value selects slot 52.
    for (uint8_t automatic : {0, 1, 7}) {
        train.automatic = automatic;
        ClearRecordedCalls(device);
        Render();
        const std::vector<CabDraw> draws = Draws();
        EXPECT_EQ(draws.size(), 175u);  // 91 of the shell, 84 of the five passes
        EXPECT_EQ(draws, ExpectedDraws(automatic != 0)) << int(automatic);
    }
}

TEST_F(Cab101Drawing, ChangesOnlyCullingAndAlphaReferenceAndSetsThemBack)
{
    Render();
    RenderStateScan scan;
    ASSERT_NO_FATAL_FAILURE(ScanRenderStates(&scan));
    // Every cull mode set is counter-clockwise culling and every alpha reference is 64. The final
    // states equal these, so the frame leaves both states as it found them.
    for (DWORD cull : scan.cullModes) EXPECT_EQ(cull, static_cast<DWORD>(D3DCULL_CCW));
    for (DWORD ref : scan.references) EXPECT_EQ(ref, 64u);
    EXPECT_EQ(scan.cull, static_cast<DWORD>(D3DCULL_CCW));
    EXPECT_EQ(scan.ref, 64u);

    // These parts are drawn with culling off. The next loop also requires that none of them is
    // drawn with culling on.
    std::set<std::pair<int, int>> expectUnculled = {{CAB101_FURNITURE, 5}, {CAB101_FURNITURE, 11}};
    for (int s = 39; s <= 44; ++s) expectUnculled.insert({CAB101_SHELL, s});
    for (int s = 51; s <= 58; ++s) expectUnculled.insert({CAB101_CONTROLS, s});
    EXPECT_EQ(scan.unculled, expectUnculled);
    for (const auto& s : scan.unculled) EXPECT_EQ(scan.culled.count(s), 0u) << s.first << " " << s.second;
    // Only these four shell parts are drawn without the alpha reference set.
    const std::set<std::pair<int, int>> expectUnreferenced = {
        {CAB101_SHELL, 3}, {CAB101_SHELL, 4}, {CAB101_SHELL, 37}, {CAB101_SHELL, 38}};
    EXPECT_EQ(scan.unreferenced, expectUnreferenced);
}

TEST_F(Cab101Drawing, EachPartTakesItsTexture)
{
    Render();
    for (const RecordedCall& c : RecordedCalls(device)) {
        if (c.name != "DrawPrimitive") continue;
        const auto [array, slot] = SlotOf(c);
        // The default is cabgen5, which covers the furniture and controls from slot 31 on. The
        // shell uses the cab's own texture, controls 0–5, 29 and 30 use cabgen3, and controls 6–28
        // use cabgen4.
        const IDirect3DTexture8* want = cabgen5;
        if (array == CAB101_SHELL) want = cab101Statics.cab101Texture;
        if (array == CAB101_CONTROLS && (slot <= 5 || slot == 29 || slot == 30)) want = cabgen3;
        if (array == CAB101_CONTROLS && slot >= 6 && slot <= 28) want = cabgen4;
        EXPECT_EQ(c.texture, want) << array << " " << slot;
    }
}

TEST_F(Cab101Drawing, DrawsOnlyStrictlyInsideTheCameraWindow)
{
    for (const WindowEdge& c : WINDOW_EDGES) {
        StandAtEntry(c.entry);
        train.throttleLever = 3;
        ClearRecordedCalls(device);
        // The sentinel 0.5 stays in the buffer if rendering skips the frame, while a drawn frame
        // rewrites u from the throttle lever.
        SetStripCellsTo(0.5f);
        Render();
        EXPECT_EQ(RecordedCalls(device).empty(), !c.drawn) << c.entry;
        // Outside the window the strips are not rewritten.
        EXPECT_EQ(Vertices(CAB101_CONTROLS, 30)[0].u, c.drawn ? 0.0449f * 3 : 0.5f) << c.entry;
    }
}

TEST_F(Cab101Drawing, CabMatrixStandsAtPointThreeAndTurnsRoundWhenReversed)
{
    // Only orientation 1 counts as forward; -1 and 0 both give the turned-round cab matrix.
    for (int orientation : {1, -1, 0}) {
        vehicle.orientation = orientation;
        ClearRecordedCalls(device);
        Render();
        const D3DXMATRIX cab = CabMatrix(orientation != 1);
        ExpectMatrix(DrawsOf(CAB101_SHELL, 0)[0]->world, cab, "roof");
        ExpectMatrix(DrawsOf(CAB101_FURNITURE, 1)[0]->world, cab, "floor");
        ExpectMatrix(DrawsOf(CAB101_CONTROLS, 6)[0]->world, cab, "stand");
        // The wall handles and the wiper housings at their own poses.
        const auto handles = DrawsOf(CAB101_SHELL, 61);
        ASSERT_EQ(handles.size(), 2u);
        ExpectMatrix(handles[0]->world, Translation(-0.095f, 0.25f, 0.6413f) * cab, "front handle");
        // The rear handle is the front one turned half a turn about y and placed on the opposite
        // side of the cab.
        ExpectMatrix(handles[1]->world, RotationY(3.1415925f) * Translation(0.095f, 0.25f, 0.4582f) * cab, "rear handle");
        const auto housings = DrawsOf(CAB101_SHELL, 47);
        ASSERT_EQ(housings.size(), 6u);
        ExpectMatrix(housings[1]->world, RotationZ(-0.087f) * RotationY(0.34f) * Translation(0.0426f, 0.365f, 0.6542f) * cab,
                     "nose housing");
        ExpectMatrix(housings[4]->world, RotationZ(-0.4538f) * RotationY(3.1416f) * Translation(-0.1235f, 0.339f, 0.4584f) * cab,
                     "rear housing");
    }
}

TEST_F(Cab101Drawing, NeedlesTurnFromTheTrainsReadings)
{
    struct Case {
        float speed, chamber, trainPipe, loadGauge;
        float speedAngle, chamberAngle, pipeAngle, loadAngle;
    };
    const Case cases[] = {
        {0, 1, 1, 0, 2.1817f, 2.3562f, 2.3562f, 0.7854f},
        {37.5f, 0, 0, 0.8308f, 2.1817f - 0.0581776f * 37.5f, -2.017f, -0.9424f, 0.7854f - 1.890773f * 0.8308f},
        {-20, 0.5f, 0.5f, -0.4f, 2.1817f - 0.0581776f * 20, 2.3562f - 4.3732f * 0.5f, 2.3562f - 3.2986f * 0.5f,
         0.7854f - 1.890773f * 0.4f},
        {75, 0, 0, 0.4f, 2.1817f - 0.0581776f * 75, -2.017f, -0.9424f, 0.7854f - 1.890773f * 0.4f},
    };
    // 37.5 mph (60 km/h) stands upright, 75 mph ends the scale; the load
    // meter's arc ends at 0.8308.
    EXPECT_NEAR(cases[1].speedAngle, 0, 1e-4f);
    // 2.1817 / 0.0581776 = 37.5, so 75 gives about -2.1816. The sign of speed and load is ignored:
    // -20 turns as far as 20.
    EXPECT_NEAR(cases[3].speedAngle, -2.1816f, 1e-4f);
    EXPECT_NEAR(cases[1].loadAngle, -0.7854f, 1e-4f);
    const D3DXMATRIX cab = CabMatrix();
    // D3DX matrices take row vectors, so the leftmost factor applies first. The gauge is tilted
    // 0.2179 about x, turned -1.0472 about y, then placed at the stand offset and then in the cab.
    auto face = [&](float x, float y, float z) { return RotationX(0.2179f) * RotationY(-1.0472f) * AtStandOffset(x, y, z) * cab; };
    for (const Case& c : cases) {
        train.speed = c.speed;
        train.chamber = c.chamber;
        train.trainPipe = c.trainPipe;
        train.loadGauge = c.loadGauge;
        ClearRecordedCalls(device);
        Render();
        ExpectMatrix(DrawsOf(CAB101_CONTROLS, 2)[0]->world, face(0.0003f, 0.0454f, 0.057f), "speed face");
        ExpectMatrix(DrawsOf(CAB101_CONTROLS, 3)[0]->world, RotationZ(c.speedAngle) * face(0.0003f, 0.0454f, 0.057f),
                     "speed");
        const auto vacuum = DrawsOf(CAB101_CONTROLS, 1);
        ASSERT_EQ(vacuum.size(), 3u);
        // The idle needle stays at 2.3562 whatever the readings.
        ExpectMatrix(vacuum[0]->world, RotationZ(2.3562f) * face(-0.0012f, 0.033f, 0.0485f), "idle");
        // Chamber and train pipe fall from 2.3562 by 4.3732 and 3.2986 per unit: 0 gives -2.017
        // and -0.9424.
        ExpectMatrix(vacuum[1]->world, RotationZ(c.chamberAngle) * face(0.0075f, 0.033f, 0.0634f), "chamber");
        ExpectMatrix(vacuum[2]->world, RotationZ(c.pipeAngle) * face(0.0098f, 0.0201f, 0.062f), "train pipe");
        ExpectMatrix(DrawsOf(CAB101_CONTROLS, 5)[0]->world, RotationZ(c.loadAngle) * face(0.0017f, 0.0175f, 0.0468f),
                     "load");
    }
    // The gauges face the driver from the stand's sloping section.
    D3DXVECTOR3 front;
    const D3DXVECTOR3 localFront{0, 0, -1};
    const D3DXMATRIX turn = RotationX(0.2179f) * RotationY(-1.0472f);
    D3DXVec3TransformCoord(&front, &localFront, &turn);  // no translation: a direction
    // The result points mostly along +x and −z and slightly up, toward the driver.
    EXPECT_NEAR(front.x, 0.8455f, 1e-4f);
    EXPECT_NEAR(front.y, 0.2162f, 1e-4f);
    EXPECT_NEAR(front.z, -0.4882f, 1e-4f);
}

TEST_F(Cab101Drawing, LeversAndHandlesTurnAboutTheirPivots)
{
    struct Case {
        float dynamicBrake, throttle, reverser;
        int orientation;
        float locoBrake, trainBrake, sander;
        float brakeAngle, throttleAngle, reverserAngle, locoAngle, trainAngle, sanderTilt;
    };
    // Brake and throttle turn 0.1091 per notch: throttle 2.5 gives 1.6579 + 0.27275 = 1.93065, and
    // brake -1 sits one notch past 0. The reverser at 1 gives 1.7453 forward and 2.4435 when
    // turned round. The loco brake goes 2.0 − 1.5x, the train brake 2.5708 − 2x, and the sander
    // tilts from -0.45 to 0.35.
    const Case cases[] = {
        {-1, 0, 0, 1, 0, 0, 0, 2.5853f, 1.6579f, 2.0944f, 2.0f, 2.5708f, -0.45f},
        {8, 8, 1, 1, 1, 0.9999f, 1, 1.6034f, 2.5307f, 1.7453f, 0.5f, 0.571f, 0.35f},
        {0, 2.5f, 1, -1, 0.5f, 0.3333f, 0, 2.4762f, 1.93065f, 2.4435f, 1.25f, 1.9042f, -0.45f},
    };
    for (const Case& c : cases) {
        train.dynamicBrakeLever = c.dynamicBrake;
        train.throttleLever = c.throttle;
        train.reverserLever = c.reverser;
        train.locoBrake = c.locoBrake;
        train.trainBrakeLever = c.trainBrake;
        train.sander = c.sander;
        vehicle.orientation = c.orientation;
        ClearRecordedCalls(device);
        Render();
        const D3DXMATRIX cab = CabMatrix(c.orientation != 1);
        const auto notch = DrawsOf(CAB101_CONTROLS, 21);
        ASSERT_EQ(notch.size(), 2u);
        // Slot 21 is drawn twice: first for the dynamic brake, then for the throttle. Their pivots
        // match the gate arcs in the mesh tests.
        ExpectMatrix(notch[0]->world, RotationY(c.brakeAngle) * AtStandOffset(0.0155f, 0.041f, 0.0841f) * cab,
                     "dynamic brake");
        ExpectMatrix(notch[1]->world, RotationY(c.throttleAngle) * AtStandOffset(0.0204f, 0.0309f, 0.0927f) * cab,
                     "throttle");
        ExpectMatrix(DrawsOf(CAB101_CONTROLS, 24)[0]->world,
                     RotationY(c.reverserAngle) * AtStandOffset(0.024f, 0.0203f, 0.0904f) * cab, "reverser");
        ExpectMatrix(DrawsOf(CAB101_CONTROLS, 52)[0]->world,
                     RotationY(c.locoAngle) * AtStandOffset(0.0044f, 0.006f, 0.018f) * cab, "loco brake");
        ExpectMatrix(DrawsOf(CAB101_CONTROLS, 55)[0]->world,
                     RotationY(c.trainAngle) * AtStandOffset(0.0036f, 0.0363f, 0.018f) * cab, "train brake");
        ExpectMatrix(DrawsOf(CAB101_CONTROLS, 58)[0]->world,
                     RotationX(c.sanderTilt) * RotationY(1.9635f) * AtStandOffset(0.0079f, 0.0055f, 0.0524f) * cab,
                     "sander");
    }
}

TEST_F(Cab101Drawing, NumberStripsShowTheCellOfTheEasedLever)
{
    struct Case {
        float dynamicBrake, throttle;
        float brakeLeft, brakeRight, throttleLeft, throttleRight;
    };
    // Throttle cells are 0.0449 wide: left u = 0.0449 × lever and right u = left + 0.043, so lever
    // 2.5 gives 0.11225 and 0.15525. Brake cells run backward: lever -1 gives 9 cells (0.4041), 0
    // gives 8 and 8 gives 0, with right u = left + 0.0449.
    const Case cases[] = {
        {-1, 0, 0.4041f, 0.449f, 0, 0.043f},             // off, N
        {0, 8, 0.3592f, 0.4041f, 0.3592f, 0.4022f},      // S, 8
        {8, 2.5f, 0, 0.0449f, 0.11225f, 0.15525f},       // 8; between 2 and 3
    };
    for (const Case& c : cases) {
        train.dynamicBrakeLever = c.dynamicBrake;
        train.throttleLever = c.throttle;
        ClearRecordedCalls(device);
        Render();
        const std::vector<float> brake = StripU(CAB101_BRAKE_STRIP), throttle = StripU(CAB101_THROTTLE_STRIP);
        ASSERT_EQ(brake.size(), 4u);
        ASSERT_EQ(throttle.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(brake[i], i < 2 ? c.brakeLeft : c.brakeRight, 1e-6f) << c.dynamicBrake << " " << i;
            EXPECT_NEAR(throttle[i], i < 2 ? c.throttleLeft : c.throttleRight, 1e-6f) << c.throttle << " " << i;
        }
        // v stays as built.
        const std::vector<SceneVertex> strip = Vertices(CAB101_CONTROLS, CAB101_BRAKE_STRIP);
        // Rendering rewrites only u in the buffer; v keeps the values it was built with.
        EXPECT_EQ(strip[0].v, 0.4365f);
        EXPECT_EQ(strip[1].v, 0.376f);
    }
}

TEST_F(Cab101Drawing, FrameTimeChangesNothing)
{
    Render(0);
    const std::vector<RecordedCall> first = RecordedCalls(device);
    ClearRecordedCalls(device);
    // A second frame with a different frame time must record the same calls with the same
    // arguments, so no drawn state depends on frame time.
    Render(0.25f);
    const std::vector<RecordedCall>& second = RecordedCalls(device);
    ASSERT_EQ(second.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].name, first[i].name) << i;
        EXPECT_EQ(second[i].args, first[i].args) << i;
    }
}
