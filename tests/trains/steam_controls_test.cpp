/*
 * Tests the steam cab keyboard: ApplySteamControlKey takes a key and the train state and returns
 * the new state, a letter key first choosing which control the step keys then move, while
 * AnnounceSteamControl queues spoken word codes that TakeQueuedWords drains. The chosen control is
 * module state read back by SelectedSteamControl, so the fixture resets all modules before each
 * test. Cases cover step sizes and limits per control, the reverser step following driven
 * orientation, the fire door and brake handle at their ends, spoken read-outs, Tab switching
 * automatic driving, the whistle, and silence with speech off.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/trains/train_rig.h"

namespace {
// Scan codes of the letter keys that choose a control; the case labels call 52 period and 51
// comma, which step the chosen control.
constexpr int32_t KEY_Z = 44, KEY_X = 45, KEY_C = 46, KEY_V = 47, KEY_B = 48, KEY_Q = 16, KEY_Y = 21, KEY_A = 30;
// Track position passed to every read-out; the distance read-out depends on it.
constexpr int32_t SECTION = 400;

class SteamCab : public testing::Test {
protected:
    void SetUp() override { ResetTrainModules(); }

    // Applies the keys in order, feeding each returned state into the next call; speech stays off
    // unless asked for.
    TrainState Press(std::initializer_list<int32_t> keys, TrainState train, bool speechOn = false)
    {
        for (int32_t key : keys) {
            train = ApplySteamControlKey(key, train, speechOn);
        }
        return train;
    }

    // Speaks one read-out with speech on and returns exactly the words it queued, leaving the
    // queue empty for the next case.
    std::vector<int32_t> ReadOut(const TrainState& train, int32_t key)
    {
        AnnounceSteamControl(train, key, SECTION, true);
        return TakeQueuedWords();
    }
};
}  // namespace

TEST_F(SteamCab, StepBeforeAnyLetterKeyChangesNothing)
{
    const TrainState start = StartSteamTrain();
    // With no control chosen yet, the step keys must leave every byte of the state alone and
    // choose nothing.
    const TrainState after = Press({KEY_STEP_DOWN, KEY_STEP_UP}, start);
    EXPECT_EQ(std::memcmp(&after, &start, sizeof start), 0);
    EXPECT_EQ(SelectedSteamControl(), 0);
}

TEST_F(SteamCab, KeyExamples)
{
    struct Case {
        const char* what;
        int32_t orientation;
        std::vector<int32_t> keys;
        // Pointer to the member the case checks, so one loop can cover every control.
        float TrainState::*field;
        float expected;
    };
    const Case cases[] = {
        {"C, five times period, orientation +1", 1, {KEY_C, 52, 52, 52, 52, 52}, &TrainState::reverser, 0.52f},
        {"C, five times comma, orientation +1", 1, {KEY_C, 51, 51, 51, 51, 51}, &TrainState::reverser, 0.48f},
        {"C, five times period, orientation -1", -1, {KEY_C, 52, 52, 52, 52, 52}, &TrainState::reverser, 0.48f},
        {"X, comma: the regulator by 0.01", 1, {KEY_X, 51}, &TrainState::regulator, 0.01f},
        {"X, period at shut stays shut", 1, {KEY_X, 52}, &TrainState::regulator, 0.0f},
        {"Q, comma raises a valve by 0.02", 1, {KEY_Q, 51}, &TrainState::lsInjector, 0.02f},
        {"A, period lowers a stoker jet", 1, {KEY_A, 52}, &TrainState::stokerLeftBack, 0.29f},
        {"B, period applies the loco brake by 0.04", 1, {KEY_B, 52}, &TrainState::locoBrake, 0.04f},
        {"B, comma at 0 stays 0", 1, {KEY_B, 51}, &TrainState::locoBrake, 0.0f},
        {"Y chooses, comma steps", 1, {KEY_Y, 51, 51}, &TrainState::upperValve, 0.04f},
        {"\\ chooses nothing to step", 1, {KEY_Q, 43, 51}, &TrainState::lsInjector, 0.0f},
    };
    for (const Case& c : cases) {
        TrainState train = StartSteamTrain();
        // Starting at 0.5 lets the reverser move both ways: five steps of 0.004 give 0.52 or 0.48.
        train.reverser = 0.5f;
        // Orientation -1 flips the direction of the reverser step, as the third case shows against
        // the first.
        train.drivenOrientation = c.orientation;
        for (int32_t key : c.keys) {
            train = ApplySteamControlKey(key, train, false);
        }
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(train.*(c.field), c.expected);
    }
}

TEST_F(SteamCab, ReverserStopsAtFullGearEitherWay)
{
    // 600 steps are more than enough to reach either end, so the checks prove the reverser stops
    // exactly at -1 going up and at 1 going down.
    TrainState train = Press({KEY_C}, StartSteamTrain());
    for (int step = 0; step < 600; ++step) {
        train = ApplySteamControlKey(KEY_STEP_UP, train, false);
    }
    EXPECT_EQ(train.reverser, -1.0f);
    for (int step = 0; step < 600; ++step) {
        train = ApplySteamControlKey(KEY_STEP_DOWN, train, false);
    }
    EXPECT_EQ(train.reverser, 1.0f);
}

TEST_F(SteamCab, RegulatorOpensInOneHundredSteps)
{
    TrainState train = Press({KEY_X}, StartSteamTrain());
    // The 200-step cap ends the loop if the regulator never reaches 1; about 100 steps means about
    // 0.01 a step.
    int steps = 0;
    while (train.regulator < 1.0f && steps < 200) {
        train = ApplySteamControlKey(KEY_STEP_UP, train, false);
        ++steps;
    }
    EXPECT_NEAR(steps, 100, 1);
    // One more step at full must not carry the regulator past 1.
    train = Press({KEY_STEP_UP}, train);
    EXPECT_EQ(train.regulator, 1.0f);
}

TEST_F(SteamCab, FireDoorAndTrainBrakeAtTheirLimits)
{
    TrainState train = StartSteamTrain();
    train.fdPosition = 3;
    // At position 3 a step down leaves the door in place but sets fireDoorRising; a step up then
    // moves it to 2 and clears the flag.
    train = Press({KEY_Z, KEY_STEP_DOWN}, train);
    EXPECT_EQ(train.fdPosition, 3);
    EXPECT_EQ(train.fireDoorRising, 1);
    train = Press({KEY_STEP_UP}, train);
    EXPECT_EQ(train.fdPosition, 2);
    EXPECT_EQ(train.fireDoorRising, 0);

    train.trainBrake = BRAKE_RELEASE;
    train.trainBrakeRising = 1;
    // The brake handle behaves the same way at release: a step up holds it there and clears the
    // rising flag, and four steps down reach emergency with the flag set.
    train = Press({KEY_V, KEY_STEP_UP}, train);
    EXPECT_EQ(train.trainBrake, BRAKE_RELEASE);
    EXPECT_EQ(train.trainBrakeRising, 0);
    train = Press({KEY_STEP_DOWN, KEY_STEP_DOWN, KEY_STEP_DOWN, KEY_STEP_DOWN}, train);
    EXPECT_EQ(train.trainBrake, BRAKE_EMERGENCY);
    EXPECT_EQ(train.trainBrakeRising, 1);
}

TEST_F(SteamCab, ReadOutWordSequences)
{
    // One fixed state serves all read-outs; numbers are spoken as single digit words between a
    // label word and a unit word, and speed 25 is read in kilometres per hour as 40.
    TrainState train = StartSteamTrain();
    train.reverser = -0.5f;
    train.speed = 25.0f;
    train.trainPipe = 0.5f;
    train.fdPosition = 2;
    struct Case {
        int32_t key;
        std::vector<int32_t> words;
    };
    const Case cases[] = {
        {KEY_C, {WORD_REVERSER, WORD_MINUS, 3, 7, WORD_PERCENT}},
        {2, {WORD_DISTANCE, 2, WORD_POINT, 1, 3, WORD_KILOMETERS}}, // (400 - 165) / 110 = 2.136
        {3, {WORD_VELOCITY, 4, 0, WORD_KPH}},
        {4, {WORD_BOILERPRESSURE, 2, 0, 0, WORD_PSI}},
        {5, {WORD_WATERLEVEL, 7, 5, WORD_PERCENT}},
        {6, {WORD_TRAINPIPE, 1, 0, WORD_IOM}}, // (1 - 0.5) x 21 = 10.5
        {7, {WORD_CHAMBER, 2, 8, WORD_IOM}},
        {KEY_A, {WORD_STOKER, WORD_LEFT, WORD_BACK, 3, 1, WORD_PERCENT}},
        {34, {WORD_STOKER, WORD_RIGHT, WORD_BACK, 4, 0, WORD_PERCENT}},
        {32, {WORD_STOKER, WORD_FINECOAL, 0, WORD_PERCENT}},
        {27, {WORD_CCOCKS, 1, 0, 0, WORD_PERCENT}},
        {KEY_Z, {WORD_FDPOSITION, 2}},
        {KEY_V, {WORD_TRAINBRAKE, WORD_HOLD}},
        {KEY_Y, {}},
        {86, {}},
        {KEY_STEP_UP, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ReadOut(train, c.key), c.words);
    }
}

TEST_F(SteamCab, TabSwitchesAutomaticDriving)
{
    TrainState train = StartSteamTrain();
    train.reverser = -0.3f;
    // Speech is on here, so the switch itself is queued as a word.
    train = ApplySteamControlKey(KEY_TAB, train, true);
    EXPECT_EQ(train.automatic, 1);
    EXPECT_EQ(train.autoForward, 0); // the driver heads backward
    EXPECT_EQ(train.autoState, 0);
    EXPECT_EQ(TakeQueuedWords(), (std::vector<int32_t>{WORD_AUTO}));

    // In automatic driving keys change nothing, not even the chosen control.
    const TrainState automatic = Press({KEY_X, KEY_STEP_UP, KEY_SPACE}, train);
    EXPECT_EQ(std::memcmp(&automatic, &train, sizeof train), 0);
    EXPECT_EQ(SelectedSteamControl(), 0);

    train = ApplySteamControlKey(KEY_TAB, train, true);
    EXPECT_EQ(train.automatic, 0);
    EXPECT_EQ(TakeQueuedWords(), (std::vector<int32_t>{WORD_MANUAL}));
    train = Press({KEY_X, KEY_STEP_UP}, train);
    EXPECT_FLOAT_EQ(train.regulator, 0.01f);

    // With the reverser exactly at 0, Tab still sets autoForward to 1, so mid gear counts as
    // forward; speech off does not stop the switch.
    train.reverser = 0.0f;
    EXPECT_EQ(ApplySteamControlKey(KEY_TAB, train, false).autoForward, 1);
}

TEST_F(SteamCab, SpeechOffSpeaksNothingButKeysStillChoose)
{
    TrainState train = StartSteamTrain();
    // Each read-out key is announced with speech off and also applied, so Q, the last letter key,
    // should stay chosen while nothing is queued.
    for (int32_t key : {2, 3, 4, 5, 6, 7, KEY_C, KEY_Q}) {
        AnnounceSteamControl(train, key, SECTION, false);
        train = ApplySteamControlKey(key, train, false);
    }
    // Two Tabs switch to automatic and back, and with speech off neither switch is spoken.
    train = ApplySteamControlKey(KEY_TAB, train, false);
    train = ApplySteamControlKey(KEY_TAB, train, false);
    EXPECT_TRUE(TakeQueuedWords().empty());
    EXPECT_EQ(SelectedSteamControl(), KEY_Q);
}

TEST_F(SteamCab, SpaceSoundsTheWhistleOnlyWhenManual)
{
    TrainState train = StartSteamTrain();
    // The press raises hornRequest and its release clears it; once automatic, the press is
    // ignored.
    train = Press({KEY_SPACE}, train);
    EXPECT_EQ(train.hornRequest, 1);
    train = Press({KEY_SPACE_RELEASED}, train);
    EXPECT_EQ(train.hornRequest, 0);
    train.automatic = 1;
    train = Press({KEY_SPACE}, train);
    EXPECT_EQ(train.hornRequest, 0);
}
