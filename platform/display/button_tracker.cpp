#include "platform/display/button_tracker.h"

#include <algorithm>
#include <utility>

namespace platform {

ButtonTracker::ButtonTracker(const Window& window, const WindowGeometry& geometry)
    : window_(window) {
  for (const auto& control : window.controls()) {
    if (control->kind() != ControlKind::kButton) continue;
    buttons_.push_back({control->feq(), geometry.FromDialogUnits(control->attributes().rect)});
  }
}

std::vector<Equate> ButtonTracker::EnabledButtons() const {
  std::vector<Equate> enabled;
  for (const Box& box : buttons_) {
    if (!window_.FindControl(box.button)->disabled()) enabled.push_back(box.button);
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
  const Equate pressed = pressed_;
  const ButtonInput shown = Track(button, 0);
  if (pressed != 0 && pressed == button) return {ButtonInput::Kind::kPress, button};
  return shown;
}

ButtonInput ButtonTracker::Key(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  const std::vector<Equate> buttons = EnabledButtons();
  const auto focused = std::find(buttons.begin(), buttons.end(), window_.focus());
  switch (key.code) {
    case Code::kTab: {
      if (buttons.empty()) return {};
      if (focused == buttons.end()) {
        return {ButtonInput::Kind::kFocus, modifiers.shift ? buttons.back() : buttons.front()};
      }
      const int size = static_cast<int>(buttons.size());
      const int step = modifiers.shift ? size - 1 : 1;
      const int index = (static_cast<int>(focused - buttons.begin()) + step) % size;
      return {ButtonInput::Kind::kFocus, buttons[static_cast<std::size_t>(index)]};
    }
    case Code::kSpace:
    case Code::kEnter:
      if (focused == buttons.end()) return {};
      return {ButtonInput::Kind::kPress, *focused};
    default:
      return {};
  }
}

}  // namespace platform
