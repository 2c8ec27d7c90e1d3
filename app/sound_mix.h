// The per-train sound mix of each frame: every vehicle of every train posts
// its requests on its train's channels, then the channels are applied to the
// train's eight looping buffers.  Looping buffers are never stopped, only
// made loud or silent.
#pragma once

#include <cstdint>

#include "platform/dsound.h"
#include "trains/sound_channels.h"
#include "trains/train_state.h"

// The channel rows that feed one looping buffer kind.
struct TrainSoundBufferRows {
    int32_t volumeRow;  // TrainSoundRow
    int32_t pitchRow;   // TrainPitchRow
};
// Indexed by buffer kind (the rows of trainSounds): noise, steam, coach,
// brake1, brake2, diesel1, diesel2, diesel3.
extern const TrainSoundBufferRows trainSoundBufferRows[SOUND_ROW_COUNT];

// The listen mode a train's sound updates get: the view mode for the
// selected train, LISTEN_OTHER_TRAIN for every other.
int32_t ListenModeOf(int32_t train, int32_t selectedTrain, int32_t viewMode);

// The apply step: for trains 0 to 4, buffer by buffer in kind order,
// SetVolume from the kind's volume row, then SetFrequency from its pitch
// row.  A buffer that does not exist is passed over.
void ApplyTrainSoundChannels(IDirectSoundBuffer8* const trainSounds[SOUND_ROW_COUNT][TRAIN_COUNT]);

class SimApplication;

// The whole mix of a frame: reset the channels, every vehicle's sound
// update from train 0 slot 0 on (timeMs the clock of this frame), then the
// apply step on the scene's train buffers.
void MixTrainSounds(SimApplication& app, DWORD timeMs);
