#pragma once

#include "platform/display/display_layer.h"

#include <vector>

#include "platform/display/damage.h"

namespace platform {

// What each SDL window of a platform window shows, so that a repaint
// paints and sends to the screen only what changed: the window itself, its
// popups in their order, its tooltip.
struct SdlFrames {
  PresentedFrame window;
  std::vector<PresentedFrame> popups;
  PresentedFrame tooltip;

  // The screen lost the pictures (an expose) that the surfaces still
  // hold: the next repaint sends them all.
  void Resend() {
    window.Resend();
    for (PresentedFrame& popup : popups) popup.Resend();
    tooltip.Resend();
  }
};

}  // namespace platform
