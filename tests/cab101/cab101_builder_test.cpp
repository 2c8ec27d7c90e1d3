#include <cmath>
#include <cstring>
#include <filesystem>

#include "app/result_codes.h"
#include "tests/cab101/cab101_extents.h"
#include "tests/cab101/cab101_fixture.h"

namespace {

bool NothingHeld()
{
    if (cab101Statics.cab101Texture) return false;
    for (int a = 0; a < CAB101_ARRAYS; ++a)
        for (int s = 0; s < CAB101_SLOTS; ++s)
            if (Cab101Buffers(a)[s]) return false;
    return true;
}

// The slots holding a buffer, in creation order (shell, controls, furniture).
std::vector<std::pair<int, int>> HeldSlots()
{
    std::vector<std::pair<int, int>> held;
    for (int a = 0; a < CAB101_ARRAYS; ++a)
        for (int s = 0; s < CAB101_SLOTS; ++s)
            if (Cab101Buffers(a)[s]) held.emplace_back(a, s);
    return held;
}

}  // namespace

using BuildCab101Test = Cab101Device;

TEST_F(BuildCab101Test, FillsTheTextureAndExactlyTheUsedSlotsWithTheirVertexCounts)
{
    ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    EXPECT_NE(cab101Statics.cab101Texture, nullptr);

    const int lastSlot[CAB101_ARRAYS] = {63, 59, 16};
    const int expectedVertices[CAB101_ARRAYS] = {986, 700, 347};
    int buffers = 0, total = 0;
    for (int a = 0; a < CAB101_ARRAYS; ++a) {
        int vertices = 0;
        for (int s = 0; s < CAB101_SLOTS; ++s) {
            IDirect3DVertexBuffer8* b = Cab101Buffers(a)[s];
            ASSERT_EQ(b != nullptr, s <= lastSlot[a]) << a << " " << s;
            if (!b) continue;
            const Cab101Part* part = FindCab101Part(a, s);
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(b->GetLength(), static_cast<UINT>(part->vertices) * 32u) << a << " " << s;
            vertices += part->vertices;
            ++buffers;
        }
        EXPECT_EQ(vertices, expectedVertices[a]) << a;
        total += vertices;
    }
    EXPECT_EQ(buffers, 141);
    EXPECT_EQ(total, 2033);
    EXPECT_EQ(Cab101Buffers(CAB101_SHELL)[11]->GetLength(), 1088u);
}

TEST_F(BuildCab101Test, BuffersAreCreatedShellFirstThenControlsThenFurniture)
{
    ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    std::vector<UINT> lengths;
    for (const RecordedCall& c : RecordedCalls(device))
        if (c.name == "CreateVertexBuffer") {
            EXPECT_EQ(c.args[1], 0u);      // usage
            EXPECT_EQ(c.args[2], 0x112u);  // XYZ | NORMAL | TEX1
            EXPECT_EQ(c.args[3], static_cast<uint64_t>(D3DPOOL_DEFAULT));
            lengths.push_back(static_cast<UINT>(c.args[0]));
        }
    std::vector<UINT> expected;
    for (const Cab101SlotExtent& e : CAB101_SLOT_EXTENTS) expected.push_back(static_cast<UINT>(e.vertices) * 32u);
    EXPECT_EQ(lengths, expected);
}

TEST_F(BuildCab101Test, EverySlotHoldsItsPrimitiveAndExtents)
{
    ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    constexpr float TOLERANCE = 0.00006f;  // the stated extents are rounded to four places
    int checked = 0;
    for (const Cab101SlotExtent& e : CAB101_SLOT_EXTENTS) {
        const Cab101Part* part = FindCab101Part(e.array, e.slot);
        ASSERT_NE(part, nullptr) << e.array << " " << e.slot;
        EXPECT_EQ(part->vertices, e.vertices) << e.array << " " << e.slot;
        EXPECT_EQ(part->primitive == PART_FAN, e.fan) << e.array << " " << e.slot;
        const std::vector<SceneVertex> all = Vertices(e.array, e.slot);
        float lo[5] = {1e9f, 1e9f, 1e9f, 1e9f, 1e9f}, hi[5] = {-1e9f, -1e9f, -1e9f, -1e9f, -1e9f};
        for (const SceneVertex& v : all) {
            const float f[5] = {v.x, v.y, v.z, v.u, v.v};
            for (int k = 0; k < 5; ++k) {
                lo[k] = std::fmin(lo[k], f[k]);
                hi[k] = std::fmax(hi[k], f[k]);
            }
        }
        for (int k = 0; k < 5; ++k) {
            if (std::isnan(e.range[2 * k])) continue;
            EXPECT_NEAR(lo[k], e.range[2 * k], TOLERANCE) << "array " << e.array << " slot " << e.slot << " axis " << k;
            EXPECT_NEAR(hi[k], e.range[2 * k + 1], TOLERANCE) << "array " << e.array << " slot " << e.slot << " axis " << k;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 141);
}

TEST_F(BuildCab101Test, TextureFallsBackToDdsAndAMissingOneStopsBeforeAnyBuffer)
{
    std::filesystem::rename("cab101a.tex", "cab101a.dds");
    ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    EXPECT_NE(cab101Statics.cab101Texture, nullptr);
    ReleaseCab101View();

    std::filesystem::remove("cab101a.dds");
    ClearRecordedCalls(device);
    EXPECT_EQ(BuildCab101View(device, nullptr), static_cast<HRESULT>(ERR_MEDIA_LOAD));
    EXPECT_TRUE(NothingHeld());
    for (const RecordedCall& c : RecordedCalls(device)) EXPECT_NE(c.name, "CreateVertexBuffer");
}

TEST_F(BuildCab101Test, RefusedBufferReportsOutOfMemoryWithTheTextureKept)
{
    FailVertexBufferCreations(device, 1);
    EXPECT_EQ(BuildCab101View(device, nullptr), E_OUTOFMEMORY);
    EXPECT_NE(cab101Statics.cab101Texture, nullptr);
    EXPECT_TRUE(HeldSlots().empty());
    ReleaseCab101View();
    EXPECT_TRUE(NothingHeld());
}

TEST_F(BuildCab101Test, FailedLockStopsWithTheEarlierSlotsFilledInOrderAndTheEmptyBufferKept)
{
    // Creation steps: shell 0..63, controls 64..123, furniture 124..140.
    struct Case {
        int step, array, slot;
    };
    for (const Case& c : {Case{0, CAB101_SHELL, 0}, Case{63, CAB101_SHELL, 63}, Case{64, CAB101_CONTROLS, 0},
                          Case{140, CAB101_FURNITURE, 16}}) {
        FailVertexBufferLocks(device, c.step);
        EXPECT_EQ(BuildCab101View(device, nullptr), E_FAIL) << c.step;
        const std::vector<std::pair<int, int>> held = HeldSlots();
        ASSERT_EQ(held.size(), static_cast<size_t>(c.step + 1));
        EXPECT_EQ(held.back(), std::make_pair(c.array, c.slot));
        ReleaseCab101View();
        EXPECT_TRUE(NothingHeld());
        ReleaseCab101View();  // a second release finds nothing
        EXPECT_TRUE(NothingHeld());
    }
}

TEST_F(BuildCab101Test, RebuildAfterReleaseWritesTheSameVertices)
{
    ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    std::vector<std::vector<SceneVertex>> first;
    for (const Cab101SlotExtent& e : CAB101_SLOT_EXTENTS) first.push_back(Vertices(e.array, e.slot));
    ReleaseCab101View();
    ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    size_t k = 0;
    for (const Cab101SlotExtent& e : CAB101_SLOT_EXTENTS) {
        const std::vector<SceneVertex> again = Vertices(e.array, e.slot);
        ASSERT_EQ(again.size(), first[k].size());
        EXPECT_EQ(std::memcmp(again.data(), first[k].data(), again.size() * sizeof(SceneVertex)), 0)
            << e.array << " " << e.slot;
        ++k;
    }
}
