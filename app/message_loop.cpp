// The window procedure, the message loop with its idle frame, and the
// nesting pause.  Everything runs on the one thread that pumps messages.
#include "core/result_codes.h"
#include "app/window_device_host.h"

namespace {

// Alt+C opens the settings dialog; Escape runs the quit sequence.
const AcceleratorEntry kAcceleratorEntries[] = {
    {'C', true, IDM_CONFIG_DIALOG},
    {VK_ESCAPE, false, IDM_QUIT_KEY},
};
const AcceleratorTable kAccelerators = {IDR_ACCELERATORS, kAcceleratorEntries, 2};

constexpr LONG kMinTrackSize = 100;  // pixels, both ways
constexpr int kWorkAreaMargin = 8;   // pixels short of the work area

}  // namespace

void RegisterProgramAccelerators()
{
    static bool registered = false;
    if (registered) return;
    RegisterAcceleratorTable(&kAccelerators);
    registered = true;
}

LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hostInstance == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return hostInstance->HandleWindowMessage(window, message, wParam, lParam);
}

void WindowDeviceHost::SetPaused(BOOL on)
{
    MuteLoopingSounds();
    pauseCount += on ? 1 : -1;
    ready = pauseCount == 0;
}

// The resize step at the end of a window drag: a new client size resets
// the device to a back buffer of that size.
void WindowDeviceHost::ResizeAfterSizeMove()
{
    // Without a device there is nothing to reset (a size move can end
    // before the device exists or after it is gone).
    if (!active || !windowed || device == nullptr) return;
    const RECT oldClient = clientRect;
    GetWindowRect(mainWindow, &windowRect);
    GetClientRect(mainWindow, &clientRect);
    if (Width(oldClient) == Width(clientRect) && Height(oldClient) == Height(clientRect)) return;

    ready = FALSE;
    presentParams.BackBufferWidth = static_cast<UINT>(Width(clientRect));
    if (presentParams.BackBufferWidth > static_cast<UINT>(GetSystemMetrics(SM_CXFULLSCREEN)))
        presentParams.BackBufferWidth = static_cast<UINT>(GetSystemMetrics(SM_CXFULLSCREEN) - kWorkAreaMargin);
    presentParams.BackBufferHeight = static_cast<UINT>(Height(clientRect));
    if (presentParams.BackBufferHeight > static_cast<UINT>(GetSystemMetrics(SM_CYFULLSCREEN)))
        presentParams.BackBufferHeight = static_cast<UINT>(GetSystemMetrics(SM_CYFULLSCREEN) - kWorkAreaMargin);

    if (FAILED(ResetRenderDevice())) {
        ReportError(ERR_DEVICE_RESET, REPORT_FATAL);
        return;
    }
    ready = TRUE;
}

LRESULT WindowDeviceHost::HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // Active means "not minimised and a device exists".
        active = (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE || device == nullptr) ? FALSE : TRUE;
        break;
    case WM_PAINT:
        if (device != nullptr && !ready && windowed) device->Present(nullptr, nullptr, nullptr, nullptr);
        break;
    case WM_CLOSE:
        DestroyRenderDevice();
        DestroyWindow(window);
        if (window == mainWindow) mainWindow = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_SETCURSOR:
        if (active && ready && !windowed) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_GETMINMAXINFO: {
        MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
        if (info != nullptr) info->ptMinTrackSize = POINT{kMinTrackSize, kMinTrackSize};
        break;
    }
    case WM_NCHITTEST:
        if (!windowed) return HTCLIENT;
        break;
    case WM_KEYDOWN:
        OnKeyDown(lParam);
        break;
    case WM_KEYUP:
        OnKeyUp(lParam);
        break;
    case WM_COMMAND:
        switch (wParam & 0xFFFF) {
        case IDM_CONFIG_DIALOG:
            if (active && ready) {
                SetPaused(TRUE);
                // A failed dialog has reported and closed; the pause stays.
                if (FAILED(ShowConfigDialog())) return 0;
                SetPaused(FALSE);
            }
            return 0;
        case IDM_QUIT_KEY:
            if (FAILED(OnKeyDown(lParam))) SendMessageA(window, WM_CLOSE, 0, 0);
            return 0;
        default:
            break;
        }
        break;
    case WM_SYSCOMMAND:
        switch (wParam) {
        case SC_SIZE:
        case SC_MOVE:
        case SC_MAXIMIZE:
        case SC_KEYMENU:
            return 1;
        case SC_SCREENSAVE:
            return -1;
        case SC_MONITORPOWER:
            if (!windowed) return 1;
            break;
        default:
            break;
        }
        break;
    case WM_MOUSEMOVE:
        if (active && ready && device != nullptr) {
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(mainWindow, &cursor);
            device->SetCursorPosition(cursor.x, cursor.y, 0);
        }
        break;
    case WM_ENTERMENULOOP:
        SetPaused(TRUE);
        break;
    case WM_EXITMENULOOP:
        SetPaused(FALSE);
        break;
    case WM_POWERBROADCAST:
        if (wParam == PBT_APMQUERYSUSPEND || wParam == PBT_APMRESUMESUSPEND) return TRUE;
        break;
    case WM_EXITSIZEMOVE:
        ResizeAfterSizeMove();
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HRESULT WindowDeviceHost::RunOneFrame()
{
    HRESULT hr = device->TestCooperativeLevel();
    if (hr == D3DERR_DEVICELOST) return S_OK;  // wait, without muting, until it can be reset
    if (hr == D3DERR_DEVICENOTRESET) {
        if (windowed) {
            AdapterEntry& adapter = CurrentAdapter();
            direct3D->GetAdapterDisplayMode(static_cast<UINT>(currentAdapter), &adapter.desktopMode);
            presentParams.BackBufferFormat = adapter.desktopMode.Format;
        }
        return ResetRenderDevice();
    }
    if (FAILED(hr)) return hr;

    if (GetFocus() != mainWindow) {
        MuteLoopingSounds();
        return S_OK;
    }
    hr = UpdateFrame();
    if (FAILED(hr)) return hr;
    hr = RenderFrame();
    if (FAILED(hr)) return hr;
    return S_OK;
}

int WindowDeviceHost::RunMessageLoop()
{
    RegisterProgramAccelerators();
    HACCEL accelerators = LoadAcceleratorsA(GetModuleHandleA(nullptr), IDR_ACCELERATORS);

    MSG msg{};
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    while (msg.message != WM_QUIT) {
        BOOL got = active ? PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) : GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1) {
            // The read failed and no message can come (GetMessageA's -1): the
            // record holds no new message, so the run ends here.
            ReportError(E_FAIL, REPORT_FATAL);
            return 1;
        }
        if (got) {
            if (TranslateAcceleratorA(mainWindow, accelerators, &msg) == 0) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        } else if (active && ready) {
            if (FAILED(RunOneFrame())) SendMessageA(mainWindow, WM_CLOSE, 0, 0);
        }
    }
    return static_cast<int>(msg.wParam);
}
