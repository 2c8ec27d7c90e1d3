/*
 * Exercises the per-frame view handling: view and selection keys, cab-look presets, the limits of
 * the outside orbit, trackside camera placement, mouse buttons turned into step keys, the stored
 * camera yaw and the frame transforms. ViewRig builds two trains on a FrameRig, and its Key helper
 * runs ApplyViewKeys and then PlaceCamera for one pressed key, returning the spoken words queued
 * in between. Camera state lives in the shared CameraRig from GetCameraRig, so tests set its
 * fields before a key and read them afterwards.
 */
#include "app/views_cameras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame_rig.h"
#include "platform/d3dx8.h"

namespace {
// Train 0: a steam locomotive and two coaches; train 1: two diesels and
// three wagons, all standing at section 3000 and 6000.
struct ViewRig : FrameRig {
    ViewRig()
    {
        MakeTrain(0, VEHICLE_STOCK001, 3, 3000);
        // Only the head vehicle is made a locomotive, so slots 1 and 2 of train 0 keep the stock
        // type.
        app->vehicles[0][0].type = VEHICLE_LOCO001;
        MakeTrain(1, VEHICLE_STOCK003, 5, 6000);
        app->vehicles[1][0].type = VEHICLE_LOCO101;
        // Slots 0 and 1 of train 1 are diesels, which leaves its first wagon at slot 2.
        app->vehicles[1][1].type = VEHICLE_LOCO101;
        Frame(0);
        // Drops the words queued while the trains were set up, so each test starts with an empty
        // queue.
        TakeQueuedWords();
    }
    // Frame update steps 9 and 10 with a key (the view keys, then the
    // view's own keys and camera); returns the words the keys queued.
    std::vector<int32_t> Key(int32_t key)
    {
        app->input.pendingKey = key;
        ApplyViewKeys(*app);
        // Words are taken before PlaceCamera runs, so only those from the key handling are
        // returned. Clearing pendingKey afterwards stops a later Frame from seeing the key again.
        std::vector<int32_t> words = TakeQueuedWords();
        PlaceCamera(*app);
        app->input.pendingKey = 0;
        return words;
    }
};
using Words = std::vector<int32_t>;
}  // namespace

TEST(ApplyViewKeys, ViewKeysSpeakAndResetTheirCameras)
{
    ViewRig rig;
    EXPECT_EQ(rig.Key(KEY_F2), Words{});  // speech off: silent
    EXPECT_EQ(rig.Key(KEY_F4), Words{WORD_SPEECHON});
    CameraRig& camera = GetCameraRig();
    camera.orbitHeight = 3.0f;
    camera.orbitDistance = 2.0f;
    // Entering the outside view resets orbitDistance to 4 whatever it was before, while
    // orbitHeight only has to stay at or above 0.55.
    EXPECT_EQ(rig.Key(KEY_F2), Words{WORD_OUTSIDEVIEW});
    EXPECT_EQ(rig.app->camera.view.mode, VIEW_OUTSIDE);
    EXPECT_EQ(camera.orbitDistance, 4.0f);
    EXPECT_GE(camera.orbitHeight, 0.55f);
    EXPECT_EQ(rig.Key(KEY_F3), Words{WORD_TRACKSIDEVIEW});
    EXPECT_EQ(rig.app->camera.view.mode, VIEW_TRACKSIDE);
    camera.cabLookPitch = 0.005f;
    camera.cabViewPreset = 2;
    // Entering the cab view zeroes cabLookPitch and aims cabLookYaw from the kept preset, 2 here,
    // using the forward yaw of that preset in the table further down.
    EXPECT_EQ(rig.Key(KEY_F1), Words{WORD_CABVIEW});
    EXPECT_EQ(rig.app->camera.view.mode, VIEW_CAB);
    EXPECT_EQ(camera.cabLookPitch, 0.0f);
    EXPECT_EQ(camera.cabLookYaw, 1.8849555f);  // preset 2, orientation +1
    // Numbers are spoken one-based: train 0 and vehicle slot 0 come out as WORD_ONE, WORD_ONE.
    EXPECT_EQ(rig.Key(KEY_F9), (Words{WORD_TRAINNUMBER, WORD_ONE, WORD_UNITNUMBER, WORD_ONE}));
    EXPECT_EQ(rig.Key(KEY_F4), Words{WORD_SPEECHOFF});
    EXPECT_EQ(rig.Key(KEY_F9), Words{});
}

TEST(ApplyViewKeys, CabRefusedForAWagonWhichStillBecomesDriven)
{
    ViewRig rig;
    rig.Key(KEY_F4);
    rig.Key(KEY_F2);
    rig.Key(KEY_F6);  // train 1
    rig.Key(KEY_F8);
    // Slots 0 and 1 are the diesels, so two F8 presses from slot 0 reach the wagon at slot 2.
    rig.Key(KEY_F8);  // its first wagon, slot 2
    EXPECT_EQ(rig.app->camera.selectedVehicle[1], 2);
    // The cab view is refused with WORD_NO and the view stays outside, yet the selected wagon
    // still becomes the train's driven vehicle.
    EXPECT_EQ(rig.Key(KEY_F1), (Words{WORD_NO, WORD_CABVIEW}));
    EXPECT_EQ(rig.app->camera.view.mode, VIEW_OUTSIDE);
    EXPECT_EQ(rig.app->trains[1].drivenType, VEHICLE_STOCK003);
    EXPECT_EQ(rig.app->trains[1].drivenInstance, 2);
}

TEST(ApplyViewKeys, SelectionKeysByViewAndLimits)
{
    ViewRig rig;
    int32_t& train = rig.app->camera.selectedTrain;
    int32_t* slot = rig.app->camera.selectedVehicle;
    rig.Key(KEY_F6);
    rig.Key(KEY_F8);
    // In the cab view, F6 and F8 leave both selections alone.
    EXPECT_EQ(train, 0);  // cab view: neither acts
    EXPECT_EQ(slot[0], 0);
    rig.Key(KEY_F2);
    rig.Key(KEY_F5);
    // F5 at train 0 does not go below 0.
    EXPECT_EQ(train, 0);
    for (int i = 0; i < 6; ++i) rig.Key(KEY_F6);
    // Six presses from train 0 stop at 4.
    EXPECT_EQ(train, 4);
    rig.Key(KEY_F5);
    rig.Key(KEY_F5);
    rig.Key(KEY_F5);
    EXPECT_EQ(train, 1);
    // Each train keeps its own slot selection, so slot[1] is counted separately from slot[0];
    // seven F8 presses stop at 4, the fifth vehicle.
    for (int i = 0; i < 7; ++i) rig.Key(KEY_F8);
    EXPECT_EQ(slot[1], 4);  // the last of five
    rig.Key(KEY_F3);
    rig.Key(KEY_F7);
    EXPECT_EQ(slot[1], 3);  // trackside view: F7 acts
    for (int i = 0; i < 5; ++i) rig.Key(KEY_F7);
    EXPECT_EQ(slot[1], 0);
    rig.Key(KEY_F6);
    EXPECT_EQ(train, 1);  // F6 only outside
}

TEST(ApplyViewKeys, F8StopsAtSlot49OfAFullTrain)
{
    ViewRig rig;
    rig.MakeTrain(4, VEHICLE_STOCK001, VEHICLE_SLOTS, 9000);
    rig.MakeTrain(0, VEHICLE_STOCK001, 1, 100);  // the next train's slot 0 would follow in memory
    rig.Key(KEY_F2);
    rig.app->camera.selectedTrain = 4;
    rig.app->camera.selectedVehicle[4] = 48;
    rig.Key(KEY_F8);
    rig.Key(KEY_F8);
    // The second F8 from 48 stops at 49 instead of stepping on.
    EXPECT_EQ(rig.app->camera.selectedVehicle[4], 49);
}

TEST(PlaceCamera, CabLookPresetsByOrientation)
{
    // Each case pairs a keypad key with the preset it selects and the cab yaw expected for
    // orientation +1 and -1. The reversed yaw of each preset is the forward yaw of its mirror
    // preset: for example, preset 0 reversed (1.256637) equals preset 3 forward.
    struct Case {
        int32_t key, preset;
        float forward, reversed;
    } cases[] = {
        {KEY_PAD9, 0, 4.3982296f, 1.256637f},
        {KEY_PAD7, 1, 5.026548f, 1.8849555f},
        {KEY_PAD1, 2, 1.8849555f, 5.026548f},
        {KEY_PAD3, 3, 1.256637f, 4.3982296f},
    };
    for (int32_t orientation : {1, -1}) {
        ViewRig rig;
        // Each orientation gets a fresh rig, and the head vehicle's orientation decides which yaw
        // column applies.
        rig.app->vehicles[0][0].orientation = orientation;
        for (const Case& c : cases) {
            // Set to a nonzero value before every key, to show that choosing a preset resets the
            // pitch.
            GetCameraRig().cabLookPitch = 0.006f;
            rig.Key(c.key);
            EXPECT_EQ(GetCameraRig().cabViewPreset, c.preset);
            EXPECT_EQ(GetCameraRig().cabLookYaw, orientation == 1 ? c.forward : c.reversed) << c.key;
            EXPECT_EQ(GetCameraRig().cabLookPitch, 0.0f);
            // Window side for presets 0 and 3; the steam seat is 0.149 across.
            const float side = (c.preset == 0 || c.preset == 3) ? 1.0f : -1.0f;
            // Worked case: preset 1 with orientation -1 gives side -1, so seatOffset is
            // (-1)(-1)(0.149) = +0.149 and cabSide is 1.
            EXPECT_EQ(GetCameraRig().seatOffset, static_cast<float>(orientation) * side * 0.149f);
            EXPECT_EQ(rig.app->vehicles[0][0].cabSide, GetCameraRig().seatOffset < 0.0f ? -1 : 1);
        }
    }
}

TEST(PlaceCamera, OutsideViewKeysHoldTheirLimits)
{
    ViewRig rig;
    rig.Key(KEY_F2);
    CameraRig& camera = GetCameraRig();
    struct Case {
        int32_t key;
        // A pointer to member, so one loop can check whichever CameraRig field the key moves.
        float CameraRig::*field;
        float limit;
    } cases[] = {
        {KEY_PAD8, &CameraRig::orbitHeight, 4.0f},
        {KEY_PAD2, &CameraRig::orbitHeight, 0.55f},
        {KEY_PAD9, &CameraRig::orbitDistance, 2.0f},
        {KEY_PAD3, &CameraRig::orbitDistance, 4.5f},
    };
    for (const Case& c : cases) {
        // Two hundred frames with the key held drive the field to its limit and show that it stays
        // there.
        for (int i = 0; i < 200; ++i) rig.Frame(100, c.key);
        EXPECT_EQ(camera.*c.field, c.limit) << c.key;
    }
    rig.Key(KEY_PAD5);
    const float stopped = camera.orbitAngle;
    rig.Frame(100);
    EXPECT_EQ(camera.orbitAngle, stopped);
    rig.Key(KEY_PAD4);  // acts after this frame's orbit step
    EXPECT_EQ(rig.app->flags.orbitDirection, -1);
    rig.Frame(100);
    // Once PAD4 has set orbitDirection to -1, the orbit runs backwards and the angle falls below
    // where it stopped.
    EXPECT_LT(camera.orbitAngle, stopped);
}

TEST(TracksideCameraSection, AheadOrBehindOnMultiplesOfFourInsideTheRoute)
{
    struct Case {
        int32_t vehicle;
        float speed;
        int32_t drawDistance, expected;
    } cases[] = {
        {1000, 10.0f, 77, 1044},
        {1000, 0.0f, 77, 1044},
        {1000, -10.0f, 77, 952},
        {1003, -10.0f, 77, 956},
        {10, -10.0f, 77, 80},        // held a draw distance from section 0
        {17990, 10.0f, 55, 17944},   // and from the far end
        {17990, 10.0f, 110, 17888},
    };
    // With drawDistance 77, the expected sections lie 45 from the vehicle, rounded down to a
    // multiple of four: 1045 gives 1044, 955 gives 952 and 958 gives 956. Speed 0 counts as ahead.
    // Near either end of the route the result is pulled inward, further for a larger draw
    // distance.
    for (const Case& c : cases) {
        EXPECT_EQ(TracksideCameraSection(c.vehicle, c.speed, c.drawDistance), c.expected) << c.vehicle;
    }
}

TEST(ApplyViewKeys, TracksidePlacementFixesCameraAndListener)
{
    ViewRig rig;
    rig.app->trains[0].speed = -5.0f;
    rig.Key(KEY_F3);
    const ViewState& view = rig.app->camera.view;
    // A negative speed puts the camera behind the head vehicle, in lane 6, at the start of a
    // four-section block.
    EXPECT_EQ(view.lane, 6);
    EXPECT_EQ(view.section, (rig.app->vehicles[0][0].view.section - 45) & ~3);
    EXPECT_EQ(view.fraction, 0.0f);
    const SoundListener& listener = GetCameraRig().soundListener;
    EXPECT_EQ(listener.speed, 0.0f);
    EXPECT_EQ(listener.height, 0.1833f);
    // The listener stands still at the camera's section.
    EXPECT_EQ(listener.section, view.section);
    // The camera stays while the train runs on.
    const int32_t placed = view.section;
    // Twenty frames later, with the train still moving at speed -5, the camera section has not
    // changed.
    for (int i = 0; i < 20; ++i) rig.Frame(100);
    EXPECT_EQ(view.section, placed);
}

TEST(MouseButtonsAsStepKeys, RepeatAfterFirstDelayThenFast)
{
    ViewRig rig;
    SimApplication& app = *rig.app;
    // The high bit marks a DirectInput mouse button as pressed; both buttons are held here.
    app.input.mouseState.rgbButtons[0] = 0x80;
    app.input.mouseState.rgbButtons[1] = 0x80;
    // Set so the test can check that a step key from the mouse clears it.
    app.flags.showTitleLogo = 1;
    // 10 ms frames: keys at 10 ms, then after 0.23 s, then every 0.025 s.
    std::vector<int> keyFrames;
    for (int frame = 1; frame <= 40; ++frame) {
        app.input.pendingKey = 0;
        MouseButtonsAsStepKeys(app, 0.01f);
        if (app.input.pendingKey != 0) {
            EXPECT_EQ(app.input.pendingKey, 52);  // both held: the right button wins
            keyFrames.push_back(frame);
        }
    }
    ASSERT_GE(keyFrames.size(), 4u);
    EXPECT_EQ(keyFrames[0], 1);
    // 0.23 s later, give or take the rounding of 23 steps of 0.01 s.
    EXPECT_GE(keyFrames[1] - keyFrames[0], 23);
    EXPECT_LE(keyFrames[1] - keyFrames[0], 24);
    // In 0.01 s steps, the 0.025 s repeat is reached on the third frame, so later keys come three
    // frames apart.
    EXPECT_EQ(keyFrames[2] - keyFrames[1], 3);
    EXPECT_EQ(keyFrames[3] - keyFrames[2], 3);
    EXPECT_EQ(app.flags.showTitleLogo, 0);
    // A pending key is never replaced.
    app.input.pendingKey = 30;
    for (int i = 0; i < 10; ++i) MouseButtonsAsStepKeys(app, 0.01f);
    EXPECT_EQ(app.input.pendingKey, 30);
}

TEST(StoreCameraYaw, QuadrantsAgainstTheSectionHeading)
{
    FrameRig rig;
    struct Case {
        float yaw;
        float stored;
        int32_t quadrant;
    } cases[] = {
        {0.0f, 0.0f, 0},  {1.6f, 1.6f, 1},  {3.2f, 3.2f, 2},
        {4.8f, 4.8f, 3},  {-0.5f, -0.5f + 6.283185f, 3},
    };
    // A negative yaw is wrapped by adding a full turn, so -0.5 becomes 5.783185. With the rig's
    // track, the quadrant counts whole quarter turns of the stored yaw, so 1.6, just over 1.5708,
    // is quadrant 1.
    for (const Case& c : cases) {
        StoreCameraYaw(*rig.app, c.yaw);
        EXPECT_FLOAT_EQ(rig.app->camera.cameraYaw, c.stored);
        EXPECT_EQ(rig.app->camera.viewQuadrant, c.quadrant) << c.yaw;
    }
}

TEST(SetFrameTransforms, TracksideSunAndShadowFactor)
{
    FrameRig rig;
    CameraPose pose{{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 5.0f}, 0.0f};
    SetFrameTransforms(*rig.app, pose);
    EXPECT_NEAR(rig.app->frame.sunShadowFactor, 0.41421035f, 1e-6f);
    // With yaw 0 and the stored elevation, the sun points down and toward -z, at about (0, -0.924,
    // -0.383).
    const D3DXVECTOR3 sun = SunDirection(0.0f, rig.app->frame.sunElevation);
    EXPECT_NEAR(sun.x, 0.0f, 1e-6f);
    EXPECT_NEAR(sun.y, -0.924f, 1e-3f);
    EXPECT_NEAR(sun.z, -0.383f, 1e-3f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // Compares all 16 floats by walking from _11, which relies on D3DXMATRIX storing its 4x4
    // elements contiguously; the world matrix must stay identity.
    for (int i = 0; i < 16; ++i) EXPECT_EQ((&rig.app->frame.worldMatrix._11)[i], (&identity._11)[i]);
}
