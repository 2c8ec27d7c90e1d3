/*
 * Maps each physical key between its SDL scancode and its PC set-1 scan code, extended flag and
 * virtual key, using one static table that both lookups search row by row. LookUpKey goes from an
 * SDL scancode to a row, and LookUpScanCode goes from a set-1 code plus extended flag back to a
 * row. Both return pointers into the table, which lives for the whole program, and neither keeps
 * state between calls. Virtual keys repeat (both Shift rows give 0x10), so the two Shifts differ
 * only by scan code.
 */
#include "platform/keyboard_scancodes.h"

namespace {

// One row per key.  Scan codes are the set-1 make codes of a PC keyboard;
// the cursor and navigation block shares its codes with the keypad and
// differs only by the extended flag.  Virtual keys: letters and digits are
// their capital ASCII codes.
const KeyCodes keyTable[] = {
    // sdl scancode               scan  ext    vk
    {SDL_SCANCODE_ESCAPE,          0x01, false, 0x1B}, // VK_ESCAPE
    {SDL_SCANCODE_1,               0x02, false, '1'},
    {SDL_SCANCODE_2,               0x03, false, '2'},
    {SDL_SCANCODE_3,               0x04, false, '3'},
    {SDL_SCANCODE_4,               0x05, false, '4'},
    {SDL_SCANCODE_5,               0x06, false, '5'},
    {SDL_SCANCODE_6,               0x07, false, '6'},
    {SDL_SCANCODE_7,               0x08, false, '7'},
    {SDL_SCANCODE_8,               0x09, false, '8'},
    {SDL_SCANCODE_9,               0x0A, false, '9'},
    {SDL_SCANCODE_0,               0x0B, false, '0'},
    {SDL_SCANCODE_MINUS,           0x0C, false, 0xBD}, // VK_OEM_MINUS
    {SDL_SCANCODE_EQUALS,          0x0D, false, 0xBB}, // VK_OEM_PLUS
    {SDL_SCANCODE_BACKSPACE,       0x0E, false, 0x08}, // VK_BACK
    {SDL_SCANCODE_TAB,             0x0F, false, 0x09}, // VK_TAB
    {SDL_SCANCODE_Q,               0x10, false, 'Q'},
    {SDL_SCANCODE_W,               0x11, false, 'W'},
    {SDL_SCANCODE_E,               0x12, false, 'E'},
    {SDL_SCANCODE_R,               0x13, false, 'R'},
    {SDL_SCANCODE_T,               0x14, false, 'T'},
    {SDL_SCANCODE_Y,               0x15, false, 'Y'},
    {SDL_SCANCODE_U,               0x16, false, 'U'},
    {SDL_SCANCODE_I,               0x17, false, 'I'},
    {SDL_SCANCODE_O,               0x18, false, 'O'},
    {SDL_SCANCODE_P,               0x19, false, 'P'},
    {SDL_SCANCODE_LEFTBRACKET,     0x1A, false, 0xDB}, // VK_OEM_4
    {SDL_SCANCODE_RIGHTBRACKET,    0x1B, false, 0xDD}, // VK_OEM_6
    {SDL_SCANCODE_RETURN,          0x1C, false, 0x0D}, // VK_RETURN
    {SDL_SCANCODE_LCTRL,           0x1D, false, 0x11}, // VK_CONTROL
    {SDL_SCANCODE_A,               0x1E, false, 'A'},
    {SDL_SCANCODE_S,               0x1F, false, 'S'},
    {SDL_SCANCODE_D,               0x20, false, 'D'},
    {SDL_SCANCODE_F,               0x21, false, 'F'},
    {SDL_SCANCODE_G,               0x22, false, 'G'},
    {SDL_SCANCODE_H,               0x23, false, 'H'},
    {SDL_SCANCODE_J,               0x24, false, 'J'},
    {SDL_SCANCODE_K,               0x25, false, 'K'},
    {SDL_SCANCODE_L,               0x26, false, 'L'},
    {SDL_SCANCODE_SEMICOLON,       0x27, false, 0xBA}, // VK_OEM_1
    {SDL_SCANCODE_APOSTROPHE,      0x28, false, 0xDE}, // VK_OEM_7
    {SDL_SCANCODE_GRAVE,           0x29, false, 0xC0}, // VK_OEM_3
    {SDL_SCANCODE_LSHIFT,          0x2A, false, 0x10}, // VK_SHIFT
    {SDL_SCANCODE_BACKSLASH,       0x2B, false, 0xDC}, // VK_OEM_5
    {SDL_SCANCODE_Z,               0x2C, false, 'Z'},
    {SDL_SCANCODE_X,               0x2D, false, 'X'},
    {SDL_SCANCODE_C,               0x2E, false, 'C'},
    {SDL_SCANCODE_V,               0x2F, false, 'V'},
    {SDL_SCANCODE_B,               0x30, false, 'B'},
    {SDL_SCANCODE_N,               0x31, false, 'N'},
    {SDL_SCANCODE_M,               0x32, false, 'M'},
    {SDL_SCANCODE_COMMA,           0x33, false, 0xBC}, // VK_OEM_COMMA
    {SDL_SCANCODE_PERIOD,          0x34, false, 0xBE}, // VK_OEM_PERIOD
    {SDL_SCANCODE_SLASH,           0x35, false, 0xBF}, // VK_OEM_2
    {SDL_SCANCODE_RSHIFT,          0x36, false, 0x10}, // VK_SHIFT
    {SDL_SCANCODE_KP_MULTIPLY,     0x37, false, 0x6A}, // VK_MULTIPLY
    {SDL_SCANCODE_LALT,            0x38, false, 0x12}, // VK_MENU
    {SDL_SCANCODE_SPACE,           0x39, false, 0x20}, // VK_SPACE
    {SDL_SCANCODE_CAPSLOCK,        0x3A, false, 0x14}, // VK_CAPITAL
    {SDL_SCANCODE_F1,              0x3B, false, 0x70}, // VK_F1
    {SDL_SCANCODE_F2,              0x3C, false, 0x71},
    {SDL_SCANCODE_F3,              0x3D, false, 0x72},
    {SDL_SCANCODE_F4,              0x3E, false, 0x73},
    {SDL_SCANCODE_F5,              0x3F, false, 0x74},
    {SDL_SCANCODE_F6,              0x40, false, 0x75},
    {SDL_SCANCODE_F7,              0x41, false, 0x76},
    {SDL_SCANCODE_F8,              0x42, false, 0x77},
    {SDL_SCANCODE_F9,              0x43, false, 0x78},
    {SDL_SCANCODE_F10,             0x44, false, 0x79}, // VK_F10
    {SDL_SCANCODE_NUMLOCKCLEAR,    0x45, true,  0x90}, // VK_NUMLOCK
    {SDL_SCANCODE_PAUSE,           0x45, false, 0x13}, // VK_PAUSE
    {SDL_SCANCODE_SCROLLLOCK,      0x46, false, 0x91}, // VK_SCROLL
    {SDL_SCANCODE_KP_7,            0x47, false, 0x67}, // VK_NUMPAD7
    {SDL_SCANCODE_KP_8,            0x48, false, 0x68},
    {SDL_SCANCODE_KP_9,            0x49, false, 0x69},
    {SDL_SCANCODE_KP_MINUS,        0x4A, false, 0x6D}, // VK_SUBTRACT
    {SDL_SCANCODE_KP_4,            0x4B, false, 0x64},
    {SDL_SCANCODE_KP_5,            0x4C, false, 0x65},
    {SDL_SCANCODE_KP_6,            0x4D, false, 0x66},
    {SDL_SCANCODE_KP_PLUS,         0x4E, false, 0x6B}, // VK_ADD
    {SDL_SCANCODE_KP_1,            0x4F, false, 0x61},
    {SDL_SCANCODE_KP_2,            0x50, false, 0x62},
    {SDL_SCANCODE_KP_3,            0x51, false, 0x63},
    {SDL_SCANCODE_KP_0,            0x52, false, 0x60}, // VK_NUMPAD0
    {SDL_SCANCODE_KP_PERIOD,       0x53, false, 0x6E}, // VK_DECIMAL
    {SDL_SCANCODE_NONUSBACKSLASH,  0x56, false, 0xE2}, // VK_OEM_102
    {SDL_SCANCODE_F11,             0x57, false, 0x7A},
    {SDL_SCANCODE_F12,             0x58, false, 0x7B},
    // Extended keys: E0-prefixed in set 1.
    {SDL_SCANCODE_KP_ENTER,        0x1C, true,  0x0D}, // VK_RETURN
    {SDL_SCANCODE_RCTRL,           0x1D, true,  0x11}, // VK_CONTROL
    {SDL_SCANCODE_KP_DIVIDE,       0x35, true,  0x6F}, // VK_DIVIDE
    {SDL_SCANCODE_PRINTSCREEN,     0x37, true,  0x2C}, // VK_SNAPSHOT
    {SDL_SCANCODE_RALT,            0x38, true,  0x12}, // VK_MENU
    {SDL_SCANCODE_HOME,            0x47, true,  0x24}, // VK_HOME
    {SDL_SCANCODE_UP,              0x48, true,  0x26}, // VK_UP
    {SDL_SCANCODE_PAGEUP,          0x49, true,  0x21}, // VK_PRIOR
    {SDL_SCANCODE_LEFT,            0x4B, true,  0x25}, // VK_LEFT
    {SDL_SCANCODE_RIGHT,           0x4D, true,  0x27}, // VK_RIGHT
    {SDL_SCANCODE_END,             0x4F, true,  0x23}, // VK_END
    {SDL_SCANCODE_DOWN,            0x50, true,  0x28}, // VK_DOWN
    {SDL_SCANCODE_PAGEDOWN,        0x51, true,  0x22}, // VK_NEXT
    {SDL_SCANCODE_INSERT,          0x52, true,  0x2D}, // VK_INSERT
    {SDL_SCANCODE_DELETE,          0x53, true,  0x2E}, // VK_DELETE
    {SDL_SCANCODE_LGUI,            0x5B, true,  0x5B}, // VK_LWIN
    {SDL_SCANCODE_RGUI,            0x5C, true,  0x5C}, // VK_RWIN
    {SDL_SCANCODE_APPLICATION,     0x5D, true,  0x5D}, // VK_APPS
};

}  // namespace

// Returns the first row whose sdlScancode matches. No SDL scancode appears twice in the table, so
// the first match is the only one. A key outside the table costs one comparison per row, about a
// hundred, before falling through to null. Callers read scanCode, extended and virtualKey from the
// row and must not free it.
const KeyCodes* LookUpKey(SDL_Scancode sdlScancode)
{
    for (const KeyCodes& k : keyTable) {
        // Returning the address of the table element, not a copy, is what lets the result outlive
        // the call.
        if (k.sdlScancode == sdlScancode) return &k;
    }
    // Null when the key has no row: the table covers only some SDL scancodes, so F13 or the media
    // keys, for example, come back null.
    return nullptr;
}

// Matches on the pair because the scan code alone is ambiguous. 0x48 without the flag is keypad 8
// and with it the Up arrow, and 0x1C gives Enter or keypad Enter. Each (scanCode, extended) pair
// occurs once in the table, so the order of the rows does not change the result.
const KeyCodes* LookUpScanCode(int scanCode, bool extended)
{
    for (const KeyCodes& k : keyTable) {
        // The int is compared with the BYTE field after promotion, so a negative value or one
        // above 0xFF matches no row. So does a code that has no row, such as 0x54, or 0x5B without
        // the extended flag. For 0x45 the flag chooses between the table's two rows: Pause without
        // it, NumLock with it.
        if (k.scanCode == scanCode && k.extended == extended) return &k;
    }
    // Null also when the flag does not fit the code, as with (0x01, true): Escape exists only
    // without the extended flag.
    return nullptr;
}
