/*
 * Tracks push buttons under the pointer and Tab movement over buttons and text controls, answering
 * each input with a repaint, a press, a focus request or nothing. Boxes and tab order are recorded
 * at construction; whether a control is disabled is asked of the window each time. Pointer calls
 * pass the button they find to Track, which stores the hot and pressed state and compares it with
 * what was there before.
 */
#include "platform/display/button_tracker.h"

#include <algorithm>
#include <utility>

namespace platform {

ButtonTracker::ButtonTracker(const Window& window, const WindowGeometry& geometry)
    : window_(window) {
  for (const auto& control : window.controls()) {
    const bool button = control->kind() == ControlKind::kButton;
    if (button || control->kind() == ControlKind::kText) focusOrder_.push_back(control->feq());
    if (!button) continue;
    buttons_.push_back({control->feq(), geometry.FromDialogUnits(control->attributes().rect)});
  }
}

std::vector<Equate> ButtonTracker::EnabledFocusOrder() const {
  std::vector<Equate> enabled;
  for (Equate control : focusOrder_) {
    if (!window_.FindControl(control)->disabled()) enabled.push_back(control);
  }
  return enabled;
}

Equate ButtonTracker::ButtonAt(int x, int y) const {
  for (const Box& box : buttons_) {
    if (box.rect.Contains(x, y))
      return window_.FindControl(box.button)->disabled() ? 0 : box.button;
  }
  return 0;
}

ButtonInput ButtonTracker::Track(Equate hot, Equate pressed) {
  // Called before the fields change, so that the comparison below has the earlier value.
  const Equate shownBefore = shownPressed();
  const Equate hotBefore = std::exchange(hot_, hot);
  pressed_ = pressed;
  if (hotBefore == hot_ && shownBefore == shownPressed()) return {};
  return {ButtonInput::Kind::kRepaint};
}

ButtonInput ButtonTracker::PointerMoved(int x, int y) {
  return Track(ButtonAt(x, y), pressed_);
}

ButtonInput ButtonTracker::PointerLeft() {
  return Track(0, pressed_);
}

ButtonInput ButtonTracker::PointerPressed(int x, int y) {
  const Equate button = ButtonAt(x, y);
  return Track(button, button);
}

ButtonInput ButtonTracker::PointerReleased(int x, int y) {
  const Equate button = ButtonAt(x, y);
  // Kept because Track sets pressed_ to 0; releasing on another button than the one pressed, or on
  // none, is no click.
  const Equate pressed = pressed_;
  const ButtonInput shown = Track(button, 0);
  if (pressed != 0 && pressed == button) return {ButtonInput::Kind::kPress, button};
  return shown;
}

ButtonInput ButtonTracker::Key(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  const std::vector<Equate> order = EnabledFocusOrder();
  const auto focused = std::find(order.begin(), order.end(), window_.focus());
  const Control* focusedControl = window_.FindControl(window_.focus());
  switch (key.code) {
    case Code::kTab: {
      if (order.empty()) return {};
      if (focused == order.end()) {
        return {ButtonInput::Kind::kFocus, modifiers.shift ? order.back() : order.front()};
      }
      const int size = static_cast<int>(order.size());
      // With 4 stops, Shift+Tab from index 0 steps 3 forward to index 3, and Tab from index 3
      // wraps to (3 + 1) % 4 = 0.
      const int step = modifiers.shift ? size - 1 : 1;
      const int index = (static_cast<int>(focused - order.begin()) + step) % size;
      return {ButtonInput::Kind::kFocus, order[static_cast<std::size_t>(index)]};
    }
    case Code::kSpace:
    case Code::kEnter:
      // Being in the enabled order proves that the focused control exists, so this test has to
      // come before focusedControl is used. Enter has no default button to fall back on here.
      if (focused == order.end() || focusedControl->kind() != ControlKind::kButton) return {};
      return {ButtonInput::Kind::kPress, *focused};
    default:
      return {};
  }
}

}  // namespace platform
