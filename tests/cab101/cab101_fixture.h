// The diesel cab's tests: a recording device and a working folder holding
// the cab's texture; the cab is released after each test.
#pragma once

#include <vector>

#include "tests/cab101/cab101_extents.h"
#include "tests/common/cab_device.h"
#include "vehicles/diesel/cab101_view.h"
#include "vehicles/diesel/cab101_view_parts.h"

inline const CabModule CAB101_MODULE = {
    "cab101",
    {"cab101a"},
    1,
    CAB101_ARRAYS,
    CAB101_SLOTS,
    BuildCab101View,
    ReleaseCab101View,
    [](int array, int slot) { return Cab101Buffers(array)[slot]; },
    [] { return cab101Statics.cab101Texture != nullptr ? 1 : 0; },
    [] {
        std::vector<CabSlotSize> built;
        for (const Cab101SlotExtent& e : CAB101_SLOT_EXTENTS) built.push_back({e.array, e.slot, e.vertices});
        return built;
    },
};

class Cab101Device : public CabDeviceTest {
protected:
    Cab101Device() : CabDeviceTest(CAB101_MODULE) {}
};
