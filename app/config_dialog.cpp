/*
 * Builds and drives the settings dialog: MakeConfigDialog lays out the controls, and
 * ConfigDialogProc handles initialisation, combo and radio commands, and slider notifications. The
 * working choices live in the file-level selection, which InitDialog seeds from the host's current
 * adapter, device and mode. SelectionChanged updates the selection from a combo, RefillControls
 * rebuilds every list and radio from it after each command, and AcceptDialog copies it back into
 * the host and writes the record. Slider moves go straight into host.config through ApplySlider.
 * ShowConfigDialog puts the host into a window first and recreates the device after OK.
 */
#include "app/config_dialog.h"

#include <cmath>
#include <cstdio>

#include "core/result_codes.h"
#include "app/window_device_host.h"

namespace {

// Dialog 143's size in dialog units.
constexpr int kDialogWidth = 242;
constexpr int kDialogHeight = 309;

// Sections to metres on the draw-distance label (1000 / 110).
constexpr float kMetresPerSection = 9.090909f;

struct SliderSpec {
    int id;
    int rangeMin, rangeMax;
    int ticks[5];
    int tickCount;
};
// Each row gives a slider's range and tick positions; tickCount says how many of the five tick
// slots are filled, so the unused slots stay zero and are never copied to the slider.
const SliderSpec kSliders[] = {
    // gamma: factors 0.5, 0.75, 1, 2, 3
    {IDC_GAMMA_SLIDER, kGammaLevelMin, kGammaLevelMax, {-250, -104, 0, 250, 396}, 5},
    {IDC_DRAW_DISTANCE_SLIDER, MIN_DRAW_DISTANCE_SETTING, MAX_DRAW_DISTANCE, {66, 77, 88, 99}, 4},
    {IDC_SMOKE_SLIDER, kSmokeParticlesMin, kSmokeParticlesMax, {200, 300, 400}, 3},
    {IDC_VAPOUR_SLIDER, kVapourParticlesMin, kVapourParticlesMax, {40, 60, 80}, 3},
};

// The multisample types offered, in list order (1 is not a type).
const int kMultiSampleChoices[] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// State alive while the dialog is open.
struct DialogSelection {
    WindowDeviceHost* host;
    UINT adapter;
    UINT device;
    UINT mode;
    BOOL windowed;
    int multiSampleType;
};
// There is a single shared instance, so only one configuration dialog can be served at a time;
// every helper below reads it instead of taking it as a parameter.
DialogSelection selection;

// This gives the depth shown in the mode list: the two 32-bit formats and R8G8B8 show 32, and
// every other format shows 16.
int BitDepth(D3DFORMAT format)
{
    return (format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8 || format == D3DFMT_R8G8B8) ? 32 : 16;
}

DialogControl MakeControl(int id, DialogControlKind kind, const char* text)
{
    DialogControl control;
    control.id = id;
    control.kind = kind;
    control.text = text;
    return control;
}

void SetLabel(DialogWindow* dialog, int id, const std::string& text)
{
    if (DialogControl* label = dialog->Find(id)) label->text = text;
}

// Writes the slider's label and stores its position in the settings.
void ApplySlider(DialogWindow* dialog, int id)
{
    DialogControl* slider = dialog->Find(id);
    if (slider == nullptr) return;
    ConfigRecord& config = selection.host->config;
    const int position = slider->position;
    // The label and host.config change as the slider moves, before OK or Cancel is pressed; only
    // AcceptDialog writes the record to the file.
    switch (id) {
    case IDC_GAMMA_SLIDER:
        SetLabel(dialog, IDC_GAMMA_LABEL, GammaLabelText(position));
        config.gammaLevel = position;
        break;
    case IDC_DRAW_DISTANCE_SLIDER:
        SetLabel(dialog, IDC_DRAW_DISTANCE_LABEL, DrawDistanceLabelText(position));
        config.drawDistance = position;
        break;
    case IDC_SMOKE_SLIDER:
        SetLabel(dialog, IDC_SMOKE_LABEL, SmokeLabelText(position));
        config.smokeParticles = position;
        break;
    case IDC_VAPOUR_SLIDER:
        SetLabel(dialog, IDC_VAPOUR_LABEL, VapourLabelText(position));
        config.vapourParticles = position;
        break;
    default:
        break;
    }
}

// Rebuilds all four lists from selection, using the adapter, device and mode indices both as item
// data and as list positions, so a list's selected index equals the index it stands for. It
// dereferences each Find result, so it needs the controls that MakeConfigDialog creates.
void RefillControls(DialogWindow* dialog)
{
    WindowDeviceHost& host = *selection.host;
    DialogControl* adapterList = dialog->Find(IDC_ADAPTER_COMBO);
    DialogControl* deviceList = dialog->Find(IDC_DEVICE_COMBO);
    DialogControl* modeList = dialog->Find(IDC_MODE_COMBO);
    DialogControl* multiSampleList = dialog->Find(IDC_MULTISAMPLE_COMBO);
    adapterList->items.clear();
    deviceList->items.clear();
    modeList->items.clear();
    multiSampleList->items.clear();
    adapterList->selected = deviceList->selected = modeList->selected = multiSampleList->selected = -1;

    for (UINT a = 0; a < host.adapterCount; ++a) {
        adapterList->items.push_back({host.adapters[a].identifier.Description, static_cast<LPARAM>(a)});
        if (a == selection.adapter) adapterList->selected = static_cast<int>(a);
    }
    const AdapterEntry& adapter = host.adapters[selection.adapter];
    for (UINT d = 0; d < adapter.deviceCount; ++d) {
        deviceList->items.push_back({adapter.devices[d].name, static_cast<LPARAM>(d)});
        if (d == selection.device) deviceList->selected = static_cast<int>(d);
    }
    const DeviceEntry& entry = adapter.devices[selection.device];
    for (UINT m = 0; m < entry.modeCount; ++m) {
        const ModeEntry& mode = entry.modes[m];
        char text[64];
        std::snprintf(text, sizeof text, "%ld x %ld x %ld", static_cast<long>(mode.width),
                      static_cast<long>(mode.height), static_cast<long>(BitDepth(mode.format)));
        modeList->items.push_back({text, static_cast<LPARAM>(m)});
        if (m == selection.mode) modeList->selected = static_cast<int>(m);
    }

    // In a window the back buffer takes the desktop format, so antialiasing is checked against
    // that format; in full screen it is checked against the chosen mode's format.
    const D3DFORMAT surfaceFormat = selection.windowed ? adapter.desktopMode.Format : entry.modes[selection.mode].format;
    for (int type : kMultiSampleChoices) {
        if (FAILED(host.direct3D->CheckDeviceMultiSampleType(selection.adapter, entry.deviceType, surfaceFormat,
                                                             selection.windowed,
                                                             static_cast<D3DMULTISAMPLE_TYPE>(type))))
            continue;
        char text[32];
        if (type == 0)
            std::snprintf(text, sizeof text, "none");
        else
            std::snprintf(text, sizeof text, "%d samples", type);
        multiSampleList->items.push_back({text, static_cast<LPARAM>(type)});
        // The types run upward with 0 first, so none is selected as a fallback and a later entry
        // equal to the stored type replaces it. With stored type 4 and supported types 0, 2 and 4,
        // the third item is selected; with an unsupported stored 8, none stays selected.
        if (type == 0 || type == selection.multiSampleType)
            multiSampleList->selected = static_cast<int>(multiSampleList->items.size()) - 1;
    }
    // The list's choice is written back, so an unsupported stored type becomes 0 before OK can
    // save it.
    if (multiSampleList->selected >= 0)
        selection.multiSampleType = static_cast<int>(multiSampleList->items[multiSampleList->selected].data);
    // A list holding only none offers no choice and is disabled.
    multiSampleList->enabled = multiSampleList->items.size() > 1;

    DialogControl* windowedRadio = dialog->Find(IDC_WINDOWED_RADIO);
    DialogControl* fullScreenRadio = dialog->Find(IDC_FULLSCREEN_RADIO);
    // Window mode is offered only for a device that can render windowed, and the mode list is
    // usable only for full screen.
    windowedRadio->enabled = entry.canWindow != FALSE;
    windowedRadio->checked = selection.windowed != FALSE;
    fullScreenRadio->checked = !selection.windowed;
    modeList->enabled = !selection.windowed;
}

// Seeds selection from the host's current choices, then sets each slider's range, ticks and
// position from kSliders and host.config before RefillControls fills the lists.
void InitDialog(DialogWindow* dialog, WindowDeviceHost* host)
{
    selection.host = host;
    selection.adapter = static_cast<UINT>(host->currentAdapter);
    const AdapterEntry& adapter = host->adapters[selection.adapter];
    selection.device = adapter.currentDevice;
    const DeviceEntry& entry = adapter.devices[selection.device];
    selection.mode = entry.currentMode;
    selection.multiSampleType = static_cast<int>(entry.multiSampleType);
    // The dialog opens in a window, offering the way back to full screen.
    selection.windowed = !entry.windowed;

    // The order of positions follows kSliders' rows: gamma, draw distance, smoke, vapour.
    const int positions[] = {host->config.gammaLevel, host->config.drawDistance, host->config.smokeParticles,
                             host->config.vapourParticles};
    for (int s = 0; s < 4; ++s) {
        DialogControl* slider = dialog->Find(kSliders[s].id);
        slider->rangeMin = kSliders[s].rangeMin;
        slider->rangeMax = kSliders[s].rangeMax;
        slider->ticks.assign(kSliders[s].ticks, kSliders[s].ticks + kSliders[s].tickCount);
        slider->position = positions[s];
    }
    RefillControls(dialog);
}

// OK: the working selection becomes the current one and the whole record
// is written.
void AcceptDialog(DialogWindow* dialog)
{
    WindowDeviceHost& host = *selection.host;
    host.currentAdapter = static_cast<int>(selection.adapter);
    AdapterEntry& adapter = host.adapters[selection.adapter];
    adapter.currentDevice = selection.device;
    DeviceEntry& entry = adapter.devices[selection.device];
    entry.currentMode = selection.mode;
    entry.windowed = selection.windowed;
    entry.multiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(selection.multiSampleType);

    // The mode fields always take the selected full-screen mode, even when the window is chosen,
    // so PreselectMode can find that mode again from the record.
    const ModeEntry& mode = entry.modes[selection.mode];
    host.config.marker = kConfigMarker;
    host.config.modeWidth = mode.width;
    host.config.modeHeight = mode.height;
    host.config.modeFormat = static_cast<int32_t>(mode.format);
    host.config.multiSampleType = selection.multiSampleType;
    host.config.windowed = selection.windowed;
    WriteConfigFile(kConfigFileName, host.config);
    EndDialog(dialog, IDOK);
}

// An adapter or device change restores that entry's own stored device, mode and window state. The
// multisample list is filtered by support, so its position is translated through the item's data
// instead.
void SelectionChanged(DialogWindow* dialog, int id)
{
    const WindowDeviceHost& host = *selection.host;
    const DialogControl* list = dialog->Find(id);
    if (list == nullptr || list->selected < 0) return;
    const UINT index = static_cast<UINT>(list->selected);
    switch (id) {
    case IDC_ADAPTER_COMBO: {
        selection.adapter = index;
        const AdapterEntry& adapter = host.adapters[index];
        selection.device = adapter.currentDevice;
        selection.mode = adapter.devices[selection.device].currentMode;
        selection.windowed = adapter.devices[selection.device].windowed;
        break;
    }
    case IDC_DEVICE_COMBO: {
        selection.device = index;
        const DeviceEntry& entry = host.adapters[selection.adapter].devices[index];
        selection.mode = entry.currentMode;
        selection.windowed = entry.windowed;
        break;
    }
    case IDC_MODE_COMBO:
        selection.mode = index;
        break;
    case IDC_MULTISAMPLE_COMBO:
        selection.multiSampleType = static_cast<int>(list->items[index].data);
        break;
    default:
        break;
    }
}

}  // namespace

// The %#.3g format keeps trailing zeros and the decimal point, and trimming the zeros then gives
// 1.00 -> 1., 0.500 -> 0.5, with 2.64 unchanged. Exponent forms are returned whole, since trimming
// would cut zeros from the exponent.
std::string FormatThreeSignificantDigits(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%#.3g", value);  // "1.00", "0.250", "2.64"
    std::string s = text;
    if (s.find('e') != std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

std::string GammaLabelText(int position)
{
    // For example, position -250 gives exponent -0.5, and 4^-0.5 = 0.5 is shown as Factor: 0.5;
    // position 500 gives Factor: 4.
    const float exponent = static_cast<float>(position) / kGammaLevelScale;
    return "Factor: " + FormatThreeSignificantDigits(std::pow(static_cast<double>(kGammaBase), exponent));
}

std::string DrawDistanceLabelText(int position)
{
    // Single precision: 55, 77 and 110 sections read 500, 700 and 1000.
    const int metres = static_cast<int>(static_cast<float>(position) * kMetresPerSection);
    return "Meters: " + std::to_string(metres);
}

std::string SmokeLabelText(int position) { return "Smoke: " + std::to_string(position); }
std::string VapourLabelText(int position) { return "Vapour: " + std::to_string(position); }

DialogWindow MakeConfigDialog()
{
    using K = DialogControlKind;
    DialogWindow dialog;
    dialog.caption = " Configuration";
    dialog.width = kDialogWidth;
    dialog.height = kDialogHeight;
    dialog.procedure = ConfigDialogProc;
    // add returns a reference into controls; it is used only within its own statement, because the
    // next push_back may move the vector's elements.
    auto add = [&](int id, K kind, const char* text) -> DialogControl& {
        dialog.controls.push_back(MakeControl(id, kind, text));
        return dialog.controls.back();
    };
    add(IDC_STATIC, K::GroupBox, " Rendering ");
    add(IDC_STATIC, K::Label, "&Adapter:");
    add(IDC_ADAPTER_COMBO, K::DropDownList, "");
    add(IDC_STATIC, K::Label, "&Device:");
    add(IDC_DEVICE_COMBO, K::DropDownList, "").enabled = false;  // never enabled
    // groupStart begins one group at the full-screen radio and a new one at the mode list, so the
    // two radio buttons act as one pair.
    add(IDC_FULLSCREEN_RADIO, K::RadioButton, "&Full screen mode:").groupStart = true;
    add(IDC_WINDOWED_RADIO, K::RadioButton, "&Windowed mode");
    add(IDC_MODE_COMBO, K::DropDownList, "").groupStart = true;
    add(IDC_STATIC, K::GroupBox, " Antialiasing ");
    add(IDC_STATIC, K::Label, "&Type:");
    add(IDC_MULTISAMPLE_COMBO, K::DropDownList, "");
    add(IDC_STATIC, K::GroupBox, " Full Screen Display Gamma Correction ");
    add(IDC_GAMMA_SLIDER, K::Slider, "Slider1");
    add(IDC_GAMMA_LABEL, K::Label, "Static");
    add(IDC_STATIC, K::GroupBox, " Draw Distance ");
    add(IDC_DRAW_DISTANCE_SLIDER, K::Slider, "Slider1");
    add(IDCANCEL, K::PushButton, "&Cancel");
    add(IDOK, K::PushButton, "OK").isDefault = true;
    add(IDC_DRAW_DISTANCE_LABEL, K::Label, "Static");
    add(IDC_STATIC, K::GroupBox, " Particle System Size ");
    add(IDC_SMOKE_SLIDER, K::Slider, "Slider1");
    add(IDC_SMOKE_LABEL, K::Label, "Static");
    add(IDC_VAPOUR_SLIDER, K::Slider, "Slider1");
    add(IDC_VAPOUR_LABEL, K::Label, "Static");
    return dialog;
}

BOOL ConfigDialogProc(DialogWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog, reinterpret_cast<WindowDeviceHost*>(lParam));
        return TRUE;
    case WM_COMMAND: {
        const DialogControl* fullScreen = dialog->Find(IDC_FULLSCREEN_RADIO);
        // Every command first rereads the full-screen radio into selection, so a radio click needs
        // no case of its own; RefillControls below redraws the dialog with the new state.
        selection.windowed = !fullScreen->checked;
        // The low word is the control id and the high word is the notification code.
        const int id = static_cast<int>(wParam & 0xFFFF);
        const WORD notification = static_cast<WORD>((wParam >> 16) & 0xFFFF);
        if (id == IDOK) {
            AcceptDialog(dialog);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        // Only a confirmed combo choice changes the indices; every other command, radio clicks
        // included, still refills the controls.
        if (notification == CBN_SELENDOK) SelectionChanged(dialog, id);
        RefillControls(dialog);
        return TRUE;
    }
    case WM_NOTIFY:
        // Every notification of a slider, whatever its code.
        ApplySlider(dialog, static_cast<int>(wParam));
        return FALSE;
    default:
        return FALSE;
    }
}

HRESULT WindowDeviceHost::ShowConfigDialog()
{
    // The dialog is shown over a window, so full screen is left first, and a failure of that
    // switch is fatal.
    if (!windowed && FAILED(FlipWindowedMode())) {
        ReportError(ERR_DEVICE_RESET, REPORT_FATAL);
        return E_FAIL;
    }

    DialogWindow dialog = MakeConfigDialog();
    // Any result but OK, Cancel included, leaves the device as it is.
    if (RunModalDialog(mainWindow, &dialog, reinterpret_cast<LPARAM>(this)) != IDOK) return S_OK;

    // OK stored the choice in the device entry. The device is then torn down in order (objects,
    // discarded objects, the pointer) and rebuilt from the new current adapter, device and mode.
    windowed = CurrentDevice().windowed;
    ReleaseDeviceObjects();
    DiscardDeviceObjects();
    // A count above zero means something else still holds the device, which is fatal here.
    if (ReleaseDevicePointer() > 0) return ReportError(ERR_DEVICE_STILL_REFERENCED, REPORT_FATAL);
    HRESULT hr = CreateRenderDevice();
    if (FAILED(hr)) return ReportError(hr, REPORT_FATAL);
    return S_OK;
}
