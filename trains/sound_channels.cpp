/*
 * Holds one module-wide TrainSoundChannels, which vehicle updates write through RequestSound and
 * the sound mix reads through GetTrainSoundChannels. Two tables map channel numbers to storage
 * rows, because the rows follow the looping buffers and not the channel order. Static storage
 * starts every value at 0 and both clicks null. ResetTrainSoundChannels at each frame start
 * silences the volumes, so the maximum kept by RequestSound starts fresh.
 */
#include "trains/sound_channels.h"

namespace {
TrainSoundChannels channels;

constexpr int32_t LAST_VOLUME_CHANNEL = SOUND_DIESEL3;
constexpr int32_t FIRST_PITCH_CHANNEL = PITCH_STEAM;
constexpr int32_t LAST_PITCH_CHANNEL = PITCH_DIESEL3;

// Channel 0 (steam) and 1 (noise) are stored the other way round from their
// channel numbers; 2 to 7 in the rows of the same number.
constexpr int32_t volumeRowOfChannel[SOUND_ROW_COUNT] = {
    SOUND_ROW_STEAM, SOUND_ROW_NOISE, SOUND_ROW_COACH, SOUND_ROW_BRAKE1,
    SOUND_ROW_BRAKE2, SOUND_ROW_DIESEL1, SOUND_ROW_DIESEL2, SOUND_ROW_DIESEL3,
};
// PITCH_STEAM (100) lands in row 1 and PITCH_ROLLING (101) in row 0; the diesel pitches keep their
// offsets.
constexpr int32_t pitchRowOfChannel[PITCH_ROW_COUNT] = {
    PITCH_ROW_STEAM, PITCH_ROW_ROLLING, PITCH_ROW_DIESEL1, PITCH_ROW_DIESEL2, PITCH_ROW_DIESEL3,
};
}  // namespace

const TrainSoundChannels& GetTrainSoundChannels()
{
    return channels;
}

void ResetTrainSoundChannels()
{
    for (int t = 0; t < TRAIN_COUNT; ++t) {
        for (int row = 0; row < SOUND_ROW_COUNT; ++row) {
            channels.soundVolumes[row][t] = SOUND_SILENT;
        }
        // Only the rolling pitch is reset here; the steam and diesel frequencies keep the last
        // request.
        channels.soundFrequencies[PITCH_ROW_ROLLING][t] = ROLLING_PITCH_DEFAULT;
    }
}

void ClearTrainSoundChannels()
{
    channels = TrainSoundChannels{};
}

void RequestSound(int32_t train, int32_t channel, int32_t value)
{
    if (train < 0 || train >= TRAIN_COUNT) {
        return; // no such train: the request would land in another array
    }
    if (channel >= 0 && channel <= LAST_VOLUME_CHANNEL) {
        const int32_t volume = value < SOUND_SILENT ? SOUND_SILENT : (value > SOUND_FULL ? SOUND_FULL : value);
        int32_t& stored = channels.soundVolumes[volumeRowOfChannel[channel]][train];
        // Keeping the maximum: coach requests of -3000 then -1500 in one frame leave -1500, and a
        // value of 500 is first clamped to 0.
        if (stored < volume) {
            stored = volume;
        }
    } else if (channel >= FIRST_PITCH_CHANNEL && channel <= LAST_PITCH_CHANNEL) {
        channels.soundFrequencies[pitchRowOfChannel[channel - FIRST_PITCH_CHANNEL]][train] = value;
    }
}

void PlayClick(int32_t kind)
{
    IDirectSoundBuffer8* click = kind == 1 ? channels.click1Sound : (kind == 2 ? channels.click2Sound : nullptr);
    if (click) {
        click->Play(0, 0, 0);
    }
}

void SetClickSounds(IDirectSoundBuffer8* click1, IDirectSoundBuffer8* click2)
{
    channels.click1Sound = click1;
    channels.click2Sound = click2;
}

float ClampUnit(float x)
{
    if (x < 0.0f) {
        return 0.0f;
    }
    if (x > 1.0f) {
        return 1.0f;
    }
    return x;
}
