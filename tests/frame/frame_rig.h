// An application object with a fixed clock for frame tests: no device, no
// sound, no mouse; the route tables all zero (level, straight, no track).
#pragma once

#include <memory>

#include "app/frame_update.h"
#include "app/sim_application.h"
#include "core/speech.h"
#include "app/views_cameras.h"
#include "platform/test_hooks.h"

struct FrameRig {
    std::unique_ptr<SimApplication> app;
    DWORD now = 1000;  // ms on the overridden clock

    FrameRig()
    {
        ResetFrameClock();
        ResetCameraRig();
        app = std::make_unique<SimApplication>();
        app->config.drawDistance = 77;
        SetClockOverride(true, now);
        TakeQueuedWords();
    }
    ~FrameRig() { SetClockOverride(false, 0); }

    // One whole frame update `ms` after the last one, with a pending key.
    void Frame(DWORD ms, int32_t key = 0)
    {
        now += ms;
        SetClockOverride(true, now);
        app->input.pendingKey = key;
        app->UpdateFrame();
    }

    // Makes train t a rake of `count` vehicles of `type` from section `head`.
    void MakeTrain(int32_t t, int32_t type, int32_t count, int32_t head, float speed = 0.0f)
    {
        for (VehicleState& v : app->vehicles[t]) v = VehicleState{};
        for (int32_t s = 0; s < count; ++s) {
            VehicleState& v = app->vehicles[t][s];
            v = VehicleState{};
            v.type = type;
            v.instance = s;
            v.orientation = 1;
            v.isFirst = s == 0;
            v.isLast = s == count - 1;
            v.view.lane = 2;
        }
        app->vehicles[t][0].headEnd = {head, 0.5f};
        app->trains[t].speed = 0.0f;
        app->frame.frameTime = 0.0f;
        LayOutVehicles(*app);  // from the head, nothing moving: every vehicle placed
        app->trains[t].speed = speed;
    }
};
