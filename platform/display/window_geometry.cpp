#include "platform/display/window_geometry.h"

#include <algorithm>
#include <memory>

#include "platform/display/menu_metrics.h"

namespace platform {
namespace {

bool HasMenuBar(const Window& window) {
  return std::any_of(window.controls().begin(), window.controls().end(),
                     [](const std::unique_ptr<Control>& control) {
                       return control->kind() == ControlKind::kMenuBar;
                     });
}

}  // namespace

PixelRect WindowGeometry::FromDialogUnits(const DialogRect& rect) const {
  // Position and size are converted each on its own, as a dialog's controls
  // are created from their template.
  return {UnitsToPixelsX(rect.x, base), menuBarHeight + UnitsToPixelsY(rect.y, base),
          UnitsToPixelsX(rect.width, base), UnitsToPixelsY(rect.height, base)};
}

WindowGeometry MeasureWindow(const Window& window, const FontSet& fonts) {
  WindowGeometry geometry;
  geometry.base = fonts.BaseUnits();
  if (HasMenuBar(window)) {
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
