// The locomotive drawn on the OpenGL device, seen from beside the track on
// the demo route, standing and then after driving.  Needs a display (Xvfb)
// or SDL's offscreen driver.  With VARNHOLD_SHOT_DIR set, the two frames
// are also written there as PNG files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/d3dx8.h"
#include "platform/image.h"
#include "platform/resources.h"
#include "platform/test_hooks.h"
#include "route/camera_window.h"
#include "route/route_files.h"
#include "tests/common/model_view.h"
#include "tests/platform/d3d8_test_support.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"

namespace {

constexpr UINT WIDTH = 480, HEIGHT = 270;
constexpr int START_SECTION = 315;  // train 0's head end

class Loco001OutsideView : public ModelViewTest {
protected:
    void SetUp() override
    {
        InstallProgramResources();
        OpenModelView(WIDTH, HEIGHT);
        ASSERT_EQ(BuildLoco001(device, sound), S_OK);

        vehicle = LoneVehicleAt(VEHICLE_LOCO001, START_SECTION, 2);
        vehicle = LayLoco001OnTrack(train, vehicle, 0.0f);  // takes lane 2
        vehicle = LayLoco001OnTrack(train, vehicle, 0.0f);
    }
    void TearDown() override
    {
        ReleaseLoco001();
        CloseModelView();
    }

    // The camera stands at the locomotive's start, 3.2 sections out on the
    // lane-5 side and 0.6 up, looking at the boiler unit's start position.
    void Frame(float frameTime, DecodedImage* shot)
    {
        ViewState camera{};
        camera.mode = VIEW_OUTSIDE;
        camera.lane = 2;
        camera.section = START_SECTION - 2;
        camera.fraction = 0.5f;
        LookFromBeside(camera, 3.2f, 0.6f, 0.0f);
        D3DXMATRIX world;
        D3DXMatrixIdentity(&world);

        BeginFrame();
        RenderLoco001(device, world, camera, train, vehicle, frameTime, DRAW_DISTANCE, 0.41421f);
        EndFrame(shot);
    }

    TrainState train{};
    VehicleState vehicle{};
};

}  // namespace

TEST_F(Loco001OutsideView, StandsOnTheTrackThenMovesOnWithTurnedWheels)
{
    DecodedImage standing;
    Frame(0.0f, &standing);
    SaveShot(standing, "loco001_standing.png");
    const int covered = CoveredPixels(standing, SKY);
    EXPECT_GT(covered, int(WIDTH * HEIGHT / 20));  // the locomotive across the middle of the view
    EXPECT_LT(covered, int(WIDTH * HEIGHT));

    // Drive at 20 mph for a second in five frames: the train moves about a
    // section and the coupled wheels turn about 13 radians.
    train.speed = 20.0f;
    const float crankBefore = loco001Statics.instances[0].frontCrankAngle;
    DecodedImage driven;
    for (int frame = 0; frame < 5; ++frame) {
        vehicle = LayLoco001OnTrack(train, vehicle, 0.2f);
        Frame(0.2f, &driven);
    }
    SaveShot(driven, "loco001_driven.png");
    EXPECT_NEAR(vehicle.headEnd.section + vehicle.headEnd.fraction, START_SECTION + 0.0488888f * 20.0f, 1e-3f);
    EXPECT_NE(loco001Statics.instances[0].frontCrankAngle, crankBefore);
    int changed = 0;
    for (size_t i = 0; i < driven.texels.size(); ++i) changed += driven.texels[i] != standing.texels[i];
    EXPECT_GT(changed, int(WIDTH * HEIGHT / 100));
}
