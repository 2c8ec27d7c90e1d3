// Both moving trains drive themselves for two simulated hours at 60 frames a
// second over rolling, curving track between two route ends, and everything
// they hold stays finite and in range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "tests/trains/train_rig.h"

namespace {
constexpr float ROUTE_START = 260.0f; // sections: the trains turn back outside these
constexpr float ROUTE_END = 3260.0f;  // a short route, so that both turn back often
constexpr float VEHICLE_LENGTH = 1.0f;  // sections between vehicle views
constexpr float SLOPE = 0.02f;          // radians: steeper than the 0.01 of a descent
constexpr float SLOPE_WAVE = 1500.0f;   // sections
constexpr float CURVE = 0.003f;         // radians of heading change per section
constexpr float CURVE_WAVE = 400.0f;
constexpr float SECTIONS_PER_BEAT = 0.1178f; // wheel travel of a quarter turn of the cranks

TrainTrackLoad RollingTrack(float head, const TrainState& train)
{
    const int count = train.kind == TRAIN_STEAM ? STEAM_TRAIN_VEHICLES : DIESEL_TRAIN_VEHICLES;
    TrainTrackLoad load{};
    for (int slot = 49; slot >= 0; --slot) {
        if (slot >= count) {
            continue;
        }
        const float section = head - slot * VEHICLE_LENGTH;
        load = AddVehicleToTrackLoad(load, SLOPE * std::sin(section * 6.283185f / SLOPE_WAVE),
                                     CURVE * std::sin(section * 6.283185f / CURVE_WAVE));
    }
    return load;
}

struct SoakedTrain {
    TrainRig rig;
    bool routeEndLatch = false;
    int reversals = 0;
    float topSpeed = 0.0f;
    float wheelTravel = 0.0f; // sections turned by the driving wheels
    bool descended = false;   // took the falling-gradient path

    explicit SoakedTrain(TrainState start, float position) : rig(start, RollingTrack)
    {
        rig.position = position;
        // The steam locomotive's beat follows its wheel turns.
        rig.beat = [this](const TrainState&) { return static_cast<int32_t>(wheelTravel / SECTIONS_PER_BEAT) % 4; };
    }

    void Frame(float frameTime)
    {
        // Route-end reversal, before the ticks.
        const bool outside = rig.position < ROUTE_START || rig.position > ROUTE_END;
        if (!routeEndLatch && outside) {
            routeEndLatch = true;
            rig.train.autoForward = rig.train.autoForward ? 0 : 1;
            rig.train.autoState = AUTO_STATE_ROUTE_END;
            ++reversals;
        } else if (routeEndLatch && !outside) {
            routeEndLatch = false;
        }
        rig.Frame(frameTime);
        wheelTravel += std::fabs(rig.train.speed + rig.train.slipSpeed) * 0.0488888f * frameTime;
        wheelTravel = std::fmod(wheelTravel, 4.0f * SECTIONS_PER_BEAT);
        topSpeed = std::fmax(topSpeed, std::fabs(rig.train.speed));
        descended = descended || (rig.train.autoState >= 10 && rig.train.autoState <= 17);
    }
};

// Why a record is out of order, or an empty string.
std::string CheckTrain(const TrainState& train, float position)
{
    float floats[53];
    static_assert(sizeof floats == offsetof(TrainState, reserved) - offsetof(TrainState, boilerPressure));
    std::memcpy(floats, &train.boilerPressure, sizeof floats);
    for (int i = 0; i < 53; ++i) {
        if (!std::isfinite(floats[i])) {
            return "float field " + std::to_string(i) + " not finite";
        }
    }
    const auto in = [](float value, float low, float high) { return value >= low && value <= high; };
    struct Range {
        const char* name;
        float value, low, high;
    };
    const Range ranges[] = {
        {"regulator", train.regulator, 0.0f, 1.0f},
        {"reverser", train.reverser, -1.0f, 1.0f},
        {"blower", train.blower, 0.0f, 1.0f},
        {"ccocks", train.ccocks, 0.0f, 1.0f},
        {"ejector", train.ejector, 0.0f, 1.01f}, // the driver's last rise may end above full
        {"sander", train.sander, 0.0f, 1.0f},
        {"trainPipe", train.trainPipe, 0.0f, 1.0f},
        {"chamber", train.chamber, 0.0f, 1.0f},
        {"targetCutoff", train.targetCutoff, -1.0f, 1.0f},
        {"steamChestPressure", train.steamChestPressure, -0.001f, 1.0f},
        {"engineLevel", train.engineLevel, -0.05f, 8.5f}, // eased with no snap: may pass a notch by a step
        {"dynamicBrakeLevel", train.dynamicBrakeLevel, 0.0f, 8.5f},
        {"speed", train.speed, -60.0f, 60.0f},
        {"position", position, ROUTE_START - 100.0f, ROUTE_END + 100.0f},
        {"trainBrake", static_cast<float>(train.trainBrake), BRAKE_RELEASE, BRAKE_EMERGENCY},
        {"throttle", static_cast<float>(train.throttle), 0.0f, 8.0f},
        {"dynamicBrake", static_cast<float>(train.dynamicBrake), -1.0f, 8.0f},
        {"reverserPosition", static_cast<float>(train.reverserPosition), -1.0f, 1.0f},
    };
    for (const Range& range : ranges) {
        if (!in(range.value, range.low, range.high)) {
            return std::string(range.name) + " = " + std::to_string(range.value);
        }
    }
    return {};
}
}  // namespace

TEST(TrainSoak, BothTrainsDriveThemselvesForTwoHours)
{
    ResetTrainModules();
    SoakedTrain steam(ApplySteamControlKey(KEY_TAB, StartSteamTrain(), false), 315.0f);
    SoakedTrain diesel(StartDieselTrain(), 311.0f);
    const long frames = 2L * 60 * 60 * 60;
    for (long frame = 0; frame < frames; ++frame) {
        const float frameTime = FrameTimeAt60(frame);
        steam.Frame(frameTime);
        diesel.Frame(frameTime);
        for (const SoakedTrain* soaked : {&steam, &diesel}) {
            const std::string fault = CheckTrain(soaked->rig.train, soaked->rig.position);
            ASSERT_TRUE(fault.empty()) << "kind " << soaked->rig.train.kind << " frame " << frame << ": " << fault;
        }
    }
    for (const SoakedTrain* soaked : {&steam, &diesel}) {
        SCOPED_TRACE(soaked->rig.train.kind);
        EXPECT_GE(soaked->reversals, 2);
        EXPECT_GT(soaked->topSpeed, 30.0f);
        EXPECT_TRUE(soaked->descended);
        EXPECT_EQ(soaked->rig.train.automatic, 1);
    }
}
