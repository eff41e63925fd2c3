#pragma once

#include <cstdint>

namespace platform {

// Property numbers, read and assigned through GetProperty and SetProperty.
using PropertyNumber = std::int32_t;

inline constexpr PropertyNumber kPropChecked = 0x7A04;      // a check item or box: "1" or "0"
inline constexpr PropertyNumber kPropThemeActive = 0x7A5E;  // system: "1" while visual styles are on
inline constexpr PropertyNumber kPropInterface = 0x7CF9;    // a control's interface object, or "0"

}  // namespace platform
