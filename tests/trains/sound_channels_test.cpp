/*
 * Tests the per-train sound request table: RequestSound files a volume or pitch into one row of a
 * train's column, ResetTrainSoundChannels starts a new frame, and GetTrainSoundChannels exposes
 * the table for checking. Volume requests in a frame keep the loudest, held within -10000..0, and
 * requests for unknown channels or trains must leave the table byte-for-byte unchanged. ClampUnit
 * is checked alone, and PlayClick through ClickRecorder doubles installed with SetClickSounds.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "tests/trains/click_recorder.h"
#include "trains/sound_channels.h"

namespace {
class SoundChannels : public testing::Test {
protected:
    // The table is shared module state, so each test starts from a reset rather than from what
    // earlier tests left.
    void SetUp() override { ResetTrainSoundChannels(); }

    // Takes a SOUND_ROW_* index, not the SOUND_* channel code that RequestSound is given; the two
    // numberings differ.
    static int32_t Volume(int row, int train) { return GetTrainSoundChannels().soundVolumes[row][train]; }
    static int32_t Pitch(int row, int train) { return GetTrainSoundChannels().soundFrequencies[row][train]; }
};
}  // namespace

TEST_F(SoundChannels, LoudestVolumeRequestOfTheFrameWins)
{
    struct Case {
        const char* what;
        int32_t first, second, stored;
    };
    // Both requests land in one frame and the larger is kept, then held in range: 200 is stored as
    // 0 and -12000 as -10000, the value an untouched entry holds.
    const Case cases[] = {
        {"louder second", -3000, -1500, -1500},
        {"louder first", -1500, -3000, -1500},
        {"above full volume", 200, -5000, 0},
        {"below silence", -12000, -12000, -10000},
    };
    for (const Case& c : cases) {
        ResetTrainSoundChannels();
        RequestSound(2, SOUND_COACH, c.first);
        RequestSound(2, SOUND_COACH, c.second);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Volume(SOUND_ROW_COACH, 2), c.stored);
        // Train 1 got no request, so it must still hold the reset value, showing requests are kept
        // per train.
        EXPECT_EQ(Volume(SOUND_ROW_COACH, 1), -10000);
    }
}

TEST_F(SoundChannels, ChannelsLandInTheirBufferRows)
{
    struct Case {
        int32_t channel;
        int row;
    };
    const Case volumeCases[] = {{SOUND_STEAM, SOUND_ROW_STEAM},     {SOUND_NOISE, SOUND_ROW_NOISE},
                                {SOUND_COACH, SOUND_ROW_COACH},     {SOUND_BRAKE1, SOUND_ROW_BRAKE1},
                                {SOUND_BRAKE2, SOUND_ROW_BRAKE2},   {SOUND_DIESEL1, SOUND_ROW_DIESEL1},
                                {SOUND_DIESEL2, SOUND_ROW_DIESEL2}, {SOUND_DIESEL3, SOUND_ROW_DIESEL3}};
    for (const Case& c : volumeCases) {
        ResetTrainSoundChannels();
        // The volume -100 x (channel + 1) differs per channel, so a request written to a wrong row
        // shows up in the row loop below.
        RequestSound(4, c.channel, -100 * (c.channel + 1));
        SCOPED_TRACE(c.channel);
        for (int row = 0; row < SOUND_ROW_COUNT; ++row) {
            EXPECT_EQ(Volume(row, 4), row == c.row ? -100 * (c.channel + 1) : -10000);
        }
    }
    const Case pitchCases[] = {{PITCH_STEAM, PITCH_ROW_STEAM},     {PITCH_ROLLING, PITCH_ROW_ROLLING},
                               {PITCH_DIESEL1, PITCH_ROW_DIESEL1}, {PITCH_DIESEL2, PITCH_ROW_DIESEL2},
                               {PITCH_DIESEL3, PITCH_ROW_DIESEL3}};
    for (const Case& c : pitchCases) {
        // No reset between pitch cases; each value 1000 + channel is distinct, so the expected row
        // can only hold it if this request put it there.
        RequestSound(3, c.channel, 1000 + c.channel);
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(Pitch(c.row, 3), 1000 + c.channel);
    }
}

TEST_F(SoundChannels, PitchRows)
{
    // The last rolling request wins; with none the rolling buffers play at 22000 Hz.
    RequestSound(0, PITCH_ROLLING, 21000);
    RequestSound(0, PITCH_ROLLING, 23000);
    EXPECT_EQ(Pitch(PITCH_ROW_ROLLING, 0), 23000);
    RequestSound(1, PITCH_DIESEL1, 30000);
    ResetTrainSoundChannels();
    EXPECT_EQ(Pitch(PITCH_ROW_ROLLING, 0), 22000);
    EXPECT_EQ(Pitch(PITCH_ROW_DIESEL1, 1), 30000); // stays in later frames
    for (int row = 0; row < SOUND_ROW_COUNT; ++row) {
        EXPECT_EQ(Volume(row, 0), -10000);
    }
}

TEST_F(SoundChannels, UnknownChannelsAndTrainsChangeNothing)
{
    RequestSound(1, PITCH_DIESEL2, 15000);
    const TrainSoundChannels before = GetTrainSoundChannels();
    // None of these is a channel code the table accepts, so each request must be dropped whole.
    for (int32_t channel : {-1, 8, 50, 99, 105, 1000}) {
        RequestSound(1, channel, 0);
    }
    for (int32_t train : {-1, 5, 1000}) {
        RequestSound(train, SOUND_STEAM, 0);
        RequestSound(train, PITCH_STEAM, 22050);
    }
    const TrainSoundChannels& after = GetTrainSoundChannels();
    // Bytewise comparison with the copy taken before, so a stray write to any row of any train
    // fails.
    EXPECT_EQ(std::memcmp(before.soundVolumes, after.soundVolumes, sizeof before.soundVolumes), 0);
    EXPECT_EQ(std::memcmp(before.soundFrequencies, after.soundFrequencies, sizeof before.soundFrequencies), 0);
}

TEST(ClampUnit, ClampsToZeroOne)
{
    struct Case {
        float x, clamped;
    };
    const Case cases[] = {{-0.02f, 0.0f}, {1.02f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClampUnit(c.x), c.clamped) << c.x;
    }
}

TEST(PlayClick, KindsOneAndTwoOnly)
{
    ClickRecorder click1, click2;
    SetClickSounds(&click1, &click2);
    // Only one play of kind 1 and two of kind 2 are expected; kinds 0, 3 and -1 play nothing.
    for (int32_t kind : {0, 1, 2, 3, -1, 2}) {
        PlayClick(kind);
    }
    SetClickSounds(nullptr, nullptr);
    PlayClick(1); // no buffers: nothing, no crash
    EXPECT_EQ(click1.plays, 1);
    EXPECT_EQ(click2.plays, 2);
}
