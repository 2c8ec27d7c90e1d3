// What the steam and the diesel cab builders have in common, over a table
// of the two cabs.
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/cab001/cab001_fixture.h"
#include "tests/cab101/cab101_fixture.h"

namespace {

// Runs each test once for every cab module in CABS, with the device fixture built for that module.
class BuildCabView : public CabDeviceTest, public ::testing::WithParamInterface<const CabModule*> {
protected:
    // GetParam is already usable in the constructor, and CabDeviceTest keeps a reference to the
    // module, so the module must outlive the fixture; CABS points at module objects that do.
    BuildCabView() : CabDeviceTest(*GetParam()) {}
};

// A vertex-buffer lock refused at creation step `step`, which fills the
// cab's slot (array, slot).
struct FailedLock {
    const CabModule* cab;
    int step, array, slot;
};
// Lets gtest print a failing case as the cab's name and step rather than as raw bytes.
void PrintTo(const FailedLock& c, std::ostream* os) { *os << c.cab->name << " step " << c.step; }

class BuildCabViewWithAFailedLock : public CabDeviceTest, public ::testing::WithParamInterface<FailedLock> {
protected:
    BuildCabViewWithAFailedLock() : CabDeviceTest(*GetParam().cab) {}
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
    // Each expected length is the slot's vertex count times 32 bytes, the size of an XYZ, NORMAL
    // and TEX1 vertex (eight floats); a 100-vertex slot gives 3200. Comparing whole vectors also
    // checks the count and the creation order.
    for (const CabSlotSize& s : cab.builtSlots()) expected.push_back(static_cast<UINT>(s.vertices) * 32u);
    EXPECT_EQ(lengths, expected);
}

TEST_P(BuildCabView, RefusedBufferReportsOutOfMemoryWithTheTexturesKept)
{
    // Refusing the first buffer creation means no slot may hold a buffer, while the textures
    // loaded before it stay until release.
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
        // A byte comparison, so even equal floats with different bits, such as 0 and -0, count as
        // a change.
        EXPECT_EQ(std::memcmp(again.data(), first[k].data(), again.size() * sizeof(SceneVertex)), 0)
            << slots[k].array << " " << slots[k].slot;
    }
}

TEST_P(BuildCabViewWithAFailedLock, StopsWithTheEarlierSlotsFilledInOrderAndTheEmptyBufferKept)
{
    const FailedLock& c = GetParam();
    // Steps before `step` fill their slots and the failing step's buffer is created but left
    // empty, so step + 1 slots are held. At step 64 that is 65 slots, the last being
    // (CAB101_CONTROLS, 0).
    FailVertexBufferLocks(device, c.step);
    EXPECT_EQ(cab.build(device, nullptr), E_FAIL);
    const std::vector<std::pair<int, int>> held = HeldSlots();
    ASSERT_EQ(held.size(), static_cast<size_t>(c.step + 1));
    EXPECT_EQ(held.back(), std::make_pair(c.array, c.slot));
    cab.release();
    EXPECT_TRUE(NothingHeld());
    cab.release();  // a second release finds nothing
    EXPECT_TRUE(NothingHeld());
}

const CabModule* const CABS[] = {&CAB001_MODULE, &CAB101_MODULE};

// The diesel cab's creation steps: shell 0..63, controls 64..123, furniture
// 124..140.
const FailedLock FAILED_LOCKS[] = {
    {&CAB001_MODULE, 5, CAB_SHELL, 5},
    {&CAB101_MODULE, 0, CAB101_SHELL, 0},
    {&CAB101_MODULE, 63, CAB101_SHELL, 63},
    {&CAB101_MODULE, 64, CAB101_CONTROLS, 0},
    {&CAB101_MODULE, 140, CAB101_FURNITURE, 16},
};

// The cab's name becomes the test name's suffix, so it must be usable as a gtest name.
INSTANTIATE_TEST_SUITE_P(Cabs, BuildCabView, ::testing::ValuesIn(CABS),
                         [](const ::testing::TestParamInfo<const CabModule*>& info) {
                             return std::string(info.param->name);
                         });
INSTANTIATE_TEST_SUITE_P(Cabs, BuildCabViewWithAFailedLock, ::testing::ValuesIn(FAILED_LOCKS),
                         [](const ::testing::TestParamInfo<FailedLock>& info) {
                             // Adds the step, so each failed-lock case gets its own name.
                             return std::string(info.param.cab->name) + "_step" + std::to_string(info.param.step);
                         });
