#pragma once

#include "platform/display/display_layer.h"

#include "platform/display/fonts.h"
#include "platform/display/geometry.h"
#include "platform/runtime/window.h"

namespace platform {

// Where a window's parts stand in pixels: the menu bar across the top, the
// layout's client area below it, controls placed by dialog units of the
// window's font.
struct WindowGeometry {
  int width = 0;          // content: client area width
  int height = 0;         // content: menu bar plus client area
  int menuBarHeight = 0;  // 0 without a menu bar
  DialogBaseUnits base;

  // A rectangle of the layout (dialog units, from the client area's top
  // left) in window coordinates.
  PixelRect FromDialogUnits(const DialogRect& rect) const;
};

WindowGeometry MeasureWindow(const Window& window, const FontSet& fonts);

// The font set of the window's layout font.
const FontSet& FontsOf(const Window& window);

}  // namespace platform
