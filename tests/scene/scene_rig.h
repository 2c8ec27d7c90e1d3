// A device (recording, or OpenGL for pictures) and a loopback sound object
// for the scene tests, with the scene resources they build.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/scene_resources.h"
#include "core/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/dsound.h"
#include "platform/test_hooks.h"
#include "tests/common/demo_data.h"
#include "tests/platform/d3d8_test_support.h"

// Owns the Direct3D object, the device, the sound object and the scene; the constructor picks the
// back ends and the destructor frees the scene before the objects that made it, then sets the back
// ends back.
class SceneRig {
public:
    explicit SceneRig(DeviceBackEnd backEnd = DeviceBackEnd::Recording, UINT width = 800, UINT height = 600)
    {
        // With OpenGL and no display, asks SDL for its offscreen driver; overwrite 0 keeps a
        // driver already chosen in the environment.
        if (backEnd == DeviceBackEnd::OpenGL && std::getenv("DISPLAY") == nullptr) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        SelectDeviceBackEnd(backEnd);
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p = WindowParameters(width, height, D3DFMT_D24S8);
        // Without a Direct3D object, no device is made, device stays null and Ready is false.
        if (d3d != nullptr) {
            d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device);
        }
        SelectSoundBackEnd(SoundBackEnd::Loopback);
        // On failure directSound stays null, which Ready reports.
        DirectSoundCreate8(nullptr, &directSound, nullptr);
    }
    ~SceneRig()
    {
        // Scene resources go first, while the device and sound object that made them are still
        // alive.
        ReleaseSceneResources(scene);
        if (directSound != nullptr) directSound->Release();
        SelectSoundBackEnd(SoundBackEnd::Default);
        if (device != nullptr) device->Release();
        if (d3d != nullptr) d3d->Release();
        // Sets the OpenGL back end whichever one the constructor chose.
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    }
    // Copies are deleted, since two rigs would each release the same objects.
    SceneRig(const SceneRig&) = delete;
    SceneRig& operator=(const SceneRig&) = delete;

    bool Ready() const { return device != nullptr && directSound != nullptr; }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    IDirectSound8* directSound = nullptr;
    SceneResources scene{};
};

// The demo data set with named items left out (see demo_data.h).
struct DemoData {
    DemoData(const std::set<std::string>& resourcesLeftOut, const std::set<std::string>& filesLeftOut,
             bool withRouteFiles)
        : resources(resourcesLeftOut), folder(filesLeftOut, withRouteFiles)
    {
    }
    DemoResources resources;
    DemoWorkingFolder folder;
};

// A recording-device rig over the demo data set.
struct DemoSceneRig : DemoData, SceneRig {
    // DemoData is the first base, so the demo resources and working folder exist before the device
    // is made and are destroyed only after the rig has released everything.
    explicit DemoSceneRig(const std::set<std::string>& resourcesLeftOut = {},
                          const std::set<std::string>& filesLeftOut = {}, bool withRouteFiles = true)
        : DemoData(resourcesLeftOut, filesLeftOut, withRouteFiles)
    {
    }
};

// A copy of a vertex buffer's contents.
inline std::vector<SceneVertex> ReadVertices(IDirect3DVertexBuffer8* buffer)
{
    std::vector<SceneVertex> vertices;
    BYTE* data = nullptr;
    // Null or an unlockable buffer gives an empty vector; offset 0 and size 0 lock the whole
    // buffer.
    if (buffer == nullptr || FAILED(buffer->Lock(0, 0, &data, 0))) return vertices;
    // Integer division drops any trailing bytes too short to hold a whole vertex.
    vertices.resize(buffer->GetLength() / sizeof(SceneVertex));
    std::memcpy(vertices.data(), data, vertices.size() * sizeof(SceneVertex));
    buffer->Unlock();
    return vertices;
}
