// The diesel locomotive drawn on the OpenGL device from beside the demo
// route, with its exhaust.  Needs a display (Xvfb) or SDL's offscreen
// driver.  With VARNHOLD_SHOT_DIR set, the frames are also written there as
// PNG files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/loaders.h"
#include "platform/d3dx8.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "route/camera_window.h"
#include "route/route_files.h"
#include "tests/common/demo_data.h"
#include "tests/common/model_view.h"
#include "tests/platform/d3d8_test_support.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_state.h"

namespace {

constexpr UINT WIDTH = 640, HEIGHT = 360;
constexpr D3DCOLOR SKY = D3DCOLOR_XRGB(121, 146, 179);
constexpr int DRAW_DISTANCE = 77;
constexpr int START_SECTION = 311;  // train 1's head end

class Loco101OutsideView : public ModelViewTest {
protected:
    void SetUp() override
    {
        resources_ = std::make_unique<DemoResources>();
        OpenModelView(WIDTH, HEIGHT);
        ASSERT_EQ(BuildLoco101(device, sound), S_OK);
        ASSERT_EQ(LoadTextureFile(device, "smoke.tex", &smoke_, 1, D3DFMT_UNKNOWN), S_OK);

        vehicle.type = VEHICLE_LOCO101;
        vehicle.isFirst = 1;
        vehicle.isLast = 1;
        vehicle.orientation = 1;
        vehicle.headEnd = TrackPosition{START_SECTION, 0.0f};
        vehicle.pendingLane = 3;
        vehicle = LayLoco101OnTrack(train, vehicle, 0.0f);  // takes lane 3
        vehicle = LayLoco101OnTrack(train, vehicle, 0.0f);
    }
    void TearDown() override
    {
        if (smoke_) smoke_->Release();
        ReleaseLoco101();
        CloseModelView();
        resources_.reset();
    }

    // The camera stands `out` sections from the body's point on the lane-5
    // side (negative: the lane-0 side) and `up` above it, `along` sections
    // toward higher sections, looking at the body.
    void Frame(float out, float up, float along, DecodedImage* shot)
    {
        const VehiclePlacement body = GetLoco101Placement(0, BODY_POINT);
        ViewState camera{};
        camera.mode = VIEW_OUTSIDE;
        camera.lane = body.lane;
        camera.section = body.section;
        camera.fraction = body.fraction;
        LayCameraWindow(camera, DRAW_DISTANCE);

        ViewState target = camera;
        target.section = DRAW_DISTANCE;  // the camera's own entry
        const D3DXVECTOR3 centre = ComputeLanePoint(target);
        const float h = HeadingAt(camera.section).start;
        const D3DXVECTOR3 eye(centre.x + out * std::cos(h) - along * std::sin(h), centre.y + up,
                              centre.z + out * std::sin(h) + along * std::cos(h));
        const D3DXVECTOR3 at(centre.x, centre.y + 0.2f, centre.z);
        const D3DXVECTOR3 upAxis(0, 1, 0);
        D3DXMATRIX view, world;
        D3DXMatrixLookAtLH(&view, &eye, &at, &upAxis);
        D3DXMatrixIdentity(&world);
        device->SetTransform(D3DTS_VIEW, &view);

        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, SKY, 1.0f, 0);
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        const ParticleDrawEntry entry =
            RenderLoco101(device, world, camera, train, vehicle, 0.04f, DRAW_DISTANCE, 0.41421f);
        const ParticleSettings settings{DRAW_DISTANCE, 200, 0};
        UpdateLoco101Smoke(camera, 0.04f, std::atan2(-eye.z + at.z, -eye.x + at.x) + 1.5707963f, settings);
        RenderLoco101Particles(device, world, camera, smoke_, nullptr, 0, entry.instance, settings);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(ReadBackFrame(device, &shot->width, &shot->height, &shot->texels));
    }

    TrainState train{};
    VehicleState vehicle{};

private:
    std::unique_ptr<DemoResources> resources_;
    IDirect3DTexture8* smoke_ = nullptr;
};

// Greyer than the blue sky (its channels 58 apart) that the thin exhaust
// veils, and neither the red body nor the black stack.
bool LooksLikeSmoke(uint32_t t)
{
    const int r = (t >> 16) & 0xFF, g = (t >> 8) & 0xFF, b = t & 0xFF;
    const int brightest = std::max({r, g, b}), darkest = std::min({r, g, b});
    return brightest - darkest < 40 && darkest > 60 && brightest < 200;
}

}  // namespace

TEST_F(Loco101OutsideView, StandsOnItsBogiesAndSmokesFromTheStack)
{
    struct View {
        const char* name;
        float out, up, along;
    };
    const View views[] = {{"loco101_side.png", 2.4f, 0.3f, 0.0f},
                          {"loco101_cab_end.png", 1.6f, 0.8f, 2.0f},
                          {"loco101_long_hood_end.png", -1.6f, 0.6f, -2.2f}};
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        DecodedImage shot;
        for (int frame = 0; frame < 30; ++frame) Frame(v.out, v.up, v.along, &shot);  // let the exhaust rise
        SaveShot(shot, v.name);
        const int covered = CoveredPixels(shot, SKY);
        EXPECT_GT(covered, int(WIDTH * HEIGHT / 20));  // the locomotive across the middle of the view
        EXPECT_LT(covered, int(WIDTH * HEIGHT));
        if (v.out == 2.4f) {
            // Beside the locomotive: exhaust above the long hood's roof line.
            int smoke = 0;
            for (int y = 0; y < int(HEIGHT * 0.37f); ++y)
                for (int x = 0; x < int(WIDTH); ++x) smoke += LooksLikeSmoke(shot.texels[size_t(y) * WIDTH + x]);
            EXPECT_GT(smoke, 200);
        }
    }
}
