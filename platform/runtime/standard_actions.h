#pragma once

#include "platform/runtime/control.h"
#include "platform/runtime/window.h"

namespace platform {

// The desktop's standard actions of menu items, which the platform carries
// out itself instead of sending "EVENT:Accepted", and the cut, copy and paste
// requests they and the keyboard make of a control through the clipboard.

// Re-evaluated whenever the focus moves: the edit items follow the focused
// control, the window arrangement items are disabled.
void UpdateStandardActions(Window& window);

// What the platform does for an item with a standard action.
void CarryOutStandardAction(Window& window, StandardAction action);

// A cut, copy or paste request to a control (from the menu, to the focused
// one; from the keyboard, to the one that had the keys): carried out when
// the control can, else nothing happens. Any other action does nothing.
void SendEditRequest(Window& window, Control* control, StandardAction action);

}  // namespace platform
