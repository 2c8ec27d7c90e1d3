// The window and device framework: the enumerated adapters, devices and
// full-screen modes, the one rendering device and its life (creation, reset,
// window/full-screen switching, fall-back), the message loop with its
// nesting pause, and the error reporter.  SimApplication derives from it and
// fills in the device objects and the frame.
#pragma once

#include "app/config.h"
#include "platform/d3d8.h"
#include "platform/win32.h"

// A rectangle's size, pixels.
inline LONG Width(const RECT& r) { return r.right - r.left; }
inline LONG Height(const RECT& r) { return r.bottom - r.top; }

// ---------------------------------------------------------------------------
// Enumeration table (filled once at start, then only its current-choice
// fields change).
constexpr int kMaxAdapters = 10;
constexpr int kMaxDevicesPerAdapter = 5;
constexpr int kMaxModesPerDevice = 150;
constexpr int kMaxCandidateModes = 100; // per adapter, during enumeration
constexpr int kMaxAdapterFormats = 20;  // per adapter, during enumeration

// Driver modes smaller than this are never offered.
constexpr UINT kMinModeWidth = 640;
constexpr UINT kMinModeHeight = 400;

struct ModeEntry {
    UINT width;                   // pixels
    UINT height;                  // pixels
    D3DFORMAT format;             // of the display mode
    DWORD behaviourFlags;         // D3DCREATE vertex-processing flags to create with
    D3DFORMAT depthStencilFormat; // automatic depth buffer; 0 without one
};

struct DeviceEntry {
    D3DDEVTYPE deviceType;                // HAL or REF
    D3DCAPS8 caps;                        // from GetDeviceCaps
    const char* name;                     // "HAL" or "REF"
    BOOL canWindow;                       // renders into a window on the desktop format
    UINT modeCount;                       // 0..kMaxModesPerDevice
    ModeEntry modes[kMaxModesPerDevice];  // sorted as CompareModes orders them
    UINT currentMode;                     // chosen full-screen mode
    BOOL windowed;                        // display state chosen for this device
    D3DMULTISAMPLE_TYPE multiSampleType;  // 0 none
};

struct AdapterEntry {
    D3DADAPTER_IDENTIFIER8 identifier;          // Description names it in the dialog
    D3DDISPLAYMODE desktopMode;                 // at enumeration; re-read before a windowed reset
    UINT deviceCount;                           // 0..2 kept
    DeviceEntry devices[kMaxDevicesPerAdapter];
    UINT currentDevice;                         // chosen device
};

// One candidate of the enumeration's working list; refresh rate kept 0.
int CompareModes(const void* a, const void* b);

// ---------------------------------------------------------------------------
// Error reporting
constexpr int REPORT_FATAL = 1;  // message + exit sentence; the main window is closed
constexpr int REPORT_NOTICE = 2; // moved to the reference rasterizer; the run goes on

// Appended to every fatal report's message.
constexpr const char* kFatalSuffix = "\n\nThis application will now exit.";

// Accelerator commands (table 113).
constexpr WORD IDM_CONFIG_DIALOG = 40001; // Alt+C
constexpr WORD IDM_QUIT_KEY = 40005;      // Escape
constexpr int IDR_ACCELERATORS = 113;
constexpr int IDI_MAIN_ICON = 101;

// Window styles: the start style and the full-screen style.
constexpr DWORD kStartWindowStyle =
    WS_POPUP | WS_VISIBLE | WS_MAXIMIZE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX; // 0x91CE0000
constexpr DWORD kFullScreenStyle = WS_POPUP | WS_VISIBLE | WS_SYSMENU;                          // 0x90080000

class WindowDeviceHost {
public:
    WindowDeviceHost();
    virtual ~WindowDeviceHost();

    // Virtual operations, in slot order.  The base versions of the second
    // to the thirteenth succeed and do nothing.
    virtual HRESULT ApplyWindowStyle();
    virtual HRESULT AcceptDeviceCaps(const D3DCAPS8* caps, DWORD behaviourFlags, D3DFORMAT backBufferFormat);
    virtual HRESULT InitOnce();
    virtual HRESULT PrepareDeviceObjects();
    virtual HRESULT BuildDeviceObjects();
    virtual HRESULT UpdateFrame();
    virtual HRESULT RenderFrame();
    virtual HRESULT ReleaseDeviceObjects();
    virtual HRESULT DiscardDeviceObjects();
    virtual HRESULT ShutdownOnce();
    virtual HRESULT OnKeyDown(LPARAM lParam);
    virtual HRESULT OnKeyUp(LPARAM lParam);
    virtual HRESULT MuteLoopingSounds();
    virtual HRESULT StartApplication(HINSTANCE instance);
    virtual int RunMessageLoop();
    virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    virtual void SetPaused(BOOL on);

    // Enumeration
    HRESULT EnumerateAdapters();
    BOOL PickDepthStencilFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT format,
                                D3DFORMAT* depthStencilFormat);

    // Device life
    HRESULT CreateRenderDevice();
    HRESULT ResetRenderDevice();
    HRESULT FlipWindowedMode();
    HRESULT FallBackToWindowed();
    HRESULT DestroyRenderDevice();

    // Loop
    HRESULT RunOneFrame();

    // Settings dialog (Alt+C)
    HRESULT ShowConfigDialog();

    // Shows the code's message (with the exit sentence and a close of the
    // main window when fatal) and returns the code.
    HRESULT ReportError(HRESULT code, int kind);

    // The selected device and mode (valid once enumeration succeeded).
    AdapterEntry& CurrentAdapter() { return adapters[currentAdapter]; }
    DeviceEntry& CurrentDevice();
    ModeEntry& CurrentMode();

    // ---- members, in order ------------------------------------------------
    AdapterEntry adapters[kMaxAdapters]; // enumerated adapters, devices and modes
    UINT adapterCount;                   // adapters kept
    int currentAdapter;                  // index into adapters
    BOOL windowed;                       // the current display state is a window
    BOOL active;                         // not minimised and a device exists
    BOOL ready;                          // device objects valid and not paused
    ConfigRecord config;                 // image of the file "Config"
    D3DPRESENT_PARAMETERS presentParams; // of CreateDevice and every Reset
    HWND mainWindow;
    HWND focusWindow;                    // given to CreateDevice; the main window
    IDirect3D8* direct3D;
    D3DCAPS8 deviceCaps;                 // of the created device
    D3DSURFACE_DESC backBufferDesc;      // of back buffer 0
    DWORD behaviourFlags;                // the device was created with
    DWORD windowStyle;                   // saved for the return to a window
    RECT windowRect;                     // outer rectangle, screen coordinates
    RECT clientRect;                     // client rectangle
    const char* windowTitle;             // window and message-box caption
    BOOL useDepthBuffer;                 // create an automatic depth buffer
    UINT minDepthBits;                   // least depth bits accepted
    UINT minStencilBits;                 // least stencil bits accepted
    int createWidth;                     // client size of the new window, pixels
    int createHeight;
    IDirect3DDevice8* device;            // the one rendering device

private:
    void FillPresentParams();
    void ResizeAfterSizeMove();
    ULONG ReleaseDevicePointer();
};

// The object the registered window procedure reaches; set by the base
// constructor.
extern WindowDeviceHost* hostInstance;
// Nesting counter of SetPaused: frames run only while it is 0.
extern int pauseCount;
// Set once a fatal report was shown, so that the program's exit status
// says the run failed.
extern bool fatalErrorReported;

// The procedure registered with the window class "D3D Window".
LRESULT StaticWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the accelerator table 113 (Alt+C, Escape) with the window layer.
void RegisterProgramAccelerators();
