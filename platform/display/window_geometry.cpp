#include "platform/display/window_geometry.h"

#include <algorithm>
#include <memory>

#include "platform/display/menu_metrics.h"

namespace platform {
namespace {

// Dialog units to pixels as MulDiv does it: the exact product, rounded
// half away from zero (155 units of a 15-pixel font: 290.625 -> 291).
int MulDiv(int units, int baseUnit, int divisor) {
  const long long product = static_cast<long long>(units) * baseUnit;
  const long long half = divisor / 2;
  const long long rounded = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
  return static_cast<int>(rounded);
}

constexpr int kHorizontalDivisor = 4;  // a horizontal dialog unit is a quarter of x
constexpr int kVerticalDivisor = 8;    // a vertical one an eighth of y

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
  return {MulDiv(rect.x, base.x, kHorizontalDivisor),
          menuBarHeight + MulDiv(rect.y, base.y, kVerticalDivisor),
          MulDiv(rect.width, base.x, kHorizontalDivisor),
          MulDiv(rect.height, base.y, kVerticalDivisor)};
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
  geometry.width = MulDiv(placement.width, geometry.base.x, kHorizontalDivisor);
  geometry.height =
      geometry.menuBarHeight + MulDiv(placement.height, geometry.base.y, kVerticalDivisor);
  return geometry;
}

const FontSet& FontsOf(const Window& window) {
  return FontsOf(window.attributes().fontName, window.attributes().fontPoints);
}

}  // namespace platform
