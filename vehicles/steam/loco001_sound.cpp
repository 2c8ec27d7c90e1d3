// The steam locomotive's sound, once per frame and locomotive: requests on
// the train's shared looping buffers (steam, rolling noise, two brake
// squeals and their Doppler pitch), and the module's own buffers: the
// looping whistle, the exhaust chuffs on the beats of the front engine
// unit's crank, and the rail-joint clicks of its fourteen axles.
//
// Levels are in hundredths of a decibel (0 full, -10000 silence) and
// pitches in Hz for recordings made at 22,050 Hz.  Every level carries a
// distance term J from the listener to the locomotive's centre.
#include <cmath>
#include <cstdlib>

#include "trains/sound_channels.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/steam/loco001_state.h"

namespace {

constexpr float LEVEL_SPEED_CAP = 50;  // mph: faster counts as 50 in every level
constexpr int32_t DISTANCE_STEP = -50; // per section, unit of height and unit of lateral distance
constexpr int32_t STEAM_DISTANCE_WEIGHT = 3;

// Steam: blower and cylinder cocks, fading as the train speeds up.
constexpr float STEAM_PER_BLOWER = 0.5f, STEAM_PER_COCKS = 8;
constexpr int32_t STEAM_SANDER_BELOW = -2500;  // the sander's hiss shows under this level
constexpr float SANDER_LEVEL = 7500;
constexpr float RELEASE_LEVEL = -400;          // steam release, per decade below full

// Rolling noise and exhaust: decades of speed and of exhaust flow.
constexpr float NOISE_PER_DECADE = -2250;
constexpr float CHUFF_PER_DECADE = -2000;
constexpr int32_t CAB_CHUFF_DROP = 450;        // the chuffs heard from the cab

// Brake squeals: one above 20 mph and two below, from the train pipe.
constexpr float BRAKE_SPEED_SPLIT = 20;
constexpr int32_t BRAKE_FADE = 50;             // per frame while standing
constexpr float BRAKE1_OFFSET = 1750;

// Pitch: 22,000 Hz, shifted by 50 Hz per mph of closing speed.
constexpr int32_t BASE_PITCH = 22000;
constexpr float DOPPLER_PER_MPH = 50;
constexpr float SLOW_CHUFF_SPEED = 15;         // mph: slower chuffs are lowered
constexpr float SLOW_CHUFF_PITCH = 400;        // Hz per mph below it

// Whistle: full while blown, starting 5000 Hz flat and rising toward its
// pitch; falling 2000 per second after.
constexpr int32_t WHISTLE_ONSET_DROP = 5000;
constexpr float WHISTLE_DROP_DECAY = 6;        // per second, of the drop
constexpr float WHISTLE_FADE = 2000;           // per second

// Exhaust beats: quarter turns of the front crank.  Each beat has three
// recordings, "chug" 4k + beat for k = 0..2.
constexpr float BEAT_ANGLE = 1.570796f;
constexpr int32_t BEATS = 4;
constexpr int32_t CHUG_SETS = 3;

// Rail joints every fourth section, heard within 7 sections.
constexpr int32_t CLICK_RANGE = 8;
constexpr int32_t CLICK_PER_HEIGHT = -100, CLICK_PER_LATERAL = -100, CLICK_PER_SECTION = -200;
constexpr float CLICK_PER_DECADE = 1000;      // taken off below full speed
constexpr int32_t CLICK_OFFSET = -950;
constexpr float CLICK_PITCH_PER_MPH = 200;
constexpr int32_t CARRYING_CLICK_PITCH = 18000, DRIVEN_CLICK_PITCH = 16000;

struct Axle {
    int32_t counter;  // index into jointCounters
    int32_t point;    // track point
    int32_t group;    // 1 trackSound1, 2 trackSound2
    bool carrying;    // bogie and truck axles click higher
};
constexpr Axle AXLES[LOCO001_AXLE_POINTS] = {
    {0, 0, 1, true},    // front bogie
    {2, 3, 1, false},   // front engine unit
    {4, 6, 1, false},
    {6, 8, 1, true},    // front truck
    {8, 11, 1, false},  // rear engine unit
    {10, 14, 1, false},
    {12, 16, 1, true},  // rear bogie
    {1, 2, 2, true},    // front bogie
    {3, 4, 2, false},   // front engine unit
    {5, 7, 2, false},
    {7, 10, 2, true},   // rear truck
    {9, 12, 2, false},  // rear engine unit
    {11, 15, 2, false},
    {13, 18, 2, true},  // rear bogie
};

int32_t Truncate(float x) { return static_cast<int32_t>(x); }

// (2 - log10(100 x share + 1)) x perDecade: 0 at full share, 2 decades
// down at none.
float DecadesBelowFull(float share)
{
    return 2 - std::log10(100 * share + 1);
}

// A level above full is refused by the buffer, which would keep its last
// level: a chuff near standstill can add up to a few hundredths above 0.
void SetLevel(IDirectSoundBuffer8* buffer, int32_t volume)
{
    if (buffer) buffer->SetVolume(volume < SOUND_SILENT ? SOUND_SILENT : (volume > SOUND_FULL ? SOUND_FULL : volume));
}
void SetPitch(IDirectSoundBuffer8* buffer, int32_t frequency)
{
    if (buffer) buffer->SetFrequency(static_cast<DWORD>(frequency));
}
void PlayOnce(IDirectSoundBuffer8* buffer)
{
    if (buffer) buffer->Play(0, 0, 0);
}

// A level fades while the train stands.  Below silence is silence, so it
// rests there: a level that kept falling would in time overflow, with the
// distance term added, and wrap round to full.
int32_t Fade(int32_t level, int32_t step)
{
    return level > SOUND_SILENT + step ? level - step : SOUND_SILENT;
}

int32_t SteamLevel(const TrainState& train, float h)
{
    int32_t s;
    if (!train.steamSoundOn) {
        s = SOUND_SILENT;
    } else if (train.steamRelease) {
        s = Truncate(DecadesBelowFull(1 - h / LEVEL_SPEED_CAP) * RELEASE_LEVEL);
    } else {
        float l = STEAM_PER_BLOWER * train.blower + STEAM_PER_COCKS * train.steamChestPressure * (train.ccocks * train.ccocks);
        if (l > 1) l = 1;
        s = Truncate(std::log10(100 * l * (1 - h / LEVEL_SPEED_CAP) + 1) * 2000 - 5000);
    }
    if (s < STEAM_SANDER_BELOW) {
        const int32_t sander = Truncate(SANDER_LEVEL * train.sander) + SOUND_SILENT;
        if (s < sander) s = sander;
    }
    return s;
}

// One squeal above 20 mph and two below; both fade while the train stands.
void UpdateBrakeLevels(Loco001Instance& loco, const TrainState& train, float h)
{
    const float p = std::log10(100 * train.trainPipe + 1);
    if (h == 0) {
        loco.brake1Volume = Fade(loco.brake1Volume, BRAKE_FADE);
        loco.brake2Volume = Fade(loco.brake2Volume, BRAKE_FADE);
    } else if (h < BRAKE_SPEED_SPLIT) {
        loco.brake1Volume = Truncate(p * 5000 * (1 - h / 150) * ((60 + h) / 80) + SOUND_SILENT + BRAKE1_OFFSET);
        loco.brake2Volume = Truncate(p * 5000 * (1 - h / BRAKE_SPEED_SPLIT) + SOUND_SILENT);
    } else {
        loco.brake1Volume = Truncate(p * 5000 * (1 - h / 150) + SOUND_SILENT + BRAKE1_OFFSET);
        loco.brake2Volume = SOUND_SILENT;
    }
}

// The vehicle's centre less the listener's fraction, carried into whole
// sections.
TrackPosition CentreFromListener(TrackPosition centre, const SoundListener& listener)
{
    centre.fraction -= listener.fraction;
    while (centre.fraction < 0) {
        centre.section -= 1;
        centre.fraction += 1;
    }
    while (centre.fraction >= 1) {
        centre.section += 1;
        centre.fraction -= 1;
    }
    return centre;
}

// Higher while the listener and the locomotive close, lower as they part;
// continuous across the listener's own section.
int32_t DopplerPitch(const SoundListener& listener, float speed, TrackPosition c)
{
    const float d = listener.speed - speed;
    if (listener.section < c.section) return BASE_PITCH + Truncate(DOPPLER_PER_MPH * d);
    if (listener.section > c.section) return BASE_PITCH - Truncate(DOPPLER_PER_MPH * d);
    return BASE_PITCH + Truncate((100 * c.fraction - 50) * d);
}

// Sounds from either end of the train only.
void UpdateWhistle(Loco001Instance& loco, const TrainState& train, const VehicleState& vehicle, float dt,
                   int32_t pitch, int32_t j)
{
    if (train.hornRequest == 1 && (vehicle.isFirst == 1 || vehicle.isLast == 1)) {
        if (loco.whistleVolume != 0) loco.whistlePitchDrop = WHISTLE_ONSET_DROP;
        loco.whistleVolume = 0;
        if (loco.whistlePitchDrop > 0)
            loco.whistlePitchDrop -= Truncate(WHISTLE_DROP_DECAY * dt * static_cast<float>(loco.whistlePitchDrop));
    } else if (loco.whistleVolume > SOUND_SILENT) {
        loco.whistleVolume -= Truncate(WHISTLE_FADE * dt);
    }
    SetPitch(loco.whistleBuffer, pitch - loco.whistlePitchDrop);
    SetLevel(loco.whistleBuffer, j * 5 / 8 + loco.whistleVolume);
}

// The quarter of the front crank's turn.  A crank just at its wrap, or at
// the top of its random start, reads as the fifth quarter: that is the
// first quarter of the next turn.
int32_t CrankBeat(float crankAngle)
{
    const int32_t b = Truncate(crankAngle / BEAT_ANGLE) % BEATS;
    return b < 0 ? b + BEATS : b;
}

void UpdateExhaust(Loco001Instance& loco, const TrainState& train, int32_t instance, DWORD timeMs, int32_t listenMode,
                   float h, int32_t pitch, int32_t j)
{
    const float w = train.speed + train.slipSpeed;
    if (w == 0) return;
    const int32_t b = CrankBeat(loco.frontCrankAngle);
    if (b == loco.lastExhaustBeat) return;
    loco.puffTrigger = 1;
    loco.lastExhaustBeat = b;
    loco.chugCopyIndex = (loco.chugCopyIndex + 1) % LOCO001_CHUG_COPIES;

    // Heard only while the reverser drives the way the wheels turn.
    if (!(train.reverser * w > 0)) return;
    const uint32_t set = (static_cast<uint32_t>(timeMs) + static_cast<uint32_t>(instance)) % CHUG_SETS;
    IDirectSoundBuffer8* chug = loco.chugBuffers[loco.chugCopyIndex][BEATS * set + b];
    int32_t c1 = Truncate(DecadesBelowFull(1 - h / LEVEL_SPEED_CAP) * CHUFF_PER_DECADE);
    if (listenMode == VIEW_CAB) c1 -= CAB_CHUFF_DROP;
    int32_t c2 = Truncate((2 - std::log10(500 * train.exhaustFlow + 1)) * CHUFF_PER_DECADE);
    if (c2 > 0) c2 = 0;
    SetLevel(chug, j + c1 + c2);
    const float speed = std::fabs(w);
    SetPitch(chug, speed < SLOW_CHUFF_SPEED ? pitch - Truncate((SLOW_CHUFF_SPEED - speed) * SLOW_CHUFF_PITCH) : pitch);
    PlayOnce(chug);
}

// An axle clicks in the frame it enters a section whose index is a
// multiple of 4; each click buffer sounds once for its axles.
void UpdateRailJoints(Loco001Instance& loco, const TrainState& train, const SoundListener& listener,
                      TrackPosition c, float h)
{
    const int32_t apart = std::abs(listener.section - c.section);
    if (!(apart < CLICK_RANGE)) return;
    for (const Axle& axle : AXLES) {
        int32_t& counter = loco.jointCounters[axle.counter];
        if ((loco.placements[axle.point].section & 3) == 0)
            counter = counter < INT32_MAX ? counter + 1 : counter;
        else
            counter = 0;
    }

    const float speed = std::fabs(train.speed);
    int32_t level = SOUND_SILENT;
    if (speed >= 1) {
        level = CLICK_PER_HEIGHT * std::abs(Truncate(listener.height)) +
                CLICK_PER_LATERAL * std::abs(Truncate(listener.lateral)) + CLICK_PER_SECTION * apart + CLICK_OFFSET;
        if (speed < LEVEL_SPEED_CAP) level -= Truncate((2 - std::log10(2 * h + 1)) * CLICK_PER_DECADE);
    }
    bool carrying = false, group[3] = {false, false, false};
    for (const Axle& axle : AXLES)
        if (loco.jointCounters[axle.counter] == 1) {
            group[axle.group] = true;
            carrying = carrying || axle.carrying;
        }
    const int32_t pitch =
        std::abs(Truncate(CLICK_PITCH_PER_MPH * train.speed)) + (carrying ? CARRYING_CLICK_PITCH : DRIVEN_CLICK_PITCH);
    IDirectSoundBuffer8* const buffers[3] = {nullptr, loco.trackSound1, loco.trackSound2};
    for (int g = 1; g <= 2; ++g)
        if (group[g]) {
            SetLevel(buffers[g], level);
            SetPitch(buffers[g], pitch);
            PlayOnce(buffers[g]);
        }
}

}  // namespace

void UpdateLoco001Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD timeMs,
                        SoundListener listener, float frameTime, int32_t listenMode)
{
    if (!IsLoco001Instance(vehicle.instance)) return;
    Loco001Instance& loco = loco001Statics.instances[vehicle.instance];
    const float speed = std::fabs(train.speed);
    const float h = speed < LEVEL_SPEED_CAP ? speed : LEVEL_SPEED_CAP;
    const int32_t j = DISTANCE_STEP * (std::abs(Truncate(listener.height)) + std::abs(Truncate(listener.lateral)) +
                                       std::abs(listener.section - vehicle.centre.section));

    loco.steamReleaseFlag = train.steamRelease != 0 ? 1 : 0;
    RequestSound(trainIndex, SOUND_STEAM, SteamLevel(train, h) + STEAM_DISTANCE_WEIGHT * j);
    const int32_t n1 = Truncate((2 - std::log10(2 * h + 1)) * NOISE_PER_DECADE);
    int32_t n2 = Truncate(DecadesBelowFull(train.exhaustFlow) * NOISE_PER_DECADE);
    if (n2 > 0) n2 = 0;
    RequestSound(trainIndex, SOUND_NOISE, j + n1 + n2);
    UpdateBrakeLevels(loco, train, h);
    RequestSound(trainIndex, SOUND_BRAKE1, j + loco.brake1Volume);
    RequestSound(trainIndex, SOUND_BRAKE2, j + loco.brake2Volume);
    const TrackPosition c = CentreFromListener(vehicle.centre, listener);
    const int32_t pitch = DopplerPitch(listener, train.speed, c);
    RequestSound(trainIndex, PITCH_STEAM, pitch);

    UpdateWhistle(loco, train, vehicle, frameTime, pitch, j);
    UpdateExhaust(loco, train, vehicle.instance, timeMs, listenMode, h, pitch, j);
    UpdateRailJoints(loco, train, listener, c, h);
}
