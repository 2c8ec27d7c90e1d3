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

// The slider is the dialog's only control: the first item of its window,
// as wide as the content region.
bool LocateSlider()
{
    ImGuiWindow* window = ImGui::FindWindowByName("###modal");
    if (window == nullptr || window->Size.x <= 0) return false;
    const ImGuiStyle& style = ImGui::GetStyle();
    script.left = window->Pos.x + style.WindowPadding.x;
    script.right = window->Pos.x + window->Size.x - style.WindowPadding.x;
    script.y = window->Pos.y + window->TitleBarHeight() + style.WindowPadding.y + ImGui::GetFrameHeight() * 0.5f;
    return true;
}

BOOL DragProcedure(DialogWindow* dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_NOTIFY) return FALSE;
    const int step = script.notifications++;
    const float near = script.left + 0.1f * (script.right - script.left);
    const float far = script.left + 0.9f * (script.right - script.left);
    if (step == 3) script.located = LocateSlider();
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

}  // namespace

// Pressing on a slider and dragging it moves it with the pointer's motion
// events, wherever the window system's global pointer state says the
// pointer is (a remote desktop or a warped pointer never updates that).
TEST(RunModalDialog, SliderFollowsThePointersMotionEvents)
{
    if (std::getenv("DISPLAY") == nullptr) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SelectDeviceBackEnd(DeviceBackEnd::OpenGL);
    IDirect3D8* d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = "Dialog Owner Window";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, "Dialog Owner Window", "Owner", WS_POPUP | WS_VISIBLE, 0, 0, kWindowWidth,
                                  kWindowHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    D3DPRESENT_PARAMETERS p = WindowParameters(kWindowWidth, kWindowHeight);
    p.hDeviceWindow = window;
    IDirect3DDevice8* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &device), D3D_OK);

    DialogWindow dialog;
    dialog.caption = " Drag";
    dialog.width = 200;
    dialog.procedure = DragProcedure;
    DialogControl slider;
    slider.id = kSliderId;
    slider.kind = DialogControlKind::Slider;
    slider.rangeMin = 0;
    slider.rangeMax = 100;
    slider.position = 50;
    dialog.controls.push_back(slider);

    script = DragScript{};
    SetDialogHook(nullptr);
    const INT_PTR result = RunModalDialog(window, &dialog, 0);

    ASSERT_TRUE(script.located);
    EXPECT_TRUE(script.endedByScript);
    EXPECT_EQ(result, IDOK);
    // Dragged from a tenth to nine tenths of the track.
    EXPECT_GE(dialog.Find(kSliderId)->position, 85);
    EXPECT_LE(dialog.Find(kSliderId)->position, 95);

    device->Release();
    DestroyWindow(window);
    d3d->Release();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}
