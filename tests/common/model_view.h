// For tests that draw a vehicle model on the OpenGL device and look at the
// frame: the scene's render states for lit, textured, alpha-tested models,
// the count of pixels a model covers over a plain sky, and the frame saved
// as a PNG file under VARNHOLD_SHOT_DIR when that is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "platform/image.h"

inline void SetModelViewStates(IDirect3DDevice8* device, UINT width, UINT height)
{
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, 0.7853982f, float(width) / height, 0.03f, 9000.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);
    device->SetVertexShader(SCENE_VERTEX_FVF);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_LIGHTING, TRUE);
    device->SetRenderState(D3DRS_AMBIENT, 0xA0A0A0);
    device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device->SetRenderState(D3DRS_ALPHAREF, 0x40);
    device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    D3DMATERIAL8 material{};
    material.Diffuse = material.Ambient = D3DCOLORVALUE{1, 1, 1, 1};
    device->SetMaterial(&material);
    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = D3DCOLORVALUE{0.6f, 0.6f, 0.6f, 1};
    sun.Direction = D3DVECTOR{0.3f, -0.9f, 0.3f};
    device->SetLight(0, &sun);
    device->LightEnable(0, TRUE);
}

// Pixels of another colour than the cleared sky.
inline int CoveredPixels(const DecodedImage& shot, D3DCOLOR sky)
{
    int covered = 0;
    for (uint32_t t : shot.texels) covered += (t & 0xFFFFFF) != (sky & 0xFFFFFF);
    return covered;
}

inline void SaveShot(const DecodedImage& shot, const char* name)
{
    const char* dir = std::getenv("VARNHOLD_SHOT_DIR");
    if (!dir) return;
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(shot, &png));
    const std::string path = std::string(dir) + "/" + name;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
}
