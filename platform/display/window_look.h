#pragma once

#include "platform/display/display_layer.h"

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
  // The control whose tooltip shows (0: none), and the pointer where it
  // came to rest on it, in window coordinates: the tooltip stands below.
  Equate tooltipControl = 0;
  int tooltipX = 0;
  int tooltipY = 0;
};

}  // namespace platform
