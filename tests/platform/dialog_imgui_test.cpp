// The modal dialog as the user sees it: drawn with Dear ImGui on the owner
// window's OpenGL device, driven by the window's own SDL events.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <imgui/imgui.h>
#include <imgui/imgui_internal.h>

#include <cstdlib>

#include "platform/d3d8.h"
#include "platform/dialog.h"
#include "platform/test_hooks.h"
#include "platform/win32.h"
#include "tests/platform/d3d8_test_support.h"

namespace {

constexpr int kSliderId = 1010;
constexpr int kWindowWidth = 480, kWindowHeight = 320;

// Pointer events pushed one step at a time.  The dialog procedure hears a
// slider notification at least once per dialog frame (every paint), so it
// serves as the frame clock; steps lie three notifications apart, so each
// step's events are taken in a frame of their own.
struct DragScript {
    int notifications = 0;
    float left = 0, right = 0, y = 0;  // the slider's track, owner-window pixels
    bool located = false;
    bool endedByScript = false;
};
DragScript script;

void PushPointer(Uint32 type, float x, float y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = static_cast<Sint32>(x);
        event.motion.y = static_cast<Sint32>(y);
        event.motion.state = 0;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(x);
        event.button.y = static_cast<Sint32>(y);
    }
    SDL_PushEvent(&event);
}

// The dialog's first control, as wide as the content region, at the top of
// the dialog's window (as last drawn): its left and right ends and middle
// height, owner-window pixels.
bool LocateFirstControl(float* left, float* right, float* y)
{
    ImGuiWindow* window = ImGui::FindWindowByName("###modal");
    if (window == nullptr || window->Size.x <= 0) return false;
    const ImGuiStyle& style = ImGui::GetStyle();
    *left = window->Pos.x + style.WindowPadding.x;
    *right = window->Pos.x + window->Size.x - style.WindowPadding.x;
    *y = window->Pos.y + window->TitleBarHeight() + style.WindowPadding.y + ImGui::GetFrameHeight() * 0.5f;
    return true;
}

BOOL DragProcedure(DialogWindow* dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_NOTIFY) return FALSE;
    const int step = script.notifications++;
    const float near = script.left + 0.1f * (script.right - script.left);
    const float far = script.left + 0.9f * (script.right - script.left);
    if (step == 3) script.located = LocateFirstControl(&script.left, &script.right, &script.y);
    if (!script.located) {
        if (step > 3) EndDialog(dialog, IDCANCEL);
        return FALSE;
    }
    if (step == 6) PushPointer(SDL_MOUSEMOTION, near, script.y);
    if (step == 9) PushPointer(SDL_MOUSEBUTTONDOWN, near, script.y);
    if (step == 12) PushPointer(SDL_MOUSEMOTION, (near + far) * 0.5f, script.y);
    if (step == 15) PushPointer(SDL_MOUSEMOTION, far, script.y);
    if (step == 18) PushPointer(SDL_MOUSEBUTTONUP, far, script.y);
    if (step == 21) {
        script.endedByScript = true;
        EndDialog(dialog, IDOK);
    }
    return FALSE;
}

// A drop-down list first, then a slider that only keeps the frame clock,
// and Cancel.  The list is opened with a click; Escape then closes the list
// alone, and a second Escape cancels the dialog.
struct ListScript {
    int notifications = 0;
    float x = 0, y = 0;  // the list's middle, owner-window pixels
    bool located = false;
    bool openBeforeEscape = false;
    bool openAfterEscape = true;
    bool endedBeforeSecondEscape = false;
};
ListScript listScript;
constexpr int kListId = 1003;

void PushKey(SDL_Keycode key, SDL_Scancode scancode)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

BOOL ListProcedure(DialogWindow* dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && (wParam & 0xFFFF) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    if (message != WM_NOTIFY) return FALSE;
    ListScript& s = listScript;
    const int step = s.notifications++;
    float left = 0, right = 0;
    if (step == 3 && LocateFirstControl(&left, &right, &s.y)) {
        s.located = true;
        s.x = (left + right) * 0.5f;
    }
    if (!s.located && step > 3) EndDialog(dialog, -2);
    if (step == 6) PushPointer(SDL_MOUSEMOTION, s.x, s.y);
    if (step == 9) PushPointer(SDL_MOUSEBUTTONDOWN, s.x, s.y);
    if (step == 12) PushPointer(SDL_MOUSEBUTTONUP, s.x, s.y);
    if (step == 15) {
        s.openBeforeEscape = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
        PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    }
    if (step == 21) {
        s.openAfterEscape = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
        s.endedBeforeSecondEscape = dialog->ended;
        PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    }
    if (step == 60) EndDialog(dialog, -1);  // the second Escape never arrived
    return FALSE;
}

// The OpenGL device on a window of the window layer, as the program has it
// when Alt+C opens the settings.
class RunModalDialogOnDevice : public testing::Test {
protected:
    IDirect3D8* d3d = nullptr;
    HWND window = nullptr;
    IDirect3DDevice8* device = nullptr;

    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        ASSERT_NE(d3d, nullptr);
        window = MakeDeviceWindow(kWindowWidth, kWindowHeight);
        ASSERT_NE(window, nullptr);
        D3DPRESENT_PARAMETERS p = WindowParameters(kWindowWidth, kWindowHeight);
        p.hDeviceWindow = window;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device),
                  D3D_OK);
        SetDialogHook(nullptr);  // the real presenter
    }
    void TearDown() override
    {
        if (device != nullptr) device->Release();
        if (window != nullptr) DestroyWindow(window);
        if (d3d != nullptr) d3d->Release();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    static DialogControl Control(int id, DialogControlKind kind)
    {
        DialogControl control;
        control.id = id;
        control.kind = kind;
        return control;
    }
    static DialogWindow ScriptedDialog(DialogProc procedure)
    {
        DialogWindow dialog;
        dialog.caption = " Scripted";
        dialog.width = 200;  // dialog units
        dialog.procedure = procedure;
        return dialog;
    }
};

}  // namespace

// Pressing on a slider and dragging it moves it with the pointer's motion
// events, wherever the window system's global pointer state says the
// pointer is (a remote desktop or a warped pointer never updates that).
TEST_F(RunModalDialogOnDevice, SliderFollowsThePointersMotionEvents)
{
    DialogWindow dialog = ScriptedDialog(DragProcedure);
    DialogControl slider = Control(kSliderId, DialogControlKind::Slider);
    slider.rangeMin = 0;
    slider.rangeMax = 100;
    slider.position = 50;
    dialog.controls.push_back(slider);

    script = DragScript{};
    const INT_PTR result = RunModalDialog(window, &dialog, 0);

    ASSERT_TRUE(script.located);
    EXPECT_TRUE(script.endedByScript);
    EXPECT_EQ(result, IDOK);
    // Dragged from a tenth to nine tenths of the track.
    EXPECT_GE(dialog.Find(kSliderId)->position, 85);
    EXPECT_LE(dialog.Find(kSliderId)->position, 95);
}

// Escape on an open drop-down list closes the list and leaves the dialog
// open; only the next Escape cancels it.
TEST_F(RunModalDialogOnDevice, EscapeClosesAnOpenListBeforeTheDialog)
{
    DialogWindow dialog = ScriptedDialog(ListProcedure);
    DialogControl list = Control(kListId, DialogControlKind::DropDownList);
    list.items = {{"640 x 480 x 16", 0}, {"800 x 600 x 32", 1}};
    list.selected = 0;
    dialog.controls.push_back(list);
    dialog.controls.push_back(Control(kSliderId, DialogControlKind::Slider));
    dialog.controls.push_back(Control(IDCANCEL, DialogControlKind::PushButton));

    listScript = ListScript{};
    const INT_PTR result = RunModalDialog(window, &dialog, 0);

    ASSERT_TRUE(listScript.located);
    EXPECT_TRUE(listScript.openBeforeEscape);
    EXPECT_FALSE(listScript.openAfterEscape);
    EXPECT_FALSE(listScript.endedBeforeSecondEscape);
    EXPECT_EQ(result, IDCANCEL);
}
