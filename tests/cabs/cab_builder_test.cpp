// What the steam and the diesel cab builders have in common, over a table
// of the two cabs.
#include <cstring>
#include <vector>

#include "tests/cab001/cab001_fixture.h"
#include "tests/cab101/cab101_fixture.h"

namespace {

class BuildCabView : public CabDeviceTest, public ::testing::WithParamInterface<const CabModule*> {
protected:
    BuildCabView() : CabDeviceTest(*GetParam()) {}
};

}  // namespace

TEST_P(BuildCabView, BuffersAreCreatedInTableOrderWithTheSceneVertexFormat)
{
    ASSERT_EQ(cab.build(device, nullptr), S_OK);
    std::vector<UINT> lengths;
    for (const RecordedCall* c : CallsNamed(device, "CreateVertexBuffer")) {
        EXPECT_EQ(c->args[1], 0u);      // usage
        EXPECT_EQ(c->args[2], 0x112u);  // XYZ | NORMAL | TEX1
        EXPECT_EQ(c->args[3], static_cast<uint64_t>(D3DPOOL_DEFAULT));
        lengths.push_back(static_cast<UINT>(c->args[0]));
    }
    std::vector<UINT> expected;
    for (const CabSlotSize& s : cab.builtSlots()) expected.push_back(static_cast<UINT>(s.vertices) * 32u);
    EXPECT_EQ(lengths, expected);
}

TEST_P(BuildCabView, RefusedBufferReportsOutOfMemoryWithTheTexturesKept)
{
    FailVertexBufferCreations(device, 1);
    EXPECT_EQ(cab.build(device, nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(cab.texturesHeld(), cab.textureCount);
    EXPECT_TRUE(HeldSlots().empty());
    cab.release();
    EXPECT_TRUE(NothingHeld());
}

TEST_P(BuildCabView, RebuildAfterReleaseWritesTheSameVertices)
{
    ASSERT_EQ(cab.build(device, nullptr), S_OK);
    const std::vector<CabSlotSize> slots = cab.builtSlots();
    std::vector<std::vector<SceneVertex>> first;
    for (const CabSlotSize& s : slots) first.push_back(Vertices(s.array, s.slot));
    cab.release();
    ASSERT_EQ(cab.build(device, nullptr), S_OK);
    for (size_t k = 0; k < slots.size(); ++k) {
        const std::vector<SceneVertex> again = Vertices(slots[k].array, slots[k].slot);
        ASSERT_EQ(again.size(), first[k].size());
        EXPECT_EQ(std::memcmp(again.data(), first[k].data(), again.size() * sizeof(SceneVertex)), 0)
            << slots[k].array << " " << slots[k].slot;
    }
}

const CabModule* const CABS[] = {&CAB001_MODULE, &CAB101_MODULE};

INSTANTIATE_TEST_SUITE_P(Cabs, BuildCabView, ::testing::ValuesIn(CABS),
                         [](const ::testing::TestParamInfo<const CabModule*>& info) {
                             return std::string(info.param->name);
                         });
