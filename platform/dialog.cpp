/*
 * Applies the user's actions to a dialog's controls and passes each one on to the dialog procedure
 * as a window message. Each action looks up its control by id and refuses a missing or disabled
 * control, or one of the wrong kind, before changing anything. The control's state is set before
 * the message is sent, so the procedure reads the new check, selection or position. The stored
 * hook decides whether RunModalDialog presents the dialog or hands it to a test.
 */
#include "platform/dialog.h"

#include <algorithm>

namespace {
// Null means RunModalDialog draws the dialog on screen.
DialogHook dialogHook = nullptr;
}  // namespace

void SetDialogHook(DialogHook hook) { dialogHook = hook; }
DialogHook CurrentDialogHook() { return dialogHook; }

DialogControl* DialogWindow::Find(int id)
{
    // Every unaddressed frame and label shares IDC_STATIC, so that id never names one control.
    if (id == IDC_STATIC) return nullptr;
    for (DialogControl& control : controls) {
        // With duplicate ids, the first control in the list wins.
        if (control.id == id) return &control;
    }
    return nullptr;
}

void EndDialog(DialogWindow* dialog, INT_PTR result)
{
    dialog->ended = true;
    dialog->result = result;
}

BOOL SendInitDialog(DialogWindow* dialog, LPARAM param)
{
    return dialog->procedure(dialog, WM_INITDIALOG, 0, param);
}

BOOL ClickButton(DialogWindow* dialog, int id)
{
    DialogControl* control = dialog->Find(id);
    if (control == nullptr || !control->enabled) return FALSE;
    return dialog->procedure(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

BOOL ClickRadioButton(DialogWindow* dialog, int id)
{
    DialogControl* control = dialog->Find(id);
    if (control == nullptr || !control->enabled || control->kind != DialogControlKind::RadioButton) return FALSE;
    // The group runs from its group-start control to the next one.
    auto self = dialog->controls.begin() + (control - dialog->controls.data());
    auto first = self;
    while (first != dialog->controls.begin() && !first->groupStart) --first;
    for (auto it = first; it != dialog->controls.end(); ++it) {
        if (it != first && it->groupStart) break;
        if (it->kind == DialogControlKind::RadioButton) it->checked = it == self;
    }
    return dialog->procedure(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

BOOL ChooseListItem(DialogWindow* dialog, int id, int index)
{
    DialogControl* control = dialog->Find(id);
    if (control == nullptr || !control->enabled || control->kind != DialogControlKind::DropDownList) return FALSE;
    // An index outside the items leaves the selection unchanged.
    if (index < 0 || index >= static_cast<int>(control->items.size())) return FALSE;
    control->selected = index;
    return dialog->procedure(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELENDOK), 0);
}

BOOL MoveSlider(DialogWindow* dialog, int id, int position)
{
    DialogControl* control = dialog->Find(id);
    if (control == nullptr || !control->enabled || control->kind != DialogControlKind::Slider) return FALSE;
    // With a range of 0..100, a position of 150 is stored as 100.
    control->position = std::clamp(position, control->rangeMin, control->rangeMax);
    return dialog->procedure(dialog, WM_NOTIFY, static_cast<WPARAM>(id), 0);
}

void PaintDialog(DialogWindow* dialog)
{
    for (size_t i = 0; i < dialog->controls.size(); ++i) {
        if (dialog->controls[i].kind != DialogControlKind::Slider) continue;
        dialog->procedure(dialog, WM_NOTIFY, static_cast<WPARAM>(dialog->controls[i].id), 0);
    }
}
