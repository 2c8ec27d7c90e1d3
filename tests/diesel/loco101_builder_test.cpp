/*
 * Exercises BuildLoco101 and ReleaseLoco101 against the recording device and loopback sound of
 * Loco101Device. The results are read back from the shared loco101Statics: each instance's sounds
 * and smoke buffer, the part vertex buffers and the texture. The tests cover a full build,
 * per-part vertex counts, the .dds texture fallback, and the stops caused by a failed buffer or a
 * left-out wave. The fixture zeroes the instances before each test and releases the module after
 * it, so a test may end with the module still built.
 */
#include <filesystem>
#include <vector>

#include "core/result_codes.h"
#include "tests/common/sound_buffer_probe.h"
#include "tests/diesel/loco101_fixture.h"
#include "vehicles/diesel/loco101_parts.h"

namespace {

// DirectSound's lowest volume, in hundredths of a decibel; a build leaves every sound buffer and
// every stored volume at it.
constexpr LONG SILENT = -10000;

// The four sound buffers of one instance in a fixed order, so one loop checks them all; the smoke
// buffer is checked on its own.
std::vector<IDirectSoundBuffer8*> InstanceSounds(const Loco101Instance& loco)
{
    return {loco.trackSound1, loco.trackSound2, loco.horn1Sound, loco.horn2Sound};
}

// True only when every instance's sounds and smoke buffer, every part slot and the texture are
// null, which is what a release must leave behind.
bool NothingHeld()
{
    for (const Loco101Instance& loco : loco101Statics.instances) {
        for (IDirectSoundBuffer8* s : InstanceSounds(loco))
            if (s) return false;
        if (loco.smokeBuffer) return false;
    }
    for (IDirect3DVertexBuffer8* b : loco101Statics.parts)
        if (b) return false;
    return loco101Statics.texture == nullptr;
}

}  // namespace

using BuildLoco101Test = Loco101Device;

TEST_F(BuildLoco101Test, CreatesEveryObjectOfAllFiveInstances)
{
    ASSERT_EQ(BuildLoco101(device, sound), S_OK);
    EXPECT_EQ(CountCalls(device, "CreateVertexBuffer"), 130);  // 5 exhaust, 125 model
    EXPECT_NE(loco101Statics.texture, nullptr);
    for (const Loco101Instance& loco : loco101Statics.instances) {
        for (IDirectSoundBuffer8* s : InstanceSounds(loco)) {
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(BufferVolume(s), SILENT);
            // The horns loop from the build on; the clicks wait for a joint.
            const bool horn = s == loco.horn1Sound || s == loco.horn2Sound;
            // Right after the build the horns report playing and looping, while the two track
            // sounds report no status bits.
            EXPECT_EQ(BufferStatus(s), horn ? DSBSTATUS_PLAYING | DSBSTATUS_LOOPING : 0u);
        }
        EXPECT_EQ(loco.horn1Volume, SILENT);
        EXPECT_EQ(loco.horn2Volume, SILENT);
        EXPECT_EQ(loco.brake1Volume, SILENT);
        EXPECT_EQ(loco.brake2Volume, SILENT);
        ASSERT_NE(loco.smokeBuffer, nullptr);
        EXPECT_EQ(loco.smokeBuffer->GetLength(), 32000u);
    }

    // Slots 0..124 hold their part's vertices, 1,778 in all; 125..149 stay empty.
    int total = 0;
    // Runs over all slots, past LOCO101_PARTS too, so a buffer created in a slot that has no part
    // also fails.
    for (int s = 0; s < LOCO101_PART_SLOTS; ++s) {
        const Loco101Part* part = FindLoco101Part(s);
        if (s >= LOCO101_PARTS) {
            EXPECT_EQ(part, nullptr) << s;
            EXPECT_EQ(loco101Statics.parts[s], nullptr) << s;
            continue;
        }
        ASSERT_NE(part, nullptr) << s;
        ASSERT_NE(loco101Statics.parts[s], nullptr) << s;
        // Each part buffer is sized at 32 bytes per vertex, so a part of 12 vertices needs a
        // 384-byte buffer.
        EXPECT_EQ(loco101Statics.parts[s]->GetLength(), static_cast<UINT>(part->vertices) * 32u) << s;
        total += part->vertices;
    }
    EXPECT_EQ(total, 1778);
}

TEST_F(BuildLoco101Test, EveryPartWritesExactlyItsVertexCount)
{
    // Builds every part of the three groups in memory alone, with no device, into an array sized
    // to its stated count.
    for (auto group : {Loco101RunningGearParts(), Loco101BodyParts(), Loco101FittingParts()})
        for (const Loco101Part& part : group) {
            std::vector<SceneVertex> out(static_cast<size_t>(part.vertices));
            MeshWriter writer(out.data(), part.vertices);
            part.build(writer);
            EXPECT_EQ(writer.Written(), part.vertices) << part.slot;
        }
}

TEST_F(BuildLoco101Test, TextureFallsBackToDdsAndFailsWithoutEither)
{
    // With the .tex copy gone only the .dds file remains, so success here proves the fallback.
    std::filesystem::remove("Loco101a.tex");
    CopyTexture("Loco101a", ".dds");
    ASSERT_EQ(BuildLoco101(device, sound), S_OK);
    EXPECT_NE(loco101Statics.texture, nullptr);
    ReleaseLoco101();
    EXPECT_TRUE(NothingHeld());

    std::filesystem::remove("Loco101a.dds");
    // Resets the call record so that the count below covers only the failing build.
    ClearRecordedCalls(device);
    EXPECT_EQ(BuildLoco101(device, sound), ERR_MEDIA_LOAD);
    // No vertex buffer is made at all, because the texture load fails before any smoke or part
    // buffer. The sounds are made before the texture and stay held until release.
    EXPECT_EQ(CountCalls(device, "CreateVertexBuffer"), 0);
    for (const Loco101Instance& loco : loco101Statics.instances)
        for (IDirectSoundBuffer8* s : InstanceSounds(loco)) EXPECT_NE(s, nullptr);
}

TEST_F(BuildLoco101Test, FailedBufferCreationStopsTheBuild)
{
    FailVertexBufferCreations(device, 1);
    EXPECT_EQ(BuildLoco101(device, sound), E_OUTOFMEMORY);
    // The failed call leaves neither the first smoke buffer nor the first part slot set.
    EXPECT_EQ(loco101Statics.instances[0].smokeBuffer, nullptr);
    EXPECT_EQ(loco101Statics.parts[0], nullptr);
    ReleaseLoco101();
    EXPECT_TRUE(NothingHeld());
}

TEST_F(BuildLoco101Test, RebuildSilencesTheHornsAndKeepsTheTrackPoints)
{
    ASSERT_EQ(BuildLoco101(device, sound), S_OK);
    // A reference into the static pool, so it still reads instance 0 after the release and the
    // rebuild.
    Loco101Instance& loco = loco101Statics.instances[0];
    loco.horn1Volume = 0;
    loco.brake1Volume = -500;
    loco.placements[3].section = 777;
    loco.jointCounters[2] = 3;
    ReleaseLoco101();
    ASSERT_EQ(BuildLoco101(device, sound), S_OK);
    EXPECT_EQ(loco.horn1Volume, SILENT);
    EXPECT_EQ(loco.brake1Volume, SILENT);
    // Release and rebuild reset the horn and brake volumes but keep the placements and joint
    // counters.
    EXPECT_EQ(loco.placements[3].section, 777);
    EXPECT_EQ(loco.jointCounters[2], 3);
}

class BuildLoco101WithoutHorn2 : public Loco101Device {
protected:
    // Keeps the horn2 wave out of the demo resources that the fixture installs.
    std::set<std::string> LeftOutResources() const override { return {"horn2"}; }
};

TEST_F(BuildLoco101WithoutHorn2, MissingWaveStopsTheBuildAndReleaseFreesWhatWasMade)
{
    EXPECT_EQ(BuildLoco101(device, sound), E_FAIL);
    const Loco101Instance& first = loco101Statics.instances[0];
    EXPECT_NE(first.trackSound1, nullptr);
    EXPECT_NE(first.trackSound2, nullptr);
    EXPECT_NE(first.horn1Sound, nullptr);
    EXPECT_EQ(first.horn2Sound, nullptr);
    // Instance 0 got its first three sounds, instance 1 got none and no texture was loaded, so the
    // build stops at the first missing wave.
    EXPECT_EQ(loco101Statics.instances[1].trackSound1, nullptr);
    EXPECT_EQ(loco101Statics.texture, nullptr);

    ReleaseLoco101();
    EXPECT_TRUE(NothingHeld());
    ReleaseLoco101();  // a second release finds nothing to free
    EXPECT_TRUE(NothingHeld());
}
