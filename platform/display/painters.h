#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include <vector>

#include "platform/display/fonts.h"
#include "platform/display/geometry.h"
#include "platform/display/window_geometry.h"
#include "platform/display/window_look.h"
#include "platform/runtime/window.h"

namespace platform {

// The painters. They read only the window model, its menu bar's style
// object and the look; every size they use stands in the metrics structs of
// menu_metrics.h and control_metrics.h.

// Menus (menu_painter.cpp, menu_layout.cpp).
MenuBarGeometry LayoutMenuBar(const Window& window, const FontSet& fonts, int width);
// The popups that the look has open, outermost first, each placed below its
// bar item or beside its parent item.
std::vector<PopupGeometry> LayoutOpenPopups(const Window& window, const FontSet& fonts,
                                            const MenuBarGeometry& bar,
                                            const MenuTrackState& menus);
// The style object of the window's menu bar; null without a menu bar.
MenuStyleObject* MenuBarStyle(const Window& window);
void PaintMenuBar(cairo_t* context, const Window& window, const FontSet& fonts,
                  const MenuBarGeometry& bar, const WindowLook& look);
// Paints one popup with its top left at the context's origin.
void PaintPopup(cairo_t* context, const Window& window, const FontSet& fonts,
                const PopupGeometry& popup, const OpenMenu& state, const WindowLook& look);

// The window's client area: background, buttons, texts (window_painter.cpp).
void PaintClientArea(cairo_t* context, const Window& window, const FontSet& fonts,
                     const WindowGeometry& geometry, const WindowLook& look);

// The whole content of a window (menu bar and client area), origin at the
// content's top left, as measured and laid out by the caller (scene.cpp).
void PaintWindow(cairo_t* context, const Window& window, const WindowLook& look,
                 const WindowGeometry& geometry, const MenuBarGeometry& bar);

// Where everything of a window's scene stands, in window coordinates: the
// window, its open popups, outermost first, and its tooltip (width 0: none),
// and the rectangle that holds them all.
struct SceneLayout {
  WindowGeometry geometry;
  MenuBarGeometry bar;
  std::vector<PopupGeometry> popups;
  PixelRect tooltip;
  PixelRect bounds;
};
SceneLayout LayoutScene(const Window& window, const WindowLook& look);

// The window with its open popups and its tooltip drawn where they stand,
// window coordinates at the context's origin; what lies wholly outside the
// context's clip is skipped.
void PaintScene(cairo_t* context, const Window& window, const WindowLook& look,
                const SceneLayout& layout);

// The scene in a new image surface large enough for all of it; origin
// offset returned so that window coordinates (x, y) are at (x + originX,
// y + originY) in the image.
struct Scene {
  cairo_surface_t* surface = nullptr;  // owned by the caller (cairo_surface_destroy)
  int originX = 0;
  int originY = 0;
};
Scene RenderScene(const Window& window, const WindowLook& look);

}  // namespace platform
