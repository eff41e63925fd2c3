/*
 * Resolves a Windows system colour index to a colour, taking the current user's registry hive
 * first and a built-in table of defaults second. GetSysColor checks the index, asks the current
 * hive snapshot for a colour it already knows, and on a miss reads the hive and hands the result
 * back to the snapshot. Without a snapshot each call goes to the hive again. The table supplies
 * both the value name to look up and the fallback colour, so its rows must stay in the order of
 * the SysColor numbers.
 */
#include "platform/os/system_colors.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/os/hive_snapshot.h"
#include "platform/os/registry.h"
#include "platform/os/registry_hive.h"

namespace platform::os {
namespace {

struct SystemColorEntry {
  const char* name;
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The standard value names of "Control Panel\Colors", by index, with the
// colours of a fresh desktop.
constexpr std::array<SystemColorEntry, kSystemColorCount> kSystemColors = {{
    {"Scrollbar", 200, 200, 200},
    {"Background", 0, 0, 0},
    {"ActiveTitle", 153, 180, 209},
    {"InactiveTitle", 191, 205, 219},
    {"Menu", 240, 240, 240},
    {"Window", 255, 255, 255},
    {"WindowFrame", 100, 100, 100},
    {"MenuText", 0, 0, 0},
    {"WindowText", 0, 0, 0},
    {"TitleText", 0, 0, 0},
    {"ActiveBorder", 180, 180, 180},
    {"InactiveBorder", 244, 247, 252},
    {"AppWorkspace", 171, 171, 171},
    {"Hilight", 51, 153, 255},
    {"HilightText", 255, 255, 255},
    {"ButtonFace", 240, 240, 240},
    {"ButtonShadow", 160, 160, 160},
    {"GrayText", 109, 109, 109},
    {"ButtonText", 0, 0, 0},
    {"InactiveTitleText", 67, 78, 84},
    {"ButtonHilight", 255, 255, 255},
    {"ButtonDkShadow", 105, 105, 105},
    {"ButtonLight", 227, 227, 227},
    {"InfoText", 0, 0, 0},
    {"InfoWindow", 255, 255, 225},
    {"ButtonAlternateFace", 0, 0, 0},
    {"HotTrackingColor", 0, 102, 204},
    {"GradientActiveTitle", 185, 209, 234},
    {"GradientInactiveTitle", 215, 228, 242},
    {"MenuHilight", 51, 153, 255},
    {"MenuBar", 240, 240, 240},
}};

constexpr std::string_view kColorsKey = "Control Panel\\Colors";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// "R G B": three whole numbers 0 to 255 separated (and maybe surrounded) by
// blanks, and nothing else.
std::optional<ColorValue> ParseRgb(std::string_view text) {
  std::array<std::uint8_t, 3> parts{};
  std::size_t count = 0;
  std::size_t pos = 0;
  while (true) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos == text.size()) break;
    // A fourth number stops here, before parts could be written past its end, and so does a sign,
    // a comma or a letter where a number should start.
    if (count == parts.size() || !IsDigit(text[pos])) return std::nullopt;
    unsigned number = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
      number = number * 10 + static_cast<unsigned>(text[pos] - '0');
      // Tested after each digit, so number never passes 2559 and a long run of digits cannot
      // overflow it. Leading zeros are accepted: "007" gives 7.
      if (number > 255) return std::nullopt;
    }
    // A number has to end at a blank or at the end of the text, so "12,3 4" fails at the comma.
    if (pos < text.size() && !IsBlank(text[pos])) return std::nullopt;
    parts[count++] = static_cast<std::uint8_t>(number);
  }
  // Empty or blank text arrives here with count 0, and "1 2" with count 2.
  if (count != parts.size()) return std::nullopt;
  return MakeColor(parts[0], parts[1], parts[2]);
}

// The user's colour for that index, when the hive has a well-formed one.
std::optional<ColorValue> UserColor(int index) {
  // FindValue gives a plain pointer, so the hive is held here until the text has been parsed.
  const std::shared_ptr<const RegistryHive> hive = CurrentUserHive();
  const RegistryValue* value = hive->FindValue(kColorsKey, SystemColorName(index));
  if (value == nullptr || (value->type != kRegSz && value->type != kRegExpandSz)) {
    return std::nullopt;
  }
  // Read as a C string, as the 8-bit query's caller would.
  const std::string_view text(value->data.c_str());
  return ParseRgb(text);
}

bool IsSystemColorIndex(int index) {
  return index >= 0 && index < kSystemColorCount;
}

// The index must already be in range, because the table is read without a check.
ColorValue ColorOfHive(int index) {
  if (const std::optional<ColorValue> color = UserColor(index)) return *color;
  const SystemColorEntry& entry = kSystemColors[static_cast<std::size_t>(index)];
  return MakeColor(entry.red, entry.green, entry.blue);
}

}  // namespace

ColorValue GetSysColor(int index) {
  // 0 is also the value of black, so a caller cannot tell a bad index from a black colour by the
  // result.
  if (!IsSystemColorIndex(index)) return 0;
  HiveSnapshot* snapshot = HiveSnapshot::Current();
  if (snapshot != nullptr) {
    if (const std::optional<ColorValue> known = snapshot->KnownColor(index)) return *known;
  }
  const ColorValue color = ColorOfHive(index);
  // Defaults are remembered as well as user colours, so an index without a user entry is not
  // looked up again either.
  if (snapshot != nullptr) snapshot->RememberColor(index, color);
  return color;
}

const char* SystemColorName(int index) {
  return IsSystemColorIndex(index) ? kSystemColors[static_cast<std::size_t>(index)].name : "";
}

}  // namespace platform::os
