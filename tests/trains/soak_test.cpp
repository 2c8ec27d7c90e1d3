// Both moving trains drive themselves for two simulated hours at 60 frames a
// second, over a short hilly, curving track where they turn back often and
// over the demo route the build makes.  Everything they hold stays
// finite and in range, and they keep to their drivers' figures: cruising
// settles near the set speed, the falling-gradient path is taken, over-speed
// is caught before 52.5 mph, and both turn back at the route ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_update.h"
#include "app/sim_application.h"
#include "route/route_files.h"
#include "route/track_pose.h"
#include "trains/built_in_trains.h"
#include "tests/common/demo_data.h"
#include "tests/trains/train_rig.h"

namespace {
constexpr long TWO_HOURS = 2L * 60 * 60 * 60; // frames at 60 a second

// The drivers' figures.
constexpr float SET_SPEED = 43.75f;         // mph
constexpr float OVERSPEED_CEILING = 52.5f;  // mph: the intervention, from 52 on, stops the rise below this
constexpr float CRUISE_REACHED = 40.0f;     // mph, reached on every run
constexpr float STOPPING_ROOM = 110.0f;     // sections a train runs on beyond a route end
// Cruising on level track has settled once its speed comes this close to
// the set speed, and then stays within the cruise band.
constexpr float LEVEL_GRADIENT = 0.001f; // radians of mean slope, |gradient| at most
constexpr float SETTLE_BAND = 0.25f;     // mph either side of the set speed
constexpr float CRUISE_BAND = 1.5f;      // mph either side of the set speed
// A reversal is done once the train cruises the other way at this speed.
constexpr float REVERSED_SPEED = 20.0f; // mph

bool OnCruisePath(const TrainState& train) { return train.autoState <= 6; }
bool OnDescentPath(const TrainState& train) { return train.autoState >= 10 && train.autoState <= 17; }

// What a run of one train shows.
struct SoakFigures {
    float topSpeed = 0.0f;           // |speed|, mph
    int overspeedEpisodes = 0;       // times the over-speed latch was set
    float overspeedPeak = 0.0f;      // highest |speed| under the latch
    bool descended = false;          // took the falling-gradient path
    float settledLow = 1e9f, settledHigh = -1e9f; // |speed| range of settled level cruising
    double settledSeconds = 0.0;
    int reversals = 0;               // route ends reached
    int reversed = 0;                // of those, cruising the other way afterwards
    float lowest = 1e9f, highest = -1e9f; // head position, sections
};

// A track for the harness: the load under the train with its head at a
// position, and the sections outside which the automatic direction turns.
struct SoakTrack {
    TrainRig::Track track;
    float routeStart, routeEnd;
};

struct SoakedTrain {
    TrainRig rig;
    const SoakTrack& route;
    bool routeEndLatch = false;
    int32_t reversingTo = 0;   // +1 or -1 after a reversal, until it is done
    float wheelTravel = 0.0f;  // sections turned by the driving wheels
    bool settled = false;      // cruising on level track at the set speed
    SoakFigures figures;

    SoakedTrain(TrainState start, float position, const SoakTrack& track) : rig(start, track.track), route(track)
    {
        rig.position = position;
        // The steam locomotive's beat follows its wheel turns.
        rig.beat = [this](const TrainState&) { return static_cast<int32_t>(wheelTravel / SECTIONS_PER_BEAT) % 4; };
    }

    static constexpr float SECTIONS_PER_BEAT = 0.1178f; // wheel travel of a quarter turn of the cranks

    void Frame(float frameTime)
    {
        // Route-end reversal, before the ticks, by the head's section.
        const float section = std::floor(rig.position);
        const bool outside = section < route.routeStart || section > route.routeEnd;
        if (!routeEndLatch && outside) {
            routeEndLatch = true;
            rig.train.autoForward = rig.train.autoForward ? 0 : 1;
            rig.train.autoState = AUTO_STATE_ROUTE_END;
            ++figures.reversals;
            reversingTo = rig.train.autoForward ? 1 : -1;
        } else if (routeEndLatch && !outside) {
            routeEndLatch = false;
        }
        const bool latched = rig.train.overspeedLatch;
        rig.Frame(frameTime);
        const TrainState& train = rig.train;
        wheelTravel += std::fabs(train.speed + train.slipSpeed) * SECTIONS_PER_SECOND_PER_MPH * frameTime;
        wheelTravel = std::fmod(wheelTravel, 4.0f * SECTIONS_PER_BEAT);

        const float speed = std::fabs(train.speed);
        figures.topSpeed = std::fmax(figures.topSpeed, speed);
        figures.overspeedEpisodes += !latched && train.overspeedLatch;
        if (train.overspeedLatch) figures.overspeedPeak = std::fmax(figures.overspeedPeak, speed);
        figures.descended = figures.descended || OnDescentPath(train);
        figures.lowest = std::fmin(figures.lowest, rig.position);
        figures.highest = std::fmax(figures.highest, rig.position);
        if (reversingTo != 0 && train.speed * reversingTo > REVERSED_SPEED) {
            ++figures.reversed;
            reversingTo = 0;
        }
        // Cruising on level track settles once the speed has come to the set
        // speed; from then on it keeps near it.
        const bool levelCruise = OnCruisePath(train) && !train.overspeedLatch &&
                                 std::fabs(train.gradient) <= LEVEL_GRADIENT;
        settled = levelCruise && (settled || std::fabs(speed - SET_SPEED) <= SETTLE_BAND);
        if (settled) {
            figures.settledLow = std::fmin(figures.settledLow, speed);
            figures.settledHigh = std::fmax(figures.settledHigh, speed);
            figures.settledSeconds += frameTime;
        }
    }
};

// Why a record is out of order, or an empty string.
std::string CheckTrain(const TrainState& train, float position, const SoakTrack& route)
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
        {"ejector", train.ejector, 0.0f, 1.01f}, // its last rise may pass 1 by a step of 0.01
        {"sander", train.sander, 0.0f, 1.0f},
        {"trainPipe", train.trainPipe, 0.0f, 1.0f},
        {"chamber", train.chamber, 0.0f, 1.0f},
        {"targetCutoff", train.targetCutoff, -1.0f, 1.0f},
        {"steamChestPressure", train.steamChestPressure, -0.001f, 1.0f},
        {"engineLevel", train.engineLevel, -0.05f, 8.5f}, // eased with no snap: may pass a notch by a step
        {"dynamicBrakeLevel", train.dynamicBrakeLevel, 0.0f, 8.5f},
        {"speed", train.speed, -60.0f, 60.0f},
        {"position", position, route.routeStart - STOPPING_ROOM, route.routeEnd + STOPPING_ROOM},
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

// Train 0 handed to its automatic driver, with the driving modules fresh.
TrainState TabIntoAutomatic()
{
    ResetTrainModules();
    return ApplySteamControlKey(KEY_TAB, StartSteamTrain(), false);
}

// The two moving trains from their heads' starting sections, both driving
// themselves toward higher sections or back, for two simulated hours;
// stops at the first record out of order.
struct SoakRun {
    const SoakTrack& track;
    SoakedTrain steam, diesel;

    SoakRun(const SoakTrack& route, float steamStart, float dieselStart, bool forward = true)
        : track(route), steam(TabIntoAutomatic(), steamStart, route), diesel(StartDieselTrain(), dieselStart, route)
    {
        steam.rig.train.autoForward = forward;
        diesel.rig.train.autoForward = forward;
    }

    void Run()
    {
        for (long frame = 0; frame < TWO_HOURS; ++frame) {
            const float frameTime = FrameTimeAt60(frame);
            steam.Frame(frameTime);
            diesel.Frame(frameTime);
            for (const SoakedTrain* soaked : {&steam, &diesel}) {
                const std::string fault = CheckTrain(soaked->rig.train, soaked->rig.position, track);
                ASSERT_TRUE(fault.empty()) << "kind " << soaked->rig.train.kind << " frame " << frame << ": " << fault;
            }
        }
    }
};

std::string Describe(const SoakedTrain& soaked)
{
    const SoakFigures& f = soaked.figures;
    char text[256];
    std::snprintf(text, sizeof text,
                  "kind %d: top %.2f mph, %d over-speed (peak %.2f), descended %d, settled %.2f..%.2f mph for %.0f s, "
                  "%d reversals (%d done), head %.0f..%.0f",
                  soaked.rig.train.kind, f.topSpeed, f.overspeedEpisodes, f.overspeedPeak, f.descended, f.settledLow,
                  f.settledHigh, f.settledSeconds, f.reversals, f.reversed, f.lowest, f.highest);
    return text;
}

// The drivers' figures, which hold on any track that has level stretches,
// a fall steeper than the descent threshold and route ends; `reversals`
// route ends are reached.
void ExpectDriversFigures(const SoakRun& run, int reversals)
{
    for (const SoakedTrain* soaked : {&run.steam, &run.diesel}) {
        SCOPED_TRACE(Describe(*soaked));
        const SoakFigures& f = soaked->figures;
        EXPECT_EQ(soaked->rig.train.automatic, 1);
        EXPECT_GE(f.topSpeed, CRUISE_REACHED);
        EXPECT_GT(f.settledSeconds, 0.0);
        EXPECT_GE(f.settledLow, SET_SPEED - CRUISE_BAND);
        EXPECT_LE(f.settledHigh, SET_SPEED + CRUISE_BAND);
        EXPECT_TRUE(f.descended);
        EXPECT_LE(f.overspeedPeak, OVERSPEED_CEILING);
        // Each route end reached turns the train round, unless the run ends first.
        EXPECT_GE(f.reversals, reversals);
        EXPECT_EQ(f.reversals, f.reversed + (soaked->reversingTo != 0 ? 1 : 0));
    }
}

// --- a short hilly, curving track between two route ends --------------------

constexpr float SHORT_ROUTE_START = 260.0f; // sections: the trains turn back outside these
constexpr float SHORT_ROUTE_END = 3260.0f;  // a short route, so that both turn back often
constexpr float VEHICLE_LENGTH = 2.0f;      // sections between vehicle views
constexpr float CURVE = 0.003f;             // radians of heading change per section
constexpr float CURVE_WAVE = 400.0f;        // sections

// The slope of the track, climbing toward higher sections, at these
// sections and straight between them: level track where cruising settles,
// a long fall gentler than the descent threshold, where cruising runs away
// and the over-speed intervention has to step in, and a bank steeper than
// the threshold, climbed one way and braked down the other.
struct SlopePoint {
    float section, slope;
};
constexpr SlopePoint HILLS[] = {
    {0.0f, 0.0f},       {1100.0f, 0.0f},    {1200.0f, -0.006f}, {1900.0f, -0.006f}, {1950.0f, 0.0f},
    {2200.0f, 0.0f},    {2250.0f, 0.015f},  {2900.0f, 0.015f},  {2950.0f, 0.0f},    {1e9f, 0.0f},
};

float HillSlope(float section)
{
    int k = 0;
    while (HILLS[k + 1].section < section) ++k;
    const SlopePoint& a = HILLS[k];
    const SlopePoint& b = HILLS[k + 1];
    return a.slope + (b.slope - a.slope) * std::fmax(0.0f, section - a.section) / (b.section - a.section);
}

// A vehicle's view pitch is the negated slope.
TrainTrackLoad HillyTrack(float head, const TrainState& train)
{
    const int count = train.kind == TRAIN_STEAM ? STEAM_TRAIN_VEHICLES : DIESEL_TRAIN_VEHICLES;
    TrainTrackLoad load{};
    for (int slot = count - 1; slot >= 0; --slot) {
        const float section = head - slot * VEHICLE_LENGTH;
        load = AddVehicleToTrackLoad(load, -HillSlope(section), CURVE * std::sin(section * 6.283185f / CURVE_WAVE));
    }
    return load;
}

// --- the demo route -------------------------------------------------------------

// Where each vehicle's view stands behind the head of its train, sections,
// as the program lays the two moving trains.
struct TrainLayout {
    int32_t lane[2];
    std::vector<float> viewOffsets[2];
};

TrainLayout BuiltInLayout()
{
    auto app = std::make_unique<SimApplication>();
    TrainLayout layout;
    for (int32_t t = 0; t < 2; ++t) {
        const TrackPosition head = app->vehicles[t][0].headEnd;
        layout.lane[t] = BUILT_IN_TRAINS[t].lane;
        for (const VehicleState& v : app->vehicles[t]) {
            if (v.type == VEHICLE_NONE) break;
            layout.viewOffsets[t].push_back(float(head.section - v.view.section) + head.fraction - v.view.fraction);
        }
    }
    return layout;
}

// The load as the frame update gathers it, from the view poses of the
// vehicles laid behind the head on the bound route.
TrainTrackLoad RouteLoad(const TrainLayout& layout, float head, const TrainState& train)
{
    const int t = train.kind == TRAIN_STEAM ? 0 : 1;
    const std::vector<float>& offsets = layout.viewOffsets[t];
    TrainTrackLoad load{};
    for (size_t slot = offsets.size(); slot-- > 0;) {
        const float at = head - offsets[slot];
        VehiclePlacement view{};
        view.lane = layout.lane[t];
        view.section = static_cast<int32_t>(std::floor(at));
        view.fraction = at - std::floor(at);
        view = ComputeTrackPose(view);
        load = AddVehicleToTrackLoad(load, view.pitch, HeadingAt(view.section).delta);
    }
    return load;
}
}  // namespace

TEST(TrainSoak, BothTrainsKeepTheirFiguresOnAShortHillyTrackForTwoHours)
{
    const SoakTrack track{HillyTrack, SHORT_ROUTE_START, SHORT_ROUTE_END};
    SoakRun run(track, 315.0f, 311.0f);
    run.Run();
    if (HasFatalFailure()) return;
    ExpectDriversFigures(run, 2);
    // The long gentle fall runs both trains into the intervention.
    for (const SoakedTrain* soaked : {&run.steam, &run.diesel}) EXPECT_GE(soaked->figures.overspeedEpisodes, 1);
}

// The data the user sees: the route files the build writes, driven both
// ways without a single over-speed episode.  Two hours take a train from
// the first station about two thirds of the way out, so two more runs
// bring the trains back from the far route end and on to the first one.
TEST(TrainSoak, BothTrainsDriveTheDemoRouteBothWaysWithoutOverspeed)
{
    const TrainLayout layout = BuiltInLayout();
    auto route = std::make_unique<RouteModel>();
    ASSERT_EQ(0, LoadRoute(*route, DemoRunFolder().string()));
    BindTrackTables(route.get(), nullptr);
    const SoakTrack track{[&layout](float head, const TrainState& train) { return RouteLoad(layout, head, train); },
                          float(ROUTE_END_LOW), float(ROUTE_END_HIGH)};
    struct Start {
        const char* name;
        float steam, diesel; // head sections
        bool forward;
        int reversals;
    };
    const Start starts[] = {
        {"out from the first station", float(BUILT_IN_TRAINS[0].start.section), float(BUILT_IN_TRAINS[1].start.section), true,
         0},
        {"back from the far route end", 17400.0f, 17400.0f, true, 1},
        {"back to the first station", 6400.0f, 6400.0f, false, 1},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        SoakRun run(track, start.steam, start.diesel, start.forward);
        run.Run();
        if (HasFatalFailure()) break;
        ExpectDriversFigures(run, start.reversals);
        for (const SoakedTrain* soaked : {&run.steam, &run.diesel}) {
            EXPECT_EQ(soaked->figures.overspeedEpisodes, 0) << Describe(*soaked);
        }
    }
    BindTrackTables(nullptr, nullptr);
}
