/*
 * Runs each frame's per-train sound mix. MixTrainSounds first clears the shared train sound
 * channels. It then walks every train's vehicles from slot 0 up to the first empty slot and hands
 * each one to its type's sound update, which posts volume and pitch requests on that train's
 * channels. Finally ApplyTrainSoundChannels copies the channel values into the scene's looping
 * buffers, using the table below to pick which volume row and which pitch row feed each buffer
 * kind.
 */
#include "app/sound_mix.h"

#include "core/frame_records.h"
#include "app/sim_application.h"
#include "app/views_cameras.h"
#include "vehicles/diesel/loco101.h"
#include "vehicles/steam/loco001.h"
#include "vehicles/stock/stock.h"

// Several kinds share one pitch row: noise and steam follow the steam pitch, and coach and both
// brakes follow the rolling pitch, while each diesel kind has a pitch row of its own.
const TrainSoundBufferRows trainSoundBufferRows[SOUND_ROW_COUNT] = {
    // volume row          pitch row
    {SOUND_ROW_NOISE,   PITCH_ROW_STEAM},    // noise
    {SOUND_ROW_STEAM,   PITCH_ROW_STEAM},    // steam
    {SOUND_ROW_COACH,   PITCH_ROW_ROLLING},  // coach
    {SOUND_ROW_BRAKE1,  PITCH_ROW_ROLLING},  // brake1
    {SOUND_ROW_BRAKE2,  PITCH_ROW_ROLLING},  // brake2
    {SOUND_ROW_DIESEL1, PITCH_ROW_DIESEL1},  // diesel1
    {SOUND_ROW_DIESEL2, PITCH_ROW_DIESEL2},  // diesel2
    {SOUND_ROW_DIESEL3, PITCH_ROW_DIESEL3},  // diesel3
};

int32_t ListenModeOf(int32_t train, int32_t selectedTrain, int32_t viewMode)
{
    return train == selectedTrain ? viewMode : LISTEN_OTHER_TRAIN;
}

void ApplyTrainSoundChannels(IDirectSoundBuffer8* const trainSounds[SOUND_ROW_COUNT][TRAIN_COUNT])
{
    const TrainSoundChannels& channels = GetTrainSoundChannels();
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        for (int32_t kind = 0; kind < SOUND_ROW_COUNT; ++kind) {
            IDirectSoundBuffer8* buffer = trainSounds[kind][t];
            if (!buffer) continue;
            const TrainSoundBufferRows rows = trainSoundBufferRows[kind];
            buffer->SetVolume(channels.soundVolumes[rows.volumeRow][t]);
            // The frequency channel value is cast straight to the DWORD that SetFrequency takes.
            buffer->SetFrequency(static_cast<DWORD>(channels.soundFrequencies[rows.pitchRow][t]));
        }
    }
}

namespace {
void RequestVehicleSound(int32_t t, TrainState train, VehicleState vehicle, DWORD timeMs, SoundListener listener,
                         float frameTime, int32_t listenMode)
{
    switch (vehicle.type) {
    case VEHICLE_LOCO001: UpdateLoco001Sound(t, train, vehicle, timeMs, listener, frameTime, listenMode); break;
    case VEHICLE_LOCO101: UpdateLoco101Sound(t, train, vehicle, timeMs, listener, frameTime, listenMode); break;
    // The stock types get neither the frame time nor the listen mode, so only the two locomotives'
    // sounds change with the view.
    case VEHICLE_STOCK001: UpdateStock001Sound(t, train, vehicle, timeMs, listener); break;
    case VEHICLE_STOCK002: UpdateStock002Sound(t, train, vehicle, timeMs, listener); break;
    case VEHICLE_STOCK003: UpdateStock003Sound(t, train, vehicle, timeMs, listener); break;
    case VEHICLE_STOCK004: UpdateStock004Sound(t, train, vehicle, timeMs, listener); break;
    case VEHICLE_STOCK005: UpdateStock005Sound(t, train, vehicle, timeMs, listener); break;
    case VEHICLE_STOCK006: UpdateStock006Sound(t, train, vehicle, timeMs, listener); break;
    case VEHICLE_STOCK007: UpdateStock007Sound(t, train, vehicle, timeMs, listener); break;
    default: break;  // a type without a sound
    }
}
}  // namespace

void MixTrainSounds(SimApplication& app, DWORD timeMs)
{
    // The reset comes first so that this frame's requests start from cleared channels rather than
    // last frame's values.
    ResetTrainSoundChannels();
    const SoundListener listener = GetCameraRig().soundListener;
    for (int32_t t = 0; t < TRAIN_COUNT; ++t) {
        const int32_t listenMode = ListenModeOf(t, app.camera.selectedTrain, app.camera.view.mode);
        // The walk stops at the first empty slot, so a train's vehicles must be packed from slot
        // 0; a vehicle after a gap gets no sound.
        for (int32_t s = 0; s < VEHICLE_SLOTS && app.vehicles[t][s].type != VEHICLE_NONE; ++s) {
            RequestVehicleSound(t, app.trains[t], app.vehicles[t][s], timeMs, listener, app.frame.frameTime,
                                listenMode);
        }
    }
    ApplyTrainSoundChannels(app.scene.trainSounds);
}
