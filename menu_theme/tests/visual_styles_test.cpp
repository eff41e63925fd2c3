/*
 * Checks how a property text is judged to be the number 1, and that the visual styles setting
 * follows the registry hive as it changes.
 */
#include "menu_theme/visual_styles.h"

#include <gtest/gtest.h>

#include "test_support/temp_windows_directory.h"

namespace menu_theme {
namespace {

TEST(TextIsNumberOneTest, ComparesTheNumberNotTheText) {
  struct Case {
    const char* text;
    bool one;
  };
  // "1 " passes and "1\t" fails because only blanks are cut from the end, while a tab may stand in
  // front. "1." passes with an empty fraction, but "." has no digit at all.
  const Case cases[] = {
      {"1", true},   {"01", true},   {"1.0", true}, {" 1", true},   {"\t1  ", true},
      {"1.", true},  {"0", false},   {"", false},   {"   ", false}, {"2", false},
      {"-1", false}, {"1.5", false}, {"1x", false}, {"+1", false},  {"0.1", false},
      {"10", false}, {".", false},   {"1 ", true},  {"1\t", false}, {"-01", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextIsNumberOne(c.text), c.one) << "\"" << c.text << "\"";
  }
}

TEST(VisualStylesActiveTest, FollowsTheThemeManagerOfTheHive) {
  test_support::TempWindowsDirectory windir;
  EXPECT_TRUE(VisualStylesActive()) << "a fresh desktop has visual styles on";
  const std::string key =
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\r\n";
  windir.WriteHive(key + "\"ThemeActive\"=\"0\"\r\n");
  EXPECT_FALSE(VisualStylesActive());
  windir.WriteHive(key + "\"ThemeActive\"=\"1\"\r\n");
  EXPECT_TRUE(VisualStylesActive());
  // Expects false straight after a "1", so writing the hive has to replace its earlier content.
  windir.WriteHive(key);
  EXPECT_FALSE(VisualStylesActive()) << "no value means no visual styles";
}

}  // namespace
}  // namespace menu_theme
