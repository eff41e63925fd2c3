#pragma once

#include "platform/display/display_layer.h"

#include <optional>

#include "platform/display/button_tracker.h"
#include "platform/display/text_field.h"
#include "platform/runtime/display.h"

namespace platform {

// The pointer and the keyboard in a window's client area, shared out
// between its buttons and its text controls the same way on every display.
// The menus, when they track, come first and are the caller's.
struct ClientInput {
  ButtonTracker& buttons;
  TextFieldTracker& texts;
  const Window& window;

  ButtonInput PointerMoved(int x, int y);
  // clicks: 2 or more for the second press of a double-click.
  ButtonInput PointerPressed(int x, int y, int clicks);
  ButtonInput PointerReleased(int x, int y);
  // Ctrl+X, Ctrl+C and Ctrl+V (Shift+Delete, Ctrl+Insert and Shift+Insert
  // of old) ask the focused control to cut, copy or paste, whatever it is:
  // the runtime knows which controls carry them out.
  ButtonInput Key(const InputKey& key, const KeyModifiers& modifiers);
};

// What the runtime hears of the buttons' and texts' result, if anything.
std::optional<DisplayInput> ToDisplayInput(const ButtonInput& input);

}  // namespace platform
