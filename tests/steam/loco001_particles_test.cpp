/*
 * Tests the locomotive's six particle emitters, one smoke ring and five vapour rings per pool
 * instance, and the way they are drawn. The fixture builds the locomotive on the recording device
 * and resets every instance's rings and train values. It gives every point the same placement at
 * the camera's section, seeds the random generator, and runs all six updaters once at time step 0
 * so the rings match the settings. Update tests trace births, growth, drift, wind and travel.
 * Helper tests pin down ParticleCell, ParticleSlot and PlumeNewestFirst. Drawing tests read the
 * recorded DrawPrimitive and SetRenderState calls for order, textures, states, the draw window and
 * the anchor matrices.
 */
#include <cmath>
#include <cstring>
#include <vector>

#include "core/angles.h"
#include "core/random.h"
#include "platform/d3dx8.h"
#include "route/camera_window.h"
#include "tests/steam/loco001_fixture.h"
#include "vehicles/particles.h"

namespace {

// The camera's section. Placements are measured against it, and DRAW_DISTANCE sets the window
// around it.
constexpr int32_t CAMERA_SECTION = 1000;
constexpr int32_t DRAW_DISTANCE = 77;
constexpr int32_t SMOKE_N = 200, VAPOUR_N = 40;  // the default settings
// Passed by the tests that call one updater directly; RunAll builds its own settings from
// smokeParticles.
constexpr ParticleSettings SETTINGS{DRAW_DISTANCE, SMOKE_N, VAPOUR_N};

class Loco001Particles : public Loco001Device {
protected:
    void SetUp() override
    {
        Loco001Device::SetUp();
        ASSERT_EQ(BuildLoco001(device, sound), S_OK);
        // Zeroed so that the first RunAll sees a changed count and clears every ring.
        for (int32_t& count : loco001Statics.particleLastCount) count = 0;
        for (Loco001Instance& loco : loco001Statics.instances) {
            loco.smokeRing = {};
            for (auto& ring : loco.vapourRings) ring = {};
            // Every point gets the same placement built with CAMERA_SECTION, so every anchor
            // starts inside the draw window.
            for (VehiclePlacement& p : loco.placements) p = VehiclePlacement{2, 0, 0, 0, CAMERA_SECTION, 0.5f, 0, 0};
            loco.locoOrientation = 1;
            loco.locoTravel = 0;
            loco.locoBlower = 0;
            loco.exhaustStrength = 0;
            loco.locoReleaseVapour = 1;
            loco.locoCylinderCockFlow = 0;
            loco.puffTrigger = 0;
            loco.steamReleaseFlag = 0;
        }
        camera.section = CAMERA_SECTION;
        // A fixed seed makes the random draws at each birth repeat from run to run.
        SeedRandom(11);
        // A first pass at time step 0 clears the rings to the settings.
        RunAll(0);
    }

    void RunAll(float dt)
    {
        // Uses the smoke count the test may change, so a test can switch the setting between
        // passes.
        const ParticleSettings settings{DRAW_DISTANCE, smokeParticles, VAPOUR_N};
        // Runs the six updaters in one fixed order; each is expected to succeed.
        EXPECT_EQ(UpdateLoco001Smoke(camera, dt, cameraYaw, settings), S_OK);
        EXPECT_EQ(UpdateLoco001ReleaseVapour(camera, dt, cameraYaw, settings), S_OK);
        EXPECT_EQ(UpdateLoco001FrontVapourA(camera, dt, cameraYaw, settings), S_OK);
        EXPECT_EQ(UpdateLoco001FrontVapourB(camera, dt, cameraYaw, settings), S_OK);
        EXPECT_EQ(UpdateLoco001RearVapourA(camera, dt, cameraYaw, settings), S_OK);
        EXPECT_EQ(UpdateLoco001RearVapourB(camera, dt, cameraYaw, settings), S_OK);
    }
    static Loco001Instance& Loco(int i = 0) { return loco001Statics.instances[i]; }
    static ParticleRing<SMOKE_RING_PARTICLES>& Smoke(int i = 0) { return Loco(i).smokeRing; }
    static ParticleRing<VAPOUR_RING_PARTICLES>& Vapour(Loco001ParticleBuffer b, int i = 0)
    {
        // Vapour buffer ids start one above smoke's, so ring b is stored at b - 1.
        return Loco(i).vapourRings[b - 1];
    }
    static std::vector<SceneVertex> Vertices(Loco001ParticleBuffer b, int i = 0)
    {
        IDirect3DVertexBuffer8* buffer = Loco(i).particleBuffers[b];
        BYTE* data = nullptr;
        // Offset 0 and size 0 lock the whole buffer, and its full length is copied out as
        // vertices.
        EXPECT_EQ(buffer->Lock(0, 0, &data, 0), S_OK);
        std::vector<SceneVertex> v(buffer->GetLength() / sizeof(SceneVertex));
        std::memcpy(v.data(), data, buffer->GetLength());
        buffer->Unlock();
        return v;
    }
    // Writes one float into every slot so a later check can tell whether an update rewrote the
    // buffer.
    static void FillWith(Loco001ParticleBuffer b, float value, int i = 0)
    {
        IDirect3DVertexBuffer8* buffer = Loco(i).particleBuffers[b];
        BYTE* data = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, &data, 0), S_OK);
        float* f = reinterpret_cast<float*>(data);
        for (UINT k = 0; k < buffer->GetLength() / sizeof(float); ++k) f[k] = value;
        buffer->Unlock();
    }

    ViewState camera{};
    float cameraYaw = 0;
    int32_t smokeParticles = SMOKE_N;  // the smoke setting RunAll passes
};

// x, y, z, u and v compare as floats. nx and nz must be exactly 0, and ny exactly the given value.
void ExpectVertex(const SceneVertex& v, float x, float y, float z, float ny, float u, float tv)
{
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
    EXPECT_EQ(v.nx, 0);
    EXPECT_EQ(v.ny, ny);
    EXPECT_EQ(v.nz, 0);
    EXPECT_FLOAT_EQ(v.u, u);
    EXPECT_FLOAT_EQ(v.v, tv);
}

}  // namespace

TEST_F(Loco001Particles, FirstPassClearsEveryRingToItsSetting)
{
    for (int i = 0; i < LOCO001_POOL; ++i) {
        EXPECT_EQ(Smoke(i).head, 0);
        for (int k = 0; k < SMOKE_N; ++k) EXPECT_EQ(Smoke(i).particles[k].active, 0);
    }
    for (int32_t count : loco001Statics.particleLastCount) EXPECT_TRUE(count == SMOKE_N || count == VAPOUR_N);
    // The smoke buffer takes the smoke setting, and the vapour buffers take the vapour one.
    EXPECT_EQ(loco001Statics.particleLastCount[PARTICLES_SMOKE], SMOKE_N);
    EXPECT_EQ(loco001Statics.particleLastCount[PARTICLES_REAR_VAPOUR_B], VAPOUR_N);
}

// Births: a timed puff (more than 0.5 s gathered) or a beat puff.
TEST_F(Loco001Particles, SmokePuffBirth)
{
    struct Case {
        const char* what;
        float blower, exhaust;
        bool beat;
        int32_t cellBase;
        float age, maxHeight;
    };
    // Blower and exhaust choose the first cell and the starting age. maxHeight is 0.25 for a timed
    // puff and 0.55 for a beat.
    const Case cases[] = {
        {"timed, all shut", 0, 0, false, 8, 1.0f, 0.25f},
        {"timed, blower full", 1, 0, false, 3, 0.75f, 0.25f},
        {"beat, working hard", 0, 12, true, 0, 0.0f, 0.55f},
        {"beat, half blower and exhaust", 0.5f, 0.5f, true, 4, 0.7f, 0.55f},
        {"timed: the exhaust sets the age only", 0, 2, false, 8, 0.3f, 0.25f},
    };
    int32_t head = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loco().locoBlower = c.blower;
        Loco().exhaustStrength = c.exhaust;
        Loco().puffTrigger = c.beat ? 1 : 0;
        // Draws the four numbers the birth will use, then reseeds so the updater draws the same
        // ones.
        SeedRandom(5);
        int r[4];
        for (int& x : r) x = NextRandom();
        SeedRandom(5);
        // 0.51 s passes the 0.5 s timer, while 0.01 s relies on the beat alone.
        EXPECT_EQ(UpdateLoco001Smoke(camera, c.beat ? 0.01f : 0.51f, 0, SETTINGS), S_OK);

        head = head == 0 ? SMOKE_N - 1 : head - 1;  // 199 first, then down
        ASSERT_EQ(Smoke().head, head);
        EXPECT_EQ(Smoke().emissionTimer, 0);
        EXPECT_EQ(Loco().puffTrigger, 0);
        const Particle& p = Smoke().particles[head];
        EXPECT_EQ(p.active, 1);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.z, 0);
        EXPECT_EQ(p.rise, 0);
        EXPECT_EQ(p.lift, 0);
        EXPECT_EQ(p.height, 0.15f);
        EXPECT_EQ(p.halfWidth, 0.05f);
        // Sideways and along the track the velocity is -10 to 10 steps of 0.00225, up to 0.0225
        // either way. Upward it is -10 to 14 steps, up to 0.0315.
        EXPECT_EQ(p.velocityX, static_cast<float>(r[0] % 21 - 10) * 0.00225f);
        EXPECT_EQ(p.velocityY, static_cast<float>(r[1] % 25 - 10) * 0.00225f);
        EXPECT_EQ(p.velocityZ, static_cast<float>(r[2] % 21 - 10) * 0.00225f);
        // One of eight corners.
        EXPECT_EQ(p.corner, r[3] % 8);
        EXPECT_EQ(p.cellBase, c.cellBase);
        EXPECT_FLOAT_EQ(p.age, c.age);
        EXPECT_EQ(p.maxHeight, c.maxHeight);
    }
}

// A puff every half second, and one at every beat, which restarts the
// half second: 0.125 s frames.
TEST_F(Loco001Particles, TimedAndBeatPuffs)
{
    std::vector<int> emittedAt;
    std::vector<float> sizes;
    for (int frame = 1; frame <= 12; ++frame) {
        if (frame == 7) Loco().puffTrigger = 1;  // 0.25 s after the timed puff
        const int32_t before = Smoke().head;
        UpdateLoco001Smoke(camera, 0.125f, 0, SETTINGS);
        if (Smoke().head != before) {
            emittedAt.push_back(frame);
            sizes.push_back(Smoke().particles[Smoke().head].maxHeight);
        }
    }
    // At 0.125 s a frame, frame 4 only reaches 0.5, not more, so the timed puff comes at frame 5.
    // The beat at frame 7 restarts the count, and 0.625 s is passed again at frame 12.
    EXPECT_EQ(emittedAt, (std::vector<int>{5, 7, 12}));
    EXPECT_EQ(sizes, (std::vector<float>{0.25f, 0.55f, 0.25f}));
}

TEST_F(Loco001Particles, SettingChangeClearsTheRings)
{
    // Each 0.6 s pass is past 0.5 s, so every instance puffs once a pass.
    for (int frame = 0; frame < 10; ++frame) RunAll(0.6f);
    EXPECT_EQ(Smoke(3).particles[SMOKE_N - 1].active, 1);
    Smoke(2).particles[450].active = 1;  // beyond the new length: left alone
    // A new smoke count clears the first 300 slots of each smoke ring and sets head 0.
    smokeParticles = 300;
    RunAll(0);
    for (int i = 0; i < LOCO001_POOL; ++i) {
        EXPECT_EQ(Smoke(i).head, 0);
        for (int k = 0; k < 300; ++k) ASSERT_EQ(Smoke(i).particles[k].active, 0) << i << " " << k;
    }
    EXPECT_EQ(Smoke(2).particles[450].active, 1);
    EXPECT_EQ(Vapour(PARTICLES_FRONT_VAPOUR_A).particles[VAPOUR_N - 1].active, 1);  // vapour unchanged
    RunAll(0.6f);
    // The next puff goes to the top of the new length, slot 299.
    EXPECT_EQ(Smoke().head, 299);
    EXPECT_EQ(Smoke().particles[299].active, 1);
}

// Standing, a puff is moved only by the wind; a moving locomotive leaves
// its puffs behind as far as their age lets it.
TEST_F(Loco001Particles, TravelCompensationAndWind)
{
    Particle& p = Smoke().particles[10];
    struct Case {
        const char* what;
        int32_t orientation;
        float travel, pitch, age, dt;
        float x, y, z;
    };
    // Travel 0.02 moves a puff back by travel times age in these cases: -0.02 at age 1, -0.01 at
    // 0.5, -0.005 at 0.25. At dt 0.5 the wind adds +0.05 to x and -0.05 to z, and both are turned
    // when the locomotive is reversed.
    const Case cases[] = {
        {"forward, age 1", 1, 0.02f, 0, 1, 0, 0, 0, -0.02f},
        {"forward, age 0.5", 1, 0.02f, 0, 0.5f, 0, 0, 0, -0.01f},
        {"reversed", -1, 0.02f, 0, 1, 0, 0, 0, 0.02f},
        {"climbing: y by the travel alone", 1, 0.02f, 0.1f, 0.25f, 0, 0, std::sin(0.1f) * 0.02f, -0.005f},
        {"wind, standing", 1, 0, 0, 1, 0.5f, 0.05f, 0, -0.05f},
        {"wind, reversed: the ring frame is turned", -1, 0, 0, 1, 0.5f, -0.05f, 0, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh particle each case; dt is 0 except in the wind cases, so otherwise only the
        // travel moves it.
        p = Particle{};
        p.age = c.age;
        Loco().locoOrientation = c.orientation;
        Loco().locoTravel = c.travel;
        Loco().placements[9].pitch = c.pitch;
        Smoke().emissionTimer = -10;  // no puff in the way
        UpdateLoco001Smoke(camera, c.dt, 0, SETTINGS);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
        EXPECT_FLOAT_EQ(p.z, c.z);
    }
}

TEST_F(Loco001Particles, SmokeGrowsTowardItsTarget)
{
    Particle& p = Smoke().particles[10];
    p = Particle{};
    p.age = 1;
    p.height = 0.15f;
    p.halfWidth = 0.05f;
    p.maxHeight = 0.25f;
    p.velocityY = 0.01f;
    p.lift = 0.1f;
    Smoke().emissionTimer = -10;
    // Over 0.5 s the height gains lift x dt = 0.05 plus 0.02, the half-width gains 0.075 x 0.5 =
    // 0.0375 plus 0.01, and rise reaches 0.005.
    UpdateLoco001Smoke(camera, 0.5f, 0, SETTINGS);
    EXPECT_FLOAT_EQ(p.height, 0.15f + 0.1f * 0.5f + 0.02f);
    EXPECT_FLOAT_EQ(p.halfWidth, 0.05f + 0.075f * 0.5f + 0.01f);
    EXPECT_FLOAT_EQ(p.rise, 0.005f);
    EXPECT_FLOAT_EQ(p.lift, 0.1f + 0.125f * 0.4f);  // a quarter a second toward 0.5
    // Past the target it keeps growing slowly.
    p.height = 0.3f;
    p.halfWidth = 0.2f;
    UpdateLoco001Smoke(camera, 0.5f, 0, SETTINGS);
    EXPECT_FLOAT_EQ(p.height, 0.32f);
    EXPECT_FLOAT_EQ(p.halfWidth, 0.21f);
}

TEST_F(Loco001Particles, TimeStepZeroAgesNothingButVapourStillDrifts)
{
    Particle& wisp = Vapour(PARTICLES_FRONT_VAPOUR_A).particles[3];
    wisp = Particle{};
    wisp.driftX = 0.01f;
    wisp.age = 0.5f;
    wisp.height = 0.1f;
    Loco().locoCylinderCockFlow = 1;
    Particle& puff = Smoke().particles[3];
    puff = Particle{};
    puff.age = 0.5f;
    puff.height = 0.1f;
    puff.maxHeight = 0.25f;
    const int32_t smokeHead = Smoke().head, vapourHead = Vapour(PARTICLES_FRONT_VAPOUR_A).head;
    // At dt 0 there are no births, no ageing and no growth, but the wisp's x still gains its drift
    // of 0.01.
    RunAll(0);
    EXPECT_EQ(Smoke().head, smokeHead);
    EXPECT_EQ(Vapour(PARTICLES_FRONT_VAPOUR_A).head, vapourHead);
    EXPECT_EQ(wisp.age, 0.5f);
    EXPECT_EQ(wisp.height, 0.1f);
    EXPECT_EQ(wisp.x, 0.01f);
    EXPECT_EQ(puff.age, 0.5f);
    EXPECT_EQ(puff.height, 0.1f);
}

// Jets' first drift per frame, at the yaw of the engine unit's point.
TEST_F(Loco001Particles, CylinderJetBirths)
{
    struct Case {
        Loco001ParticleBuffer ring;
        int32_t point;
        float yaw;
        float driftX, driftZ;
    };
    // Front A and B drift to opposite sides, and so do rear A and B; rear jets point back in z. A
    // quarter turn of yaw turns (-0.004, 0.01) into (0.01, 0.004).
    const Case cases[] = {
        {PARTICLES_FRONT_VAPOUR_A, 5, 0, -0.004f, +0.01f},
        {PARTICLES_FRONT_VAPOUR_B, 5, 0, +0.004f, +0.01f},
        {PARTICLES_REAR_VAPOUR_A, 13, 0, +0.004f, -0.01f},
        {PARTICLES_REAR_VAPOUR_B, 13, 0, -0.004f, -0.01f},
        {PARTICLES_FRONT_VAPOUR_A, 5, HALF_TURN / 2, +0.01f, +0.004f},
        {PARTICLES_REAR_VAPOUR_B, 13, HALF_TURN / 2, -0.01f, +0.004f},
    };
    Loco().locoCylinderCockFlow = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ring);
        SCOPED_TRACE(c.yaw);
        Loco().placements[c.point].yaw = c.yaw;
        RunAll(0.08f);
        const auto& ring = Vapour(c.ring);
        const Particle& p = ring.particles[ring.head];
        EXPECT_EQ(p.active, 1);
        EXPECT_NEAR(p.driftX, c.driftX, 1e-9);
        EXPECT_NEAR(p.driftZ, c.driftZ, 1e-9);
        EXPECT_EQ(p.height, 0);
        EXPECT_EQ(p.halfWidth, 0);
        EXPECT_EQ(p.age, 0);
        EXPECT_EQ(p.cellBase, -4);
    }
    // Cocks shut: no size, no drift, cell 12, and nothing grows.
    Loco().locoCylinderCockFlow = 0;
    // Each 0.08 s pass is past the 0.075 s interval, so 200 passes rebirth all 40 slots with the
    // cocks shut.
    for (int frame = 0; frame < 200; ++frame) RunAll(0.08f);
    for (int k = 0; k < VAPOUR_N; ++k) {
        const Particle& p = Vapour(PARTICLES_FRONT_VAPOUR_B).particles[k];
        EXPECT_EQ(p.cellBase, 12);
        EXPECT_EQ(p.driftX, 0);
        EXPECT_EQ(p.height, 0);
        EXPECT_EQ(p.halfWidth, 0);
    }
}

// A wisp every 0.075 s (every fourth frame at 50 a second); at a steady
// flow of 1 it grows to a height of 0.4 in 2 s, sinking about 0.12, and
// its drift adds up to about the first drift / (0.3 x dt).
TEST_F(Loco001Particles, CylinderJetGrowthAndDrift)
{
    Loco().locoCylinderCockFlow = 1;
    const auto& ring = Vapour(PARTICLES_FRONT_VAPOUR_A);
    std::vector<int> births;
    for (int frame = 1; frame <= 12; ++frame) {
        const int32_t before = ring.head;
        RunAll(0.02f);
        if (ring.head != before) births.push_back(frame);
    }
    // With 0.02 s frames, 0.08 s passes 0.075 s at frame 4; each birth restarts the count, so
    // frames 8 and 12 follow.
    EXPECT_EQ(births, (std::vector<int>{4, 8, 12}));

    const Particle& first = ring.particles[VAPOUR_N - 1];  // born at frame 4
    for (int frame = 13; frame <= 103; ++frame) RunAll(0.02f);
    EXPECT_LT(first.height, 0.4f);  // 99 frames of growth
    for (int frame = 104; frame <= 150; ++frame) RunAll(0.02f);
    EXPECT_GE(first.height, 0.4f);
    EXPECT_LE(first.height, 0.4041f);  // the last step may pass it
    EXPECT_GE(first.halfWidth, 0.2f);
    EXPECT_LE(first.halfWidth, 0.2021f);
    EXPECT_NEAR(first.lift, -0.12f, 0.0013f);
    // 146 frames of a drift of 0.01 decaying by 0.6 % a frame.
    EXPECT_NEAR(first.z, 0.01f * (1 - std::pow(0.994, 146)) / 0.006, 1e-4);
    EXPECT_NEAR(first.x, -0.004f * (1 - std::pow(0.994, 146)) / 0.006, 1e-4);
}

TEST_F(Loco001Particles, ReleasePlume)
{
    auto& ring = Vapour(PARTICLES_RELEASE_VAPOUR);
    // With the flag set, each release wisp is born with a size and upward drift.
    Loco().steamReleaseFlag = 1;
    RunAll(0.08f);
    const Particle& p = ring.particles[ring.head];
    EXPECT_EQ(p.height, 0.015f);
    EXPECT_EQ(p.halfWidth, 0.015f);
    EXPECT_EQ(p.driftY, 0.006f);
    EXPECT_EQ(p.cellBase, -4);
    const int32_t slot = ring.head;
    for (int frame = 0; frame < 150; ++frame) RunAll(0.02f);  // 37 births: the slot is not reused yet
    const Particle& grown = ring.particles[slot];
    EXPECT_GE(grown.height, 0.5f);
    EXPECT_GE(grown.halfWidth, 0.25f);
    // An upward drift of 0.006, decaying 0.6 % a frame, sums over 150 frames to 0.006 x (1 -
    // 0.994^150) / 0.006.
    EXPECT_NEAR(grown.y, 0.006f * (1 - std::pow(0.994, 150)) / 0.006, 1e-4);
    EXPECT_GT(grown.x, 0);  // the wind along +x and -z
    EXPECT_LT(grown.z, 0);

    // Flag clear: zero size at birth, never grown.
    Loco().steamReleaseFlag = 0;
    Loco().locoReleaseVapour = 0.5f;
    RunAll(0.08f);
    const Particle& flat = ring.particles[ring.head];
    for (int frame = 0; frame < 20; ++frame) RunAll(0.02f);
    EXPECT_EQ(flat.height, 0);
    EXPECT_EQ(flat.halfWidth, 0);
    // With the flag clear, the first cell is 4 instead of -4.
    EXPECT_EQ(flat.cellBase, 4);
}

// Quad q shows the particle at rank q: its edge across the camera's line
// of sight, the cell by rank, the image by corner.
TEST_F(Loco001Particles, VapourQuadVertices)
{
    auto& ring = Vapour(PARTICLES_FRONT_VAPOUR_A);
    // With head 5, quad 0 shows slot 5 and quad 1 shows slot 6.
    ring.head = 5;
    Particle& p = ring.particles[5];
    p = Particle{};
    p.active = 1;
    p.x = 1;
    p.y = 2;
    p.z = 3;
    p.lift = 0.5f;
    p.height = 0.25f;
    p.halfWidth = 0.5f;
    p.age = 1;
    p.corner = 2;
    p.cellBase = 5;
    ring.particles[6] = Particle{};  // quad 1: an empty slot
    ring.particles[6].halfWidth = 0.125f;
    // dt 0, so nothing moves before the vertices are written.
    RunAll(0);

    const std::vector<SceneVertex> v = Vertices(PARTICLES_FRONT_VAPOUR_A);
    // Cell 5: column 1, row 1 of the 4 x 4 atlas, centre (0.375, 0.375);
    // image 2 turns it half round.
    ExpectVertex(v[0], 1.5f, 2.75f, 3, 1, 0.5f, 0.5f);
    ExpectVertex(v[1], 0.5f, 2.75f, 3, 1, 0.25f, 0.5f);
    ExpectVertex(v[2], 1.5f, 2.5f, 3, 1, 0.5f, 0.25f);
    ExpectVertex(v[3], 0.5f, 2.5f, 3, 1, 0.25f, 0.25f);
    // The empty slot still writes its quad, at the origin with zero texture coordinates.
    ExpectVertex(v[4], 0.125f, 0, 0, 1, 0, 0);
    ExpectVertex(v[7], -0.125f, 0, 0, 1, 0, 0);

    // Camera yaw pi/2 on a reversed locomotive: the edge runs along -z.
    Loco().locoOrientation = -1;
    cameraYaw = HALF_TURN / 2;
    RunAll(0);
    const std::vector<SceneVertex> w = Vertices(PARTICLES_FRONT_VAPOUR_A);
    EXPECT_NEAR(w[0].x, 1, 1e-6);
    // 2.5 and 3.5 are z = 3 minus and plus 0.5.
    EXPECT_FLOAT_EQ(w[0].z, 2.5f);
    EXPECT_FLOAT_EQ(w[1].z, 3.5f);
}

TEST_F(Loco001Particles, SmokeQuadVertices)
{
    auto& ring = Smoke();
    ring.head = 7;
    Particle& p = ring.particles[7];
    p = Particle{};
    p.active = 1;
    p.y = 1;
    p.lift = 0.5f;
    p.rise = 0.25f;
    p.height = 0.5f;
    p.halfWidth = 0.25f;
    p.maxHeight = 0.5f;
    p.age = 1;
    p.corner = 7;
    p.cellBase = 9;
    ring.emissionTimer = -10;
    // The ring trails nowhere yet (slot 27 at the newest's place): newest first.
    ring.particles[27].x = 0;
    ring.particles[27].z = 0;
    UpdateLoco001Smoke(camera, 0, 0, SETTINGS);

    const std::vector<SceneVertex> v = Vertices(PARTICLES_SMOKE);
    // Cell 9: column 1, row 2 of the 4 x 8 atlas, centre (0.375, 0.3125).
    ExpectVertex(v[0], 0.25f, 2.25f, 0, 0, 0.25f, 0.25f);
    ExpectVertex(v[1], -0.25f, 2.25f, 0, 0, 0.25f, 0.375f);
    ExpectVertex(v[2], 0.25f, 1.75f, 0, 0, 0.5f, 0.25f);
    ExpectVertex(v[3], -0.25f, 1.75f, 0, 0, 0.5f, 0.375f);
}

TEST(ParticleCell, ByRankAndOrder)
{
    struct Case {
        int32_t q, n, cellBase, cells;
        bool newestFirst;
        int32_t cell;
    };
    // Newest first, q counts cells from the base: 100 of 200 over 32 cells is 16, so base 8 gives
    // 24, and 199 clamps to 31. Oldest first counts from n - q: q 150 gives 50, which is 8 cells,
    // so base 3 gives 11. Fractions drop: 13 of 40 over 16 cells is 5.2, so base -4 gives 1; q 12
    // gives 0.8, so 0.
    const Case cases[] = {
        {0, 200, 8, 32, true, 8},      {100, 200, 8, 32, true, 24},   {199, 200, 8, 32, true, 31},
        {0, 200, 0, 32, false, 31},    {100, 200, -20, 32, false, 0}, {150, 200, 3, 32, false, 11},
        {9, 40, -4, 16, true, 0},      {12, 40, -4, 16, true, 0},     {13, 40, -4, 16, true, 1},
        {39, 40, 12, 16, true, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParticleCell(c.q, c.n, c.cellBase, c.cells, c.newestFirst), c.cell)
            << c.q << " " << c.n << " " << c.cellBase;
}

TEST(ParticleSlot, NewestAndOldestFirst)
{
    // Newest first, rank q is slot (head + q) mod n: 5 + 36 = 41 gives 1. Oldest first, it counts
    // down from head - 1: 5 - 1 - 5 = -1 wraps to 39, and 0 - 1 - 39 = -40 wraps to 0.
    EXPECT_EQ(ParticleSlot(5, 0, 40, true), 5);
    EXPECT_EQ(ParticleSlot(5, 36, 40, true), 1);
    EXPECT_EQ(ParticleSlot(5, 0, 40, false), 4);
    EXPECT_EQ(ParticleSlot(5, 5, 40, false), 39);
    EXPECT_EQ(ParticleSlot(0, 39, 40, false), 0);
}

// The ring is written oldest first when the camera yaw lies outside the
// half turn about the trail's direction (for a trail toward +z, a = 0).
TEST(PlumeNewestFirst, ByTrailAndCameraYaw)
{
    struct Case {
        const char* what;
        float dx, dz;
        int32_t orientation;
        float cameraYaw;
        bool newestFirst;
    };
    const Case cases[] = {
        {"no trail yet", 0, 0, 1, 3, true},
        {"along +z, looking along it", 0, 1, 1, 0, true},
        {"along +z, looking back", 0, 1, 1, HALF_TURN, false},
        {"along +z, at the edge", 0, 1, 1, 1.5707963f, false},
        {"along +z, reversed", 0, 1, -1, 0, false},
        {"along +z, reversed, looking back", 0, 1, -1, HALF_TURN, true},
        {"toward -x and -z", -1, -1, 1, 0, false},
        {"toward -x and -z, yaw 2", -1, -1, 1, 2, true},
        {"toward -x and -z, yaw -3", -1, -1, 1, -3, true},
        {"toward +x and +z", 1, 1, 1, -0.5f, true},
        {"toward +x and +z, yaw 1", 1, 1, 1, 1, false},
    };
    // Slot 30 is the newest; slot 50's offset from it gives the trail's direction in these cases.
    Particle ring[100] = {};
    for (const Case& c : cases) {
        ring[30].x = 2;  // the newest, at slot 30
        ring[30].z = 5;
        ring[50].x = 2 + c.dx;
        ring[50].z = 5 + c.dz;
        EXPECT_EQ(PlumeNewestFirst(ring, 30, 100, c.orientation, c.cameraYaw), c.newestFirst) << c.what;
    }
}

// Offsets so small that their squares are subnormal or zero still give the
// trail a direction: the rounded length can fall below |dz|, and the cosine
// must not leave -1..1 (an angle of NaN answers newest first at every yaw).
TEST(PlumeNewestFirst, TinyTrailKeepsItsDirection)
{
    struct Case {
        const char* what;
        float dx, dz;
        float cameraYaw;
        bool newestFirst;
    };
    const Case cases[] = {
        {"1e-22 along +z, looking back", 0, 1e-22f, HALF_TURN, false},
        {"1e-22 along -z, looking along +z", 0, -1e-22f, 0, false},
        {"1e-40 along +z, looking back", 0, 1e-40f, HALF_TURN, false},
        {"1e-22 along +z, looking along it", 0, 1e-22f, 0, true},
    };
    Particle ring[100] = {};  // the newest at the origin, so the offsets stay exact
    for (const Case& c : cases) {
        ring[50].x = c.dx;
        ring[50].z = c.dz;
        EXPECT_EQ(PlumeNewestFirst(ring, 30, 100, 1, c.cameraYaw), c.newestFirst) << c.what;
    }
}

TEST_F(Loco001Particles, OutsideTheWindowTheBufferKeepsItsContents)
{
    Loco().placements[9].section = CAMERA_SECTION + DRAW_DISTANCE;  // entry 2N: outside
    FillWith(PARTICLES_SMOKE, 7.0f);
    Loco().puffTrigger = 1;
    UpdateLoco001Smoke(camera, 0.01f, 0, SETTINGS);
    EXPECT_EQ(Smoke().head, SMOKE_N - 1);  // the beat still made its puff
    EXPECT_EQ(Loco().puffTrigger, 0);
    // No vertex was rewritten: every x still holds the fill.
    for (const SceneVertex& v : Vertices(PARTICLES_SMOKE)) ASSERT_EQ(v.x, 7.0f);
    // Entry 2N - 1 is inside.
    Loco().placements[9].section = CAMERA_SECTION + DRAW_DISTANCE - 1;
    UpdateLoco001Smoke(camera, 0, 0, SETTINGS);
    EXPECT_NE(Vertices(PARTICLES_SMOKE)[0].x, 7.0f);
}

// A buffer that cannot be locked ends the pass: later instances wait, and
// the ring length is not taken as seen.
TEST_F(Loco001Particles, LockFailureEndsThePass)
{
    // Instance 1's smoke buffer is released and cleared, so locking it fails.
    Loco(1).particleBuffers[PARTICLES_SMOKE]->Release();
    Loco(1).particleBuffers[PARTICLES_SMOKE] = nullptr;
    Smoke(0).particles[0].age = 0;
    Smoke(2).particles[0].age = 0;
    // 150 differs from the last count, yet the failed pass must not record it.
    EXPECT_EQ(UpdateLoco001Smoke(camera, 0.1f, 0, ParticleSettings{DRAW_DISTANCE, 150, VAPOUR_N}), E_FAIL);
    // Instance 0 was updated before the failure; instance 2 was not.
    EXPECT_FLOAT_EQ(Smoke(0).particles[0].age, 0.1f);
    EXPECT_EQ(Smoke(2).particles[0].age, 0);
    EXPECT_EQ(loco001Statics.particleLastCount[PARTICLES_SMOKE], SMOKE_N);
    // The other emitters go on.
    EXPECT_EQ(UpdateLoco001ReleaseVapour(camera, 0.1f, 0, ParticleSettings{DRAW_DISTANCE, 150, VAPOUR_N}), S_OK);
}

// ---- drawing -----------------------------------------------------------------

namespace {

class Loco001ParticleDrawing : public Loco001Particles {
protected:
    void SetUp() override
    {
        Loco001Particles::SetUp();
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        world = identity;
        // SetUp's first pass has already run; clearing the record keeps only the draw's own calls.
        ClearRecordedCalls(device);
    }
    void Draw(int32_t quadrant, int32_t instance = 0)
    {
        // Draws one instance with the fixture's camera and settings; the quadrant is passed
        // through unchanged.
        RenderLoco001Particles(device, world, camera, smokeTexture, vapourTexture, quadrant, instance, SETTINGS);
    }
    // The ring each draw used, in order.
    std::vector<int> DrawnRings(int instance = 0) const
    {
        std::vector<int> rings;
        for (const RecordedCall& c : RecordedCalls(device)) {
            if (c.name != "DrawPrimitive") continue;
            // Maps each draw's stream back to its buffer index.
            for (int b = 0; b < PARTICLE_BUFFER_COUNT; ++b)
                if (c.stream == loco001Statics.instances[instance].particleBuffers[b]) rings.push_back(b);
        }
        return rings;
    }
    const RecordedCall& DrawOf(Loco001ParticleBuffer ring) const
    {
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "DrawPrimitive" && c.stream == Loco(0).particleBuffers[ring]) return c;
        ADD_FAILURE() << "ring " << ring << " not drawn";
        // A static empty call keeps the returned reference valid when the ring was not drawn.
        static const RecordedCall none;
        return none;
    }
    D3DXVECTOR3 LanePoint(int32_t point) const
    {
        const VehiclePlacement& p = Loco(0).placements[point];
        ViewState q{};
        q.lane = p.lane;
        // Window entry: the section's offset from the camera, shifted by DRAW_DISTANCE, so the
        // camera's own section is entry 77.
        q.section = p.section - CAMERA_SECTION + DRAW_DISTANCE;
        q.fraction = p.fraction;
        return ComputeLanePoint(q);
    }

    D3DMATRIX world{};
    // Stand-ins for the scene's smoke and vapour atlases.
    IDirect3DTexture8* smokeTexture = loco001Statics.textures[0];
    IDirect3DTexture8* vapourTexture = loco001Statics.textures[1];
};

}  // namespace

TEST_F(Loco001ParticleDrawing, SixStripsInOrderWithTheirTexturesAndStates)
{
    Draw(0);
    const std::vector<int> expected = {PARTICLES_FRONT_VAPOUR_A, PARTICLES_FRONT_VAPOUR_B, PARTICLES_REAR_VAPOUR_A,
                                       PARTICLES_REAR_VAPOUR_B,  PARTICLES_RELEASE_VAPOUR, PARTICLES_SMOKE};
    EXPECT_EQ(DrawnRings(), expected);
    for (const RecordedCall& c : RecordedCalls(device)) {
        if (c.name != "DrawPrimitive") continue;
        const bool smoke = c.stream == Loco(0).particleBuffers[PARTICLES_SMOKE];
        EXPECT_EQ(c.args[0], D3DPT_TRIANGLESTRIP);
        EXPECT_EQ(c.args[1], 0u);
        // Each quad takes four vertices of one strip, less two overall: 200 x 4 - 2 = 798 for
        // smoke and 40 x 4 - 2 = 158 for vapour.
        EXPECT_EQ(c.args[2], smoke ? 798u : 158u);
        EXPECT_EQ(c.texture, smoke ? smokeTexture : vapourTexture);
    }
    // Alpha reference 0 and no depth writes while drawing; then back.
    std::vector<std::pair<uint64_t, uint64_t>> states;
    for (const RecordedCall& c : RecordedCalls(device))
        if (c.name == "SetRenderState") states.emplace_back(c.args[0], c.args[1]);
    // Alpha reference drops to 0 and depth writes turn off before drawing; they are restored to
    // TRUE and 0x40 afterwards, each set exactly once.
    const std::vector<std::pair<uint64_t, uint64_t>> expectedStates = {
        {D3DRS_ALPHAREF, 0}, {D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_ZWRITEENABLE, TRUE}, {D3DRS_ALPHAREF, 0x40}};
    EXPECT_EQ(states, expectedStates);
    DWORD value = 0;
    device->GetRenderState(D3DRS_ALPHAREF, &value);
    EXPECT_EQ(value, 0x40u);
    device->GetRenderState(D3DRS_ZWRITEENABLE, &value);
    EXPECT_EQ(value, static_cast<DWORD>(TRUE));
}

TEST_F(Loco001ParticleDrawing, BoilerPlumeOrderByQuadrantAndOrientation)
{
    struct Case {
        int32_t quadrant, orientation;
        bool releaseFirst;
    };
    // Running forward, quadrants 0 and 3 put the release plume before the smoke, and quadrants 1
    // and 2 after it; reversed swaps the two.
    const Case cases[] = {{0, 1, true},  {3, 1, true},  {1, 1, false}, {2, 1, false},
                          {0, -1, false}, {3, -1, false}, {1, -1, true}, {2, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quadrant);
        SCOPED_TRACE(c.orientation);
        Loco().locoOrientation = c.orientation;
        ClearRecordedCalls(device);
        Draw(c.quadrant);
        const std::vector<int> rings = DrawnRings();
        ASSERT_EQ(rings.size(), 6u);
        EXPECT_EQ(rings[4], c.releaseFirst ? PARTICLES_RELEASE_VAPOUR : PARTICLES_SMOKE);
        EXPECT_EQ(rings[5], c.releaseFirst ? PARTICLES_SMOKE : PARTICLES_RELEASE_VAPOUR);
    }
    // Any other orientation: the engine units as reversed, the boiler unit not at all.
    Loco().locoOrientation = 0;
    ClearRecordedCalls(device);
    Draw(0);
    // Orientation 0 still draws the four cylinder jets.
    EXPECT_EQ(DrawnRings().size(), 4u);
}

TEST_F(Loco001ParticleDrawing, EachAnchorTestsTheDrawWindow)
{
    // Entry 0 is outside too, so the window spans entries 1 to 2N - 1.
    Loco().placements[5].section = CAMERA_SECTION - DRAW_DISTANCE;  // entry 0: outside
    Loco().placements[13].section = CAMERA_SECTION + DRAW_DISTANCE;  // entry 2N: outside
    Draw(0);
    EXPECT_EQ(DrawnRings(), (std::vector<int>{PARTICLES_RELEASE_VAPOUR, PARTICLES_SMOKE}));
    ClearRecordedCalls(device);
    // Point 9 anchors both the release plume and the smoke, so neither is drawn.
    Loco().placements[9].section = CAMERA_SECTION + 2 * DRAW_DISTANCE;
    Draw(0);
    EXPECT_TRUE(DrawnRings().empty());
    // An instance outside the pool draws nothing and changes no state.
    ClearRecordedCalls(device);
    Draw(1, LOCO001_POOL);
    EXPECT_TRUE(RecordedCalls(device).empty());
}

TEST_F(Loco001ParticleDrawing, RingsHangAtTheirAnchors)
{
    struct Case {
        const char* what;
        Loco001ParticleBuffer ring;
        int32_t point, orientation;
        float x, y, z;  // offset from the lane point at yaw 0 and pitch 0
        bool turned;
    };
    // Offsets are added to the lane point. Reversed negates the z offset, and the x offset for the
    // cylinders, and flips the matrix's x and z axes.
    const Case cases[] = {
        {"chimney", PARTICLES_SMOKE, 9, 1, 0, 0.42f, 0.6001f, false},
        {"chimney, reversed", PARTICLES_SMOKE, 9, -1, 0, 0.42f, -0.6001f, true},
        {"release", PARTICLES_RELEASE_VAPOUR, 9, 1, 0, 0.46f, -0.0975f, false},
        {"release, reversed", PARTICLES_RELEASE_VAPOUR, 9, -1, 0, 0.46f, 0.0975f, true},
        {"front cylinder A", PARTICLES_FRONT_VAPOUR_A, 5, 1, -0.1116f, 0.05f, 0.58f, false},
        {"front cylinder B", PARTICLES_FRONT_VAPOUR_B, 5, 1, 0.1116f, 0.05f, 0.58f, false},
        {"rear cylinder A", PARTICLES_REAR_VAPOUR_A, 13, 1, 0.1116f, 0.05f, -0.58f, false},
        {"front cylinder A, reversed", PARTICLES_FRONT_VAPOUR_A, 5, -1, 0.1116f, 0.05f, -0.58f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loco().locoOrientation = c.orientation;
        ClearRecordedCalls(device);
        Draw(0);
        const D3DMATRIX& m = DrawOf(c.ring).world;
        const D3DXVECTOR3 p = LanePoint(c.point);
        EXPECT_NEAR(m._41, p.x + c.x, 1e-5);
        EXPECT_NEAR(m._42, p.y + c.y, 1e-5);
        EXPECT_NEAR(m._43, p.z + c.z, 1e-5);
        EXPECT_NEAR(m._11, c.turned ? -1 : 1, 1e-6);
        EXPECT_NEAR(m._33, c.turned ? -1 : 1, 1e-6);
    }
    // Pitched by 0.1: the offsets turn with the pitch.
    Loco().locoOrientation = 1;
    // A pitch of 0.1 turns the chimney offset (y 0.42, z 0.6001) in the y-z plane.
    Loco().placements[9].pitch = 0.1f;
    ClearRecordedCalls(device);
    Draw(0);
    const D3DMATRIX& m = DrawOf(PARTICLES_SMOKE).world;
    const D3DXVECTOR3 p = LanePoint(9);
    EXPECT_NEAR(m._42, p.y + 0.42f * std::cos(0.1f) - 0.6001f * std::sin(0.1f), 1e-5);
    EXPECT_NEAR(m._43, p.z + 0.6001f * std::cos(0.1f) + 0.42f * std::sin(0.1f), 1e-5);
}
