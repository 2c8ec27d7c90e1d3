// What a test can read back from a sound buffer: its status (whether it
// plays, and loops), and the volume (hundredths of a decibel) and
// frequency (Hz) last set on it.
#pragma once

#include "platform/dsound.h"

inline DWORD BufferStatus(IDirectSoundBuffer8* buffer)
{
    DWORD status = 0;
    buffer->GetStatus(&status);
    return status;
}
inline bool BufferPlaying(IDirectSoundBuffer8* buffer) { return (BufferStatus(buffer) & DSBSTATUS_PLAYING) != 0; }
inline LONG BufferVolume(IDirectSoundBuffer8* buffer)
{
    LONG volume = 0;
    buffer->GetVolume(&volume);
    return volume;
}
inline DWORD BufferFrequency(IDirectSoundBuffer8* buffer)
{
    DWORD frequency = 0;
    buffer->GetFrequency(&frequency);
    return frequency;
}
