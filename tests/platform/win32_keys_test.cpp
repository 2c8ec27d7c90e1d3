// Key messages: scan codes, lParam bits, system keys and accelerators.
#include <SDL2/SDL.h>

#include "tests/platform/win32_window_fixture.h"

namespace {

// Builds a key event as SDL delivers it: type and state both follow down, and repeat is stored as
// 0 or 1. The keysym's sym stays zero from the value-initialisation, so only the scancode and mod
// tell the window layer which key it is.
SDL_Event KeyEvent(SDL_Scancode scancode, bool down, Uint16 mod = KMOD_NONE, bool repeat = false)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
}

// The key messages the queue holds after the events, without dispatching.
std::vector<MSG> KeyMessages(std::initializer_list<SDL_Event> events)
{
    // Each event is pushed through a copy because SDL_PushEvent takes a non-const pointer. The
    // window layer must have turned the pushed events into queued key messages by the time
    // PeekMessageA looks.
    for (SDL_Event e : events) SDL_PushEvent(&e);
    std::vector<MSG> keys;
    // The filter runs from WM_KEYDOWN to WM_SYSKEYUP, so paint, size or focus messages the X
    // server sends meanwhile stay queued and cannot shift the indexes the tests check.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_SYSKEYUP, PM_REMOVE)) keys.push_back(msg);
    return keys;
}

// The scan code sits in bits 16 to 23 of lParam, and the shift binds tighter than &. An lParam of
// 0x00390001 gives 0x39, which is 57, Space's code in the cases below.
int ScanCode(const MSG& msg) { return int(msg.lParam >> 16 & 0xFF); }

// These are the Win32 lParam flags: bit 30 marks a key that was already down (repeats and
// releases), bit 31 a release, and bit 29 a key struck while Alt is held.
constexpr uint32_t kPrevious = 1u << 30;
constexpr uint32_t kReleased = 1u << 31;
constexpr uint32_t kAltHeld = 1u << 29;

}  // namespace

using KeyMessages_ = RecordingWindow;

// Each key is pressed and released on its own. The table pairs keys that share a PC scan code,
// such as Return and keypad Enter (28) or Home and keypad 7 (71), so only the virtual key tells
// them apart, and for the two Enters not even that.
TEST_F(KeyMessages_, CarryPcScanCodesAndVirtualKeys)
{
    struct Case {
        SDL_Scancode key;
        int scanCode;
        WPARAM virtualKey;
        UINT message;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1, VK_ESCAPE, WM_KEYDOWN},
        {SDL_SCANCODE_1, 2, '1', WM_KEYDOWN},
        {SDL_SCANCODE_0, 11, '0', WM_KEYDOWN},
        {SDL_SCANCODE_TAB, 15, 0x09, WM_KEYDOWN},
        {SDL_SCANCODE_Q, 16, 'Q', WM_KEYDOWN},
        {SDL_SCANCODE_RETURN, 28, VK_RETURN, WM_KEYDOWN},
        {SDL_SCANCODE_KP_ENTER, 28, VK_RETURN, WM_KEYDOWN},
        {SDL_SCANCODE_A, 30, 'A', WM_KEYDOWN},
        {SDL_SCANCODE_Z, 44, 'Z', WM_KEYDOWN},
        {SDL_SCANCODE_SPACE, 57, VK_SPACE, WM_KEYDOWN},
        {SDL_SCANCODE_F1, 59, VK_F1, WM_KEYDOWN},
        {SDL_SCANCODE_F9, 67, VK_F1 + 8, WM_KEYDOWN},
        {SDL_SCANCODE_F10, 68, VK_F10, WM_SYSKEYDOWN},  // F10 is a system key
        {SDL_SCANCODE_NUMLOCKCLEAR, 69, 0x90, WM_KEYDOWN},
        {SDL_SCANCODE_PAUSE, 69, 0x13, WM_KEYDOWN},  // the freeze key
        {SDL_SCANCODE_SCROLLLOCK, 70, 0x91, WM_KEYDOWN},
        {SDL_SCANCODE_KP_7, 71, 0x67, WM_KEYDOWN},
        {SDL_SCANCODE_HOME, 71, 0x24, WM_KEYDOWN},  // the cursor block shares the keypad's codes
        {SDL_SCANCODE_KP_8, 72, 0x68, WM_KEYDOWN},
        {SDL_SCANCODE_UP, 72, 0x26, WM_KEYDOWN},
        {SDL_SCANCODE_KP_9, 73, 0x69, WM_KEYDOWN},
        {SDL_SCANCODE_PAGEUP, 73, 0x21, WM_KEYDOWN},
        {SDL_SCANCODE_KP_MINUS, 74, 0x6D, WM_KEYDOWN},
        {SDL_SCANCODE_KP_5, 76, 0x65, WM_KEYDOWN},
        {SDL_SCANCODE_KP_PLUS, 78, 0x6B, WM_KEYDOWN},
        {SDL_SCANCODE_KP_3, 81, 0x63, WM_KEYDOWN},
        {SDL_SCANCODE_PAGEDOWN, 81, 0x22, WM_KEYDOWN},
        {SDL_SCANCODE_KP_0, 82, 0x60, WM_KEYDOWN},
        {SDL_SCANCODE_INSERT, 82, 0x2D, WM_KEYDOWN},
        {SDL_SCANCODE_KP_PERIOD, 83, 0x6E, WM_KEYDOWN},
        {SDL_SCANCODE_DELETE, 83, 0x2E, WM_KEYDOWN},
        {SDL_SCANCODE_F11, 87, VK_F1 + 10, WM_KEYDOWN},
        {SDL_SCANCODE_F12, 88, VK_F1 + 11, WM_KEYDOWN},
    };
    for (const Case& c : cases) {
        // Press and release are pushed together, so the queue must hold exactly their two
        // messages; any other count stops the case before the indexes are read.
        const std::vector<MSG> keys = KeyMessages({KeyEvent(c.key, true), KeyEvent(c.key, false)});
        ASSERT_EQ(keys.size(), 2u) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(keys[0].message, c.message) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(ScanCode(keys[0]), c.scanCode) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(keys[0].wParam, c.virtualKey) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(keys[0].hwnd, window);
        EXPECT_EQ(ScanCode(keys[1]), c.scanCode) << SDL_GetScancodeName(c.key);
        // Adding one relies on WM_KEYUP following WM_KEYDOWN and WM_SYSKEYUP following
        // WM_SYSKEYDOWN, so F10's release is expected as a system key-up.
        EXPECT_EQ(keys[1].message, c.message + 1) << SDL_GetScancodeName(c.key);  // the matching key-up
    }
}

// Worked values: the press gives 1 | 57 << 16 = 0x00390001, the auto-repeat adds bit 30 for
// 0x40390001, and the release adds bits 30 and 31 for 0xC0390001. The repeat count in the low word
// stays 1, so repeats are never merged.
TEST_F(KeyMessages_, SetRepeatAndTransitionBits)
{
    const std::vector<MSG> keys = KeyMessages({
        KeyEvent(SDL_SCANCODE_SPACE, true),
        KeyEvent(SDL_SCANCODE_SPACE, true, KMOD_NONE, true),
        KeyEvent(SDL_SCANCODE_SPACE, false),
    });
    ASSERT_EQ(keys.size(), 3u);
    const uint32_t count1 = 1u, space = 57u << 16;
    EXPECT_EQ(keys[0].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(uint32_t(keys[0].lParam), count1 | space);
    EXPECT_EQ(keys[1].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(uint32_t(keys[1].lParam), count1 | space | kPrevious);
    EXPECT_EQ(keys[2].message, UINT(WM_KEYUP));
    EXPECT_EQ(uint32_t(keys[2].lParam), count1 | space | kPrevious | kReleased);
}

TEST_F(KeyMessages_, ComeAsSystemKeysWhileAltIsHeld)
{
    const std::vector<MSG> keys = KeyMessages({
        KeyEvent(SDL_SCANCODE_LALT, true, KMOD_LALT),
        KeyEvent(SDL_SCANCODE_C, true, KMOD_LALT),
        KeyEvent(SDL_SCANCODE_C, false, KMOD_LALT),
        KeyEvent(SDL_SCANCODE_LALT, false),
        KeyEvent(SDL_SCANCODE_C, true),
        KeyEvent(SDL_SCANCODE_C, true, KMOD_LCTRL | KMOD_LALT),  // Ctrl+Alt is no system key
    });
    ASSERT_EQ(keys.size(), 6u);
    // The fourth entry is Alt's own release, which still comes as a system key-up although its
    // event carries no modifier. The last press, with Ctrl and Alt both held, comes as an ordinary
    // key-down.
    const UINT expected[] = {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP, WM_KEYDOWN, WM_KEYDOWN};
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i].message, expected[i]) << i;
    EXPECT_EQ(keys[0].wParam, VK_MENU);
    EXPECT_EQ(keys[1].wParam, WPARAM('C'));
    EXPECT_TRUE(uint32_t(keys[1].lParam) & kAltHeld);
    EXPECT_FALSE(uint32_t(keys[4].lParam) & kAltHeld);
}

// Key reports injected through the test hook must reach the queue just as SDL events do, with the
// same virtual key, scan code and flag bits.
TEST_F(KeyMessages_, InjectedKeysTakeTheSamePath)
{
    InjectKey(71, true, true);  // Home
    InjectKey(71, true, true);  // held: an auto-repeat
    InjectKey(71, true, false);
    InjectKey(46, false, true, true);  // Alt+C
    std::vector<MSG> keys = KeyMessages({});
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].wParam, WPARAM(0x24));
    // The mask keeps the scan code field and bit 30, so the first Home press must show code 71
    // with no previous-down flag, whatever its repeat count.
    EXPECT_EQ(uint32_t(keys[0].lParam) & (kPrevious | 0xFF0000), 71u << 16);
    EXPECT_TRUE(uint32_t(keys[1].lParam) & kPrevious);
    EXPECT_TRUE(uint32_t(keys[2].lParam) & kReleased);
    EXPECT_EQ(keys[3].message, UINT(WM_SYSKEYDOWN));
    EXPECT_EQ(keys[3].wParam, WPARAM('C'));
}

using TranslateAcceleratorA_ = RecordingWindow;

// The program's table: Alt+C opens the settings, Escape starts the quit.
TEST_F(TranslateAcceleratorA_, TurnsAltCAndEscapeIntoCommandsWithLParamZero)
{
    // The table is registered under number 113, so loading 113 must hand back the table's own
    // address as the handle. Loading 114, never registered, must give null.
    static const AcceleratorEntry entries[] = {{'C', true, 40001}, {VK_ESCAPE, false, 40005}};
    static const AcceleratorTable table{113, entries, 2};
    RegisterAcceleratorTable(&table);
    HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), 113);
    ASSERT_EQ(accelerators, &table);
    EXPECT_EQ(LoadAcceleratorsA(GetModuleHandleA(nullptr), 114), nullptr);

    // Pending creation and exposure messages are dispatched first, so that seen, once cleared,
    // holds only what the four keys produce.
    PumpFor(50);
    seen.clear();
    const std::vector<MSG> keys = KeyMessages({
        KeyEvent(SDL_SCANCODE_C, true, KMOD_LALT),
        KeyEvent(SDL_SCANCODE_ESCAPE, true),
        KeyEvent(SDL_SCANCODE_C, true),       // no Alt: an ordinary key
        KeyEvent(SDL_SCANCODE_ESCAPE, false), // key-ups are never commands
    });
    ASSERT_EQ(keys.size(), 4u);
    for (MSG msg : keys) {
        // This is the usual loop: a message that TranslateAcceleratorA turns into WM_COMMAND is
        // consumed, and any other is translated and dispatched to the procedure.
        if (!TranslateAcceleratorA(window, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    std::vector<SeenMessage> commands, keyMessages;
    for (const SeenMessage& m : seen) {
        if (m.message == WM_COMMAND) commands.push_back(m);
        if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP) keyMessages.push_back(m);
    }
    ASSERT_EQ(commands.size(), 2u);
    // Only the low word of wParam is compared, the command identifier. lParam must be 0 for a
    // command raised by an accelerator.
    EXPECT_EQ(commands[0].wParam & 0xFFFF, 40001u);
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_EQ(commands[1].wParam & 0xFFFF, 40005u);
    EXPECT_EQ(commands[1].lParam, 0);
    // The accelerator keys were consumed; only plain C and the release came through.
    ASSERT_EQ(keyMessages.size(), 2u);
    EXPECT_EQ(keyMessages[0].message, UINT(WM_KEYDOWN));
    EXPECT_EQ(keyMessages[0].wParam, WPARAM('C'));
    EXPECT_EQ(keyMessages[1].message, UINT(WM_KEYUP));
}
