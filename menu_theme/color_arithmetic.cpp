/*
 * Converts colours between RGB and HSV and blends two colours by a percentage. RgbToHsv finds the
 * largest component and leaves the whole-number arithmetic to HueFromMax. In the other direction
 * both evaluations go through HsvToRgbWith, which settles greys, splits the result of HueSixths
 * into sector and fraction, has three products computed and lets PackSector place them. HsvToRgb
 * picks its evaluation at compile time. SystemColor and BlendColor look system colours up again at
 * each call.
 */
#include "menu_theme/color_arithmetic.h"

#include <array>
#include <cmath>
#include <limits>

#include "menu_theme/menu_theme_variations.h"
#include "platform/os/system_colors.h"

namespace menu_theme {
namespace {

using platform::BlueOf;
using platform::GreenOf;
using platform::MakeColor;
using platform::RedOf;

// A 64-bit significand marks the x87 extended format; a long double of any other precision selects
// the exact evaluation.
constexpr bool kLongDoubleIsExtended = std::numeric_limits<long double>::digits == 64;

// Exact whole-number rounding of numerator / denominator (denominator > 0).
int RoundHalfUp(int numerator, int denominator) {
  // Adds half the denominator before dividing, with everything doubled to stay whole: 5 / 2
  // becomes (10 + 2) / 4 = 3. The numerator must not be negative, because C++ division truncates
  // toward zero.
  return (2 * numerator + denominator) / (2 * denominator);
}

int RoundHalfAwayFromZero(int numerator, int denominator) {
  // Rounds the magnitude and puts the sign back, so -5 / 2 gives -3, the mirror image of 5 / 2.
  const int magnitude = RoundHalfUp(numerator < 0 ? -numerator : numerator, denominator);
  return numerator < 0 ? -magnitude : magnitude;
}

// A product truncated toward zero to a signed 16-bit number, of which the
// component is the low eight bits.
std::uint8_t ComponentOf(long long truncatedProduct) {
  // With a saturation up to 100 the products already lie within 0 to 255. Above 100 they can turn
  // negative and wrap: -3 becomes 253.
  return static_cast<std::uint8_t>(
      static_cast<std::uint16_t>(static_cast<std::int16_t>(truncatedProduct)));
}

struct Products {
  std::uint8_t p, q, t;
};

ColorValue PackSector(int sector, std::uint8_t v, const Products& x) {
  switch (sector) {
    case 0:
    // Hues 360 to 419 land in sector 6 and are placed as in sector 0; from 420 on the default
    // gives black.
    case 6:
      return MakeColor(v, x.t, x.p);
    case 1:
      return MakeColor(x.q, v, x.p);
    case 2:
      return MakeColor(x.p, v, x.t);
    case 3:
      return MakeColor(x.p, x.q, v);
    case 4:
      return MakeColor(x.t, x.p, v);
    case 5:
      return MakeColor(v, x.p, x.q);
    default:
      return MakeColor(0, 0, 0);
  }
}

bool IsGrey(Hue hue, std::uint8_t saturation, std::uint8_t value) {
  return hue < 0 || value == 0 || saturation == 0;
}

Products ExtendedProducts(long double s, long double f, long double v) {
  // The long double literals and parameters keep each step in that type; narrowing an intermediate
  // to double could change which whole number the truncation reaches.
  const long double p = (1.0L - s) * v;
  const long double q = (1.0L - s * f) * v;
  const long double t = (1.0L - s * (1.0L - f)) * v;
  return {ComponentOf(static_cast<long long>(p)), ComponentOf(static_cast<long long>(q)),
          ComponentOf(static_cast<long long>(t))};
}

__extension__ typedef __int128 Int128;

// A finite double as mantissa × 2^-shift with a whole mantissa.
struct Dyadic {
  long long mantissa;
  int shift;
};

Dyadic ToDyadic(double x) {
  if (x == 0.0) return {0, 0};
  int exponent = 0;
  const double fraction = std::frexp(x, &exponent);  // x = fraction × 2^exponent
  // A double has 53 significant bits, so scaling the fraction by 2^53 gives a whole number without
  // loss.
  long long mantissa = static_cast<long long>(std::ldexp(fraction, 53));
  int shift = 53 - exponent;
  // Dropping factors of two keeps the shifts, and so the later products, small: 0.75 ends as
  // mantissa 3 and shift 2.
  while (mantissa != 0 && mantissa % 2 == 0 && shift > 0) {
    mantissa /= 2;
    --shift;
  }
  return {mantissa, shift};
}

// (numerator / 2^shift) truncated toward zero.
long long TruncateDyadic(Int128 numerator, int shift) {
  const Int128 denominator = Int128{1} << shift;
  return static_cast<long long>(numerator / denominator);
}

// The products of the extended evaluation computed exactly from the same
// doubles: with S = s / 2^a and f = g / 2^b every product is a whole number
// over 2^(a+b), which fits in 128 bits for all byte saturations and values.
Products ExactProducts(double saturation, double fraction, std::uint8_t value) {
  const Dyadic s = ToDyadic(saturation);
  const Dyadic f = ToDyadic(fraction);
  const Int128 v = value;
  // The smallest nonzero inputs need the largest shifts: at most 59 for a saturation of 0.01 and
  // 58 for a fraction of 1/60. With eight bits for the value, that stays within the signed 128-bit
  // range.
  const int shift = s.shift + f.shift;
  const Int128 one = Int128{1} << shift;
  const Int128 sf = Int128{s.mantissa} * f.mantissa;                                // S×f
  const Int128 sNotF = Int128{s.mantissa} * ((Int128{1} << f.shift) - f.mantissa);  // S×(1-f)
  const Int128 p = ((Int128{1} << s.shift) - s.mantissa) * v;
  // p does not depend on the fraction, so its denominator is 2^a alone; the other two are over
  // 2^(a+b).
  return {ComponentOf(TruncateDyadic(p, s.shift)),
          ComponentOf(TruncateDyadic((one - sf) * v, shift)),
          ComponentOf(TruncateDyadic((one - sNotF) * v, shift))};
}

template <typename ProductsOf>
ColorValue HsvToRgbWith(Hue hue, std::uint8_t saturation, std::uint8_t value, ProductsOf products) {
  // This test must come first: it keeps negative hues away from the sector split, which has no
  // case for them.
  if (IsGrey(hue, saturation, value)) return MakeColor(value, value, value);
  const double h6 = HueSixths(hue);
  const double s = static_cast<double>(saturation) / 100.0;
  const double sector = std::trunc(h6);
  // Hue 90 gives h6 = 1.5, so sector 1 and fraction 0.5. With saturation 100 and value 200, p is 0
  // and q is 100, and the colour is (100, 200, 0).
  const double fraction = h6 - sector;
  return PackSector(static_cast<int>(sector), value, products(s, fraction, value));
}

}  // namespace

ColorValue SystemColor(ColorValue color) {
  if (!platform::HasSystemColorFlag(color)) return color;
  return platform::os::GetSysColor(platform::SystemColorIndex(color));
}

void RgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue, Hue& hue,
              std::uint8_t& saturation, std::uint8_t& value) {
  // Blue must exceed both others to win, and a tie of red and green goes to red. Equal green and
  // blue above red take the green branch, whose term of 60 gives hue 180.
  if (blue > green && blue > red) {
    HueFromMax(blue, red, green, 240, hue, saturation, value);
  } else if (green > red) {
    HueFromMax(green, blue, red, 120, hue, saturation, value);
  } else {
    HueFromMax(red, green, blue, 0, hue, saturation, value);
  }
}

void HueFromMax(std::uint8_t largest, std::uint8_t first, std::uint8_t second, std::uint8_t offset,
                Hue& hue, std::uint8_t& saturation, std::uint8_t& value) {
  value = largest;
  const int smallest = first <= second ? first : second;
  const int delta = largest - smallest;
  // Greys leave here, which also keeps both divisions below from dividing by zero: a nonzero delta
  // means largest is above 0.
  if (delta == 0) {
    saturation = 0;
    hue = 0;
    return;
  }
  saturation = static_cast<std::uint8_t>(RoundHalfUp(delta * 100, largest));
  // For red 200, green 100 and blue 50, delta is 150, the saturation 75 and the term 3000 / 150 =
  // 20. Swapping green and blue gives -20, which wraps to hue 340.
  const int term = RoundHalfAwayFromZero((first - second) * 60, delta);
  int degrees = term + offset;
  if (degrees < 0) degrees += 360;
  hue = static_cast<Hue>(degrees);
}

double HueSixths(Hue hue) {
  // The decimal expansion of h/60, cut toward zero after its sixteenth
  // significant digit, as whole digits and a count of decimal places.
  constexpr int kSignificantDigits = 16;
  static constexpr std::array<double, 23> kPowersOfTen = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const int h = hue < 0 ? -hue : hue;
  std::uint64_t digits = static_cast<std::uint64_t>(h / 60);
  int remainder = h % 60;
  int significant = 0;
  for (std::uint64_t rest = digits; rest != 0; rest /= 10) ++significant;
  std::size_t places = 0;
  // Long division, one decimal digit a turn. Zeros before the first nonzero digit add a place but
  // no significant digit: h = 1 ends with digits 1666666666666666 and 17 places, the most that
  // occur, so the table index stays in range.
  while (remainder != 0 && significant < kSignificantDigits) {
    remainder *= 10;
    digits = digits * 10 + static_cast<std::uint64_t>(remainder / 60);
    remainder %= 60;
    ++places;
    if (digits != 0) ++significant;
  }
  const double sixths = static_cast<double>(digits) / kPowersOfTen[places];
  return hue < 0 ? -sixths : sixths;
}

ColorValue HsvToRgbExtended(Hue hue, std::uint8_t saturation, std::uint8_t value) {
  return HsvToRgbWith(hue, saturation, value,
                      [](double s, double f, std::uint8_t v) { return ExtendedProducts(s, f, v); });
}

ColorValue HsvToRgbExact(Hue hue, std::uint8_t saturation, std::uint8_t value) {
  return HsvToRgbWith(hue, saturation, value, ExactProducts);
}

HsvPrecision HsvPrecisionInUse() {
  return kLongDoubleIsExtended ? HsvPrecision::kExtendedFloat : HsvPrecision::kExactRational;
}

ColorValue HsvToRgb(Hue hue, std::uint8_t saturation, std::uint8_t value) {
  if constexpr (kLongDoubleIsExtended) {
    return HsvToRgbExtended(hue, saturation, value);
  } else {
    return HsvToRgbExact(hue, saturation, value);
  }
}

ColorValue MenuThemeVariations::BlendColor(ColorValue a, ColorValue b, std::uint8_t percent) const {
  // The clamp keeps each blended component between its two ends, so the narrowing to a byte below
  // loses nothing.
  const int p = percent > 100 ? 100 : percent;
  auto resolve = [](ColorValue color) {
    // A flagged colour whose index is out of range is not looked up; its own components are
    // blended.
    const bool isSystemColor = platform::HasSystemColorFlag(color) &&
                               platform::SystemColorIndex(color) < platform::kSystemColorCount;
    return isSystemColor ? platform::os::GetSysColor(platform::SystemColorIndex(color)) : color;
  };
  const ColorValue from = resolve(a);
  const ColorValue to = resolve(b);
  // from + (to - from) × p / 100 lies between the two, so whole-number
  // division drops the fraction exactly.
  auto blend = [p](int x, int y) {
    // Going from 255 to 0 at 10 percent gives (25500 - 2550) / 100 = 229, the half dropped.
    return static_cast<std::uint8_t>((100 * x + (y - x) * p) / 100);
  };
  return MakeColor(blend(RedOf(from), RedOf(to)), blend(GreenOf(from), GreenOf(to)),
                   blend(BlueOf(from), BlueOf(to)));
}

}  // namespace menu_theme
