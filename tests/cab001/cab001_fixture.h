// The steam cab's tests: a recording device and a working folder holding
// the cab's four textures; the cab is released after each test.
#pragma once

#include <vector>

#include "tests/common/cab_device.h"
#include "vehicles/steam/cab001_view.h"
#include "vehicles/steam/cab001_view_state.h"

inline const CabModule CAB001_MODULE = {
    "cab001",
    {"cab001a", "cab001b", "cab001c", "cab001d"},
    CAB001_TEXTURES,
    CAB001_GROUPS,
    CAB001_SLOTS,
    BuildCab001View,
    ReleaseCab001View,
    [](int group, int slot) { return cab001Statics.buffers[group][slot]; },
    [] {
        int held = 0;
        for (IDirect3DTexture8* t : cab001Statics.textures) held += t != nullptr;
        return held;
    },
    [] {
        std::vector<CabSlotSize> built;
        for (int g = 0; g < CAB001_GROUPS; ++g)
            for (const Cab001MeshSlot& s : Cab001MeshTable(g)) built.push_back({g, s.slot, s.allocated});
        return built;
    },
};

class Cab001Device : public CabDeviceTest {
protected:
    Cab001Device() : CabDeviceTest(CAB001_MODULE) {}
};
