#include "platform/display/window_geometry.h"

#include "platform/display/menu_metrics.h"

namespace platform {

PixelRect WindowGeometry::FromDialogUnits(const DialogRect& rect) const {
  // Position and size are converted each on its own, as a dialog's controls
  // are created from their template.
  return {UnitsToPixelsX(rect.x, base), menuBarHeight + UnitsToPixelsY(rect.y, base),
          UnitsToPixelsX(rect.width, base), UnitsToPixelsY(rect.height, base)};
}

WindowGeometry MeasureWindow(const Window& window, const FontSet& fonts) {
  WindowGeometry geometry;
  geometry.base = fonts.BaseUnits();
  if (window.MenuBar() != nullptr) {
    // The one height that the menu layout also gives its bar.
    geometry.menuBarHeight = kMenuMetrics.BarHeight(fonts.LineHeight());
  }
  // The client area as it stands now (the layout's size until the program
  // assigns another).
  const WindowPlacement& placement = window.placement();
  geometry.width = UnitsToPixelsX(placement.width, geometry.base);
  geometry.height = geometry.menuBarHeight + UnitsToPixelsY(placement.height, geometry.base);
  return geometry;
}

const FontSet& FontsOf(const Window& window) {
  return FontsOf(window.attributes().fontName, window.attributes().fontPoints);
}

}  // namespace platform
