#include "platform/runtime/window_runtime.h"

#include <algorithm>
#include <span>
#include <string>

#include "platform/display/display.h"
#include "platform/runtime/events.h"

namespace platform {
namespace {

thread_local std::function<void(const Event&)> eventObserver;

// Dialog units of the window's font to pixels and back.
int ToPixelsX(int units, const DialogBaseUnits& base) {
  return units * base.x / 4;
}
int ToPixelsY(int units, const DialogBaseUnits& base) {
  return units * base.y / 8;
}
int ToUnitsX(int pixels, const DialogBaseUnits& base) {
  return pixels * 4 / base.x;
}
int ToUnitsY(int pixels, const DialogBaseUnits& base) {
  return pixels * 8 / base.y;
}

void CentreOnWorkArea(Window& window, const Display& display) {
  const ScreenRect area = display.WorkArea();
  const DialogBaseUnits base = display.BaseUnits(window);
  WindowPlacement& placement = window.placement();
  if (!placement.x) {
    const int width = ToPixelsX(placement.width, base);
    placement.x = ToUnitsX(area.x + (area.width - width) / 2, base);
  }
  if (!placement.y) {
    const int height = ToPixelsY(placement.height, base);
    placement.y = ToUnitsY(area.y + (area.height - height) / 2, base);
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

// What the platform does for an item with a standard action, in place of
// "EVENT:Accepted". The window list and the arrangement actions have no frame
// window to act on, and the help actions no help file to show: they do
// nothing, as the desktop does for them here.
void CarryOutStandardAction(Window& window, StandardAction action) {
  Control* focused = window.FindControl(window.focus());
  switch (action) {
    case StandardAction::kCloseWindow:
      return PostEvent(kEventCloseWindow, 0, 0, 0);
    case StandardAction::kCopy:
      if (CanCarryOut(focused, action)) Copy(*focused);
      return;
    case StandardAction::kCut:
      if (!CanCarryOut(focused, action)) return;
      Copy(*focused);
      ReplaceSelection(*focused, "");
      return window.MarkContentChanged();
    case StandardAction::kPaste:
      if (!CanCarryOut(focused, action) || ActiveDisplay() == nullptr) return;
      ReplaceSelection(*focused, ActiveDisplay()->ClipboardText());
      return window.MarkContentChanged();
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

void PressControl(Window& window, Equate feq) {
  if (!CanBeChosen(window.FindControl(feq), ControlKind::kButton)) return;
  if (window.focus() != feq) SelectControl(window, feq);
  PostEvent(kEventAccepted, feq, 0, 0);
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
    case Kind::kMove: {
      const DialogBaseUnits base = display.BaseUnits(window);
      window.placement().x = ToUnitsX(input.x, base);
      window.placement().y = ToUnitsY(input.y, base);
      return PostEvent(kEventMoved, 0, 0, 0);
    }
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
  if (const Display* display = ActiveDisplay()) CentreOnWorkArea(window, *display);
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
