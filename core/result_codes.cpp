/*
 * Turns a result code into the text the user sees, by a linear search of one fixed table. Codes
 * without a row get one generic text. Besides the program's own codes, the table holds
 * E_OUTOFMEMORY and three device error codes, so those also come out as sentences. The texts carry
 * their own line breaks.
 */
#include "core/result_codes.h"

#include "platform/d3d8.h"

namespace {
// One table row: a result code and the string literal returned for it.
struct CodeText {
    HRESULT code;
    const char* text;
};

// Three of the texts end in a line break and the others do not.
const CodeText kCodeTexts[] = {
    {ERR_DIRECT3D_INIT, "Could not initialise Direct3D. You may\nwant to check that the latest version of\n"
                        "DirectX is correctly installed on your\nsystem."},
    {ERR_NO_DEVICES, "Could not find any compatible Direct3D\ndevices."},
    {ERR_NO_WINDOWED_DEVICE, "This application cannot run in a desktop\nwindow with the current display settings.\n"
                             "Please change your desktop settings to a\n16 or 32-bit display mode and run this\n"
                             "application again."},
    {ERR_NO_HAL, "No hardware accelerated Direct3D devices\nwere found."},
    {ERR_HAL_LACKS_FEATURES, "This application requires functionality that is\nnot available on your Direct3D hardware\n"
                             "accelerator."},
    {ERR_HAL_CANNOT_WINDOW, "Your Direct3D hardware accelerator cannot\nrender into a window.\n"},
    {ERR_HAL_CANNOT_WINDOW_DESKTOP, "Your Direct3D hardware accelerator cannot\nrender into a window with the current\n"
                                    "desktop display settings.\n"},
    {ERR_HAL_LACKS_FEATURES_DESKTOP, "This application requires functionality that is\nnot available on your "
                                     "Direct3D hardware\naccelerator with the current desktop display\nsettings.\n"},
    {ERR_DEVICE_STILL_REFERENCED, "A D3D object has a non-zero reference\ncount (meaning things were not properly\n"
                                  "cleaned up)."},
    {ERR_MEDIA_LOAD, "Could not load required media."},
    {ERR_FILE_NOT_FOUND, "A required file was not found."},
    {ERR_DEVICE_RESET, "Could not reset the Direct3D device."},
    {ERR_DIRECTSOUND_INIT, "Unable to create a DirectSound device."},
    {ERR_DIRECTINPUT_INIT, "Could not initialise DirectInput. You may\nwant to check that the latest version of\n"
                           "DirectX is correctly installed on your\nsystem."},
    {ERR_MOUSE_INIT, "Could not detect a system mouse or a problem\nwas encountered while setting up the mouse."},
    {E_OUTOFMEMORY, "Not enough memory."},
    {D3DERR_INVALIDCALL, "The method call is invalid."},
    {D3DERR_INVALIDDEVICE, "The requested device type is not valid."},
    {D3DERR_OUTOFVIDEOMEMORY, "Not enough video memory."},
};
}  // namespace

// D3DERR_DEVICELOST, S_OK or any other code without a row finds no match and falls through to the
// generic text.
const char* ErrorMessageText(HRESULT code)
{
    // The scan runs over 19 rows in table order. The codes are all distinct, so at most one row
    // can match.
    for (const CodeText& entry : kCodeTexts) {
        if (entry.code == code) return entry.text;
    }
    // Like every text in the table, this is a string literal: it stays valid for the whole run and
    // must not be freed.
    return "Generic application error.";
}
