// The diesel locomotive's sound for one frame: the sander, engine and
// brake levels and the engine and Doppler pitches posted on its train's
// channels; the two horn tones with attack and release and the rail-joint
// clicks of its six axles on its own buffers.  Volumes in hundredths of a
// decibel, frequencies in Hz.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "trains/sound_channels.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/diesel/loco101_state.h"

namespace {

constexpr int32_t SILENT = -10000;
constexpr float ROLLING_SPEED_CAP = 65.0f;      // mph
constexpr int32_t DISTANCE_STEP = -50;          // per section and per unit of height or lateral distance
constexpr int32_t SANDER_ON = -2500, SANDER_OFF = -10000;
constexpr int32_t TRACTION_CAP = 1250;
constexpr int32_t BRAKE_FADE = 50;              // per frame while standing
constexpr int32_t DOPPLER_BASE = 22000;         // Hz
constexpr int32_t HORN_ATTACK_FLOOR = -2000;
constexpr int32_t CLICK_RANGE = 8;              // sections from the listener
constexpr int AXLE_POINTS[LOCO101_AXLES] = {0, 1, 2, 4, 5, 6};

int32_t Trunc(float x) { return static_cast<int32_t>(x); }

struct Levels {
    int32_t diesel1, diesel2, diesel3;
};

// Engine levels: from the cab of this train engine 1 and 2 are quieter
// and the traction sound louder.
Levels EngineLevels(int32_t a, int32_t k, bool inCab)
{
    const int32_t d1 = Trunc(0.75f * static_cast<float>(a));
    const int32_t d2 = Trunc(0.55f * static_cast<float>(a));
    if (inCab) return Levels{d1 - 1000, d2 - 1250, 2 * a + k - 1250};
    return Levels{d1 - 500, d2 - 500, 2 * a + k - 1500};
}

// A level fades while the locomotive stands.  Below silence is silence, so
// it rests there: a level that kept falling would in time overflow, with the
// distance term added, and wrap round to full.
int32_t Fade(int32_t level)
{
    return level > SILENT + BRAKE_FADE ? level - BRAKE_FADE : SILENT;
}

// The brake squeal of both channels, kept by the instance.  A standing
// locomotive lets both fade by a fixed step per frame.
void BrakeLevels(Loco101Instance& loco, float d, float trainPipe)
{
    if (d == 0) {
        loco.brake1Volume = Fade(loco.brake1Volume);
        loco.brake2Volume = Fade(loco.brake2Volume);
        return;
    }
    const float p = 5000.0f * std::log10(100.0f * trainPipe + 1.0f);
    if (d < 20) {
        loco.brake1Volume = Trunc(p * (1 - d / 150) * (60 + d) / 80 - 8250);
        loco.brake2Volume = Trunc(p * (1 - d / 20) - 10000);
    } else {
        loco.brake1Volume = Trunc(p * (1 - d / 150) - 8250);
        loco.brake2Volume = SILENT;
    }
}

// The section c from which the listener hears the locomotive, and the
// Doppler frequency: the speed difference raises the pitch of a locomotive
// ahead and lowers it behind, blending across the listener's section.
int32_t DopplerPitch(TrackPosition centre, SoundListener listener, float trainSpeed, int32_t* c)
{
    float r = centre.fraction - listener.fraction;
    *c = centre.section;
    while (r < 0 || r >= 1) {
        if (r < 0) {
            *c -= 1;
            r += 1;
        } else {
            *c += 1;
            r -= 1;
        }
    }
    const float v = listener.speed - trainSpeed;
    if (listener.section < *c) return DOPPLER_BASE + Trunc(50 * v);
    if (listener.section > *c) return DOPPLER_BASE - Trunc(50 * v);
    return DOPPLER_BASE + Trunc((100 * r - 50) * v);
}

void EnginePitches(int32_t train, float e, float d, int32_t q)
{
    if (e < 1) {
        RequestSound(train, PITCH_DIESEL1, Trunc(10000 * e) + q - 11250);
        RequestSound(train, PITCH_DIESEL2, Trunc(1500 * e) + q);
    } else {
        RequestSound(train, PITCH_DIESEL1, Trunc(5000 * (e - 1)) + q - 1250);
        RequestSound(train, PITCH_DIESEL2, Trunc(750 * (e - 1)) + q + 1500);
    }
    RequestSound(train, PITCH_DIESEL3, Trunc(500 * d) + q - 15334);
}

// Horn levels rise while the horn is held on an end vehicle (from at least
// the attack floor) and fall back to silence after; a level may end up to
// one step below silence.
void HornLevels(Loco101Instance& loco, bool sounding, float dt)
{
    if (sounding) {
        loco.horn1Volume = std::min(0, std::max(loco.horn1Volume, HORN_ATTACK_FLOOR) + Trunc(15000 * dt));
        loco.horn2Volume = std::min(0, std::max(loco.horn2Volume, HORN_ATTACK_FLOOR) + Trunc(20000 * dt));
        return;
    }
    if (loco.horn1Volume > SILENT) loco.horn1Volume -= Trunc(3750 * dt);
    if (loco.horn2Volume > SILENT) loco.horn2Volume -= Trunc(7500 * dt);
}

void HornBuffers(const Loco101Instance& loco, int32_t a, int32_t q)
{
    const int32_t w = (5 * a) / 8;
    loco.horn1Sound->SetFrequency(static_cast<DWORD>(q));
    loco.horn2Sound->SetFrequency(static_cast<DWORD>(q));
    loco.horn1Sound->SetVolume(std::max(SILENT, w + loco.horn1Volume - 600));
    loco.horn2Sound->SetVolume(std::max(SILENT, w + loco.horn2Volume - 400));
}

void Click(IDirectSoundBuffer8* buffer, int32_t volume, int32_t q)
{
    buffer->SetVolume(volume);
    buffer->SetFrequency(static_cast<DWORD>(q));
    buffer->Play(0, 0, 0);
}

// An axle clicks in its first frame on a section that is a multiple of 4;
// neighbouring axles alternate between the two click buffers.
void RailJoints(Loco101Instance& loco, const TrainState& train, SoundListener listener, int32_t c, float d, int32_t q)
{
    const int32_t distance = std::abs(listener.section - c);
    for (int k = 0; k < LOCO101_AXLES; ++k) {
        int32_t& counter = loco.jointCounters[k];
        // Only 1 (just arrived) matters: the count stops before it could
        // wrap round to 1 on a locomotive standing on a joint.
        if ((loco.placements[AXLE_POINTS[k]].section & 3) != 0)
            counter = 0;
        else if (counter < INT32_MAX)
            counter += 1;
    }
    const float s = std::fabs(train.speed);
    const int32_t near = -100 * std::abs(Trunc(listener.height)) - 100 * std::abs(Trunc(listener.lateral)) -
                         200 * distance - 850;
    int32_t j = SILENT;
    if (s >= 50)
        j = near;
    else if (s >= 1)
        j = near - Trunc(1000 * (2 - std::log10(100 * d / ROLLING_SPEED_CAP + 1)));
    const int32_t* n = loco.jointCounters;
    if (n[0] == 1 || n[2] == 1 || n[4] == 1) Click(loco.trackSound1, j, q);
    if (n[1] == 1 || n[3] == 1 || n[5] == 1) Click(loco.trackSound2, j, q);
}

}  // namespace

void UpdateLoco101Sound(int32_t trainIndex, TrainState train, VehicleState vehicle, DWORD, SoundListener listener,
                        float frameTime, int32_t listenMode)
{
    if (!IsLoco101Instance(vehicle.instance)) return;
    Loco101Instance& loco = loco101Statics.instances[vehicle.instance];
    const int32_t t = trainIndex;

    // Copies for the exhaust emitter of the next frame.
    loco.throttle = train.throttle;
    loco.engineLevel = train.engineLevel;

    const float d = std::min(std::fabs(train.speed + train.slipSpeed), ROLLING_SPEED_CAP);
    const int32_t a = DISTANCE_STEP * (std::abs(Trunc(listener.height)) + std::abs(Trunc(listener.lateral)) +
                                       std::abs(listener.section - vehicle.centre.section));

    RequestSound(t, SOUND_STEAM, 3 * a + (train.sander == 1.0f ? SANDER_ON : SANDER_OFF));

    const int32_t k =
        std::min(TRACTION_CAP, Trunc(3000 * (std::fabs(0.5f * train.dynamicBrakeForce) + train.tractiveEffort)));
    const Levels engine = EngineLevels(a, k, listenMode == VIEW_CAB);
    RequestSound(t, SOUND_DIESEL1, engine.diesel1);
    RequestSound(t, SOUND_DIESEL2, engine.diesel2);
    RequestSound(t, SOUND_DIESEL3, engine.diesel3);

    BrakeLevels(loco, d, train.trainPipe);
    RequestSound(t, SOUND_BRAKE1, a + loco.brake1Volume);
    RequestSound(t, SOUND_BRAKE2, a + loco.brake2Volume);

    int32_t c = 0;
    const int32_t q = DopplerPitch(vehicle.centre, listener, train.speed, &c);
    RequestSound(t, PITCH_STEAM, q);
    EnginePitches(t, train.engineLevel, d, q);

    HornLevels(loco, train.hornRequest == 1 && (vehicle.isLast == 1 || vehicle.isFirst == 1), frameTime);
    if (loco.horn1Sound && loco.horn2Sound) HornBuffers(loco, a, q);

    if (std::abs(listener.section - c) < CLICK_RANGE && loco.trackSound1 && loco.trackSound2)
        RailJoints(loco, train, listener, c, d, q);
}
