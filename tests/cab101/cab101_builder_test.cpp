/*
 * Checks what BuildCab101View leaves on the recording device: which vertex-buffer slots of the
 * cab's three arrays are filled, that each buffer holds 32 bytes per vertex of its part, that
 * every slot matches its stated extents and primitive, and how the texture load falls back and
 * fails.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "core/result_codes.h"
#include "tests/cab101/cab101_extents.h"
#include "tests/cab101/cab101_fixture.h"

using BuildCab101Test = Cab101Device;

TEST_F(BuildCab101Test, FillsTheTextureAndExactlyTheUsedSlotsWithTheirVertexCounts)
{
    ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    EXPECT_NE(cab101Statics.cab101Texture, nullptr);

    // Slots fill from 0 up to lastSlot with no gaps. The assert below fails both for a null slot
    // inside that range and for a buffer past it.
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
            // Each vertex takes 32 bytes, so shell slot 11's 34 vertices give the 1088 checked at
            // the end.
            EXPECT_EQ(b->GetLength(), static_cast<UINT>(part->vertices) * 32u) << a << " " << s;
            vertices += part->vertices;
            ++buffers;
        }
        EXPECT_EQ(vertices, expectedVertices[a]) << a;
        total += vertices;
    }
    // 141 = 64 + 60 + 17 filled slots, and 2033 = 986 + 700 + 347 vertices.
    EXPECT_EQ(buffers, 141);
    EXPECT_EQ(total, 2033);
    EXPECT_EQ(Cab101Buffers(CAB101_SHELL)[11]->GetLength(), 1088u);
}

TEST_F(BuildCab101Test, EverySlotHoldsItsPrimitiveAndExtents)
{
    ASSERT_EQ(BuildCab101View(device, nullptr), S_OK);
    int checked = 0;
    for (const Cab101SlotExtent& e : CAB101_SLOT_EXTENTS) {
        const Cab101Part* part = FindCab101Part(e.array, e.slot);
        const std::string where = "array " + std::to_string(e.array) + " slot " + std::to_string(e.slot);
        // A missing part is passed as -1 vertices so the helper fails, and the guard stops the
        // test before part is dereferenced on the next line.
        ASSERT_NO_FATAL_FAILURE(ExpectStatedSlot(e.array, e.slot, part ? part->vertices : -1, e.vertices, e.range, where));
        EXPECT_EQ(part->primitive == PART_FAN, e.fan) << where;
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

    // With neither file present the build returns ERR_MEDIA_LOAD. No CreateVertexBuffer call is
    // recorded, so the texture is loaded before any buffer is made.
    std::filesystem::remove("cab101a.dds");
    ClearRecordedCalls(device);
    EXPECT_EQ(BuildCab101View(device, nullptr), static_cast<HRESULT>(ERR_MEDIA_LOAD));
    EXPECT_TRUE(NothingHeld());
    for (const RecordedCall& c : RecordedCalls(device)) EXPECT_NE(c.name, "CreateVertexBuffer");
}
