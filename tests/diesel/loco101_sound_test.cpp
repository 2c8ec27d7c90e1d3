/*
 * These tests run UpdateLoco101Sound for train 1 and read the results from two places: the shared
 * channel tables (indexed by row and then by train) and instance 0's stored levels and probed
 * buffers. The fixture puts the vehicle's centre exactly at the listener, makes it the first
 * vehicle and faces it forward, so the distance term is zero unless a test moves one of them. The
 * tables carry values from one call to the next, so a test resets them between cases. The last
 * test shows that two locomotives keep the louder volume and the later pitch.
 */
#include <gtest/gtest.h>

#include "tests/common/sound_buffer_probe.h"
#include "tests/diesel/loco101_fixture.h"
#include "trains/sound_channels.h"

namespace {

constexpr int TRAIN = 1;

class Loco101Sound : public Loco101Built {
protected:
    void SetUp() override
    {
        Loco101Built::SetUp();
        // Without this reset, a level left by an earlier test could stay in the shared tables.
        ResetTrainSoundChannels();
        vehicle.isFirst = 1;
        vehicle.orientation = 1;
        vehicle.centre = {100, 0.5f};
        listener.section = 100;
        listener.fraction = 0.5f;
    }

    void Update(float frameTime = 0.05f, int listenMode = VIEW_OUTSIDE)
    {
        UpdateLoco101Sound(TRAIN, train, vehicle, 0, listener, frameTime, listenMode);
    }
    // Each value is read from the column for TRAIN.
    static int Volume(int row) { return GetTrainSoundChannels().soundVolumes[row][TRAIN]; }
    static int Pitch(int row) { return GetTrainSoundChannels().soundFrequencies[row][TRAIN]; }
    Loco101Instance& Loco() { return loco101Statics.instances[0]; }

    SoundListener listener{};
};

}  // namespace

TEST_F(Loco101Sound, EngineLevelsFallWithDistanceAndDependOnTheView)
{
    // Height 0.55, lateral 3.5, two sections away: A = -50 x (0 + 3 + 2).
    listener.height = 0.55f;
    listener.lateral = 3.5f;
    listener.section = 102;
    struct Case {
        int listenMode, diesel1, diesel2, diesel3;
    };
    // The outside, trackside and other-train modes give identical levels, while the cab view
    // changes all three.
    const Case cases[] = {
        {VIEW_OUTSIDE, -687, -637, -2000},
        {VIEW_TRACKSIDE, -687, -637, -2000},
        {LISTEN_OTHER_TRAIN, -687, -637, -2000},
        {VIEW_CAB, -1187, -1387, -1750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listenMode);
        ResetTrainSoundChannels();
        Update(0.05f, c.listenMode);
        EXPECT_EQ(Volume(SOUND_ROW_DIESEL1), c.diesel1);
        EXPECT_EQ(Volume(SOUND_ROW_DIESEL2), c.diesel2);
        EXPECT_EQ(Volume(SOUND_ROW_DIESEL3), c.diesel3);
    }
}

TEST_F(Loco101Sound, TractionRaisesTheThirdEngineSoundUpToItsCap)
{
    struct Case {
        float dynamicBrake, effort;
        int diesel3;
    };
    // The cases are as follows: a dynamic brake force of 0.4 lifts -1200 to -600, full effort
    // reaches the -250 cap, and a force of -2 with no effort also lands on the cap.
    const Case cases[] = {{0, 0.1f, -1200}, {0.4f, 0.1f, -600}, {0, 1.0f, -250}, {-2.0f, 0, -250}};
    for (const Case& c : cases) {
        ResetTrainSoundChannels();
        train.dynamicBrakeForce = c.dynamicBrake;
        train.tractiveEffort = c.effort;
        Update();
        EXPECT_EQ(Volume(SOUND_ROW_DIESEL3), c.diesel3) << c.dynamicBrake << " " << c.effort;
    }
}

TEST_F(Loco101Sound, SanderSoundsOnlyAtExactlyOne)
{
    listener.section = 102;  // A = -100
    // With A = -100, exactly 1.0 gives -2800, while 0.999 leaves the row silent.
    train.sander = 1.0f;
    Update();
    EXPECT_EQ(Volume(SOUND_ROW_STEAM), -2800);
    ResetTrainSoundChannels();
    train.sander = 0.999f;
    Update();
    EXPECT_EQ(Volume(SOUND_ROW_STEAM), -10000);
}

TEST_F(Loco101Sound, BrakeSquealFollowsSpeedAndFadesWhileStanding)
{
    train.trainPipe = 1.0f;
    train.speed = 10.0f;
    Update();
    // The levels are kept in the instance and copied into the rows unchanged.
    EXPECT_EQ(Loco().brake1Volume, -65);
    EXPECT_EQ(Loco().brake2Volume, -4989);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -65);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE2), -4989);

    train.speed = 30.0f;
    Update();
    EXPECT_EQ(Loco().brake1Volume, -232);
    EXPECT_EQ(Loco().brake2Volume, -10000);

    // Standing: 50 less every frame, whatever the frame time, down to
    // silence, where they rest.
    train.speed = 0;
    // Two frames of very different lengths each take 50 off, so the level goes from -232 to -282
    // and then to -332.
    for (float dt : {0.01f, 0.25f}) {
        ResetTrainSoundChannels();
        Update(dt);
    }
    EXPECT_EQ(Loco().brake1Volume, -332);
    EXPECT_EQ(Loco().brake2Volume, -10000);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -332);
    // These frames take it all the way to -10000, and it stays there.
    for (int frame = 3; frame <= 200; ++frame) Update();
    EXPECT_EQ(Loco().brake1Volume, -10000);
}

// Levels left far below silence, as days at rest once left them: the
// distance term must not take them past the integer's end to full.
TEST_F(Loco101Sound, BrakeLevelsNearTheIntegerLimitStaySilent)
{
    listener.lateral = 3;  // A = -150
    // These stored values sit at or near INT32_MIN, plus -10001, which is just below silence. With
    // A = -150, each one must still come out as exactly -10000.
    for (int32_t stored : {INT32_MIN, INT32_MIN + 10, INT32_MIN + 60, -10001}) {
        SCOPED_TRACE(stored);
        Loco().brake1Volume = stored;
        Loco().brake2Volume = stored;
        ResetTrainSoundChannels();
        Update();
        EXPECT_EQ(Loco().brake1Volume, -10000);
        EXPECT_EQ(Loco().brake2Volume, -10000);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -10000);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE2), -10000);
    }
}

TEST_F(Loco101Sound, DopplerPitchAheadBehindAndWithinTheListenersSection)
{
    listener.section = 100;
    listener.fraction = 0.25f;
    train.speed = 40.0f;
    struct Case {
        TrackPosition centre;
        int pitch;
    };
    // The listener is at section 100.25 and the speed is 40. Being ahead gives 20500 or 20000,
    // while being behind or at the listener's exact position gives 24000. Both horn buffers take
    // the same frequency.
    const Case cases[] = {{{101, 0.125f}, 20500}, {{102, 0.5f}, 20000}, {{98, 0.5f}, 24000}, {{100, 0.25f}, 24000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre.section);
        vehicle.centre = c.centre;
        Update();
        EXPECT_EQ(Pitch(PITCH_ROW_STEAM), c.pitch);
        EXPECT_EQ(BufferFrequency(Loco().horn1Sound), static_cast<DWORD>(c.pitch));
        EXPECT_EQ(BufferFrequency(Loco().horn2Sound), static_cast<DWORD>(c.pitch));
    }
}

TEST_F(Loco101Sound, EnginePitchesMeetAtLevelOne)
{
    struct Case {
        float level;
        int diesel1, diesel2;
    };
    const Case cases[] = {{0.5f, 22000 + 5000 - 11250, 22000 + 750}, {1.0f, 22000 - 1250, 22000 + 1500},
                          {1.5f, 22000 + 1250, 22000 + 1875}};
    train.speed = 20;
    // With equal speeds, only the engine level changes the pitch. diesel3 is 500 * 20 + 22000 -
    // 15334 = 16666 at every level.
    listener.speed = 20;  // no Doppler shift
    for (const Case& c : cases) {
        train.engineLevel = c.level;
        Update();
        EXPECT_EQ(Pitch(PITCH_ROW_DIESEL1), c.diesel1) << c.level;
        EXPECT_EQ(Pitch(PITCH_ROW_DIESEL2), c.diesel2) << c.level;
        EXPECT_EQ(Pitch(PITCH_ROW_DIESEL3), 500 * 20 + 22000 - 15334) << c.level;
    }
    // The instance keeps the level from the last update.
    EXPECT_EQ(Loco().engineLevel, 1.5f);
}

TEST_F(Loco101Sound, HornAttackAndReleaseOnTheEndVehiclesOnly)
{
    train.hornRequest = 1;
    Update(0.0625f);
    // The buffers sit below the stored levels, at 600 under for the first horn and 400 under for
    // the second.
    EXPECT_EQ(Loco().horn1Volume, -1063);
    EXPECT_EQ(Loco().horn2Volume, -750);
    EXPECT_EQ(BufferVolume(Loco().horn1Sound), -1663);
    EXPECT_EQ(BufferVolume(Loco().horn2Sound), -1150);
    for (int frame = 0; frame < 10; ++frame) Update(0.0625f);
    EXPECT_EQ(Loco().horn1Volume, 0);
    EXPECT_EQ(Loco().horn2Volume, 0);

    train.hornRequest = 0;
    Update(0.1f);
    // A release frame of 0.1 s takes 375 off the first horn and 750 off the second.
    EXPECT_EQ(Loco().horn1Volume, -375);
    EXPECT_EQ(Loco().horn2Volume, -750);

    // A middle locomotive never sounds: its levels keep falling.
    vehicle.isFirst = 0;
    train.hornRequest = 1;
    Update(0.1f);
    EXPECT_EQ(Loco().horn1Volume, -750);

    // A level near silence gives a silent buffer.
    Loco().horn1Volume = -9700;
    Loco().horn2Volume = -10000;
    Update(0.1f);
    EXPECT_EQ(BufferVolume(Loco().horn1Sound), -10000);
    EXPECT_EQ(Loco().horn2Volume, -10000);  // already silent: no further fall
}

TEST_F(Loco101Sound, RailJointsClickNearTheListener)
{
    train.speed = 60;
    listener.speed = 60;
    listener.section = 107;
    listener.fraction = 0.5f;
    // Every axle on a section that is a multiple of 4.
    for (VehiclePlacement& p : Loco().placements) p.section = 400;

    // The listener is at 107.5. The centre at 100.25 is heard from 99, which is 8 away, so there
    // is no click; 100.75 is heard from 100, 7 away, which is close enough.
    vehicle.centre = {100, 0.25f};  // heard from section 99: 8 away
    Update();
    for (int k = 0; k < LOCO101_AXLES; ++k) EXPECT_EQ(Loco().jointCounters[k], 0);
    EXPECT_FALSE(BufferPlaying(Loco().trackSound1));

    vehicle.centre = {100, 0.75f};  // heard from section 100: 7 away
    Update();
    for (int k = 0; k < LOCO101_AXLES; ++k) EXPECT_EQ(Loco().jointCounters[k], 1);
    EXPECT_TRUE(BufferPlaying(Loco().trackSound1));
    EXPECT_TRUE(BufferPlaying(Loco().trackSound2));
    // At 7 sections this is -200 * 7 - 850 = -2250, at a frequency of 22000 because there is no
    // speed difference.
    EXPECT_EQ(BufferVolume(Loco().trackSound1), -200 * 7 - 850);
    EXPECT_EQ(BufferFrequency(Loco().trackSound1), 22000u);

    // Still in the section: no second click.
    Loco().trackSound1->Stop();
    Update();
    // The counter keeps rising while the axle stays on the joint section, and only the step to 1
    // starts a click.
    EXPECT_EQ(Loco().jointCounters[0], 2);
    EXPECT_FALSE(BufferPlaying(Loco().trackSound1));

    // Point 0 leaves and enters 404: it clicks again, on the first buffer.
    Loco().placements[0].section = 401;
    Update();
    // Leaving to 401 resets the counter, and 404 is again a multiple of 4.
    EXPECT_EQ(Loco().jointCounters[0], 0);
    Loco().placements[0].section = 404;
    Update();
    EXPECT_EQ(Loco().jointCounters[0], 1);
    EXPECT_TRUE(BufferPlaying(Loco().trackSound1));

    // Below 1 mph the click still starts, silent.
    Loco().trackSound2->Stop();
    train.speed = 0.5f;
    Loco().placements[1].section = 401;
    Update();
    Loco().placements[1].section = 400;
    Update();
    // Point 1's click goes to the second buffer.
    EXPECT_TRUE(BufferPlaying(Loco().trackSound2));
    EXPECT_EQ(BufferVolume(Loco().trackSound2), -10000);
}

// A locomotive left standing on rail joints near the listener: its counters
// stop short of wrapping round to 1, which would click again.
TEST_F(Loco101Sound, JointCountersStopBeforeWrapping)
{
    for (VehiclePlacement& p : Loco().placements) p.section = 400;
    for (int32_t& counter : Loco().jointCounters) counter = INT32_MAX;
    // The counters are held at INT32_MAX instead of increasing, and no buffer starts.
    Update();
    for (int k = 0; k < LOCO101_AXLES; ++k) EXPECT_EQ(Loco().jointCounters[k], INT32_MAX);
    EXPECT_FALSE(BufferPlaying(Loco().trackSound1));
    EXPECT_FALSE(BufferPlaying(Loco().trackSound2));
}

TEST_F(Loco101Sound, TwoLocomotivesKeepTheLouderLevelAndTheLaterPitch)
{
    listener.section = 100;
    vehicle.centre = {104, 0.5f};  // A = -200
    train.speed = 30;
    Update();
    VehicleState second = vehicle;
    second.instance = 1;
    second.isFirst = 0;
    second.isLast = 1;
    second.centre = {101, 0.5f};  // A = -50, nearer and louder, one section ahead
    UpdateLoco101Sound(TRAIN, train, second, 0, listener, 0.05f, VIEW_OUTSIDE);
    // The second locomotive is louder at A = -50, so 0.75 * -50 truncates to -37, and minus 500
    // gives -537. The pitch comes from this later call: 22000 + 50 * -30 = 20500.
    EXPECT_EQ(Volume(SOUND_ROW_DIESEL1), static_cast<int>(0.75f * -50) - 500);
    EXPECT_EQ(Pitch(PITCH_ROW_STEAM), 22000 + 50 * -30);
}
