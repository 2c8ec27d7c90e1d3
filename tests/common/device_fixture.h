// For the tests of a vehicle or cab module: a recording device (640 x 480
// with a depth buffer), a loopback sound device if asked for, the
// program's resources and a fresh working folder holding the module's demo
// textures.  A module's fixture names its textures and releases the module
// in its TearDown before calling this one's.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "route/track_pose.h"
#include "tests/common/demo_data.h"
#include "tests/common/recording_device.h"
#include "tests/common/temp_folder.h"
#include "tests/platform/d3d8_test_support.h"
#include "trains/train_state.h"
#include "trains/vehicle_state.h"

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
        folder_.emplace("varnhold-" + module_);
        ASSERT_FALSE(folder_->Path().empty());
        std::filesystem::current_path(folder_->Path());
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
        folder_.reset();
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
    std::optional<TempFolder> folder_;
};

// A vehicle module's fixture with the module built on its devices, and
// the records a test drives one of its vehicles with: the train, the
// vehicle (of the module's type) and a camera at CAMERA_SECTION, seeing
// DRAW_DISTANCE sections.
template <typename ModuleDevice, HRESULT (*Build)(IDirect3DDevice8*, IDirectSound8*), int32_t Type>
class BuiltVehicleTest : public ModuleDevice {
protected:
    static constexpr int CAMERA_SECTION = 1000;
    static constexpr int DRAW_DISTANCE = 77;

    void SetUp() override
    {
        ModuleDevice::SetUp();
        ASSERT_EQ(Build(this->device, this->sound), S_OK);
        vehicle.type = Type;
        camera.section = CAMERA_SECTION;
    }

    // Every track point of every instance at the middle of the camera's
    // section, on lane 2.
    template <typename Instances>
    static void PlaceOnCameraSection(Instances& instances)
    {
        for (auto& instance : instances)
            for (VehiclePlacement& p : instance.placements) p = VehiclePlacement{2, 0, 0, 0, CAMERA_SECTION, 0.5f, 0, 0};
    }

    TrainState train{};
    VehicleState vehicle{};
    ViewState camera{};
};
