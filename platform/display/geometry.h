#pragma once

#include "platform/display/display_layer.h"

#include <vector>

#include "platform/runtime/equate.h"

namespace platform {

// A rectangle in pixels. Window coordinates have their origin at the top
// left of the window's content: the menu bar first, the client area of the
// layout below it.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Contains(int px, int py) const {
    return px >= x && py >= y && px < x + width && py < y + height;
  }
  bool operator==(const PixelRect&) const = default;
};

// The smallest rectangle holding both, and the part they share (empty,
// width 0, when they share none).
PixelRect UnionOf(const PixelRect& a, const PixelRect& b);
PixelRect IntersectionOf(const PixelRect& a, const PixelRect& b);

// Where the menus of the bar stand.
struct BarItemBox {
  Equate menu = 0;
  PixelRect rect;
};
struct MenuBarGeometry {
  PixelRect bar;
  std::vector<BarItemBox> items;
};

// An open popup and its entries, in window coordinates (a popup may reach
// outside the window).
struct PopupItemBox {
  Equate item = 0;  // an item, a sub-menu or a separator
  PixelRect rect;
};
struct PopupGeometry {
  Equate menu = 0;
  PixelRect rect;
  std::vector<PopupItemBox> items;
};

}  // namespace platform
