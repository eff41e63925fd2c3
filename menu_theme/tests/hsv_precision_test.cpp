/*
 * Pins down the precision of the HSV to RGB conversion, where a fraction just below a whole number
 * decides the last unit of a component. Two evaluations, one in extended floating point and one in
 * exact rational arithmetic, must agree with each other. A separate integer reference, which uses
 * the true h/60, then shows exactly which tone inputs differ because h/60 is cut to sixteen
 * digits. The last test ties the evaluation in use to the long double format of the platform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <tuple>
#include <utility>

#include "menu_theme/color_arithmetic.h"

namespace menu_theme {
namespace {

// One tone without its hue; the tests combine each pair with a whole range of hues.
struct Pair {
  std::uint8_t saturation, value;
};

// The saturation and value pairs that the menu tones pass with the theme hue.
constexpr Pair kTonePairs[] = {{75, 255}, {60, 230}, {65, 255}, {11, 205}, {15, 230},
                               {8, 242},  {5, 252},  {43, 232}, {37, 247}, {13, 255}};

// The components with h/60 and s/100 taken exactly, as a reference that
// shows where the sixteen-digit cut of h/60 changes the result.
ColorValue HsvToRgbOfExactFractions(int hue, int s, int v) {
  // Valid for hues 0 to 359, which give sectors 0 to 5. The reference knows neither the missing
  // hue -1 nor the repeat from 360 on.
  const int sector = hue / 60;
  const int f = hue % 60;  // the fraction is f / 60
  // Multiplying before the single division keeps the fraction exact until the final cut. The
  // largest product, 255 * 6000 = 1,530,000, fits easily in an int.
  const auto p = static_cast<std::uint8_t>(v * (100 - s) / 100);
  const auto q = static_cast<std::uint8_t>(v * (6000 - s * f) / 6000);
  // For hue 28 with 75 and 255 this is 255 * (6000 - 75 * 32) / 6000 = 153 exactly, where the
  // shortened h/60 leads to 152.
  const auto t = static_cast<std::uint8_t>(v * (6000 - s * (60 - f)) / 6000);
  const auto full = static_cast<std::uint8_t>(v);
  switch (sector) {
    case 0:
      return platform::MakeColor(full, t, p);
    case 1:
      return platform::MakeColor(q, full, p);
    case 2:
      return platform::MakeColor(p, full, t);
    case 3:
      return platform::MakeColor(p, q, full);
    case 4:
      return platform::MakeColor(t, p, full);
    default:
      return platform::MakeColor(full, p, q);
  }
}

// The comparisons are exact on purpose, since a difference of one ulp is the subject. Digits are
// cut, not rounded: 100 / 60 ends in 6, where rounding to sixteen digits would end in 7. Leading
// zeros do not count as digits, as hue 1 shows.
TEST(HsvPrecisionTest, HueSixthsIsTheSixteenDigitDecimalOfHOver60) {
  EXPECT_EQ(HueSixths(210), 3.5);
  EXPECT_EQ(HueSixths(0), 0.0);
  EXPECT_EQ(HueSixths(28), std::nextafter(28.0 / 60.0, 0.0)) << "0.4666666666666666 is one ulp low";
  EXPECT_EQ(HueSixths(28), 0.4666666666666666);
  EXPECT_EQ(HueSixths(1), 0.01666666666666666);
  EXPECT_EQ(HueSixths(100), 1.666666666666666);
  EXPECT_EQ(HueSixths(419), 6.983333333333333);
}

TEST(HsvPrecisionTest, BothEvaluationsAgreeOnEveryToneInput) {
  // The range starts at -1, the value for no hue, and runs through 419, the last hue that still
  // repeats the first sector.
  for (int hue = -1; hue <= 419; ++hue) {
    for (const Pair& pair : kTonePairs) {
      const auto h = static_cast<Hue>(hue);
      ASSERT_EQ(HsvToRgbExtended(h, pair.saturation, pair.value),
                HsvToRgbExact(h, pair.saturation, pair.value))
          << "hue " << hue << " saturation " << int{pair.saturation} << " value "
          << int{pair.value};
    }
  }
  // Three inputs outside the tone pairs, so agreement is not tied to that table alone.
  for (const auto& [h, s, v] : {std::tuple{43, 22, 255}, {36, 58, 255}, {0, 0, 247}}) {
    EXPECT_EQ(HsvToRgbExtended(static_cast<Hue>(h), static_cast<std::uint8_t>(s),
                               static_cast<std::uint8_t>(v)),
              HsvToRgbExact(static_cast<Hue>(h), static_cast<std::uint8_t>(s),
                            static_cast<std::uint8_t>(v)));
  }
}

TEST(HsvPrecisionTest, ExactlyTheKnownToneInputsFallOneUnitShort) {
  // Against exact h/60, only these inputs lose one unit in one component.
  const std::set<std::tuple<int, int, int>> expected = {
      {28, 75, 255},  {44, 75, 255},  {108, 75, 255}, {148, 75, 255}, {164, 75, 255},
      {268, 75, 255}, {10, 60, 230},  {40, 60, 230},  {50, 60, 230},  {130, 60, 230},
      {140, 60, 230}, {160, 60, 230}, {170, 60, 230}, {250, 60, 230}, {260, 60, 230},
      {280, 60, 230}, {290, 60, 230}, {140, 15, 230}, {260, 15, 230}};
  std::set<std::tuple<int, int, int>> seen;
  for (int hue = 0; hue <= 359; ++hue) {
    for (const Pair& pair : kTonePairs) {
      const ColorValue ours = HsvToRgb(static_cast<Hue>(hue), pair.saturation, pair.value);
      const ColorValue exact = HsvToRgbOfExactFractions(hue, pair.saturation, pair.value);
      if (ours == exact) continue;
      // The sign matters: the exact result must be the larger one, because cutting digits can only
      // lower h/60 here and the component falls short.
      const int difference = (platform::RedOf(exact) - platform::RedOf(ours)) +
                             (platform::GreenOf(exact) - platform::GreenOf(ours)) +
                             (platform::BlueOf(exact) - platform::BlueOf(ours));
      EXPECT_EQ(difference, 1) << "hue " << hue << " differs by more than one unit";
      seen.insert({hue, pair.saturation, pair.value});
    }
  }
  // Comparing whole sets catches both a new deviation and one that has disappeared.
  EXPECT_EQ(seen, expected);
}

TEST(HsvPrecisionTest, UsesTheHardwareFormatWhereItHasA64BitSignificand) {
  // A 64-bit significand identifies the x87 format; where long double is narrower or wider, the
  // rational evaluation is expected.
  const bool extended = std::numeric_limits<long double>::digits == 64;
  RecordProperty("hsv_precision", extended ? "x87 extended" : "exact rational");
  EXPECT_EQ(HsvPrecisionInUse(),
            extended ? HsvPrecision::kExtendedFloat : HsvPrecision::kExactRational);
#if defined(__x86_64__) || defined(__i386__)
  // Names the format outright, so an x86 build whose long double was shrunk fails here although
  // the check above would accept it.
  EXPECT_EQ(HsvPrecisionInUse(), HsvPrecision::kExtendedFloat) << "x86 has the 80-bit format";
#endif
}

}  // namespace
}  // namespace menu_theme
