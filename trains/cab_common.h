// What the steam and diesel cabs share: the Tab, blocking and space-bar
// rules, the train-brake handle, and the common read-outs.  Private to trains/.
#pragma once

#include <cstdint>

#include "trains/train_state.h"

// The steps every cab key goes through before the cab's own controls: Tab
// switches automatic driving (saying "auto" or "manual" when speech is on),
// a train in automatic driving or under over-speed intervention takes no
// other key, and the space bar sets or clears the horn request.  Returns
// whether the key goes on to the cab's own controls.  `headingForward` is
// where the controls point now; it becomes the automatic direction.
bool ApplyCommonCabKey(int32_t key, TrainState* train, bool speechOn, bool headingForward);

// The step of a 0..1 control: +0.02 for comma (51), -0.02 for period (52).
float CabControlStep(int32_t key);

// The train-brake handle: comma one notch toward release, period one toward
// emergency, within the notches; sets the direction the shown handle follows.
TrainState StepTrainBrakeHandle(TrainState train, int32_t key);

// Read-outs both cabs give the same way; each returns whether the key was one
// of them.
bool SpeakCommonReadout(const TrainState& train, int32_t key, int32_t section);
void SpeakTrainBrakeNotch(int32_t notch);
void SpeakPercentage(float value, float scale); // value x scale, truncated, "percent"
