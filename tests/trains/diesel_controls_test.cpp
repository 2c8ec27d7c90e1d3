/*
 * Checks the diesel cab: a key selects a control, a following key steps it, and
 * ApplyDieselControlKey returns the new train state, which feeds the next call. Accepted steps
 * play click1 for notched controls and click2 for the sander. Limits, motor current, speed and
 * lever positions can refuse a step. AnnounceDieselControl queues word sequences that ReadOut
 * drains. The fixture resets the train modules and installs two ClickRecorders as click sounds
 * before each test, and removes them afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/trains/click_recorder.h"
#include "tests/trains/train_rig.h"

namespace {
constexpr int32_t KEY_I = 23, KEY_X = 45, KEY_C = 46, KEY_V = 47, KEY_B = 48, KEY_N = 49;
constexpr int32_t SECTION = 165;

class DieselCab : public testing::Test {
protected:
    void SetUp() override
    {
        ResetTrainModules();
        SetClickSounds(&click1, &click2);
    }
    void TearDown() override { SetClickSounds(nullptr, nullptr); }

    // A standing manual diesel train, levers at their notches.
    static TrainState Standing()
    {
        TrainState train = StartDieselTrain();
        train.automatic = 0;
        // -1 is dynamic brake off, read out as WORD_ZERO; 0 is setup.
        train.dynamicBrakeLever = -1.0f;
        return train;
    }

    // Draining the queue after each announcement keeps every read-out's words separate.
    std::vector<int32_t> ReadOut(const TrainState& train, int32_t key)
    {
        AnnounceDieselControl(train, key, SECTION, true);
        return TakeQueuedWords();
    }

    ClickRecorder click1;
    ClickRecorder click2;
};
}  // namespace

// The second step is refused because the throttle lever has not reached notch 1. Moving the lever
// to 1 lets the next step through, and each accepted notch clicks once.
TEST_F(DieselCab, ThrottleTakesOneNotchUntilItsLeverCatchesUp)
{
    TrainState train = ApplyDieselControlKey(KEY_X, Standing(), false);
    train = ApplyDieselControlKey(KEY_STEP_UP, train, false);
    train = ApplyDieselControlKey(KEY_STEP_UP, train, false); // lever still at 0
    EXPECT_EQ(train.throttle, 1);
    EXPECT_EQ(click1.plays, 1);
    train.throttleLever = 1.0f;
    train = ApplyDieselControlKey(KEY_STEP_UP, train, false);
    EXPECT_EQ(train.throttle, 2);
    EXPECT_EQ(click1.plays, 2);
}

TEST_F(DieselCab, NotchedControlsWithinTheirRangesAndConditions)
{
    struct Case {
        const char* what;
        int32_t control, key;
        int32_t throttle, dynamicBrake, reverser;
        float motorCurrent, speed;
        int32_t throttleAfter, dynamicBrakeAfter, reverserAfter;
        int clicks;
    };
    const Case cases[] = {
        {"throttle at 8 stays, no click", KEY_X, 51, 8, -1, 0, 0.0f, 0.0f, 8, -1, 0, 0},
        {"throttle down", KEY_X, 52, 3, -1, 0, 0.0f, 0.0f, 2, -1, 0, 1},
        {"throttle at 0 stays", KEY_X, 52, 0, -1, 0, 0.0f, 0.0f, 0, -1, 0, 0},
        {"no throttle in setup", KEY_X, 51, 0, 0, 0, 0.0f, 0.0f, 0, 0, 0, 0},
        {"no dynamic brake with throttle open", KEY_N, 52, 1, -1, 0, 0.0f, 0.0f, 1, -1, 0, 0},
        {"off to setup, current or not", KEY_N, 52, 0, -1, 0, 0.5f, 0.0f, 0, 0, 0, 1},
        {"setup to notch 1 needs no current", KEY_N, 52, 0, 0, 0, 0.0f, 0.0f, 0, 1, 0, 1},
        {"setup to notch 1 refused with current", KEY_N, 52, 0, 0, 0, 0.1f, 0.0f, 0, 0, 0, 0},
        {"setup to off refused with current", KEY_N, 51, 0, 0, 0, 0.1f, 0.0f, 0, 0, 0, 0},
        {"setup to off", KEY_N, 51, 0, 0, 0, 0.0f, 0.0f, 0, -1, 0, 1},
        {"dynamic brake at 8 stays", KEY_N, 52, 0, 8, 0, 0.3f, 0.0f, 0, 8, 0, 0},
        {"off stays off", KEY_N, 51, 0, -1, 0, 0.0f, 0.0f, 0, -1, 0, 0},
        {"reverser up", KEY_C, 52, 0, -1, 0, 0.0f, 0.0f, 0, -1, 1, 1},
        {"reverser down", KEY_C, 51, 0, -1, 0, 0.0f, 0.0f, 0, -1, -1, 1},
        {"reverser at -1 stays", KEY_C, 51, 0, -1, -1, 0.0f, 0.0f, 0, -1, -1, 0},
        {"reverser fixed while moving", KEY_C, 52, 0, -1, 0, 0.0f, 0.5f, 0, -1, 0, 0},
    };
    // Setting each lever equal to its notch keeps the catch-up rule from blocking any case.
    // c.control selects the control and c.key steps it.
    for (const Case& c : cases) {
        click1.plays = 0;
        TrainState train = Standing();
        train.throttle = c.throttle;
        train.throttleLever = static_cast<float>(c.throttle);
        train.dynamicBrake = c.dynamicBrake;
        train.dynamicBrakeLever = static_cast<float>(c.dynamicBrake);
        train.reverserPosition = c.reverser;
        train.reverserLever = static_cast<float>(c.reverser);
        train.motorCurrent = c.motorCurrent;
        train.speed = c.speed;
        train = ApplyDieselControlKey(c.control, train, false);
        train = ApplyDieselControlKey(c.key, train, false);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(train.throttle, c.throttleAfter);
        EXPECT_EQ(train.dynamicBrake, c.dynamicBrakeAfter);
        EXPECT_EQ(train.reverserPosition, c.reverserAfter);
        EXPECT_EQ(click1.plays, c.clicks);
    }
}

TEST_F(DieselCab, SanderClicksOnlyWhenItChanges)
{
    // The first step turns the sander on with a click. A second up step at 1.0 changes nothing and
    // does not click. The down step clicks again, and click1 is never played.
    TrainState train = ApplyDieselControlKey(KEY_I, Standing(), false);
    train = ApplyDieselControlKey(KEY_STEP_UP, train, false);
    EXPECT_EQ(train.sander, 1.0f);
    train = ApplyDieselControlKey(KEY_STEP_UP, train, false);
    EXPECT_EQ(click2.plays, 1);
    train = ApplyDieselControlKey(KEY_STEP_DOWN, train, false);
    EXPECT_EQ(train.sander, 0.0f);
    EXPECT_EQ(click2.plays, 2);
    EXPECT_EQ(click1.plays, 0);
}

TEST_F(DieselCab, BrakeHandles)
{
    TrainState train = ApplyDieselControlKey(KEY_B, Standing(), false);
    // The loco brake steps by 0.04 and stops at 0, so the second up step leaves it at 0. The brake
    // handles never click.
    train = ApplyDieselControlKey(KEY_STEP_DOWN, train, false);
    EXPECT_FLOAT_EQ(train.locoBrake, 0.04f);
    train = ApplyDieselControlKey(KEY_STEP_UP, train, false);
    train = ApplyDieselControlKey(KEY_STEP_UP, train, false);
    EXPECT_EQ(train.locoBrake, 0.0f);
    train = ApplyDieselControlKey(KEY_V, train, false);
    train = ApplyDieselControlKey(KEY_STEP_DOWN, train, false);
    EXPECT_EQ(train.trainBrake, BRAKE_APPLY);
    EXPECT_EQ(train.trainBrakeRising, 1);
    EXPECT_EQ(click1.plays + click2.plays, 0);
}

TEST_F(DieselCab, ReadOutWordSequences)
{
    struct Case {
        const char* what;
        int32_t key;
        float motorCurrent, brakeCurrent;
        int32_t dynamicBrake;
        std::vector<int32_t> words;
    };
    // Numbers are spoken as one word per digit between the quantity and unit words. Brake current
    // gets WORD_MINUS. Keys 5 and KEY_STEP_DOWN queue nothing.
    const Case cases[] = {
        {"motor current", 4, 0.6f, 0.0f, -1, {WORD_DIRECTCURRENT, 1, 0, 0, WORD_PERCENT}},
        {"brake current", 4, 0.0f, 0.5f, -1, {WORD_DIRECTCURRENT, WORD_MINUS, 1, 0, 2, WORD_PERCENT}},
        {"no current", 4, 0.0f, 0.0f, -1, {WORD_DIRECTCURRENT, 0, WORD_PERCENT}},
        {"dynamic brake off", KEY_N, 0.0f, 0.0f, -1, {WORD_DYNAMICBRAKE, WORD_NOTCH, WORD_ZERO}},
        {"dynamic brake setup", KEY_N, 0.0f, 0.0f, 0, {WORD_DYNAMICBRAKE, WORD_NOTCH, WORD_SETUP}},
        {"dynamic brake notch 7", KEY_N, 0.0f, 0.0f, 7, {WORD_DYNAMICBRAKE, WORD_NOTCH, 7}},
        {"throttle", KEY_X, 0.0f, 0.0f, -1, {WORD_THROTTLE, WORD_NOTCH, 0}},
        {"reverser", KEY_C, 0.0f, 0.0f, -1, {WORD_REVERSER, WORD_NEUTRAL}},
        {"sander", KEY_I, 0.0f, 0.0f, -1, {WORD_SANDER, WORD_OFF}},
        {"train brake", KEY_V, 0.0f, 0.0f, -1, {WORD_TRAINBRAKE, WORD_HOLD}},
        {"loco brake", KEY_B, 0.0f, 0.0f, -1, {WORD_LOCOBRAKE, 0, WORD_PERCENT}},
        {"train pipe", 6, 0.0f, 0.0f, -1, {WORD_TRAINPIPE, 0, WORD_KILOPASCAL}},
        {"chamber", 7, 0.0f, 0.0f, -1, {WORD_CHAMBER, 9, 4, WORD_KILOPASCAL}},
        {"distance at km 0", 2, 0.0f, 0.0f, -1, {WORD_DISTANCE, 0, WORD_POINT, 0, 0, WORD_KILOMETERS}},
        {"velocity", 3, 0.0f, 0.0f, -1, {WORD_VELOCITY, 0, WORD_KPH}},
        {"digit key 4 says nothing", 5, 0.0f, 0.0f, -1, {}},
        {"step key says nothing", KEY_STEP_DOWN, 0.0f, 0.0f, -1, {}},
    };
    for (const Case& c : cases) {
        TrainState train = Standing();
        train.motorCurrent = c.motorCurrent;
        train.brakeCurrent = c.brakeCurrent;
        train.dynamicBrake = c.dynamicBrake;
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadOut(train, c.key), c.words);
    }
}

TEST_F(DieselCab, ReadOutsOfReverserAndSanderSettings)
{
    TrainState train = Standing();
    struct Case {
        int32_t reverser;
        float sander;
        int32_t reverserWord, sanderWord;
    };
    // Any nonzero sander value, such as 0.5, reads as on.
    const Case cases[] = {{1, 0.5f, WORD_UP, WORD_ON}, {-1, 1.0f, WORD_DOWN, WORD_ON}, {0, 0.0f, WORD_NEUTRAL, WORD_OFF}};
    for (const Case& c : cases) {
        train.reverserPosition = c.reverser;
        train.sander = c.sander;
        EXPECT_EQ(ReadOut(train, KEY_C), (std::vector<int32_t>{WORD_REVERSER, c.reverserWord}));
        EXPECT_EQ(ReadOut(train, KEY_I), (std::vector<int32_t>{WORD_SANDER, c.sanderWord}));
    }
}

TEST_F(DieselCab, TabAndBlockingFollowTheSteamCab)
{
    TrainState train = Standing();
    train.reverserPosition = -1;
    // Tab with automatic off switches automatic on and sets autoForward to 0. While it is on,
    // KEY_X selects nothing. The second Tab queues WORD_AUTO then WORD_MANUAL. Once automatic is
    // off, an overspeed latch also blocks selection.
    train = ApplyDieselControlKey(KEY_TAB, train, true);
    EXPECT_EQ(train.automatic, 1);
    EXPECT_EQ(train.autoForward, 0);
    train = ApplyDieselControlKey(KEY_X, train, true);
    EXPECT_EQ(SelectedDieselControl(), 0);
    train = ApplyDieselControlKey(KEY_TAB, train, true);
    EXPECT_EQ(TakeQueuedWords(), (std::vector<int32_t>{WORD_AUTO, WORD_MANUAL}));
    train.overspeedLatch = 1;
    train = ApplyDieselControlKey(KEY_X, train, false);
    EXPECT_EQ(SelectedDieselControl(), 0);
}
