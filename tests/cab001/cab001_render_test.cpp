/*
 * Draws the cab001 view on a recording device and checks what it recorded. The checks cover the
 * draw order for each seat and driving mode, the render states changed and restored, the textures,
 * and the camera-window cutoff. Others cover the cab matrix, moving-part matrices from the train's
 * controls, stoker needle jitter, fire pictures, the glow pulse, water-glass levels, the regulator
 * block and the firehole doors. Fire timer, fire frame and glow phase live in cab001Statics and
 * carry over between renders, so SetUp zeroes them and tests set them before rendering. Expected
 * matrices are a part rotation, then a translation to its pivot, then the cab matrix.
 */
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "core/random.h"
#include "platform/d3dx8.h"
#include "tests/cab001/cab001_fixture.h"
#include "vehicles/steam/cab001_view_parts.h"
#include "vehicles/steam/loco001_state.h"
#include "core/matrix_shorthands.h"

namespace {

D3DXMATRIX T(V3 p) { return Translation(p.x, p.y, p.z); }

// The cab of train 0's locomotive, at its track point 9 on lane 2.
class Cab001Drawing : public CabDrawingTest {
protected:
    Cab001Drawing()
        : CabDrawingTest(CAB001_MODULE, 2, &loco001Statics.instances[0].placements[9], 2, VEHICLE_LOCO001, 0)
    {
    }
    void SetUp() override
    {
        CabDrawingTest::SetUp();
        // cabSide 1 with orientation 1 seats the driver on the right in the draw-order test below.
        vehicle.cabSide = 1;
        train.drivenOrientation = 1;
        cab001Statics.fireTimer = 0;
        cab001Statics.fireFrame = 0;
        cab001Statics.glowPhase = 0;
    }

    void Render(float frameTime = 0)
    {
        // A frameTime of 0 advances no timer; the glow test relies on this with a phase that stays
        // at 1.
        RenderCab001View(device, world, camera, cabgen1, cabgen2, train, vehicle, frameTime, DRAW_DISTANCE);
    }
    static void ExpectMatrix(const D3DMATRIX& got, const D3DXMATRIX& want, const char* what)
    {
        ExpectMatrixNear(got, want, 1e-5f, what);
    }

    // References into the fixture's atlases: cabgen1 serves the dials, cabgen2 every other
    // instrument slot.
    IDirect3DTexture8*& cabgen1 = atlases[0];
    IDirect3DTexture8*& cabgen2 = atlases[1];
};

// The whole frame as the draw order lists it, for the seat's side and the
// driving mode.
std::vector<CabDraw> ExpectedDraws(bool seatLeft, bool byHand)
{
    // Each pair is a slot and the primitive count it is drawn with; the dials' 48 matches the 48
    // triangles checked in the mesh tests.
    CabDrawList d;
    d.Strips(CAB_FITTINGS, {{23, 8}, {24, 22}, {25, 6}});
    d.Strips(CAB_SHELL, {{0, 4}, {1, 4}, {2, 10}, {3, 2}, {4, 2}, {5, 8}, {6, 24}});
    // The seat's side picks the left or right window set, the same slots the mirror test pairs.
    if (seatLeft)
        d.Strips(CAB_SHELL, {{7, 2}, {10, 10}, {11, 2}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 2}, {32, 20}, {33, 20}, {36, 6}});
    else
        d.Strips(CAB_SHELL, {{8, 2}, {9, 10}, {17, 2}, {18, 2}, {19, 2}, {20, 2}, {21, 2}, {22, 2}, {34, 20}, {35, 20}, {37, 6}});
    d.Strips(CAB_SHELL, {{23, 2}, {24, 2}, {25, 2}, {26, 6}, {27, 6}, {28, 14}, {29, 28}, {30, 28}, {31, 10}});
    d.Strips(CAB_INSTRUMENTS, {{27, 2}, {28, 2}});
    d.Strips(CAB_BACKHEAD, {{0, 18}, {1, 18}, {2, 2}, {3, 2}, {4, 2}, {5, 10}, {6, 16}, {7, 2}, {8, 18}, {9, 38},
                            {10, 12}, {11, 24}, {12, 24}, {13, 8}, {14, 8}, {15, 8}, {16, 8}, {17, 14}, {18, 6}, {19, 14}});
    d.Strips(CAB_INSTRUMENTS, {{23, 2}, {24, 2}, {25, 2}, {26, 2}});
    d.Strips(CAB_INSTRUMENTS, {{1, 2}, {2, 6}, {3, 16}, {0, 2}});
    // Slot 4 is drawn twice, once for the train-pipe needle and once for the chamber needle.
    d.Strips(CAB_INSTRUMENTS, {{5, 48}, {6, 48}, {7, 48}, {8, 48}, {4, 6}, {4, 6}});
    d.Strips(CAB_INSTRUMENTS, {{10, 48}, {11, 48}, {12, 48}, {13, 48}, {9, 10}});
    d.Strips(CAB_INSTRUMENTS, {{15, 48}, {16, 48}, {17, 48}, {18, 48}, {14, 10}});
    // Five stoker gauges, each drawn as dial, two rings and a band, then its needle slot 19.
    for (int g = 0; g < 5; ++g) d.Strips(CAB_INSTRUMENTS, {{20, 48}, {21, 48}, {22, 48}, {19, 10}});
    d.Strips(CAB_INSTRUMENTS, {{29, 6}, {36, 6}, {30, 8}, {31, 8}, {32, 6}, {37, 8}, {38, 8}, {39, 6}});
    // The left seat draws these four handles in the reverse order of the right seat.
    if (seatLeft)
        d.Strips(CAB_INSTRUMENTS, {{41, 2}, {40, 2}, {34, 2}, {33, 2}});
    else
        d.Strips(CAB_INSTRUMENTS, {{33, 2}, {34, 2}, {40, 2}, {41, 2}});
    d.Strips(CAB_INSTRUMENTS, {{35, 2}, {42, 2}, {43, 12}, {44, 12}, {45, 6}, {46, 8}, {47, 48}, {48, 48}, {49, 12}, {50, 12}});
    d.Strips(CAB_FITTINGS, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {10, 10}, {11, 6}, {16, 10}, {17, 2}, {18, 6}});
    d.Strips(CAB_FURNITURE, {{0, 2}, {1, 2}, {2, 2}, {3, 18}, {4, 6}, {5, 14}, {6, 6}, {7, 14},
                             {10, 2}, {11, 18}, {12, 6}, {13, 14}, {14, 6}, {15, 14}});
    // Driving by hand adds four furniture draws, 218 against 214.
    if (byHand) {
        d.Strips(CAB_FURNITURE, {{16, 24}, {17, 24}});
        d.Fan(CAB_FURNITURE, 18, 12);
        d.Strips(CAB_FURNITURE, {{19, 2}});
    }
    // Valve handles: the pair's first slot, and whether the spindle comes first.
    const std::pair<int, bool> valves[20] = {{52, false}, {52, false}, {52, false}, {52, false}, {52, false},
                                             {54, false}, {58, false}, {54, false}, {62, true},  {58, true},
                                             {58, true},  {56, true},  {58, true},  {58, true},  {58, true},
                                             {56, true},  {60, true},  {58, true},  {58, true},  {56, true}};
    for (auto [pair, spindle] : valves) {
        if (spindle) d.Strips(CAB_INSTRUMENTS, {{51, 8}});
        d.Strips(CAB_INSTRUMENTS, {{pair, 2}, {pair + 1, 2}});
    }
    d.Strips(CAB_INSTRUMENTS, {{64, 20}, {65, 20}, {66, 30}, {67, 12}, {68, 8}, {69, 2}, {70, 2}});
    d.Strips(CAB_FITTINGS, {{6, 10}, {7, 12}, {8, 6}, {9, 10}, {12, 10}, {13, 12}, {14, 10}, {15, 12}});
    d.Fan(CAB_FITTINGS, 19, 4);
    d.Strips(CAB_FITTINGS, {{20, 12}, {21, 8}, {22, 12}});
    return d.draws;
}

}  // namespace

TEST_F(Cab001Drawing, DrawsEveryPartInOrderForEitherSeatAndDrivingMode)
{
    struct Case {
        int cabSide, orientation;
        uint8_t automatic;
        bool seatLeft;
        size_t draws;
    };
    // In these cases the seat is on the left exactly when one of cabSide and orientation is -1,
    // and a cabSide of 0 gives the right.
    const Case cases[] = {
        {1, 1, 0, false, 218},  {-1, 1, 0, true, 218}, {1, -1, 0, true, 218},
        {-1, -1, 1, false, 214}, {0, 1, 1, false, 214},  // a cab side never set draws the right set
    };
    for (const Case& c : cases) {
        vehicle.cabSide = c.cabSide;
        vehicle.orientation = c.orientation;
        train.automatic = c.automatic;
        ClearRecordedCalls(device);
        Render();
        const std::vector<CabDraw> draws = Draws();
        EXPECT_EQ(draws.size(), c.draws);
        // The lists are compared whole, so the order counts as well as the slots.
        EXPECT_EQ(draws, ExpectedDraws(c.seatLeft, c.automatic == 0)) << c.cabSide << " " << c.orientation;
    }
}

TEST_F(Cab001Drawing, ChangesOnlyCullingAndAlphaReferenceAndRestoresBoth)
{
    Render(0.05f);
    RenderStateScan scan;
    ASSERT_NO_FATAL_FAILURE(ScanRenderStates(&scan));
    // Every alpha reference set during the frame is 64, and cull and reference end at CCW and 64.
    for (DWORD ref : scan.references) EXPECT_EQ(ref, 64u);
    EXPECT_EQ(scan.cull, static_cast<DWORD>(D3DCULL_CCW));
    EXPECT_EQ(scan.ref, 64u);

    // Slots drawn with culling off; none of them may also appear among the culled draws.
    std::set<std::pair<int, int>> expectUnculled = {{CAB_SHELL, 28}, {CAB_FITTINGS, 4}, {CAB_FITTINGS, 5},
                                                    {CAB_FITTINGS, 7}, {CAB_FITTINGS, 22}, {CAB_INSTRUMENTS, 67}};
    for (int s = 13; s <= 16; ++s) expectUnculled.insert({CAB_BACKHEAD, s});
    for (int s = 0; s <= 22; ++s) expectUnculled.insert({CAB_INSTRUMENTS, s});
    for (int s : {30, 31, 32, 33, 34, 35, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50})
        expectUnculled.insert({CAB_INSTRUMENTS, s});
    for (int s : {2, 3, 10, 11}) expectUnculled.insert({CAB_FURNITURE, s});
    EXPECT_EQ(scan.unculled, expectUnculled);
    for (const auto& s : scan.unculled) EXPECT_EQ(scan.culled.count(s), 0u) << s.first << " " << s.second;

    std::set<std::pair<int, int>> expectUnreferenced;
    for (int s : {3, 4, 5, 29, 30, 31}) expectUnreferenced.insert({CAB_SHELL, s});
    for (int s : {23, 24, 25, 26, 28, 33, 34, 35, 40, 41, 42}) expectUnreferenced.insert({CAB_INSTRUMENTS, s});
    // The scan's unreferenced set must be exactly these shell and instrument slots.
    EXPECT_EQ(scan.unreferenced, expectUnreferenced);
}

TEST_F(Cab001Drawing, TexturesFollowTheGroupsAndTheDialsTakeTheDialAtlas)
{
    train.automatic = 0;
    Render();
    for (const RecordedCall& c : RecordedCalls(device)) {
        if (c.name != "DrawPrimitive") continue;
        const auto [group, slot] = SlotOf(c);
        // Dials 5, 10, 15 and 20 take cabgen1 and other instrument slots cabgen2; any other group
        // takes its own texture, indexed by the group number.
        const IDirect3DTexture8* want = group == CAB_INSTRUMENTS
                                            ? ((slot == 5 || slot == 10 || slot == 15 || slot == 20) ? cabgen1 : cabgen2)
                                            : cab001Statics.textures[group];
        EXPECT_EQ(c.texture, want) << group << " " << slot;
    }
}

TEST_F(Cab001Drawing, DrawsOnlyStrictlyInsideTheCameraWindowAndHoldsTheFireOtherwise)
{
    for (const WindowEdge& c : WINDOW_EDGES) {
        StandAtEntry(c.entry);
        cab001Statics.fireTimer = 0.05f;
        cab001Statics.glowPhase = 1.0f;
        ClearRecordedCalls(device);
        Render(0.02f);
        // Each window edge either draws or records nothing at all.
        EXPECT_EQ(RecordedCalls(device).empty(), !c.drawn) << c.entry;
        // Timers advance only on a drawn frame: 0.05 + 0.02 gives 0.07, and 1.0 + 0.02 gives 1.02.
        EXPECT_FLOAT_EQ(cab001Statics.fireTimer, c.drawn ? 0.07f : 0.05f);
        EXPECT_FLOAT_EQ(cab001Statics.glowPhase, c.drawn ? 1.02f : 1.0f);
    }
}

TEST_F(Cab001Drawing, CabMatrixStandsAtPointNineAndTurnsRoundWhenReversed)
{
    for (int orientation : {1, -1, 0}) {
        vehicle.orientation = orientation;
        ClearRecordedCalls(device);
        Render();
        // Orientation 0 gets the same turned-round cab matrix as -1.
        const D3DXMATRIX cab = CabMatrix(orientation != 1);
        ExpectMatrix(DrawsOf(CAB_FITTINGS, 23)[0]->world, cab, "floor");
        ExpectMatrix(DrawsOf(CAB_FURNITURE, 0)[0]->world, cab, "front plate");
        // A gauge body stands at its pivot without turning.
        ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 10)[0]->world, T(GAUGE_LOAD) * cab, "load dial");
    }
}

TEST_F(Cab001Drawing, MovingPartsTurnAboutTheirPivotsFromTheTrainsControls)
{
    train.speed = -30;
    train.trainPipe = 0.5f;
    train.chamber = 0.25f;
    train.loadGauge = 0.4f;
    train.reverser = 1;
    train.drivenOrientation = -1;
    train.regulator = 1;
    train.trainBrakeLever = 1;
    train.locoBrake = 0.5f;
    train.fireDoor = 1.0f / 6.0f;
    train.stoker = 0.5f;
    Render();
    const D3DXMATRIX cab = CabMatrix();
    // Rotation about the part's own origin, then translation to its pivot, then the cab matrix.
    auto part = [&](const D3DXMATRIX& r, V3 pivot) { return r * T(pivot) * cab; };

    // A speed of -30 gives 2.3562 - 0.0628318 * 30, about 0.471 rad.
    ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 0)[0]->world, part(RotationZ(2.3562f - 0.0628318f * 30), GAUGE_SPEED), "speed needle");
    const auto vacuum = DrawsOf(CAB_INSTRUMENTS, 4);
    ASSERT_EQ(vacuum.size(), 2u);
    // Pipe 0.5 gives 1.0472 + 0.9425, about 1.990; chamber 0.25 gives -0.4289 - 0.6183, about
    // -1.047.
    ExpectMatrix(vacuum[0]->world, part(RotationZ(1.0472f + 1.885f * 0.5f), NEEDLE_TRAIN_PIPE), "train pipe");
    ExpectMatrix(vacuum[1]->world, part(RotationZ(-0.4289f - 2.4733f * 0.25f), NEEDLE_CHAMBER), "chamber");
    ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 9)[0]->world, part(RotationZ(2.3562f - 3.3161f * 0.4f), GAUGE_LOAD), "load");
    ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 14)[0]->world, part(RotationZ(-0.5f), GAUGE_FOURTH), "fourth");
    ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 46)[0]->world, part(RotationX(0.045f), REVERSER_LEVER_PIVOT), "reverser");
    ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 47)[0]->world, part(RotationZ(50), HAND_WHEEL_PIVOT), "hand wheel");
    ExpectMatrix(DrawsOf(CAB_FITTINGS, 6)[0]->world, part(RotationX(0.75f), REGULATOR_PIVOT), "regulator");
    ExpectMatrix(DrawsOf(CAB_FITTINGS, 8)[0]->world, part(RotationX(0.3573f), REGULATOR_PIVOT), "crank");
    ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 64)[0]->world, part(RotationX(0.2618f) * RotationZ(-0.1134f), TRAIN_BRAKE_PIVOT),
                 "train brake");
    ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 69)[0]->world, part(RotationZ(2.4086f - 0.7854f), LOCO_BRAKE_PIVOT), "loco brake");
    // fireDoor 1/6 turns the left door to 0.7854 / 6 - 0.7854, about -0.654, and the right door by
    // the opposite angle.
    ExpectMatrix(DrawsOf(CAB_FITTINGS, 12)[0]->world, part(RotationZ(0.7854f / 6 - 0.7854f), LEFT_DOOR_PIVOT), "left door");
    ExpectMatrix(DrawsOf(CAB_FITTINGS, 14)[0]->world, part(RotationZ(0.7854f - 0.7854f / 6), RIGHT_DOOR_PIVOT), "right door");
    ExpectMatrix(DrawsOf(CAB_FITTINGS, 19)[0]->world,
                 part(RotationY(-0.5f) * RotationZ(0.65f - 0.7854f / 6), DOOR_HANDLE_PIVOT), "door handle");
    // The stoker engine's handle is the 13th valve: spindle and pair D.
    ExpectMatrix(DrawsOf(CAB_INSTRUMENTS, 51)[4]->world, part(RotationZ(2.5f + 2.2124f), V3{-0.0572f, 0.3986f, -0.282f}),
                 "stoker valve");
}

TEST_F(Cab001Drawing, StokerNeedlesTrembleWithDrawsTakenAfterTheFiresOwn)
{
    train.stokerFineCoal = 1;
    train.stokerLeftFront = 0.5f;
    train.stokerRightBack = 0;
    train.stokerLeftBack = 0.25f;
    train.stokerRightFront = 0.75f;
    SeedRandom(4321);
    int draws[6];
    for (int& r : draws) r = NextRandom();
    SeedRandom(4321);
    cab001Statics.fireTimer = 0.1f;
    // 0.1 + 0.01 passes the fire's threshold, so the fire takes the first random draw and the
    // needles the next five.
    Render(0.01f);  // the fire changes, taking the first draw

    const float controls[5] = {1, 0.5f, 0, 0.25f, 0.75f};
    const auto needles = DrawsOf(CAB_INSTRUMENTS, 19);
    ASSERT_EQ(needles.size(), 5u);
    const D3DXMATRIX cab = CabMatrix();
    for (int g = 0; g < 5; ++g) {
        // Jitter is 0.015 times the draw modulo 10. It scales with the control, so a control of 0
        // leaves the needle at 2.3562 whatever the draw.
        const float angle = 2.3562f - (4 + 0.015f * static_cast<float>(draws[g + 1] % 10)) * controls[g];
        ExpectMatrix(needles[g]->world, RotationZ(angle) * T(STOKER_GAUGES[g].pivot) * cab, "stoker needle");
    }
    ExpectMatrix(needles[2]->world, RotationZ(2.3562f) * T(STOKER_GAUGES[2].pivot) * cab, "still at 0");
}

TEST_F(Cab001Drawing, FireChangesAfterMoreThanATenthAndNeverRepeatsAFrame)
{
    // Exactly 0.1 s keeps the picture.
    cab001Statics.fireTimer = 0.05f;
    // 0.05 + 0.05 reaches 0.1 without passing it, so frame 0 and its u of 0.125 at vertex 2 stay.
    Render(0.05f);
    EXPECT_EQ(cab001Statics.fireFrame, 0);
    EXPECT_EQ(Vertices(CAB_INSTRUMENTS, 27)[2].u, 0.125f);

    // Past it, the draw % 4 picks the picture; the current one gives the next, 3 wrapping to 0.
    for (int current = 0; current < 4; ++current)
        for (uint32_t seed = 1; seed < 40; ++seed) {
            SeedRandom(seed);
            const int k = NextRandom() % 4;
            // Reseeding replays the predicted draw for the render.
            SeedRandom(seed);
            cab001Statics.fireFrame = current;
            cab001Statics.fireTimer = 0.1f;
            ClearRecordedCalls(device);
            Render(0.001f);
            // A draw equal to the current picture moves on one, e.g. current 3 and draw 3 give 0.
            const int expected = k == current ? (k + 1) % 4 : k;
            ASSERT_EQ(cab001Statics.fireFrame, expected);
            // The timer restarts at 0 rather than keeping the 0.001 past the threshold.
            EXPECT_EQ(cab001Statics.fireTimer, 0.0f);
            const auto fire = DrawsOf(CAB_INSTRUMENTS, 27);
            ASSERT_EQ(fire.size(), 1u);
            const float u[4] = {0.125f * expected, 0.125f * expected, 0.125f * expected + 0.125f,
                                0.125f * expected + 0.125f};
            // Vertices are 8 floats and u is float 6; the first two vertices take the picture's
            // left edge and the last two its right.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(fire[0]->vertices[8 * i + 6], u[i]);
        }
}

TEST_F(Cab001Drawing, GlowPulsesThroughTheRampAndWrapsOnlyPastTheTurn)
{
    struct Case {
        float phase, frameTime, after;
    };
    // 6 + 0.283185 lands on the turn and is kept; 6 + 0.3 passes it and has 6.283185 taken off; a
    // frame time of 0 leaves 1.0.
    for (const Case& c : {Case{6.0f, 0.283185f, 6.283185f}, Case{6.0f, 0.3f, 6.3f - 6.283185f}, Case{1.0f, 0, 1.0f}}) {
        cab001Statics.glowPhase = c.phase;
        ClearRecordedCalls(device);
        Render(c.frameTime);
        EXPECT_NEAR(cab001Statics.glowPhase, c.after, 1e-6f);
        const auto glow = DrawsOf(CAB_INSTRUMENTS, 28);
        ASSERT_EQ(glow.size(), 1u);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(glow[0]->vertices[8 * i + 6], 0.5f + 0.5f * std::cos(cab001Statics.glowPhase));
    }
    // frameTime 0 still draws both quads.
    EXPECT_EQ(DrawsOf(CAB_INSTRUMENTS, 27).size(), 1u);
}

TEST_F(Cab001Drawing, WaterGlassesShowTheFixedLevelMovedByTheGradient)
{
    struct Case {
        int orientation;
        float pitch, lower, upper;
    };
    // Twice 0.1719 times sin(pitch), about 0.017183 at a pitch of 0.05. Forward lowers both levels
    // by it and reversed raises them.
    const float shift = 0.1719f * 2 * std::sin(0.05f);
    for (const Case& c : {Case{1, 0, 0.957125f, 0.785225f}, Case{1, 0.05f, 0.957125f - shift, 0.785225f - shift},
                          Case{-1, 0.05f, 0.957125f + shift, 0.785225f + shift}}) {
        vehicle.orientation = c.orientation;
        point.pitch = c.pitch;
        // The modified point is written back into placement 9, which the fixture's cab reads.
        loco001Statics.instances[0].placements[9] = point;
        ClearRecordedCalls(device);
        Render();
        for (int slot : {29, 36}) {
            const auto glass = DrawsOf(CAB_INSTRUMENTS, slot);
            ASSERT_EQ(glass.size(), 1u);
            for (int i = 0; i < 8; ++i) {
                // Even vertices carry the lower level and odd vertices the upper one.
                EXPECT_NEAR(glass[0]->vertices[8 * i + 6], i % 2 ? c.upper : c.lower, 1e-6f) << slot << " " << i;
                EXPECT_EQ(glass[0]->vertices[8 * i + 4], 1.0f);  // normals as built
            }
        }
    }
    EXPECT_NEAR(0.1719f * 2 * std::sin(0.05f), 0.017183f, 1e-6f);
}

TEST_F(Cab001Drawing, RegulatorBlockSlidesAndTheRodStretches)
{
    for (float regulator : {0.0f, 1.0f}) {
        train.regulator = regulator;
        ClearRecordedCalls(device);
        Render();
        const std::vector<SceneVertex> block = Vertices(CAB_FITTINGS, 10), rod = Vertices(CAB_FITTINGS, 11);
        // Regulator 1 slides the block 0.01 toward +z; the rod's far end stays at -0.2 and its
        // near end follows the block's front.
        const float front = regulator == 0 ? -0.285f : -0.275f, rear = regulator == 0 ? -0.292f : -0.282f;
        for (int i : {0, 1, 6, 7, 8, 9}) EXPECT_NEAR(block[i].z, front, 1e-6f);
        for (int i : {2, 3, 4, 5, 10, 11}) EXPECT_NEAR(block[i].z, rear, 1e-6f);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(rod[i].z, i % 2 ? front : -0.2f, 1e-6f);
        EXPECT_EQ(block[0].x, 0.117f);  // positions across and texture stay
    }
}

TEST_F(Cab001Drawing, FireholeDoorsCloseOnTheCentreLineAndOpenOutward)
{
    struct Case {
        float fireDoor;
        V3 leftCorner, rightCorner;  // lower inner corners in cab space
    };
    // Closed doors meet within 0.0002 of the centre line; open ones swing their inner corners out
    // to ±0.0319 and up to y 0.2196.
    const Case cases[] = {{1, {-0.0002f, 0.2143f, -0.2767f}, {0.0002f, 0.2143f, -0.2767f}},
                          {0, {-0.0319f, 0.2196f, -0.2767f}, {0.0319f, 0.2196f, -0.2767f}}};
    const D3DXMATRIX cab = CabMatrix();
    for (const Case& c : cases) {
        train.fireDoor = c.fireDoor;
        ClearRecordedCalls(device);
        Render();
        for (int slot : {12, 14}) {
            const RecordedCall* door = DrawsOf(CAB_FITTINGS, slot)[0];
            const std::vector<SceneVertex> v = Vertices(CAB_FITTINGS, slot);
            // The inner edge's lower vertex: the last pair of the left door, the first of the right.
            const SceneVertex& inner = slot == 12 ? v[10] : v[0];
            D3DXVECTOR3 got, want;
            const D3DXVECTOR3 model{inner.x, inner.y, inner.z};
            D3DXMATRIX world;
            // Copied into a D3DXMATRIX so the D3DX transform can take it.
            std::memcpy(&world, &door->world, sizeof world);
            D3DXVec3TransformCoord(&got, &model, &world);
            const V3 corner = slot == 12 ? c.leftCorner : c.rightCorner;
            const D3DXVECTOR3 cabPoint{corner.x, corner.y, corner.z};
            // The expected corner goes through the cab matrix, and must match the door vertex
            // taken through the door's world matrix within 1e-4.
            D3DXVec3TransformCoord(&want, &cabPoint, &cab);
            EXPECT_NEAR(got.x, want.x, 1e-4f) << c.fireDoor << " " << slot;
            EXPECT_NEAR(got.y, want.y, 1e-4f) << c.fireDoor << " " << slot;
            EXPECT_NEAR(got.z, want.z, 1e-4f) << c.fireDoor << " " << slot;
        }
    }
}
