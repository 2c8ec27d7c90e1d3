/*
 * Tests DrawObject on the fixture's recording device: where each placement category puts a model
 * and which records are skipped or only placed. It also checks the slots, textures, shadow offsets
 * and render states of towers, corner pieces, raised strips, wind pumps, tree shadows, trees,
 * flora and ponds. DrawObject returns the record with its animation advanced, and the wind-pump
 * tests check those fields against hand-computed phases and angles, also after hostile values pass
 * through LoadRouteFiles. The last test runs DrawLinesideObjects twice on a SimApplication's
 * object table to show the distance limit for tree shadows and that animation state stays in the
 * table between frames.
 */
#include <climits>
#include <cmath>
#include <memory>

#include "app/object_selection.h"
#include "core/random.h"
#include "app/sim_application.h"
#include "core/angles.h"
#include "scenery/object_draw.h"
#include "tests/route/route_test_files.h"
#include "tests/scenery/scenery_fixture.h"

namespace {

// Tolerance for positions and shadow offsets compared with EXPECT_NEAR.
constexpr float EPS = 1e-4f;
// Short names for the camera section and the draw distance; the window of drawn sections lies
// strictly between S - N and S + N.
constexpr int32_t S = TEST_CAMERA_SECTION, N = TEST_DRAW_DISTANCE;

D3DXVECTOR3 Plus(D3DXVECTOR3 a, float x, float y, float z) { return D3DXVECTOR3(a.x + x, a.y + y, a.z + z); }
// Midpoint, used for half-rows and quad centres.
D3DXVECTOR3 Mean(D3DXVECTOR3 a, D3DXVECTOR3 b) { return D3DXVECTOR3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2); }

class ObjectDrawing : public SceneryDevice {
protected:
    void SetUp() override
    {
        SceneryDevice::SetUp();
        ASSERT_EQ(BuildObjectMeshes(device), S_OK);
        ClearRecordedCalls(device);
    }
    // Returns the record as DrawObject hands it back, carrying any advanced animation fields, so
    // tests can compare it with the input.
    ObjectRecord Draw(const ObjectRecord& r, float frameTime = 0, float cameraYaw = 0)
    {
        return DrawObject(device, world, camera, PlanPosition{}, r, frameTime, 0, cameraYaw, TEST_DRAW_DISTANCE,
                          TEST_SHADOW_FACTOR);
    }
    // Collects every U and V address mode set on a texture stage, in call order.
    std::vector<DWORD> Addressing() const
    {
        std::vector<DWORD> out;
        for (const RecordedCall* c : CallsNamed(device, "SetTextureStageState"))
            if (c->args[1] == D3DTSS_ADDRESSU || c->args[1] == D3DTSS_ADDRESSV) out.push_back(static_cast<DWORD>(c->args[2]));
        return out;
    }
};

TEST_F(ObjectDrawing, EmptyRecordSetsNothingAndComesBackUnchanged)
{
    // An all-zero record with only a swing phase set, drawn with half a second of frame time, must
    // come back byte for byte the same.
    ObjectRecord r{};
    r.swingPhase = 1.25f;
    const ObjectRecord out = Draw(r, 0.5f);
    EXPECT_EQ(std::memcmp(&out, &r, sizeof r), 0);
    EXPECT_TRUE(CallsNamed(device, "SetTransform").empty());
    EXPECT_TRUE(CallsNamed(device, "DrawPrimitive").empty());
}

// Where each placement puts the model's origin and its +x point (flat
// terrain row heights from the fixture, identity frame matrix).
TEST_F(ObjectDrawing, PlacesGridAndTrackRecords)
{
    // Section S + 3 and column N + 3 of the test grid. Grid records take X as the row (6); track
    // records take it as units beside the point of row 10.
    const int32_t z = S + 3, column = N + 3;
    const D3DXVECTOR3 grid = TestGridPoint(6, column), centre = TestGridPoint(10, column);
    route->sectionHeadings[z].start = 1.5707963f;  // the lateral axis runs along +z
    struct Case {
        const char* name;
        int32_t category;
        uint8_t billboard;
        float orientation;
        float cameraYaw;
        D3DXVECTOR3 origin, plusX;
    };
    // Worked: with section heading pi/2, the beside-track X of 5 lands at centre + 5 in z and the
    // model's +x points along +z. A grid record turned HALF_TURN / 2 also sends +x to +z, and both
    // billboards at camera yaw HALF_TURN keep +x along +x. Grid records sit 0.001 up whatever Y
    // holds; track records take Y 0.25.
    const Case cases[] = {
        {"grid, turned by Orientation", 1, 0, HALF_TURN / 2, 0, Plus(grid, 0, 0.001f, 0), Plus(grid, 0, 0.001f, 1)},
        {"grid billboard faces the camera", 1, 1, 1.0f, HALF_TURN, Plus(grid, 0, 0.001f, 0), Plus(grid, 1, 0.001f, 0)},
        {"beside the track", 2, 0, 0, 0, Plus(centre, 0, 0.25f, 5), Plus(centre, 0, 0.25f, 6)},
        {"beside the track, billboard", 2, 1, 2.0f, HALF_TURN, Plus(centre, 0, 0.25f, 5), Plus(centre, 1, 0.25f, 5)},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(device);
        // X is 6 for grid records and 5 beside the track; OBJECT_HUT_FIRST draws slots B58 and
        // B59.
        ObjectRecord r = MakeObject(c.category, OBJECT_HUT_FIRST, z, c.category == 1 ? 6 : 5, 0);
        r.Billboard = c.billboard;
        r.Orientation = c.orientation;
        r.Y = 0.25f;
        Draw(r, 0, c.cameraYaw);
        const RecordedCall* walls = DrawOf("B58");
        ASSERT_NE(walls, nullptr) << c.name;
        ExpectNear(Place(*walls, D3DXVECTOR3(0, 0, 0)), c.origin);
        ExpectNear(Place(*walls, D3DXVECTOR3(1, 0, 0)), c.plusX);
        EXPECT_EQ(DrawnSlots(), (std::vector<std::string>{"B58", "B59"})) << c.name;
    }
}

TEST_F(ObjectDrawing, TypesWithoutMeshesOrOfTheWrongCategoryOnlyPlace)
{
    // One type with no mesh and three types in the wrong category: each sets its one transform and
    // draws nothing.
    for (const ObjectRecord& r : {MakeObject(1, 150, S, 4, 0), MakeObject(1, OBJECT_RAISED_STRIP, S, 2, 3),
                                  MakeObject(2, OBJECT_TREE_SHADOW, S, 4, 50),
                                  MakeObject(2, OBJECT_CORNER, S, 2, 0)}) {
        ClearRecordedCalls(device);
        Draw(r);
        EXPECT_EQ(CallsNamed(device, "SetTransform").size(), 1u) << r.Type;
        EXPECT_TRUE(CallsNamed(device, "DrawPrimitive").empty()) << r.Type;
    }
    // A tower placed by type draws under whatever transform the device holds.
    ClearRecordedCalls(device);
    // Category 0 with OBJECT_TOWER gives nine draws and no transform of its own.
    Draw(MakeObject(0, OBJECT_TOWER, S, 4, 0));
    EXPECT_TRUE(CallsNamed(device, "SetTransform").empty());
    EXPECT_EQ(CallsNamed(device, "DrawPrimitive").size(), 9u);
}

// X names a place in the camera window for grid records, strips, corner
// pieces and tree shadows; outside the window the record is skipped, not
// drawn at the window's edge.  Beside the track X is an offset in units.
TEST_F(ObjectDrawing, RecordWhoseXLiesOutsideTheWindowIsSkipped)
{
    struct Case {
        const char* name;
        ObjectRecord record;
        bool drawn;
    };
    // Allowed X: bands 0 to 8 for strips and corners, rows 1 to 19 for tree shadows, and grid rows
    // 0 to 20. Beside the track any offset is drawn, even 1000.
    const Case cases[] = {
        {"strip on band 0", MakeObject(0, OBJECT_RAISED_STRIP, S, 0, 1), true},
        {"strip on band 8", MakeObject(0, OBJECT_RAISED_STRIP, S, 8, 1), true},
        {"strip on band 9", MakeObject(0, OBJECT_RAISED_STRIP, S, 9, 1), false},
        {"strip at X 1000", MakeObject(0, OBJECT_RAISED_STRIP, S, 1000, 1), false},
        {"strip at X -1", MakeObject(0, OBJECT_RAISED_STRIP, S, -1, 1), false},
        {"corner on band 8", MakeObject(0, OBJECT_CORNER, S, 8, 0), true},
        {"corner at X INT_MIN", MakeObject(0, OBJECT_CORNER, S, INT_MIN, 0), false},
        {"shadow on row 1", MakeObject(0, OBJECT_TREE_SHADOW, S, 1, 50), true},
        {"shadow on row 19", MakeObject(0, OBJECT_TREE_SHADOW, S, 19, 50), true},
        {"shadow on row 0", MakeObject(0, OBJECT_TREE_SHADOW, S, 0, 50), false},
        {"shadow on row 20", MakeObject(0, OBJECT_TREE_SHADOW, S, 20, 50), false},
        {"shadow at X 1000", MakeObject(0, OBJECT_TREE_SHADOW, S, 1000, 50), false},
        {"hut on grid row 0", MakeObject(1, OBJECT_HUT_FIRST, S, 0, 0), true},
        {"hut on grid row 20", MakeObject(1, OBJECT_HUT_FIRST, S, 20, 0), true},
        {"hut on grid row 21", MakeObject(1, OBJECT_HUT_FIRST, S, 21, 0), false},
        {"tree on grid row -1", MakeObject(1, OBJECT_TREE_FIRST, S, -1, 40), false},
        {"hut 1000 units beside the track", MakeObject(2, OBJECT_HUT_FIRST, S, 1000, 0), true},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(device);
        const ObjectRecord out = Draw(c.record, 0.25f);
        EXPECT_EQ(CallsNamed(device, "DrawPrimitive").empty(), !c.drawn) << c.name;
        // A skipped record sets no transform and comes back without its animation advanced by the
        // 0.25 frame time.
        if (c.drawn) continue;
        EXPECT_TRUE(CallsNamed(device, "SetTransform").empty()) << c.name;
        EXPECT_EQ(std::memcmp(&out, &c.record, sizeof out), 0) << c.name;
    }
}

TEST_F(ObjectDrawing, TowerCastsItsShadowAndSetsItsStatesBack)
{
    ObjectRecord r = MakeObject(1, OBJECT_TOWER, S, 4, 0);
    Draw(r);
    // Nine slots, A0 to A8, drawn with culling off and alpha reference 176, then set back to
    // counterclockwise culling and 64.
    EXPECT_EQ(DrawnSlots(), (std::vector<std::string>{"A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8"}));
    EXPECT_EQ(StateHistory(D3DRS_CULLMODE), (std::vector<DWORD>{D3DCULL_NONE, D3DCULL_CCW}));
    EXPECT_EQ(StateHistory(D3DRS_ALPHAREF), (std::vector<DWORD>{176, 64}));
    // The box top's shadow falls 1.5937 x 0.41421 toward -z.
    const float s2 = 1.5937f * TEST_SHADOW_FACTOR, s1 = 1.3333f * TEST_SHADOW_FACTOR;
    const SceneVertex roof = DrawnVertex(*DrawOf("A1"), 0);
    EXPECT_NEAR(roof.x, -0.3255f, EPS);
    EXPECT_NEAR(roof.y, 0.003f, EPS);
    EXPECT_NEAR(roof.z, 0.3255f - s2, EPS);
    // The shaft's top vertex shifts 1.3333 times the shadow factor toward -z and sits 0.0015 up;
    // its foot stays where it stands.
    const SceneVertex shaftTop = DrawnVertex(*DrawOf("A2"), 1), shaftFoot = DrawnVertex(*DrawOf("A2"), 0);
    EXPECT_NEAR(shaftTop.z, 0.1953f - s1, EPS);
    EXPECT_NEAR(shaftTop.y, 0.0015f, EPS);
    EXPECT_NEAR(shaftFoot.z, 0.1953f, EPS);
}

TEST_F(ObjectDrawing, CornerPieceStandsOnItsBandStrictlyInsideTheWindow)
{
    // Section S + 2, band 3, drawn as slots A16 to A18.
    ObjectRecord r = MakeObject(0, OBJECT_CORNER, S + 2, 3, 0);
    Draw(r);
    EXPECT_EQ(DrawnSlots(), (std::vector<std::string>{"A16", "A17", "A18"}));
    EXPECT_EQ(StateHistory(D3DRS_CULLMODE), (std::vector<DWORD>{D3DCULL_NONE, D3DCULL_CCW}));
    // Band 3 runs from half-row 9.5 to row 10: its quad's centre, raised 0.1.
    const D3DXVECTOR3 c0 = Mean(TestGridPoint(9, N + 2), TestGridPoint(10, N + 2)), c3 = TestGridPoint(10, N + 3);
    ExpectNear(Place(*DrawOf("A17"), D3DXVECTOR3(0, 0, 0)), Plus(Mean(c0, c3), 0, 0.1f, 0));
    // A16's vertex 3 leans from vertex 2 by -0.1667 times the shadow factor, in z only.
    const SceneVertex foot = DrawnVertex(*DrawOf("A16"), 2), top = DrawnVertex(*DrawOf("A16"), 3);
    EXPECT_NEAR(top.z - foot.z, -0.1667f * TEST_SHADOW_FACTOR, EPS);
    EXPECT_EQ(top.x, foot.x);
    // Sections S - N and S + N are the window's edges and draw nothing, since the window is open
    // at both ends.
    for (int32_t z : {S - N, S + N}) {
        ClearRecordedCalls(device);
        Draw(MakeObject(0, OBJECT_CORNER, z, 3, 0));
        EXPECT_TRUE(CallsNamed(device, "DrawPrimitive").empty()) << z;
    }
}

TEST_F(ObjectDrawing, RaisedStripLaysOnePiecePerSectionInsideTheWindow)
{
    struct Case {
        int32_t z, size;
        std::vector<std::string> pieces;
    };
    // Size 0 gives one piece, and size 1 a start, middle and end piece. Pieces in sections outside
    // the window are dropped, and a negative size draws nothing.
    const Case cases[] = {
        {S, 0, {"A13"}},
        {S, 1, {"A13", "A14", "A15"}},
        {S - N + 1, 3, {"A14", "A14", "A14", "A15"}},  // the first sections lie outside: no ramp
        {S + N - 1, 1, {"A13", "A14"}},                 // section S + N is not drawn
        {S, -2, {}},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(device);
        Draw(MakeObject(0, OBJECT_RAISED_STRIP, c.z, 2, c.size));
        EXPECT_EQ(DrawnSlots(), c.pieces) << c.z << " " << c.size;
    }
    // A strip longer than the route walks the window only.
    ClearRecordedCalls(device);
    // A size of INT32_MAX still yields only as many pieces as the window allows: exactly the 2N -
    // 1 sections strictly inside get one piece each.
    Draw(MakeObject(0, OBJECT_RAISED_STRIP, S, 2, 0x7FFFFFFF));
    EXPECT_EQ(CallsNamed(device, "DrawPrimitive").size(), static_cast<size_t>(2 * N - 1));
}

TEST_F(ObjectDrawing, RaisedStripProfileFollowsTheBand)
{
    Draw(MakeObject(0, OBJECT_RAISED_STRIP, S, 2, 1));
    // Band 2 lies between row 9 and half-row 9.5.
    const D3DXVECTOR3 near0 = TestGridPoint(9, N), far0 = Mean(TestGridPoint(9, N), TestGridPoint(10, N));
    const RecordedCall& middle = *DrawOf("A14");
    const SceneVertex top = DrawnVertex(middle, 2 * 5);  // point 5 of end 0: the top at the near edge
    ExpectNear(D3DXVECTOR3(top.x, top.y, top.z), Plus(near0, 0, 0.1f, 0));
    const SceneVertex lip = DrawnVertex(middle, 2 * 2);  // point 2: under the lip, 0.15 of the width out
    ExpectNear(D3DXVECTOR3(lip.x, lip.y, lip.z), Plus(near0, -0.15f * (far0.x - near0.x), 0.09f, 0));
    // The first piece starts at the middle of its quad with the ramp.
    const RecordedCall& first = *DrawOf("A13");
    const SceneVertex ramp = DrawnVertex(first, 2 * 5);
    const D3DXVECTOR3 mid = Mean(TestGridPoint(9, N - 1), TestGridPoint(9, N));
    ExpectNear(D3DXVECTOR3(ramp.x, ramp.y, ramp.z), Plus(mid, 0.075f * (far0.x - near0.x), 0, 0));
}

TEST_F(ObjectDrawing, WindPumpSwingsTurnsAndColoursItsBlades)
{
    ObjectRecord r = MakeObject(1, OBJECT_WIND_PUMP_COLOURED, S, 4, 30);
    r.swingPhase = 3.1f;
    r.swingAmplitude = 0.0f;
    r.rotorAngle = 3.0f;
    // Reads the first random draw after seeding 7, then reseeds so DrawObject sees the same draw
    // when the phase wraps.
    SeedRandom(7);
    const int draw = NextRandom();
    SeedRandom(7);
    const ObjectRecord out = Draw(r, 0.2f);
    // Worked: 3.1 + 0.5 * 0.2 = 3.2 passes the half turn, so the phase wraps by a full turn and a
    // new amplitude is drawn. That amplitude is (10 - draw % 20) * 0.015, which for remainders 0
    // to 19 runs from 0.15 down to -0.135.
    const float phase = 3.1f + 0.5f * 0.2f - 6.283185f;
    const float amplitude = static_cast<float>(10 - draw % 20) * 0.015f;
    EXPECT_FLOAT_EQ(out.swingPhase, phase);
    EXPECT_FLOAT_EQ(out.swingAmplitude, amplitude);
    EXPECT_FLOAT_EQ(out.swingAngle, std::sin(phase) * amplitude);
    // The rotor steps 2 * 0.2 * cos(0.3), with 0.3 from Size 30, about 0.382; 3.382 also passes
    // the half turn and wraps.
    EXPECT_FLOAT_EQ(out.rotorAngle, 3.0f + 2.0f * 0.2f * std::cos(0.3f) - 6.283185f);
    EXPECT_EQ(StateHistory(D3DRS_ALPHAREF), (std::vector<DWORD>{176, 64}));
    // Vertex 5 of blade b has a v that steps by 0.0059 over six values and then repeats.
    for (int b = 0; b < WIND_PUMP_BLADES; ++b) {
        const RecordedCall* blade = DrawOf("B" + std::to_string(22 + b));
        ASSERT_NE(blade, nullptr) << b;
        EXPECT_FLOAT_EQ(DrawnVertex(*blade, 5).v, 0.002f + 0.0059f * static_cast<float>(b % 6)) << b;
    }
    // The head frame's origin sits on the tower's apex.
    ExpectNear(Place(*DrawOf("B19"), D3DXVECTOR3(0, 0, 0)), Plus(TestGridPoint(4, N), 0, 0.801f, 0.5f));
    EXPECT_EQ(DrawnSlots().size(), 53u);  // slots 0 to 52, each once
}

TEST_F(ObjectDrawing, WindPumpWithoutAmplitudeStandsUntilItsFirstWrap)
{
    ObjectRecord r = MakeObject(1, OBJECT_WIND_PUMP_SHORT, S, 4, 157);
    r.swingPhase = 1.0f;
    // 1.0 + 0.5 * 0.1 = 1.05 does not wrap, so the zero amplitude stays and the vane stands; Size
    // 157 brings the rotor's cosine near zero.
    const ObjectRecord out = Draw(r, 0.1f);
    EXPECT_FLOAT_EQ(out.swingPhase, 1.05f);
    EXPECT_EQ(out.swingAngle, 0.0f);
    EXPECT_NEAR(out.rotorAngle, 0.0f, 1e-3f);  // head square to the vane: the rotor hardly turns
    EXPECT_EQ(DrawOf("B22"), nullptr);           // one blade short
    EXPECT_FLOAT_EQ(DrawnVertex(*DrawOf("B23"), 0).v, 0.0371f);
    int blades = 0;
    // Counts three-character slot names from B22 to B39, the blade range.
    for (const std::string& s : DrawnSlots()) blades += s >= "B22" && s <= "B39" && s.size() == 3;
    EXPECT_EQ(blades, 17);
}

// Animation fields as a file may hold them, through the load and one draw:
// the moving parts stay in the picture, the rotor turns and the vane
// swings no further than the drawn amplitudes reach.
TEST_F(ObjectDrawing, WindPumpLoadedWithHostileAnimationFieldsMoves)
{
    struct Case {
        const char* name;
        float phase, amplitude, angle, rotor;
    };
    const Case cases[] = {
        {"not a number", NAN, NAN, NAN, NAN},
        {"infinite", INFINITY, -INFINITY, INFINITY, -INFINITY},
        {"far past the wrap", -1e30f, 0.1f, 0.0f, 1e30f},
        {"far before the wrap", 1e30f, 0.1f, 0.0f, -1e30f},
        {"amplitude of 5", 1.4f, 5.0f, 0.0f, 0.0f},
    };
    constexpr float FRAME_TIME = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectRecord pump = MakeObject(1, OBJECT_WIND_PUMP_PLAIN, S, 4, 0);
        pump.swingPhase = c.phase, pump.swingAmplitude = c.amplitude, pump.swingAngle = c.angle, pump.rotorAngle = c.rotor;
        RouteFiles files;
        files.Object(pump);
        ASSERT_EQ(LoadRouteFiles(*route, files), S_OK);
        ASSERT_EQ(route->objectCount, 1);
        const ObjectRecord loaded = route->objects[0];
        ClearRecordedCalls(device);
        const ObjectRecord out = Draw(loaded, FRAME_TIME);
        // Size 0: the rotor turns 2 rad/s, wrapping once past the half turn.
        float rotor = loaded.rotorAngle + 2.0f * FRAME_TIME;
        if (rotor > HALF_TURN) rotor -= FULL_TURN;
        // At a magnitude like 1e30, a step of 0.2 vanishes in float, so this holds only if the
        // loaded angle is small enough for the step to show.
        EXPECT_NE(out.rotorAngle, loaded.rotorAngle);
        EXPECT_FLOAT_EQ(out.rotorAngle, rotor);
        // 0.15 is the largest amplitude (10 - draw % 20) * 0.015 gives for a non-negative draw, so
        // even a loaded amplitude of 5 must not swing further.
        EXPECT_LE(std::fabs(out.swingAngle), 0.15f);
        // The vane, head frame and first blade must all have finite origins.
        for (const char* slot : {"B17", "B19", "B22"}) {
            const RecordedCall* draw = DrawOf(slot);
            ASSERT_NE(draw, nullptr) << slot;
            const D3DXVECTOR3 p = Place(*draw, D3DXVECTOR3(0, 0, 0));
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << slot;
        }
    }
}

TEST_F(ObjectDrawing, TreeShadowIsLaidOnThePatchWithBorderAddressing)
{
    // Section S + 1, with X 5, Size 50 and Y 2.
    ObjectRecord r = MakeObject(0, OBJECT_TREE_SHADOW, S + 1, 5, 50);
    r.Y = 2.0f;
    Draw(r);
    const RecordedCall* patch = DrawOf("A20");
    ASSERT_NE(patch, nullptr);
    // Worked: the shift is 25 / 50 of the shadow factor times Y 2, so exactly one shadow factor in
    // v.
    const float k = (25.0f / 50.0f) * TEST_SHADOW_FACTOR * 2.0f;  // the shift, toward -z in the picture
    const SceneVertex v0 = DrawnVertex(*patch, 0);                  // point 0: row 4, column N
    ExpectNear(D3DXVECTOR3(v0.x, v0.y, v0.z), Plus(TestGridPoint(4, N), 0, 0.001f, 0));
    EXPECT_FLOAT_EQ(v0.u, 0.5f - 1.0f);
    EXPECT_FLOAT_EQ(v0.v, 0.5f + 1.0f - k);
    const SceneVertex v3 = DrawnVertex(*patch, 3);  // point 4, the centre
    EXPECT_FLOAT_EQ(v3.u, 0.5f);
    EXPECT_FLOAT_EQ(v3.v, 0.5f - k);
    // The patch is drawn with border addressing, then mirror is set back, for both U and V.
    EXPECT_EQ(Addressing(), (std::vector<DWORD>{D3DTADDRESS_BORDER, D3DTADDRESS_BORDER, D3DTADDRESS_MIRROR,
                                                D3DTADDRESS_MIRROR}));
    // No size, no image: nothing is laid.
    ClearRecordedCalls(device);
    Draw(MakeObject(0, OBJECT_TREE_SHADOW, S, 5, 0));
    EXPECT_TRUE(CallsNamed(device, "DrawPrimitive").empty());
}

TEST_F(ObjectDrawing, TreesSizeTheirQuadAndCutOutByType)
{
    struct Case {
        int32_t type;
        const char* slot;
        int picture;
        DWORD alphaRef;
        float x, top, foot;  // half width, top and foot for Size 40
    };
    // Types 202 and 213 make a quad 1 wide on each side and 1 tall. Types 214, 215 and 225 are
    // half as wide, twice as tall and sunk 0.05, and type 214 alone cuts out at 144 instead of
    // 176.
    const Case cases[] = {
        {202, "A21", 1, 176, 1.0f, 1.0f, 0.0f},
        {213, "A22", 6, 176, 1.0f, 1.0f, 0.0f},
        {214, "A21", 7, 144, 0.5f, 2.0f, -0.05f},
        {215, "A22", 7, 176, 0.5f, 2.0f, -0.05f},
        {225, "A22", 12, 176, 0.5f, 2.0f, -0.05f},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(device);
        Draw(MakeObject(1, c.type, S, 3, 40));
        const RecordedCall* tree = DrawOf(c.slot);
        ASSERT_NE(tree, nullptr) << c.type;
        EXPECT_EQ(tree->texture, objectStorage.treeTextures[c.picture]) << c.type;
        // The alpha reference takes the type's value for the draw and goes back to 64 after it.
        EXPECT_EQ(StateHistory(D3DRS_ALPHAREF), (std::vector<DWORD>{c.alphaRef, 64})) << c.type;
        const SceneVertex v1 = DrawnVertex(*tree, 1), v2 = DrawnVertex(*tree, 2);
        EXPECT_FLOAT_EQ(v1.x, -c.x) << c.type;
        EXPECT_FLOAT_EQ(v1.y, c.top) << c.type;
        EXPECT_FLOAT_EQ(v2.x, c.x) << c.type;
        EXPECT_FLOAT_EQ(v2.y, c.foot) << c.type;
    }
}

TEST_F(ObjectDrawing, FloraAndPondsDrawAsBuilt)
{
    // Flora draws one slot with cut-out and no culling, both set back afterwards; a pond draws
    // four slots ending in a triangle fan and sets no render state.
    Draw(MakeObject(2, OBJECT_FLORA_LARGE, S, 20, 0));
    EXPECT_EQ(DrawnSlots(), std::vector<std::string>{"A41"});
    EXPECT_EQ(DrawOf("A41")->texture, objectStorage.floraTextures[2]);
    EXPECT_EQ(StateHistory(D3DRS_ALPHAREF), (std::vector<DWORD>{176, 64}));
    EXPECT_EQ(StateHistory(D3DRS_CULLMODE), (std::vector<DWORD>{D3DCULL_NONE, D3DCULL_CCW}));
    ClearRecordedCalls(device);
    Draw(MakeObject(1, OBJECT_POND, S, 2, 0));
    EXPECT_EQ(DrawnSlots(), (std::vector<std::string>{"B54", "B55", "B56", "B57"}));
    EXPECT_EQ(CallsNamed(device, "DrawPrimitive").back()->args[0], static_cast<uint64_t>(D3DPT_TRIANGLEFAN));
    EXPECT_TRUE(CallsNamed(device, "SetRenderState").empty());
}

}  // namespace

namespace {

// The frame's two passes over the object table with this module's drawer:
// tree shadows within 25 sections only, and the wind pump's state kept in
// the table from one frame to the next.
TEST_F(ObjectDrawing, FramePassesKeepTheAnimationInTheTable)
{
    // A program object of the test's own; making it binds its route, so the
    // fixture's tables are bound again.
    const auto app = std::make_unique<SimApplication>();
    BindTrackTables(route.get(), window.get());
    app->device = device;
    app->config.drawDistance = TEST_DRAW_DISTANCE;
    app->frame.sunShadowFactor = TEST_SHADOW_FACTOR;
    app->camera.view = camera;
    app->frame.frameTime = 0.25f;
    // Records are written straight into the application's object table; DrawLinesideObjects draws
    // from there and the animation it advances stays in these entries.
    ObjectRecord* table = app->route.objects;
    // Tree shadows at S - 25, S + 25 and S + 30; only the first two lie within 25 sections.
    table[0] = MakeObject(0, OBJECT_TREE_SHADOW, S - 25, 5, 50);
    table[1] = MakeObject(1, OBJECT_WIND_PUMP_PLAIN, S, 4, 0);
    table[2] = MakeObject(0, OBJECT_TREE_SHADOW, S + 25, 5, 50);
    table[3] = MakeObject(0, OBJECT_TREE_SHADOW, S + 30, 5, 50);
    DrawLinesideObjects(*app);
    DrawLinesideObjects(*app);
    int shadows = 0;
    for (const std::string& s : DrawnSlots()) shadows += s == "A20";
    EXPECT_EQ(shadows, 4);  // two records, two frames
    // Worked: each 0.25 frame advances the phase by 0.5 * 0.25 and the size-0 rotor by 2 * 0.25,
    // giving 0.25 and 1.0 after two frames. Neither reaches the half turn, and the second frame
    // gets there only if the first frame's result was kept in the table.
    EXPECT_FLOAT_EQ(table[1].swingPhase, 0.25f);
    EXPECT_FLOAT_EQ(table[1].rotorAngle, 1.0f);
}

}  // namespace
