// The program's synthesised sounds: exhaust chuffs, whistle, horns, rail
// joints, wind, cab clicks and the looping train sounds.  All are 16-bit mono
// PCM at 22,050 Hz except "diesel1" at 44,100 Hz.  Looping sounds are made
// seamless by cross-fading their tail into their head, and their tones use
// whole multiples of 1 / loop length so each partial completes its cycles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/datagen/datagen.h"

namespace {

const int kRate = 22050; // Hz
const double kTwoPi = 6.283185307179586;

using Signal = std::vector<float>;

// Small deterministic generator for noise (xorshift32).
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next() // -1..1
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

// Second-order filter sections (bilinear transform designs).
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float Run(float x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return float(y);
    }
};

Biquad MakeFilter(int kind, double freq, double q, int rate) // kind 0 low-pass, 1 high-pass, 2 band-pass
{
    double w = kTwoPi * freq / rate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
    double a0 = 1 + alpha;
    Biquad f;
    if (kind == 0) {
        f.b0 = (1 - c) / 2;
        f.b1 = 1 - c;
        f.b2 = (1 - c) / 2;
    } else if (kind == 1) {
        f.b0 = (1 + c) / 2;
        f.b1 = -(1 + c);
        f.b2 = (1 + c) / 2;
    } else {
        f.b0 = alpha;
        f.b1 = 0;
        f.b2 = -alpha;
    }
    f.a1 = -2 * c;
    f.a2 = 1 - alpha;
    f.b0 /= a0;
    f.b1 /= a0;
    f.b2 /= a0;
    f.a1 /= a0;
    f.a2 /= a0;
    return f;
}

Signal FilteredNoise(size_t n, uint32_t seed, int kind, double freq, double q, int rate)
{
    Noise rng(seed);
    Biquad f = MakeFilter(kind, freq, q, rate);
    Signal s(n);
    for (size_t i = 0; i < n; ++i) s[i] = f.Run(rng.Next());
    return s;
}

// Makes a loop of `length` samples from a signal of length + fade samples:
// the last `fade` samples are cross-faded (equal power) into the first.
Signal MakeLoop(const Signal& source, size_t length, size_t fade)
{
    Signal out(source.begin(), source.begin() + length);
    for (size_t i = 0; i < fade; ++i) {
        double t = (i + 0.5) / fade;
        double in = std::sin(t * kTwoPi / 4), outGain = std::cos(t * kTwoPi / 4);
        out[i] = float(source[i] * in + source[length + i] * outGain);
    }
    return out;
}

void Normalise(Signal& s, float peak)
{
    float m = 0;
    for (float x : s) m = std::max(m, std::fabs(x));
    if (m > 0)
        for (float& x : s) x *= peak / m;
}

std::vector<int16_t> ToPcm(const Signal& s)
{
    std::vector<int16_t> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = int16_t(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

// --- one-shot sounds --------------------------------------------------------

// One exhaust chuff: a burst of broadband steam noise with a low thump.
// `beat` 0..3 and `take` 0..2 vary strength, colour and length.
Signal Chuff(int beat, int take)
{
    uint32_t seed = uint32_t(100 + beat * 7 + take * 31);
    double length = 0.34 + 0.03 * take + 0.02 * (beat % 2); // seconds
    size_t n = size_t(length * kRate);
    Signal body = FilteredNoise(n, seed, 2, 700.0 + 120.0 * beat + 60.0 * take, 0.8, kRate);
    Signal hiss = FilteredNoise(n, seed + 1, 1, 2500.0, 0.7, kRate);
    double strength = (beat % 2 == 0 ? 1.0 : 0.85) * (1.0 - 0.06 * take);
    Signal s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double attack = std::min(1.0, t / 0.006);
        double env = attack * std::exp(-t / (0.07 + 0.01 * take));
        double tail = attack * std::exp(-t / 0.16);
        double thump = std::sin(kTwoPi * (70.0 + 8 * beat) * t) * std::exp(-t / 0.05);
        s[i] = float(strength * (1.6 * body[i] * env + 0.35 * hiss[i] * tail + 0.5 * thump));
    }
    // Fade the last 20 ms to silence.
    size_t fade = size_t(0.02 * kRate);
    for (size_t i = 0; i < fade; ++i) s[n - 1 - i] *= float(i) / fade;
    Normalise(s, float(0.8 * strength));
    return s;
}

// A rail-joint knock: a short metallic impact ringing at a few partials.
Signal RailJoint(double ring, uint32_t seed)
{
    size_t n = size_t(0.22 * kRate);
    Signal noise = FilteredNoise(n, seed, 2, 1800.0, 1.2, kRate);
    Signal s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        double strike = std::exp(-t / 0.004);
        double metal = 0.5 * std::sin(kTwoPi * ring * t) * std::exp(-t / 0.025) +
                       0.3 * std::sin(kTwoPi * ring * 2.71 * t) * std::exp(-t / 0.015);
        double thud = std::sin(kTwoPi * 95.0 * t) * std::exp(-t / 0.03);
        // The second wheel of the pair follows 45 ms later, a little softer.
        double t2 = t - 0.045;
        double second = 0;
        if (t2 > 0)
            second = 0.7 * (std::exp(-t2 / 0.004) * noise[i] * 2 + 0.6 * std::sin(kTwoPi * 95.0 * t2) * std::exp(-t2 / 0.03) +
                            0.4 * std::sin(kTwoPi * ring * t2) * std::exp(-t2 / 0.02));
        s[i] = float(strike * noise[i] * 2 + metal + thud + second);
    }
    Normalise(s, 0.85f);
    return s;
}

// A cab switch click: a tiny impact with a short body resonance.
Signal Click(double body, double length)
{
    size_t n = size_t(length * kRate);
    Signal noise = FilteredNoise(n, uint32_t(body), 1, 1500.0, 0.7, kRate);
    Signal s(n);
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        s[i] = float(noise[i] * std::exp(-t / 0.0025) + 0.6 * std::sin(kTwoPi * body * t) * std::exp(-t / 0.012));
    }
    Normalise(s, 0.7f);
    return s;
}

// --- loops -------------------------------------------------------------------

// Sum of harmonic partials of a fundamental, amplitudes 1/k^tilt.
double Harmonics(double f, double t, int count, double tilt, double phase)
{
    double sum = 0;
    for (int k = 1; k <= count; ++k) sum += std::sin(kTwoPi * f * k * t + phase * k) / std::pow(k, tilt);
    return sum;
}

// Steam whistle: a three-note chime with breath noise.  Tones in whole Hz so
// they repeat every second.
Signal Whistle()
{
    size_t len = kRate, fade = kRate / 5;
    Signal breath = FilteredNoise(len + fade, 7, 2, 1400.0, 1.5, kRate);
    Signal s(len + fade);
    const double notes[3] = {392, 494, 587}; // Hz
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double tone = 0;
        for (int k = 0; k < 3; ++k) tone += Harmonics(notes[k], t, 4, 1.6, 0.7 * k);
        s[i] = float(tone * 0.25 + breath[i] * 0.9);
    }
    Signal loop = MakeLoop(s, len, fade);
    Normalise(loop, 0.8f);
    return loop;
}

// Diesel horn: two reedy notes, a touch of beating.
Signal Horn(double f1, double f2)
{
    size_t len = kRate, fade = kRate / 5;
    Signal s(len + fade);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        s[i] = float(Harmonics(f1, t, 10, 0.9, 0.0) + 0.8 * Harmonics(f2, t, 10, 0.9, 1.3) +
                     0.15 * Harmonics(f1 + 2, t, 6, 1.0, 0.4));
    }
    Biquad soften = MakeFilter(0, 3500.0, 0.7, kRate);
    for (float& x : s) x = soften.Run(x);
    Signal loop = MakeLoop(s, len, fade);
    Normalise(loop, 0.75f);
    return loop;
}

// Wind: low-passed noise whose level and colour swell slowly; the swells
// repeat with the loop (6 s).
Signal Wind()
{
    size_t len = 6 * kRate, fade = kRate;
    Signal low = FilteredNoise(len + fade, 11, 0, 500.0, 0.6, kRate);
    Signal gust = FilteredNoise(len + fade, 12, 2, 900.0, 2.0, kRate);
    Signal s(len + fade);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double swell = 0.6 + 0.25 * std::sin(kTwoPi * t / 6.0) + 0.15 * std::sin(kTwoPi * t / 2.0 + 1.0);
        double whistle = 0.5 + 0.5 * std::sin(kTwoPi * t / 3.0 + 2.0);
        s[i] = float(low[i] * swell * 2.5 + gust[i] * whistle * 0.8);
    }
    Signal loop = MakeLoop(s, len, fade);
    Normalise(loop, 0.6f);
    return loop;
}

// Rolling sounds: rumble from low-passed noise with a wheel beat (Hz, whole
// multiples of 1 / 2 s) and a colour per vehicle.
Signal Rolling(double cutoff, double beat, double mid, uint32_t seed)
{
    size_t len = 2 * kRate, fade = kRate / 2;
    Signal rumble = FilteredNoise(len + fade, seed, 0, cutoff, 0.7, kRate);
    Signal body = FilteredNoise(len + fade, seed + 1, 2, mid, 1.0, kRate);
    Signal s(len + fade);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double wobble = 0.8 + 0.2 * std::sin(kTwoPi * beat * t);
        s[i] = float(rumble[i] * 3.0 * wobble + body[i] * 0.6);
    }
    Signal loop = MakeLoop(s, len, fade);
    Normalise(loop, 0.7f);
    return loop;
}

// Steam: the hiss and roar of a working locomotive at the chimney.
Signal SteamRoar()
{
    size_t len = 2 * kRate, fade = kRate / 2;
    Signal hiss = FilteredNoise(len + fade, 21, 1, 3000.0, 0.6, kRate);
    Signal roar = FilteredNoise(len + fade, 22, 2, 450.0, 0.7, kRate);
    Signal s(len + fade);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        s[i] = float(hiss[i] * (0.8 + 0.1 * std::sin(kTwoPi * 3.0 * t)) + roar[i] * 1.4);
    }
    Signal loop = MakeLoop(s, len, fade);
    Normalise(loop, 0.65f);
    return loop;
}

// Brake squeal: a wavering high tone over scraping noise.
Signal BrakeSqueal(double tone, uint32_t seed)
{
    size_t len = 2 * kRate, fade = kRate / 2;
    Signal scrape = FilteredNoise(len + fade, seed, 2, tone * 0.7, 1.5, kRate);
    Signal s(len + fade);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / kRate;
        double f = tone * (1.0 + 0.012 * std::sin(kTwoPi * 2.5 * t) + 0.006 * std::sin(kTwoPi * 7.0 * t));
        phase += kTwoPi * f / kRate;
        double level = 0.7 + 0.3 * std::sin(kTwoPi * 1.5 * t);
        s[i] = float(level * (std::sin(phase) + 0.3 * std::sin(2 * phase + 0.5)) * 0.6 + scrape[i] * 1.2);
    }
    Signal loop = MakeLoop(s, len, fade);
    Normalise(loop, 0.6f);
    return loop;
}

// Diesel engine: firing pulses at `firing` Hz through an exhaust resonance,
// with the turbocharger's whine at higher levels.  One second loops.
Signal DieselEngine(int rate, double firing, double roughness, double turbo, uint32_t seed)
{
    size_t len = size_t(rate), fade = size_t(rate / 4);
    Signal breath = FilteredNoise(len + fade, seed, 0, 900.0, 0.7, rate);
    Biquad exhaust = MakeFilter(2, 160.0, 1.2, rate);
    Biquad muffle = MakeFilter(0, 1400.0, 0.7, rate);
    Noise jitter(seed + 5);
    Signal s(len + fade);
    double cycle = 0;
    double pulseLevel = 1;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = double(i) / rate;
        double before = cycle;
        cycle += firing / rate;
        if (std::floor(cycle) != std::floor(before)) pulseLevel = 1.0 + roughness * jitter.Next();
        double p = cycle - std::floor(cycle);
        double pulse = pulseLevel * std::exp(-p * 7.0) * std::sin(kTwoPi * p * 2.0);
        double whine = turbo * std::sin(kTwoPi * 1900.0 * t) * (0.8 + 0.2 * std::sin(kTwoPi * 3.0 * t));
        double x = exhaust.Run(float(pulse)) * 4.0 + pulse * 0.6 + breath[i] * (0.6 + 0.6 * std::exp(-p * 5.0)) + whine;
        s[i] = muffle.Run(float(x));
    }
    Signal loop = MakeLoop(s, len, fade);
    Normalise(loop, 0.75f);
    return loop;
}

} // namespace

void MakeWaves(DataSet& set)
{
    for (int take = 0; take < 3; ++take)
        for (int beat = 0; beat < 4; ++beat)
            AddWave(set, "chug" + std::to_string(4 * take + beat), ToPcm(Chuff(beat, take)), kRate);
    AddWave(set, "whistle", ToPcm(Whistle()), kRate);
    AddWave(set, "horn1", ToPcm(Horn(311, 370)), kRate);
    AddWave(set, "horn2", ToPcm(Horn(233, 294)), kRate);
    AddWave(set, "tracksound1", ToPcm(RailJoint(2300.0, 31)), kRate);
    AddWave(set, "tracksound2", ToPcm(RailJoint(1900.0, 32)), kRate);
    AddWave(set, "wind", ToPcm(Wind()), kRate);
    AddWave(set, "click1", ToPcm(Click(2600.0, 0.06)), kRate);
    AddWave(set, "click2", ToPcm(Click(900.0, 0.09)), kRate);
    AddWave(set, "steam", ToPcm(SteamRoar()), kRate);
    AddWave(set, "noise", ToPcm(Rolling(180.0, 3.0, 700.0, 41)), kRate);
    AddWave(set, "coach", ToPcm(Rolling(260.0, 4.5, 1100.0, 43)), kRate);
    AddWave(set, "brake1", ToPcm(BrakeSqueal(2400.0, 45)), kRate);
    AddWave(set, "brake2", ToPcm(BrakeSqueal(3300.0, 47)), kRate);
    AddWave(set, "diesel1", ToPcm(DieselEngine(2 * kRate, 24.0, 0.15, 0.0, 51)), 2 * kRate);
    AddWave(set, "diesel2", ToPcm(DieselEngine(kRate, 40.0, 0.1, 0.05, 53)), kRate);
    AddWave(set, "diesel3", ToPcm(DieselEngine(kRate, 62.0, 0.08, 0.12, 55)), kRate);
}
