// Sound: one sound object, a primary buffer that fixes the output format,
// and static secondary buffers filled once from wave data, played once or
// looping, with volume in hundredths of a decibel (0 full, -10000 silence)
// and frequency in Hz.  Implemented on OpenAL Soft (platform/dsound_al.cpp).
//
// The program holds far more buffers (about 900) than the library has
// voices: sample data is shared between buffers made from the same wave, and
// a voice is attached to a buffer only while it plays.
#pragma once

#include "platform/win32.h"

struct GUID {
    uint32_t data1;
    uint16_t data2, data3;
    uint8_t data4[8];
};
using REFGUID = const GUID&;
using REFIID = const GUID&;
inline constexpr GUID GUID_NULL{};

#pragma pack(push, 1)
// The body of a wave file's "fmt " chunk (its first 16 bytes for PCM).
struct WAVEFORMATEX {
    WORD wFormatTag;      // 1 = PCM
    WORD nChannels;       // 1 for all the program's sounds
    DWORD nSamplesPerSec; // 22050 (44100 for one sound)
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;  // 16 (8 accepted)
    WORD cbSize;          // not read: a PCM "fmt " chunk may end before it
};
#pragma pack(pop)
constexpr WORD WAVE_FORMAT_PCM = 1;

struct DSBUFFERDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwReserved;
    const WAVEFORMATEX* lpwfxFormat;
    GUID guid3DAlgorithm;
};

constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr DWORD DSBCAPS_STATIC = 0x00000002;
constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;

constexpr DWORD DSSCL_NORMAL = 1;
constexpr DWORD DSSCL_PRIORITY = 2;

constexpr LONG DSBVOLUME_MIN = -10000;
constexpr LONG DSBVOLUME_MAX = 0;
constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
constexpr DWORD DSBFREQUENCY_MIN = 100;
constexpr DWORD DSBFREQUENCY_MAX = 200000;

constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032u);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078u);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096u);

class IDirectSoundBuffer8 {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    // The primary buffer only: the output format of the whole mix.
    virtual HRESULT SetFormat(const WAVEFORMATEX* format) = 0;

    // Play on a buffer that is already playing does not restart it; a
    // looping buffer plays until Stop.
    virtual HRESULT Play(DWORD reserved, DWORD priority, DWORD flags) = 0;
    virtual HRESULT Stop() = 0;
    // Hundredths of a decibel, DSBVOLUME_MIN..DSBVOLUME_MAX; others refused.
    virtual HRESULT SetVolume(LONG volume) = 0;
    virtual HRESULT GetVolume(LONG* volume) = 0;
    // Hz; 0 plays at the buffer's own rate.  Values outside
    // DSBFREQUENCY_MIN..DSBFREQUENCY_MAX are refused and the old one kept.
    virtual HRESULT SetFrequency(DWORD frequency) = 0;
    virtual HRESULT GetFrequency(DWORD* frequency) = 0;
    virtual HRESULT SetCurrentPosition(DWORD position) = 0;
    virtual HRESULT GetStatus(DWORD* status) = 0;
    virtual HRESULT Lock(DWORD offset, DWORD bytes, void** part1, DWORD* bytes1, void** part2, DWORD* bytes2,
                         DWORD flags) = 0;
    virtual HRESULT Unlock(void* part1, DWORD bytes1, void* part2, DWORD bytes2) = 0;

protected:
    virtual ~IDirectSoundBuffer8() = default;
};
using IDirectSoundBuffer = IDirectSoundBuffer8;

class IDirectSound8 {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD level) = 0;
    virtual HRESULT CreateSoundBuffer(const DSBUFFERDESC* desc, IDirectSoundBuffer8** buffer, void* outer) = 0;

protected:
    virtual ~IDirectSound8() = default;
};

// The default device.  With no sound card the mix goes nowhere but every
// call still works.  Tests render the mix through platform/test_hooks.h.
HRESULT DirectSoundCreate8(const GUID* device, IDirectSound8** sound, void* outer);
