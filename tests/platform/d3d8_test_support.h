// Shared by the device tests.
#pragma once

#include "platform/d3d8.h"
#include "platform/win32.h"

constexpr DWORD SCENE_FVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;

// Present parameters of a windowed device with a depth buffer.
inline D3DPRESENT_PARAMETERS WindowParameters(UINT width, UINT height, D3DFORMAT depthFormat = D3DFMT_D16)
{
    D3DPRESENT_PARAMETERS p{};
    p.BackBufferWidth = width;
    p.BackBufferHeight = height;
    p.BackBufferFormat = D3DFMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = D3DSWAPEFFECT_DISCARD;
    p.Windowed = TRUE;
    p.EnableAutoDepthStencil = TRUE;
    p.AutoDepthStencilFormat = depthFormat;
    return p;
}

// A visible popup window of the window layer for a device to draw into, at
// the screen's top left.
inline HWND MakeDeviceWindow(UINT width, UINT height)
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "Device Test Window";
    RegisterClassA(&windowClass);  // fails harmlessly when registered by an earlier test
    return CreateWindowExA(0, "Device Test Window", "Device", WS_POPUP | WS_VISIBLE, 0, 0, static_cast<int>(width),
                           static_cast<int>(height), nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}
