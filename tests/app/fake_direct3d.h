// A configurable Direct3D object for enumeration, dialog and device tests:
// adapters with their desktop and driver modes, and per device type the
// caps and which formats, depth buffers and sample counts it takes.
// CreateDevice hands out devices of a real back end (the recording one in
// tests) or fails as told.
#pragma once

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/d3d8.h"

struct FakeDeviceType {
    bool present = true;                 // GetDeviceCaps answers
    D3DCAPS8 caps{};
    std::set<int> refusedFormats;        // CheckDeviceType fails for these
    std::set<int> depthFormats{D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D32};
    std::set<int> formatsWithoutDepth;   // no depth buffer on these display formats
    std::set<int> multiSamples{0};       // CheckDeviceMultiSampleType succeeds for these
    HRESULT createResult = S_OK;         // CreateDevice fails with this when negative
};

struct FakeAdapter {
    std::string description = "Fake adapter";
    D3DDISPLAYMODE desktop{1024, 768, 60, D3DFMT_X8R8G8B8};
    std::vector<D3DDISPLAYMODE> modes;
    FakeDeviceType hal;
    FakeDeviceType ref;
};

// Caps of a device that renders into a window, with alpha textures.
inline D3DCAPS8 WindowCapableCaps(D3DDEVTYPE type)
{
    D3DCAPS8 caps{};
    caps.DeviceType = type;
    caps.Caps2 = D3DCAPS2_CANRENDERWINDOWED | D3DCAPS2_FULLSCREENGAMMA;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.TextureCaps = D3DPTEXTURECAPS_ALPHA;
    return caps;
}

class FakeDirect3D : public IDirect3D8 {
public:
    std::vector<FakeAdapter> adapters;
    IDirect3D8* deviceSource = nullptr;  // makes the devices; null: CreateDevice fails
    std::vector<D3DDEVTYPE> createdTypes;
    std::vector<UINT> createdAdapters;
    D3DPRESENT_PARAMETERS lastParams{};
    ULONG refs = 1;

    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }  // owned by the test

    UINT GetAdapterCount() override { return static_cast<UINT>(adapters.size()); }
    HRESULT GetAdapterIdentifier(UINT a, DWORD, D3DADAPTER_IDENTIFIER8* id) override
    {
        std::memset(id, 0, sizeof *id);
        std::strncpy(id->Description, adapters[a].description.c_str(), sizeof id->Description - 1);
        return S_OK;
    }
    UINT GetAdapterModeCount(UINT a) override { return static_cast<UINT>(adapters[a].modes.size()); }
    HRESULT EnumAdapterModes(UINT a, UINT m, D3DDISPLAYMODE* mode) override
    {
        *mode = adapters[a].modes[m];
        return S_OK;
    }
    HRESULT GetAdapterDisplayMode(UINT a, D3DDISPLAYMODE* mode) override
    {
        *mode = adapters[a].desktop;
        return S_OK;
    }
    HRESULT CheckDeviceType(UINT a, D3DDEVTYPE type, D3DFORMAT format, D3DFORMAT, BOOL) override
    {
        const FakeDeviceType& t = Type(a, type);
        return t.present && !t.refusedFormats.count(format) ? S_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CheckDeviceFormat(UINT a, D3DDEVTYPE type, D3DFORMAT format, DWORD, D3DRESOURCETYPE,
                              D3DFORMAT check) override
    {
        const FakeDeviceType& t = Type(a, type);
        return t.depthFormats.count(check) && !t.formatsWithoutDepth.count(format) ? S_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CheckDepthStencilMatch(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override { return S_OK; }
    HRESULT CheckDeviceMultiSampleType(UINT a, D3DDEVTYPE type, D3DFORMAT, BOOL, D3DMULTISAMPLE_TYPE t) override
    {
        return Type(a, type).multiSamples.count(t) ? S_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT GetDeviceCaps(UINT a, D3DDEVTYPE type, D3DCAPS8* caps) override
    {
        *caps = Type(a, type).caps;
        return Type(a, type).present ? S_OK : D3DERR_NOTAVAILABLE;
    }
    HRESULT CreateDevice(UINT a, D3DDEVTYPE type, HWND focus, DWORD flags, D3DPRESENT_PARAMETERS* params,
                         IDirect3DDevice8** device) override
    {
        createdTypes.push_back(type);
        createdAdapters.push_back(a);
        lastParams = *params;
        *device = nullptr;
        if (FAILED(Type(a, type).createResult)) return Type(a, type).createResult;
        if (deviceSource == nullptr) return D3DERR_NOTAVAILABLE;
        return deviceSource->CreateDevice(0, D3DDEVTYPE_HAL, focus, flags, params, device);
    }

    FakeDeviceType& Type(UINT a, D3DDEVTYPE type) { return type == D3DDEVTYPE_HAL ? adapters[a].hal : adapters[a].ref; }
};

// An adapter whose hardware device renders into a window and whose
// reference rasterizer does too.
inline FakeAdapter StandardAdapter(std::vector<D3DDISPLAYMODE> modes)
{
    FakeAdapter adapter;
    adapter.modes = std::move(modes);
    adapter.hal.caps = WindowCapableCaps(D3DDEVTYPE_HAL);
    adapter.ref.caps = WindowCapableCaps(D3DDEVTYPE_REF);
    return adapter;
}
