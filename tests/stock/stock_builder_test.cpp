/*
 * Tests that each rolling-stock type's build function creates its vertex buffers, texture and
 * click-sound pool on the recording and loopback devices, and that its release function frees
 * them. BUILD and RELEASE index the seven types by zero-based number, the same index used for
 * stockStatics and STOCK_TYPES. The cases check the order and byte length of CreateVertexBuffer
 * calls, the texture fallback and failure codes, what is left after a sound or buffer creation
 * fails, and that release keeps lane and brake-volume state. NothingHeld is the shared check after
 * a release.
 */
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "core/result_codes.h"
#include "tests/common/sound_buffer_probe.h"
#include "tests/stock/stock_fixture.h"

using namespace rolling_stock;

namespace {

using BuildFunction = HRESULT (*)(IDirect3DDevice8*, IDirectSound8*);
// Entry t builds type t+1, so this order must match stockStatics and STOCK_TYPES; RELEASE follows
// the same order.
constexpr BuildFunction BUILD[STOCK_TYPE_COUNT] = {BuildStock001, BuildStock002, BuildStock003, BuildStock004,
                                                   BuildStock005, BuildStock006, BuildStock007};
using ReleaseFunction = void (*)();
constexpr ReleaseFunction RELEASE[STOCK_TYPE_COUNT] = {ReleaseStock001, ReleaseStock002, ReleaseStock003,
                                                       ReleaseStock004, ReleaseStock005, ReleaseStock006,
                                                       ReleaseStock007};

// True only when type t holds no click sound in any pool entry, no vertex buffer in any slot and
// no texture; it is used after releases, including releases of partial builds.
bool NothingHeld(int t)
{
    const StockStatics& st = stockStatics[t];
    for (int i = 0; i < STOCK_MAX_POOL; ++i)
        if (st.trackSound1[i] || st.trackSound2[i]) return false;
    for (IDirect3DVertexBuffer8* b : st.stockVertexBuffers)
        if (b) return false;
    return st.stockTexture == nullptr;
}

}  // namespace

using BuildStock = StockDevice;

TEST_F(BuildStock, EveryTypeBuildsItsSlotsInAscendingOrderWithSilentClicks)
{
    for (int t = 0; t < STOCK_TYPE_COUNT; ++t) {
        SCOPED_TRACE(testing::Message() << "type " << t + 1);
        // Clears the call log so the lengths gathered below come from this type's build alone.
        ClearRecordedCalls(device);
        ASSERT_EQ(BUILD[t](device, sound), S_OK);
        const StockStatics& st = stockStatics[t];
        const std::vector<StockSlot> slots = StockModelSlots(t);

        // Buffers are created in slot order, each of its vertices' size.
        std::vector<uint64_t> lengths;
        // The first argument of CreateVertexBuffer is the length in bytes, taken in call order so
        // it can be matched slot by slot.
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "CreateVertexBuffer") lengths.push_back(c.args[0]);
        ASSERT_EQ(lengths.size(), slots.size());
        bool built[STOCK_MAX_SLOTS] = {};
        for (size_t k = 0; k < slots.size(); ++k) {
            if (k > 0) {
                EXPECT_LT(slots[k - 1].slot, slots[k].slot);
            }
            // Each vertex takes 32 bytes, so a slot of 50 vertices needs a 1600-byte buffer; the
            // created buffer must report the same length.
            EXPECT_EQ(lengths[k], static_cast<uint64_t>(slots[k].vertices) * 32u) << slots[k].slot;
            built[slots[k].slot] = true;
            IDirect3DVertexBuffer8* b = st.stockVertexBuffers[slots[k].slot];
            ASSERT_NE(b, nullptr) << slots[k].slot;
            EXPECT_EQ(b->GetLength(), static_cast<UINT>(slots[k].vertices) * 32u);
        }
        // A slot missing from StockModelSlots must stay null, so a build never fills any slot
        // outside that list.
        for (int s = 0; s < STOCK_MAX_SLOTS; ++s)
            if (!built[s]) {
                EXPECT_EQ(st.stockVertexBuffers[s], nullptr) << s;
            }
        // Both shadow slots must be among the built ones.
        EXPECT_TRUE(built[STOCK_TYPES[t].shadowQuadSlot]);
        EXPECT_TRUE(built[STOCK_TYPES[t].shadowStripSlot]);

        EXPECT_NE(st.stockTexture, nullptr);
        // Pool entries below the type's pool size hold both click buffers, and those above hold
        // none; -10000 is DirectSound's minimum volume, so every click starts silent and stopped,
        // and the brake volumes start silent too.
        for (int i = 0; i < STOCK_MAX_POOL; ++i) {
            const bool inPool = i < STOCK_TYPES[t].pool;
            for (IDirectSoundBuffer8* b : {st.trackSound1[i], st.trackSound2[i]}) {
                ASSERT_EQ(b != nullptr, inPool) << i;
                if (!b) continue;
                EXPECT_EQ(BufferVolume(b), -10000);
                EXPECT_FALSE(BufferPlaying(b));
            }
            if (inPool) {
                EXPECT_EQ(st.brake1Volume[i], -10000);
                EXPECT_EQ(st.brake2Volume[i], -10000);
            }
        }
    }
}

TEST_F(BuildStock, CommonWheelAndBogieSlots)
{
    // Type 6 is used because it carries both the common wheel slots and the long types' bogie
    // side.
    ASSERT_EQ(BuildStock006(device, sound), S_OK);
    IDirect3DVertexBuffer8* const* slots = stockStatics[5].stockVertexBuffers;

    // The tread and flange rings close on their first pair.
    for (int s : {3, 4}) {
        // Each ring has 50 vertices, and vertices 48 and 49 repeat vertices 0 and 1 in y and z so
        // the strip closes.
        const std::vector<SceneVertex> v = RecordingDevice::Vertices(slots[s]);
        ASSERT_EQ(v.size(), 50u);
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(v[48 + k].y, v[k].y, 1e-6f) << s;
            EXPECT_NEAR(v[48 + k].z, v[k].z, 1e-6f) << s;
        }
        // Vertex 13's distance from the axle in the y-z plane gives the radius: 0.0434 for the
        // tread and 0.0489 for the flange.
        EXPECT_NEAR(std::hypot(v[13].y, v[13].z), s == 3 ? 0.0434f : 0.0489f, 1e-6f);
    }
    // The outer face looks out along -x; its texture follows the long types' map.
    const std::vector<SceneVertex> face = RecordingDevice::Vertices(slots[0]);
    EXPECT_EQ(face[0].x, -0.0106f);
    EXPECT_EQ(face[0].nx, -1.0f);
    EXPECT_EQ(face[0].y, -0.0444f);
    EXPECT_EQ(face[1].y, 0.0444f);
    EXPECT_EQ(face[0].u, 0.7959f);
    EXPECT_EQ(face[0].v, 0.7969f);  // the lower vertices
    EXPECT_EQ(face[3].u, 0.8574f);
    EXPECT_EQ(face[3].v, 0.6738f);
    // The long types' bogie sides; the inner wheel face, the frame and the
    // shadow pair take no sun light.
    const std::vector<SceneVertex> side = RecordingDevice::Vertices(slots[7]);
    EXPECT_EQ(side[0].x, 0.085f);
    EXPECT_EQ(side[0].y, 0.0041f);
    EXPECT_EQ(side[0].z, -0.158f);
    // Zero normals in slots 1, 5, 8 and 41 leave these faces unlit.
    for (int s : {1, 5, 8, 41})
        for (const SceneVertex& v : RecordingDevice::Vertices(slots[s])) EXPECT_EQ(v.nx * v.nx + v.ny * v.ny + v.nz * v.nz, 0.0f) << s;
    // Every vertex of slot 41 samples one texel.
    for (const SceneVertex& v : RecordingDevice::Vertices(slots[41])) {
        EXPECT_EQ(v.u, 0.996f);
        EXPECT_EQ(v.v, 0.9766f);
    }
}

TEST_F(BuildStock, TextureFallsBackToDdsAndElseFailsAsMissingMedia)
{
    // With the .tex file gone, only the .dds copy can supply type 1's texture.
    std::filesystem::remove("stoc001.tex");
    CopyTexture("stoc001", ".dds");
    ASSERT_EQ(BuildStock001(device, sound), S_OK);
    EXPECT_NE(stockStatics[0].stockTexture, nullptr);

    // Every type, the van (type 4) included, fails as missing media, whether
    // the file is missing or cannot be decoded.
    for (int t = 1; t < STOCK_TYPE_COUNT; ++t) {
        SCOPED_TRACE(testing::Message() << "type " << t + 1);
        const std::string name = STOCK_TYPES[t].textureName;
        // Odd types lose the file and even types get undecodable bytes, so both failure paths are
        // covered.
        if (t % 2) {
            std::filesystem::remove(name + ".tex");
        } else {
            std::ofstream(name + ".tex", std::ios::binary | std::ios::trunc) << "not an image at all";
        }
        EXPECT_EQ(BUILD[t](device, sound), ERR_MEDIA_LOAD);
        EXPECT_EQ(stockStatics[t].stockTexture, nullptr);
        // The last pool entry's second sound exists while slot 0 is empty, so sounds are made
        // before the texture fails and no vertex buffer is made after it.
        EXPECT_NE(stockStatics[t].trackSound2[STOCK_TYPES[t].pool - 1], nullptr);
        EXPECT_EQ(stockStatics[t].stockVertexBuffers[0], nullptr);
        // Release must free the sounds that the failed build left behind.
        RELEASE[t]();
        EXPECT_TRUE(NothingHeld(t));
    }
}

TEST_F(BuildStock, MissingClickSoundStopsTheBuildAndReleaseFreesWhatWasMade)
{
    const ResourceEntry* e = FindProgramResource("WAVE", "tracksound1");
    ASSERT_NE(e, nullptr);
    // The resource table now holds only tracksound1, so the lookup for the second click sound
    // fails.
    std::vector<ResourceEntry> table = {*e};
    SetResourceTable(table.data(), table.size());

    // The build stops at the first pool entry: its first sound exists, and neither its second
    // sound nor any later entry was made.
    EXPECT_EQ(BuildStock004(device, sound), E_FAIL);
    const StockStatics& st = stockStatics[3];
    EXPECT_NE(st.trackSound1[0], nullptr);
    EXPECT_EQ(st.trackSound2[0], nullptr);
    EXPECT_EQ(st.trackSound1[1], nullptr);
    // The first five brake volumes are already silenced when the sound load fails.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(st.brake1Volume[i], -10000);
    ReleaseStock004();
    EXPECT_TRUE(NothingHeld(3));
    ReleaseStock004();  // a second release finds nothing to free
    EXPECT_TRUE(NothingHeld(3));
}

TEST_F(BuildStock, FailedBufferCreationReportsOutOfMemoryAndKeepsWhatCameBefore)
{
    // The first vertex buffer creation fails, after the texture has loaded.
    FailVertexBufferCreations(device, 1);
    EXPECT_EQ(BuildStock007(device, sound), E_OUTOFMEMORY);
    EXPECT_NE(stockStatics[6].stockTexture, nullptr);
    EXPECT_EQ(stockStatics[6].stockVertexBuffers[0], nullptr);
    ReleaseStock007();
    EXPECT_TRUE(NothingHeld(6));

    // A rebuild after the release holds everything again.
    ASSERT_EQ(BuildStock007(device, sound), S_OK);
    EXPECT_NE(stockStatics[6].stockVertexBuffers[41], nullptr);
}

TEST_F(BuildStock, ReleaseBeforeAnyBuildAndReleaseKeepsTheLaneState)
{
    // Releasing each type on zeroed statics, before any build, must find nothing to free and must
    // not fail.
    for (ReleaseFunction release : RELEASE) release();
    stockStatics[1].placements[2][3].lane = 4;
    ASSERT_EQ(BuildStock002(device, sound), S_OK);
    // Release frees resources only: the lane of a placement and a brake volume set by hand must
    // keep their values.
    stockStatics[1].brake1Volume[2] = -4000;
    ReleaseStock002();
    EXPECT_TRUE(NothingHeld(1));
    EXPECT_EQ(stockStatics[1].placements[2][3].lane, 4);
    EXPECT_EQ(stockStatics[1].brake1Volume[2], -4000);
}
