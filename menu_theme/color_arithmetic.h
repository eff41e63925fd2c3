#pragma once

#include <cstdint>

#include "platform/os/color_value.h"
#include "platform/os/system_colors.h"

namespace menu_theme {

using platform::ColorValue;

// Hue in whole degrees (0 to 359, or negative for "no hue"), saturation in
// whole percent, value and components 0 to 255.
using Hue = std::int16_t;

inline constexpr ColorValue kWhite = 0xFFFFFF;
inline constexpr ColorValue kBlack = 0;
inline constexpr ColorValue kNavy = 0x800000;  // blue 128, a plain colour
// System colours, unresolved until SystemColor or BlendColor reads them.
inline constexpr ColorValue kActiveCaption =
    platform::os::SystemColorValue(platform::os::SysColor::kActiveTitle);
inline constexpr ColorValue kMenuColor =
    platform::os::SystemColorValue(platform::os::SysColor::kMenu);
inline constexpr ColorValue kGradientInactiveCaption =
    platform::os::SystemColorValue(platform::os::SysColor::kGradientInactiveTitle);

// A colour with the top bit set is resolved with GetSysColor; any other is
// returned as it is. Nothing is cached.
ColorValue SystemColor(ColorValue color);

// Hue, saturation and value of a colour, exactly: saturation rounded with
// halves up, the hue term with halves away from zero.
void RgbToHsv(std::uint8_t red, std::uint8_t green, std::uint8_t blue, Hue& hue,
              std::uint8_t& saturation, std::uint8_t& value);

// The work of RgbToHsv once the largest component is known: largest is the
// largest component, first and second the other two in the order of the
// hue sector, offset the sector's start (0, 120 or 240).
void HueFromMax(std::uint8_t largest, std::uint8_t first, std::uint8_t second, std::uint8_t offset,
                Hue& hue, std::uint8_t& saturation, std::uint8_t& value);

// The colour of hue, saturation and value. A negative hue, a saturation of
// 0 or a value of 0 gives the grey of the value. h/60 enters as a double cut
// to sixteen significant digits; the products are evaluated with a 64-bit
// significand and truncated.
ColorValue HsvToRgb(Hue hue, std::uint8_t saturation, std::uint8_t value);

// How HsvToRgb obtains its 64-bit-significand products: the hardware's
// extended format where long double is that format, exact rational arithmetic
// everywhere else. Both give the same components for every input the menu
// tones use.
enum class HsvPrecision { kExtendedFloat, kExactRational };
HsvPrecision HsvPrecisionInUse();

// Both evaluations, for comparing them.
ColorValue HsvToRgbExtended(Hue hue, std::uint8_t saturation, std::uint8_t value);
ColorValue HsvToRgbExact(Hue hue, std::uint8_t saturation, std::uint8_t value);

// h/60 as HsvToRgb brings it into floating point.
double HueSixths(Hue hue);

}  // namespace menu_theme
