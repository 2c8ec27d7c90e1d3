// Shared by the device tests.
#pragma once

#include "platform/d3d8.h"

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
