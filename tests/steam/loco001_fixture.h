// The steam locomotive's tests: a recording device, a loopback sound device,
// the program's resources and a working folder holding the locomotive's
// four textures; the module is released after each test.
#pragma once

#include "tests/common/device_fixture.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"

class Loco001Device : public DeviceFolderTest {
protected:
    Loco001Device() : DeviceFolderTest("steam", {"loco001a", "loco001b", "loco001c", "loco001d"}, true) {}
    void TearDown() override
    {
        ReleaseLoco001();
        DeviceFolderTest::TearDown();
    }
};

// The locomotive built on the devices.
using Loco001Built = BuiltVehicleTest<Loco001Device, BuildLoco001, VEHICLE_LOCO001>;
