/*
 * Tests the landmark module on the fixture's recording device. BuildLandmarkMeshes fills the
 * vertex buffers and textures of landmarkStorage, ReleaseLandmarkMeshes empties it, and
 * DrawLandmark sets one transform and draws each record type's slots with its textures and render
 * states. The build tests read buffers back through Slot and check vertex counts, mip levels and
 * what a failed creation or lock leaves for the release. They also check the hill's geometry:
 * triangle facing, seams between bands, closed contours and listed contour points. The drawing
 * fixture builds the meshes once in SetUp and clears the recorded calls, so each test sees only
 * the calls of its own draws.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "core/angles.h"
#include "core/result_codes.h"
#include "tests/route/route_test_files.h"
#include "tests/scenery/scenery_fixture.h"

namespace {

// Tolerance for positions read back from a drawn transform, which pass through float trigonometry
// and subtraction.
constexpr float EPS = 1e-3f;

// Compares position only; texture coordinates are checked separately where they matter.
bool SamePoint(const SceneVertex& a, const SceneVertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Signed plan area of a strip or fan triangle (x right, z up as seen from
// above): negative when its corners run clockwise, its front seen from above.
float PlanArea(const std::vector<SceneVertex>& v, size_t i, bool fan)
{
    // Fan triangles all share vertex 0; odd strip triangles swap their first two corners so every
    // triangle of a strip is measured in the same winding sense.
    const SceneVertex* t[3];
    if (fan) {
        t[0] = &v[0], t[1] = &v[i + 1], t[2] = &v[i + 2];
    } else if (i % 2 == 0) {
        t[0] = &v[i], t[1] = &v[i + 1], t[2] = &v[i + 2];
    } else {  // odd strip triangles run (i + 1, i, i + 2)
        t[0] = &v[i + 1], t[1] = &v[i], t[2] = &v[i + 2];
    }
    // Cross product of the two edges in the x-z plane. Example: corners (0,0), (1,0), (0,1) as
    // (x,z) give 1 * 1 - 0 * 0 = 1, which is positive, so the corners run counterclockwise seen
    // from above.
    return (t[1]->x - t[0]->x) * (t[2]->z - t[0]->z) - (t[1]->z - t[0]->z) * (t[2]->x - t[0]->x);
}
// Tests for a 3D cross product of exactly zero, so repeated corners and collinear points count as
// empty. Corner order does not change that result, so odd strip triangles are not reordered here.
bool ZeroArea(const std::vector<SceneVertex>& v, size_t i, bool fan)
{
    const SceneVertex &a = fan ? v[0] : v[i], &b = v[i + 1], &c = v[i + 2];
    const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
    const float cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
    return cx == 0 && cy == 0 && cz == 0;
}

class LandmarkBuild : public SceneryDevice {
protected:
    // Copies the whole vertex buffer of mesh slot s.
    std::vector<SceneVertex> Slot(int s) const { return Vertices(landmarkStorage.landmarkMeshes[s]); }
};

TEST_F(LandmarkBuild, FillsSlotsZeroToTwenty)
{
    ASSERT_EQ(BuildLandmarkMeshes(device), S_OK);
    // One count per filled slot; any slot from LANDMARK_FILLED_SLOTS up to LANDMARK_MESH_SLOTS
    // must hold no vertices.
    const int expected[LANDMARK_FILLED_SLOTS] = {168, 168, 168, 168, 58, 60, 36, 48, 48, 48, 24,
                                                 10,  4,   12,  24,  24, 4,  4,  4,  4,  4};
    for (int s = 0; s < LANDMARK_MESH_SLOTS; ++s)
        EXPECT_EQ(VertexCount(landmarkStorage.landmarkMeshes[s]), s < LANDMARK_FILLED_SLOTS ? expected[s] : 0) << s;
    // The four landmark textures carry three mip levels and the atlas two.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(landmarkStorage.landmarkTextures[t]->GetLevelCount(), 3u) << t;
    EXPECT_EQ(landmarkStorage.landmarkTextures[LANDMARK_ATLAS]->GetLevelCount(), 2u);
    // A second release on already emptied storage must do no harm. The storage must then equal a
    // value-initialised LandmarkStorage byte for byte, with every pointer null.
    ReleaseLandmarkMeshes();
    ReleaseLandmarkMeshes();
    const LandmarkStorage empty{};
    EXPECT_EQ(std::memcmp(&landmarkStorage, &empty, sizeof empty), 0);
}

TEST_F(LandmarkBuild, FailedBufferLeavesTheTexturesForTheRelease)
{
    // Vertex-buffer creation fails here. The build stops with E_OUTOFMEMORY after the atlas exists
    // but before slot 0 holds a buffer, and the release must still free the textures already made.
    FailVertexBufferCreations(device, 1);
    EXPECT_EQ(BuildLandmarkMeshes(device), E_OUTOFMEMORY);
    EXPECT_NE(landmarkStorage.landmarkTextures[LANDMARK_ATLAS], nullptr);
    EXPECT_EQ(landmarkStorage.landmarkMeshes[0], nullptr);
    ReleaseLandmarkMeshes();
    EXPECT_EQ(landmarkStorage.landmarkTextures[0], nullptr);
}

TEST_F(LandmarkBuild, FailedLockKeepsThatBufferForTheRelease)
{
    // Here a lock fails. The build returns E_FAIL with the buffer it could not fill still in its
    // slot and the following wall slot never created; the release must free the kept buffer.
    FailVertexBufferLocks(device, 5);
    EXPECT_EQ(BuildLandmarkMeshes(device), E_FAIL);
    EXPECT_NE(landmarkStorage.landmarkMeshes[HILL_SADDLE_WALL_PLUS_Z], nullptr);
    EXPECT_EQ(landmarkStorage.landmarkMeshes[HILL_SADDLE_WALL_MINUS_Z], nullptr);
    ReleaseLandmarkMeshes();
    EXPECT_EQ(landmarkStorage.landmarkMeshes[HILL_SADDLE_WALL_PLUS_Z], nullptr);
}

// Triangles with area, and their facing: up (clockwise from above) in
// every band and wall; the fan's too.
TEST_F(LandmarkBuild, LargeHillTrianglesAndFacing)
{
    ASSERT_EQ(BuildLandmarkMeshes(device), S_OK);
    // withArea counts the triangles that ZeroArea does not reject; allUp requires each of them to
    // have negative plan area.
    struct Case {
        int slot;
        int withArea;
        bool fan;
        bool allUp;
    };
    // Worked count: slot 0 has 168 vertices, so its strip yields 166 triangles, of which 112 have
    // area. Fan slot 4 has 58 vertices, giving 56 triangles around vertex 0, of which 46 have
    // area.
    const Case cases[] = {{0, 112, false, false}, {1, 112, false, true}, {2, 112, false, true}, {3, 102, false, true},
                          {4, 46, true, true},    {5, 38, false, false}, {6, 22, false, false}, {7, 34, false, true},
                          {8, 34, false, true},   {9, 34, false, true}};
    for (const Case& c : cases) {
        const auto v = Slot(c.slot);
        int withArea = 0;
        // Written as i + 2 < size so an empty buffer gives no iterations instead of an unsigned
        // wrap.
        for (size_t i = 0; i + 2 < v.size(); ++i) {
            if (ZeroArea(v, i, c.fan)) continue;
            ++withArea;
            if (c.allUp) {
                EXPECT_LT(PlanArea(v, i, c.fan), 0.0f) << "slot " << c.slot << " triangle " << i;
            }
        }
        EXPECT_EQ(withArea, c.withArea) << c.slot;
    }
}

TEST_F(LandmarkBuild, LargeHillBandsMeetWithoutCracks)
{
    ASSERT_EQ(BuildLandmarkMeshes(device), S_OK);
    // Band s's upper edge must be band s + 1's lower edge.
    for (int s = 0; s < 3; ++s) {
        const auto lower = Slot(s), upper = Slot(s + 1);
        // The odd vertices of the lower band form its top edge and the even vertices of the upper
        // band its bottom edge, pair by pair. Stepping both by 2 relies on adjacent bands having
        // the same vertex count (168 each).
        for (size_t p = 0; p < lower.size(); p += 2) {
            EXPECT_TRUE(SamePoint(lower[p + 1], upper[p])) << s << " " << p;
            EXPECT_EQ(lower[p + 1].u, upper[p].u);
        }
    }
    for (int s = 0; s < 4; ++s) {
        const auto v = Slot(s);  // every contour closes
        // A closed strip repeats its first edge pair as its last two vertices.
        EXPECT_TRUE(SamePoint(v[0], v[v.size() - 2]) && SamePoint(v[1], v[v.size() - 1])) << s;
    }
    // v also matches across each seam: 1.0 where band 0 meets band 1, and 0.5 where band 1 meets
    // band 2.
    EXPECT_EQ(Slot(1)[0].v, 1.0f);
    EXPECT_EQ(Slot(0)[1].v, 1.0f);
    EXPECT_EQ(Slot(1)[1].v, 0.5f);
    EXPECT_EQ(Slot(2)[0].v, 0.5f);
    // The bowl's rim is the ridge backward; the walls stand on rim points.
    const auto bowl = Slot(HILL_SUMMIT_BOWL);
    // Bowl vertex 57 is ridge point 0, vertex 56 is ridge point 1, and so on down the 58-vertex
    // bowl.
    for (int j = 0; j < HILL_CONTOUR_POINTS; ++j) {
        const Vec3 ridge = HillContourPoint(4, j);
        EXPECT_TRUE(bowl[57 - j].x == ridge.x && bowl[57 - j].y == ridge.y && bowl[57 - j].z == ridge.z) << j;
    }
    // Slots 0, 1, 2, 5 and 6 top out at 20 and the ridge slot at 36, all compared exactly.
    float levelTop = -1e9f, ridgeTop = -1e9f;
    for (int s : {0, 1, 2, 5, 6})
        for (const SceneVertex& v : Slot(s)) levelTop = std::max(levelTop, v.y);
    for (const SceneVertex& v : Slot(HILL_SUMMIT_RIDGE)) ridgeTop = std::max(ridgeTop, v.y);
    EXPECT_EQ(levelTop, 20.0f);
    EXPECT_EQ(ridgeTop, 36.0f);
    // Each wall starts and ends where its rim point and top point meet.
    for (int s : {HILL_SADDLE_WALL_PLUS_Z, HILL_SADDLE_WALL_MINUS_Z}) {
        const auto wall = Slot(s);
        // Both ends are zero-width pairs. The plus-z wall starts at contour 3 point 10 and the
        // minus-z wall at point 42; vertex 3 of each stands at height 20.
        EXPECT_TRUE(SamePoint(wall[0], wall[1])) << s;
        EXPECT_TRUE(SamePoint(wall[wall.size() - 2], wall[wall.size() - 1])) << s;
        const Vec3 first = HillContourPoint(3, s == HILL_SADDLE_WALL_PLUS_Z ? 10 : 42);
        EXPECT_TRUE(wall[0].x == first.x && wall[0].y == first.y && wall[0].z == first.z) << s;
        EXPECT_EQ(wall[3].y, 20.0f);
    }
}

TEST_F(LandmarkBuild, ContoursKeepTheirListedPointsAndExtents)
{
    struct Listed {
        int contour, point;
        Vec3 p;
    };
    const Listed listed[] = {
        {0, 0, {359, -20, -79}},  {0, 14, {-14, -20, 360}},  {0, 28, {-402, -20, -129}}, {0, 42, {62, -20, -292}},
        {1, 14, {-18, 0, 196}},   {2, 42, {-23, 10, -102}},  {3, 14, {-20, 16.5f, 134}},  {3, 28, {-206, 18, -4}},
        {4, 0, {174, 26, 36}},    {4, 14, {-22, 30, 104}},   {4, 28, {-186, 33.5f, 8}},   {4, 42, {-38, 28, -72}},
    };
    // Exact equality holds because the listed coordinates are whole or half units.
    for (const Listed& l : listed) {
        const Vec3 p = HillContourPoint(l.contour, l.point);
        EXPECT_TRUE(p.x == l.p.x && p.y == l.p.y && p.z == l.p.z) << l.contour << "/" << l.point;
    }
    // Each row is {min x, max x, min z, max z} over all points of one contour, from the outermost
    // contour 0 inward.
    const float extents[HILL_CONTOURS][4] = {
        {-452, 476, -360, 360}, {-272, 272, -192, 196}, {-227, 222, -150, 155}, {-206, 198, -130, 134}, {-186, 178, -122, 104}};
    for (int c = 0; c < HILL_CONTOURS; ++c) {
        float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
        for (int j = 0; j < HILL_CONTOUR_POINTS; ++j) {
            const Vec3 p = HillContourPoint(c, j);
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
        }
        EXPECT_EQ(x0, extents[c][0]) << c;
        EXPECT_EQ(x1, extents[c][1]) << c;
        EXPECT_EQ(z0, extents[c][2]) << c;
        EXPECT_EQ(z1, extents[c][3]) << c;
    }
}

class LandmarkAtlasFromDds : public SceneryDevice {
protected:
    // The fixture is constructed with the file name landmarke.tex.
    LandmarkAtlasFromDds() : SceneryDevice({"landmarke.tex"}) {}
};
TEST_F(LandmarkAtlasFromDds, BuildsFromTheDdsFileAndFailsWithNeither)
{
    // Set up this way, the build fails with ERR_MEDIA_LOAD after the four textures exist and
    // before any mesh is made.
    EXPECT_EQ(BuildLandmarkMeshes(device), ERR_MEDIA_LOAD);
    for (int t = 0; t < 4; ++t) EXPECT_NE(landmarkStorage.landmarkTextures[t], nullptr) << t;
    EXPECT_EQ(landmarkStorage.landmarkMeshes[0], nullptr);
    // Release first so the second build starts from empty storage.
    ReleaseLandmarkMeshes();
    // With the demo folder's landmarke.tex copied into the working folder as landmarke.dds, the
    // next build succeeds.
    std::filesystem::copy_file(DemoRunFolder() / "landmarke.tex", "landmarke.dds");
    EXPECT_EQ(BuildLandmarkMeshes(device), S_OK);
}

// --- drawing ----------------------------------------------------------------------

class LandmarkDrawing : public SceneryDevice {
protected:
    void SetUp() override
    {
        SceneryDevice::SetUp();
        // Every drawing test starts with built meshes and an empty call record.
        ASSERT_EQ(BuildLandmarkMeshes(device), S_OK);
        ClearRecordedCalls(device);
    }
    void Draw(const LandmarkRecord& r, float heading = 0, PlanPosition plan = PlanPosition{})
    {
        // Passes the fixture's world, camera, yaw and horizon fan; plan defaults to a zero
        // position and heading to 0.
        DrawLandmark(device, world, camera, plan, r, heading, cameraYaw, horizonFan);
    }
    static LandmarkRecord Landmark(int32_t type, float x, float y, float z)
    {
        LandmarkRecord r{};
        r.Type = type;
        r.X = x, r.Y = y, r.Z = z;
        return r;
    }
    // Reads the 16 floats of the last recorded SetTransform, stored as raw bits in args 1 to 16,
    // and maps the model origin through them. At least one SetTransform must have been recorded.
    D3DXVECTOR3 Origin() const
    {
        const auto t = CallsNamed(device, "SetTransform");
        const D3DXVECTOR3 zero(0, 0, 0);
        D3DXVECTOR3 out;
        D3DXMATRIX m;
        for (int i = 0; i < 16; ++i) {
            const uint32_t bits = static_cast<uint32_t>(t.back()->args[1 + i]);
            // Copies the bits rather than converting the integer, so the float comes back
            // unchanged.
            std::memcpy(&m.m[i / 4][i % 4], &bits, 4);
        }
        D3DXVec3TransformCoord(&out, &zero, &m);
        return out;
    }

    float cameraYaw = 0.0f;                        // radians, passed to every draw
    IDirect3DVertexBuffer8* horizonFan = nullptr;  // none: a horizon record has no fan to move
};

TEST_F(LandmarkDrawing, TypeOneSetsTheHorizonHeightInstead)
{
    ASSERT_EQ(device->CreateVertexBuffer(14 * sizeof(SceneVertex), 0, SCENE_VERTEX_FVF, D3DPOOL_DEFAULT, &horizonFan),
              S_OK);
    // A type 1 record writes its Y into every vertex of the 14-vertex horizon fan, sets no
    // transform and draws nothing.
    Draw(Landmark(1, 100, 3.5f, 100));
    const auto fan = Vertices(horizonFan);
    for (const SceneVertex& v : fan) EXPECT_EQ(v.y, 3.5f);
    EXPECT_TRUE(CallsNamed(device, "SetTransform").empty());
    EXPECT_TRUE(CallsNamed(device, "DrawPrimitive").empty());
    // The fan belongs to this test, so it is released here and the member cleared.
    horizonFan->Release();
    horizonFan = nullptr;
}

// Landmark files holding NaN, infinities and 1e30 in every field, through
// the load and a frame's landmark pass: the horizon keeps the height of the
// sound horizon record and every transform set is finite.
TEST_F(LandmarkDrawing, HostileRecordsLoadedLeaveHorizonAndTransformsFinite)
{
    ASSERT_EQ(device->CreateVertexBuffer(14 * sizeof(SceneVertex), 0, SCENE_VERTEX_FVF, D3DPOOL_DEFAULT, &horizonFan),
              S_OK);
    RouteFiles files;
    const auto inRange = [](LandmarkRecord r) {
        r.RangeLow = TEST_CAMERA_SECTION - 1, r.RangeHigh = TEST_CAMERA_SECTION + 1;
        return r;
    };
    // The one sound horizon record comes first, at height -2.
    files.Landmark(inRange(Landmark(1, 0, -2.0f, 0)));
    // Each type gets each bad value in X, Y, Z and Orientation in turn: one bad field per record,
    // with the other fields sound.
    for (int32_t type : {1, 101, 106, 107, 110, 120, 121, 122, 123, 126, 115}) {
        for (float bad : {NAN, INFINITY, -INFINITY, 1e30f, -1e30f}) {
            for (int field = 0; field < 4; ++field) {
                LandmarkRecord r = inRange(Landmark(type, 10, 1, 20));
                float* fields[] = {&r.X, &r.Y, &r.Z, &r.Orientation};
                *fields[field] = bad;
                files.Landmark(r);
            }
        }
    }
    ASSERT_EQ(LoadRouteFiles(*route, files), S_OK);
    for (const LandmarkRecord& r : route->landmarks) {
        // Draws only what a frame's range test would pick: records whose range strictly contains
        // the camera section.
        if (r.RangeLow < TEST_CAMERA_SECTION && TEST_CAMERA_SECTION < r.RangeHigh) Draw(r);
    }
    // No later type 1 record with a bad field may move the horizon off -2.
    for (const SceneVertex& v : Vertices(horizonFan)) EXPECT_EQ(v.y, -2.0f);
    for (const RecordedCall* c : CallsNamed(device, "SetTransform")) {
        for (int i = 0; i < 16; ++i) {
            float value;
            const uint32_t bits = static_cast<uint32_t>(c->args[1 + i]);
            std::memcpy(&value, &bits, sizeof value);
            // Every element of every transform must be below 1e6 in magnitude, a check NaN also
            // fails.
            ASSERT_TRUE(std::fabs(value) < 1e6f) << "element " << i << " is " << value;
        }
    }
    horizonFan->Release();
    horizonFan = nullptr;
}

// The model's origin: the record's plan point less the viewpoint's.
TEST_F(LandmarkDrawing, PlacesTheModelRelativeToTheViewpoint)
{
    // Worked example: record X 130.5 less 100 and 0.25 from the plan gives 30.25, and record Z -20
    // less -40 and 0.5 gives 19.5. Each case then adds its viewpoint offset.
    const PlanPosition plan{100, 0.25f, -40, 0.5f};
    struct Case {
        int32_t mode, lane;
        float lateralOffset, fraction, heading;
        float ox, oz;
    };
    // The two trackside cases use headings 1.0 and 2.0 yet expect offsets with no heading in them,
    // so the trackside offset does not depend on heading. It is +1.75 or -1.75 in x for lanes -1
    // and 6.
    const Case cases[] = {
        {VIEW_TRACKSIDE, -1, 0.3f, 0.2f, 1.0f, 1.75f, 0},
        {VIEW_TRACKSIDE, 6, 0.3f, 0.2f, 2.0f, -1.75f, 0},
        {VIEW_OUTSIDE, 2, 0.25f, 0, 0.5f, -std::sin(0.5f), std::cos(0.5f)},  // one section along the track
        {VIEW_CAB, 2, 0, 0.5f, 0, 0.25f, 0.5f},                              // a across, b along
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(device);
        camera.mode = c.mode, camera.lane = c.lane, camera.lateralOffset = c.lateralOffset, camera.fraction = c.fraction;
        Draw(Landmark(120, 130.5f, 7, -20), c.heading, plan);
        const D3DXVECTOR3 o = Origin();
        EXPECT_NEAR(o.x, 30.5f + c.ox - 0.25f, EPS) << c.mode << " " << c.lane;
        // Height is the record's Y as given.
        EXPECT_NEAR(o.y, 7.0f, EPS);
        EXPECT_NEAR(o.z, 20.0f + c.oz - 0.5f, EPS) << c.mode << " " << c.lane;
    }
}

TEST_F(LandmarkDrawing, DrawsEachTypesSlotsWithItsTexturesAndStates)
{
    const IDirect3DTexture8* const* t = landmarkStorage.landmarkTextures;
    // Lists the expected drawn slots in order, the texture of the first slot, and every value set
    // for alpha reference and cull mode, in order.
    struct Case {
        int32_t type;
        std::vector<std::string> slots;
        const IDirect3DTexture8* firstTexture;
        std::vector<DWORD> alphaRefs, cullModes;
    };
    const std::vector<Case> cases = {
        {101, {"L0", "L1", "L2", "L3", "L4"}, t[0], {}, {}},
        {104, {"L0", "L1", "L2", "L5", "L6"}, t[1], {}, {}},
        {105, {"L0", "L1", "L2", "L3", "L4"}, t[2], {}, {}},
        {107, {"L7", "L8", "L9"}, t[1], {}, {}},
        {110, {"L7", "L8", "L9", "L10"}, t[2], {}, {}},
        {120, {"L12"}, t[4], {}, {}},
        {121, {"L13", "L14", "L15"}, t[4], {176, 64}, {D3DCULL_NONE, D3DCULL_CCW}},
        {122, {"L16"}, t[4], {}, {}},
        {123, {"L17"}, t[4], {176, 64}, {}},
        {126, {"L20"}, t[4], {176, 64}, {}},
        {115, {}, nullptr, {}, {}},
        {0, {}, nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        ClearRecordedCalls(device);
        Draw(Landmark(c.type, 0, 0, 0));
        EXPECT_EQ(DrawnSlots(), c.slots) << c.type;
        // Types 115 and 0 draw nothing but still set exactly one transform, like every other type.
        EXPECT_EQ(CallsNamed(device, "SetTransform").size(), 1u) << c.type;
        if (!c.slots.empty()) {
            EXPECT_EQ(DrawOf(c.slots[0])->texture, c.firstTexture) << c.type;
        }
        EXPECT_EQ(StateHistory(D3DRS_ALPHAREF), c.alphaRefs) << c.type;
        EXPECT_EQ(StateHistory(D3DRS_CULLMODE), c.cullModes) << c.type;
    }
    // Type 101 again: its fourth slot takes texture 3 and its fifth draws as a triangle fan.
    ClearRecordedCalls(device);
    Draw(Landmark(101, 0, 0, 0));
    EXPECT_EQ(DrawOf("L3")->texture, t[3]);
    EXPECT_EQ(DrawOf("L4")->args[0], static_cast<uint64_t>(D3DPT_TRIANGLEFAN));
}

TEST_F(LandmarkDrawing, BillboardFollowsTheCameraYaw)
{
    cameraYaw = HALF_TURN / 2;
    // With Billboard nonzero, the drawn rotation comes from the camera yaw, not from Orientation.
    LandmarkRecord r = Landmark(123, 0, 0, 0);
    r.Billboard = 7;
    r.Orientation = 1.0f;  // ignored
    Draw(r);
    const RecordedCall& board = *DrawOf("L17");
    // Maps the model origin and +x through the board's transform; their difference is the turned x
    // axis.
    const D3DXVECTOR3 o = Place(board, D3DXVECTOR3(0, 0, 0)), x = Place(board, D3DXVECTOR3(1, 0, 0));
    // RotY(pi - pi/2) turns +x onto -z.
    EXPECT_NEAR(x.x - o.x, 0.0f, EPS);
    EXPECT_NEAR(x.z - o.z, -1.0f, EPS);
}

}  // namespace
