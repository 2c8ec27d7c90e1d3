/*
 * Tests UpdateStock001Sound for one vehicle, instance 3, writing to train column 2, with the
 * listener at the vehicle's centre unless a test moves it. Each update writes the train's
 * requested levels and rolling pitch into the shared train sound channels, stores the instance's
 * squeal levels and joint counters in stockStatics[0], and may start one of the instance's two
 * click buffers. The channels keep values across calls, so SetUp and many cases reset them first,
 * while the stored squeal levels carry over from one update to the next, which is how fading and
 * clamping are tested. SetAxleSections puts axle points 0, 2, 4 and 6 on chosen sections, on or
 * off rail joints.
 */
#include <cstring>

#include "tests/common/sound_buffer_probe.h"
#include "tests/stock/stock_fixture.h"
#include "trains/sound_channels.h"

using namespace rolling_stock;

namespace {

// Column of the shared sound channels these tests write; Volume and Pitch read it back.
constexpr int TRAIN = 2;

class StockSound : public Stock001Built {
protected:
    void SetUp() override
    {
        Stock001Built::SetUp();
        // The channels keep a train's loudest request and last pitch across calls, so they start
        // fresh here.
        ResetTrainSoundChannels();
        // Instance 3 indexes the brake levels, joint counters and click buffers read below.
        vehicle.instance = 3;
        vehicle.centre = {1000, 0.5f};
        listener.section = 1000;
        listener.fraction = 0.5f;
        // Axles on sections that are not rail joints.
        SetAxleSections(1001, 1001, 999, 999);
    }
    void Update() { UpdateStock001Sound(TRAIN, train, vehicle, 0, listener); }
    static int32_t Volume(int row) { return GetTrainSoundChannels().soundVolumes[row][TRAIN]; }
    static int32_t Pitch() { return GetTrainSoundChannels().soundFrequencies[PITCH_ROW_ROLLING][TRAIN]; }
    void SetAxleSections(int s0, int s2, int s4, int s6)
    {
        VehiclePlacement* p = stockStatics[0].placements[vehicle.instance];
        p[0].section = s0;
        p[2].section = s2;
        p[4].section = s4;
        p[6].section = s6;
    }
    IDirectSoundBuffer8* Click(int n) const
    {
        // Buffer 1 for n == 1; any other n gives buffer 2.
        return n == 1 ? stockStatics[0].trackSound1[vehicle.instance] : stockStatics[0].trackSound2[vehicle.instance];
    }

    SoundListener listener{};
};

}  // namespace

TEST_F(StockSound, RollingNoiseAndSquealsFollowSpeedAndBrake)
{
    struct Case {
        float speed, pipe;
        int32_t rolling, squeal1, squeal2;  // requested, before the clamp
    };
    const Case cases[] = {
        {4.5f, 0.0f, -2750, -8250, -10000},
        {10.0f, 1.0f, -2105, -65, -4989},
        {-30.0f, 1.0f, -1179, -232, -10000},
        {60.0f, 0.5f, -742, -2558, -10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " mph, pipe " << c.pipe);
        // Reset per case, or the channel would keep a louder level from the case before.
        ResetTrainSoundChannels();
        train.speed = c.speed;
        train.trainPipe = c.pipe;
        listener.speed = c.speed;  // riding in the train: no Doppler shift
        Update();
        EXPECT_EQ(Volume(SOUND_ROW_COACH), c.rolling);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), c.squeal1);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE2), c.squeal2);
        // The per-instance squeal levels are stored too, and the next update starts from them.
        EXPECT_EQ(stockStatics[0].brake1Volume[3], c.squeal1);
        EXPECT_EQ(stockStatics[0].brake2Volume[3], c.squeal2);
        // Same place and same speed: no Doppler shift, so the pitch stays at 22000.
        EXPECT_EQ(Pitch(), 22000);
    }
}

TEST_F(StockSound, StandingSquealsFallToSilenceAndRest)
{
    train.trainPipe = 1.0f;
    train.speed = 30.0f;
    Update();
    // Stopping with the brake applied: rolling falls to its standing -4750, squeal 1 drops 50
    // below its moving -232, squeal 2 is silent.
    train.speed = 0.0f;
    ResetTrainSoundChannels();
    Update();
    EXPECT_EQ(Volume(SOUND_ROW_COACH), -4750);
    EXPECT_EQ(stockStatics[0].brake1Volume[3], -232 - 50);
    EXPECT_EQ(stockStatics[0].brake2Volume[3], -10000);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -232 - 50);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE2), -10000);
    // 199 more steps of 50 would take -282 to -10232; the stored level stops at -10000.
    for (int update = 2; update <= 200; ++update) Update();
    EXPECT_EQ(stockStatics[0].brake1Volume[3], -10000);
    EXPECT_EQ(stockStatics[0].brake2Volume[3], -10000);
}

// Levels left far below silence, as days at rest once left them: the
// distance term must not take them past the integer's end to loud.
TEST_F(StockSound, SquealsNearTheIntegerLimitStaySilent)
{
    listener.lateral = 3.0f;  // D = -150
    // -10001 is one below the floor; every stored value, however low, comes back as exactly
    // -10000.
    for (int32_t stored : {INT32_MIN, INT32_MIN + 10, INT32_MIN + 60, -10001}) {
        SCOPED_TRACE(stored);
        stockStatics[0].brake1Volume[3] = stored;
        stockStatics[0].brake2Volume[3] = stored;
        ResetTrainSoundChannels();
        Update();
        EXPECT_EQ(stockStatics[0].brake1Volume[3], -10000);
        EXPECT_EQ(stockStatics[0].brake2Volume[3], -10000);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -10000);
        EXPECT_EQ(Volume(SOUND_ROW_BRAKE2), -10000);
    }
}

TEST_F(StockSound, DistanceFromTheListenerSoftensEveryLevel)
{
    train.speed = 4.5f;
    listener.speed = 4.5f;
    listener.height = 2.7f;    // counts 2
    listener.lateral = -1.5f;  // counts 1
    vehicle.centre = {1003, 0.5f};
    Update();
    // Each count costs 50: 2 for height, 1 for the lateral offset and 3 for section 1003 against
    // 1000, 300 in all on both rows.
    EXPECT_EQ(Volume(SOUND_ROW_COACH), -2750 - 100 - 50 - 150);
    EXPECT_EQ(Volume(SOUND_ROW_BRAKE1), -8250 - 300);
}

TEST_F(StockSound, DopplerPitchFromTheBodysPlaceAgainstTheListener)
{
    listener.speed = 30.0f;
    listener.fraction = 0.0f;
    struct Case {
        TrackPosition centre;
        int32_t pitch;
    };
    // A section ahead or behind shifts 22000 by 50 per mph of listener speed, 1500 at 30; within
    // the listener's section the shift is 750, down at fraction 0.25 and up at 0.75.
    const Case cases[] = {{{1000, 0.25f}, 21250}, {{1000, 0.75f}, 22750}, {{1001, 0.5f}, 23500}, {{999, 0.5f}, 20500}};
    for (const Case& c : cases) {
        vehicle.centre = c.centre;
        Update();
        EXPECT_EQ(Pitch(), c.pitch) << c.centre.section << " " << c.centre.fraction;
    }

    // Measured from the listener's fraction the body lies a section back,
    // while its attenuation counts the section it was laid in.
    listener.speed = 10.0f;
    listener.fraction = 0.9f;
    vehicle.centre = {1000, 0.1f};
    Update();
    // One section back at 10 mph: 22000 - 50 * 10 = 21500.
    EXPECT_EQ(Pitch(), 21500);
    EXPECT_EQ(Volume(SOUND_ROW_COACH), -4750);
}

TEST_F(StockSound, AnAxleArrivingOnARailJointClicksOnce)
{
    struct Case {
        float speed;
        int s0, s2;         // axle sections, points 0 and 2 (4 and 6 off the joints)
        int buffer;         // the one that plays
        LONG volume;
        DWORD frequency;
    };
    const Case cases[] = {
        {30.0f, 1000, 999, 1, -1328, 24000},
        {45.0f, 1000, 999, 1, -1200, 27000},
        {-30.0f, 1001, 1000, 2, -1328, 24000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " mph, buffer " << c.buffer);
        // Each case starts with both buffers stopped and every joint counter zeroed, so only this
        // update can start one.
        for (int n : {1, 2}) Click(n)->Stop();
        std::memset(stockStatics[0].jointCounters, 0, sizeof stockStatics[0].jointCounters);
        train.speed = c.speed;
        listener.speed = c.speed;
        listener.height = 0.55f;
        vehicle.centre = {1002, 0.5f};  // two sections from the listener
        SetAxleSections(c.s0, c.s2, 999, 999);
        Update();
        EXPECT_TRUE(BufferPlaying(Click(c.buffer)));
        // 3 - c.buffer is the other buffer, which must stay silent.
        EXPECT_FALSE(BufferPlaying(Click(3 - c.buffer)));
        EXPECT_EQ(BufferVolume(Click(c.buffer)), c.volume);
        EXPECT_EQ(BufferFrequency(Click(c.buffer)), c.frequency);

        // Staying on the joint does not click again.
        Click(c.buffer)->Stop();
        Update();
        EXPECT_FALSE(BufferPlaying(Click(c.buffer)));
    }
}

TEST_F(StockSound, ClicksOnlyWithinSevenSectionsAndSilentWhileStanding)
{
    SetAxleSections(1000, 999, 999, 999);
    train.speed = 30.0f;
    // Eight sections away is beyond the seven-section range, so the axle on the joint changes
    // nothing.
    vehicle.centre = {1008, 0.5f};
    Update();
    EXPECT_EQ(stockStatics[0].jointCounters[3][0], 0);  // counters left as they were
    EXPECT_FALSE(BufferPlaying(Click(1)));

    train.speed = 0.0f;
    vehicle.centre = {1007, 0.5f};
    // Seven sections away and standing: the joint is still counted and the buffer started, but at
    // -10000.
    Update();
    EXPECT_EQ(stockStatics[0].jointCounters[3][0], 1);
    EXPECT_TRUE(BufferPlaying(Click(1)));
    EXPECT_EQ(BufferVolume(Click(1)), -10000);
}

TEST_F(StockSound, LoudestRollingAndLastPitchOfATrainsVehicles)
{
    listener.speed = 20.0f;
    vehicle.centre = {1000, 0.5f};
    train.speed = 0.0f;
    UpdateStock001Sound(TRAIN, train, vehicle, 0, listener);  // far louder: it is nearer
    VehicleState other = vehicle;
    other.instance = 4;
    other.centre = {1005, 0.5f};
    UpdateStock001Sound(TRAIN, train, other, 0, listener);
    // The channel keeps the nearer vehicle's -4750 over the later, softer request.
    EXPECT_EQ(Volume(SOUND_ROW_COACH), -4750);
    EXPECT_EQ(Pitch(), 22000 + 1000);  // the later vehicle, ahead of the listener
}

TEST_F(StockSound, InstanceOutsideThePoolRequestsNothing)
{
    vehicle.instance = 50;
    train.speed = 30.0f;
    Update();
    // -10000 and 22000 are what ResetTrainSoundChannels left: nothing was requested.
    EXPECT_EQ(Volume(SOUND_ROW_COACH), -10000);
    EXPECT_EQ(Pitch(), 22000);
    VehicleState tank = vehicle;
    // Instance 5 is treated as outside type 5's pool, so this update must request nothing either.
    tank.instance = 5;
    UpdateStock005Sound(TRAIN, train, tank, 0, listener);
    EXPECT_EQ(Volume(SOUND_ROW_COACH), -10000);
}
