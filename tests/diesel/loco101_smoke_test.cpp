#include <cmath>

#include "core/random.h"
#include "platform/d3dx8.h"
#include "tests/diesel/loco101_fixture.h"

namespace {

class Loco101Smoke : public Loco101Built {
protected:
    void SetUp() override
    {
        Loco101Built::SetUp();
        for (Loco101Instance& loco : loco101Statics.instances) loco.orientation = 1;
        PlaceOnCameraSection(loco101Statics.instances);
        ClearRecordedCalls(device);
    }

    HRESULT Update(float dt, float cameraYaw = 0)
    {
        return UpdateLoco101Smoke(camera, dt, cameraYaw, {DRAW_DISTANCE, smokeParticles, 0});
    }
    Loco101Instance& Loco(int i = 0) { return loco101Statics.instances[i]; }
    // The exhaust quads as last written.
    const SceneVertex* Quads(int i = 0)
    {
        BYTE* data = nullptr;
        Loco(i).smokeBuffer->Lock(0, 0, &data, 0);
        Loco(i).smokeBuffer->Unlock();
        return reinterpret_cast<const SceneVertex*>(data);
    }

    int32_t smokeParticles = 200;  // the setting Update passes: rings of 100
};

}  // namespace

TEST_F(Loco101Smoke, FirstCallResetsTheRingsAndEmitsIntoTheOldestSlot)
{
    Loco(0).throttle = 3;
    Loco(1).engineLevel = 8;
    SeedRandom(42);
    int r[5][4];
    for (auto& instance : r)
        for (int& value : instance) value = NextRandom();
    SeedRandom(42);

    ASSERT_EQ(Update(0.11f), S_OK);
    EXPECT_EQ(loco101Statics.smokeCount, 100);
    for (int i = 0; i < LOCO101_INSTANCES; ++i) {
        SCOPED_TRACE(i);
        const Loco101Instance& loco = Loco(i);
        EXPECT_EQ(loco.smokeHead, 99);  // one down from 0, wrapping
        EXPECT_EQ(loco.smokeTimer, 0.0f);
        const Particle& p = loco.smoke[99];
        EXPECT_EQ(p.active, 1);
        EXPECT_EQ(p.x, 0.0f);
        EXPECT_EQ(p.velocityX, static_cast<float>(r[i][0] % 21 - 10) * 0.00225f);
        EXPECT_EQ(p.velocityY, static_cast<float>(r[i][1] % 25 - 10) * 0.00225f);
        EXPECT_EQ(p.velocityZ, static_cast<float>(r[i][2] % 21 - 10) * 0.00225f);
        EXPECT_EQ(p.corner, r[i][3] % 8);
        EXPECT_EQ(p.height, 0.05f);
        EXPECT_EQ(p.halfWidth, 0.025f);
        EXPECT_EQ(p.maxHeight, 0.25f);
        EXPECT_EQ(p.cellBase, 31 - loco.throttle);
        // A newborn particle is older at a low engine level; never below 0.
        EXPECT_FLOAT_EQ(p.age, i == 1 ? 0.02f : 0.1f);
        EXPECT_EQ(loco.smoke[0].active, 0);
    }
}

TEST_F(Loco101Smoke, EngineLevelSpeedsTheTimerButOneParticleAFrameAtMost)
{
    Update(0.05f);  // the reset frame: heads at 0, no emission yet
    Loco(0).engineLevel = 8;
    Loco(0).smokeTimer = 0;
    Update(0.021f);  // 5 x 0.021 passes 0.1
    EXPECT_EQ(Loco(0).smokeHead, 99);
    EXPECT_EQ(Loco(1).smokeHead, 0);  // level 0: 0.071 s so far
    Update(0.25f);  // worth more than one emission
    EXPECT_EQ(Loco(0).smokeHead, 98);
    EXPECT_EQ(Loco(1).smokeHead, 99);
}

TEST_F(Loco101Smoke, ParticlesAgeDriftGrowAndAreCarriedBack)
{
    Update(0.0f);  // the reset frame emits nothing
    Particle& p = Loco(0).smoke[5];
    p = Particle{};
    p.age = 0.5f;
    p.height = 0.05f;
    p.halfWidth = 0.025f;
    p.maxHeight = 0.25f;
    p.velocityY = 0.01f;
    // Standing: no carry-back, a steady drift toward +x and -z.
    Update(0.1f);
    EXPECT_FLOAT_EQ(p.age, 0.6f);
    EXPECT_FLOAT_EQ(p.x, 0.1f * 0.1f * 0.6f);
    EXPECT_FLOAT_EQ(p.z, -0.1f * 0.1f * 0.6f);
    EXPECT_FLOAT_EQ(p.rise, 0.001f);
    EXPECT_FLOAT_EQ(p.height, 0.05f + 0.1f * 0.2f + 0.002f);
    EXPECT_FLOAT_EQ(p.halfWidth, 0.025f + 0.1f * 0.1f + 0.002f);

    // Moving 0.5 along a heading of zero on a grade: old smoke stays behind.
    p = Particle{};
    p.age = 1.0f;
    Loco(0).travel = 0.5f;
    Loco(0).placements[BODY_POINT].pitch = 0.1f;
    Update(0.0f);
    EXPECT_FLOAT_EQ(p.age, 1.0f);
    EXPECT_FLOAT_EQ(p.z, -0.5f);
    EXPECT_FLOAT_EQ(p.x, 0.0f);
    EXPECT_FLOAT_EQ(p.y, std::sin(0.1f) * 0.5f);
}

TEST_F(Loco101Smoke, QuadsFaceTheCameraAndTakeTheirAtlasCell)
{
    Update(0.11f);
    Particle& p = Loco(0).smoke[Loco(0).smokeHead];
    p.x = 0.1f;
    p.y = 0.2f;
    p.z = 0.3f;
    p.rise = 0.05f;
    p.corner = 1;
    p.cellBase = 5;  // column 1, row 1
    // The particle 20 older coincides with it: the trail has no direction.
    Loco(0).smoke[19].x = 0.1f;
    Loco(0).smoke[19].z = 0.3f;
    const float halfWidth = p.halfWidth, height = p.height;
    Update(0.0f, 0.0f);
    const SceneVertex* q = Quads();  // newest first: the head is rank 0
    const float b = 0.2f + 0.05f;
    EXPECT_FLOAT_EQ(q[0].x, 0.1f + halfWidth);
    EXPECT_FLOAT_EQ(q[0].y, b + height);
    EXPECT_FLOAT_EQ(q[0].z, 0.3f);
    EXPECT_FLOAT_EQ(q[1].x, 0.1f - halfWidth);
    EXPECT_FLOAT_EQ(q[3].y, b);
    // Corner 1: (+u, -v), (+u, +v), (-u, -v), (-u, +v) about the cell centre (0.375, 0.1875).
    const float expectedUv[4][2] = {{0.5f, 0.125f}, {0.5f, 0.25f}, {0.25f, 0.125f}, {0.25f, 0.25f}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(q[k].u, expectedUv[k][0]) << k;
        EXPECT_FLOAT_EQ(q[k].v, expectedUv[k][1]) << k;
    }
    // The next ranks hold slots never emitted into: no texture.
    EXPECT_EQ(q[4].u, 0.0f);
    EXPECT_EQ(q[7].v, 0.0f);
}

TEST_F(Loco101Smoke, TrailSeenAlongItsLengthIsWrittenOldestFirst)
{
    Update(0.0f);
    Loco101Instance& loco = Loco(0);
    for (Particle& p : loco.smoke) p = Particle{};
    loco.smokeHead = 10;
    loco.smoke[30].z = 1.0f;  // the trail runs toward +z
    loco.smoke[30].active = 1;
    // Camera yaw 0 lies between the trail's perpendiculars: newest first.
    Update(0.0f, 0.0f);
    EXPECT_EQ(Quads()[0].z, 0.0f);
    EXPECT_EQ(Quads()[4 * 20].z, 1.0f);
    // Yaw 2 lies beyond them: oldest first, so rank 0 is slot 9.
    loco.smoke[9].z = 0.5f;
    Update(0.0f, 2.0f);
    EXPECT_EQ(Quads()[0].z, 0.5f);
    EXPECT_EQ(Quads()[4 * 99].z, 0.0f);  // the newest last
}

TEST_F(Loco101Smoke, OutsideTheWindowTheRingRunsOnButTheQuadsStay)
{
    Update(0.11f);
    const float written = Quads()[0].y;
    Loco(0).placements[BODY_POINT].section = CAMERA_SECTION + DRAW_DISTANCE;  // window entry 2N
    Loco(0).smokeTimer = 0.09f;
    Update(0.02f);
    EXPECT_EQ(Quads()[0].y, written);
    EXPECT_EQ(Loco(0).smokeHead, 98);
}

TEST_F(Loco101Smoke, ChangedSettingResetsEveryRing)
{
    Update(0.11f);
    Update(0.11f);
    ASSERT_EQ(Loco(2).smokeHead, 98);
    smokeParticles = 500;
    Update(0.0f);
    EXPECT_EQ(loco101Statics.smokeCount, 250);
    for (const Loco101Instance& loco : loco101Statics.instances) {
        EXPECT_EQ(loco.smokeHead, 0);
        for (const Particle& p : loco.smoke) EXPECT_EQ(p.active, 0);
    }
    // A setting outside the dialog's range is held to the buffers.
    smokeParticles = 100000;
    Update(0.0f);
    EXPECT_EQ(loco101Statics.smokeCount, 250);
    smokeParticles = 0;
    Update(0.0f);
    EXPECT_EQ(loco101Statics.smokeCount, 1);
}

TEST_F(Loco101Smoke, ParticlesAreDrawnFromTheStackWithDepthWritesOff)
{
    smokeParticles = 500;
    Update(0.11f);
    IDirect3DTexture8* smokeTexture = loco101Statics.texture;  // any texture will do
    D3DMATRIX world;
    D3DXMatrixIdentity(reinterpret_cast<D3DXMATRIX*>(&world));

    struct Case {
        int orientation;
        float originZ;
        bool drawn;
    };
    for (const Case& c : {Case{1, -0.3f, true}, Case{-1, 0.3f, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.orientation);
        Loco(0).orientation = c.orientation;
        ClearRecordedCalls(device);
        RenderLoco101Particles(device, world, camera, smokeTexture, nullptr, 3, 0, ParticleSettings{DRAW_DISTANCE, 500, 0});
        const auto& calls = RecordedCalls(device);
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ(calls.front().name, "SetRenderState");
        EXPECT_EQ(calls.front().args, (std::vector<uint64_t>{D3DRS_ALPHAREF, 0}));
        EXPECT_EQ(calls.back().args, (std::vector<uint64_t>{D3DRS_ALPHAREF, 0x40}));
        EXPECT_EQ(calls[calls.size() - 2].args, (std::vector<uint64_t>{D3DRS_ZWRITEENABLE, TRUE}));
        const RecordedCall* draw = nullptr;
        for (const RecordedCall& call : calls)
            if (call.name == "DrawPrimitive") draw = &call;
        ASSERT_EQ(draw != nullptr, c.drawn);
        if (!draw) continue;
        EXPECT_EQ(draw->args, (std::vector<uint64_t>{D3DPT_TRIANGLESTRIP, 0, 998}));
        EXPECT_EQ(draw->texture, smokeTexture);
        // No window is bound: the lane point is the origin.
        EXPECT_NEAR(draw->world._41, 0.0f, 1e-6f);
        EXPECT_NEAR(draw->world._42, 0.415f, 1e-6f);
        EXPECT_NEAR(draw->world._43, c.originZ, 1e-6f);
        EXPECT_NEAR(draw->world._11, static_cast<float>(c.orientation), 1e-6f);  // turned by pi when reversed
    }

    ClearRecordedCalls(device);
    RenderLoco101Particles(device, world, camera, smokeTexture, nullptr, 0, LOCO101_POOL, ParticleSettings{DRAW_DISTANCE, 500, 0});
    EXPECT_TRUE(RecordedCalls(device).empty());
}
