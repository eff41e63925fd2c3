#include "platform/runtime/window_runtime.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/runtime/display.h"
#include "platform/runtime/events.h"
#include "platform/runtime/printer_setup_dialog.h"

namespace platform {
namespace {

thread_local std::function<void(const Event&)> eventObserver;

// The whole window, frame included, is centred: its position is that of
// its outer top left corner.
void CentreOnWorkArea(Window& window, Display& display) {
  const ScreenRect area = display.WorkArea();
  const DialogBaseUnits base = display.BaseUnits(window);
  WindowPlacement& placement = window.placement();
  if (placement.x && placement.y) return;
  const FrameExtents frame = display.FrameOf(window);
  if (!placement.x) {
    const int width = UnitsToPixelsX(placement.width, base) + frame.left + frame.right;
    placement.x = PixelsToUnitsX(area.x + (area.width - width) / 2, base);
  }
  if (!placement.y) {
    const int height = UnitsToPixelsY(placement.height, base) + frame.top + frame.bottom;
    placement.y = PixelsToUnitsY(area.y + (area.height - height) / 2, base);
  }
}

bool CanBeChosen(const Control* control, ControlKind kind) {
  return control != nullptr && control->kind() == kind && !control->disabled();
}

bool IsEditAction(StandardAction action) {
  return action == StandardAction::kCut || action == StandardAction::kCopy ||
         action == StandardAction::kPaste;
}

// Whether the control can carry out a cut, copy or paste request: a text
// field copies, and cuts and pastes only when it may be edited; a button
// does none of them.
bool CanCarryOut(const Control* control, StandardAction action) {
  if (control == nullptr || control->kind() != ControlKind::kText) return false;
  return action == StandardAction::kCopy || !control->attributes().readOnly;
}

// The window arrangement actions need an application frame, which no
// window of this platform's programs has.
bool NeedsFrameWindow(StandardAction action) {
  return action == StandardAction::kTile || action == StandardAction::kCascade ||
         action == StandardAction::kArrangeIcons;
}

// Re-evaluated whenever the focus moves: the edit items follow the focused
// control, the arrangement items are disabled.
void UpdateStandardActions(Window& window) {
  const Control* focused = window.FindControl(window.focus());
  for (const auto& control : window.controls()) {
    const StandardAction action = control->attributes().action;
    if (IsEditAction(action)) control->SetDisabled(!CanCarryOut(focused, action));
    if (NeedsFrameWindow(action)) control->SetDisabled(true);
  }
}

// The copy request to a text field: its selection goes to the clipboard.
void Copy(const Control& control) {
  Display* display = ActiveDisplay();
  const Control::Selection& selection = control.selection();
  const std::string text = control.ShownText();
  if (display == nullptr || selection.empty() || selection.start >= text.size()) return;
  display->SetClipboardText(text.substr(selection.start, selection.end - selection.start));
}

// Replaces the selection of an editable text field by text, within the
// fixed length of its variable (blank-filled, the rest cut off).
void ReplaceSelection(Control& control, const std::string& replacement) {
  std::string text = control.ShownText();
  const Control::Selection selection = control.selection();
  const std::size_t start = std::min(selection.start, text.size());
  const std::size_t end = std::min(std::max(selection.end, start), text.size());
  text.replace(start, end - start, replacement);
  const std::span<char> variable = control.variable();
  text.resize(variable.size(), ' ');
  std::copy(text.begin(), text.end(), variable.begin());
  const std::size_t caret = std::min(start + replacement.size(), variable.size());
  control.SetSelection({caret, caret});
}

// A cut, copy or paste request to a control (from the menu, to the focused
// one; from the keyboard, to the one that had the keys): carried out when
// the control can, else nothing happens.
void SendEditRequest(Window& window, Control* control, StandardAction action) {
  if (!IsEditAction(action) || !CanCarryOut(control, action)) return;
  if (action == StandardAction::kCopy) return Copy(*control);
  if (action == StandardAction::kCut) {
    Copy(*control);
    ReplaceSelection(*control, "");
  } else if (ActiveDisplay() != nullptr) {
    ReplaceSelection(*control, ActiveDisplay()->ClipboardText());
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

void ChooseMenuItem(Window& window, Equate item) {
  Control* control = window.FindControl(item);
  if (!CanBeChosen(control, ControlKind::kMenuItem)) return;
  if (control->attributes().checkItem) {
    control->SetChecked(!control->checked());
    window.MarkContentChanged();
  }
  const StandardAction action = control->attributes().action;
  if (action != StandardAction::kNone) {
    CarryOutStandardAction(window, action);
  } else {
    PostEvent(kEventAccepted, item, 0, 0);
  }
}

// A list item chosen: the list takes the focus, and a selection that
// changed is reported to the program.
void SelectListItem(Window& window, Equate list, int index) {
  Control* control = window.FindControl(list);
  if (!CanBeChosen(control, ControlKind::kList)) return;
  if (index < 0 || static_cast<std::size_t>(index) >= control->items().size()) return;
  if (window.focus() != list) SelectControl(window, list);
  if (control->selectedItem() == index) return;
  control->SetSelectedItem(index);
  window.MarkContentChanged();
  PostEvent(kEventNewSelection, list, 0, 0);
}

void PressControl(Window& window, Equate feq) {
  if (!CanBeChosen(window.FindControl(feq), ControlKind::kButton)) return;
  if (window.focus() != feq) SelectControl(window, feq);
  PostEvent(kEventAccepted, feq, 0, 0);
}

// Maximized or given its own size back by the window manager: the position
// stays that of the window's own size.
void SetMaximized(Window& window, bool maximized) {
  window.placement().maximized = maximized;
  window.MarkContentChanged();
  if (!maximized) PostEvent(kEventRestored, 0, 0, 0);
}

void SetMinimized(Window& window, bool minimized) {
  window.placement().minimized = minimized;
  window.MarkContentChanged();
  PostEvent(minimized ? kEventIconized : kEventRestored, 0, 0, 0);
}

// The one place where what the user did becomes the platform's events.
void ApplyInput(Window& window, const DisplayInput& input, const Display& display) {
  using Kind = DisplayInput::Kind;
  switch (input.kind) {
    case Kind::kPressControl:
      return PressControl(window, input.control);
    case Kind::kChooseMenuItem:
      return ChooseMenuItem(window, input.control);
    case Kind::kFocusControl:
      if (window.focus() != input.control) SelectControl(window, input.control);
      return;
    case Kind::kCloseBox:
      return PostEvent(kEventCloseWindow, 0, 0, 0);
    case Kind::kFocusLost:
      return PostEvent(kEventLoseFocus, 0, 0, 0);
    case Kind::kFocusGained:
      return PostEvent(kEventGainFocus, 0, 0, 0);
    case Kind::kMinimize:
      return SetMinimized(window, true);
    case Kind::kRestore:
      return SetMinimized(window, false);
    case Kind::kMaximize:
      return SetMaximized(window, true);
    case Kind::kUnmaximize:
      return SetMaximized(window, false);
    case Kind::kSelectListItem:
      return SelectListItem(window, input.control, input.x);
    case Kind::kMove: {
      const DialogBaseUnits base = display.BaseUnits(window);
      window.placement().x = PixelsToUnitsX(input.x, base);
      window.placement().y = PixelsToUnitsY(input.y, base);
      return PostEvent(kEventMoved, 0, 0, 0);
    }
    case Kind::kEditRequest:
      if (input.control == 0 || input.control != window.focus()) return;
      return SendEditRequest(window, window.FindControl(input.control),
                             static_cast<StandardAction>(input.x));
    case Kind::kEndSession:
      return window.EndLoop();
  }
}

// Hands the display what changed since it was last asked to show the
// window; many menu refreshes become one repaint.
void FlushChanges(Window& window, Display& display) {
  const bool menus = window.TakeMenuRefreshRequests() > 0;
  const bool content = window.TakeContentChanged();
  if (window.TakePlacementChanged()) display.PlacementChanged(window);
  if (menus || content) display.Repaint(window);
}

}  // namespace

void OpenWindowOnDisplay(Window& window) {
  if (window.IsOpen()) return;
  if (Display* display = ActiveDisplay()) CentreOnWorkArea(window, *display);
  window.Open();
  window.TakePlacementChanged();
  PostEvent(kEventOpenWindow, 0, 0, 0);
}

void DisplayWindow(Window& window) {
  if (Display* display = ActiveDisplay()) display->ShowWindow(window);
}

void SelectControl(Window& window, Equate control) {
  if (window.FindControl(control) == nullptr) return;
  window.SetFocus(control);
  UpdateStandardActions(window);
  window.MarkContentChanged();
  PostEvent(kEventSelected, control, 0, 0);
}

bool NextEvent(Window& window) {
  Display* display = ActiveDisplay();
  for (;;) {
    if (window.loopEnded() || !window.IsOpen()) return false;
    if (std::optional<Event> event = TakeQueuedEvent()) {
      SetCurrentEvent(*event);
      if (eventObserver) eventObserver(*event);
      return true;
    }
    if (display == nullptr) {
      window.EndLoop();
      continue;
    }
    // All queued events are handled: the display catches up once, however
    // many changes they made, before waiting for the user.
    FlushChanges(window, *display);
    ApplyInput(window, display->WaitForInput(window), *display);
  }
}

void ObserveEvents(std::function<void(const Event&)> observer) {
  eventObserver = std::move(observer);
}

void DefaultProcessing(Window& window) {
  const EventNumber event = CurrentEvent();
  if (event == kEventCloseWindow || event == kEventCloseDown) window.EndLoop();
}

}  // namespace platform
