// The system mouse: set-up, state accumulated from SDL events, acquisition.
#include <SDL2/SDL.h>

#include "platform/dinput.h"
#include "tests/platform/win32_window_fixture.h"

namespace {

class SystemMouse : public RecordingWindow {
protected:
    void SetUp() override
    {
        RecordingWindow::SetUp();
        PumpFor(300);  // the X server's own focus report for the new window comes late
        void* out = nullptr;
        // The module handle comes from the running program, and only the IDirectInput8A interface
        // is asked for.
        ASSERT_EQ(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A, &out, nullptr),
                  DI_OK);
        directInput = static_cast<IDirectInput8*>(out);
        ASSERT_EQ(directInput->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
        ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse2), DI_OK);
        // Exclusive foreground is the level under test: it ties acquisition to the window's focus.
        ASSERT_EQ(mouse->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    }

    void TearDown() override
    {
        if (mouse != nullptr) {
            // The mouse is unacquired before release so that any pointer mode set while it was
            // acquired ends with the test.
            mouse->Unacquire();
            mouse->Release();
        }
        if (directInput != nullptr) directInput->Release();
        RecordingWindow::TearDown();
    }

    // The size passed is that of DIMOUSESTATE2, 20 bytes, the only size GetDeviceState accepts.
    HRESULT Read(DIMOUSESTATE2* state) { return mouse->GetDeviceState(sizeof *state, state); }


    IDirectInput8* directInput = nullptr;
    IDirectInputDevice8* mouse = nullptr;
};

}  // namespace

TEST(DirectInput8Create, RefusesOtherInterfacesAndDevices)
{
    void* out = nullptr;
    // A device GUID given as the interface ID is refused, and the out pointer is cleared.
    EXPECT_LT(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysMouse, &out, nullptr), 0);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &out, nullptr), DI_OK);
    auto* directInput = static_cast<IDirectInput8*>(out);
    IDirectInputDevice8* device = nullptr;
    // An interface ID given as the device GUID is refused, and no device is returned.
    EXPECT_LT(directInput->CreateDevice(IID_IDirectInput8A, &device, nullptr), 0);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(directInput->Release(), 0u);
}

TEST_F(SystemMouse, FailsToReadUntilAcquired)
{
    DIMOUSESTATE2 state{};
    EXPECT_EQ(Read(&state), DIERR_NOTACQUIRED);
    EXPECT_EQ(mouse->Acquire(), DI_OK);  // relative mode may be refused (offscreen): still acquired
    EXPECT_EQ(Read(&state), DI_OK);
    EXPECT_EQ(mouse->GetDeviceState(16, &state), DIERR_INVALIDPARAM);  // only the 20-byte state
}

TEST_F(SystemMouse, SumsMovementAndWheelUntilReadThenClears)
{
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    DIMOUSESTATE2 state{};
    // Empties whatever movement gathered before the injected events.
    Read(&state);  // whatever the pointer did before
    InjectMouseMotion(3, 4);
    InjectMouseMotion(5, -1);
    InjectMouseWheel(2);
    ASSERT_EQ(Read(&state), DI_OK);
    // Motion sums per axis: 3 + 5 = 8 and 4 - 1 = 3.
    EXPECT_EQ(state.lX, 8);
    EXPECT_EQ(state.lY, 3);
    EXPECT_EQ(state.lZ, 240);  // 120 per notch
    // A read clears the sums, so the next read reports no movement.
    ASSERT_EQ(Read(&state), DI_OK);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);
    EXPECT_EQ(state.lZ, 0);
}

TEST_F(SystemMouse, ButtonsHaveBit7SetWhileDown)
{
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    DIMOUSESTATE2 state{};
    // Buttons 0 and 1 are pressed, and button 2 is left up for comparison.
    InjectMouseButton(0, true);
    InjectMouseButton(1, true);
    ASSERT_EQ(Read(&state), DI_OK);
    EXPECT_EQ(state.rgbButtons[0], 0x80);
    EXPECT_EQ(state.rgbButtons[1], 0x80);
    EXPECT_EQ(state.rgbButtons[2], 0);
    ASSERT_EQ(Read(&state), DI_OK);
    EXPECT_EQ(state.rgbButtons[0], 0x80);  // still held: buttons are state, not movement
    InjectMouseButton(0, false);
    InjectMouseButton(1, false);
    ASSERT_EQ(Read(&state), DI_OK);
    EXPECT_EQ(state.rgbButtons[0], 0);
    EXPECT_EQ(state.rgbButtons[1], 0);
}

TEST_F(SystemMouse, MovementWhileUnacquiredIsDropped)
{
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_EQ(mouse->Unacquire(), DI_OK);
    // This motion arrives while the mouse is unacquired and is never added to the sums.
    InjectMouseMotion(50, 50);
    DIMOUSESTATE2 state{};
    EXPECT_EQ(Read(&state), DIERR_NOTACQUIRED);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    InjectMouseMotion(1, 2);
    ASSERT_EQ(Read(&state), DI_OK);
    // Only the motion after re-acquiring counts; the earlier 50, 50 is gone.
    EXPECT_EQ(state.lX, 1);
    EXPECT_EQ(state.lY, 2);
}

// The frame's mouse poll re-acquires while Acquire reports DIERR_INPUTLOST;
// so Acquire must never report that, or the poll would spin.
TEST_F(SystemMouse, IsLostWithTheFocusAndAcquiredAgainWhenItReturns)
{
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    // Losing focus makes reads report DIERR_INPUTLOST and leaves the mouse unacquired.
    InjectFocus(window, false);
    DIMOUSESTATE2 state{};
    EXPECT_EQ(Read(&state), DIERR_INPUTLOST);
    // Acquire reports OTHERAPPHASPRIO while the window is unfocused, never INPUTLOST, and relative
    // pointer mode is turned off.
    EXPECT_EQ(mouse->Acquire(), DIERR_OTHERAPPHASPRIO);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());

    InjectFocus(window, true);
    // Pumping lets the returned focus be handled before Acquire is tried again.
    PumpFor(20);
    EXPECT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_EQ(Read(&state), DI_OK);
}
