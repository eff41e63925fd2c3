#pragma once

#include "platform/display/display_layer.h"

#include "platform/os/system_colors.h"

namespace platform {

// Sizes and colours of the list control (list_painter.cpp, list_tracker.cpp),
// in pixels at 96 dpi: a sunken 3-D edge around a white field, one item a
// line, the selected item in the highlight colours.
struct ListMetrics {
  int borderWidth = 2;      // the two rings of the sunken edge
  int itemIndent = 2;       // from the field's left edge to an item's text
  int itemExtraHeight = 1;  // added to the font's line height for one item
  os::SysColor backgroundSystemColor = os::SysColor::kWindow;
  os::SysColor textSystemColor = os::SysColor::kWindowText;
  os::SysColor disabledTextSystemColor = os::SysColor::kGrayText;
  os::SysColor disabledBackgroundSystemColor = os::SysColor::kButtonFace;
  os::SysColor selectedBackgroundSystemColor = os::SysColor::kHilight;
  os::SysColor selectedTextSystemColor = os::SysColor::kHilightText;
  // The sunken edge: the outer ring's top and left, then its bottom and
  // right; likewise the inner ring.
  os::SysColor outerTopLeftSystemColor = os::SysColor::kButtonShadow;
  os::SysColor outerBottomRightSystemColor = os::SysColor::kButtonHilight;
  os::SysColor innerTopLeftSystemColor = os::SysColor::kButtonDkShadow;
  os::SysColor innerBottomRightSystemColor = os::SysColor::kButtonLight;
};

inline constexpr ListMetrics kListMetrics{};

}  // namespace platform
