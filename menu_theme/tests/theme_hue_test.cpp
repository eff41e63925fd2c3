/*
 * Follows the theme hue from the registry to the number: the hive's CurrentTheme value names a
 * theme file, its ColorizationColor entry supplies hexadecimal pairs, and their colour is
 * converted to a hue. Each test writes a hive and theme files into a temporary Windows directory
 * and then calls ThemeHue, which reads them afresh. Two outcomes must stay apart: no usable file
 * name falls back to system colour 28, while a named file without the colour gives -1.
 */
#include "menu_theme/theme_hue.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/temp_windows_directory.h"

namespace menu_theme {
namespace {

TEST(HexPairToByteTest, ReadsUpperCaseDigitsAndCountsOthersAsMinusOne) {
  struct Case {
    const char* pair;
    int byte;
  };
  // A character that is no upper case digit counts as -1 and the sum keeps its low byte: "7 " is 7
  // * 16 - 1 = 0x6F, and two blanks are -16 - 1 = -17, or 0xEF. For "b8" it is -16 + 8 = -8, or
  // 0xF8.
  const Case cases[] = {
      {"6B", 0x6B}, {"FF", 0xFF}, {"00", 0x00}, {"  ", 0xEF}, {"7 ", 0x6F},
      {"0 ", 0xFF}, {" 7", 0xF7}, {"b8", 0xF8}, {"fc", 0xEF}, {"G0", 0xF0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexPairToByte(c.pair), c.byte) << "pair \"" << c.pair << "\"";
  }
  // The explicit length is needed, because a view built from the literal alone would end at the
  // first NUL and be empty.
  EXPECT_EQ(HexPairToByte(std::string_view("\0\0", 2)), 0xEF) << "NUL is no digit";
}

class ThemeHueTest : public ::testing::Test {
 protected:
  static constexpr const char* kThemesKey =
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes]\r\n";

  // A hive whose "CurrentTheme" is the given value line data (or absent).
  void WriteCurrentTheme(const std::string& data, const std::string& extra = "") {
    // The data goes in raw, so the caller supplies the quotes or a type prefix such as dword.
    // Empty data leaves the value out but keeps the key.
    windir_.WriteHive(std::string(kThemesKey) +
                      (data.empty() ? "" : "\"CurrentTheme\"=" + data + "\r\n") + extra);
  }

  // Replaces an existing file of the same name and returns the full path, ready to be quoted into
  // the hive.
  std::string WriteTheme(const std::string& name, const std::string& body) {
    return windir_.WriteFile(name, body).string();
  }

  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

  test_support::TempWindowsDirectory windir_;
};

TEST_F(ThemeHueTest, ReadsTheHueOfTheColorizationColour) {
  struct Case {
    const char* entry;
    int hue;
  };
  // Only characters 5 to 10 count: 74, B8 and FC give (116, 184, 252) and hue 210. In lower case,
  // b8 reads as 248 and fc as 239, so green becomes the largest and the hue is 120 + 60 * 123 /
  // 132, rounded to 176.
  const Case cases[] = {
      {"0X6B74B8FC", 210},     {"0X6b74b8fc", 176},  // lower case digits count as -1
      {"0x6B74B8FC", 210},                           // the prefix is not read
      {"FF6B74B8FC", 210},     {"0X0074B8FC", 210},  // nor is alpha
      {"6B74B8FC", 169},                             // characters 5 to 10 are B8, FC and two blanks
      {"0X6B74B8", 207},                             // blue comes from two blanks
      {"0X00808080", -1},      {"0X00FFFEFE", -1},   // saturation rounds to 0
      {"0X00C8C7C7", 0},                             // saturation 0.5 rounds to 1
      {"0X00C9C8C8", -1},      {"0XFFFF0000", 0},
      {"0XFF0000FF", 240},     {"0X6B74B8FC trailing text", 210},
      {"\"0X6B74B8FC\"", 210},  // quotes around a value are dropped by the read
  };
  // Written empty first just to learn its path. The hive then stays the same while each row
  // rewrites the file.
  const std::string theme = WriteTheme("a.theme", "");
  WriteCurrentTheme(Quoted(theme));
  for (const Case& c : cases) {
    WriteTheme("a.theme", std::string("[VisualStyles]\r\nColorizationColor=") + c.entry + "\r\n");
    EXPECT_EQ(ThemeHue(), c.hue) << "entry " << c.entry;
  }
}

TEST_F(ThemeHueTest, AThemeFileWithoutTheColourGivesNoHue) {
  struct Case {
    const char* what;
    const char* body;  // null: no file at all
  };
  const Case cases[] = {
      {"missing file", nullptr},
      {"missing section", "[Other]\r\nColorizationColor=0X6B74B8FC\r\n"},
      {"missing entry", "[VisualStyles]\r\nColour=0X6B74B8FC\r\n"},
      {"empty entry", "[VisualStyles]\r\nColorizationColor=\r\n"},
  };
  for (const Case& c : cases) {
    // The row index gives each case its own file name, so the missing file cannot be one left over
    // from another row.
    const std::string name = std::string("case-") + std::to_string(&c - cases) + ".theme";
    const std::string path = (windir_.path() / name).string();
    if (c.body != nullptr) WriteTheme(name, c.body);
    WriteCurrentTheme(Quoted(path));
    EXPECT_EQ(ThemeHue(), -1) << c.what << " must not fall back to system colour 28";
  }
}

TEST_F(ThemeHueTest, NoThemeFileNameFallsBackToSystemColour28) {
  // System colour 28 is (215, 228, 242) on a fresh desktop: hue 211.
  const std::string noValue;
  // Raw value data: first no value, then quoted texts that are empty or blank, then a value of
  // type none and a string type without bytes. All must lead to the fallback, where 240 + 60 *
  // (215 - 228) / 27 rounds to 211.
  const std::string cases[] = {noValue, "\"\"", "\"    \"", "hex(0):41,00", "hex(1):"};
  for (const std::string& data : cases) {
    WriteCurrentTheme(data);
    EXPECT_EQ(ThemeHue(), 211) << "CurrentTheme " << data;
  }
  windir_.WriteHive("");  // no key at all
  EXPECT_EQ(ThemeHue(), 211);

  // This hive has no themes key, so the fallback still applies, now with a changed colour: 60 * (0
  // - 60) / 120 is -30, which wraps to 330.
  windir_.WriteHive(
      "[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n\"GradientInactiveTitle\"=\"120 0 60\"\r\n");
  EXPECT_EQ(ThemeHue(), 330);
  windir_.WriteHive(
      "[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n\"GradientInactiveTitle\"=\"90 90 90\"\r\n");
  EXPECT_EQ(ThemeHue(), -1) << "a grey fallback colour has no hue";
}

TEST_F(ThemeHueTest, TheRegistryTextNamesTheFileAsItStands) {
  // Pure blue gives 240, which differs from both the fallback's 211 and the -1 of an unreadable
  // file, so 240 proves that the file was found.
  const std::string blue = "[VisualStyles]\r\nColorizationColor=0XFF0000FF\r\n";
  WriteTheme("bare.theme", blue);
  WriteCurrentTheme("\"bare.theme   \"");
  EXPECT_EQ(ThemeHue(), 240) << "a bare name lies in the Windows directory, trailing blanks off";

  WriteTheme(" lead.theme", blue);
  WriteCurrentTheme("\" lead.theme\"");
  EXPECT_EQ(ThemeHue(), 240) << "leading blanks are part of the name";

  WriteTheme("%THEMES%.theme", blue);
  setenv("THEMES", "bare", 1);
  WriteCurrentTheme("\"%THEMES%.theme\"");
  EXPECT_EQ(ThemeHue(), 240) << "environment references are not expanded";
  WriteCurrentTheme(
      "hex(2):25,00,54,00,48,00,45,00,4d,00,45,00,53,00,25,00,2e,00,74,00,68,00,65,"
      "00,6d,00,65,00,00,00");
  EXPECT_EQ(ThemeHue(), 240) << "nor in an expandable string";
  // The environment belongs to the whole process, so the variable would otherwise remain for later
  // tests.
  unsetenv("THEMES");

  WriteTheme("42", blue);
  // Hexadecimal 2a is 42 in decimal, the name of the file just written.
  WriteCurrentTheme("dword:0000002a");
  EXPECT_EQ(ThemeHue(), 240) << "a number value names the file by its decimal digits";
}

TEST_F(ThemeHueTest, OnlyThe259FirstCharactersOfTheNameReachTheRead) {
  // Build a real path of exactly 259 characters out of folders.
  std::string path = windir_.path().string();
  std::string relative;
  // Each round adds a slash and 49 letters, and the loop ends with 1 to 50 characters left for the
  // file name. Folders are used because a single name of this length would exceed the usual limit
  // of 255. The starting path must be shorter than 258 characters, or the remainder below would
  // wrap around.
  while (path.size() + 1 + 50 < 259) {
    relative += std::string(49, 'd') + "/";
    path += "/" + std::string(49, 'd');
  }
  relative += std::string(259 - path.size() - 1, 't');
  const std::string full =
      WriteTheme(relative, "[VisualStyles]\r\nColorizationColor=0XFF0000FF\r\n");
  ASSERT_EQ(full.size(), 259u);
  // No file has the longer name, so the hue is found only if the name is cut after 259 characters.
  WriteCurrentTheme(Quoted(full + "-cut-off"));
  EXPECT_EQ(ThemeHue(), 240);
}

}  // namespace
}  // namespace menu_theme
