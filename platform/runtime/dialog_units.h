#pragma once

namespace platform {

// The size of the dialog base units of a window's font in pixels: a
// horizontal dialog unit is a quarter of x, a vertical one an eighth of y.
struct DialogBaseUnits {
  int x = 7;
  int y = 15;
};

// a × b / c with the exact product, rounded half away from zero, as the
// desktop converts between dialog units and pixels. Rounding both ways
// keeps a position stable when it goes to pixels and back.
constexpr int MulDiv(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

constexpr int UnitsToPixelsX(int units, const DialogBaseUnits& base) {
  return MulDiv(units, base.x, 4);
}
constexpr int UnitsToPixelsY(int units, const DialogBaseUnits& base) {
  return MulDiv(units, base.y, 8);
}
constexpr int PixelsToUnitsX(int pixels, const DialogBaseUnits& base) {
  return MulDiv(pixels, 4, base.x);
}
constexpr int PixelsToUnitsY(int pixels, const DialogBaseUnits& base) {
  return MulDiv(pixels, 8, base.y);
}

}  // namespace platform
