// Cab controls and spoken read-outs of the steam and diesel trains.
//
// In cab view the frame update does, each frame, for the selected train:
//   1. Announce...Control(record, pendingKey, camera section, speechOn), even
//      with no key (0): the read-out speaks the values from before the key;
//   2. if pendingKey is not 0: record = Apply...ControlKey(pendingKey, record, speechOn).
// A letter key chooses a control (and its own key speaks its setting);
// comma (51) and period (52), or the mouse buttons, step the chosen control;
// Tab (15) switches automatic driving; the space bar sounds the whistle or
// horns.  While a train drives itself or is under over-speed intervention
// only Tab and the read-outs work.
#pragma once

#include <cstdint>

#include "trains/train_state.h"

// Scan codes shared by both cabs.
constexpr int32_t KEY_TAB = 15;
constexpr int32_t KEY_SPACE = 57;
constexpr int32_t KEY_SPACE_RELEASED = 185;
constexpr int32_t KEY_STEP_UP = 51;   // comma, or the left mouse button in cab view
constexpr int32_t KEY_STEP_DOWN = 52; // period, or the right mouse button

TrainState ApplySteamControlKey(int32_t key, TrainState train, bool speechOn);
void AnnounceSteamControl(TrainState train, int32_t key, int32_t section, bool speechOn);

TrainState ApplyDieselControlKey(int32_t key, TrainState train, bool speechOn);
void AnnounceDieselControl(TrainState train, int32_t key, int32_t section, bool speechOn);

// The scan code of the control chosen last in each kind of cab; 0 means
// none.  Shared by all trains of the kind; survives train and view changes.
int32_t SelectedSteamControl();
void SetSelectedSteamControl(int32_t key);
int32_t SelectedDieselControl();
void SetSelectedDieselControl(int32_t key);
