/*
 * Checks the colour conversions and the blend against fixed numbers, including inputs at the edges
 * of each range. The two conversion directions are tested as free functions, with no registry or
 * window. BlendColor and SystemColor resolve system colours from the current desktop, so their
 * tests run inside a temporary Windows directory whose hive they can replace. Results pass through
 * one textual form, so a failure names the differing components.
 */
#include "menu_theme/color_arithmetic.h"

#include <gtest/gtest.h>

#include "menu_theme/menu_theme_variations.h"
#include "test_support/temp_windows_directory.h"

namespace menu_theme {
namespace {

using platform::MakeColor;

// Plain ints let the tables hold ordinary numbers; the narrowing to bytes happens at the call or
// in Pack.
struct Rgb {
  int red, green, blue;
};

// The red, green and blue bytes are printed in decimal. The suffix keeps a stray top byte visible:
// two colours that agree in their components but differ above bit 23 still compare unequal.
std::string Describe(ColorValue color) {
  return "(" + std::to_string(platform::RedOf(color)) + ", " +
         std::to_string(platform::GreenOf(color)) + ", " + std::to_string(platform::BlueOf(color)) +
         ")" + (color >> 24 != 0 ? " with a top byte" : "");
}

// Builds the packed colour for an expected triple, with the top byte left to MakeColor. Components
// must lie in 0 to 255, since the casts keep just the low byte.
ColorValue Pack(Rgb rgb) {
  return MakeColor(static_cast<std::uint8_t>(rgb.red), static_cast<std::uint8_t>(rgb.green),
                   static_cast<std::uint8_t>(rgb.blue));
}

TEST(RgbToHsvTest, MatchesTheExactRules) {
  struct Case {
    Rgb in;
    int hue, saturation, value;
  };
  // The first row traces the blue sector: the spread is 252 - 116 = 136, the term 60 * (116 - 184)
  // / 136 is -30, and 240 - 30 gives hue 210. Saturation is 136 / 252, or 53.97 percent, rounded
  // to 54. Halves round away from zero, which is why a term of -2.5 gives 237 and not 238.
  const Case cases[] = {
      {{116, 184, 252}, 210, 54, 252}, {{0, 0, 0}, 0, 0, 0},
      {{10, 10, 10}, 0, 0, 10},        {{200, 199, 199}, 0, 1, 200},  // 0.5 % rounds up
      {{201, 200, 200}, 0, 0, 201},                                   // below one half
      {{1, 0, 200}, 240, 100, 200},                                   // 99.5 % rounds up to 100
      {{100, 101, 124}, 237, 19, 124},  // term -2.5 rounds to -3 before the offset
      {{124, 100, 101}, 357, 19, 124}, {{124, 101, 100}, 3, 19, 124},
      {{255, 255, 0}, 60, 100, 255},   // red wins its ties
      {{0, 255, 255}, 180, 100, 255},  // green wins a tie with blue
      {{255, 0, 255}, 300, 100, 255},  {{255, 0, 0}, 0, 100, 255},
      {{0, 255, 0}, 120, 100, 255},    {{0, 0, 255}, 240, 100, 255},
      {{255, 0, 1}, 0, 100, 255},    // term -0.24 rounds to 0, not to 360
      {{255, 0, 3}, 359, 100, 255},  // term -0.71 rounds to -1 and wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(Pack(c.in)));
    // The outputs start at values that no row expects, so a path that forgets to write one of them
    // fails, greys and black included.
    Hue hue = -7;
    std::uint8_t saturation = 7, value = 7;
    RgbToHsv(static_cast<std::uint8_t>(c.in.red), static_cast<std::uint8_t>(c.in.green),
             static_cast<std::uint8_t>(c.in.blue), hue, saturation, value);
    EXPECT_EQ(hue, c.hue);
    EXPECT_EQ(saturation, c.saturation);
    EXPECT_EQ(value, c.value);
  }
}

// A grid of 86 * 52 * 37 colours, about 165,000, with a different step per component so that ties,
// greys and all orderings of the components occur. The fatal assertion stops at the first bad
// colour and keeps the output short.
TEST(RgbToHsvTest, HueAlwaysLiesInZeroTo359) {
  for (int r = 0; r < 256; r += 3) {
    for (int g = 0; g < 256; g += 5) {
      for (int b = 0; b < 256; b += 7) {
        Hue hue = 0;
        std::uint8_t saturation = 0, value = 0;
        RgbToHsv(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                 static_cast<std::uint8_t>(b), hue, saturation, value);
        ASSERT_TRUE(hue >= 0 && hue <= 359) << r << "," << g << "," << b << " gave " << hue;
        ASSERT_LE(saturation, 100);
      }
    }
  }
}

TEST(HsvToRgbTest, GivesTheComponentsToTheLastUnit) {
  struct Case {
    int hue, saturation, value;
    Rgb out;
  };
  // Hue 210 traced: 210 / 60 is 3.5, so the sector is 3 and the fraction one half; 230 * 0.4 gives
  // 92, 230 * (1 - 0.6 * 0.5) gives 161, and blue keeps 230. Hue -1 means no hue and yields grey
  // at the given value. Hues 360 to 419 repeat the first sector, and 420 gives black.
  const Case cases[] = {
      {210, 60, 230, {92, 161, 230}},
      {-1, 60, 230, {230, 230, 230}},
      {100, 40, 0, {0, 0, 0}},
      {100, 0, 77, {77, 77, 77}},
      {0, 0, 247, {247, 247, 247}},
      {0, 75, 255, {255, 63, 63}},
      {360, 75, 255, {255, 63, 63}},
      {419, 75, 255, {255, 251, 63}},
      {420, 75, 255, {0, 0, 0}},
      {28, 75, 255, {255, 152, 63}},  // h/60 cut to sixteen digits falls short
      {10, 60, 230, {230, 114, 92}},
      {12, 75, 255, {255, 102, 63}},  // double precision would give 101
      {43, 22, 255, {255, 239, 198}},
      {36, 58, 255, {255, 195, 107}},
      {0, 150, 200, {200, 156, 156}},  // negative products keep their low byte
      // Hue 210 with the saturation and value pairs of the menu tones.
      {210, 75, 255, {63, 159, 255}},
      {210, 65, 255, {89, 172, 255}},
      {210, 11, 205, {182, 193, 205}},
      {210, 15, 230, {195, 212, 230}},
      {210, 8, 242, {222, 232, 242}},
      {210, 5, 252, {239, 245, 252}},
      {210, 43, 232, {132, 182, 232}},
      {210, 37, 247, {155, 201, 247}},
      {210, 13, 255, {221, 238, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("hue " + std::to_string(c.hue) + " saturation " + std::to_string(c.saturation) +
                 " value " + std::to_string(c.value));
    const ColorValue color =
        HsvToRgb(static_cast<Hue>(c.hue), static_cast<std::uint8_t>(c.saturation),
                 static_cast<std::uint8_t>(c.value));
    EXPECT_EQ(Describe(color), Describe(Pack(c.out)));
  }
}

// The record is never attached to a menu bar, because blending needs only the desktop that the
// temporary directory supplies.
class BlendColorTest : public ::testing::Test {
 protected:
  test_support::TempWindowsDirectory windir_;
  MenuThemeVariations record_;
};

TEST_F(BlendColorTest, MovesTowardTheSecondColourAndDropsTheFraction) {
  // System colour 2 is (153, 180, 209) on a fresh desktop.
  struct Case {
    ColorValue a, b;
    int percent;
    Rgb out;
  };
  // First row: red is 255 - 0.9 * 102 = 163.2, green 255 - 0.9 * 75 = 187.5 and blue 255 - 0.9 *
  // 46 = 213.6, each cut to 163, 187 and 213.
  const Case cases[] = {
      {kWhite, kActiveCaption, 90, {163, 187, 213}},
      {kWhite, kBlack, 10, {229, 229, 229}},  // 229.5 rounds down
      {kWhite, kActiveCaption, 0, {255, 255, 255}},
      {kActiveCaption, kWhite, 0, {153, 180, 209}},  // resolved even at 0
      {kWhite, kActiveCaption, 100, {153, 180, 209}},
      {kWhite, kActiveCaption, 150, {153, 180, 209}},           // above 100 counts as 100
      {-1, kBlack, 0, {255, 255, 255}},                         // -1 acts as white
      {platform::SystemColorValue(31), kBlack, 0, {31, 0, 0}},  // not a system colour
      {0x01020304, kBlack, 0, {4, 3, 2}},                       // top byte dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " toward " + std::to_string(c.b) + " by " +
                 std::to_string(c.percent));
    EXPECT_EQ(Describe(record_.BlendColor(c.a, c.b, static_cast<std::uint8_t>(c.percent))),
              Describe(Pack(c.out)));
  }
}

TEST_F(BlendColorTest, ResolvesSystemColoursAsTheyAreNow) {
  // The hive changes after the record was built, so the new caption shows up only if the colour is
  // looked up at the call. Red then becomes 255 - 229.5 = 25.5, cut to 25.
  windir_.WriteHive(
      "[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n\"ActiveTitle\"=\"0 84 227\"\r\n");
  EXPECT_EQ(Describe(record_.BlendColor(kWhite, kActiveCaption, 90)),
            Describe(Pack({25, 101, 229})));
  EXPECT_EQ(Describe(SystemColor(kActiveCaption)), Describe(Pack({0, 84, 227})));
  EXPECT_EQ(SystemColor(kWhite), kWhite) << "an ordinary colour comes back unchanged";
  EXPECT_EQ(SystemColor(0x00123456), 0x00123456);
}

}  // namespace
}  // namespace menu_theme
