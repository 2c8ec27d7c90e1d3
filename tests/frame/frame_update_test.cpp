/*
 * Tests the per-frame update steps of SimApplication, each test driving one step directly or whole
 * frames through FrameRig's pinned clock and zeroed route. The steps share the frame clock read
 * through GetFrameClock, whose physics and driver tick accumulators carry surplus time from frame
 * to frame; FrameRig resets it. Each test sets fields such as frameTime, speed or sections by
 * hand, calls a step, and checks the frame time, accumulators, reversals, layout or buffer stop
 * the step leaves.
 */
#include "app/frame_update.h"

#include <gtest/gtest.h>

#include "frame_rig.h"
#include "trains/train_driving.h"

TEST(AdvanceFrameClock, FirstFrameLongGapAndFreezeGiveNoTime)
{
    FrameRig rig;
    struct Step {
        DWORD ms;
        bool frozen;
        float frameTime;
    } steps[] = {
        {0, false, 0.0f},      // first frame
        {40, false, 0.04f},
        {250, false, 0.25f},   // the longest step
        {251, false, 0.0f},    // a gap
        {20, false, 0.02f},
        {20, true, 0.0f},
        {20, false, 0.02f},
    };
    // Each step moves the clock, then one AdvanceFrameClock: the first call gives 0, 250 ms is
    // taken whole, 251 ms counts as a gap and gives 0, and a frozen step gives 0 without carrying
    // its 20 ms into the next.
    for (const Step& s : steps) {
        rig.now += s.ms;
        SetClockOverride(true, rig.now);
        rig.app->flags.frozen = s.frozen;
        AdvanceFrameClock(*rig.app);
        EXPECT_FLOAT_EQ(rig.app->frame.frameTime, s.frameTime) << "after " << s.ms << " ms";
    }
}

TEST(RunPhysicsTick, AtMostOncePerFrameSurplusCarried)
{
    FrameRig rig;
    const float frameTimes[] = {0.25f, 0.0f, 0.0f, 0.06f};
    const float left[] = {0.15f, 0.05f, 0.05f, 0.01f};
    // The physics tick is 0.1 s and runs at most once a frame: 0.25 leaves 0.15, not 0.05; two
    // empty frames give 0.05 and then 0.05 again as it falls short; adding 0.06 makes 0.11,
    // leaving 0.01.
    for (int i = 0; i < 4; ++i) {
        rig.app->frame.frameTime = frameTimes[i];
        RunPhysicsTick(*rig.app);
        RunDriverTick(*rig.app);
        EXPECT_NEAR(GetFrameClock().physicsTickAccumulator, left[i], 1e-6f) << i;
    }
    // The driver tick: 0.25 -> 0.2, then 0.15, 0.1, then +0.06 -> 0.11.
    EXPECT_NEAR(GetFrameClock().driverTickAccumulator, 0.11f, 1e-6f);
}

TEST(RunDriverTick, DelayShrinksByTheFrameTimeUnderTheOverspeedLatch)
{
    FrameRig rig;
    TrainState& train = rig.app->trains[1];
    train.kind = TRAIN_DIESEL;
    train.speed = 60.0f;
    train.autoDelay = 3.0f;
    rig.app->frame.frameTime = 0.2f;
    // At speed 60 the latch is set, and the delay falls by the whole 0.2 s frame time, from 3.0 to
    // 2.8.
    RunDriverTick(*rig.app);
    EXPECT_EQ(train.overspeedLatch, 1);
    EXPECT_FLOAT_EQ(train.autoDelay, 2.8f);
}

TEST(ReverseAtRouteEnds, OnceEachTimeTheFrontLeavesTheRange)
{
    FrameRig rig;
    TrainState& train = rig.app->trains[1];
    train.autoForward = 1;
    VehicleState& front = rig.app->vehicles[1][0];
    struct Step {
        int32_t section;
        uint8_t autoForward;
    } steps[] = {
        {1000, 1}, {259, 0}, {100, 0}, {260, 0}, {17759, 0}, {17760, 1}, {17900, 1}, {5000, 1}, {12, 0},
    };
    // Below 260 the front sets autoForward to 0 and from 17760 up to 1; sections inside leave it
    // as it is, so a train is turned once each time it goes past an end.
    for (const Step& s : steps) {
        front.headEnd.section = s.section;
        ReverseAtRouteEnds(*rig.app);
        EXPECT_EQ(train.autoForward, s.autoForward) << s.section;
    }
    EXPECT_EQ(train.autoState, AUTO_STATE_ROUTE_END);
    // Train 2 is never turned.
    rig.app->trains[2].autoForward = 1;
    // Train 2 sits beyond the low end with autoForward 1 and must keep it.
    rig.app->vehicles[2][0].headEnd.section = 10;
    ReverseAtRouteEnds(*rig.app);
    EXPECT_EQ(rig.app->trains[2].autoForward, 1);
}

TEST(UpdateFrame, FreezeKeyDropsOtherKeysAndStopsTheClock)
{
    FrameRig rig;
    rig.Frame(0);
    // The freeze key sets frozen and gives this frame no time.
    rig.Frame(20, FREEZE_KEY);
    EXPECT_EQ(rig.app->flags.frozen, 1);
    EXPECT_EQ(rig.app->frame.frameTime, 0.0f);
    // Keys other than the freeze key are dropped while frozen, so the view stays the cab.
    rig.Frame(20, KEY_F2);  // dropped
    EXPECT_EQ(rig.app->camera.view.mode, VIEW_CAB);
    rig.Frame(20, FREEZE_KEY);
    EXPECT_EQ(rig.app->flags.frozen, 0);
    // Only the 20 ms since the last frozen frame counts, not the time spent frozen.
    EXPECT_FLOAT_EQ(rig.app->frame.frameTime, 0.02f);
    rig.Frame(20, KEY_F2);
    EXPECT_EQ(rig.app->camera.view.mode, VIEW_OUTSIDE);
}

TEST(LayOutVehicles, ChainedFromTheLeadingEnd)
{
    FrameRig rig;
    // Both directions, so the layout must chain from whichever end leads.
    for (float speed : {30.0f, -30.0f}) {
        rig.MakeTrain(2, VEHICLE_STOCK001, 4, 5000, speed);
        const VehicleState before[4] = {rig.app->vehicles[2][0], rig.app->vehicles[2][1], rig.app->vehicles[2][2],
                                        rig.app->vehicles[2][3]};
        rig.app->frame.frameTime = 0.1f;
        LayOutVehicles(*rig.app);
        const VehicleState* v = rig.app->vehicles[2];
        for (int s = 0; s < 3; ++s) {
            // Each vehicle's head sits exactly where the one before it ends, in section and
            // fraction alike.
            EXPECT_EQ(v[s + 1].headEnd.section, v[s].tailEnd.section) << speed;
            EXPECT_EQ(v[s + 1].headEnd.fraction, v[s].tailEnd.fraction) << speed;
        }
        // Every vehicle moved the same way, by 30 mph x 0.0488888 x 0.1 s.
        for (int s = 0; s < 4; ++s) {
            const float moved = static_cast<float>(v[s].headEnd.section - before[s].headEnd.section) +
                                v[s].headEnd.fraction - before[s].headEnd.fraction;
            // At 30 mph the move is 30 x 0.0488888 x 0.1, about 0.147 sections, the same for every
            // slot.
            EXPECT_NEAR(moved, speed * 0.0488888f * 0.1f, 1e-3f) << speed << " slot " << s;
        }
        // MakeTrain cleared the slots after the fourth vehicle, and laying out must not fill them.
        EXPECT_EQ(v[4].type, VEHICLE_NONE);
    }
}

TEST(LayOutVehicles, TrainsStopAtTheRouteEnds)
{
    FrameRig rig;
    struct Case {
        int32_t head;
        float speed;
    } cases[] = {{17998, 50.0f}, {20, -50.0f}};
    for (const Case& c : cases) {
        rig.MakeTrain(0, VEHICLE_STOCK001, 3, c.head, c.speed);
        // 200 frames of 0.25 s at 50 mph would carry the train about 122 sections, well past
        // either end.
        for (int frame = 0; frame < 200; ++frame) {
            rig.app->frame.frameTime = 0.25f;
            rig.app->trains[0].speed = c.speed;  // a hand-driven train pressing on
            LayOutVehicles(*rig.app);
        }
        for (int s = 0; s < 3; ++s) {
            const VehicleState& v = rig.app->vehicles[0][s];
            for (TrackPosition p : {v.headEnd, v.tailEnd, v.centre}) {
                EXPECT_GE(p.section, 0) << c.head;
                EXPECT_LT(p.section, ROUTE_SECTIONS) << c.head;
            }
            EXPECT_GE(v.view.section, 0);
            EXPECT_LT(v.view.section, ROUTE_SECTIONS);
        }
        // The train is stopped at the end even though its speed was set again before each layout.
        EXPECT_EQ(rig.app->trains[0].speed, 0.0f);
    }
}

TEST(CheckBufferStops, FirstVehicleThenLastFirstResultStays)
{
    FrameRig rig;
    // Train 4: steam locomotives (instances 1 and 2) at both ends of three
    // wagons, the front one over a track end of code 48, the rear over 49.
    rig.MakeTrain(4, VEHICLE_STOCK001, 5, 9000);
    VehicleState* slots = rig.app->vehicles[4];
    slots[0].type = VEHICLE_LOCO001;
    slots[0].instance = 1;
    slots[4].type = VEHICLE_LOCO001;
    slots[4].instance = 2;
    // The pending lane is set on both locomotives before they are laid out again.
    for (VehicleState* v : {&slots[0], &slots[4]}) v->pendingLane = 2;
    LayOutVehicles(*rig.app);
    // Marks every lane from one section behind the vehicle's tail to one past its head.
    auto mark = [&](const VehicleState& v, int32_t code) {
        for (int32_t s = v.tailEnd.section - 1; s <= v.headEnd.section + 1; ++s)
            for (int32_t lane = 0; lane < LANE_COUNT; ++lane) rig.app->route.laneCodes[lane][s] = code;
    };
    mark(slots[4], LANE_END_PUSH_DOWN);
    CheckBufferStops(*rig.app);
    // Only the rear is over a track end, so its code alone sets the result.
    EXPECT_EQ(rig.app->trains[4].bufferStop, BUFFER_STOP_PUSH_BACK);  // the last vehicle alone
    mark(slots[0], LANE_END_PUSH_UP);
    rig.app->trains[4].bufferStop = BUFFER_STOP_NONE;
    CheckBufferStops(*rig.app);
    // Both ends are now marked; the first vehicle is checked first and its result is not replaced
    // by the last vehicle's.
    EXPECT_EQ(rig.app->trains[4].bufferStop, BUFFER_STOP_PUSH_FORWARD);  // the first vehicle's stays
    rig.app->trains[4].bufferStop = BUFFER_STOP_PUSH_BACK;
    CheckBufferStops(*rig.app);
    // A result already present is kept, so one the tick has not yet read is not overwritten.
    EXPECT_EQ(rig.app->trains[4].bufferStop, BUFFER_STOP_PUSH_BACK);  // left alone until the tick reads it
}
