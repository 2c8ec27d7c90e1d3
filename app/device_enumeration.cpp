// Adapter, device and full-screen mode enumeration: once at start, before
// the main window exists.
#include <cstdlib>
#include <cstring>

#include "core/result_codes.h"
#include "app/window_device_host.h"

namespace {

// Pairs a device type with the name shown in the device list.
struct DeviceTypeName {
    D3DDEVTYPE type;
    const char* name;
};
// Tried in this order on every adapter.
constexpr DeviceTypeName kDeviceTypes[] = {
    {D3DDEVTYPE_HAL, "HAL"},
    {D3DDEVTYPE_REF, "REF"},
};

// Depth-stencil candidates in order of preference, with the most depth and
// stencil bits each offers (a condition on minDepthBits/minStencilBits).
struct DepthStencilCandidate {
    D3DFORMAT format;
    UINT depthBits;   // candidate usable while minDepthBits <= this
    UINT stencilBits; // candidate usable while minStencilBits <= this
};
constexpr DepthStencilCandidate kDepthStencilCandidates[] = {
    {D3DFMT_D16, 16, 0},
    {D3DFMT_D15S1, 15, 1},
    {D3DFMT_D24X8, 24, 0},
    {D3DFMT_D24S8, 24, 8},
    {D3DFMT_D24X4S4, 24, 4},
    {D3DFMT_D32, 32, 0},
};

// Vertex-processing behaviours tried on a device with hardware transform
// and lighting, before software processing.
constexpr DWORD kPureHardwareVertexProcessing = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE; // 0x50

bool IsSixteenBitFormat(D3DFORMAT format)
{
    return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5;
}

// Working data of one adapter's enumeration.
struct FormatChoice {
    D3DFORMAT format;
    // accepted means that the device type, a vertex-processing behaviour and, with a depth buffer,
    // a depth-stencil format were all found for this format.
    bool accepted;
    DWORD behaviourFlags;
    D3DFORMAT depthStencilFormat;
};

// These flags are gathered over the hardware devices of all adapters and are used only to choose
// the notice shown when a reference device ends up selected.
struct HardwareFlags {
    bool found;          // a hardware device exists
    bool hasModes;       // it has a usable mode
    bool canWindow;      // it can render into a window
    bool desktopUsable;  // it is usable on a desktop format
};

}  // namespace

// This is the qsort comparator: format descending, then width and height ascending, so 640 x 480
// comes before 800 x 600 within one format.
int CompareModes(const void* a, const void* b)
{
    const D3DDISPLAYMODE& x = *static_cast<const D3DDISPLAYMODE*>(a);
    const D3DDISPLAYMODE& y = *static_cast<const D3DDISPLAYMODE*>(b);
    // Format descending puts the 16-bit formats (23..25) before the 32-bit ones.
    if (x.Format > y.Format) return -1;
    if (x.Format < y.Format) return 1;
    if (x.Width < y.Width) return -1;
    if (x.Width > y.Width) return 1;
    if (x.Height < y.Height) return -1;
    if (x.Height > y.Height) return 1;
    return 0;
}

// Returns the first candidate that meets the bit minimums, is supported as a depth-stencil surface
// for the format, and matches it as both adapter and render-target format. depthStencilFormat is
// written only on success.
BOOL WindowDeviceHost::PickDepthStencilFormat(UINT adapter, D3DDEVTYPE deviceType, D3DFORMAT format,
                                              D3DFORMAT* depthStencilFormat)
{
    for (const DepthStencilCandidate& candidate : kDepthStencilCandidates) {
        // For example, minDepthBits 16 and minStencilBits 1 skip D16 (no stencil), D15S1 (15 depth
        // bits) and D24X8, so D24S8 is the first that can be chosen.
        if (minDepthBits > candidate.depthBits || minStencilBits > candidate.stencilBits) continue;
        if (FAILED(direct3D->CheckDeviceFormat(adapter, deviceType, format, D3DUSAGE_DEPTHSTENCIL,
                                               D3DRTYPE_SURFACE, candidate.format)))
            continue;
        if (FAILED(direct3D->CheckDepthStencilMatch(adapter, deviceType, format, format, candidate.format)))
            continue;
        *depthStencilFormat = candidate.format;
        return TRUE;
    }
    return FALSE;
}

namespace {

// Chooses the vertex processing for one format on one device; 0 when no
// behaviour is accepted.
DWORD ChooseBehaviour(WindowDeviceHost& host, const D3DCAPS8& caps, D3DFORMAT format)
{
    // Behaviours are tried from most to least hardware work. The pure device is tried only when
    // the caps report it, and software processing is tried last for every device.
    if (caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) {
        if ((caps.DevCaps & D3DDEVCAPS_PUREDEVICE) &&
            SUCCEEDED(host.AcceptDeviceCaps(&caps, kPureHardwareVertexProcessing, format)))
            return kPureHardwareVertexProcessing;
        if (SUCCEEDED(host.AcceptDeviceCaps(&caps, D3DCREATE_HARDWARE_VERTEXPROCESSING, format)))
            return D3DCREATE_HARDWARE_VERTEXPROCESSING;
        if (SUCCEEDED(host.AcceptDeviceCaps(&caps, D3DCREATE_MIXED_VERTEXPROCESSING, format)))
            return D3DCREATE_MIXED_VERTEXPROCESSING;
    }
    if (SUCCEEDED(host.AcceptDeviceCaps(&caps, D3DCREATE_SOFTWARE_VERTEXPROCESSING, format)))
        return D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    return 0;
}

// Preselects the mode "Config" names, else a 640 x 480 mode (16-bit first).
void PreselectMode(DeviceEntry& entry, const ConfigRecord& config)
{
    // Each mode of the configured size becomes current, but only an exact format match also
    // restores the multisample type and stops. Without such a match the search goes on to 640 x
    // 480.
    for (UINT m = 0; m < entry.modeCount; ++m) {
        const ModeEntry& mode = entry.modes[m];
        if (mode.width != config.modeWidth || mode.height != config.modeHeight) continue;
        entry.currentMode = m;
        if (mode.format == static_cast<D3DFORMAT>(config.modeFormat)) {
            entry.multiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(config.multiSampleType);
            return;
        }
    }
    // Returns at the first 16-bit 640 x 480 mode; with none, the last 640 x 480 mode stays
    // current, and with no such mode at all the earlier choice stands.
    for (UINT m = 0; m < entry.modeCount; ++m) {
        const ModeEntry& mode = entry.modes[m];
        if (mode.width != 640 || mode.height != 480) continue;
        entry.currentMode = m;
        if (IsSixteenBitFormat(mode.format)) return;
    }
}

}  // namespace

HRESULT WindowDeviceHost::EnumerateAdapters()
{
    // The flags are collected across all adapters and are not reset per adapter.
    HardwareFlags hal{};

    const UINT adapterTotal = direct3D->GetAdapterCount();
    for (UINT ordinal = 0; ordinal < adapterTotal && adapterCount < kMaxAdapters; ++ordinal) {
        AdapterEntry& adapter = adapters[adapterCount];
        // adapterCount advances only for an adapter with devices, so a rejected adapter's slot is
        // cleared and reused by the next one.
        std::memset(&adapter, 0, sizeof adapter);
        direct3D->GetAdapterIdentifier(ordinal, 0, &adapter.identifier);
        direct3D->GetAdapterDisplayMode(ordinal, &adapter.desktopMode);
        adapter.deviceCount = 0;
        adapter.currentDevice = 0;

        FormatChoice formats[kMaxAdapterFormats] = {};
        int formatCount = 0;
        // Format 0 is always the desktop format, and later checks treat index 0 as the desktop.
        formats[formatCount++].format = adapter.desktopMode.Format;

        D3DDISPLAYMODE candidates[kMaxCandidateModes];
        int candidateCount = 0;
        const UINT modeTotal = direct3D->GetAdapterModeCount(ordinal);
        for (UINT m = 0; m < modeTotal; ++m) {
            D3DDISPLAYMODE mode{};
            direct3D->EnumAdapterModes(ordinal, m, &mode);
            if (mode.Width < kMinModeWidth || mode.Height < kMinModeHeight) continue;
            bool known = false;
            for (int c = 0; c < candidateCount; ++c) {
                if (candidates[c].Width == mode.Width && candidates[c].Height == mode.Height &&
                    candidates[c].Format == mode.Format)
                    known = true;
            }
            // Modes beyond the list's capacity are left out.
            if (!known && candidateCount < kMaxCandidateModes) {
                candidates[candidateCount] = mode;
                // Refresh rates are dropped and duplicates of width, height and format are
                // skipped, so each size and format appears once however many rates the adapter
                // offers.
                candidates[candidateCount].RefreshRate = 0;
                ++candidateCount;
            }
            bool formatKnown = false;
            for (int f = 0; f < formatCount; ++f) formatKnown |= formats[f].format == mode.Format;
            // Formats are collected from every large-enough mode, even modes beyond the candidate
            // list's capacity.
            if (!formatKnown && formatCount < kMaxAdapterFormats) formats[formatCount++].format = mode.Format;
        }
        std::qsort(candidates, candidateCount, sizeof candidates[0], CompareModes);

        for (const DeviceTypeName& type : kDeviceTypes) {
            // As with adapters, a device slot is kept only if it gets modes, so a REF entry may
            // overwrite a HAL slot that got none.
            DeviceEntry& entry = adapter.devices[adapter.deviceCount];
            std::memset(&entry, 0, sizeof entry);
            entry.deviceType = type.type;
            entry.name = type.name;
            direct3D->GetDeviceCaps(ordinal, type.type, &entry.caps);
            const bool isHal = type.type == D3DDEVTYPE_HAL;
            const bool capsCanWindow = (entry.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) != 0;

            for (int f = 0; f < formatCount; ++f) {
                FormatChoice& choice = formats[f];
                choice.accepted = false;
                choice.depthStencilFormat = D3DFMT_UNKNOWN;
                choice.behaviourFlags = 0;
                // FALSE checks the format for full-screen use, with equal display and back-buffer
                // formats.
                if (FAILED(direct3D->CheckDeviceType(ordinal, type.type, choice.format, choice.format, FALSE)))
                    continue;
                if (isHal) {
                    hal.found = true;
                    // hal.found and the window flags are set before the behaviour and depth
                    // checks, so they can be true for a format that is later rejected.
                    if (capsCanWindow) {
                        hal.canWindow = true;
                        if (f == 0) hal.desktopUsable = true;
                    }
                }
                choice.behaviourFlags = ChooseBehaviour(*this, entry.caps, choice.format);
                choice.accepted = choice.behaviourFlags != 0;
                // With useDepthBuffer set, a depth-stencil format is a further condition of
                // acceptance.
                if (choice.accepted && useDepthBuffer &&
                    !PickDepthStencilFormat(ordinal, type.type, choice.format, &choice.depthStencilFormat))
                    choice.accepted = false;
            }

            for (int c = 0; c < candidateCount; ++c) {
                for (int f = 0; f < formatCount; ++f) {
                    const FormatChoice& choice = formats[f];
                    // The formats are distinct, so each candidate adds at most one mode; once
                    // kMaxModesPerDevice is reached, further modes are skipped.
                    if (choice.format != candidates[c].Format || !choice.accepted) continue;
                    if (entry.modeCount >= kMaxModesPerDevice) continue;
                    entry.modes[entry.modeCount++] = ModeEntry{candidates[c].Width, candidates[c].Height,
                                                               choice.format, choice.behaviourFlags,
                                                               choice.depthStencilFormat};
                    if (isHal) hal.hasModes = true;
                }
            }

            PreselectMode(entry, config);

            // Windowing needs the desktop format to be accepted as well as the caps flag, and such
            // a device starts windowed.
            if (formats[0].accepted && capsCanWindow) {
                entry.canWindow = TRUE;
                entry.windowed = TRUE;
            }
            if (entry.modeCount > 0) ++adapter.deviceCount;
        }
        if (adapter.deviceCount > 0) ++adapterCount;
    }

    if (adapterCount == 0) return ERR_NO_DEVICES;

    // The first device that can render in a window becomes current, searching adapters in order
    // and HAL before REF within each; the host then starts windowed.
    for (UINT a = 0; a < adapterCount; ++a) {
        AdapterEntry& adapter = adapters[a];
        for (UINT d = 0; d < adapter.deviceCount; ++d) {
            if (!adapter.devices[d].canWindow) continue;
            adapter.currentDevice = d;
            currentAdapter = static_cast<int>(a);
            windowed = TRUE;
            if (adapter.devices[d].deviceType == D3DDEVTYPE_REF) {
                // The first missing HAL property picks the notice: no HAL at all, then no usable
                // mode, then no window support, then no desktop-format use. With all four present,
                // the remaining reason is ERR_HAL_LACKS_FEATURES_DESKTOP.
                HRESULT reason = !hal.found           ? ERR_NO_HAL
                                 : !hal.hasModes      ? ERR_HAL_LACKS_FEATURES
                                 : !hal.canWindow     ? ERR_HAL_CANNOT_WINDOW
                                 : !hal.desktopUsable ? ERR_HAL_CANNOT_WINDOW_DESKTOP
                                                      : ERR_HAL_LACKS_FEATURES_DESKTOP;
                ReportError(reason, REPORT_NOTICE);
            }
            return S_OK;
        }
    }
    return ERR_NO_WINDOWED_DEVICE;
}
