#pragma once

#include "platform/display/display_layer.h"

#include "platform/os/system_colors.h"

#include "platform/display/palette.h"

namespace platform {

// Sizes and colours of the client area's painters (window_painter.cpp) and
// of the window's measurement (window_geometry.cpp), in pixels at 96 dpi.

// The window itself (the menu bar's height is the menu metrics').
struct WindowMetrics {
  // The client area's background when the window's own colour is unset.
  os::SysColor backgroundSystemColor = os::SysColor::kButtonFace;
};

// Push buttons, in both looks.
struct ButtonMetrics {
  int iconSize = 16;
  int iconTextGap = 4;          // between a button's icon and its text
  int leftJustifiedIndent = 4;  // from the left edge to the content of a left-justified button
  int pressedShift = 1;         // the classic look moves the content down and right while pressed
  os::SysColor textSystemColor = os::SysColor::kButtonText;
  os::SysColor disabledTextSystemColor = os::SysColor::kGrayText;
  double disabledIconAlpha = 0.5;  // a disabled button's icon shows through greyed
};

// The visual-styles look of a push button: a rounded one-pixel border around
// a light vertical gradient, one set of colours per state.
struct ThemedButtonState {
  Rgb border;
  Rgb faceTop;
  Rgb faceBottom;
};

// A colour from its 0 to 255 components.
constexpr Rgb RgbBytes(int red, int green, int blue) {
  return {red / 255.0, green / 255.0, blue / 255.0};
}

struct ThemedButtonMetrics {
  double cornerRadius = 3.0;
  int focusInset = 3;  // the dotted focus rectangle, from the button's edge
  ThemedButtonState normal{RgbBytes(112, 112, 112), RgbBytes(242, 242, 242),
                           RgbBytes(207, 207, 207)};
  ThemedButtonState hot{RgbBytes(60, 127, 177), RgbBytes(234, 246, 253), RgbBytes(190, 230, 253)};
  ThemedButtonState pressed{RgbBytes(44, 98, 139), RgbBytes(229, 244, 252),
                            RgbBytes(152, 209, 239)};
  ThemedButtonState focused{RgbBytes(51, 153, 255), RgbBytes(242, 242, 242),
                            RgbBytes(207, 207, 207)};
  // The default button: the focused border with a second, lighter ring
  // inside it.
  ThemedButtonState defaulted{RgbBytes(51, 153, 255), RgbBytes(242, 242, 242),
                              RgbBytes(207, 207, 207)};
  Rgb defaultInnerRing = RgbBytes(160, 208, 250);
  ThemedButtonState disabled{RgbBytes(173, 178, 181), RgbBytes(244, 244, 244),
                             RgbBytes(244, 244, 244)};
};

// The classic look: a raised 3-D edge of two one-pixel rings around the
// face, sunken while pressed.
struct ClassicButtonMetrics {
  os::SysColor faceSystemColor = os::SysColor::kButtonFace;
  // The outer ring's top and left, then its bottom and right; likewise the
  // inner ring.
  os::SysColor highlightSystemColor = os::SysColor::kButtonHilight;
  os::SysColor darkShadowSystemColor = os::SysColor::kButtonDkShadow;
  os::SysColor lightSystemColor = os::SysColor::kButtonLight;
  os::SysColor shadowSystemColor = os::SysColor::kButtonShadow;
  // The default button: a one-pixel frame around the raised edge, which
  // moves one pixel in.
  os::SysColor defaultFrameSystemColor = os::SysColor::kWindowFrame;
  int focusInset = 4;
  int embossOffset = 1;  // disabled text: a highlight copy this far down and right
};

// The text control: a read-only, borderless edit field.
struct TextControlMetrics {
  int horizontalMargin = 1;  // between the box's sides and the text
  os::SysColor textSystemColor = os::SysColor::kWindowText;
  os::SysColor disabledTextSystemColor = os::SysColor::kGrayText;
  // The background of an opaque read-only field, and of an editable one.
  os::SysColor readOnlyBackgroundSystemColor = os::SysColor::kButtonFace;
  os::SysColor editableBackgroundSystemColor = os::SysColor::kWindow;
};

// A tooltip: its text on the tooltip background inside a one-pixel frame,
// standing below the pointer, as far down as the pointer's arrow reaches.
struct TooltipMetrics {
  int border = 1;
  int horizontalPadding = 4;  // between the frame and the text
  int verticalPadding = 2;
  int belowPointer = 20;
  os::SysColor textSystemColor = os::SysColor::kInfoText;  // also the frame
  os::SysColor backgroundSystemColor = os::SysColor::kInfoWindow;
};

// The selection of a focused text control.
struct TextSelectionMetrics {
  os::SysColor backgroundSystemColor = os::SysColor::kHilight;
  os::SysColor textSystemColor = os::SysColor::kHilightText;
  int caretWidth = 1;  // the caret of an empty selection, in the text's colour
};

inline constexpr WindowMetrics kWindowMetrics{};
inline constexpr TooltipMetrics kTooltipMetrics{};
inline constexpr TextSelectionMetrics kTextSelectionMetrics{};
inline constexpr ButtonMetrics kButtonMetrics{};
inline constexpr ThemedButtonMetrics kThemedButtonMetrics{};
inline constexpr ClassicButtonMetrics kClassicButtonMetrics{};
inline constexpr TextControlMetrics kTextControlMetrics{};

}  // namespace platform
