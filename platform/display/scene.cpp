/*
 * Measures a window together with its open popups and tooltip, then paints them in that order, so
 * that later parts cover earlier ones. LayoutScene fixes every rectangle in window coordinates,
 * and PaintScene draws from that layout without measuring the window again. RenderScene runs both
 * against a new image, shifted so that parts left of or above the window still fit. Layout and
 * painting should be given the same look, since popups are matched to their menu state by menu.
 */
#include <algorithm>
#include <vector>

#include "platform/display/damage.h"
#include "platform/display/painters.h"
#include "platform/display/tooltip.h"
#include "platform/os/hive_snapshot.h"

namespace platform {
namespace {

// The pointer leads into menus.open and holds only while that vector is unchanged. Null means the
// menu is not open in this look, and PaintScene then skips its popup.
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

void PaintWindowParts(cairo_t* context, const Window& window, const WindowLook& look,
                      const FontSet& fonts, const WindowGeometry& geometry,
                      const MenuBarGeometry& bar) {
  PaintClientArea(context, window, fonts, geometry, look);
  const PixelRect strip{0, 0, geometry.width, geometry.menuBarHeight};
  if (geometry.menuBarHeight == 0 || !MeetsClip(context, strip)) return;
  // The bar keeps to its own strip across the top.
  cairo_save(context);
  cairo_rectangle(context, strip.x, strip.y, strip.width, strip.height);
  cairo_clip(context);
  PaintMenuBar(context, window, fonts, bar, look);
  cairo_restore(context);
}

// Something painted with its top left at rect's, clipped to rect.
template <typename Paint>
void PaintPlaced(cairo_t* context, const PixelRect& rect, Paint paint) {
  // The clip test comes before the translation because rect is still in the caller's coordinates;
  // afterwards the same area starts at 0, 0.
  if (!MeetsClip(context, rect)) return;
  cairo_save(context);
  cairo_translate(context, rect.x, rect.y);
  cairo_rectangle(context, 0, 0, rect.width, rect.height);
  cairo_clip(context);
  paint();
  cairo_restore(context);
}

}  // namespace

void PaintWindow(cairo_t* context, const Window& window, const WindowLook& look,
                 const WindowGeometry& geometry, const MenuBarGeometry& bar) {
  // One frame, one desktop: the hive file is looked at once however many
  // colours the painters resolve.
  const os::HiveSnapshot desktop;
  PaintWindowParts(context, window, look, FontsOf(window), geometry, bar);
}

SceneLayout LayoutScene(const Window& window, const WindowLook& look) {
  const FontSet& fonts = FontsOf(window);
  SceneLayout layout;
  layout.geometry = MeasureWindow(window, fonts);
  layout.bar = LayoutBarOf(window, fonts, layout.geometry);
  if (layout.geometry.menuBarHeight > 0 && look.menus.AnyOpen()) {
    layout.popups = LayoutOpenPopups(window, fonts, layout.bar, look.menus);
  }
  // The bounds start from the window itself, so popups lying wholly inside it leave them
  // unchanged.
  layout.bounds = {0, 0, layout.geometry.width, layout.geometry.height};
  for (const PopupGeometry& popup : layout.popups)
    layout.bounds = UnionOf(layout.bounds, popup.rect);
  layout.tooltip = LayoutTooltip(window, fonts, look);
  // An absent tooltip has width 0 and stays out of the union, so its position cannot stretch the
  // bounds.
  if (layout.tooltip.width > 0) layout.bounds = UnionOf(layout.bounds, layout.tooltip);
  return layout;
}

void PaintScene(cairo_t* context, const Window& window, const WindowLook& look,
                const SceneLayout& layout) {
  const os::HiveSnapshot desktop;
  const FontSet& fonts = FontsOf(window);
  PaintWindowParts(context, window, look, fonts, layout.geometry, layout.bar);
  for (const PopupGeometry& popup : layout.popups) {
    const OpenMenu* state = StateOfPopup(look.menus, popup.menu);
    if (state == nullptr) continue;
    PaintPlaced(context, popup.rect,
                [&] { PaintPopup(context, window, fonts, popup, *state, look); });
  }
  // The tooltip stands above everything else.
  if (layout.tooltip.width > 0) {
    PaintPlaced(context, layout.tooltip, [&] { PaintTooltip(context, window, fonts, look); });
  }
}

Scene RenderScene(const Window& window, const WindowLook& look) {
  // Taken before the layout, so that it lives through both measuring and painting.
  const os::HiveSnapshot desktop;
  const SceneLayout layout = LayoutScene(window, look);
  Scene scene;
  // Empty bounds still give an image of one pixel each way.
  scene.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(layout.bounds.width, 1),
                                             std::max(layout.bounds.height, 1));
  // A popup reaching 40 pixels left of the window makes bounds.x -40 and originX 40, so its left
  // edge lands in image column 0 and the window starts at column 40.
  scene.originX = -layout.bounds.x;
  scene.originY = -layout.bounds.y;
  cairo_t* context = cairo_create(scene.surface);
  cairo_translate(context, scene.originX, scene.originY);
  PaintScene(context, window, look, layout);
  // This releases only the drawing context; the surface goes to the caller.
  cairo_destroy(context);
  return scene;
}

}  // namespace platform
