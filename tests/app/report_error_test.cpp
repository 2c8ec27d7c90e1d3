/*
 * Checks WindowDeviceHost::ReportError against a table of result codes and the text each must
 * show. A hook set through SetMessageBoxHook stores every box in the file-scope boxes vector
 * instead of showing it, so the test can read text, caption and style. Each code is reported once
 * as a notice and once as fatal. The fatal text is the notice text with an exit sentence added.
 * The hook is cleared at the end so later tests in the program no longer reach RecordBox.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/result_codes.h"
#include "app/window_device_host.h"
#include "platform/d3d8.h"

namespace {

// One recorded message box; type holds the style flags it was shown with.
struct Box {
    std::string text, caption;
    UINT type;
};
std::vector<Box> boxes;
// Hook target: records the call and answers IDOK, as a user pressing OK would.
int RecordBox(const char* text, const char* caption, UINT type)
{
    boxes.push_back({text, caption, type});
    return IDOK;
}

}  // namespace

TEST(ReportError, EveryCodeItsTextFatalWithExitSentence)
{
    struct Case {
        HRESULT code;
        const char* text;
    };
    // Unknown codes fall through to the same generic text as E_FAIL, as the last two cases show;
    // several texts end in a newline, which the fatal form keeps before its two added newlines.
    const Case cases[] = {
        {ERR_DIRECT3D_INIT, "Could not initialise Direct3D. You may\nwant to check that the latest version of\n"
                            "DirectX is correctly installed on your\nsystem."},
        {ERR_NO_DEVICES, "Could not find any compatible Direct3D\ndevices."},
        {ERR_NO_WINDOWED_DEVICE, "This application cannot run in a desktop\nwindow with the current display "
                                 "settings.\nPlease change your desktop settings to a\n16 or 32-bit display mode "
                                 "and run this\napplication again."},
        {ERR_NO_HAL, "No hardware accelerated Direct3D devices\nwere found."},
        {ERR_HAL_LACKS_FEATURES, "This application requires functionality that is\nnot available on your "
                                 "Direct3D hardware\naccelerator."},
        {ERR_HAL_CANNOT_WINDOW, "Your Direct3D hardware accelerator cannot\nrender into a window.\n"},
        {ERR_HAL_CANNOT_WINDOW_DESKTOP, "Your Direct3D hardware accelerator cannot\nrender into a window with the "
                                        "current\ndesktop display settings.\n"},
        {ERR_HAL_LACKS_FEATURES_DESKTOP, "This application requires functionality that is\nnot available on your "
                                         "Direct3D hardware\naccelerator with the current desktop display\n"
                                         "settings.\n"},
        {ERR_DEVICE_STILL_REFERENCED, "A D3D object has a non-zero reference\ncount (meaning things were not "
                                      "properly\ncleaned up)."},
        {ERR_MEDIA_LOAD, "Could not load required media."},
        {ERR_FILE_NOT_FOUND, "A required file was not found."},
        {ERR_DEVICE_RESET, "Could not reset the Direct3D device."},
        {ERR_DIRECTSOUND_INIT, "Unable to create a DirectSound device."},
        {ERR_DIRECTINPUT_INIT, "Could not initialise DirectInput. You may\nwant to check that the latest version "
                               "of\nDirectX is correctly installed on your\nsystem."},
        {ERR_MOUSE_INIT, "Could not detect a system mouse or a problem\nwas encountered while setting up the "
                         "mouse."},
        {E_OUTOFMEMORY, "Not enough memory."},
        {D3DERR_INVALIDCALL, "The method call is invalid."},
        {D3DERR_INVALIDDEVICE, "The requested device type is not valid."},
        {D3DERR_OUTOFVIDEOMEMORY, "Not enough video memory."},
        {E_FAIL, "Generic application error."},
        {static_cast<HRESULT>(0x82000002u), "Generic application error."},  // a gap in the own codes
    };
    SetMessageBoxHook(RecordBox);
    WindowDeviceHost host;
    host.windowTitle = "Varnhold Release 1.0 Safe Mode";
    for (const Case& c : cases) {
        // Cleared per case so boxes holds exactly the two boxes of this code.
        boxes.clear();
        // Both calls must hand back the code they were given, whatever the level.
        EXPECT_EQ(host.ReportError(c.code, REPORT_NOTICE), c.code);
        EXPECT_EQ(host.ReportError(c.code, REPORT_FATAL), c.code);
        // ASSERT stops the case before boxes[1] is read if fewer boxes were shown.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_EQ(boxes[1].text, std::string(c.text) + "\n\nThis application will now exit.");
        for (const Box& box : boxes) {
            EXPECT_EQ(box.caption, "Varnhold Release 1.0 Safe Mode");
            EXPECT_EQ(box.type, MB_OK | MB_ICONERROR);
        }
    }
    // The global flag must be raised once fatal reports have been made.
    EXPECT_TRUE(fatalErrorReported);
    SetMessageBoxHook(nullptr);
}
