#pragma once

#include "platform/os/color_value.h"

namespace platform::os {

// The system colour indexes, named after their standard value names under
// "Control Panel\\Colors".
enum class SysColor : int {
  kScrollbar = 0,
  kBackground = 1,
  kActiveTitle = 2,
  kInactiveTitle = 3,
  kMenu = 4,
  kWindow = 5,
  kWindowFrame = 6,
  kMenuText = 7,
  kWindowText = 8,
  kTitleText = 9,
  kActiveBorder = 10,
  kInactiveBorder = 11,
  kAppWorkspace = 12,
  kHilight = 13,
  kHilightText = 14,
  kButtonFace = 15,
  kButtonShadow = 16,
  kGrayText = 17,
  kButtonText = 18,
  kInactiveTitleText = 19,
  kButtonHilight = 20,
  kButtonDkShadow = 21,
  kButtonLight = 22,
  kInfoText = 23,
  kInfoWindow = 24,
  kButtonAlternateFace = 25,
  kHotTrackingColor = 26,
  kGradientActiveTitle = 27,
  kGradientInactiveTitle = 28,
  kMenuHilight = 29,
  kMenuBar = 30,
};
static_assert(static_cast<int>(SysColor::kMenuBar) + 1 == kSystemColorCount);

constexpr int ToIndex(SysColor color) {
  return static_cast<int>(color);
}

// The value that names a system colour and travels unresolved until it is
// painted (0x80000000 + index).
constexpr ColorValue SystemColorValue(SysColor color) {
  return platform::SystemColorValue(ToIndex(color));
}

// The colour of system colour index now, laid out 0x00BBGGRR: the current
// user's "Control Panel\\Colors" entry of its standard name ("R G B") when the
// hive has a well-formed one, else the platform's default. An index outside 0
// to 30 gives 0.
ColorValue GetSysColor(int index);
inline ColorValue GetSysColor(SysColor color) {
  return GetSysColor(ToIndex(color));
}

// The standard value name of a system colour ("ActiveTitle" for 2), or an
// empty string outside 0 to 30.
const char* SystemColorName(int index);

}  // namespace platform::os
