#include <algorithm>
#include <vector>

#include "platform/display/painters.h"
#include "platform/display/tooltip.h"
#include "platform/os/hive_snapshot.h"

namespace platform {
namespace {

// The smallest rectangle holding both.
PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

const OpenMenu* StateOfPopup(const MenuTrackState& menus, Equate menu) {
  const auto found = std::find_if(menus.open.begin(), menus.open.end(),
                                  [menu](const OpenMenu& open) { return open.menu == menu; });
  return found == menus.open.end() ? nullptr : &*found;
}

MenuBarGeometry LayoutBarOf(const Window& window, const FontSet& fonts,
                            const WindowGeometry& geometry) {
  if (geometry.menuBarHeight == 0) return {};
  return LayoutMenuBar(window, fonts, geometry.width);
}

}  // namespace

void PaintWindow(cairo_t* context, const Window& window, const WindowLook& look) {
  // One frame, one desktop: the hive file is looked at once however many
  // colours the painters resolve.
  const os::HiveSnapshot desktop;
  const FontSet& fonts = FontsOf(window);
  const WindowGeometry geometry = MeasureWindow(window, fonts);
  PaintClientArea(context, window, fonts, geometry, look);
  if (geometry.menuBarHeight == 0) return;
  // The bar keeps to its own strip across the top.
  cairo_save(context);
  cairo_rectangle(context, 0, 0, geometry.width, geometry.menuBarHeight);
  cairo_clip(context);
  PaintMenuBar(context, window, fonts, LayoutBarOf(window, fonts, geometry), look);
  cairo_restore(context);
}

Scene RenderScene(const Window& window, const WindowLook& look) {
  const os::HiveSnapshot desktop;
  const FontSet& fonts = FontsOf(window);
  const WindowGeometry geometry = MeasureWindow(window, fonts);
  std::vector<PopupGeometry> popups;
  if (geometry.menuBarHeight > 0 && look.menus.AnyOpen()) {
    popups = LayoutOpenPopups(window, fonts, LayoutBarOf(window, fonts, geometry), look.menus);
  }
  PixelRect bounds{0, 0, geometry.width, geometry.height};
  for (const PopupGeometry& popup : popups) bounds = Union(bounds, popup.rect);
  const PixelRect tooltip = LayoutTooltip(window, fonts, look);
  if (tooltip.width > 0) bounds = Union(bounds, tooltip);

  Scene scene;
  scene.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(bounds.width, 1),
                                             std::max(bounds.height, 1));
  scene.originX = -bounds.x;
  scene.originY = -bounds.y;
  cairo_t* context = cairo_create(scene.surface);
  cairo_translate(context, scene.originX, scene.originY);
  PaintWindow(context, window, look);
  for (const PopupGeometry& popup : popups) {
    const OpenMenu* state = StateOfPopup(look.menus, popup.menu);
    if (state == nullptr) continue;
    cairo_save(context);
    cairo_translate(context, popup.rect.x, popup.rect.y);
    cairo_rectangle(context, 0, 0, popup.rect.width, popup.rect.height);
    cairo_clip(context);
    PaintPopup(context, window, fonts, popup, *state, look);
    cairo_restore(context);
  }
  // The tooltip stands above everything else.
  if (tooltip.width > 0) {
    cairo_save(context);
    cairo_translate(context, tooltip.x, tooltip.y);
    PaintTooltip(context, window, fonts, look);
    cairo_restore(context);
  }
  cairo_destroy(context);
  return scene;
}

}  // namespace platform
