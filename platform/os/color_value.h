#pragma once

#include <cstdint>

namespace platform {

// A colour laid out 0x00BBGGRR: red in the low byte, then green, then blue.
// Values with the top bit set name a system colour (0x80000000 + index) and
// travel unresolved until something needs their components; -1 means "not
// set, use the default" where a menu style takes colours.
using ColorValue = std::int32_t;

inline constexpr ColorValue kColorNotSet = -1;
inline constexpr std::uint32_t kSystemColorFlag = 0x80000000u;
inline constexpr int kSystemColorCount = 31;  // indexes 0 to 30

constexpr ColorValue SystemColorValue(int index) {
  return static_cast<ColorValue>(kSystemColorFlag | static_cast<std::uint32_t>(index));
}

constexpr bool HasSystemColorFlag(ColorValue color) {
  return (static_cast<std::uint32_t>(color) & kSystemColorFlag) != 0;
}

constexpr int SystemColorIndex(ColorValue color) {
  return static_cast<int>(static_cast<std::uint32_t>(color) & 0x7FFFFFFFu);
}

constexpr std::uint8_t RedOf(ColorValue color) {
  return static_cast<std::uint8_t>(static_cast<std::uint32_t>(color) & 0xFFu);
}
constexpr std::uint8_t GreenOf(ColorValue color) {
  return static_cast<std::uint8_t>((static_cast<std::uint32_t>(color) >> 8) & 0xFFu);
}
constexpr std::uint8_t BlueOf(ColorValue color) {
  return static_cast<std::uint8_t>((static_cast<std::uint32_t>(color) >> 16) & 0xFFu);
}

constexpr ColorValue MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<ColorValue>(static_cast<std::uint32_t>(red) |
                                 (static_cast<std::uint32_t>(green) << 8) |
                                 (static_cast<std::uint32_t>(blue) << 16));
}

}  // namespace platform
