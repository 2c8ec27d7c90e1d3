// The sound layer, heard through the loopback device: mono, 16-bit,
// 22,050 Hz, rendered on demand, no sound card needed.
#include "platform/dsound.h"
#include "platform/dsound_loopback.h"
#include "platform/test_hooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// All wave formats and the loopback mix use this rate. A buffer at its own rate therefore plays
// one wave sample per mix frame, and the ramp and lock tests read positions straight off the mix.
constexpr DWORD kRate = 22050;            // Hz, the mix and the waves
constexpr DWORD kBufferFlags = 0x100E2;   // static, frequency, pan, volume, position
// Peak divides by this, so a full-amplitude tone peaks at 1.0 and 16-bit silence at exactly 0.0.
constexpr double kFullScale = 32767.0;
// Half a percent of full scale is about 164 sample steps; the checks for silence use exact
// equality instead.
constexpr double kLevelTolerance = 0.005; // of full scale
// Tests render and discard this many frames after a volume or frequency change, so each measured
// stretch starts after the easing has ended.
constexpr int kSettleFrames = 2048;       // the library eases level and pitch changes in

// A format and its raw sample bytes; MakeBuffer sizes the new buffer to the byte count and copies
// the bytes in.
struct Wave {
    WAVEFORMATEX format;
    std::vector<uint8_t> bytes;
};

// Fills in the derived fields: for 2 channels of 16 bits, nBlockAlign is 2 * 16 / 8 = 4 and
// nAvgBytesPerSec at 22,050 Hz is 88,200.
WAVEFORMATEX Pcm(WORD channels, WORD bits, DWORD rate)
{
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    f.nBlockAlign = static_cast<WORD>(channels * bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

Wave Wave16(const std::vector<int16_t>& samples, WORD channels = 1)
{
    // Each 16-bit sample takes two bytes, copied in host byte order; for stereo the caller passes
    // interleaved left and right samples, so the vector holds channels times frames values.
    Wave w{Pcm(channels, 16, kRate), std::vector<uint8_t>(samples.size() * 2)};
    std::memcpy(w.bytes.data(), samples.data(), w.bytes.size());
    return w;
}

// A sine of `hz` at `amplitude` (of full scale).  At 551.25 Hz a period
// is 40 samples, so a sample falls on every crest.
std::vector<int16_t> Tone(double hz, double amplitude, int frames)
{
    std::vector<int16_t> s(frames);
    // Rounded to the nearest integer; at 551.25 Hz sample 10 lands on sin(pi/2), so amplitude 1.0
    // reaches exactly 32767 there.
    for (int i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(std::lrint(amplitude * kFullScale * std::sin(2.0 * M_PI * hz * i / kRate)));
    return s;
}
constexpr double kCrestHz = 551.25;

// Rising sample values: where playback is can be read off the mix.
std::vector<int16_t> Ramp(int frames, int step)
{
    std::vector<int16_t> s(frames);
    // Sample i holds i * step, so the value read at a mono mix frame gives the playing position:
    // with step 3, the value 2997 means sample 999. Callers keep frames * step within int16_t.
    for (int i = 0; i < frames; ++i) s[i] = static_cast<int16_t>(i * step);
    return s;
}

double Peak(const std::vector<int16_t>& s, size_t from = 0, size_t stride = 1)
{
    int peak = 0;
    // With stride 2 and from 0 or 1 it reads only the left or only the right side of an
    // interleaved stereo mix; from also lets a test look only at the end of a render.
    for (size_t i = from; i < s.size(); i += stride) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak / kFullScale;
}

// A rising crossing is a negative sample followed by a non-negative one. A sine gives one per
// period, so one second of mix counts its pitch in Hz: a 441 Hz tone gives about 441.
int RisingZeroCrossings(const std::vector<int16_t>& s)
{
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return n;
}

DWORD Status(IDirectSoundBuffer8* b)
{
    // Starts with all bits set, so a GetStatus that fails without writing cannot pass as a stopped
    // buffer (0).
    DWORD status = 0xFFFFFFFF;
    EXPECT_EQ(b->GetStatus(&status), DS_OK);
    return status;
}

DSBUFFERDESC Describe(const WAVEFORMATEX* format, DWORD bytes, DWORD flags = kBufferFlags)
{
    DSBUFFERDESC d{};
    d.dwSize = sizeof(DSBUFFERDESC);
    d.dwFlags = flags;
    d.dwBufferBytes = bytes;
    d.lpwfxFormat = format;
    return d;
}

// Fills the buffer through one Lock of its whole size. A lock from offset 0 of the full size
// returns everything in the first part, as the Lock test checks, so only p1 is copied. The caller
// owns the returned reference.
IDirectSoundBuffer8* MakeBuffer(IDirectSound8* ds, const Wave& w)
{
    const DSBUFFERDESC desc = Describe(&w.format, static_cast<DWORD>(w.bytes.size()));
    IDirectSoundBuffer8* b = nullptr;
    EXPECT_EQ(ds->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
    if (b == nullptr) return nullptr;
    void* p1 = nullptr;
    void* p2 = nullptr;
    DWORD n1 = 0, n2 = 0;
    EXPECT_EQ(b->Lock(0, desc.dwBufferBytes, &p1, &n1, &p2, &n2, 0), DS_OK);
    std::memcpy(p1, w.bytes.data(), n1);
    EXPECT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    return b;
}

// Each test starts with a mono loopback device at priority level. At the end, every buffer made
// through Make is released before the device, and the global back end and channel count are
// restored so the next test does not inherit loopback or stereo.
class LoopbackSound : public ::testing::Test {
protected:
    void SetUp() override { Open(1); }
    void TearDown() override { Close(); }

    void Open(int channels)
    {
        // Channels and back end are chosen before DirectSoundCreate8, which opens the device with
        // them; calling Open(2) after Close() is how a test gets a stereo mix.
        SelectLoopbackChannels(channels);
        SelectSoundBackEnd(SoundBackEnd::Loopback);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &ds_, nullptr), DS_OK);
        ASSERT_EQ(ds_->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DS_OK);
    }
    void Close()
    {
        for (IDirectSoundBuffer8* b : buffers_) b->Release();
        buffers_.clear();
        if (ds_) ds_->Release();
        ds_ = nullptr;
        SelectSoundBackEnd(SoundBackEnd::Default);
        SelectLoopbackChannels(1);
    }
    IDirectSoundBuffer8* Make(const Wave& w)
    {
        IDirectSoundBuffer8* b = MakeBuffer(ds_, w);
        if (b) buffers_.push_back(b);
        return b;
    }
    // Pulls the next frames of the mix on demand; the vector holds frames * channels samples,
    // interleaved on stereo. A false return is recorded as a failure.
    static std::vector<int16_t> Render(int frames)
    {
        std::vector<int16_t> s;
        EXPECT_TRUE(RenderSoundMix(frames, &s));
        return s;
    }

    IDirectSound8* ds_ = nullptr;
    std::vector<IDirectSoundBuffer8*> buffers_;
};

using SetVolume = LoopbackSound;
using SetFrequency = LoopbackSound;
using Play = LoopbackSound;
using GetStatus = LoopbackSound;
using CreateSoundBuffer = LoopbackSound;
using Lock = LoopbackSound;
using Release = LoopbackSound;

// ---------------------------------------------------------------------------
TEST_F(SetVolume, LevelFollowsHundredthsOfADecibel)
{
    IDirectSoundBuffer8* b = Make(Wave16(Tone(kCrestHz, 1.0, 4410)));
    // Set before Play: the level waits for the voice.
    ASSERT_EQ(b->SetVolume(-600), DS_OK);
    b->Play(0, 0, DSBPLAY_LOOPING);
    // -600 hundredths of a decibel is -6 dB: 10^(-6/20) = 0.501 of full scale.
    EXPECT_NEAR(Peak(Render(kSettleFrames)), 0.501, kLevelTolerance);

    struct Case {
        LONG volume;
        double peak; // of full scale
    };
    // Each peak is 10^(volume / 2000): -2000 gives 0.1 and -300 gives 0.708. -10000 must give
    // exact silence, and the last case checks that the level comes back from it.
    const Case cases[] = {{0, 1.0}, {-600, 0.501}, {-2000, 0.1}, {-10000, 0.0}, {-300, 0.708}};
    for (const Case& c : cases) {
        ASSERT_EQ(b->SetVolume(c.volume), DS_OK);
        // Discarded, so the measured 4410 frames start after the easing to the new level.
        Render(kSettleFrames);
        const std::vector<int16_t> mix = Render(4410);
        if (c.peak == 0.0) {
            EXPECT_EQ(Peak(mix), 0.0) << "silence is exact";
        } else {
            EXPECT_NEAR(Peak(mix), c.peak, kLevelTolerance) << c.volume;
        }
    }
}

TEST_F(SetVolume, RefusesValuesOutsideTheRangeAndKeepsTheOld)
{
    IDirectSoundBuffer8* b = Make(Wave16(Tone(kCrestHz, 1.0, 4410)));
    ASSERT_EQ(b->SetVolume(-600), DS_OK);
    // The accepted range is -10000 to 0, so 1 and 600 lie above it and -10001 and -20000 below.
    for (LONG bad : {1, 600, -10001, -20000}) EXPECT_EQ(b->SetVolume(bad), DSERR_INVALIDPARAM) << bad;
    LONG volume = 0;
    ASSERT_EQ(b->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -600);
    b->Play(0, 0, DSBPLAY_LOOPING);
    // Still 0.501, the -600 set before the refused calls.
    EXPECT_NEAR(Peak(Render(4410)), 0.501, kLevelTolerance);
}

TEST_F(Play, MonoWaveOnStereoOutputIsAtFullLevelOnBothSides)
{
    // A centred mono source would come out 4.5 dB down on each side.
    Close();
    // Reopens the device with a two-channel loopback mix; TearDown closes it again.
    Open(2);
    Make(Wave16(Tone(kCrestHz, 1.0, 4410)))->Play(0, 0, DSBPLAY_LOOPING);
    const std::vector<int16_t> mix = Render(4410);
    // A stereo mix interleaves left and right samples, so 4410 frames give 8820 samples.
    ASSERT_EQ(mix.size(), 2u * 4410);
    EXPECT_NEAR(Peak(mix, 0, 2), 1.0, kLevelTolerance) << "left";
    EXPECT_NEAR(Peak(mix, 1, 2), 1.0, kLevelTolerance) << "right";
}

TEST_F(CreateSoundBuffer, EightBitAndStereoWavesPlayAtTheirLevel)
{
    // 8-bit samples are unsigned around 128; a stereo wave with equal
    // sides mixes to the same level on a mono output.
    const std::vector<int16_t> tone = Tone(kCrestHz, 0.5, 4410);
    Wave eight{Pcm(1, 8, kRate), {}};
    for (int16_t v : tone) eight.bytes.push_back(static_cast<uint8_t>(128 + v / 256));
    std::vector<int16_t> sides;
    // Both sides carry the same tone, so the mono mix of the stereo wave should peak where the
    // tone does.
    for (int16_t v : tone) sides.insert(sides.end(), {v, v});
    Wave stereo = Wave16(sides, 2);

    for (const Wave* w : {&eight, &stereo}) {
        IDirectSoundBuffer8* b = Make(*w);
        b->Play(0, 0, DSBPLAY_LOOPING);
        EXPECT_NEAR(Peak(Render(4410)), 0.5, kLevelTolerance) << w->format.wBitsPerSample << " bits";
        // Stopped before the next wave plays, so each measurement holds one voice.
        b->Stop();
    }
}

// ---------------------------------------------------------------------------
TEST_F(SetFrequency, PitchFollowsHzAndRefusedValuesKeepTheOld)
{
    // 22,050 frames at 441 Hz hold exactly 441 periods of 50 samples, so the loop joins without a
    // jump.
    IDirectSoundBuffer8* b = Make(Wave16(Tone(441.0, 0.5, 22050)));
    b->Play(0, 0, DSBPLAY_LOOPING);
    const int own = RisingZeroCrossings(Render(kRate)); // one second
    ASSERT_NEAR(own, 441, 2);

    struct Case {
        DWORD frequency; // Hz
        double pitch;    // crossings against the own rate
    };
    // The pitch ratio is the rate over the wave's own 22,050 Hz. 44,100 doubles it, 11,025 halves
    // it, 33,075 gives 1.5, and 0 returns to the wave's own rate.
    const Case cases[] = {{44100, 2.0}, {11025, 0.5}, {0, 1.0}, {33075, 1.5}};
    for (const Case& c : cases) {
        ASSERT_EQ(b->SetFrequency(c.frequency), DS_OK);
        Render(kSettleFrames);
        EXPECT_NEAR(RisingZeroCrossings(Render(kRate)), own * c.pitch, 3) << c.frequency;
    }

    ASSERT_EQ(b->SetFrequency(44100), DS_OK);
    // The accepted range is 100 to 200,000 Hz, so 99 and 200,001 fall just outside it. The refused
    // calls must leave 44,100 in place, which is checked both with GetFrequency and by ear through
    // the crossing count.
    for (DWORD bad : {1u, 99u, 200001u, 1000000u}) EXPECT_EQ(b->SetFrequency(bad), DSERR_INVALIDPARAM) << bad;
    DWORD frequency = 0;
    ASSERT_EQ(b->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, 44100u);
    Render(kSettleFrames);
    EXPECT_NEAR(RisingZeroCrossings(Render(kRate)), own * 2, 3);

    for (DWORD edge : {100u, 200000u}) {
        EXPECT_EQ(b->SetFrequency(edge), DS_OK);
        ASSERT_EQ(b->GetFrequency(&frequency), DS_OK);
        EXPECT_EQ(frequency, edge);
    }
    EXPECT_EQ(b->SetFrequency(0), DS_OK);
    ASSERT_EQ(b->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, kRate) << "0 is the wave's own rate";
}

TEST_F(SetFrequency, SetWhileStoppedAppliesWhenPlayStarts)
{
    IDirectSoundBuffer8* b = Make(Wave16(Tone(441.0, 0.5, 22050)));
    ASSERT_EQ(b->SetFrequency(44100), DS_OK);
    b->Play(0, 0, DSBPLAY_LOOPING);
    // 441 crossings a second, doubled by playing at 44,100 Hz over the wave's 22,050.
    EXPECT_NEAR(RisingZeroCrossings(Render(kRate)), 882, 4);
}

// ---------------------------------------------------------------------------
TEST_F(Play, DoesNotRestartAPlayingOneShotButTakesTheLoopingFlag)
{
    constexpr int kStep = 3;
    IDirectSoundBuffer8* b = Make(Wave16(Ramp(8000, kStep)));
    b->Play(0, 0, 0);
    const std::vector<int16_t> first = Render(1000);
    // Sample 999 is the last of the first 1000 frames, so the voice started at sample 0 with no
    // fade.
    EXPECT_EQ(first.back(), 999 * kStep);

    b->Play(0, 0, 0);
    const std::vector<int16_t> second = Render(1000);
    // The second Play on a playing one-shot neither restarts nor skips, so the next frame is
    // sample 1000.
    EXPECT_EQ(second.front(), 1000 * kStep) << "a restart would begin near 0";

    // On a playing buffer, Play with the looping flag changes only the flag. The status shows it
    // at once, and it keeps the voice alive past the 8000-frame end.
    b->Play(0, 0, DSBPLAY_LOOPING);
    EXPECT_EQ(Status(b), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    Render(8000); // past the end
    EXPECT_EQ(Status(b), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
}

TEST_F(Play, StopKeepsThePlaceAndPlayGoesOnFromIt)
{
    constexpr int kStep = 3;
    IDirectSoundBuffer8* b = Make(Wave16(Ramp(8000, kStep)));
    b->Play(0, 0, 0);
    Render(500);
    ASSERT_EQ(b->Stop(), DS_OK);
    EXPECT_EQ(Status(b), 0u);
    EXPECT_EQ(Peak(Render(500)), 0.0);
    // Play resumes at the stopped position, sample 500, so the next 1000 frames end on sample
    // 1499.
    b->Play(0, 0, 0);
    // Starting part-way, the library fades the sound in: near, not exact.
    EXPECT_NEAR(Render(1000).back(), 1499 * kStep, 10 * kStep) << "a restart would be at 999";
}

TEST_F(Play, LoopingBufferRepeatsUntilStopped)
{
    constexpr int kLength = 1000;
    // Step 20 tops out at 19,980, so every pass of the loop carries the same values and passes can
    // be compared directly.
    IDirectSoundBuffer8* b = Make(Wave16(Ramp(kLength, 20)));
    b->Play(0, 0, DSBPLAY_LOOPING);
    const std::vector<int16_t> mix = Render(4 * kLength + 500);
    EXPECT_EQ(Status(b), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // Frame 3000 + k plays the same wave sample as frame k, three passes later; every 50th frame
    // is compared.
    for (int k = 0; k < kLength; k += 50) EXPECT_EQ(mix[3 * kLength + k], mix[k]) << k;
    // Frames 4000 to 4499 are a fifth pass, showing the loop keeps going.
    EXPECT_GT(Peak(mix, 4 * kLength), 0.0);
    b->Stop();
    EXPECT_EQ(Peak(Render(kLength)), 0.0);
}

TEST_F(GetStatus, OneShotEndsDropsThePlayingBitAndReplaysFromTheStart)
{
    // 1102 frames at 22,050 Hz is just under 50 ms.
    constexpr int kLength = 1102; // 50 ms
    constexpr int kStep = 10;
    IDirectSoundBuffer8* b = Make(Wave16(Ramp(kLength, kStep)));
    b->Play(0, 0, 0);
    EXPECT_EQ(Status(b), DSBSTATUS_PLAYING) << "exactly the playing bit";
    // One voice is taken while the one-shot plays and given back when it ends.
    EXPECT_EQ(PlayingVoiceCount(), 1);
    Render(kLength - 100);
    EXPECT_EQ(Status(b), DSBSTATUS_PLAYING);
    // These 300 frames cover frames 1002 to 1301, so the wave ends 100 frames in; from index 150
    // (frame 1152) on, the mix must be silent.
    const std::vector<int16_t> tail = Render(300);
    EXPECT_EQ(Status(b), 0u);
    EXPECT_EQ(PlayingVoiceCount(), 0);
    EXPECT_EQ(Peak(tail, 150), 0.0);

    b->Play(0, 0, 0);
    const std::vector<int16_t> again = Render(10);
    // A replay after the end starts at sample 0, so frame 5 is exactly 5 * 10 = 50.
    EXPECT_EQ(again[5], 5 * kStep);
}

// A buffer never filled, or given back its silence unchanged, plays that
// silence for its whole length, 8-bit (128) and 16-bit (0) alike.
TEST_F(Play, UnfilledBufferPlaysItsSilenceToTheEnd)
{
    constexpr int kLength = 1102; // frames, 50 ms
    for (WORD bits : {8, 16}) {
        for (bool relocked : {false, true}) {
            SCOPED_TRACE(testing::Message() << bits << "-bit, relocked " << relocked);
            const WAVEFORMATEX f = Pcm(1, bits, kRate);
            // 1102 frames times the block size: 1102 bytes for 8-bit mono, 2204 for 16-bit.
            const DSBUFFERDESC desc = Describe(&f, kLength * f.nBlockAlign);
            IDirectSoundBuffer8* b = nullptr;
            ASSERT_EQ(ds_->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
            buffers_.push_back(b);
            // Relocking hands the buffer's initial contents back unchanged, and that must still
            // count as silence.
            if (relocked) {
                void* p1 = nullptr;
                DWORD n1 = 0;
                ASSERT_EQ(b->Lock(0, desc.dwBufferBytes, &p1, &n1, nullptr, nullptr, 0), DS_OK);
                ASSERT_EQ(b->Unlock(p1, n1, nullptr, 0), DS_OK);
            }
            ASSERT_EQ(b->Play(0, 0, 0), DS_OK);
            // 8-bit silence is stored as 128 and must come out as a zero mix sample.
            EXPECT_EQ(Peak(Render(kLength - 100)), 0.0);
            EXPECT_EQ(Status(b), DSBSTATUS_PLAYING);
            // This render passes the 1102-frame end, so the one-shot must have stopped.
            Render(300);
            EXPECT_EQ(Status(b), 0u);
        }
    }
}

// ---------------------------------------------------------------------------
TEST_F(CreateSoundBuffer, NineHundredBuffersFromThreeWavesFortyPlaying)
{
    const Wave waves[] = {Wave16(Tone(kCrestHz, 0.02, 4410)), Wave16(Tone(441.0, 0.02, 1102)),
                          Wave16(Ramp(2000, 1))};
    // Buffer i uses wave i % 3, so each of the three waves is shared by 300 buffers.
    for (int i = 0; i < 900; ++i) ASSERT_NE(Make(waves[i % 3]), nullptr) << i;
    // Every 20th buffer is played, 0 to 780. Because 20 is not a multiple of 3, the players cycle
    // through all three waves.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(buffers_[i * 20]->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(PlayingVoiceCount(), 40);
    EXPECT_GT(Peak(Render(4410)), 0.1);

    // Stopping buffers 0 to 380 at the same stride frees half the voices.
    for (int i = 0; i < 20; ++i) buffers_[i * 20]->Stop();
    EXPECT_EQ(PlayingVoiceCount(), 20);
    EXPECT_GT(Peak(Render(4410)), 0.05);
}

TEST_F(Play, VoicesOfEndedOneShotsComeBack)
{
    // Twice as many one-shots as the library has voices, in two rounds.
    std::vector<IDirectSoundBuffer8*> clicks;
    // Each click is 500 frames long, so a 1000-frame render outlasts every one of them.
    for (int i = 0; i < 400; ++i) clicks.push_back(Make(Wave16(Tone(441.0, 0.001, 500))));
    for (int round = 0; round < 2; ++round) {
        // The second round only finds voices if those of the first round's clicks came back when
        // the clicks ended.
        for (int i = 0; i < 200; ++i) EXPECT_EQ(clicks[round * 200 + i]->Play(0, 0, 0), DS_OK) << round << " " << i;
        EXPECT_EQ(PlayingVoiceCount(), 200);
        Render(1000);
    }
    EXPECT_EQ(PlayingVoiceCount(), 0);
}

// ---------------------------------------------------------------------------
TEST_F(CreateSoundBuffer, RefusesInvalidDescriptions)
{
    struct Case {
        const char* what;
        WAVEFORMATEX format;
        DWORD bytes;
        DWORD flags;
        bool noFormat;
    };
    WAVEFORMATEX floatFormat = Pcm(1, 16, kRate);
    // Any tag other than WAVE_FORMAT_PCM is refused.
    floatFormat.wFormatTag = 3;
    WAVEFORMATEX badAlign = Pcm(1, 16, kRate);
    // A 16-bit mono frame is 2 bytes, so a block align of 4 contradicts the channels and bits.
    badAlign.nBlockAlign = 4;
    // Apart from the point under test, sizes are whole frames: 1002 for three 16-bit channels
    // (6-byte frames) and 999 for 24-bit mono (3-byte frames), so each case is refused only for
    // its named reason.
    const Case cases[] = {
        {"not PCM", floatFormat, 1000, kBufferFlags, false},
        {"no channels", Pcm(0, 16, kRate), 1000, kBufferFlags, false},
        {"three channels", Pcm(3, 16, kRate), 1002, kBufferFlags, false},
        {"24 bits", Pcm(1, 24, kRate), 999, kBufferFlags, false},
        {"rate below 100 Hz", Pcm(1, 16, 99), 1000, kBufferFlags, false},
        {"rate above 200 kHz", Pcm(1, 16, 200001), 1000, kBufferFlags, false},
        {"block size not channels x bytes", badAlign, 1000, kBufferFlags, false},
        {"no data", Pcm(1, 16, kRate), 0, kBufferFlags, false},
        {"half a sample", Pcm(1, 16, kRate), 1001, kBufferFlags, false},
        {"half a stereo frame", Pcm(2, 16, kRate), 1002, kBufferFlags, false},
        {"no format", Pcm(1, 16, kRate), 1000, kBufferFlags, true},
        {"primary with a format", Pcm(1, 16, kRate), 0, DSBCAPS_PRIMARYBUFFER, false},
        {"primary with a size", Pcm(1, 16, kRate), 1000, DSBCAPS_PRIMARYBUFFER, true},
    };
    for (const Case& c : cases) {
        const DSBUFFERDESC desc = Describe(c.noFormat ? nullptr : &c.format, c.bytes, c.flags);
        // A non-null sentinel: a refused call must write null back rather than leave the pointer
        // as it was.
        IDirectSoundBuffer8* b = reinterpret_cast<IDirectSoundBuffer8*>(uintptr_t{8}); // must be cleared
        EXPECT_EQ(ds_->CreateSoundBuffer(&desc, &b, nullptr), DSERR_INVALIDPARAM) << c.what;
        EXPECT_EQ(b, nullptr) << c.what;
    }
    const WAVEFORMATEX eight = Pcm(2, 8, 8000);
    // 2 bytes is one frame of 8-bit stereo, the smallest size accepted.
    const DSBUFFERDESC fine = Describe(&eight, 2);
    IDirectSoundBuffer8* b = nullptr;
    ASSERT_EQ(ds_->CreateSoundBuffer(&fine, &b, nullptr), DS_OK) << "one 8-bit stereo frame";
    b->Release();
}

TEST_F(CreateSoundBuffer, ReadsOnlyTheSixteenBytesOfAPcmFormatChunk)
{
    // The description points into the wave image, where a PCM "fmt " body
    // has no cbSize; at the image's end (checked under AddressSanitizer)
    // reading it would overrun.
    const WAVEFORMATEX f = Pcm(1, 16, kRate);
    std::vector<uint8_t> body(16);
    std::memcpy(body.data(), &f, body.size());
    // The 16-byte vector is an exact heap allocation, so reading the two cbSize bytes after it
    // would land outside the allocation.
    const DSBUFFERDESC desc = Describe(reinterpret_cast<const WAVEFORMATEX*>(body.data()), 100);
    IDirectSoundBuffer8* b = nullptr;
    ASSERT_EQ(ds_->CreateSoundBuffer(&desc, &b, nullptr), DS_OK);
    DWORD frequency = 0;
    EXPECT_EQ(b->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, kRate);
    b->Release();
}

TEST_F(CreateSoundBuffer, PrimaryBufferTakesTheOutputFormat)
{
    const DSBUFFERDESC desc = Describe(nullptr, 0, DSBCAPS_PRIMARYBUFFER);
    IDirectSoundBuffer8* primary = nullptr;
    ASSERT_EQ(ds_->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
    const WAVEFORMATEX mix = Pcm(1, 16, kRate);
    EXPECT_EQ(primary->SetFormat(&mix), DS_OK);
    WAVEFORMATEX bad = mix;
    bad.wBitsPerSample = 12;
    EXPECT_EQ(primary->SetFormat(&bad), DSERR_INVALIDPARAM);
    // This is the primary buffer's only reference, so Release returns 0.
    EXPECT_EQ(primary->Release(), 0u);
}

// ---------------------------------------------------------------------------
TEST_F(Lock, GivesOnePartFromTheStartAndWrapsPastTheEnd)
{
    // 100 samples of 16 bits make a 200-byte buffer holding the values 0 to 99.
    IDirectSoundBuffer8* b = Make(Wave16(Ramp(100, 1)));
    void* p1 = nullptr;
    // Non-null, non-zero starting values show that Lock clears the second part when it is not
    // needed.
    void* p2 = reinterpret_cast<void*>(1);
    DWORD n1 = 0, n2 = 7;
    ASSERT_EQ(b->Lock(0, 200, &p1, &n1, &p2, &n2, 0), DS_OK);
    EXPECT_EQ(n1, 200u);
    EXPECT_EQ(p2, nullptr);
    EXPECT_EQ(n2, 0u);
    int16_t sample = 0;
    // Byte offset 84 is sample 42.
    std::memcpy(&sample, static_cast<uint8_t*>(p1) + 2 * 42, 2);
    EXPECT_EQ(sample, 42) << "the locked copy holds the samples";
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);

    // Four bytes at the end and four at the start, written as one run.
    ASSERT_EQ(b->Lock(196, 8, &p1, &n1, &p2, &n2, 0), DS_OK);
    // Offset 196 leaves 4 bytes (samples 98 and 99) before the end; the other 4 come from the
    // start (samples 0 and 1).
    ASSERT_EQ(n1, 4u);
    ASSERT_EQ(n2, 4u);
    const int16_t run[4] = {-1000, -2000, -3000, -4000};
    std::memcpy(p1, run, 4);
    std::memcpy(p2, run + 2, 4);
    ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);
    b->Play(0, 0, 0);
    const std::vector<int16_t> mix = Render(100);
    // Playing from sample 0 shows the wrapped run: -3000 and -4000 at the start, sample 2
    // untouched, and -1000 and -2000 at samples 98 and 99.
    EXPECT_EQ(mix[0], -3000);
    EXPECT_EQ(mix[1], -4000);
    EXPECT_EQ(mix[2], 2);
    EXPECT_EQ(mix[98], -1000);
    EXPECT_EQ(mix[99], -2000);

    // Offset 200 is past the last byte, 202 bytes exceed the buffer, and a zero-length lock is
    // refused.
    for (auto [offset, bytes] : {std::pair<DWORD, DWORD>{200, 2}, {0, 202}, {0, 0}})
        EXPECT_EQ(b->Lock(offset, bytes, &p1, &n1, &p2, &n2, 0), DSERR_INVALIDPARAM) << offset << " " << bytes;
}

TEST_F(Release, ReturnsTheReferencesLeftAndBuffersOutliveTheSoundObject)
{
    // Made with MakeBuffer rather than Make, so the fixture does not release it; the test releases
    // it itself.
    IDirectSoundBuffer8* b = MakeBuffer(ds_, Wave16(Tone(kCrestHz, 0.5, 4410)));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->AddRef(), 2u);
    EXPECT_EQ(b->Release(), 1u);

    EXPECT_EQ(ds_->AddRef(), 2u);
    EXPECT_EQ(ds_->Release(), 1u);
    // The sound object drops to 0 references while the buffer still plays and takes a new volume.
    // ds_ is cleared so Close does not release it again.
    EXPECT_EQ(ds_->Release(), 0u);
    ds_ = nullptr;
    EXPECT_EQ(b->SetVolume(-600), DS_OK);
    b->Play(0, 0, DSBPLAY_LOOPING);
    // A tone at 0.5 of full scale, played at -600 (0.501), peaks near 0.25.
    EXPECT_NEAR(Peak(Render(4410)), 0.5 * 0.501, kLevelTolerance);
    EXPECT_EQ(b->Release(), 0u);
    std::vector<int16_t> none;
    EXPECT_FALSE(RenderSoundMix(100, &none)) << "the device closed with its last buffer";
}

// ---------------------------------------------------------------------------
TEST(DirectSoundCreate8, FailBackEndGivesNoObject)
{
    SelectSoundBackEnd(SoundBackEnd::Fail);
    // A non-null sentinel, to show that a failed create writes null.
    IDirectSound8* ds = reinterpret_cast<IDirectSound8*>(1);
    EXPECT_TRUE(FAILED(DirectSoundCreate8(nullptr, &ds, nullptr)));
    EXPECT_EQ(ds, nullptr);
    // Restored here because this test has no fixture TearDown.
    SelectSoundBackEnd(SoundBackEnd::Default);
}

// Without a sound card the default device still plays in time: a one-shot
// ends and drops its playing bit.  Runs in a fresh process so that the
// library reads the driver list set here.
void OneShotEndsWithoutSoundCard()
{
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    SelectSoundBackEnd(SoundBackEnd::Default);
    IDirectSound8* ds = nullptr;
    // Each stage exits with its own code, so the exit code tells which step failed: 1 for create,
    // 2 for buffer and play, 3 for the timeout.
    if (DirectSoundCreate8(nullptr, &ds, nullptr) != DS_OK) std::exit(1);
    IDirectSoundBuffer8* b = MakeBuffer(ds, Wave16(Tone(441.0, 0.5, 1102)));
    if (b == nullptr || b->Play(0, 0, 0) != DS_OK || Status(b) != DSBSTATUS_PLAYING) std::exit(2);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (Status(b) != 0) {
        if (std::chrono::steady_clock::now() > deadline) std::exit(3);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    b->Release();
    ds->Release();
    // Exits explicitly with 0, which EXPECT_EXIT checks; a statement that returns instead of
    // exiting fails the death test.
    std::exit(0);
}

TEST(DirectSoundCreate8, RunsSilentlyWithoutASoundCard)
{
    // The threadsafe style re-runs the test binary for the child, so the library starts fresh in
    // that process and reads the environment set there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(OneShotEndsWithoutSoundCard(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
