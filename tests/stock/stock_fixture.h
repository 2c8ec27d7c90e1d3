// A recording device, a loopback sound device, the program's resources and
// a working folder holding the seven rolling-stock textures, for the
// rolling-stock tests; every type is released after each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "tests/platform/d3d8_test_support.h"
#include "vehicles/stock/stock.h"
#include "vehicles/stock/stock_type.h"

using namespace rolling_stock;

class StockDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallProgramResources();
        std::memset(stockStatics, 0, sizeof stockStatics);
        previous_ = std::filesystem::current_path();
        char dir[] = "/tmp/varnhold-stock-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        folder_ = dir;
        std::filesystem::current_path(folder_);
        for (const StockType& type : STOCK_TYPES) CopyTexture(type.textureName, ".tex");

        SelectDeviceBackEnd(DeviceBackEnd::Recording);
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS p = WindowParameters(640, 480);
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &device), S_OK);
        SelectSoundBackEnd(SoundBackEnd::Loopback);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &sound, nullptr), S_OK);
    }
    void TearDown() override
    {
        for (int t = STOCK_TYPE_COUNT - 1; t >= 0; --t) ReleaseStockType(t);
        if (sound) sound->Release();
        if (device) device->Release();
        if (d3d) d3d->Release();
        SelectSoundBackEnd(SoundBackEnd::Default);
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A texture of the demo data set under the given extension (the loader
    // reads the content, not the name).
    static void CopyTexture(const char* name, const char* extension)
    {
        const std::filesystem::path source = std::filesystem::path(VARNHOLD_BINARY_DIR) / "run" / (std::string(name) + ".tex");
        std::filesystem::copy_file(source, std::string(name) + extension,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    IDirectSound8* sound = nullptr;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
