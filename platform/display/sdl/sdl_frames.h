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

  // The screen lost the pictures (an expose): the next repaint sends all.
  void Forget() {
    window.Forget();
    for (PresentedFrame& popup : popups) popup.Forget();
    tooltip.Forget();
  }
};

}  // namespace platform
