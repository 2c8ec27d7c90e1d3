// For tests that draw a vehicle model on the OpenGL device and look at the
// frame: a fixture base with the demo route and an OpenGL device, the
// scene's render states for lit, textured, alpha-tested models, the count
// of pixels a model covers over a plain sky, and the frame saved as a PNG
// file under VARNHOLD_SHOT_DIR when that is set.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/scene_vertex.h"
#include "platform/d3d8.h"
#include "platform/d3dx8.h"
#include "platform/dsound.h"
#include "platform/image.h"
#include "platform/test_hooks.h"
#include "route/camera_window.h"
#include "route/route_files.h"
#include "route/track_pose.h"
#include "tests/common/lone_vehicle.h"
#include "trains/vehicle_state.h"
#include "tests/platform/d3d8_test_support.h"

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

// The run folder of the demo data (route and texture files) as the working
// folder, its route bound to the track services with a camera window, an
// OpenGL device of width x height with the model-view states (SDL's
// offscreen driver without a display) and a loopback sound device.
class ModelViewTest : public ::testing::Test {
protected:
    static constexpr D3DCOLOR SKY = D3DCOLOR_XRGB(121, 146, 179);
    static constexpr int DRAW_DISTANCE = 77;

    // From SetUp; a failure ends the test.
    void OpenModelView(UINT width, UINT height)
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(VARNHOLD_BINARY_DIR) / "run");
        route_ = std::make_unique<RouteModel>();
        window_ = std::make_unique<CameraWindow>();
        ASSERT_EQ(LoadRoute(*route_, "."), S_OK);
        BindTrackTables(route_.get(), window_.get());

        if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
        d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d_, nullptr);
        D3DPRESENT_PARAMETERS p = WindowParameters(width, height, D3DFMT_D24S8);
        ASSERT_EQ(d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device),
                  D3D_OK);
        SelectSoundBackEnd(SoundBackEnd::Loopback);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &sound, nullptr), S_OK);
        SetModelViewStates(device, width, height);
    }
    // From TearDown, after the module under test has released its objects.
    void CloseModelView()
    {
        if (sound) sound->Release();
        if (device) device->Release();
        if (d3d_) d3d_->Release();
        SelectSoundBackEnd(SoundBackEnd::Default);
        BindTrackTables(nullptr, nullptr);
        if (!previous_.empty()) std::filesystem::current_path(previous_);
    }

    // A lone vehicle of `type` facing up the route with its head end at the
    // start of `section`, to be laid on `lane`.
    static VehicleState LoneVehicleAt(int32_t type, int32_t section, int32_t lane)
    {
        VehicleState vehicle = LoneVehicle(type, 1, TrackPosition{section, 0.0f});
        vehicle.pendingLane = lane;
        return vehicle;
    }

    struct Sight {
        D3DXVECTOR3 eye, at;
    };
    // Lays the camera window around `camera` and looks at its lane point
    // from `out` sections to the lane-5 side (negative: the lane-0 side),
    // `up` above and `along` toward higher sections; sets the view.
    Sight LookFromBeside(const ViewState& camera, float out, float up, float along)
    {
        LayCameraWindow(camera, DRAW_DISTANCE);
        ViewState target = camera;
        target.section = DRAW_DISTANCE;  // the camera's own entry
        const D3DXVECTOR3 centre = ComputeLanePoint(target);
        const float h = HeadingAt(camera.section).start;
        const Sight sight{D3DXVECTOR3(centre.x + out * std::cos(h) - along * std::sin(h), centre.y + up,
                                      centre.z + out * std::sin(h) + along * std::cos(h)),
                          D3DXVECTOR3(centre.x, centre.y + 0.2f, centre.z)};
        const D3DXVECTOR3 upAxis(0, 1, 0);
        D3DXMATRIX view;
        D3DXMatrixLookAtLH(&view, &sight.eye, &sight.at, &upAxis);
        device->SetTransform(D3DTS_VIEW, &view);
        return sight;
    }

    // Clears to the sky and begins the scene; EndFrame presents it and reads
    // the frame back.
    void BeginFrame()
    {
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, SKY, 1.0f, 0);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
    }
    void EndFrame(DecodedImage* shot)
    {
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(ReadBackFrame(device, &shot->width, &shot->height, &shot->texels));
    }

    IDirect3DDevice8* device = nullptr;
    IDirectSound8* sound = nullptr;

private:
    std::filesystem::path previous_;
    std::unique_ptr<RouteModel> route_;
    std::unique_ptr<CameraWindow> window_;
    IDirect3D8* d3d_ = nullptr;
};
