#pragma once

#include <cstdint>

namespace platform {

// Property numbers, read and assigned through GetProperty and SetProperty.
using PropertyNumber = std::int32_t;

inline constexpr PropertyNumber kPropXpos = 0x7C02;  // window position, dialog units
inline constexpr PropertyNumber kPropYpos = 0x7C03;
inline constexpr PropertyNumber kPropWidth = 0x7C04;  // client area, dialog units
inline constexpr PropertyNumber kPropHeight = 0x7C05;
inline constexpr PropertyNumber kPropResize = 0x7C1A;    // "1" for a resizable frame, else blank
inline constexpr PropertyNumber kPropIconize = 0x7C69;   // "1" while minimized, else blank
inline constexpr PropertyNumber kPropMaximize = 0x7C6F;  // "1" while maximized, else blank
inline constexpr PropertyNumber kPropChecked = 0x7A04;   // a check item: "1" or blank
inline constexpr PropertyNumber kPropThemeActive =
    0x7A5E;                                               // system: "1" while visual styles are on
inline constexpr PropertyNumber kPropInterface = 0x7CF9;  // a control's interface object, or "0"

// The value that, assigned to a position or size, changes nothing.
inline constexpr const char* kUnchangedValue = "-2147483648";

}  // namespace platform
