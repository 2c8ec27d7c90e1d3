// A headless recording device, made with the object and released with it,
// and readers of what it recorded.  The device tests' fixtures hold one;
// the texture and track tests make one of their own size.
#pragma once

#include <vector>

#include "core/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/test_hooks.h"
#include "tests/platform/d3d8_test_support.h"

// The calls of one name a recording device has seen, in order; they stay
// valid until it records another call.
inline std::vector<const RecordedCall*> CallsNamed(IDirect3DDevice8* device, const char* name)
{
    std::vector<const RecordedCall*> calls;
    for (const RecordedCall& call : RecordedCalls(device))
        if (call.name == name) calls.push_back(&call);
    return calls;
}
inline int CountCalls(IDirect3DDevice8* device, const char* name)
{
    return static_cast<int>(CallsNamed(device, name).size());
}

class RecordingDevice {
public:
    // Windowed, width x height pixels, without a depth buffer.
    RecordingDevice(UINT width, UINT height)
        : RecordingDevice(Parameters(width, height), D3DCREATE_HARDWARE_VERTEXPROCESSING)
    {
    }
    RecordingDevice(D3DPRESENT_PARAMETERS parameters, DWORD vertexProcessing)
    {
        SelectDeviceBackEnd(DeviceBackEnd::Recording);
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        if (d3d != nullptr)
            created = d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, vertexProcessing, &parameters, &device);
    }
    ~RecordingDevice()
    {
        for (IDirect3DResource8* r : resources) r->Release();
        if (device != nullptr) device->Release();
        if (d3d != nullptr) d3d->Release();
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    }
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    // A scene-vertex buffer of `vertices` vertices, released with the device.
    IDirect3DVertexBuffer8* Buffer(int vertices)
    {
        IDirect3DVertexBuffer8* buffer = nullptr;
        device->CreateVertexBuffer(vertices * SCENE_VERTEX_STRIDE, 0, SCENE_VERTEX_FVF, D3DPOOL_DEFAULT, &buffer);
        resources.push_back(buffer);
        return buffer;
    }
    // A 1 x 1 texture, released with the device.
    IDirect3DTexture8* Texture()
    {
        IDirect3DTexture8* texture = nullptr;
        device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
        resources.push_back(texture);
        return texture;
    }

    // The buffer's vertices as they are now.
    static std::vector<SceneVertex> Vertices(IDirect3DVertexBuffer8* buffer)
    {
        BYTE* data = nullptr;
        buffer->Lock(0, 0, &data, 0);
        const auto* first = reinterpret_cast<const SceneVertex*>(data);
        std::vector<SceneVertex> vertices(first, first + buffer->GetLength() / sizeof(SceneVertex));
        buffer->Unlock();
        return vertices;
    }

    std::vector<const RecordedCall*> Calls(const char* name) const { return CallsNamed(device, name); }
    std::vector<const RecordedCall*> Draws() const { return CallsNamed(device, "DrawPrimitive"); }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    HRESULT created = E_FAIL;  // what CreateDevice returned
    std::vector<IDirect3DResource8*> resources;

private:
    static D3DPRESENT_PARAMETERS Parameters(UINT width, UINT height)
    {
        D3DPRESENT_PARAMETERS p = WindowParameters(width, height);
        p.EnableAutoDepthStencil = FALSE;
        p.AutoDepthStencilFormat = D3DFMT_UNKNOWN;
        return p;
    }
};
