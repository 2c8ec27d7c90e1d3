/*
 * Checks that building the cab001 view loads its four textures and makes one vertex buffer for
 * each slot its mesh table lists, and no buffer for any other slot. Each buffer holds 32 bytes per
 * allocated vertex, and the per-group and total counts are checked too. Other tests check each
 * slot's written count and extents against CAB001_SLOT_EXTENTS, a texture falling back to its .dds
 * file, and a missing texture failing the build with ERR_MEDIA_LOAD before any buffer exists. The
 * last test has a lock fail with E_FAIL while the slots filled before it keep their data.
 */
#include <filesystem>
#include <string>

#include "core/result_codes.h"
#include "tests/cab001/cab001_extents.h"
#include "tests/cab001/cab001_fixture.h"

namespace {

// The slot's table entry, or null.
const Cab001MeshSlot* TableEntry(int group, int slot)
{
    // Scans the group's table in order, and the first entry with this slot number wins. A slot the
    // table does not list gives null, which is how the tests tell which slots should have no
    // buffer.
    for (const Cab001MeshSlot& s : Cab001MeshTable(group))
        if (s.slot == slot) return &s;
    return nullptr;
}

}  // namespace

using BuildCab001Test = Cab001Device;

TEST_F(BuildCab001Test, FillsTheFourTexturesAndExactlyTheUsedSlotsOfEachGroup)
{
    ASSERT_EQ(BuildCab001View(device, nullptr), S_OK);
    for (IDirect3DTexture8* t : cab001Statics.textures) EXPECT_NE(t, nullptr);

    const int expectedSlots[CAB001_GROUPS] = {38, 20, 26, 18, 71};
    const int expectedVertices[CAB001_GROUPS] = {368, 292, 252, 254, 1288};
    int buffers = 0, vertices = 0;
    for (int g = 0; g < CAB001_GROUPS; ++g) {
        int slots = 0, groupVertices = 0;
        for (int s = 0; s < CAB001_SLOTS; ++s) {
            IDirect3DVertexBuffer8* b = cab001Statics.buffers[g][s];
            const Cab001MeshSlot* entry = TableEntry(g, s);
            // A buffer must exist exactly when the table lists the slot; ASSERT stops here because
            // `entry` is dereferenced below.
            ASSERT_EQ(b != nullptr, entry != nullptr) << g << " " << s;
            if (!b) continue;
            // Allocated vertices times 32 bytes, e.g. an entry allocating 4 vertices needs a
            // 128-byte buffer.
            EXPECT_EQ(b->GetLength(), static_cast<UINT>(entry->allocated) * 32u) << g << " " << s;
            ++slots;
            groupVertices += entry->allocated;
        }
        EXPECT_EQ(slots, expectedSlots[g]) << g;
        EXPECT_EQ(groupVertices, expectedVertices[g]) << g;
        buffers += slots;
        vertices += groupVertices;
    }
    // 173 is 38 + 20 + 26 + 18 + 71, and 2454 is 368 + 292 + 252 + 254 + 1288.
    EXPECT_EQ(buffers, 173);
    EXPECT_EQ(vertices, 2454);
    // Only the seat pedestals keep room they do not draw.
    EXPECT_EQ(TableEntry(CAB_FURNITURE, 2)->written, 4);
    EXPECT_EQ(TableEntry(CAB_FURNITURE, 10)->written, 4);
    // Furniture slots 8 and 9 sit between the left seat's slots 2 to 7 and the right seat's 10 to
    // 15, and get no buffer.
    EXPECT_EQ(cab001Statics.buffers[CAB_FURNITURE][8], nullptr);
    EXPECT_EQ(cab001Statics.buffers[CAB_FURNITURE][9], nullptr);
}

TEST_F(BuildCab001Test, EverySlotHoldsItsVertexCountAndExtents)
{
    ASSERT_EQ(BuildCab001View(device, nullptr), S_OK);
    int checked = 0;
    for (const CabSlotExtent& e : CAB001_SLOT_EXTENTS) {
        const Cab001MeshSlot* entry = TableEntry(e.group, e.slot);
        // A slot with no table entry passes -1 as its written count, so ExpectStatedSlot reports
        // it instead of the test dereferencing null.
        ASSERT_NO_FATAL_FAILURE(ExpectStatedSlot(e.group, e.slot, entry ? entry->written : -1, e.vertices, e.range,
                                                 "group " + std::to_string(e.group) + " slot " + std::to_string(e.slot)));
        ++checked;
    }
    // The same count as the buffers built in the test above.
    EXPECT_EQ(checked, 173);
}

TEST_F(BuildCab001Test, TextureFallsBackToDdsAndAMissingOneStopsBeforeAnyBuffer)
{
    // With the .tex file gone and a .dds of the same name copied in, texture 1 must still load.
    std::filesystem::remove("cab001b.tex");
    CopyTexture("cab001b", ".dds");
    ASSERT_EQ(BuildCab001View(device, nullptr), S_OK);
    EXPECT_NE(cab001Statics.textures[1], nullptr);
    ReleaseCab001View();

    std::filesystem::remove("cab001c.tex");
    // With texture c missing, a and b stay loaded until release, c and d stay null, and no slot is
    // held, so textures load before any buffer is made.
    EXPECT_EQ(BuildCab001View(device, nullptr), ERR_MEDIA_LOAD);
    EXPECT_NE(cab001Statics.textures[0], nullptr);
    EXPECT_NE(cab001Statics.textures[1], nullptr);
    EXPECT_EQ(cab001Statics.textures[2], nullptr);
    EXPECT_EQ(cab001Statics.textures[3], nullptr);
    EXPECT_TRUE(HeldSlots().empty());
    ReleaseCab001View();
    // Release also frees the textures loaded before the failure.
    EXPECT_TRUE(NothingHeld());
}

TEST_F(BuildCab001Test, FailedLockKeepsTheSlotsFilledBeforeIt)
{
    FailVertexBufferLocks(device, 5);  // shell slot 5
    EXPECT_EQ(BuildCab001View(device, nullptr), E_FAIL);
    // Shell slot 4 still holds its first u of 0.0977, so the slots filled before the failing lock
    // are not undone.
    EXPECT_EQ(Vertices(CAB_SHELL, 4)[0].u, 0.0977f);
}
