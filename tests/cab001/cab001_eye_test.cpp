// The cab eye against the cab it is drawn in, through the whole chain: the
// locomotive's lay-out, the cab camera, the frame's world and view
// transforms and the cab matrix at track point 9.  The eye is read back from
// the view matrix and carried into the cab's model space by the matrix the
// cab's floor was drawn with, so a sign, a mirrored axis, a doubled yaw or a
// wrong track point anywhere on the way moves it out of the cab.
#include <cmath>
#include <memory>
#include <string>

#include "app/views_cameras.h"
#include "route/route_files.h"
#include "tests/cab001/cab001_fixture.h"
#include "tests/common/demo_data.h"
#include "tests/frame/frame_rig.h"

namespace {

// Cab model space (x right, y up, z forward, origin 0.0225 above point 9).
constexpr float SEAT_X = 0.149f;       // seat across from the centre line
constexpr float LEAN = 0.015f;         // outward at lean angle 0, inward at pi
constexpr float EYE_Y = 0.34f - 0.0225f;  // eye height above the track, less the cab's lift
constexpr float SEAT_Z = -0.3532f;
constexpr float LOOK_REACH = 0.06f;    // eye to look-at point; the eye swings about the seat by it
constexpr float TOLERANCE = 5e-4f;     // sections; the curve's bulge is matched only to this

// Where the eye may be: within the shell's side glass (|x| 0.1759), above
// the floor (0.185) and under the roof's eaves (0.395), between the rear
// wall (-0.5463) and the front wall's foot (-0.2602).
constexpr float CAB_HALF_WIDTH = 0.1759f;
constexpr float CAB_FLOOR = 0.185f, CAB_EAVES = 0.395f;
constexpr float CAB_REAR = -0.5463f, CAB_FRONT = -0.2602f;

// The eye point of a look-at view matrix: its translation row taken back
// through the transposed rotation.
D3DXVECTOR3 EyeOf(const D3DMATRIX& v)
{
    float e[3];
    for (int j = 0; j < 3; ++j) e[j] = -(v.m[3][0] * v.m[j][0] + v.m[3][1] * v.m[j][1] + v.m[3][2] * v.m[j][2]);
    return {e[0], e[1], e[2]};
}

// A world point, and a world direction, in the model space of a rigid
// matrix (rows 0-2 the model's axes, row 3 its origin).
D3DXVECTOR3 DirectionInModel(const D3DMATRIX& m, const D3DXVECTOR3& d)
{
    float r[3];
    for (int i = 0; i < 3; ++i) r[i] = d.x * m.m[i][0] + d.y * m.m[i][1] + d.z * m.m[i][2];
    return {r[0], r[1], r[2]};
}
D3DXVECTOR3 InModel(const D3DMATRIX& m, const D3DXVECTOR3& w)
{
    return DirectionInModel(m, D3DXVECTOR3(w.x - m.m[3][0], w.y - m.m[3][1], w.z - m.m[3][2]));
}

enum class Track { DemoStart, TurnedStraight, Curve };

struct EyeCase {
    const char* name;
    Track track;
    int32_t orientation;
};

class CabEye : public Cab001Device, public ::testing::WithParamInterface<EyeCase> {
protected:
    void SetUp() override
    {
        Cab001Device::SetUp();
        ASSERT_EQ(BuildCab001View(device, nullptr), S_OK);
        rig = std::make_unique<FrameRig>();
        RouteModel& route = rig->app->route;
        switch (GetParam().track) {
        case Track::DemoStart: ASSERT_EQ(LoadRoute(route, DemoRunFolder().string()), S_OK); break;
        case Track::TurnedStraight: Bend(route, 0.7f, 0.0f); break;
        case Track::Curve: Bend(route, 0.3f, 0.02f); break;
        }
        rig->app->vehicles[0][0].orientation = GetParam().orientation;
        rig->Frame(40);  // lays the train on this route
    }
    void TearDown() override
    {
        rig.reset();
        Cab001Device::TearDown();
    }

    // Level track whose heading is `heading` at section 315 and turns
    // by `delta` in every section.
    static void Bend(RouteModel& route, float heading, float delta)
    {
        for (int s = 0; s < ROUTE_SECTIONS; ++s) {
            const float start = heading + static_cast<float>(s - 315) * delta;  // 315: the start of train 0
            route.sectionHeadings[s] = SectionAngles{start + 0.5f * delta, start, delta};
        }
    }

    // The eye of the last frame and its look direction, in the model space
    // of the cab drawn for it.
    struct Sight {
        D3DXVECTOR3 eye, look;
    };
    Sight SightInCab()
    {
        SimApplication& app = *rig->app;
        ClearRecordedCalls(device);
        RenderCab001View(device, app.frame.worldMatrix, app.camera.view, nullptr, nullptr, app.trains[0],
                         app.vehicles[0][0], 0, app.config.drawDistance);
        const D3DMATRIX& v = app.frame.viewMatrix;
        const D3DXVECTOR3 ahead(v.m[0][2], v.m[1][2], v.m[2][2]);  // the view's z axis in the world
        for (const RecordedCall& c : RecordedCalls(device))
            if (c.name == "DrawPrimitive" && SlotOf(c) == std::make_pair(static_cast<int>(CAB_FITTINGS), 23))
                return {InModel(c.world, EyeOf(v)), DirectionInModel(c.world, ahead)};
        ADD_FAILURE() << "the cab floor was not drawn";
        return {};
    }

    std::unique_ptr<FrameRig> rig;
};

// Each look preset (none at start: preset 0), leaning out and in.  Presets 0
// and 3 seat the driver on the right, 1 and 2 on the left.  0 and 1 look
// forward and 0.1 pi inward, toward the backhead, which swings the eye back
// from the seat; 2 and 3 look back and 0.1 pi outward, along the train.
struct LookCase {
    int32_t key;
    float side;   // sign of the eye's model x
    float lookX;  // signs of the look's model x and z
    float lookZ;
};
constexpr LookCase LOOKS[] = {
    {0, +1, -1, +1},        {KEY_PAD7, -1, +1, +1}, {KEY_PAD1, -1, -1, -1},
    {KEY_PAD3, +1, +1, -1}, {KEY_PAD9, +1, -1, +1},
};

TEST_P(CabEye, EyeSitsAtTheSeatInsideTheCabAndLooksThePresetsWay)
{
    const float across = std::cos(1.256637f), along = std::sin(1.256637f);  // of the 0.4 pi look
    for (const LookCase& look : LOOKS) {
        for (bool leanKey : {false, true}) {
            SCOPED_TRACE("key " + std::to_string(look.key) + (leanKey ? ", lean toggled" : ""));
            rig->Frame(40, look.key);
            if (leanKey) {
                rig->Frame(40, KEY_PAD5);
                for (int f = 0; f < 25; ++f) rig->Frame(40);  // the lean runs its whole half turn
            }
            // Before any preset the look yaw is 1.4 pi whichever way the
            // locomotive faces: a reversed locomotive's driver looks back.
            const float turn = look.key == 0 ? static_cast<float>(GetParam().orientation) : 1.0f;
            const Sight sight = SightInCab();
            const D3DXVECTOR3& eye = sight.eye;
            EXPECT_NEAR(eye.x, look.side * (SEAT_X + LEAN * std::cos(GetCameraRig().cabLeanAngle)), TOLERANCE);
            EXPECT_NEAR(eye.y, EYE_Y, TOLERANCE);
            EXPECT_NEAR(eye.z, SEAT_Z - turn * look.lookZ * LOOK_REACH * along, TOLERANCE);
            EXPECT_LT(std::fabs(eye.x), CAB_HALF_WIDTH);
            EXPECT_GT(eye.y, CAB_FLOOR);
            EXPECT_LT(eye.y, CAB_EAVES);
            EXPECT_GT(eye.z, CAB_REAR);
            EXPECT_LT(eye.z, CAB_FRONT);
            EXPECT_NEAR(sight.look.x, turn * look.lookX * across, 1e-3f);
            EXPECT_NEAR(sight.look.y, 0.0f, 1e-3f);
            EXPECT_NEAR(sight.look.z, turn * look.lookZ * along, 1e-3f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cab001View, CabEye,
                         ::testing::Values(EyeCase{"DemoRouteStart", Track::DemoStart, 1},
                                           EyeCase{"TurnedStraightReversed", Track::TurnedStraight, -1},
                                           EyeCase{"Curve", Track::Curve, 1},
                                           EyeCase{"CurveReversed", Track::Curve, -1}),
                         [](const ::testing::TestParamInfo<EyeCase>& info) { return std::string(info.param.name); });

}  // namespace
