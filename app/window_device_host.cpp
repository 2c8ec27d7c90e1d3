/*
 * Sets up the framework host and starts the program. The constructor fills in default settings and
 * makes itself the host that the window procedure reaches. The current-choice helpers index the
 * enumeration table, and the base virtuals succeed without doing any work. StartApplication runs
 * in a fixed order: read the config, create Direct3D, enumerate adapters, make or reuse the main
 * window, call InitOnce, create the device, then switch the display state if the config asks for
 * it. Each failing step releases Direct3D and ends in a fatal report, which closes the main window
 * and sets fatalErrorReported.
 */
#include "app/window_device_host.h"

#include <cstring>
#include <string>

#include "core/result_codes.h"
#include "platform/d3d8.h"

// The destructor clears it only while it still points at that host, so destroying an older host
// leaves a newer one reachable.
WindowDeviceHost* hostInstance = nullptr;
int pauseCount = 0;
bool fatalErrorReported = false;

namespace {
constexpr const char* kWindowClassName = "D3D Window";
constexpr int kCreateSizeMargin = 8; // pixels short of the full-screen work area
}  // namespace

WindowDeviceHost::WindowDeviceHost()
{
    // Static storage is zero already; a host built elsewhere (tests) is not.
    std::memset(adapters, 0, sizeof adapters);
    adapterCount = 0;
    currentAdapter = 0;
    windowed = FALSE;
    active = FALSE;
    ready = FALSE;
    std::memset(&config, 0, sizeof config);
    std::memset(&presentParams, 0, sizeof presentParams);
    mainWindow = nullptr;
    focusWindow = nullptr;
    direct3D = nullptr;
    std::memset(&deviceCaps, 0, sizeof deviceCaps);
    std::memset(&backBufferDesc, 0, sizeof backBufferDesc);
    behaviourFlags = 0;
    windowStyle = 0;
    windowRect = RECT{};
    clientRect = RECT{};
    windowTitle = "D3D8 Application";
    useDepthBuffer = FALSE;
    minDepthBits = 16;
    minStencilBits = 0;
    // With a full-screen client size of 1024 by 740, the new window's client area starts at 1016
    // by 732; StartApplication later grows this to the outer window size.
    createWidth = GetSystemMetrics(SM_CXFULLSCREEN) - kCreateSizeMargin;
    createHeight = GetSystemMetrics(SM_CYFULLSCREEN) - kCreateSizeMargin;
    device = nullptr;
    hostInstance = this;
}

WindowDeviceHost::~WindowDeviceHost()
{
    // Releases nothing; the window procedure stops reaching this object.
    if (hostInstance == this) hostInstance = nullptr;
}

DeviceEntry& WindowDeviceHost::CurrentDevice()
{
    AdapterEntry& adapter = CurrentAdapter();
    // No range check here: currentDevice must index one of the adapter's deviceCount entries.
    return adapter.devices[adapter.currentDevice];
}

ModeEntry& WindowDeviceHost::CurrentMode()
{
    DeviceEntry& entry = CurrentDevice();
    return entry.modes[entry.currentMode];
}

// The framework's own versions: accept every device, do nothing.
HRESULT WindowDeviceHost::AcceptDeviceCaps(const D3DCAPS8*, DWORD, D3DFORMAT) { return S_OK; }
HRESULT WindowDeviceHost::InitOnce() { return S_OK; }
HRESULT WindowDeviceHost::PrepareDeviceObjects() { return S_OK; }
HRESULT WindowDeviceHost::BuildDeviceObjects() { return S_OK; }
HRESULT WindowDeviceHost::UpdateFrame() { return S_OK; }
HRESULT WindowDeviceHost::RenderFrame() { return S_OK; }
HRESULT WindowDeviceHost::ReleaseDeviceObjects() { return S_OK; }
HRESULT WindowDeviceHost::DiscardDeviceObjects() { return S_OK; }
HRESULT WindowDeviceHost::ShutdownOnce() { return S_OK; }
HRESULT WindowDeviceHost::OnKeyDown(LPARAM) { return S_OK; }
HRESULT WindowDeviceHost::OnKeyUp(LPARAM) { return S_OK; }
HRESULT WindowDeviceHost::MuteLoopingSounds() { return S_OK; }

HRESULT WindowDeviceHost::ReportError(HRESULT code, int kind)
{
    std::string message = ErrorMessageText(code);
    if (kind == REPORT_FATAL) {
        message += kFatalSuffix;
        fatalErrorReported = true;
    }
    MessageBoxA(nullptr, message.c_str(), windowTitle, MB_OK | MB_ICONERROR);
    // SendMessage is synchronous, so the window procedure has handled the close before the code
    // goes back to the caller, which passes it upward unchanged.
    if (kind == REPORT_FATAL && mainWindow != nullptr) SendMessageA(mainWindow, WM_CLOSE, 0, 0);
    return code;
}

HRESULT WindowDeviceHost::StartApplication(HINSTANCE instance)
{
    // Read first, because the display-state choice at the end of this method reads
    // config.windowed.
    config = ReadConfigFile(kConfigFileName);

    direct3D = Direct3DCreate8(D3D_SDK_VERSION);
    if (direct3D == nullptr) return ReportError(ERR_DIRECT3D_INIT, REPORT_FATAL);

    HRESULT hr = EnumerateAdapters();
    if (FAILED(hr)) {
        direct3D->Release();
        direct3D = nullptr;
        return ReportError(hr, REPORT_FATAL);
    }

    // A window set before the call is reused as it is; the class is registered only when this call
    // makes the window.
    if (mainWindow == nullptr) {
        WNDCLASSA windowClass{};
        windowClass.style = 0;
        windowClass.lpfnWndProc = StaticWindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = LoadIconA(instance, IDI_MAIN_ICON);
        windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
        windowClass.lpszMenuName = nullptr;
        windowClass.lpszClassName = kWindowClassName;
        RegisterClassA(&windowClass);

        windowStyle = kStartWindowStyle;
        RECT rect{0, 0, createWidth, createHeight};
        // Turns the wanted client size into the outer size for this style; TRUE makes room for a
        // menu bar.
        AdjustWindowRect(&rect, windowStyle, TRUE);
        mainWindow = CreateWindowExA(0, kWindowClassName, windowTitle, windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                     rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr, instance,
                                     nullptr);
    }
    if (focusWindow == nullptr) focusWindow = mainWindow;

    // Read back from the actual window, so a reused window's style and rectangles are also kept
    // for a later return to windowed mode.
    windowStyle = static_cast<DWORD>(GetWindowLongA(mainWindow, GWL_STYLE));
    GetWindowRect(mainWindow, &windowRect);
    GetClientRect(mainWindow, &clientRect);

    hr = InitOnce();
    if (FAILED(hr)) {
        direct3D->Release();
        direct3D = nullptr;
        return ReportError(hr, REPORT_FATAL);
    }

    hr = CreateRenderDevice();
    if (FAILED(hr)) {
        // A device kept by a failed build is released inside CreateRenderDevice.
        if (direct3D != nullptr) direct3D->Release();
        direct3D = nullptr;
        return ReportError(hr, REPORT_FATAL);
    }
    ready = TRUE;

    // A config asking for no window switches the new device out of its window state. The switch
    // runs only while the host is active, and its failure is fatal.
    if (config.windowed == 0 && active && ready) {
        if (FAILED(FlipWindowedMode())) return ReportError(ERR_DEVICE_RESET, REPORT_FATAL);
    }

    InitCommonControls();
    return S_OK;
}
