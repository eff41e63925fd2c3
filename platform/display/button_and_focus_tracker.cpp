/*
 * Turns pointer positions and keys into hot and pressed button state and into requests to press a
 * control or move the focus. The constructor records button boxes in pixels and the tab order
 * once, while the disabled state and the focus are read from the window when needed. Pointer calls
 * go through Track, which stores the state and reports a repaint if the look changed. Key stores
 * nothing: its result is a request, and the window's focus is left as it was.
 */
#include "platform/display/button_and_focus_tracker.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// Buttons, lists and the text fields that show a variable are tab stops; a
// text with words of its own in the layout is a prompt, which the desktop
// passes over as it does a static label.
bool TakesFocus(const Control& control) {
  switch (control.kind()) {
    case ControlKind::kButton:
    case ControlKind::kList:
      return true;
    case ControlKind::kText:
      return control.attributes().text.empty();
    default:
      return false;
  }
}

const Control* FirstButtonWith(const Window& window, bool ControlAttributes::*flag) {
  for (const auto& control : window.controls()) {
    if (control->kind() == ControlKind::kButton && control->attributes().*flag) {
      return control.get();
    }
  }
  return nullptr;
}

Equate IfEnabled(const Control* control) {
  return control == nullptr || control->disabled() ? 0 : control->feq();
}

}  // namespace

Equate EnterButton(const Window& window) {
  const Control* focused = window.FindControl(window.focus());
  // A focused button that is disabled gives 0 here; the default button does not step in for it.
  if (focused != nullptr && focused->kind() == ControlKind::kButton) return IfEnabled(focused);
  return IfEnabled(FirstButtonWith(window, &ControlAttributes::isDefault));
}

Equate EscapeButton(const Window& window) {
  return IfEnabled(FirstButtonWith(window, &ControlAttributes::isCancel));
}

Equate DefaultLookButton(const Window& window) {
  if (FirstButtonWith(window, &ControlAttributes::isDefault) == nullptr) return 0;
  return EnterButton(window);
}

ButtonAndFocusTracker::ButtonAndFocusTracker(const Window& window, const WindowGeometry& geometry)
    : window_(window) {
  for (const auto& control : window.controls()) {
    const bool button = control->kind() == ControlKind::kButton;
    if (TakesFocus(*control)) focusOrder_.push_back(control->feq());
    if (!button) continue;
    buttons_.push_back({control->feq(), geometry.FromDialogUnits(control->attributes().rect)});
  }
}

std::vector<Equate> ButtonAndFocusTracker::EnabledFocusOrder() const {
  std::vector<Equate> enabled;
  for (Equate control : focusOrder_) {
    // Every recorded control must still be in the window, as the pointer is used unchecked.
    if (!window_.FindControl(control)->disabled()) enabled.push_back(control);
  }
  return enabled;
}

Equate ButtonAndFocusTracker::ButtonAt(int x, int y) const {
  for (const Box& box : buttons_) {
    // The first box in layout order that holds the point decides, so a disabled button hides an
    // enabled one that overlaps it.
    if (box.rect.Contains(x, y))
      return window_.FindControl(box.button)->disabled() ? 0 : box.button;
  }
  return 0;
}

ControlInput ButtonAndFocusTracker::Track(Equate hot, Equate pressed) {
  // Read before hot_ and pressed_ change, since shownPressed derives from both. With button 7
  // held, sliding off turns hot and shown pressed from 7 to 0 and asks for a repaint; pressed_
  // stays 7, so sliding back shows it down again.
  const Equate shownBefore = shownPressed();
  const Equate hotBefore = std::exchange(hot_, hot);
  pressed_ = pressed;
  if (hotBefore == hot_ && shownBefore == shownPressed()) return {};
  return {ControlInput::Kind::kRepaint};
}

ControlInput ButtonAndFocusTracker::PointerMoved(int x, int y) {
  return Track(ButtonAt(x, y), pressed_);
}

ControlInput ButtonAndFocusTracker::PointerLeft() {
  return Track(0, pressed_);
}

ControlInput ButtonAndFocusTracker::PointerPressed(int x, int y) {
  const Equate button = ButtonAt(x, y);
  return Track(button, button);
}

ControlInput ButtonAndFocusTracker::PointerReleased(int x, int y) {
  const Equate button = ButtonAt(x, y);
  const Equate pressed = pressed_;
  // Track clears pressed_, hence the copy above. A click needs the same nonzero button at both
  // ends and takes the place of the repaint result.
  const ControlInput shown = Track(button, 0);
  if (pressed != 0 && pressed == button) return {ControlInput::Kind::kPress, button};
  return shown;
}

ControlInput ButtonAndFocusTracker::Key(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  const std::vector<Equate> order = EnabledFocusOrder();
  const auto focused = std::find(order.begin(), order.end(), window_.focus());
  const auto pressIf = [](Equate button) {
    return button == 0 ? ControlInput{} : ControlInput{ControlInput::Kind::kPress, button};
  };
  switch (key.code) {
    case Code::kTab: {
      if (order.empty()) return {};
      // The focus is on nothing, or on a control that is disabled or no tab stop.
      if (focused == order.end()) {
        return {ControlInput::Kind::kFocus, modifiers.shift ? order.back() : order.front()};
      }
      const int size = static_cast<int>(order.size());
      // Stepping back is size - 1 forward, so the remainder never goes negative: of 3 stops,
      // Shift+Tab from index 0 gives (0 + 2) % 3 = 2.
      const int step = modifiers.shift ? size - 1 : 1;
      const int index = (static_cast<int>(focused - order.begin()) + step) % size;
      return {ControlInput::Kind::kFocus, order[static_cast<std::size_t>(index)]};
    }
    case Code::kSpace: {
      const bool button =
          focused != order.end() && window_.FindControl(*focused)->kind() == ControlKind::kButton;
      return pressIf(button ? *focused : 0);
    }
    case Code::kEnter:
      return pressIf(EnterButton(window_));
    case Code::kEscape:
      return pressIf(EscapeButton(window_));
    default:
      return {};
  }
}

}  // namespace platform
