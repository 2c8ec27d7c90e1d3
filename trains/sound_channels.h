// Per-train sound channels.  Several vehicles of one train may want the same
// looping buffer in one frame (every coach asks for the rolling sound at its
// own distance and pitch), so the vehicle sound updates post requests here
// with RequestSound, and the frame's sound mix applies the channels to each
// train's eight looping buffers once per frame.
//
// Frame cycle (the frame update's sound mix): ResetTrainSoundChannels, then
// every vehicle's sound update posts its requests (trains 0 to 4, slots from
// 0), then each buffer gets SetVolume and SetFrequency from its row.
#pragma once

#include <cstdint>

#include "platform/dsound.h"
#include "trains/train_state.h"

// Channel numbers that RequestSound takes.
enum TrainSoundChannel : int32_t {
    SOUND_STEAM = 0,   // volume of the "steam" buffer
    SOUND_NOISE = 1,   // "noise"
    SOUND_COACH = 2,   // "coach"
    SOUND_BRAKE1 = 3,  // "brake1"
    SOUND_BRAKE2 = 4,  // "brake2"
    SOUND_DIESEL1 = 5, // "diesel1"
    SOUND_DIESEL2 = 6, // "diesel2"
    SOUND_DIESEL3 = 7, // "diesel3"
    PITCH_STEAM = 100,   // frequency of "steam" and "noise"
    PITCH_ROLLING = 101, // "coach", "brake1" and "brake2"
    PITCH_DIESEL1 = 102, // "diesel1"
    PITCH_DIESEL2 = 103, // "diesel2"
    PITCH_DIESEL3 = 104, // "diesel3"
};

// Rows of soundVolumes, in the order of the trains' looping buffers.
enum TrainSoundRow : int32_t {
    SOUND_ROW_NOISE = 0, SOUND_ROW_STEAM, SOUND_ROW_COACH, SOUND_ROW_BRAKE1, SOUND_ROW_BRAKE2,
    SOUND_ROW_DIESEL1, SOUND_ROW_DIESEL2, SOUND_ROW_DIESEL3,
    SOUND_ROW_COUNT,
};
// Rows of soundFrequencies.
enum TrainPitchRow : int32_t {
    PITCH_ROW_ROLLING = 0, PITCH_ROW_STEAM, PITCH_ROW_DIESEL1, PITCH_ROW_DIESEL2, PITCH_ROW_DIESEL3,
    PITCH_ROW_COUNT,
};

constexpr int32_t SOUND_SILENT = -10000;      // hundredths of a decibel
constexpr int32_t SOUND_FULL = 0;
constexpr int32_t ROLLING_PITCH_DEFAULT = 22000; // Hz, every frame until requested

struct TrainSoundChannels {
    int32_t soundVolumes[SOUND_ROW_COUNT][TRAIN_COUNT];     // hundredths of a dB, -10000..0
    int32_t soundFrequencies[PITCH_ROW_COUNT][TRAIN_COUNT]; // Hz; 0 = the buffer's own rate
    // The control clicks, lent by the scene resources that own them while
    // they exist (null otherwise).
    IDirectSoundBuffer8* click1Sound;
    IDirectSoundBuffer8* click2Sound;
};
// Read by the sound mix's apply step.
const TrainSoundChannels& GetTrainSoundChannels();

// Start of the frame's sound step: every volume channel of every train
// silent, PITCH_ROLLING 22000 Hz; the other frequencies keep their values.
void ResetTrainSoundChannels();

// Every channel back to its state at program start: the frequencies that
// carry over between frames to 0 (the buffers' own rate), no click sounds.
// For test fixtures, which share one program's module state.
void ClearTrainSoundChannels();

// A vehicle's request.  Volume channels (0 to 7) are clamped to -10000..0
// and keep the loudest request of the frame; frequency channels (100 to 104)
// keep the last.  Other channels, and trains outside 0..4, are ignored.
void RequestSound(int32_t train, int32_t channel, int32_t value);

// Control clicks: kind 1 "click1" (notches), kind 2 "click2" (sander); any
// other kind plays nothing.  Played once, not rewound.
void PlayClick(int32_t kind);
void SetClickSounds(IDirectSoundBuffer8* click1, IDirectSoundBuffer8* click2);

// A control value clamped to 0..1; anything else is returned unchanged.
float ClampUnit(float x);
