#pragma once

#include "platform/display/geometry.h"
#include "platform/display/menu_track_state.h"
#include "platform/runtime/equate.h"

namespace platform {

// The state of a window that only the display knows, and that changes how
// it is painted.
struct WindowLook {
  bool active = true;         // the window is the active window (else slot 4 text)
  Equate hotControl = 0;      // button under the mouse
  Equate pressedControl = 0;  // button held down
  MenuTrackState menus;
};

}  // namespace platform
