#pragma once

#include "platform/display/display_layer.h"

#include <vector>

#include "platform/display/geometry.h"
#include "platform/runtime/equate.h"

namespace platform {

// One open popup: the menu it shows and its highlighted item (0: none).
struct OpenMenu {
  Equate menu = 0;
  Equate highlighted = 0;
};

// What the menus of a window show right now. The menu tracker owns and
// changes it; the painters only read it.
struct MenuTrackState {
  Equate hotBarMenu = 0;       // menu of the bar under the mouse, or selected by keyboard
  bool barActive = false;      // the bar has the keyboard (Alt or F10), no popup needed
  std::vector<OpenMenu> open;  // open popups, outermost first; open[0].menu is a menu of the bar
  bool showMnemonics = false;  // underlines shown (after Alt, as the desktop does)
  // The work area of the window's screen in window coordinates: popups are
  // kept inside it. Empty: the popups stand where their parents put them.
  PixelRect screen;

  bool AnyOpen() const { return !open.empty(); }
};

}  // namespace platform
