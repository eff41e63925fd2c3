#pragma once

#include "platform/display/display_layer.h"

namespace platform {

// Sizes and colours of the list control (list_painter.cpp, list_tracker.cpp),
// in pixels at 96 dpi: a sunken 3-D edge around a white field, one item a
// line, the selected item in the highlight colours.
struct ListMetrics {
  int borderWidth = 2;                     // the two rings of the sunken edge
  int itemIndent = 2;                      // from the field's left edge to an item's text
  int itemExtraHeight = 1;                 // added to the font's line height for one item
  int backgroundSystemColor = 5;           // COLOR_WINDOW
  int textSystemColor = 8;                 // COLOR_WINDOWTEXT
  int disabledTextSystemColor = 17;        // COLOR_GRAYTEXT
  int disabledBackgroundSystemColor = 15;  // COLOR_BTNFACE
  int selectedBackgroundSystemColor = 13;  // COLOR_HIGHLIGHT
  int selectedTextSystemColor = 14;        // COLOR_HIGHLIGHTTEXT
  // The sunken edge: the outer ring's top and left, then its bottom and
  // right; likewise the inner ring.
  int outerTopLeftSystemColor = 16;      // COLOR_BTNSHADOW
  int outerBottomRightSystemColor = 20;  // COLOR_BTNHIGHLIGHT
  int innerTopLeftSystemColor = 21;      // COLOR_3DDKSHADOW
  int innerBottomRightSystemColor = 22;  // COLOR_3DLIGHT
};

inline constexpr ListMetrics kListMetrics{};

}  // namespace platform
