// The diesel cab: six controls chosen by letter keys and stepped by comma and
// period, notch by notch for the notched ones, and the spoken read-out.  A
// notched control moves only once its shown lever has caught up with the last
// notch, and each accepted notch clicks.
#include <algorithm>

#include "core/speech.h"
#include "trains/cab_common.h"
#include "trains/cab_controls.h"
#include "trains/sound_channels.h"

namespace {
constexpr int32_t KEY_SANDER = 23;        // I
constexpr int32_t KEY_THROTTLE = 45;      // X
constexpr int32_t KEY_REVERSER = 46;      // C
constexpr int32_t KEY_TRAIN_BRAKE = 47;   // V
constexpr int32_t KEY_LOCO_BRAKE = 48;    // B
constexpr int32_t KEY_DYNAMIC_BRAKE = 49; // N
constexpr int32_t KEY_READ_CURRENT = 4;   // digit key 3
constexpr int32_t KEY_READ_PIPE = 6;      // digit key 5
constexpr int32_t KEY_READ_CHAMBER = 7;   // digit key 6

constexpr int32_t CLICK_NOTCH = 1;
constexpr int32_t CLICK_SANDER = 2;
constexpr int32_t REVERSER_DOWN = -1;
constexpr int32_t REVERSER_UP = 1;
constexpr float LOCO_BRAKE_STEP_FACTOR = -2.0f; // of the step: period applies 0.04
constexpr float PERCENT = 100.0f;
constexpr float MOTOR_CURRENT_PERCENT = 166.7f;
constexpr float BRAKE_CURRENT_PERCENT = 205.9f;
constexpr float PIPE_KILOPASCAL = 71.1f;    // at a released pipe
constexpr float CHAMBER_KILOPASCAL = 94.8f;

struct DieselCabState {
    int32_t selectedDieselControl = 0; // scan code of the control chosen last; 0 none
};
DieselCabState dieselCab;

// A notch moved by one within its range; a step past the range sets the
// limit without a click.
int32_t StepNotch(int32_t notch, int32_t by, int32_t low, int32_t high)
{
    const int32_t next = notch + by;
    if (next < low || next > high) {
        return std::clamp(next, low, high);
    }
    PlayClick(CLICK_NOTCH);
    return next;
}

bool LeverAtNotch(float lever, int32_t notch)
{
    return lever == static_cast<float>(notch); // exact: the lever has caught up
}

TrainState StepDieselControl(TrainState train, int32_t key)
{
    const int32_t direction = key == KEY_STEP_UP ? 1 : -1;
    switch (dieselCab.selectedDieselControl) {
    case KEY_SANDER: {
        const float sander = key == KEY_STEP_UP ? 1.0f : 0.0f;
        if (train.sander != sander) {
            train.sander = sander;
            PlayClick(CLICK_SANDER);
        }
        return train;
    }
    case KEY_THROTTLE:
        if (train.dynamicBrake == DYNAMIC_BRAKE_OFF && LeverAtNotch(train.throttleLever, train.throttle)) {
            train.throttle = StepNotch(train.throttle, direction, 0, THROTTLE_MAX);
        }
        return train;
    case KEY_REVERSER:
        if (train.speed == 0.0f && LeverAtNotch(train.reverserLever, train.reverserPosition)) {
            train.reverserPosition = StepNotch(train.reverserPosition, -direction, REVERSER_DOWN, REVERSER_UP);
        }
        return train;
    case KEY_TRAIN_BRAKE:
        return StepTrainBrakeHandle(train, key);
    case KEY_LOCO_BRAKE:
        train.locoBrake = ClampUnit(train.locoBrake + LOCO_BRAKE_STEP_FACTOR * CabControlStep(key));
        return train;
    case KEY_DYNAMIC_BRAKE:
        // Leaving "setup" either way needs the traction current to have died away.
        if (train.throttle == 0 && LeverAtNotch(train.dynamicBrakeLever, train.dynamicBrake) &&
            (train.dynamicBrake != DYNAMIC_BRAKE_SETUP || train.motorCurrent == 0.0f)) {
            train.dynamicBrake = StepNotch(train.dynamicBrake, -direction, DYNAMIC_BRAKE_OFF, DYNAMIC_BRAKE_MAX);
        }
        return train;
    default:
        return train; // none chosen
    }
}

bool IsDieselControlKey(int32_t key)
{
    return key == KEY_SANDER || (key >= KEY_THROTTLE && key <= KEY_DYNAMIC_BRAKE);
}
}  // namespace

TrainState ApplyDieselControlKey(int32_t key, TrainState train, bool speechOn)
{
    if (!ApplyCommonCabKey(key, &train, speechOn, train.reverserPosition >= 0)) {
        return train;
    }
    if (key == KEY_STEP_UP || key == KEY_STEP_DOWN) {
        train = StepDieselControl(train, key);
    }
    if (IsDieselControlKey(key)) {
        dieselCab.selectedDieselControl = key;
    }
    return train;
}

void AnnounceDieselControl(TrainState train, int32_t key, int32_t section, bool speechOn)
{
    if (!speechOn || SpeakCommonReadout(train, key, section)) {
        return;
    }
    switch (key) {
    case KEY_READ_CURRENT:
        // The dynamic brake's current is spoken as "minus" and a positive sum.
        SayWord(WORD_DIRECTCURRENT);
        if (train.brakeCurrent > 0.0f) {
            SayWord(WORD_MINUS);
        }
        SpeakInteger(static_cast<int32_t>(train.motorCurrent * MOTOR_CURRENT_PERCENT +
                                          train.brakeCurrent * BRAKE_CURRENT_PERCENT));
        SayWord(WORD_PERCENT);
        return;
    case KEY_READ_PIPE:
        SayWord(WORD_TRAINPIPE);
        SpeakInteger(static_cast<int32_t>((1.0f - train.trainPipe) * PIPE_KILOPASCAL));
        SayWord(WORD_KILOPASCAL);
        return;
    case KEY_READ_CHAMBER:
        SayWord(WORD_CHAMBER);
        SpeakInteger(static_cast<int32_t>((1.0f - train.chamber) * CHAMBER_KILOPASCAL));
        SayWord(WORD_KILOPASCAL);
        return;
    case KEY_SANDER:
        SayWord(WORD_SANDER);
        SayWord(train.sander == 0.0f ? WORD_OFF : WORD_ON);
        return;
    case KEY_THROTTLE:
        SayWord(WORD_THROTTLE);
        SayWord(WORD_NOTCH);
        SpeakInteger(train.throttle);
        return;
    case KEY_REVERSER:
        SayWord(WORD_REVERSER);
        SayWord(train.reverserPosition == REVERSER_UP     ? WORD_UP
                : train.reverserPosition == REVERSER_DOWN ? WORD_DOWN
                                                          : WORD_NEUTRAL);
        return;
    case KEY_TRAIN_BRAKE:
        SpeakTrainBrakeNotch(train.trainBrake);
        return;
    case KEY_LOCO_BRAKE:
        SayWord(WORD_LOCOBRAKE);
        SpeakPercentage(train.locoBrake, PERCENT);
        return;
    case KEY_DYNAMIC_BRAKE:
        SayWord(WORD_DYNAMICBRAKE);
        SayWord(WORD_NOTCH);
        if (train.dynamicBrake == DYNAMIC_BRAKE_SETUP) {
            SayWord(WORD_SETUP);
        } else {
            SpeakInteger(train.dynamicBrake == DYNAMIC_BRAKE_OFF ? 0 : train.dynamicBrake);
        }
        return;
    default:
        return; // digit key 4, the step keys and every other key speak nothing
    }
}

int32_t SelectedDieselControl()
{
    return dieselCab.selectedDieselControl;
}

void SetSelectedDieselControl(int32_t key)
{
    dieselCab.selectedDieselControl = key;
}
