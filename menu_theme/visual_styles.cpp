/*
 * Decides whether visual styles are on by reading a system property and parsing its text by hand
 * as a decimal number.
 */
#include "menu_theme/visual_styles.h"

#include <algorithm>
#include <string>

#include "platform/runtime/properties.h"

namespace menu_theme {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Cuts the leading digits off the caller's view and returns them, or an empty view when there are
// none.
std::string_view TakeDigits(std::string_view& text) {
  const std::size_t length =
      static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), IsDigit) - text.begin());
  const std::string_view digits = text.substr(0, length);
  text.remove_prefix(length);
  return digits;
}

}  // namespace

bool VisualStylesActive() {
  return TextIsNumberOne(
      platform::GetProperty(platform::PropertyTarget::kSystem, 0, platform::kPropThemeActive));
}

bool TextIsNumberOne(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::string_view whole = TakeDigits(text);
  std::string_view fraction;
  if (!text.empty() && text.front() == '.') {
    text.remove_prefix(1);
    fraction = TakeDigits(text);
  }
  // Text left over, as in "1x", makes it no number, and at least one digit is needed before or
  // after the point.
  const bool numeric = text.empty() && !(whole.empty() && fraction.empty());
  if (!numeric || negative) return false;
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  const bool fractionIsZero = fraction.find_first_not_of('0') == std::string_view::npos;
  // Comparing digits as text can't overflow, however long the number is. "01.00" leaves "1" and a
  // fraction of zeros, and an empty fraction counts as zero too.
  return whole == "1" && fractionIsZero;
}

}  // namespace menu_theme
