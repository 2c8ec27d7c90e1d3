// Test rig: the two built-in moving trains at their start values, and a
// small frame loop that runs the two ticks, the lever easing and the train's
// travel as the frame update does, on track given by the test.
#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "core/speech.h"
#include "trains/cab_controls.h"
#include "trains/train_driving.h"
#include "trains/train_dynamics.h"
#include "trains/train_state.h"
#include "trains/train_ticks.h"

inline constexpr int STEAM_TRAIN_VEHICLES = 15;
inline constexpr int DIESEL_TRAIN_VEHICLES = 24;
inline constexpr TrainTrackLoad LEVEL_STRAIGHT_STEAM_TRAIN{STEAM_TRAIN_VEHICLES, 0.0f, 0.0f};
inline constexpr TrainTrackLoad LEVEL_STRAIGHT_DIESEL_TRAIN{DIESEL_TRAIN_VEHICLES, 0.0f, 0.0f};

inline TrainTrackLoad LevelStraightTrack(float, const TrainState& train)
{
    return train.kind == TRAIN_STEAM ? LEVEL_STRAIGHT_STEAM_TRAIN : LEVEL_STRAIGHT_DIESEL_TRAIN;
}

// Train 0 after construction: manual steam train driven from its locomotive.
inline TrainState StartSteamTrain()
{
    TrainState train{};
    train.simulated = 1;
    train.autoForward = 1;
    train.kind = TRAIN_STEAM;
    train.drivenType = 1;
    train.drivenOrientation = 1;
    return SetTrainStartValues(train);
}

// Train 1 after construction: a diesel train that drives itself.
inline TrainState StartDieselTrain()
{
    TrainState train{};
    train.automatic = 1;
    train.simulated = 1;
    train.autoForward = 1;
    train.kind = TRAIN_DIESEL;
    return SetTrainStartValues(train);
}

// Clears the module-wide state that the driving and cab code keep.
inline void ResetTrainModules()
{
    SetSelectedSteamControl(0);
    SetSelectedDieselControl(0);
    SetSteamAutoDriveCountdown(250);
    TakeQueuedWords();
}

// One train running frame by frame: 0.1 s dynamics tick, 0.05 s driver tick
// (at most once per frame each), travel of the head in sections, and the
// lever easing, in the frame update's order.
struct TrainRig {
    using Track = std::function<TrainTrackLoad(float position, const TrainState&)>;

    TrainRig(TrainState start, Track trackUnder) : train(start), track(std::move(trackUnder)) {}

    TrainState train;
    float position = 0.0f; // head section, fractional
    float physicsTickAccumulator = 0.0f;
    float driverTickAccumulator = 0.0f;
    // The track under the train at the head position.
    Track track;
    // The driven steam locomotive's beat, for steam trains.
    std::function<int32_t(const TrainState&)> beat = [](const TrainState&) { return 0; };
    bool dynamicsTicked = false; // in the last frame
    bool driverTicked = false;

    void Frame(float frameTime)
    {
        dynamicsTicked = false;
        driverTicked = false;
        physicsTickAccumulator += frameTime;
        if (physicsTickAccumulator > 0.1f) {
            physicsTickAccumulator -= 0.1f;
            const TrainTrackLoad load = track(position, train);
            train = train.kind == TRAIN_STEAM ? StepSteamTrainDynamics(train, load, beat(train))
                                              : StepDieselTrainDynamics(train, load);
            dynamicsTicked = true;
        }
        driverTickAccumulator += frameTime;
        if (driverTickAccumulator > 0.05f) {
            driverTickAccumulator -= 0.05f;
            train = StepTrainDriver(train, frameTime, false);
            driverTicked = true;
        }
        position += train.speed * 0.0488888f * frameTime;
        train = EaseTrainLevers(train, frameTime);
    }
};

// Frame times of a 60 frames-per-second loop on a millisecond clock.
inline float FrameTimeAt60(long frame)
{
    return (frame % 3 == 2 ? 16 : 17) * 0.001f; // 17, 17, 16 ms: 50 ms per 3 frames
}
