// A sound buffer that only counts how often it is played.
#pragma once

#include "trains/sound_channels.h"

// All methods except Play and Lock return DS_OK and do nothing. AddRef and Release return 1
// without counting, so instances owned by a test are never freed.
class ClickRecorder : public IDirectSoundBuffer8 {
public:
    int plays = 0;

    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT SetFormat(const WAVEFORMATEX*) override { return DS_OK; }
    HRESULT Play(DWORD, DWORD, DWORD flags) override
    {
        // Any nonzero flags, such as looping, add 1000. A looped play therefore shows up as a jump
        // in the count, not as one click.
        plays += flags == 0 ? 1 : 1000; // a click never loops
        return DS_OK;
    }
    HRESULT Stop() override { return DS_OK; }
    HRESULT SetVolume(LONG) override { return DS_OK; }
    HRESULT GetVolume(LONG*) override { return DS_OK; }
    HRESULT SetFrequency(DWORD) override { return DS_OK; }
    HRESULT GetFrequency(DWORD*) override { return DS_OK; }
    HRESULT SetCurrentPosition(DWORD) override { return DS_OK; }
    HRESULT GetStatus(DWORD*) override { return DS_OK; }
    // Lock always fails, so nothing can write sample data into the recorder.
    HRESULT Lock(DWORD, DWORD, void**, DWORD*, void**, DWORD*, DWORD) override { return DSERR_INVALIDPARAM; }
    HRESULT Unlock(void*, DWORD, void*, DWORD) override { return DS_OK; }
};
