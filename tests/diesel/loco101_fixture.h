// The diesel locomotive's tests: a recording device, a loopback sound
// device, the demo data set's resources and a working folder holding the
// locomotive's texture; the module is released after each test.
#pragma once

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "tests/common/demo_data.h"
#include "tests/common/device_fixture.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_state.h"

class Loco101Device : public DeviceFolderTest {
protected:
    Loco101Device() : DeviceFolderTest("diesel", {"Loco101a"}, true) {}
    void SetUp() override
    {
        std::memset(&loco101Statics.instances, 0, sizeof loco101Statics.instances);
        loco101Statics.smokeCount = 0;
        DeviceFolderTest::SetUp();
    }
    void TearDown() override
    {
        ReleaseLoco101();
        DeviceFolderTest::TearDown();
        resources_.reset();
    }

    void InstallResources() override { resources_ = std::make_unique<DemoResources>(LeftOutResources()); }
    // Wave resources a test leaves out of the demo set.
    virtual std::set<std::string> LeftOutResources() const { return {}; }

private:
    std::unique_ptr<DemoResources> resources_;
};

// The locomotive built on the devices.
using Loco101Built = BuiltVehicleTest<Loco101Device, BuildLoco101, VEHICLE_LOCO101>;
