/*
 * Keeps a window's scene on one image surface, describing the new frame, comparing it with the one
 * last presented and painting just the damage, all under one desktop snapshot.
 */
#include "platform/display/headless/scene_frame.h"

#include <algorithm>

#include "platform/display/frame_description.h"
#include "platform/display/painters.h"
#include "platform/os/hive_snapshot.h"

namespace platform {

SceneFrame::~SceneFrame() {
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

Damage SceneFrame::Update(const Window& window, const WindowLook& look) {
  const os::HiveSnapshot desktop;
  const SceneLayout layout = LayoutScene(window, look);
  const int width = std::max(layout.bounds.width, 1);
  const int height = std::max(layout.bounds.height, 1);
  if (surface_ == nullptr || cairo_image_surface_get_width(surface_) != width ||
      cairo_image_surface_get_height(surface_) != height) {
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // A new surface holds none of the earlier pixels, so nothing presented before may count as
    // still there.
    presented_.Forget();
  }
  bounds_ = layout.bounds;
  const Damage damage =
      presented_.Advance(DescribeScene(window, look, layout), {0, 0, width, height});
  cairo_t* context = cairo_create(surface_);
  PaintDamaged(context, damage, [&](cairo_t* clipped) {
    // Moves the scene's top left to the surface's origin: bounds.x of -30 shifts the painting 30
    // pixels right.
    cairo_translate(clipped, -layout.bounds.x, -layout.bounds.y);
    PaintScene(clipped, window, look, layout);
  });
  cairo_destroy(context);
  cairo_surface_flush(surface_);
  return damage;
}

}  // namespace platform
