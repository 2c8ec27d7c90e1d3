// For the tests of a vehicle or cab module: a recording device (640 x 480
// with a depth buffer), a loopback sound device if asked for, the
// program's resources and a fresh working folder holding the module's demo
// textures.  A module's fixture names its textures and releases the module
// in its TearDown before calling this one's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "tests/common/demo_data.h"
#include "tests/common/recording_device.h"
#include "tests/platform/d3d8_test_support.h"

class DeviceFolderTest : public ::testing::Test {
protected:
    // `module` names the working folder; `textures` are demo texture names
    // without ".tex".
    DeviceFolderTest(std::string module, std::vector<std::string> textures, bool withSound)
        : module_(std::move(module)), textures_(std::move(textures)), withSound_(withSound)
    {
    }

    void SetUp() override
    {
        InstallResources();
        previous_ = std::filesystem::current_path();
        std::string dir = "/tmp/varnhold-" + module_ + "-XXXXXX";
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        folder_ = dir;
        std::filesystem::current_path(folder_);
        for (const std::string& name : textures_) CopyTexture(name.c_str(), ".tex");

        gpu_.emplace(WindowParameters(640, 480), D3DCREATE_SOFTWARE_VERTEXPROCESSING);
        d3d = gpu_->d3d;
        device = gpu_->device;
        ASSERT_NE(d3d, nullptr);
        ASSERT_EQ(gpu_->created, S_OK);
        if (!withSound_) return;
        SelectSoundBackEnd(SoundBackEnd::Loopback);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &sound, nullptr), S_OK);
    }
    void TearDown() override
    {
        if (sound) sound->Release();
        sound = nullptr;
        gpu_.reset();
        d3d = nullptr;
        device = nullptr;
        if (withSound_) SelectSoundBackEnd(SoundBackEnd::Default);
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The resources the module loads from; the first step of SetUp.
    virtual void InstallResources() { InstallProgramResources(); }

    // A texture of the demo data set under the given extension (the loader
    // reads the content, not the name).
    static void CopyTexture(const char* name, const char* extension)
    {
        std::filesystem::copy_file(DemoRunFolder() / (std::string(name) + ".tex"), std::string(name) + extension,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    IDirectSound8* sound = nullptr;  // null unless asked for

private:
    std::string module_;
    std::vector<std::string> textures_;
    bool withSound_;
    std::optional<RecordingDevice> gpu_;
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
