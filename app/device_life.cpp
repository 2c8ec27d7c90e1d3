// The rendering device's life: creation (hardware first, then the reference
// rasterizer of adapter 0), reset, switching between a window and full
// screen, the fall-back to a device that can run in a window, and the
// tear-down at the window's close.
#include "core/result_codes.h"
#include "app/window_device_host.h"

// Sets the main window's style for the current state, and always returns S_OK.
HRESULT WindowDeviceHost::ApplyWindowStyle()
{
    SetWindowLongA(mainWindow, GWL_STYLE, static_cast<LONG>(windowed ? windowStyle : kFullScreenStyle));
    return S_OK;
}

// Returns the reference count left after the release, or 0 when there was no device; callers treat
// a count above 0 as the device still being held.
ULONG WindowDeviceHost::ReleaseDevicePointer()
{
    if (device == nullptr) return 0;
    ULONG left = device->Release();
    device = nullptr;  // never released a second time through a stale pointer
    return left;
}

// The present parameters of the current adapter, device and mode for the
// current display state.
void WindowDeviceHost::FillPresentParams()
{
    const AdapterEntry& adapter = CurrentAdapter();
    const DeviceEntry& entry = CurrentDevice();
    const ModeEntry& mode = CurrentMode();
    presentParams = D3DPRESENT_PARAMETERS{};
    // In a window the back buffer follows the client area and the desktop format, while full
    // screen takes the current mode's size and format. The Windowed flag comes from the device
    // entry, so callers keep entry.windowed and windowed in step first.
    if (windowed) {
        presentParams.BackBufferWidth = static_cast<UINT>(Width(clientRect));
        presentParams.BackBufferHeight = static_cast<UINT>(Height(clientRect));
        presentParams.BackBufferFormat = adapter.desktopMode.Format;
    } else {
        presentParams.BackBufferWidth = mode.width;
        presentParams.BackBufferHeight = mode.height;
        presentParams.BackBufferFormat = mode.format;
    }
    presentParams.BackBufferCount = 1;
    presentParams.MultiSampleType = entry.multiSampleType;
    presentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParams.hDeviceWindow = mainWindow;
    presentParams.Windowed = entry.windowed;
    presentParams.EnableAutoDepthStencil = useDepthBuffer;
    // The mode's depth-stencil format is used in both states; it was matched against the mode's
    // own format.
    presentParams.AutoDepthStencilFormat = mode.depthStencilFormat;
    presentParams.Flags = 0;
    presentParams.FullScreen_RefreshRateInHz = 0;
    presentParams.FullScreen_PresentationInterval = 0;
}

HRESULT WindowDeviceHost::CreateRenderDevice()
{
    DeviceEntry& entry = CurrentDevice();
    const ModeEntry& mode = CurrentMode();

    // The window style and present parameters are set first, because CreateDevice reads
    // presentParams.
    ApplyWindowStyle();
    FillPresentParams();

    HRESULT hr = direct3D->CreateDevice(static_cast<UINT>(currentAdapter), entry.deviceType, focusWindow,
                                        mode.behaviourFlags, &presentParams, &device);
    if (SUCCEEDED(hr)) {
        if (windowed)
            SetWindowPos(mainWindow, HWND_NOTOPMOST, windowRect.left, windowRect.top, Width(windowRect),
                         Height(windowRect), SWP_SHOWWINDOW);
        device->GetDeviceCaps(&deviceCaps);
        behaviourFlags = mode.behaviourFlags;
        IDirect3DSurface8* backBuffer = nullptr;
        if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) && backBuffer) {
            backBuffer->GetDesc(&backBufferDesc);
            backBuffer->Release();
        }
        // Objects are prepared, then built; on any failure the partial work is undone in reverse
        // order and the device is released before the fallback.
        hr = PrepareDeviceObjects();
        if (SUCCEEDED(hr)) hr = BuildDeviceObjects();
        if (SUCCEEDED(hr)) {
            active = TRUE;
            return S_OK;
        }
        ReleaseDeviceObjects();
        DiscardDeviceObjects();
        ReleaseDevicePointer();
    }

    // A failure of a reference device is final, which also ends the recursion below.
    if (entry.deviceType == D3DDEVTYPE_REF) return hr;

    // The hardware device failed: tell the user and go on with the
    // reference rasterizer of adapter 0, if it has one.
    ReportError(hr, REPORT_NOTICE);
    currentAdapter = 0;
    AdapterEntry& first = adapters[0];
    for (UINT d = 0; d < first.deviceCount; ++d) {
        if (first.devices[d].deviceType != D3DDEVTYPE_REF) continue;
        first.currentDevice = d;
        windowed = first.devices[d].windowed;
        break;
    }
    // Retries only if adapter 0 has a reference device; otherwise currentDevice still names a
    // non-reference device and the hardware error is returned.
    if (first.devices[first.currentDevice].deviceType == D3DDEVTYPE_REF) return CreateRenderDevice();
    return hr;
}

HRESULT WindowDeviceHost::ResetRenderDevice()
{
    // Device objects are released before Reset and rebuilt after it, with the back-buffer
    // description refreshed for the new size; they are not discarded.
    HRESULT hr = ReleaseDeviceObjects();
    if (FAILED(hr)) return hr;
    hr = device->Reset(&presentParams);
    if (FAILED(hr)) return hr;
    IDirect3DSurface8* backBuffer = nullptr;
    if (SUCCEEDED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) && backBuffer) {
        backBuffer->GetDesc(&backBufferDesc);
        backBuffer->Release();
    }
    hr = BuildDeviceObjects();
    return FAILED(hr) ? hr : S_OK;
}

HRESULT WindowDeviceHost::FlipWindowedMode()
{
    // Leaving full screen on a device that cannot render windowed needs a different device, so a
    // full recreation is done instead of a reset.
    if (!windowed && !CurrentDevice().canWindow) return FallBackToWindowed();

    // ready stays FALSE until the reset succeeds.
    ready = FALSE;
    windowed = !windowed;
    CurrentDevice().windowed = windowed;
    ApplyWindowStyle();
    FillPresentParams();

    if (FAILED(ResetRenderDevice())) {
        // A failed reset into a window falls back to the full recreation.
        if (windowed) return FallBackToWindowed();
        return E_FAIL;  // stays in the full-screen state, not ready
    }
    if (windowed)
        SetWindowPos(mainWindow, HWND_NOTOPMOST, windowRect.left, windowRect.top, Width(windowRect),
                     Height(windowRect), SWP_SHOWWINDOW);
    ready = TRUE;
    return S_OK;
}

HRESULT WindowDeviceHost::FallBackToWindowed()
{
    // When the current device cannot render in a window, the first one that can, searching
    // adapters in order, becomes current; the result is E_FAIL when none exists.
    if (!CurrentDevice().canWindow) {
        bool found = false;
        for (UINT a = 0; a < adapterCount && !found; ++a) {
            for (UINT d = 0; d < adapters[a].deviceCount && !found; ++d) {
                if (!adapters[a].devices[d].canWindow) continue;
                currentAdapter = static_cast<int>(a);
                adapters[a].currentDevice = d;
                found = true;
            }
        }
        if (!found) return E_FAIL;
    }
    CurrentDevice().windowed = TRUE;
    windowed = TRUE;
    ready = FALSE;

    ReleaseDeviceObjects();
    DiscardDeviceObjects();
    if (ReleaseDevicePointer() > 0) return ReportError(ERR_DEVICE_STILL_REFERENCED, REPORT_FATAL);

    HRESULT hr = CreateRenderDevice();
    if (FAILED(hr)) return ReportError(hr, REPORT_FATAL);
    ready = TRUE;
    return S_OK;
}

HRESULT WindowDeviceHost::DestroyRenderDevice()
{
    active = FALSE;
    ready = FALSE;
    // Objects and the Direct3D interface are released only when a device exists, while
    // ShutdownOnce runs either way.
    if (device != nullptr) {
        ReleaseDeviceObjects();
        DiscardDeviceObjects();
        ReleaseDevicePointer();
        if (direct3D != nullptr) direct3D->Release();
        direct3D = nullptr;
    }
    return ShutdownOnce();
}
