#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include "platform/display/fonts.h"
#include "platform/display/geometry.h"
#include "platform/runtime/control.h"

namespace platform {

// Where a list control's items stand inside its box (window coordinates).
// The items that fit show one a line from firstVisible on; the list scrolls
// only as far as keeps its selected item in view.
struct ListLayout {
  PixelRect field;  // inside the border
  int itemHeight = 1;
  int firstVisible = 0;
  int visibleCount = 0;

  PixelRect ItemRect(int index) const;
  // The item shown at a point, -1 where none is.
  int ItemAt(int x, int y, int itemCount) const;
};

ListLayout LayoutList(const ListControl& list, const PixelRect& box, const FontSet& fonts);

// Paints a list control into box: its edge, its field and its items, the
// selected one highlighted. While the list has the keyboard focus, a dotted
// focus rectangle stands on the selected item (on the first line when none
// is selected); a disabled list shows none.
void PaintList(cairo_t* context, const ListControl& list, const PixelRect& box,
               const FontSet& fonts, bool focused);

}  // namespace platform
