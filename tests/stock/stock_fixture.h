// The rolling-stock tests: a recording device, a loopback sound device, the
// program's resources and a working folder holding the seven rolling-stock
// textures; every type is released after each test.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "tests/common/device_fixture.h"
#include "vehicles/stock/stock.h"
#include "vehicles/stock/stock_type.h"

using namespace rolling_stock;

class StockDevice : public DeviceFolderTest {
protected:
    StockDevice() : DeviceFolderTest("stock", Textures(), true) {}
    void SetUp() override
    {
        std::memset(stockStatics, 0, sizeof stockStatics);
        DeviceFolderTest::SetUp();
    }
    void TearDown() override
    {
        for (int t = STOCK_TYPE_COUNT - 1; t >= 0; --t) ReleaseStockType(t);
        DeviceFolderTest::TearDown();
    }

private:
    static std::vector<std::string> Textures()
    {
        std::vector<std::string> names;
        for (const StockType& type : STOCK_TYPES) names.push_back(type.textureName);
        return names;
    }
};

// The first rolling-stock type built on the devices.
using Stock001Built = BuiltVehicleTest<StockDevice, BuildStock001, VEHICLE_STOCK001>;
