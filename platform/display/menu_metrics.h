#pragma once

#include "platform/display/display_layer.h"

namespace platform {

// Every size the menu layout and the menu painters use, in pixels.
struct MenuMetrics {
  // The menu bar: items stand left-aligned from the bar's left edge, each as
  // wide as its text plus the padding on both sides.
  int barFirstItemX = 0;
  int barItemPaddingX = 7;  // left and right of a bar item's text
  int barItemPaddingY = 3;  // above and below it: the bar is a line of text plus twice this

  // A popup: a one-pixel border around its entries.
  int popupBorder = 1;
  int popupItemPaddingY = 3;  // above and below an item's text
  int separatorHeight = 7;    // the whole entry of a separator
  int separatorLineWidth = 1;
  int separatorRightInset = 4;  // between the line's right end and the popup's border

  // The check and icon column at the left of every popup: room for a 16-pixel
  // icon with some air around it.
  int checkColumnWidth = 24;
  int iconSize = 16;
  int checkMarkHalfWidth = 4;  // the tick spans twice this across and about as much down
  double checkMarkStroke = 1.5;

  int textGap = 6;            // from the column to an item's text
  int arrowColumnWidth = 22;  // at the right: room for the sub-menu arrow after the text
  int arrowRightMargin = 8;   // between the arrow's tip and the item's right end
  int arrowWidth = 4;         // of the triangle, pointing right
  int arrowHalfHeight = 4;    // the triangle is twice this tall

  int frameWidth = 1;  // the frame of a hot or selected item

  int BarHeight(int lineHeight) const { return lineHeight + 2 * barItemPaddingY; }
  int PopupItemHeight(int lineHeight) const { return lineHeight + 2 * popupItemPaddingY; }
  // Where an item's text starts, from the entry's left edge.
  int TextOffset() const { return checkColumnWidth + textGap; }
};

inline constexpr MenuMetrics kMenuMetrics{};

}  // namespace platform
