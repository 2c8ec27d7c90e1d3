/*
 * Tests BuildLoco001 and ReleaseLoco001 through loco001Statics. The statics hold five instances,
 * each with its own sound and particle buffers and crank angles, along with textures and mesh
 * arrays shared by all instances, whose filled slots Loco001MeshTable lists. Crank angles come
 * from the random generator, so reseeding gives a repeatable build, and StateBefore picks a seed
 * that yields a chosen value. The failure tests check how far the build got: sounds come before
 * textures, and textures before buffers. NothingHeld then confirms that a release frees the
 * partial result.
 */
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/result_codes.h"
#include "tests/common/sound_buffer_probe.h"
#include "tests/steam/loco001_fixture.h"
#include "vehicles/steam/loco001_mesh_kit.h"

namespace {

// DirectSound's lowest volume, -10000 hundredths of a decibel.
constexpr LONG SILENT = -10000;

// Every sound buffer pointer of an instance, in release order.
std::vector<IDirectSoundBuffer8*> InstanceSounds(const Loco001Instance& loco)
{
    // Whistle and the two track sounds first, then every chug copy, copy by copy.
    std::vector<IDirectSoundBuffer8*> all = {loco.whistleBuffer, loco.trackSound1, loco.trackSound2};
    for (const auto& copy : loco.chugBuffers)
        for (IDirectSoundBuffer8* chug : copy) all.push_back(chug);
    return all;
}

// True when no instance sound or particle buffer, texture or mesh buffer remains.
bool NothingHeld()
{
    for (const Loco001Instance& loco : loco001Statics.instances) {
        for (IDirectSoundBuffer8* s : InstanceSounds(loco))
            if (s) return false;
        for (IDirect3DVertexBuffer8* b : loco.particleBuffers)
            if (b) return false;
    }
    for (IDirect3DTexture8* t : loco001Statics.textures)
        if (t) return false;
    for (const auto& array : loco001Statics.meshes)
        for (IDirect3DVertexBuffer8* b : array)
            if (b) return false;
    return true;
}

}  // namespace

using BuildLoco001Test = Loco001Device;

TEST_F(BuildLoco001Test, CreatesEveryObjectOfAllFiveInstances)
{
    ASSERT_EQ(BuildLoco001(device, sound), S_OK);
    // 30 particle buffers (six per instance) plus 195 mesh buffers.
    EXPECT_EQ(CountCalls(device, "CreateVertexBuffer"), 225);  // 30 particle, 195 model

    int sounds = 0;
    for (const Loco001Instance& loco : loco001Statics.instances) {
        for (IDirectSoundBuffer8* s : InstanceSounds(loco)) {
            ASSERT_NE(s, nullptr);
            ++sounds;
            EXPECT_EQ(BufferVolume(s), SILENT);
            // All sounds start silent, but only the whistle is already playing.
            EXPECT_EQ(BufferPlaying(s), s == loco.whistleBuffer);
        }
        EXPECT_EQ(loco.brake1Volume, SILENT);
        EXPECT_EQ(loco.brake2Volume, SILENT);
        EXPECT_EQ(loco.whistleVolume, SILENT);
        // The smoke buffer is 64000 bytes and each other particle buffer 16000.
        EXPECT_EQ(loco.particleBuffers[PARTICLES_SMOKE]->GetLength(), 64000u);
        for (int b = PARTICLES_RELEASE_VAPOUR; b < PARTICLE_BUFFER_COUNT; ++b)
            EXPECT_EQ(loco.particleBuffers[b]->GetLength(), 16000u);
    }
    // 255 across five instances, 51 each: three named sounds plus the chug copies.
    EXPECT_EQ(sounds, 255);
    for (IDirect3DTexture8* t : loco001Statics.textures) EXPECT_NE(t, nullptr);

    // Each filled slot holds exactly its vertices; every other slot is empty.
    for (int array = 0; array < LOCO001_MESH_ARRAYS; ++array) {
        bool filled[LOCO001_MESH_SLOTS] = {};
        for (const Loco001MeshSlot& slot : Loco001MeshTable(array)) {
            filled[slot.slot] = true;
            IDirect3DVertexBuffer8* b = loco001Statics.meshes[array][slot.slot];
            ASSERT_NE(b, nullptr);
            // 32 bytes per vertex.
            EXPECT_EQ(b->GetLength(), static_cast<UINT>(slot.vertices) * 32u);
        }
        for (int s = 0; s < LOCO001_MESH_SLOTS; ++s)
            if (!filled[s]) {
                EXPECT_EQ(loco001Statics.meshes[array][s], nullptr) << array << " " << s;
            }
    }
}

TEST_F(BuildLoco001Test, CrankAnglesTakeConsecutiveRandomValuesAndRepeatAfterReseeding)
{
    SeedRandom(0);
    float expected[5][2];
    for (auto& instance : expected)
        for (float& angle : instance) angle = static_cast<float>(NextRandom()) * 3.1415925f / 16383.0f;

    for (int build = 0; build < 2; ++build) {
        SeedRandom(0);
        ASSERT_EQ(BuildLoco001(device, sound), S_OK);
        for (int i = 0; i < 5; ++i) {
            const Loco001Instance& loco = loco001Statics.instances[i];
            EXPECT_EQ(loco.frontCrankAngle, expected[i][0]);
            EXPECT_EQ(loco.rearCrankAngle, expected[i][1]);
            // The beat is the front angle's count of whole quarter turns, for example 1.6 / 1.5708
            // gives 1.
            EXPECT_EQ(loco.lastExhaustBeat, static_cast<int>(expected[i][0] / 1.5707963f));
            EXPECT_EQ(GetLoco001ExhaustBeat(i), loco.lastExhaustBeat);
        }
        ReleaseLoco001();
    }
}

namespace {
// The generator state whose next number is r: the state after it is
// r << 16, one step back through state x 214013 + 2531011 (mod 2^32).
uint32_t StateBefore(int r)
{
    // 214013 is odd, so it is its own inverse to 3 bits modulo 2^32. Each step doubles that (3, 6,
    // 12, 24, 48), so five steps are enough.
    uint32_t inverse = 214013u;  // Newton: each step doubles the correct low bits
    for (int k = 0; k < 5; ++k) inverse *= 2u - 214013u * inverse;
    // Solves s * 214013 + 2531011 = r << 16 for s, modulo 2^32.
    return ((static_cast<uint32_t>(r) << 16) - 2531011u) * inverse;
}
}  // namespace

TEST_F(BuildLoco001Test, StartingCrankQuarterTurnFollowsTheRandomValue)
{
    struct Case {
        int r;
        int beat;
    };
    // Up to 8191 the first quarter, 8192 to 16382 the second; the two
    // largest values reach 2 pi or just above it and give beat 4.
    const Case cases[] = {{0, 0}, {8191, 0}, {8192, 1}, {16382, 1}, {32765, 3}, {32766, 4}, {32767, 4}};
    // 8191 * pi / 16383 is just under pi/2 and gives beat 0, while 8192 is just over and gives 1.
    // 32766 is exactly 2 * 16383, so 2 pi and beat 4.
    for (const Case& c : cases) {
        SeedRandom(StateBefore(c.r));
        // Confirms the chosen seed really yields r before the build consumes it.
        ASSERT_EQ(NextRandom(), c.r);
        SeedRandom(StateBefore(c.r));
        ASSERT_EQ(BuildLoco001(device, sound), S_OK);
        const Loco001Instance& loco = loco001Statics.instances[0];
        EXPECT_EQ(loco.lastExhaustBeat, c.beat) << c.r;
        EXPECT_EQ(GetLoco001ExhaustBeat(0), c.beat) << c.r;
        if (c.r >= 32766) {
            EXPECT_GE(loco.frontCrankAngle, 6.283185f) << c.r;  // 2 pi exactly for 32766
            EXPECT_EQ(loco.frontCrankAngle == 6.283185f, c.r == 32766) << c.r;
        }
        ReleaseLoco001();
    }
}

TEST_F(BuildLoco001Test, MissingChuffStopsTheBuildAndReleaseFreesWhatWasMade)
{
    // The test resources without "chug7".
    std::vector<ResourceEntry> table;
    // Every wave the build loads except chug7.
    std::vector<std::string> names = {"tracksound1", "tracksound2", "whistle"};
    for (int n = 0; n < 12; ++n)
        if (n != 7) names.push_back("chug" + std::to_string(n));
    for (const std::string& name : names) {
        const ResourceEntry* e = FindProgramResource("WAVE", name.c_str());
        ASSERT_NE(e, nullptr) << name;
        table.push_back(*e);
    }
    // The build now resolves its resources from this reduced table only.
    SetResourceTable(table.data(), table.size());

    EXPECT_EQ(BuildLoco001(device, sound), E_FAIL);
    const Loco001Instance& first = loco001Statics.instances[0];
    EXPECT_NE(first.trackSound1, nullptr);
    EXPECT_NE(first.trackSound2, nullptr);
    EXPECT_NE(first.whistleBuffer, nullptr);
    // The first instance holds its first copy's chug0 to chug6; everything after chug7 is never
    // made, including the second instance and the textures.
    for (int n = 0; n < 12; ++n) EXPECT_EQ(first.chugBuffers[0][n] != nullptr, n < 7) << n;
    EXPECT_EQ(first.chugBuffers[1][0], nullptr);
    EXPECT_EQ(loco001Statics.instances[1].trackSound1, nullptr);
    EXPECT_EQ(loco001Statics.textures[0], nullptr);

    ReleaseLoco001();
    EXPECT_TRUE(NothingHeld());
    // A second release must find nothing and leave storage unchanged.
    ReleaseLoco001();  // a second release finds nothing to free
    EXPECT_TRUE(NothingHeld());
}

TEST_F(BuildLoco001Test, TextureFallsBackToDdsAndFailsWithoutEither)
{
    // With the .tex gone, loco001c must be found as .dds.
    std::filesystem::remove("loco001c.tex");
    CopyTexture("loco001c", ".dds");
    ASSERT_EQ(BuildLoco001(device, sound), S_OK);
    EXPECT_NE(loco001Statics.textures[2], nullptr);
    ReleaseLoco001();

    std::filesystem::remove("loco001c.dds");
    // With neither file present, the earlier textures stay loaded and no mesh is built.
    EXPECT_EQ(BuildLoco001(device, sound), ERR_MEDIA_LOAD);
    EXPECT_NE(loco001Statics.textures[0], nullptr);
    EXPECT_NE(loco001Statics.textures[1], nullptr);
    EXPECT_EQ(loco001Statics.textures[2], nullptr);
    EXPECT_EQ(loco001Statics.meshes[0][0], nullptr);
}

TEST_F(BuildLoco001Test, FailedBufferCreationReportsOutOfMemory)
{
    // Every texture exists before the first buffer creation fails, which is instance 0's smoke
    // buffer.
    FailVertexBufferCreations(device, 1);
    EXPECT_EQ(BuildLoco001(device, sound), E_OUTOFMEMORY);
    for (IDirect3DTexture8* t : loco001Statics.textures) EXPECT_NE(t, nullptr);
    EXPECT_EQ(loco001Statics.instances[0].particleBuffers[PARTICLES_SMOKE], nullptr);
    ReleaseLoco001();
    EXPECT_TRUE(NothingHeld());
}

TEST_F(BuildLoco001Test, RebuildAfterReleaseHoldsEverythingAgain)
{
    ASSERT_EQ(BuildLoco001(device, sound), S_OK);
    ReleaseLoco001();
    EXPECT_TRUE(NothingHeld());
    ASSERT_EQ(BuildLoco001(device, sound), S_OK);
    // A rebuild after a release fills the same slots again, for example slot 51 of MESH_D.
    EXPECT_NE(loco001Statics.meshes[MESH_D][51], nullptr);
}
