// A recording device, a loopback sound device, the demo data set's
// resources and a working folder holding the locomotive's texture, for the
// diesel locomotive's tests; the module is released after each test.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "platform/test_hooks.h"
#include "tests/common/demo_data.h"
#include "tests/platform/d3d8_test_support.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_state.h"

class Loco101Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&loco101Statics.instances, 0, sizeof loco101Statics.instances);
        loco101Statics.smokeCount = 0;
        resources_ = std::make_unique<DemoResources>(LeftOutResources());
        previous_ = std::filesystem::current_path();
        char dir[] = "/tmp/varnhold-diesel-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        folder_ = dir;
        std::filesystem::current_path(folder_);
        CopyTexture(".tex");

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
        ReleaseLoco101();
        if (sound) sound->Release();
        if (device) device->Release();
        if (d3d) d3d->Release();
        SelectSoundBackEnd(SoundBackEnd::Default);
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
        resources_.reset();
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Wave resources a test leaves out of the demo set.
    virtual std::set<std::string> LeftOutResources() const { return {}; }

    // The demo texture "Loco101a" under the given extension (the loader
    // reads the content, not the name).
    static void CopyTexture(const char* extension)
    {
        std::filesystem::copy_file(DemoRunFolder() / "Loco101a.tex", std::string("Loco101a") + extension,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    IDirectSound8* sound = nullptr;

private:
    std::unique_ptr<DemoResources> resources_;
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
