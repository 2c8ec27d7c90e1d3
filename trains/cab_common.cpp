/*
 * Handles what every cab key goes through first: switching automatic driving with Tab, blocking
 * keys while driving is automatic or over-speed latched, and the horn request. It also steps the
 * train-brake handle one notch at a time and speaks the shared read-outs.
 */
#include "trains/cab_common.h"

#include "core/speech.h"
#include "trains/cab_controls.h"
#include "trains/train_driving.h"

namespace {
constexpr float CONTROL_STEP = 0.02f;
constexpr int32_t KEY_READ_DISTANCE = 2; // digit key 1
constexpr int32_t KEY_READ_SPEED = 3;    // digit key 2
// Section 165 reads as 0 km. For example, section 385 gives (385 - 165) / 110 = 2.0 km, and
// sections before 165 read as negative distances.
constexpr int32_t DISTANCE_ZERO_SECTION = 165; // kilometre 0
constexpr float SECTIONS_PER_KILOMETRE = 110.0f;
constexpr float KPH_PER_MPH = 1.6f;
}  // namespace

bool ApplyCommonCabKey(int32_t key, TrainState* train, bool speechOn, bool headingForward)
{
    if (key == KEY_TAB) {
        train->automatic = train->automatic ? 0 : 1;
        if (train->automatic) {
            train->autoState = AUTO_STATE_START;
            train->autoForward = headingForward ? 1 : 0;
            if (speechOn) {
                SayWord(WORD_AUTO);
            }
            // Switching into automatic ends here, so the Tab key never reaches the cab's controls.
            // Switching back to manual falls through, and the Tab key goes on to the cab's
            // controls unless over-speed is latched.
            return false;
        }
        if (speechOn) {
            SayWord(WORD_MANUAL);
        }
    }
    // This also blocks the space-bar release, so a horn request already set stays set while
    // driving is automatic or latched.
    if (train->automatic || train->overspeedLatch) {
        return false;
    }
    if (key == KEY_SPACE) {
        train->hornRequest = 1;
    } else if (key == KEY_SPACE_RELEASED) {
        train->hornRequest = 0;
    }
    return true;
}

float CabControlStep(int32_t key)
{
    // Any key other than KEY_STEP_UP gives the negative step.
    return key == KEY_STEP_UP ? CONTROL_STEP : -CONTROL_STEP;
}

TrainState StepTrainBrakeHandle(TrainState train, int32_t key)
{
    if (key == KEY_STEP_UP) {
        if (train.trainBrake > BRAKE_RELEASE) {
            train.trainBrake -= 1;
        }
        // The direction is recorded even when the handle is already at its limit and does not
        // move.
        train.trainBrakeRising = 0;
    } else if (key == KEY_STEP_DOWN) {
        if (train.trainBrake < BRAKE_EMERGENCY) {
            train.trainBrake += 1;
        }
        train.trainBrakeRising = 1;
    }
    return train;
}

bool SpeakCommonReadout(const TrainState& train, int32_t key, int32_t section)
{
    if (key == KEY_READ_DISTANCE) {
        SayWord(WORD_DISTANCE);
        // The difference is taken in whole sections, then divided as a float.
        SpeakDecimal(static_cast<float>(section - DISTANCE_ZERO_SECTION) / SECTIONS_PER_KILOMETRE);
        SayWord(WORD_KILOMETERS);
        return true;
    }
    if (key == KEY_READ_SPEED) {
        SayWord(WORD_VELOCITY);
        // Speed times 1.6, truncated toward zero. For example, 30.9 gives 49.44, which is spoken
        // as 49.
        SpeakInteger(static_cast<int32_t>(train.speed * KPH_PER_MPH));
        SayWord(WORD_KPH);
        return true;
    }
    return false;
}

void SpeakTrainBrakeNotch(int32_t notch)
{
    SayWord(WORD_TRAINBRAKE);
    // The word is found by offset from WORD_RELEASE, so the notch words must follow the notch
    // order.
    SayWord(WORD_RELEASE + notch);
}

void SpeakPercentage(float value, float scale)
{
    // The result is truncated, so 0.456 with scale 100 gives 45.6 and is spoken as "45 percent".
    SpeakInteger(static_cast<int32_t>(value * scale));
    SayWord(WORD_PERCENT);
}
