/*
 * Finds the hue of the user's theme colour. The registry names the theme file, whose colour text
 * is cut into three bytes, and a system colour steps in when no file is named. The bytes are then
 * converted to hue, saturation and value, and the saturation decides whether the hue counts.
 */
#include "menu_theme/theme_hue.h"

#include <string>

#include "menu_theme/color_arithmetic.h"
#include "platform/runtime/profile_access.h"
#include "platform/runtime/registry_access.h"

namespace menu_theme {
namespace {

constexpr std::string_view kThemesKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes";
constexpr std::size_t kThemeFileNameLength = 512;
constexpr std::size_t kColorTextLength = 10;

// A fixed-length text: cut to its length or filled up with blanks.
std::string FixedText(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

// An empty text counts as blank too.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

int DigitValue(char c) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  const std::size_t position = kDigits.find(c);
  return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

// The red, green and blue bytes of a colour, as RgbToHsv takes them.
struct ColorBytes {
  std::uint8_t red = 0, green = 0, blue = 0;
};

// Characters 5 to 10 of the colour text "0XAARRGGBB" are red, green and blue.
ColorBytes ColorizationColor(const std::string& themeFileName) {
  // Padding to ten characters keeps the substr calls below in range. "0X6B74B8FC" gives 116, 184
  // and 252, which is hue 210. An empty text becomes ten blanks and gives 239 three times, a grey
  // without hue.
  const std::string text =
      FixedText(platform::GetIniValue("VisualStyles", "ColorizationColor", "", themeFileName),
                kColorTextLength);
  const std::string_view colour(text);
  return {HexPairToByte(colour.substr(4, 2)), HexPairToByte(colour.substr(6, 2)),
          HexPairToByte(colour.substr(8, 2))};
}

ColorBytes FallbackColor() {
  const ColorValue colour = SystemColor(kGradientInactiveCaption);
  return {platform::RedOf(colour), platform::GreenOf(colour), platform::BlueOf(colour)};
}

}  // namespace

std::int32_t ThemeHue() {
  const std::string themeFileName =
      FixedText(platform::GetRegistryValue(platform::os::RegistryRoot::kCurrentUser, kThemesKey,
                                           "CurrentTheme"),
                kThemeFileNameLength);
  const ColorBytes colour =
      IsBlank(themeFileName) ? FallbackColor() : ColorizationColor(themeFileName);
  Hue hue = 0;
  std::uint8_t saturation = 0;
  std::uint8_t value = 0;
  RgbToHsv(colour.red, colour.green, colour.blue, hue, saturation, value);
  // Hue 0 is red, so a colour without saturation needs -1 to be told apart from it.
  return saturation != 0 ? hue : -1;
}

std::uint8_t HexPairToByte(std::string_view pair) {
  const int high = DigitValue(pair.size() > 0 ? pair[0] : ' ');
  const int low = DigitValue(pair.size() > 1 ? pair[1] : ' ');
  // "B8" gives 16 * 11 + 8 = 184. In "b8" the small letter counts as -1, so -16 + 8 = -8 is masked
  // to 248.
  return static_cast<std::uint8_t>((16 * high + low) & 0xFF);
}

}  // namespace menu_theme
