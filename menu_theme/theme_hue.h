#pragma once

#include <cstdint>
#include <string_view>

namespace menu_theme {

// The hue of the user's theme colour in degrees (0 to 359), or -1 when the
// colour has no hue. The colour is the current theme file's colorization
// colour; system colour 28 when the registry names no theme file. Reads the
// registry and the theme file afresh at every call.
std::int32_t ThemeHue();

// Two hexadecimal digits (upper case only), the high one first, as a byte. A
// character that is no such digit counts as -1, so every pair gives a byte.
std::uint8_t HexPairToByte(std::string_view pair);

}  // namespace menu_theme
