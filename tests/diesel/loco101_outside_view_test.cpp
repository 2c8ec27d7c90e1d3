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
constexpr int START_SECTION = 311;  // train 1's head end

class Loco101OutsideView : public ModelViewTest {
protected:
    void SetUp() override
    {
        resources_ = std::make_unique<DemoResources>();
        OpenModelView(WIDTH, HEIGHT);
        ASSERT_EQ(BuildLoco101(device, sound), S_OK);
        ASSERT_EQ(LoadTextureFile(device, "smoke.tex", &smoke_, 1, D3DFMT_UNKNOWN), S_OK);

        vehicle = LoneVehicleAt(VEHICLE_LOCO101, START_SECTION, 3);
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
        const Sight sight = LookFromBeside(camera, out, up, along);
        D3DXMATRIX world;
        D3DXMatrixIdentity(&world);

        BeginFrame();
        const ParticleDrawEntry entry =
            RenderLoco101(device, world, camera, train, vehicle, 0.04f, DRAW_DISTANCE, 0.41421f);
        const ParticleSettings settings{DRAW_DISTANCE, 200, 0};
        UpdateLoco101Smoke(camera, 0.04f, std::atan2(sight.at.z - sight.eye.z, sight.at.x - sight.eye.x) + 1.5707963f, settings);
        RenderLoco101Particles(device, world, camera, smoke_, nullptr, 0, entry.instance, settings);
        EndFrame(shot);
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
