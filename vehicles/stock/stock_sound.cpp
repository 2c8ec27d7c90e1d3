// A rolling-stock vehicle's share of its train's sound: the rolling noise,
// two brake squeals and their Doppler pitch, requested on the train's
// channels, and rail-joint clicks on the vehicle's own two buffers.
// Levels are in hundredths of a decibel (0 full, -10,000 silent);
// conversions to integers truncate toward zero.
#include <cmath>
#include <cstdlib>

#include "trains/sound_channels.h"
#include "vehicles/stock/stock_type.h"

namespace rolling_stock {

namespace {

constexpr float LOUDEST_SPEED = 50.0f;           // mph; faster sounds no louder
constexpr int32_t ATTENUATION_PER_UNIT = 50;     // per section, unit of height or of lateral distance
constexpr int32_t ROLLING_TRIM = -750;
constexpr int32_t SQUEAL_DECAY = 50;             // per update while standing
constexpr int32_t SQUEAL1_LIFT = 1750;
constexpr float SQUEAL2_TOP_SPEED = 20.0f;       // mph; the low-speed squeal stops here
constexpr int32_t PITCH_CENTRE = 22000;          // Hz
constexpr int32_t DOPPLER_HZ_PER_MPH = 50;
constexpr int32_t CLICK_RANGE = 8;               // sections: clicks within 7 of the listener
constexpr int32_t CLICK_PER_UNIT = 100;          // per unit of height or of lateral distance
constexpr int32_t CLICK_PER_SECTION = 200;
constexpr int32_t CLICK_TRIM = -800;
constexpr float CLICK_QUIET_SPEED = 1.0f;        // mph; slower clicks are silent
constexpr float CLICK_FULL_SPEED = 40.0f;        // mph; slower clicks are softer
constexpr int32_t CLICK_BASE_HZ = 18000;
constexpr float CLICK_HZ_PER_MPH = 200.0f;
constexpr int AXLE_POINTS[STOCK_AXLE_POINTS] = {0, 2, 4, 6};

// log10(2S + 1): 0 standing, 2 at 50 mph; the louder the faster.
double SpeedTerm(float s) { return std::log10(100.0f * s / LOUDEST_SPEED + 1.0f); }

int32_t AbsTrunc(float x) { return std::abs(static_cast<int32_t>(x)); }

// A squeal level falling while the vehicle stands.  Below silence is
// silence, so it rests there: a level that kept falling would in time
// overflow, with the distance term added, and wrap round to loud.
int32_t Decay(int32_t level)
{
    return level > SOUND_SILENT + SQUEAL_DECAY ? level - SQUEAL_DECAY : SOUND_SILENT;
}

// The Doppler frequency of a body at section c, fraction f (measured from
// the listener's fraction) for a listener standing at its section ls.
int32_t DopplerFrequency(int32_t ls, int32_t c, float f, float dv)
{
    if (ls < c) return PITCH_CENTRE + static_cast<int32_t>(dv * DOPPLER_HZ_PER_MPH);
    if (ls > c) return PITCH_CENTRE - static_cast<int32_t>(dv * DOPPLER_HZ_PER_MPH);
    return PITCH_CENTRE + static_cast<int32_t>((100.0f * f - 50.0f) * dv);
}

void PlayClick(IDirectSoundBuffer8* buffer, int32_t volume, int32_t frequency)
{
    if (!buffer) return;
    buffer->SetVolume(volume);
    buffer->SetFrequency(static_cast<DWORD>(frequency));
    buffer->Play(0, 0, 0);
}

}  // namespace

void UpdateStockSound(int t, int32_t trainIndex, TrainState train, VehicleState vehicle, SoundListener listener)
{
    if (!IsStockInstance(t, vehicle.instance)) return;
    StockStatics& st = stockStatics[t];
    const int32_t i = vehicle.instance;
    const float v = train.speed;
    const float s = std::fabs(v) > LOUDEST_SPEED ? LOUDEST_SPEED : std::fabs(v);
    const int32_t ls = listener.section;

    // Distance attenuation, from the body centre as laid.
    const int32_t distance = -ATTENUATION_PER_UNIT * AbsTrunc(listener.height) -
                             ATTENUATION_PER_UNIT * AbsTrunc(listener.lateral) -
                             ATTENUATION_PER_UNIT * std::abs(ls - vehicle.centre.section);

    const int32_t rolling = static_cast<int32_t>((2.0 - SpeedTerm(s)) * -2000.0);
    RequestSound(trainIndex, SOUND_COACH, distance + rolling + ROLLING_TRIM);

    int32_t b1, b2;
    if (s == 0.0f) {
        b1 = st.brake1Volume[i] = Decay(st.brake1Volume[i]);
        b2 = st.brake2Volume[i] = Decay(st.brake2Volume[i]);
    } else {
        const double h = std::log10(100.0 * train.trainPipe + 1.0) * 5000.0;  // 0 released, 10,021.6 full
        if (s < SQUEAL2_TOP_SPEED) {
            b1 = static_cast<int32_t>(h * (1.0f - s / 150.0f) * (s + 60.0f) / 80.0f + SOUND_SILENT + SQUEAL1_LIFT);
            b2 = static_cast<int32_t>(h * (1.0f - s / SQUEAL2_TOP_SPEED) + SOUND_SILENT);
        } else {
            b1 = static_cast<int32_t>(h * (1.0f - s / 150.0f) + SOUND_SILENT + SQUEAL1_LIFT);
            b2 = SOUND_SILENT;
        }
        st.brake1Volume[i] = b1;
        st.brake2Volume[i] = b2;
    }
    RequestSound(trainIndex, SOUND_BRAKE1, distance + b1);
    RequestSound(trainIndex, SOUND_BRAKE2, distance + b2);

    // The body centre measured from the listener's fraction; the listener
    // stands at (ls, 0) on that scale.
    int32_t c = vehicle.centre.section;
    float f = vehicle.centre.fraction - listener.fraction;
    for (int carry = 0; carry < 4 && (f < 0.0f || f >= 1.0f); ++carry) {
        if (f < 0.0f) {
            c -= 1;
            f += 1.0f;
        }
        if (f >= 1.0f) {
            c += 1;
            f -= 1.0f;
        }
    }
    RequestSound(trainIndex, PITCH_ROLLING, DopplerFrequency(ls, c, f, listener.speed - v));

    // Rail joints every four sections: an axle clicks once on arriving on one.
    const int32_t away = std::abs(ls - c);
    if (away >= CLICK_RANGE) return;
    int32_t* counters = st.jointCounters[i];
    for (int k = 0; k < STOCK_AXLE_POINTS; ++k) {
        const bool joint = (st.placements[i][AXLE_POINTS[k]].section & 3) == 0;
        counters[k] = joint ? (counters[k] < 2 ? counters[k] + 1 : 2) : 0;
    }
    int32_t volume = SOUND_SILENT;
    if (std::fabs(v) >= CLICK_QUIET_SPEED) {
        volume = -CLICK_PER_UNIT * AbsTrunc(listener.height) - CLICK_PER_UNIT * AbsTrunc(listener.lateral) -
                 CLICK_PER_SECTION * away + CLICK_TRIM;
        if (std::fabs(v) < CLICK_FULL_SPEED) volume -= static_cast<int32_t>((2.0 - SpeedTerm(s)) * 600.0);
    }
    const int32_t frequency = std::abs(static_cast<int32_t>(v * CLICK_HZ_PER_MPH)) + CLICK_BASE_HZ;
    if (counters[0] == 1 || counters[2] == 1) PlayClick(st.trackSound1[i], volume, frequency);
    if (counters[1] == 1 || counters[3] == 1) PlayClick(st.trackSound2[i], volume, frequency);
}

}  // namespace rolling_stock
