#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include "platform/display/damage.h"
#include "platform/display/window_look.h"
#include "platform/runtime/window.h"

namespace platform {

// A window's scene (the window, its open popups and its tooltip) kept on an
// image surface between frames, as the desktop keeps a window's pixels:
// each update repaints only what changed since the last, through the same
// painters as a whole frame.
class SceneFrame {
 public:
  SceneFrame() = default;
  ~SceneFrame();
  SceneFrame(const SceneFrame&) = delete;
  SceneFrame& operator=(const SceneFrame&) = delete;

  // Brings the surface up to the window as it looks now; gives what it
  // repainted, in the surface's pixels.
  Damage Update(const Window& window, const WindowLook& look);

  // The frame; owned by this object, valid until the next update.
  cairo_surface_t* surface() const { return surface_; }
  // Where window coordinates (0, 0) stand in the surface.
  int originX() const { return -bounds_.x; }
  int originY() const { return -bounds_.y; }

 private:
  cairo_surface_t* surface_ = nullptr;
  PixelRect bounds_;  // the scene, in window coordinates
  PresentedFrame presented_;
};

}  // namespace platform
