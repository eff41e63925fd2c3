// The theme hue: the registry names a theme file, and the theme file gives
// the colour. Input: a selector byte, the theme file's bytes, a NUL, then
// hive lines. An even selector puts a "CurrentTheme" naming the theme file
// before the hive lines; an odd one leaves the hive to the input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_environment.h"
#include "menu_theme/theme_hue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view input = fuzz::AsText(data + 1, size - 1);
  const std::size_t nul = std::min(input.find('\0'), input.size());
  const std::string_view theme = input.substr(0, nul);
  const std::string_view hiveLines = input.substr(std::min(nul + 1, input.size()));

  const std::filesystem::path themeFile = fuzz::RunFolder() / "fuzz.theme";
  std::string hive = "Windows Registry Editor Version 5.00\r\n\r\n";
  if (data[0] % 2 == 0) {
    hive += "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes]\r\n";
    hive += "\"CurrentTheme\"=\"" + themeFile.string() + "\"\r\n";
  }
  hive += hiveLines;
  fuzz::WriteInputFile(themeFile, theme);
  fuzz::WriteInputFile(fuzz::RunFolder() / "user.reg", hive);

  const std::int32_t hue = menu_theme::ThemeHue();
  fuzz::Require(hue >= -1 && hue <= 359, "a hue outside -1 to 359");
  return 0;
}
