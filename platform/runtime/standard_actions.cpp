#include "platform/runtime/standard_actions.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/runtime/display.h"
#include "platform/runtime/events.h"
#include "platform/runtime/printer_setup_dialog.h"

namespace platform {
namespace {

bool IsEditAction(StandardAction action) {
  return action == StandardAction::kCut || action == StandardAction::kCopy ||
         action == StandardAction::kPaste;
}

// Whether the control can carry out a cut, copy or paste request: a text
// field copies, and cuts and pastes only when it may be edited; a button
// does none of them.
bool CanCarryOut(const Control* control, StandardAction action) {
  if (AsText(control) == nullptr) return false;
  return action == StandardAction::kCopy || !control->attributes().readOnly;
}

// The window arrangement actions need an application frame, which no
// window of this platform's programs has.
bool NeedsFrameWindow(StandardAction action) {
  return action == StandardAction::kTile || action == StandardAction::kCascade ||
         action == StandardAction::kArrangeIcons;
}

// The copy request to a text field: its selection goes to the clipboard.
void Copy(const TextControl& control) {
  Display* display = ActiveDisplay();
  const TextControl::Selection& selection = control.selection();
  const std::string text = control.ShownText();
  if (display == nullptr || selection.empty() || selection.start >= text.size()) return;
  display->SetClipboardText(text.substr(selection.start, selection.end - selection.start));
}

// Replaces the selection of an editable text field by text, within the
// fixed length of its variable (blank-filled, the rest cut off).
void ReplaceSelection(TextControl& control, const std::string& replacement) {
  std::string text = control.ShownText();
  const TextControl::Selection selection = control.selection();
  const std::size_t start = std::min(selection.start, text.size());
  const std::size_t end = std::min(std::max(selection.end, start), text.size());
  text.replace(start, end - start, replacement);
  const std::span<char> variable = control.variable();
  text.resize(variable.size(), ' ');
  std::copy(text.begin(), text.end(), variable.begin());
  const std::size_t caret = std::min(start + replacement.size(), variable.size());
  control.SetSelection({caret, caret});
}

}  // namespace

void UpdateStandardActions(Window& window) {
  const Control* focused = window.FindControl(window.focus());
  for (const auto& control : window.controls()) {
    const StandardAction action = control->attributes().action;
    if (IsEditAction(action)) control->SetDisabled(!CanCarryOut(focused, action));
    if (NeedsFrameWindow(action)) control->SetDisabled(true);
  }
}

void SendEditRequest(Window& window, Control* control, StandardAction action) {
  if (!IsEditAction(action) || !CanCarryOut(control, action)) return;
  TextControl& text = *AsText(control);
  if (action == StandardAction::kCopy) return Copy(text);
  if (action == StandardAction::kCut) {
    Copy(text);
    ReplaceSelection(text, "");
  } else if (ActiveDisplay() != nullptr) {
    ReplaceSelection(text, ActiveDisplay()->ClipboardText());
  }
  window.MarkContentChanged();
}

// What the platform does for an item with a standard action, in place of
// "EVENT:Accepted". The window list and the arrangement actions have no frame
// window to act on, and the help actions no help file to show: they do
// nothing, as the desktop does for them here.
void CarryOutStandardAction(Window& window, StandardAction action) {
  Control* focused = window.FindControl(window.focus());
  switch (action) {
    case StandardAction::kPrintSetup:
      return RunPrinterSetupDialog(window);
    case StandardAction::kCloseWindow:
      return PostEvent(kEventCloseWindow, 0, 0, 0);
    case StandardAction::kCopy:
    case StandardAction::kCut:
    case StandardAction::kPaste:
      return SendEditRequest(window, focused, action);
    default:
      return;
  }
}

}  // namespace platform
