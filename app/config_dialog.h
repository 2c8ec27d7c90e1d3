// The settings dialog (Alt+C): adapter, device, full-screen mode, window or
// full screen, antialiasing, and four sliders (gamma, draw distance, smoke
// and vapour particles).  Its behaviour is ConfigDialogProc on the
// platform's dialog record; the platform presents it.
#pragma once

#include <string>

#include "platform/dialog.h"

// Control ids of dialog 143.
constexpr int IDD_CONFIG = 143;
constexpr int IDC_DEVICE_COMBO = 1001;
constexpr int IDC_ADAPTER_COMBO = 1003;
constexpr int IDC_MODE_COMBO = 1004;
constexpr int IDC_MULTISAMPLE_COMBO = 1005;
constexpr int IDC_WINDOWED_RADIO = 1008;
constexpr int IDC_FULLSCREEN_RADIO = 1009;
constexpr int IDC_DRAW_DISTANCE_SLIDER = 1010;
constexpr int IDC_DRAW_DISTANCE_LABEL = 1011;
constexpr int IDC_GAMMA_SLIDER = 1012;
constexpr int IDC_GAMMA_LABEL = 1013;
constexpr int IDC_SMOKE_SLIDER = 1015;
constexpr int IDC_SMOKE_LABEL = 1017;
constexpr int IDC_VAPOUR_SLIDER = 1018;
constexpr int IDC_VAPOUR_LABEL = 1019;

// A fresh dialog 143: its controls in resource order, not yet initialised.
DialogWindow MakeConfigDialog();

// The dialog procedure.  WM_INITDIALOG's lParam is the WindowDeviceHost.
BOOL ConfigDialogProc(DialogWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The slider labels: "Factor: 1.", "Meters: 700", "Smoke: 200", "Vapour: 40".
std::string GammaLabelText(int position);
std::string DrawDistanceLabelText(int position);
std::string SmokeLabelText(int position);
std::string VapourLabelText(int position);

// A number with three significant digits, trailing zeros dropped and the
// decimal point kept after a whole number ("1.", "0.25", "2.64").
std::string FormatThreeSignificantDigits(double value);
