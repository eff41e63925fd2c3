#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include <cstdint>
#include <optional>

#include "platform/display/fonts.h"
#include "platform/display/geometry.h"
#include "platform/display/window_look.h"
#include "platform/runtime/window.h"

namespace platform {

// Where the tooltip of the look stands in window coordinates (it may reach
// outside the window); width 0 while none shows (tooltip_painter.cpp).
PixelRect LayoutTooltip(const Window& window, const FontSet& fonts, const WindowLook& look);
// Paints that tooltip with its top left at the context's origin.
void PaintTooltip(cairo_t* context, const Window& window, const FontSet& fonts,
                  const WindowLook& look);

// When a tooltip shows: once the pointer has rested on a control with a
// tooltip for the desktop's delay; it goes when the pointer leaves the
// control, a mouse button goes down or it has shown for ten times that
// delay, and comes back only after the pointer has left that control. Times
// are in milliseconds of any steady clock.
class TooltipTimer {
 public:
  static constexpr std::uint64_t kDelayMs = 500;  // the desktop's initial tooltip delay
  static constexpr std::uint64_t kShownMs = 10 * kDelayMs;

  // The pointer at x, y over control (0: none), which has a tooltip or not.
  // True when the tooltip shown changed.
  bool PointerAt(Equate control, bool hasTooltip, int x, int y, std::uint64_t now);
  bool PointerLeft();
  bool ButtonDown();
  // Shows the waiting tooltip, or hides the one shown, when its time has
  // come; true when it did.
  bool Elapse(std::uint64_t now);

  std::optional<std::uint64_t> due() const { return due_; }
  Equate shown() const { return shown_; }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  Equate over_ = 0;
  bool dismissed_ = false;
  std::optional<std::uint64_t> due_;
  Equate shown_ = 0;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace platform
