// The steam cab: 25 controls chosen by letter keys and stepped by comma and
// period, and the spoken read-out of the instruments and controls.
//
// Comma raises each 0..1 valve and the regulator; the fire door, the train
// brake, the loco brake and (for a locomotive of orientation +1) the reverser
// work the other way: period opens, applies or moves toward forward.
#include <cmath>
#include <iterator>

#include "core/speech.h"
#include "trains/cab_common.h"
#include "trains/cab_controls.h"
#include "trains/sound_channels.h"

namespace {
// Choosing keys of the controls stepped by a multiple of the step and kept 0..1.
struct SteamUnitControl {
    int32_t key;             // scan code
    float TrainState::*value; // the control
    float stepFactor;        // multiple of the +-0.02 step
    int32_t words[3];        // read-out words before the value
    int32_t wordCount;       // 0: the key speaks nothing
};

constexpr int32_t NO_WORD = -1;
constexpr float PERCENT = 100.0f;

// clang-format off
constexpr SteamUnitControl steamUnitControls[] = {
    // key  control                           step   read-out words                           count
    {16, &TrainState::lsInjector,        1.0f, {WORD_LSINJECTOR, NO_WORD, NO_WORD},        1}, // Q
    {17, &TrainState::rassister,         1.0f, {WORD_RASSISTER, NO_WORD, NO_WORD},         1}, // W
    {18, &TrainState::blower,            1.0f, {WORD_BLOWER, NO_WORD, NO_WORD},            1}, // E
    {19, &TrainState::gShaker,           1.0f, {WORD_GSHAKER, NO_WORD, NO_WORD},           1}, // R
    {20, &TrainState::stoker,            1.0f, {WORD_STOKER, NO_WORD, NO_WORD},            1}, // T
    {21, &TrainState::upperValve,        1.0f, {NO_WORD, NO_WORD, NO_WORD},                0}, // Y
    {22, &TrainState::esInjector,        1.0f, {WORD_ESINJECTOR, NO_WORD, NO_WORD},        1}, // U
    {23, &TrainState::sander,            1.0f, {WORD_SANDER, NO_WORD, NO_WORD},            1}, // I
    {24, &TrainState::dynamo,            1.0f, {WORD_DYNAMO, NO_WORD, NO_WORD},            1}, // O
    {25, &TrainState::drifter,           1.0f, {WORD_DRIFTER, NO_WORD, NO_WORD},           1}, // P
    {26, &TrainState::ejector,           1.0f, {WORD_EJECTOR, NO_WORD, NO_WORD},           1}, // [
    {27, &TrainState::ccocks,            1.0f, {WORD_CCOCKS, NO_WORD, NO_WORD},            1}, // ]
    {30, &TrainState::stokerLeftBack,    1.0f, {WORD_STOKER, WORD_LEFT, WORD_BACK},        3}, // A
    {31, &TrainState::stokerLeftFront,   1.0f, {WORD_STOKER, WORD_LEFT, WORD_FRONT},       3}, // S
    {32, &TrainState::stokerFineCoal,    1.0f, {WORD_STOKER, WORD_FINECOAL, NO_WORD},      2}, // D
    {33, &TrainState::stokerRightFront,  1.0f, {WORD_STOKER, WORD_RIGHT, WORD_FRONT},      3}, // F
    {34, &TrainState::stokerRightBack,   1.0f, {WORD_STOKER, WORD_RIGHT, WORD_BACK},       3}, // G
    {37, &TrainState::glassValveLeft,    1.0f, {NO_WORD, NO_WORD, NO_WORD},                0}, // K
    {38, &TrainState::glassValveCentre,  1.0f, {NO_WORD, NO_WORD, NO_WORD},                0}, // L
    {86, &TrainState::glassValveRight,   1.0f, {NO_WORD, NO_WORD, NO_WORD},                0},
    {45, &TrainState::regulator,         0.5f, {WORD_REGULATOR, NO_WORD, NO_WORD},         1}, // X: 0.01 a step
    {48, &TrainState::locoBrake,        -2.0f, {WORD_LOCOBRAKE, NO_WORD, NO_WORD},         1}, // B: 0.04 a step, period applies
};
// clang-format on

constexpr int32_t KEY_NOTHING = 43;      // "\": chosen, but steps nothing
constexpr int32_t KEY_FIRE_DOOR = 44;    // Z
constexpr int32_t KEY_REVERSER = 46;     // C
constexpr int32_t KEY_TRAIN_BRAKE = 47;  // V
constexpr int32_t KEY_READ_BOILER = 4;   // digit keys 3 to 6
constexpr int32_t KEY_READ_WATER = 5;
constexpr int32_t KEY_READ_PIPE = 6;
constexpr int32_t KEY_READ_CHAMBER = 7;

constexpr int32_t FIRE_DOOR_MAX = 3;
constexpr float REVERSER_STEP_FACTOR = 0.2f; // of the step, times the orientation
constexpr float REVERSER_PERCENT = 75.0f;    // spoken per unit of reverser
constexpr float PSI_PER_UNIT = 200.0f;
constexpr float PIPE_IOM = 21.0f;            // inches of mercury at a released pipe
constexpr float CHAMBER_IOM = 28.0f;

struct SteamCabState {
    int32_t selectedSteamControl = 0; // scan code of the control chosen last; 0 none
};
SteamCabState steamCab;

const SteamUnitControl* FindUnitControl(int32_t key)
{
    for (const SteamUnitControl& control : steamUnitControls) {
        if (control.key == key) {
            return &control;
        }
    }
    return nullptr;
}

bool IsSteamControlKey(int32_t key)
{
    return FindUnitControl(key) || key == KEY_NOTHING || key == KEY_FIRE_DOOR || key == KEY_REVERSER ||
           key == KEY_TRAIN_BRAKE;
}

TrainState StepSteamControl(TrainState train, int32_t key)
{
    const float step = CabControlStep(key);
    const int32_t selected = steamCab.selectedSteamControl;
    if (const SteamUnitControl* control = FindUnitControl(selected)) {
        float& value = train.*(control->value);
        value = ClampUnit(value + control->stepFactor * step);
        return train;
    }
    switch (selected) {
    case KEY_FIRE_DOOR:
        if (key == KEY_STEP_UP) {
            train.fdPosition = train.fdPosition > 0 ? train.fdPosition - 1 : 0;
            train.fireDoorRising = 0;
        } else {
            train.fdPosition = train.fdPosition < FIRE_DOOR_MAX ? train.fdPosition + 1 : FIRE_DOOR_MAX;
            train.fireDoorRising = 1;
        }
        return train;
    case KEY_REVERSER:
        train.reverser -= static_cast<float>(train.drivenOrientation) * REVERSER_STEP_FACTOR * step;
        if (train.reverser > 1.0f) {
            train.reverser = 1.0f;
        } else if (train.reverser < -1.0f) {
            train.reverser = -1.0f;
        }
        return train;
    case KEY_TRAIN_BRAKE:
        return StepTrainBrakeHandle(train, key);
    default:
        return train; // none chosen, or "\"
    }
}

void SpeakUnitControl(const TrainState& train, const SteamUnitControl& control)
{
    if (control.wordCount == 0) {
        return;
    }
    for (int32_t i = 0; i < control.wordCount; ++i) {
        SayWord(control.words[i]);
    }
    SpeakPercentage(train.*(control.value), PERCENT);
}
}  // namespace

TrainState ApplySteamControlKey(int32_t key, TrainState train, bool speechOn)
{
    if (!ApplyCommonCabKey(key, &train, speechOn, train.reverser >= 0.0f)) {
        return train;
    }
    if (key == KEY_STEP_UP || key == KEY_STEP_DOWN) {
        train = StepSteamControl(train, key);
    }
    if (IsSteamControlKey(key)) {
        steamCab.selectedSteamControl = key;
    }
    return train;
}

void AnnounceSteamControl(TrainState train, int32_t key, int32_t section, bool speechOn)
{
    if (!speechOn || SpeakCommonReadout(train, key, section)) {
        return;
    }
    if (const SteamUnitControl* control = FindUnitControl(key)) {
        SpeakUnitControl(train, *control);
        return;
    }
    switch (key) {
    case KEY_READ_BOILER:
        SayWord(WORD_BOILERPRESSURE);
        SpeakInteger(static_cast<int32_t>(train.boilerPressure * PSI_PER_UNIT));
        SayWord(WORD_PSI);
        return;
    case KEY_READ_WATER:
        SayWord(WORD_WATERLEVEL);
        SpeakPercentage(train.waterLevel, PERCENT);
        return;
    case KEY_READ_PIPE:
        SayWord(WORD_TRAINPIPE);
        SpeakInteger(static_cast<int32_t>((1.0f - train.trainPipe) * PIPE_IOM));
        SayWord(WORD_IOM);
        return;
    case KEY_READ_CHAMBER:
        SayWord(WORD_CHAMBER);
        SpeakInteger(static_cast<int32_t>((1.0f - train.chamber) * CHAMBER_IOM));
        SayWord(WORD_IOM);
        return;
    case KEY_FIRE_DOOR:
        SayWord(WORD_FDPOSITION);
        SpeakInteger(train.fdPosition);
        return;
    case KEY_REVERSER:
        SayWord(WORD_REVERSER);
        SpeakPercentage(train.reverser, REVERSER_PERCENT);
        return;
    case KEY_TRAIN_BRAKE:
        SpeakTrainBrakeNotch(train.trainBrake);
        return;
    default:
        return; // every other key, the step keys included, speaks nothing
    }
}

int32_t SelectedSteamControl()
{
    return steamCab.selectedSteamControl;
}

void SetSelectedSteamControl(int32_t key)
{
    steamCab.selectedSteamControl = key;
}
