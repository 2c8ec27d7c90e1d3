// A recording device and a working folder holding the diesel cab's texture,
// for the cab's tests; the cab is released after each test.  Draws are told
// apart by the buffer they drew from.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d8.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "tests/platform/d3d8_test_support.h"
#include "vehicles/diesel/cab101_view.h"
#include "vehicles/diesel/cab101_view_parts.h"

class Cab101Device : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallProgramResources();
        previous_ = std::filesystem::current_path();
        char dir[] = "/tmp/varnhold-cab101-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        folder_ = dir;
        std::filesystem::current_path(folder_);
        CopyTexture(".tex");

        SelectDeviceBackEnd(DeviceBackEnd::Recording);
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        D3DPRESENT_PARAMETERS p = WindowParameters(640, 480);
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &device), S_OK);
    }
    void TearDown() override
    {
        ReleaseCab101View();
        if (device) device->Release();
        if (d3d) d3d->Release();
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // "cab101a" of the demo data set under the given extension (the loader
    // reads the content, not the name).
    static void CopyTexture(const char* extension)
    {
        const std::filesystem::path source = std::filesystem::path(VARNHOLD_BINARY_DIR) / "run" / "cab101a.tex";
        std::filesystem::copy_file(source, std::string("cab101a") + extension,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The vertices a slot's buffer holds now.
    static std::vector<SceneVertex> Vertices(int array, int slot)
    {
        IDirect3DVertexBuffer8* b = Cab101Buffers(array)[slot];
        if (!b) return {};
        BYTE* data = nullptr;
        b->Lock(0, 0, &data, 0);
        std::vector<SceneVertex> v(b->GetLength() / sizeof(SceneVertex));
        std::memcpy(v.data(), data, b->GetLength());
        b->Unlock();
        return v;
    }

    // (array, slot) of the buffer a draw used, or (-1, -1).
    static std::pair<int, int> SlotOf(const RecordedCall& call)
    {
        for (int a = 0; a < CAB101_ARRAYS; ++a)
            for (int s = 0; s < CAB101_SLOTS; ++s)
                if (Cab101Buffers(a)[s] && Cab101Buffers(a)[s] == call.stream) return {a, s};
        return {-1, -1};
    }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};
