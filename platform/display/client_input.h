#pragma once

#include "platform/display/display_layer.h"

#include <optional>

#include "platform/display/button_and_focus_tracker.h"
#include "platform/display/text_field.h"
#include "platform/runtime/display.h"

namespace platform {

// The pointer and the keyboard in a window's client area, shared out
// between its buttons and its text controls the same way on every display.
// The menus, when they track, come first and are the caller's.
struct ClientInput {
  ButtonAndFocusTracker& buttons;
  TextFieldTracker& texts;
  const Window& window;

  ControlInput PointerMoved(int x, int y);
  // clicks: 2 or more for the second press of a double-click.
  ControlInput PointerPressed(int x, int y, int clicks);
  ControlInput PointerReleased(int x, int y);
  // Ctrl+X, Ctrl+C and Ctrl+V (Shift+Delete, Ctrl+Insert and Shift+Insert
  // of old) ask the focused control to cut, copy or paste, whatever it is:
  // the runtime knows which controls carry them out.
  ControlInput Key(const InputKey& key, const KeyModifiers& modifiers);
};

// What the runtime hears of the buttons' and texts' result, if anything.
std::optional<DisplayInput> ToDisplayInput(const ControlInput& input);

}  // namespace platform
