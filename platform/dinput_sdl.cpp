// The system mouse on SDL2.  Movement, wheel and buttons are gathered from
// the SDL events that the message pump takes (real or pushed alike) and
// handed out, movement cleared, at each GetDeviceState.  An exclusive mouse
// switches SDL to relative mode while acquired; where SDL refuses relative
// mode (no X server) the events still count.
#include <SDL.h>

#include "platform/dinput.h"
#include "platform/sdl_event_pump.h"

// The identifiers only have to differ from each other and from anything
// else passed in.
const GUID GUID_SysMouse = {0x564E4D31, 0x0001, 0x0001, {'s', 'y', 's', 'm', 'o', 'u', 's', 'e'}};
const GUID IID_IDirectInput8A = {0x564E4D31, 0x0008, 0x0001, {'d', 'i', 'n', 'p', 'u', 't', '8', 'a'}};
const DIDATAFORMAT c_dfDIMouse2 = {sizeof(DIDATAFORMAT), sizeof(DIMOUSESTATE2)};

namespace {

// Wheel movement per notch, in the units a wheel mouse reports.
constexpr LONG kWheelDelta = 120;
constexpr int kButtonCount = 8;
constexpr BYTE kButtonDown = 0x80;

bool SameGuid(const GUID& a, const GUID& b)
{
    return a.data1 == b.data1 && a.data2 == b.data2 && a.data3 == b.data3 &&
           SDL_memcmp(a.data4, b.data4, sizeof a.data4) == 0;
}

class SdlMouse;

struct MouseInput {
    SdlMouse* acquired;         // the device that holds the mouse, or null
    LONG dx, dy, dz;            // movement since the last read: pixels, pixels, wheel units
    bool down[kButtonCount];    // DirectInput order: left, right, middle, X1, X2
};
MouseInput input;

// SDL numbers buttons 1 left, 2 middle, 3 right, 4 and 5 the side buttons.
int ButtonIndex(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

class SdlMouse final : public IDirectInputDevice8 {
public:
    ULONG AddRef() override { return ++refs; }

    ULONG Release() override
    {
        const ULONG left = --refs;
        if (left == 0) {
            Unacquire();
            delete this;
        }
        return left;
    }

    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        if (format == nullptr || format->dwDataSize != sizeof(DIMOUSESTATE2)) return DIERR_INVALIDPARAM;
        if (acquired()) return DIERR_ACQUIRED;
        formatSet = true;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND w, DWORD flags) override
    {
        const bool oneAccess = ((flags & DISCL_EXCLUSIVE) != 0) != ((flags & DISCL_NONEXCLUSIVE) != 0);
        const bool oneScope = ((flags & DISCL_FOREGROUND) != 0) != ((flags & DISCL_BACKGROUND) != 0);
        if (!oneAccess || !oneScope || (w == nullptr && (flags & DISCL_FOREGROUND))) return DIERR_INVALIDPARAM;
        if (acquired()) return DIERR_ACQUIRED;
        window = w;
        exclusive = (flags & DISCL_EXCLUSIVE) != 0;
        foreground = (flags & DISCL_FOREGROUND) != 0;
        return DI_OK;
    }

    HRESULT Acquire() override
    {
        if (!formatSet) return DIERR_INVALIDPARAM;
        if (acquired()) return S_FALSE;
        if (foreground && GetFocus() != window) return DIERR_OTHERAPPHASPRIO;
        if (input.acquired != nullptr) return DIERR_OTHERAPPHASPRIO;
        input.acquired = this;
        input.dx = input.dy = input.dz = 0;
        lost = false;
        // Relative mode hides and confines the pointer; offscreen video
        // refuses it, and the events still count.
        if (exclusive && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_TRUE);
        return DI_OK;
    }

    HRESULT Unacquire() override
    {
        if (!acquired()) return S_FALSE;
        input.acquired = nullptr;
        if (exclusive && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(SDL_FALSE);
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, void* state) override
    {
        if (state == nullptr || size != sizeof(DIMOUSESTATE2)) return DIERR_INVALIDPARAM;
        PumpWindowEvents();
        DIMOUSESTATE2 out{};
        if (!acquired()) {
            SDL_memcpy(state, &out, sizeof out);
            return lost ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
        }
        out.lX = input.dx;
        out.lY = input.dy;
        out.lZ = input.dz;
        for (int i = 0; i < kButtonCount; ++i) out.rgbButtons[i] = input.down[i] ? kButtonDown : 0;
        input.dx = input.dy = input.dz = 0;
        SDL_memcpy(state, &out, sizeof out);
        return DI_OK;
    }

    // A foreground device is lost when its window loses the keyboard focus.
    void CheckFocus()
    {
        if (acquired() && foreground && GetFocus() != window) {
            Unacquire();
            lost = true;
        }
    }

private:
    bool acquired() const { return input.acquired == this; }

    ULONG refs = 1;
    bool formatSet = false;
    HWND window = nullptr;   // cooperative window
    bool exclusive = false;  // relative mode while acquired
    bool foreground = false; // acquired only while the window has the focus
    bool lost = false;       // taken away by a focus change, not by Unacquire
};

class SdlDirectInput final : public IDirectInput8 {
public:
    ULONG AddRef() override { return ++refs; }

    ULONG Release() override
    {
        const ULONG left = --refs;
        if (left == 0) delete this;
        return left;
    }

    HRESULT CreateDevice(REFGUID device, IDirectInputDevice8** out, void* outer) override
    {
        if (out == nullptr || outer != nullptr) return DIERR_INVALIDPARAM;
        *out = nullptr;
        if (!SameGuid(device, GUID_SysMouse)) return DIERR_DEVICENOTREG;
        *out = new SdlMouse;
        return DI_OK;
    }

private:
    ULONG refs = 1;
};

}  // namespace

HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID interfaceId, void** out, void* outer)
{
    if (out == nullptr) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (outer != nullptr || version != DIRECTINPUT_VERSION || !SameGuid(interfaceId, IID_IDirectInput8A)) {
        return DIERR_INVALIDPARAM;
    }
    *out = static_cast<IDirectInput8*>(new SdlDirectInput);
    return DI_OK;
}

void NoteMouseEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || input.acquired == nullptr) break;
        input.dx += event.motion.xrel;
        input.dy += event.motion.yrel;
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID || input.acquired == nullptr) break;
        input.dz += (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y) * kWheelDelta;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Buttons are followed while unacquired too, so that a button held
        // across Acquire reads as down.
        const int i = ButtonIndex(event.button.button);
        if (event.button.which != SDL_TOUCH_MOUSEID && i >= 0) input.down[i] = event.type == SDL_MOUSEBUTTONDOWN;
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && input.acquired != nullptr) {
            input.acquired->CheckFocus();
        }
        break;
    default:
        break;
    }
}
