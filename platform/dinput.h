// The system mouse: relative movement, wheel and buttons, read once a frame
// as the 20-byte DIMOUSESTATE2.  Implemented on SDL2's relative mouse mode
// (platform/dinput_sdl.cpp); movement is accumulated from SDL events, so
// events pushed by tests count like real ones.
#pragma once

#include "platform/dsound.h"  // GUID
#include "platform/win32.h"

#pragma pack(push, 1)
struct DIMOUSESTATE2 {
    LONG lX;              // movement since the last read, pixels
    LONG lY;
    LONG lZ;              // wheel movement since the last read
    BYTE rgbButtons[8];   // bit 7 set while the button is down
};
#pragma pack(pop)
static_assert(sizeof(DIMOUSESTATE2) == 20, "DIMOUSESTATE2 is 20 bytes");

struct DIDATAFORMAT {
    DWORD dwSize;
    DWORD dwDataSize;
};

extern const GUID GUID_SysMouse;
extern const GUID IID_IDirectInput8A;
extern const DIDATAFORMAT c_dfDIMouse2;

constexpr DWORD DIRECTINPUT_VERSION = 0x0800;
constexpr DWORD DISCL_EXCLUSIVE = 0x1;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x2;
constexpr DWORD DISCL_FOREGROUND = 0x4;
constexpr DWORD DISCL_BACKGROUND = 0x8;

constexpr HRESULT DI_OK = 0;
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000Cu);
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001Eu);
constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005u); // window not in front
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAu);        // not while acquired
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154u);    // unknown device GUID

class IDirectInputDevice8 {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    // Fills size bytes (20 for DIMOUSESTATE2) and clears the movement
    // counters.  Fails with DIERR_NOTACQUIRED while the mouse is not
    // acquired, or DIERR_INPUTLOST once a foreground mouse has lost its
    // window's focus; Acquire takes it again when the window has the focus
    // (else DIERR_OTHERAPPHASPRIO).
    virtual HRESULT GetDeviceState(DWORD size, void* state) = 0;

protected:
    virtual ~IDirectInputDevice8() = default;
};

class IDirectInput8 {
public:
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    virtual HRESULT CreateDevice(REFGUID device, IDirectInputDevice8** out, void* outer) = 0;

protected:
    virtual ~IDirectInput8() = default;
};

HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID interfaceId, void** out, void* outer);
