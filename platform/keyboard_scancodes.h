// Internal to the platform layer: what a physical key is called by the
// program.  SDL names keys by USB usage; the program reads PC set-1 scan
// codes from the key messages, and the accelerators match virtual keys.
#pragma once

#include <SDL.h>

#include "platform/win32.h"

struct KeyCodes {
    SDL_Scancode sdlScancode; // the physical key
    BYTE scanCode;            // PC set-1 make code, without the E0 prefix
    bool extended;            // set 1 sends it with the E0 prefix
    BYTE virtualKey;          // wParam of the key messages
};

// The codes of an SDL scancode; null for keys the program has no name for.
const KeyCodes* LookUpKey(SDL_Scancode sdlScancode);
// The key with this set-1 code; `extended` picks the cursor block over the
// keypad (71-83) and keypad Enter over Enter.  Null when there is none.
const KeyCodes* LookUpScanCode(int scanCode, bool extended);
