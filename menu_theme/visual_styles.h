#pragma once

#include <string_view>

namespace menu_theme {

// Whether the system property "ThemeActive", read as a number, is 1.
bool VisualStylesActive();

// Reads text as a number the way a property value converts: trailing
// blanks and leading white space are ignored, then an optional minus sign,
// digits and an optional decimal fraction; a blank or non-numeric text is
// 0. True when that number is exactly 1 ("1", "01", "1.0", " 1").
bool TextIsNumberOne(std::string_view text);

}  // namespace menu_theme
