// A headless recording device for the track tests, and a vertex buffer
// whose lock always fails.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/test_hooks.h"

class RecordingDevice {
public:
    RecordingDevice()
    {
        SelectDeviceBackEnd(DeviceBackEnd::Recording);
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = 320;
        p.BackBufferHeight = 240;
        p.BackBufferFormat = D3DFMT_X8R8G8B8;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = TRUE;
        if (d3d != nullptr)
            d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device);
    }
    ~RecordingDevice()
    {
        for (IDirect3DResource8* r : resources) r->Release();
        if (device != nullptr) device->Release();
        if (d3d != nullptr) d3d->Release();
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    }

    IDirect3DVertexBuffer8* Buffer(int vertices)
    {
        IDirect3DVertexBuffer8* buffer = nullptr;
        device->CreateVertexBuffer(vertices * SCENE_VERTEX_STRIDE, 0, SCENE_VERTEX_FVF, D3DPOOL_DEFAULT, &buffer);
        resources.push_back(buffer);
        return buffer;
    }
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

    std::vector<const RecordedCall*> Draws() const
    {
        std::vector<const RecordedCall*> draws;
        for (const RecordedCall& call : RecordedCalls(device))
            if (call.name == "DrawPrimitive") draws.push_back(&call);
        return draws;
    }

    IDirect3D8* d3d = nullptr;
    IDirect3DDevice8* device = nullptr;
    std::vector<IDirect3DResource8*> resources;
};

// Stands in for a scene buffer that cannot be locked.
class UnlockableBuffer : public IDirect3DVertexBuffer8 {
public:
    explicit UnlockableBuffer(UINT vertices) : length(vertices * sizeof(SceneVertex)) {}
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Lock(UINT, UINT, BYTE**, DWORD) override { return D3DERR_INVALIDCALL; }
    HRESULT Unlock() override { return D3D_OK; }
    UINT GetLength() const override { return length; }

private:
    UINT length;
};
