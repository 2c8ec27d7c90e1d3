#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/common/demo_data.h"
#include "tests/common/sound_buffer_probe.h"
#include "tests/steam/loco001_fixture.h"
#include "trains/sound_channels.h"

namespace {

constexpr int32_t CENTRE_SECTION = 501;  // no rail joint under any axle at rest
constexpr float QUARTER = 1.5707963f;

class Loco001Sound : public Loco001Built {
protected:
    void SetUp() override
    {
        Loco001Built::SetUp();
        loco = &loco001Statics.instances[0];
        loco->whistlePitchDrop = 0;
        loco->chugCopyIndex = 0;
        loco->puffTrigger = 0;
        for (int32_t& c : loco->jointCounters) c = 0;
        for (VehiclePlacement& p : loco->placements) p.section = CENTRE_SECTION;
        // The crank in its first quarter, already heard.
        loco->frontCrankAngle = 0.5f;
        loco->lastExhaustBeat = 0;

        train.steamSoundOn = 1;
        vehicle.instance = 0;
        vehicle.isFirst = 1;
        vehicle.orientation = 1;
        vehicle.centre = TrackPosition{CENTRE_SECTION, 0.5f};
        listener = SoundListener{0, 0, 0, CENTRE_SECTION, 0.5f};
    }

    void Update(float frameTime = 0.02f)
    {
        ResetTrainSoundChannels();
        UpdateLoco001Sound(TRAIN, train, vehicle, timeMs, listener, frameTime, listenMode);
    }
    static int32_t Volume(int row) { return GetTrainSoundChannels().soundVolumes[row][TRAIN]; }
    static int32_t Pitch() { return GetTrainSoundChannels().soundFrequencies[PITCH_ROW_STEAM][TRAIN]; }

    // The chuff buffers now playing, as (copy, resource number).
    std::vector<std::pair<int, int>> PlayingChugs() const
    {
        std::vector<std::pair<int, int>> playing;
        for (int c = 0; c < LOCO001_CHUG_COPIES; ++c)
            for (int k = 0; k < LOCO001_CHUG_SOUNDS; ++k)
                if (BufferPlaying(loco->chugBuffers[c][k])) playing.emplace_back(c, k);
        return playing;
    }
    // Stops the once-played buffers, so that the next update's plays show.
    void StopOneShots() const
    {
        for (auto& copy : loco->chugBuffers)
            for (IDirectSoundBuffer8* b : copy) b->Stop();
        loco->trackSound1->Stop();
        loco->trackSound2->Stop();
    }

    static constexpr int32_t TRAIN = 0;
    Loco001Instance* loco = nullptr;
    SoundListener listener{};
    DWORD timeMs = 3000;
    int32_t listenMode = VIEW_OUTSIDE;
};

}  // namespace

// Requests with the listener at the locomotive's centre (J = 0) and two
// units above it (J = -100).
TEST_F(Loco001Sound, SteamAndNoiseRequests)
{
    struct Case {
        const char* what;
        float speed, blower, sander, exhaustFlow, height;
        int32_t steam, noise;
    };
    const Case cases[] = {
        {"standing, all shut", 0, 0, 0, 0, 0, -5000, -9000},
        {"standing, J = -100", 0, 0, 0, 0, 2, -5300, -9100},
        {"blower full", 0, 1, 0, 0, 0, -1584, -9000},
        {"sander floors a quiet steam level", 0, 0, 1, 0, 0, -2500, -9000},
        {"50 mph, exhaust flow 1", 50, 0, 0, 1, 2, -5300, -91},
        {"80 mph counts as 50", 80, 0, 0, 1, 2, -5300, -91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        train.speed = c.speed;
        train.blower = c.blower;
        train.sander = c.sander;
        train.exhaustFlow = c.exhaustFlow;
        listener.height = c.height;
        Update();
        EXPECT_EQ(Volume(SOUND_ROW_STEAM), c.steam);
        EXPECT_EQ(Volume(SOUND_ROW_NOISE), c.noise);
    }
}

TEST_F(Loco001Sound, SteamReleaseFlagFollowsTheTrain)
{
    train.steamRelease = 1;
    Update();
    EXPECT_EQ(loco->steamReleaseFlag, 1);
    EXPECT_EQ(Volume(SOUND_ROW_STEAM), 0);  // full at rest
    train.speed = 50;
    Update();
    EXPECT_EQ(Volume(SOUND_ROW_STEAM), -800);  // two decades down, 400 each
    train.steamRelease = 0;
    train.steamSoundOn = 0;
    Update();
    EXPECT_EQ(loco->steamReleaseFlag, 0);
    EXPECT_EQ(Volume(SOUND_ROW_STEAM), -10000);
}

TEST_F(Loco001Sound, BrakeSquealLevels)
{
    train.trainPipe = 1;  // log10(101) = 2.0043
    struct Case {
        float speed;
        int32_t brake1, brake2;
    };
    for (const Case& c : {Case{10, -65, -4989}, Case{-10, -65, -4989}, Case{30, -232, -10000}}) {
        SCOPED_TRACE(c.speed);
        train.speed = c.speed;
        Update();
        EXPECT_EQ(loco->brake1Volume, c.brake1);
        EXPECT_EQ(loco->brake2Volume, c.brake2);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), c.brake1);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE2), c.brake2);
    }
    // Standing: both fall 50 a frame down to silence, and rest there.
    train.speed = 0;
    Update();
    EXPECT_EQ(loco->brake1Volume, -232 - 50);
    EXPECT_EQ(loco->brake2Volume, -10000);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -232 - 50);
    for (int frame = 2; frame <= 200; ++frame) Update();
    EXPECT_EQ(loco->brake1Volume, -10000);
    EXPECT_EQ(loco->brake2Volume, -10000);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -10000);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE2), -10000);
}

// Levels left far below silence, as days at rest once left them: the
// distance term must not take them past the integer's end to full.
TEST_F(Loco001Sound, BrakeLevelsNearTheIntegerLimitStaySilent)
{
    listener.lateral = 3;  // J = -150
    for (int32_t stored : {INT32_MIN, INT32_MIN + 10, INT32_MIN + 60, -10001}) {
        SCOPED_TRACE(stored);
        loco->brake1Volume = stored;
        loco->brake2Volume = stored;
        Update();
        EXPECT_EQ(loco->brake1Volume, -10000);
        EXPECT_EQ(loco->brake2Volume, -10000);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -10000);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE2), -10000);
    }
}

TEST_F(Loco001Sound, DopplerPitch)
{
    struct Case {
        const char* what;
        float listenerSpeed, speed;
        int32_t listenerSection;
        float listenerFraction;
        int32_t pitch;
    };
    // The centre is section 501 at 0.5; the listener's fraction is taken
    // off it first.
    const Case cases[] = {
        {"behind, closing", 10, 0, 495, 0.25f, 22500},
        {"behind, parting", 0, 10, 495, 0.25f, 21500},
        {"ahead, parting", 10, 0, 510, 0.25f, 21500},
        {"ahead, closing", 0, 10, 510, 0.25f, 22500},
        {"riding with the train", 30, 30, 400, 0.9f, 22000},
        {"same section, g = 0.5", 0, 10, 501, 0.0f, 22000},
        {"same section after the carry, g = 0.75", 0, 10, 500, 0.75f, 21750},
        {"g = 0 meets the value of the section ahead", 0, 10, 501, 0.5f, 22500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listener.speed = c.listenerSpeed;
        listener.section = c.listenerSection;
        listener.fraction = c.listenerFraction;
        train.speed = c.speed;
        Update();
        EXPECT_EQ(Pitch(), c.pitch);
    }
}

TEST_F(Loco001Sound, WhistleOnsetPitchDropAndFade)
{
    IDirectSoundBuffer8* whistle = loco->whistleBuffer;
    listener.height = 1.0f;  // J = -50: the whistle at J x 5 / 8 = -31
    train.hornRequest = 1;
    Update(0.02f);
    EXPECT_EQ(loco->whistleVolume, 0);
    EXPECT_EQ(loco->whistlePitchDrop, 5000 - 600);
    EXPECT_EQ(BufferVolume(whistle), -31);
    EXPECT_EQ(BufferFrequency(whistle), 22000u - 4400u);
    EXPECT_TRUE(BufferPlaying(whistle));

    // At 50 frames a second the drop stops at 8 Hz after 55 frames.
    for (int frame = 2; frame <= 54; ++frame) Update(0.02f);
    EXPECT_GT(loco->whistlePitchDrop, 8);
    Update(0.02f);
    EXPECT_EQ(loco->whistlePitchDrop, 8);
    for (int frame = 0; frame < 20; ++frame) Update(0.02f);
    EXPECT_EQ(loco->whistlePitchDrop, 8);
    EXPECT_EQ(BufferFrequency(whistle), 22000u - 8u);

    // Let go: 2000 a second down, the drop kept.
    train.hornRequest = 0;
    Update(0.25f);
    EXPECT_EQ(loco->whistleVolume, -500);
    EXPECT_EQ(BufferVolume(whistle), -531);
    EXPECT_EQ(loco->whistlePitchDrop, 8);
    // Blown again while fading: full at once with a fresh drop.
    train.hornRequest = 1;
    Update(0.0f);
    EXPECT_EQ(loco->whistleVolume, 0);
    EXPECT_EQ(loco->whistlePitchDrop, 5000);
    // Faded out, it stays at silence.
    train.hornRequest = 0;
    for (int frame = 0; frame < 30; ++frame) Update(0.25f);
    EXPECT_LE(loco->whistleVolume, -10000);
    EXPECT_GT(loco->whistleVolume, -10500);
    EXPECT_EQ(BufferVolume(whistle), -10000);
}

TEST_F(Loco001Sound, WhistlePitchDropAtSixtyFramesStopsAtNine)
{
    train.hornRequest = 1;
    for (int frame = 0; frame < 200; ++frame) Update(1.0f / 60);
    EXPECT_EQ(loco->whistlePitchDrop, 9);
}

TEST_F(Loco001Sound, WhistleOnlyFromTheEndsOfTheTrain)
{
    train.hornRequest = 1;
    vehicle.isFirst = 0;
    vehicle.isLast = 0;
    Update();
    EXPECT_EQ(loco->whistleVolume, -10000);
    EXPECT_EQ(BufferVolume(loco->whistleBuffer), -10000);
    vehicle.isLast = 1;
    Update();
    EXPECT_EQ(loco->whistleVolume, 0);
}

// A beat at each quarter turn of the front crank: chuff buffer
// [copy][4k + beat] with k = (time + instance) mod 3.
TEST_F(Loco001Sound, BeatsPlayChuffsTimedToTheCrank)
{
    train.speed = 10;
    listener.speed = 10;  // riding along: pitch 22000 before the slow-chuff drop
    train.reverser = 0.5f;
    train.exhaustFlow = 0;
    timeMs = 3001;  // k = 3001 mod 3 = 1
    struct Beat {
        float angle;
        int32_t beat, copy;
    };
    const Beat beats[] = {{1.6f, 1, 1}, {3.2f, 2, 2}, {4.8f, 3, 3}, {0.1f, 0, 0}, {1.6f, 1, 1}};
    for (const Beat& b : beats) {
        SCOPED_TRACE(b.angle);
        StopOneShots();
        loco->puffTrigger = 0;
        loco->frontCrankAngle = b.angle;
        Update();
        EXPECT_EQ(loco->lastExhaustBeat, b.beat);
        EXPECT_EQ(GetLoco001ExhaustBeat(0), b.beat);
        EXPECT_EQ(loco->puffTrigger, 1);
        EXPECT_EQ(loco->chugCopyIndex, b.copy);
        const std::vector<std::pair<int, int>> expected = {{b.copy, 4 * 1 + b.beat}};
        EXPECT_EQ(PlayingChugs(), expected);
        IDirectSoundBuffer8* chug = loco->chugBuffers[b.copy][4 + b.beat];
        // (2 - log10(81)) x -2000 = -183, exhaust flow 0 -4000.
        EXPECT_EQ(BufferVolume(chug), -4183);
        EXPECT_EQ(BufferFrequency(chug), 22000u - 2000u);  // 5 mph under 15: 400 Hz each
    }
    // The same quarter again: no beat.
    StopOneShots();
    loco->puffTrigger = 0;
    loco->frontCrankAngle = 1.7f;
    Update();
    EXPECT_EQ(loco->puffTrigger, 0);
    EXPECT_TRUE(PlayingChugs().empty());
}

TEST_F(Loco001Sound, ChuffLevelPitchAndSet)
{
    struct Case {
        const char* what;
        float speed, slip, exhaustFlow;
        int32_t mode;
        DWORD time;
        int32_t set, volume;
        DWORD pitch;
    };
    const Case cases[] = {
        {"outside view", 10, 0, 0, VIEW_OUTSIDE, 3000, 0, -4183, 20000},
        {"cab view 450 lower", 10, 0, 0, VIEW_CAB, 3000, 0, -4633, 20000},
        {"another train's locomotive", 10, 0, 0, LISTEN_OTHER_TRAIN, 3002, 2, -4183, 20000},
        {"strong exhaust", 10, 0, 0.2f, VIEW_OUTSIDE, 3000, 0, -183, 20000},
        {"fast: quieter, full pitch", 30, 0, 0.2f, VIEW_OUTSIDE, 3000, 0, -774, 22000},
        {"slipping at a stand: 8 above full is held at full", 0, 5, 0.2f, VIEW_OUTSIDE, 3000, 0, 0, 18000},
        {"wraps past the clock's end", 10, 0, 0, VIEW_OUTSIDE, 0xFFFFFFFFu, 0, -4183, 20000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StopOneShots();
        train.speed = c.speed;
        train.slipSpeed = c.slip;
        train.reverser = 1;
        train.exhaustFlow = c.exhaustFlow;
        listener.speed = c.speed;  // riding along: pitch 22000 before the slow-chuff drop
        listenMode = c.mode;
        timeMs = c.time;
        loco->lastExhaustBeat = 0;
        loco->frontCrankAngle = 1.6f;
        loco->chugCopyIndex = 0;
        Update();
        IDirectSoundBuffer8* chug = loco->chugBuffers[1][4 * c.set + 1];
        EXPECT_TRUE(BufferPlaying(chug));
        EXPECT_EQ(BufferVolume(chug), c.volume);
        EXPECT_EQ(BufferFrequency(chug), c.pitch);
    }
}

TEST_F(Loco001Sound, BeatsHeardOnlyWithTheReverserAgreeing)
{
    struct Case {
        const char* what;
        float speed, slip, reverser;
        bool beat;
    };
    const Case cases[] = {
        {"reverser against the wheels", 10, 0, -0.5f, true},
        {"mid gear", 10, 0, 0, true},
        {"backing with reverser back", -10, 0, -0.5f, true},
        {"at rest, no slip", 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StopOneShots();
        train.speed = c.speed;
        train.slipSpeed = c.slip;
        train.reverser = c.reverser;
        loco->puffTrigger = 0;
        loco->lastExhaustBeat = 0;
        loco->frontCrankAngle = 3.3f;
        Update();
        EXPECT_EQ(loco->puffTrigger, c.beat ? 1 : 0);
        EXPECT_EQ(loco->lastExhaustBeat, c.beat ? 2 : 0);
        const bool heard = c.beat && c.reverser * (c.speed + c.slip) > 0;
        EXPECT_EQ(PlayingChugs().size(), heard ? 1u : 0u);
    }
}

// A crank at the top of its random start, or one float step short of a
// full turn, reads as the first quarter of the next turn.
TEST_F(Loco001Sound, CrankAtAFullTurnIsTheFirstQuarter)
{
    train.speed = 10;
    train.reverser = 1;
    for (float angle : {32767 * 3.1415925f / 16383, std::nextafter(6.283185f, 0.0f)}) {
        SCOPED_TRACE(angle);
        StopOneShots();
        loco->lastExhaustBeat = 4;
        loco->frontCrankAngle = angle;
        Update();
        EXPECT_EQ(loco->lastExhaustBeat, 0);
        ASSERT_EQ(PlayingChugs().size(), 1u);
        EXPECT_EQ(PlayingChugs()[0].second % 4, 0);
    }
}

// Axle point 0 (front bogie, carrying) and point 3 (front engine unit)
// enter section 504; the listener stands 3 sections off, 1 up and 2 aside.
TEST_F(Loco001Sound, RailJointClicks)
{
    train.speed = 20;
    listener = SoundListener{0, 1.0f, 2.0f, CENTRE_SECTION + 3, 0.5f};
    // -100 - 200 - 600 - int((2 - log10(41)) x 1000) - 950, less J nothing.
    constexpr LONG level = -100 - 200 - 600 - 387 - 950;

    loco->placements[3].section = 504;
    Update();
    EXPECT_EQ(loco->jointCounters[2], 1);
    EXPECT_TRUE(BufferPlaying(loco->trackSound1));
    EXPECT_FALSE(BufferPlaying(loco->trackSound2));
    EXPECT_EQ(BufferVolume(loco->trackSound1), level);
    EXPECT_EQ(BufferFrequency(loco->trackSound1), 4000u + 16000u);

    // Still on the joint section: counted, not clicked again.
    StopOneShots();
    loco->placements[0].section = 504;
    loco->placements[18].section = 504;
    Update();
    EXPECT_EQ(loco->jointCounters[2], 2);
    EXPECT_EQ(loco->jointCounters[0], 1);
    EXPECT_EQ(loco->jointCounters[13], 1);
    EXPECT_TRUE(BufferPlaying(loco->trackSound1));
    EXPECT_TRUE(BufferPlaying(loco->trackSound2));
    EXPECT_EQ(BufferFrequency(loco->trackSound1), 4000u + 18000u);  // a carrying axle clicked
    EXPECT_EQ(BufferFrequency(loco->trackSound2), 4000u + 18000u);

    // Off it: the counter returns to 0.
    StopOneShots();
    loco->placements[3].section = 505;
    Update();
    EXPECT_EQ(loco->jointCounters[2], 0);
    EXPECT_FALSE(BufferPlaying(loco->trackSound1));
}

TEST_F(Loco001Sound, RailJointLevels)
{
    struct Case {
        float speed;
        LONG level;
        DWORD pitch;
    };
    const Case cases[] = {{0.5f, -10000, 16100}, {-20, -387 - 950, 20000}, {50, -950, 26000}, {-70, -950, 30000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        StopOneShots();
        train.speed = c.speed;
        for (int32_t& counter : loco->jointCounters) counter = 0;
        loco->placements[3].section = 504;
        Update();
        EXPECT_TRUE(BufferPlaying(loco->trackSound1));
        EXPECT_EQ(BufferVolume(loco->trackSound1), c.level);
        EXPECT_EQ(BufferFrequency(loco->trackSound1), c.pitch);
    }
}

TEST_F(Loco001Sound, NoClicksWhileTheListenerIsFar)
{
    train.speed = 20;
    loco->placements[3].section = 504;
    listener.section = CENTRE_SECTION + 8;
    Update();
    EXPECT_EQ(loco->jointCounters[2], 0);
    EXPECT_FALSE(BufferPlaying(loco->trackSound1));
    // Back in range, an axle already on a joint section clicks at once.
    listener.section = CENTRE_SECTION - 7;
    Update();
    EXPECT_EQ(loco->jointCounters[2], 1);
    EXPECT_TRUE(BufferPlaying(loco->trackSound1));
}

// Heard through the mix with the demo recordings: every beat of a crank
// turning at 20 mph starts a chuff; with the reverser against the wheels
// the same beats are silent.
TEST_F(Loco001Sound, ChuffsHeardInTheMix)
{
    constexpr int FRAME_SAMPLES = 441;  // 50 frames a second at 22,050 Hz
    constexpr float FRAME = 0.02f;
    ReleaseLoco001();
    DemoResources demo;
    ASSERT_EQ(BuildLoco001(device, sound), S_OK);

    // Two seconds; the peak of each frame's samples, and the beats seen.
    auto run = [&](float reverser, int* beats) {
        train.speed = 20;
        train.reverser = reverser;
        train.exhaustFlow = 0.2f;
        loco->frontCrankAngle = 0.1f;
        loco->lastExhaustBeat = 0;
        *beats = 0;
        std::vector<int> peaks;
        std::vector<int16_t> mix;
        for (int frame = 0; frame < 100; ++frame) {
            loco->puffTrigger = 0;
            Update(FRAME);
            *beats += loco->puffTrigger;
            // The drawing turns the crank after the sound update.
            loco->frontCrankAngle += 0.6519f * 20 * FRAME;
            if (loco->frontCrankAngle >= 6.283185f) loco->frontCrankAngle -= 6.283185f;
            EXPECT_TRUE(RenderSoundMix(FRAME_SAMPLES, &mix));
            int peak = 0;
            for (int16_t s : mix) peak = std::max(peak, std::abs(int(s)));
            peaks.push_back(peak);
        }
        return peaks;
    };
    // A chuff starts where a frame is more than twice as loud as the last.
    auto onsets = [](const std::vector<int>& peaks) {
        int count = 0, last = 0;
        for (int peak : peaks) {
            if (peak > 1000 && peak > 2 * last) ++count;
            last = peak;
        }
        return count;
    };
    int beats = 0;
    const std::vector<int> heard = run(1, &beats);
    EXPECT_EQ(beats, 16);  // 26 radians of crank in 2 s: 16 quarter turns passed
    EXPECT_EQ(onsets(heard), beats);
    std::vector<int16_t> tail;
    ASSERT_TRUE(RenderSoundMix(22050, &tail));  // let the last chuff end
    const std::vector<int> silent = run(-1, &beats);
    EXPECT_EQ(beats, 16);
    EXPECT_LT(*std::max_element(silent.begin(), silent.end()), 50);
}
