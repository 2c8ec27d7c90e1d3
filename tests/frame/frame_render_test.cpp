/*
 * Tests the frame render path by running whole frames of a SimApplication on a recording device
 * and reading back its device calls. RenderRig builds the scene objects on the rig's device in its
 * constructor and releases them in its destructor. Its Frame advances a pinned clock, runs
 * UpdateFrame, clears the recording and then runs RenderFrame, so only the render's own calls are
 * left to inspect. DrawnPasses names each draw's pass from the vertex buffer it draws from, which
 * is how the tests check draw order. The last tests call TerrainZoneOf and DrawDistancePosts
 * directly, with no frame around them.
 */
#include "app/frame_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/distance_posts.h"
#include "app/frame_update.h"
#include "app/sim_application.h"
#include "app/views_cameras.h"
#include "tests/common/demo_data.h"
#include "tests/scene/scene_rig.h"
#include "vehicles/steam/cab001_view.h"
#include "vehicles/steam/cab001_view_state.h"

namespace {
// The application with its scene built on a recording device, in a folder
// holding the demo textures and an empty route.
struct RenderRig {
    // Declared before app, so these are constructed first and destroyed only after app has gone.
    DemoResources resources;
    DemoWorkingFolder folder;
    SceneRig scene;
    std::unique_ptr<SimApplication> app = std::make_unique<SimApplication>();
    // Milliseconds on the overridden clock; each Frame adds 40 before pinning it.
    DWORD now = 5000;

    RenderRig()
    {
        // The frame clock and camera rig are reset so state left by an earlier test does not carry
        // into this one.
        ResetFrameClock();
        ResetCameraRig();
        // The app borrows the scene rig's device and sound; the destructor nulls both after
        // releasing the scene objects.
        app->device = scene.device;
        app->sound.directSound = scene.directSound;
        // A reach of 77 sections, which the terrain strip count below depends on.
        app->config.drawDistance = 77;
        // The tests check scene.Ready() before going on, so a failure here stops them rather than
        // leaving them to draw with nothing built.
        EXPECT_EQ(app->CreateSceneObjects(), S_OK);
    }
    ~RenderRig()
    {
        app->ReleaseSceneObjects();
        app->device = nullptr;
        app->sound.directSound = nullptr;
        SetClockOverride(false, 0);
    }
    void Frame(int32_t key = 0)
    {
        // Each frame lasts 40 ms on the pinned clock, so UpdateFrame sees a steady frame time.
        now += 40;
        SetClockOverride(true, now);
        app->input.pendingKey = key;
        app->UpdateFrame();
        // Cleared between update and render, so RecordedCalls afterwards holds RenderFrame's calls
        // alone.
        ClearRecordedCalls(app->device);
        app->RenderFrame();
    }

    // The pass each draw belongs to, told by the buffer it draws from;
    // "model" for every buffer the scene does not own.
    std::vector<std::string> DrawnPasses() const
    {
        // Maps each scene-owned vertex buffer to a pass name; a draw from any other buffer counts
        // as a model.
        std::map<const IDirect3DVertexBuffer8*, std::string> owner;
        const SceneResources& s = app->scene;
        for (auto* b : s.terrainStripBuffers) owner[b] = "terrain";
        // The first 12 ground patches are earth, the last 4 trackside.
        for (int i = 0; i < 16; ++i) owner[s.groundPatchBuffers[i]] = i < 12 ? "earth" : "trackside";
        for (auto* b : s.tileLayerBuffers) owner[b] = "track";
        for (auto* b : s.distancePostBuffers) owner[b] = "post";
        for (auto* b : s.skyQuadBuffers) owner[b] = "sky";
        owner[s.horizonFanBuffer] = "horizon";
        owner[s.titleLogoBuffer] = "overlay";
        owner[s.quitLogoBuffer] = "overlay";
        std::vector<std::string> passes;
        for (const RecordedCall& call : RecordedCalls(app->device)) {
            if (call.name != "DrawPrimitive") continue;
            const auto found = owner.find(call.stream);
            const std::string pass = found == owner.end() ? "model" : found->second;
            // Consecutive draws of one pass collapse into one entry, so a pass listed twice was
            // split by another pass.
            if (passes.empty() || passes.back() != pass) passes.push_back(pass);
        }
        return passes;
    }
};
}  // namespace

TEST(RenderFrame, PassesInOrderEachOnce)
{
    RenderRig rig;
    ASSERT_TRUE(rig.scene.Ready());
    // Plain track on lane 2 for sections 200 to 499, so track tiles are drawn around the train.
    for (int32_t s = 200; s < 500; ++s) rig.app->route.laneCodes[2][s] = LANE_PLAIN;
    rig.app->vehicles[0][0].headEnd.section = 340;  // a post at 330 within reach
    rig.Frame();
    // The second frame's render is the one examined, since each Frame clears the recording before
    // rendering.
    rig.Frame();
    // Models drawn before the sky are the objects, landmarks and vehicles;
    // after the horizon, particles and the cab.
    const std::vector<std::string> order = {"terrain", "earth", "trackside", "track", "post", "model",
                                            "sky",     "horizon", "model after sky", "overlay"};
    std::vector<std::string> passes = rig.DrawnPasses();
    bool pastHorizon = false;
    // Models after the horizon are renamed so they rank separately from the models drawn before
    // the sky.
    for (std::string& pass : passes) {
        pastHorizon = pastHorizon || pass == "horizon";
        if (pastHorizon && pass == "model") pass = "model after sky";
    }
    // Every listed pass must appear at least once; models are not required.
    for (const char* needed : {"terrain", "earth", "trackside", "track", "post", "sky", "horizon", "overlay"})
        EXPECT_NE(std::find(passes.begin(), passes.end(), needed), passes.end()) << needed;
    // Each pass in one run, and the runs in the order above.
    size_t last = 0;
    // The rank must rise strictly: terrain rank 0 sets last to 1, earth rank 1 passes as 2 > 1,
    // but a second terrain run (1 > last) fails, so no pass appears twice or out of place.
    for (const std::string& pass : passes) {
        const size_t rank = static_cast<size_t>(std::find(order.begin(), order.end(), pass) - order.begin());
        EXPECT_GT(rank + 1, last) << pass << " out of order";
        last = rank + 1;
    }
    const auto calls = RecordedCalls(rig.app->device);
    // The render opens with Clear and ends with Present, so every draw falls between them.
    EXPECT_EQ(calls.front().name, "Clear");
    EXPECT_EQ(calls.back().name, "Present");
}

// In the cab view the cab's first parts go first with a blend that keeps
// the colour and an alpha test that passes only opaque fragments; the world
// then gets the frame's own states back, and the cab is drawn in full after
// the sky.
TEST(RenderFrame, CabOccludersGoFirstWithStatesThatKeepTheColour)
{
    RenderRig rig;
    ASSERT_TRUE(rig.scene.Ready());
    // The cab's own view resources must exist before the cab view is chosen.
    ASSERT_EQ(BuildCab001View(rig.app->device, nullptr), S_OK);
    // Releases the cab view on every exit, including an ASSERT that returns early.
    struct Release {
        ~Release() { ReleaseCab001View(); }
    } release;
    // F1 chooses the cab view during the update; the second frame then renders in it.
    rig.Frame(KEY_F1);
    ASSERT_EQ(rig.app->camera.view.mode, VIEW_CAB);
    rig.Frame();
    const std::vector<RecordedCall>& calls = RecordedCalls(rig.app->device);
    // The last value set for each render state, read at each draw; a state never set reads as 0.
    std::map<uint64_t, uint64_t> state;
    // Source times zero plus destination times one leaves the colour already drawn unchanged, and
    // an alpha test of at least 0xFF passes only fully opaque fragments.
    const std::map<uint64_t, uint64_t> keepColour = {{D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_SRCBLEND, D3DBLEND_ZERO},
                                                     {D3DRS_DESTBLEND, D3DBLEND_ONE}, {D3DRS_ALPHATESTENABLE, TRUE},
                                                     {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL}, {D3DRS_ALPHAREF, 0xFF}};
    // A draw is identified by its buffer and world matrix, so a later draw of the same part in the
    // same place matches.
    std::vector<std::pair<const IDirect3DVertexBuffer8*, std::vector<float>>> occluders, afterSky;
    // world turns true at the first terrain strip draw and pastSky at the horizon fan; each stays
    // true for the rest of the frame.
    bool world = false, pastSky = false;
    for (const RecordedCall& call : calls) {
        if (call.name == "SetRenderState") state[call.args[0]] = call.args[1];
        if (call.name != "DrawPrimitive") continue;
        const SceneResources& s = rig.app->scene;
        const bool terrain = std::find(std::begin(s.terrainStripBuffers), std::end(s.terrainStripBuffers),
                                       call.stream) != std::end(s.terrainStripBuffers);
        world = world || terrain;
        pastSky = pastSky || call.stream == s.horizonFanBuffer;
        // The 4x4 world matrix copied as 16 floats for comparison.
        const std::vector<float> world16(&call.world.m[0][0], &call.world.m[0][0] + 16);
        // Every draw before the first terrain strip counts as an occluder and must see all six
        // keep-colour states.
        if (!world) {
            for (const auto& [name, value] : keepColour) EXPECT_EQ(state[name], value) << "render state " << name;
            occluders.emplace_back(call.stream, world16);
        } else {
            // From the terrain on, the frame's usual source-alpha blend and greater-than alpha
            // test must be back.
            EXPECT_EQ(state[D3DRS_SRCBLEND], D3DBLEND_SRCALPHA);
            EXPECT_EQ(state[D3DRS_DESTBLEND], D3DBLEND_INVSRCALPHA);
            EXPECT_EQ(state[D3DRS_ALPHAFUNC], D3DCMP_GREATER);
            if (pastSky) afterSky.emplace_back(call.stream, world16);
        }
    }
    // They are the first draws of the cab's own drawing, before any of its
    // see-through parts: one of those in front of an occluder would show the
    // world the occluder hid.
    ASSERT_FALSE(occluders.empty());
    // std::search needs the occluders as one unbroken run among the draws after the sky, with the
    // same buffers and matrices in the same order.
    const auto cab = std::search(afterSky.begin(), afterSky.end(), occluders.begin(), occluders.end());
    ASSERT_NE(cab, afterSky.end()) << "not drawn again, in the same order, after the sky";
    // When the run is not at the start, the draw just before it must come from no cab buffer, or
    // some cab part was drawn ahead of the occluders.
    if (cab != afterSky.begin()) {
        const auto& buffers = cab001Statics.buffers;
        // Views the two-dimensional buffer table as one flat run of pointers for counting.
        const std::span<IDirect3DVertexBuffer8* const> cabBuffers(&buffers[0][0],
                                                                  sizeof buffers / sizeof buffers[0][0]);
        EXPECT_EQ(std::count(cabBuffers.begin(), cabBuffers.end(), (cab - 1)->first), 0)
            << "not the cab's first draws";
    }
}

TEST(RenderFrame, FrozenFrameMakesNoDeviceCall)
{
    RenderRig rig;
    ASSERT_TRUE(rig.scene.Ready());
    rig.Frame();
    // The freeze key arrives in the update of the second frame, and its render then records
    // nothing at all.
    rig.Frame(FREEZE_KEY);
    EXPECT_TRUE(RecordedCalls(rig.app->device).empty());
}

TEST(RenderFrame, TerrainStripsOnlyInsideTheRoute)
{
    RenderRig rig;
    ASSERT_TRUE(rig.scene.Ready());
    // With no vehicles the trackside camera has nothing to follow and stays at section 30.
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) rig.app->vehicles[t][0].type = VEHICLE_NONE;  // nothing to follow
    rig.app->camera.view.mode = VIEW_TRACKSIDE;
    rig.app->camera.view.section = 30;
    rig.Frame();
    int strips = 0;
    for (const RecordedCall& call : RecordedCalls(rig.app->device)) {
        if (call.name != "DrawPrimitive") continue;
        for (auto* b : rig.app->scene.terrainStripBuffers) strips += call.stream == b;
    }
    // Only strips whose near edge lies inside the route are drawn, so the count shows how the
    // reach is cut at the route's start.
    EXPECT_EQ(strips, 30 + 77 - 1);  // near edges 1 .. 30 + 76
}

TEST(TerrainZoneOf, BoundsWhateverTheRouteSays)
{
    // The bounds are passed in, so the zone depends on them alone and not on the route tables.
    const int32_t bounds[2] = {TERRAIN_ZONE_LOW, TERRAIN_ZONE_HIGH};
    struct Case {
        int32_t w, zone;
    } cases[] = {{1, 0},     {6000, 0},  {6001, 1},  {6019, 1},  {6020, 2},
                 {12000, 2}, {12001, 3}, {12019, 3}, {12020, 4}, {17998, 4}};
    // Each group brackets a bound: up to 6000 is zone 0, 6001 to 6019 zone 1, from 6020 zone 2,
    // and the same around 12000.
    for (const Case& c : cases) EXPECT_EQ(TerrainZoneOf(c.w, bounds), c.zone) << c.w;
}

TEST(DrawDistancePosts, BandAndNumberOfThePostInReach)
{
    RenderRig rig;
    ASSERT_TRUE(rig.scene.Ready());
    IDirect3DVertexBuffer8* const* post = rig.app->scene.distancePostBuffers;
    struct Case {
        int32_t camera;
        int32_t numberEntry;
        std::vector<int32_t> digits;
        float bandLowerV;
    } cases[] = {
        {300, POST_NUMBER_ONE, {1}, 0.6914f},          // the post at 275
        {1250, POST_NUMBER_TWO, {1, 0}, 0.6914f},      // 1265
        {11189, POST_NUMBER_THREE, {1, 0, 0}, 0.6914f}, // 11165
        {240, POST_NUMBER_ONE, {0}, 0.5f},             // 220, half a kilometre
    };
    for (const Case& c : cases) {
        rig.app->camera.view.section = c.camera;
        ClearRecordedCalls(rig.app->device);
        DrawDistancePosts(*rig.app);
        std::vector<const IDirect3DVertexBuffer8*> drawn;
        for (const RecordedCall& call : RecordedCalls(rig.app->device)) {
            if (call.name != "DrawPrimitive") continue;
            drawn.push_back(call.stream);
            // Each recorded vertex is 8 floats, with its texture U at index 6 and V at index 7.
            constexpr size_t U = 6, V = 7, FLOATS = 8;  // of a recorded vertex
            if (call.stream == post[POST_BOARD_BAND]) {
                // The band's third vertex carries the lower V edge, which differs for the
                // half-kilometre post.
                EXPECT_EQ(call.vertices[2 * FLOATS + V], c.bandLowerV) << c.camera;
            }
            if (call.stream != post[c.numberEntry]) continue;
            // Each digit takes 4 vertices; vertex d*4+1 has U of digit/16, so for 11165 vertices
            // 1, 5 and 9 give 0.0625, 0 and 0.
            for (size_t d = 0; d < c.digits.size(); ++d) {  // the upper vertex of each digit's first edge
                EXPECT_EQ(call.vertices[(d * 4 + 1) * FLOATS + U], static_cast<float>(c.digits[d]) / 16.0f) << c.camera;
            }
        }
        const std::vector<const IDirect3DVertexBuffer8*> parts = {
            post[POST_FOOTING], post[1], post[2], post[3], post[POST_BOARD_BAND], post[c.numberEntry], post[POST_CAP]};
        // The whole draw list must equal these seven parts in order, so exactly one post is drawn,
        // each part once.
        EXPECT_EQ(drawn, parts) << c.camera;
    }
    // No post within reach: nothing drawn.
    rig.app->camera.view.section = 360;  // 335 .. 384
    ClearRecordedCalls(rig.app->device);
    DrawDistancePosts(*rig.app);
    EXPECT_TRUE(RecordedCalls(rig.app->device).empty());
    // Track on lane 4 hides the post.
    rig.app->route.laneCodes[POST_LANE][275] = LANE_PLAIN;
    rig.app->camera.view.section = 300;
    ClearRecordedCalls(rig.app->device);
    DrawDistancePosts(*rig.app);
    EXPECT_TRUE(RecordedCalls(rig.app->device).empty());
}
