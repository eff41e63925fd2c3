/*
 * Checks how a system colour is read: from the entry of its own name under Control Panel\Colors in
 * the current user's hive if that is three decimal numbers from 0 to 255, and from the built-in
 * default otherwise. Each test writes a hive into a temporary Windows directory and asks
 * GetSysColor, so the values pass through the real file reading and parsing. The table of defaults
 * is compared by index with SystemColorName, which makes its order part of what is tested.
 */
#include "platform/os/system_colors.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "test_support/temp_windows_directory.h"

namespace platform::os {
namespace {

// Positions in kDefaults below; ActiveTitle serves as the colour that a change to Menu must leave
// alone.
constexpr int kMenu = 4;
constexpr int kActiveTitle = 2;
const ColorValue kDefaultMenu = MakeColor(240, 240, 240);
const ColorValue kDefaultActiveTitle = MakeColor(153, 180, 209);

struct DefaultColor {
  const char* name;
  std::uint8_t red, green, blue;
};

// The colours of a fresh desktop, by index.
const std::vector<DefaultColor> kDefaults = {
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
};

std::string Colors(std::string_view lines) {
  return "[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n" + std::string(lines) + "\r\n";
}

TEST(GetSysColor, GivesTheDefaultsWithoutSettings) {
  const test_support::TempWindowsDirectory temp;
  // Stops the test on a mismatch, because with a shorter table the loop below would index past the
  // end of kDefaults.
  ASSERT_EQ(kDefaults.size(), static_cast<std::size_t>(kSystemColorCount));
  // The empty string stands for writing no file at all. It has to come first, since the hive
  // written for the second pass stays in the folder.
  for (const std::string& hive : {std::string(), Colors("\"Unrelated\"=\"1 2 3\"")}) {
    SCOPED_TRACE(hive.empty() ? "built-in hive" : "hive without these entries");
    if (!hive.empty()) temp.WriteHive(hive);
    for (int index = 0; index < kSystemColorCount; ++index) {
      const DefaultColor& color = kDefaults[static_cast<std::size_t>(index)];
      EXPECT_STREQ(SystemColorName(index), color.name) << "index " << index;
      EXPECT_EQ(GetSysColor(index), MakeColor(color.red, color.green, color.blue))
          << "wrong default for " << color.name;
    }
  }
  EXPECT_EQ(GetSysColor(kMenu), 0x00F0F0F0) << "colours are not laid out 0x00BBGGRR";
  // Menu is a grey and reads the same in either byte order; index 26 has red 0, green 102 (0x66)
  // and blue 204 (0xCC), so it shows that red is the lowest byte.
  EXPECT_EQ(GetSysColor(26), 0x00CC6600) << "colours are not laid out 0x00BBGGRR";
}

TEST(GetSysColor, TakesEachEntryByItsOwnName) {
  const test_support::TempWindowsDirectory temp;
  std::string lines;
  // Index 4 gives "Menu"="4 104 204". Red differs for each entry, so a swapped name shows, and the
  // highest index, 30, reaches 230, still within 255.
  for (int index = 0; index < kSystemColorCount; ++index) {
    lines += "\"" + std::string(SystemColorName(index)) + "\"=\"" + std::to_string(index) + " " +
             std::to_string(index + 100) + " " + std::to_string(index + 200) + "\"\r\n";
  }
  temp.WriteHive(Colors(lines));
  for (int index = 0; index < kSystemColorCount; ++index) {
    const auto n = static_cast<std::uint8_t>(index);
    EXPECT_EQ(GetSysColor(index),
              MakeColor(n, static_cast<std::uint8_t>(n + 100), static_cast<std::uint8_t>(n + 200)))
        << SystemColorName(index) << " did not come from its own entry";
  }
}

TEST(GetSysColor, AcceptsOnlyWellFormedEntries) {
  struct Case {
    const char* what;
    std::string hive;
    ColorValue expectedMenu;
  };
  // The first result is spelled out to fix the byte order. Leading zeros stay decimal: 08 is 8,
  // though it would be invalid in octal. The huge number exceeds 64 bits, so it must not wrap into
  // range. The DWORD holds exactly the number that "1 2 3" gives, so it is refused for its type
  // and not its value.
  const std::vector<Case> cases = {
      {"R G B", Colors("\"Menu\"=\"1 2 3\""), 0x00030201},
      {"extra blanks and tabs", Colors("\"Menu\"=\"  10   20\t30  \""), MakeColor(10, 20, 30)},
      {"limits", Colors("\"Menu\"=\"0 255 0\""), MakeColor(0, 255, 0)},
      {"leading zeros", Colors("\"Menu\"=\"007 08 0255\""), MakeColor(7, 8, 255)},
      {"names ignore case", "[HKEY_CURRENT_USER\\control panel\\COLORS]\r\n\"mENU\"=\"4 5 6\"\r\n",
       MakeColor(4, 5, 6)},
      {"two numbers", Colors("\"Menu\"=\"1 2\""), kDefaultMenu},
      {"four numbers", Colors("\"Menu\"=\"1 2 3 4\""), kDefaultMenu},
      {"above 255", Colors("\"Menu\"=\"256 0 0\""), kDefaultMenu},
      {"huge", Colors("\"Menu\"=\"99999999999999999999 0 0\""), kDefaultMenu},
      {"negative", Colors("\"Menu\"=\"-1 2 3\""), kDefaultMenu},
      {"plus sign", Colors("\"Menu\"=\"+1 2 3\""), kDefaultMenu},
      {"commas", Colors("\"Menu\"=\"1,2,3\""), kDefaultMenu},
      {"letters", Colors("\"Menu\"=\"a b c\""), kDefaultMenu},
      {"trailing junk", Colors("\"Menu\"=\"1 2 3x\""), kDefaultMenu},
      {"empty", Colors("\"Menu\"=\"\""), kDefaultMenu},
      {"a DWORD", Colors("\"Menu\"=dword:00030201"), kDefaultMenu},
      {"binary text", Colors("\"Menu\"=hex:31,20,32,20,33,00"), kDefaultMenu},
      {"another root", "[HKEY_LOCAL_MACHINE\\Control Panel\\Colors]\r\n\"Menu\"=\"1 2 3\"\r\n",
       kDefaultMenu},
      {"deleted again", Colors("\"Menu\"=\"1 2 3\"\r\n\"Menu\"=-"), kDefaultMenu},
  };
  const test_support::TempWindowsDirectory temp;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    temp.WriteHive(c.hive);
    EXPECT_EQ(GetSysColor(kMenu), c.expectedMenu) << "wrong Menu colour";
    EXPECT_EQ(GetSysColor(kActiveTitle), kDefaultActiveTitle) << "an unrelated colour changed";
  }
}

TEST(GetSysColor, FollowsTheHiveFile) {
  const test_support::TempWindowsDirectory temp;
  temp.WriteHive(Colors("\"Menu\"=\"1 2 3\""));
  EXPECT_EQ(GetSysColor(kMenu), MakeColor(1, 2, 3));
  // Same length as before, so the change cannot be noticed by file size.
  temp.WriteHive(Colors("\"Menu\"=\"4 5 6\""));
  EXPECT_EQ(GetSysColor(kMenu), MakeColor(4, 5, 6)) << "a changed hive file was not seen";
  temp.WriteFile("user.reg", "garbage");
  EXPECT_EQ(GetSysColor(kMenu), kDefaultMenu) << "a broken hive file kept its old colours";
}

TEST(GetSysColor, IndexesOutsideTheTableGiveZero) {
  const test_support::TempWindowsDirectory temp;
  // These entries have no colour name; a lookup that skipped the range check and used the blank
  // name from SystemColorName could pick one up.
  temp.WriteHive(Colors("\"\"=\"1 2 3\"\r\n@=\"4 5 6\""));
  for (const int index : {-1, kSystemColorCount, 32, 1000, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(GetSysColor(index), 0) << "an index outside the table gave a colour";
    EXPECT_STREQ(SystemColorName(index), "") << "an index outside the table has a name";
  }
}

}  // namespace
}  // namespace platform::os
