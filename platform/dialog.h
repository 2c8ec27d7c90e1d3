// Modal dialogs: a list of controls (group boxes, labels, drop-down lists,
// radio buttons, sliders, push buttons) and a dialog procedure that
// receives the user's actions as window messages, as a dialog template of
// the original platform would.  The controls are plain data, so a dialog's
// behaviour can be driven without a window; the presenter
// (platform/dialog_imgui.cpp) draws them with Dear ImGui over the paused
// scene and turns clicks into the same messages.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

using INT_PTR = intptr_t;

enum class DialogControlKind {
    GroupBox,     // a frame with a caption
    Label,        // static text
    DropDownList, // a combo box whose items cannot be edited
    RadioButton,  // automatic: checking one clears the others of its group
    Slider,       // a trackbar with tick marks
    PushButton,
};

struct DialogListItem {
    std::string text;
    LPARAM data;  // item data
};

struct DialogControl {
    int id;                  // -1 for frames and labels nobody addresses
    DialogControlKind kind;
    std::string text;        // caption, label or button text
    bool enabled = true;
    bool groupStart = false; // first control of a radio group
    bool isDefault = false;  // the default push button (Enter)
    // Radio buttons
    bool checked = false;
    // Drop-down lists
    std::vector<DialogListItem> items;
    int selected = -1;       // -1 for none
    // Sliders
    int rangeMin = 0, rangeMax = 100, position = 0;
    std::vector<int> ticks;
};

// Notifications in the high word of WM_COMMAND's wParam.
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELENDOK = 9;
constexpr int IDC_STATIC = -1;

constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16); }

struct DialogWindow;
using DialogProc = BOOL (*)(DialogWindow* dialog, UINT message, WPARAM wParam, LPARAM lParam);

// One open dialog: its controls, its procedure and how it ended.
struct DialogWindow {
    std::string caption;
    int width = 0, height = 0;          // dialog units, for the layout
    std::vector<DialogControl> controls;
    DialogProc procedure = nullptr;
    bool ended = false;
    INT_PTR result = 0;                 // the value given to EndDialog
    void* userData = nullptr;           // the procedure's own pointer

    DialogControl* Find(int id);
};

// Ends the dialog; RunModalDialog returns `result`.
void EndDialog(DialogWindow* dialog, INT_PTR result);

// The user's actions, applied to the controls as the platform would and
// then sent to the procedure.  Return the procedure's answer.
BOOL SendInitDialog(DialogWindow* dialog, LPARAM param);
BOOL ClickButton(DialogWindow* dialog, int id);
BOOL ClickRadioButton(DialogWindow* dialog, int id);       // checks it, clears its group
BOOL ChooseListItem(DialogWindow* dialog, int id, int index);
BOOL MoveSlider(DialogWindow* dialog, int id, int position); // clamped to the range

// What a paint of the dialog tells its procedure: each slider sends its
// custom-draw notification (WM_NOTIFY, wParam = the slider's id), so the
// procedure can write the slider's label.
void PaintDialog(DialogWindow* dialog);

// Runs the dialog modally over `owner`: sends WM_INITDIALOG with `param`,
// then presents it until the procedure calls EndDialog.  Returns the
// EndDialog value, or -1 when the dialog cannot be shown.
INT_PTR RunModalDialog(HWND owner, DialogWindow* dialog, LPARAM param);

// Tests answer dialogs without a window: the hook receives the dialog after
// WM_INITDIALOG, acts on it through the functions above and returns; the
// result is then the EndDialog value (or IDCANCEL if it never ended).
using DialogHook = void (*)(DialogWindow* dialog);
void SetDialogHook(DialogHook hook);
