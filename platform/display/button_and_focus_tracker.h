#pragma once

#include "platform/display/display_layer.h"

#include <vector>

#include "platform/display/geometry.h"
#include "platform/display/input_key.h"
#include "platform/display/window_geometry.h"
#include "platform/runtime/window.h"

namespace platform {

// What a pointer or key did to the controls of the window's client area
// (its buttons, text controls and focus), as their trackers report it.
struct ControlInput {
  enum class Kind {
    kNothing,
    kRepaint,      // what a control shows changed (hot or pressed button, selection)
    kPress,        // control was pressed and released (clicked, Space, Enter)
    kFocus,        // the focus is to move to control (Tab, Shift+Tab)
    kEditRequest,  // action (cut, copy or paste) is asked of control
  };
  Kind kind = Kind::kNothing;
  Equate control = 0;
  StandardAction action = StandardAction::kNone;

  bool operator==(const ControlInput&) const = default;
};

// The desktop's dialog keys. Enter presses the focused button, else the
// window's default button; 0 when there is neither, or it is disabled.
Equate EnterButton(const Window& window);
// Escape presses the window's cancel button (0: it has none, or that is
// disabled).
Equate EscapeButton(const Window& window);
// The button drawn with the default border: the one Enter presses, in a
// window that has a default button; 0 in a window without one.
Equate DefaultLookButton(const Window& window);

// The push buttons of a window under the pointer and the keyboard, and the
// keyboard focus over every kind of control: the button under the pointer
// is hot, a press holds it down while the pointer stays on it, and
// releasing it there clicks it. Tab and Shift+Tab move the focus over the
// enabled buttons, text controls and lists in layout order; Space clicks
// the focused button, Enter the button EnterButton names and Escape the
// window's cancel button. Disabled controls take no part.
class ButtonAndFocusTracker {
 public:
  ButtonAndFocusTracker(const Window& window, const WindowGeometry& geometry);

  // The button shown hot, and the one shown held down (0: none).
  Equate hot() const { return hot_; }
  Equate shownPressed() const { return pressed_ != 0 && hot_ == pressed_ ? pressed_ : 0; }

  ControlInput PointerMoved(int x, int y);
  ControlInput PointerPressed(int x, int y);
  ControlInput PointerReleased(int x, int y);
  ControlInput Key(const InputKey& key, const KeyModifiers& modifiers);
  // The pointer left the window.
  ControlInput PointerLeft();

 private:
  struct Box {
    Equate button = 0;
    PixelRect rect;
  };
  Equate ButtonAt(int x, int y) const;
  std::vector<Equate> EnabledFocusOrder() const;
  ControlInput Track(Equate hot, Equate pressed);

  const Window& window_;
  std::vector<Box> buttons_;        // in layout order
  std::vector<Equate> focusOrder_;  // buttons, texts and lists, in layout order
  Equate hot_ = 0;
  Equate pressed_ = 0;  // where the button went down, until it comes up
};

}  // namespace platform
