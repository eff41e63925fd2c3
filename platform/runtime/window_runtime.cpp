/*
 * Drives a window's event loop between the event queue and the display. Display input is turned
 * into window state changes and queued events, which NextEvent hands out one at a time on later
 * passes. Changes are collected as flags on the window and passed to the display only when the
 * queue is empty, just before waiting for input. Without an active display, the loop ends once the
 * queue is drained.
 */
#include "platform/runtime/window_runtime.h"

#include <functional>
#include <optional>

#include "platform/runtime/display.h"
#include "platform/runtime/events.h"
#include "platform/runtime/standard_actions.h"

namespace platform {
namespace {

// One observer per thread: events taken on another thread are not reported to it.
thread_local std::function<void(const Event&)> eventObserver;

// The whole window, frame included, is centred: its position is that of
// its outer top left corner.
void CentreOnWorkArea(Window& window, Display& display) {
  const ScreenRect area = display.WorkArea();
  const DialogBaseUnits base = display.BaseUnits(window);
  WindowPlacement& placement = window.placement();
  // A position given on both axes is kept; with only one given, just the other is centred below.
  if (placement.x && placement.y) return;
  const FrameExtents frame = display.FrameOf(window);
  if (!placement.x) {
    const int width = UnitsToPixelsX(placement.width, base) + frame.left + frame.right;
    // The arithmetic is in pixels and the result goes back to dialog units. With a work area from
    // 0, 1000 wide, and a window of 300 plus 10 of frame on each side, the left edge is (1000 -
    // 320) / 2 = 340 pixels.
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

// A check item is toggled before its event is posted, so the handler sees the new state. An item
// with a standard action carries that out instead of posting kEventAccepted.
void ChooseMenuItem(Window& window, Equate item) {
  MenuItemControl* control = window.FindMenuItem(item);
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
  ListControl* control = window.FindList(list);
  if (!CanBeChosen(control, ControlKind::kList)) return;
  if (index < 0 || static_cast<std::size_t>(index) >= control->items().size()) return;
  // The focus moves first, so the selected event is queued ahead of the new selection. Choosing
  // the item already selected can still move the focus but reports no new selection.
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
  // Written through placement() rather than SetProperty, so the placement flag stays clear and the
  // display is not told of a change it reported itself.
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
      // Focus reported again for the same control must not post a second selected event.
      if (window.focus() != input.control) SelectControl(window, input.control);
      return;
    case Kind::kCloseBox:
      // Only queues the request; the loop goes on until DefaultProcessing sees the event, so
      // handlers come first.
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
      // For this kind, input.x carries the item index, not a position.
      return SelectListItem(window, input.control, input.x);
    case Kind::kMove: {
      const DialogBaseUnits base = display.BaseUnits(window);
      window.placement().x = PixelsToUnitsX(input.x, base);
      window.placement().y = PixelsToUnitsY(input.y, base);
      return PostEvent(kEventMoved, 0, 0, 0);
    }
    case Kind::kEditRequest:
      // Edit requests count only for the control that has the focus; 0 means no control.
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
  // Both are taken before the test below. Inside the ||, a menu refresh would skip taking the
  // content flag and cause a second repaint later.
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
  // Drops any change recorded before opening, so the first flush does not report it as a move.
  window.TakePlacementChanged();
  PostEvent(kEventOpenWindow, 0, 0, 0);
}

void DisplayWindow(Window& window) {
  if (Display* display = ActiveDisplay()) display->ShowWindow(window);
}

// Posts the event even if the control already has the focus, so callers here compare with focus()
// first. An unknown control leaves the focus alone.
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
    // Tested before the queue: once the loop has ended, events still queued are not handed out
    // here.
    if (window.loopEnded() || !window.IsOpen()) return false;
    if (std::optional<Event> event = TakeQueuedEvent()) {
      SetCurrentEvent(*event);
      // Runs after the event is made current and before the caller's handlers get it.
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
    // Input is never returned directly: what it posts is taken from the queue on the next pass,
    // and input that posts nothing leads to another wait.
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
