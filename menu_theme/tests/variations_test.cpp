/*
 * Checks which calls a variation makes on a menu style, in what order and with what colours.
 * Expected calls are built from a recipe table and a map from tone names to colour texts, then
 * compared with the log of the fixture's recording style. The same recipes run against two maps,
 * one for hue 210 and one for a theme without hue. Further tests cover the paths that leave the
 * recipes: visual styles off, a number outside 1 to 8 and a record with no menu attached. The last
 * test runs on the platform's own style object and counts refreshes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "menu_theme/tests/menu_window_fixture.h"

namespace menu_theme::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Formats a colour with the recorder's own Hex, so that the expected texts match the logged ones
// character by character.
std::string Rgb(int r, int g, int b) {
  return RecordingMenuStyle::Hex(platform::MakeColor(
      static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)));
}

// The tones of a theme of hue 210, and of a theme without hue.
const std::map<std::string, std::string> kHue210 = {{"T0", Rgb(63, 159, 255)},
                                                    {"T1", Rgb(92, 161, 230)},
                                                    {"T2", Rgb(89, 172, 255)},
                                                    {"T3", Rgb(182, 193, 205)},
                                                    {"T4", Rgb(195, 212, 230)},
                                                    {"T5", Rgb(222, 232, 242)},
                                                    {"T6", Rgb(239, 245, 252)},
                                                    {"T7", Rgb(132, 182, 232)},
                                                    {"T8", Rgb(155, 201, 247)},
                                                    {"T9", Rgb(221, 238, 255)},
                                                    {"WL", Rgb(255, 239, 198)},
                                                    {"WS", Rgb(255, 195, 107)},
                                                    {"G247", Rgb(247, 247, 247)},
                                                    {"W", "FFFFFF"},
                                                    {"B", "000000"},
                                                    {"menu", "sys4"}};
// Without hue a tone keeps only its value, so T1 becomes 230 in all three channels. T0 is the
// exception and turns black. WL, WS and G247 equal those of the other map because they don't
// depend on the theme's hue.
const std::map<std::string, std::string> kNoHue = {{"T0", Rgb(0, 0, 0)},
                                                   {"T1", Rgb(230, 230, 230)},
                                                   {"T2", Rgb(255, 255, 255)},
                                                   {"T3", Rgb(205, 205, 205)},
                                                   {"T4", Rgb(230, 230, 230)},
                                                   {"T5", Rgb(242, 242, 242)},
                                                   {"T6", Rgb(252, 252, 252)},
                                                   {"T7", Rgb(232, 232, 232)},
                                                   {"T8", Rgb(247, 247, 247)},
                                                   {"T9", Rgb(255, 255, 255)},
                                                   {"WL", Rgb(255, 239, 198)},
                                                   {"WS", Rgb(255, 195, 107)},
                                                   {"G247", Rgb(247, 247, 247)},
                                                   {"W", "FFFFFF"},
                                                   {"B", "000000"},
                                                   {"menu", "sys4"}};

// A recipe as written in the colour tables: text colours of slots 1 to 3,
// then parts 5, 3, 6, 1, 2, 4 and 8, each "C" (solid) or "C1>C2/d".
struct Recipe {
  int number;
  std::vector<std::string> text;
  std::vector<std::string> parts;
};

// A second copy of the recipes in variations.cpp, so a change of colour there has to be made here
// too. In recipe 2, for example, the sixth cell "T1>T4/0" belongs to part 4, the sixth in the part
// order.
const Recipe kRecipes[] = {
    {1, {"B", "B", "B"}, {"T5>T4/0", "W>T3/1", "T5", "menu", "T6", "T2>menu/0", "T2"}},
    {2, {"B", "B", "B"}, {"T4", "T3", "menu", "T4", "menu", "T1>T4/0", "T0"}},
    {3, {"B", "B", "B"}, {"T3", "W>T1/1", "T4", "menu", "T4", "T1>menu/0", "T3"}},
    {4, {"B", "W", "B"}, {"T5", "menu>T3/1", "T4", "T5", "T4", "menu", "T0"}},
    {5, {"B", "W", "B"}, {"T4", "T5", "T0", "T4", "T0", "T6", "B"}},
    {6, {"B", "W", "B"}, {"T4", "menu>T2/1", "T0", "menu", "T0", "T2>menu/0", "B"}},
    {7, {"B", "B", "B"}, {"T4", "T5", "menu", "T4", "menu", "T5", "T0"}},
    {8, {"B", "B", "B"}, {"T8>T9/0", "WL>WS/1", "T9>T7/1", "G247", "WL", "T9>T7/0", "B"}},
};

// The calls one variation makes on an attached menu style.
std::vector<std::string> ExpectedCalls(const Recipe& recipe,
                                       const std::map<std::string, std::string>& tones) {
  // SetVariation itself sets the flat mode once, and recipes 2 to 8 set it again. The log
  // therefore has 28 entries for variation 1 (1 + 3 * 2 + 7 * 3) and 29 for the others.
  std::vector<std::string> calls = {"SetFlatMode(1)"};
  if (recipe.number != 1) calls.push_back("SetFlatMode(1)");
  for (int slot = 1; slot <= 3; ++slot) {
    calls.push_back("SetTextColor(" + std::to_string(slot) + "," +
                    tones.at(recipe.text[static_cast<std::size_t>(slot - 1)]) + ")");
    calls.push_back("NotifyChanged");
  }
  // Must match kPartOrder in variations.cpp, because the log is compared in order. Part 7 is in
  // neither list.
  const int partOrder[] = {5, 3, 6, 1, 2, 4, 8};
  for (std::size_t i = 0; i < 7; ++i) {
    const std::string& cell = recipe.parts[i];
    const std::size_t arrow = cell.find('>');
    // A cell without an arrow is a solid colour, which the style receives as a gradient with two
    // equal colours and direction 0.
    std::string from = cell, to = cell, direction = "0";
    if (arrow != std::string::npos) {
      from = cell.substr(0, arrow);
      // For "T9>T7/1" the arrow is at 2 and the slash at 5, so two characters from position 3 give
      // "T7", and the rest after the slash gives "1".
      to = cell.substr(arrow + 1, cell.find('/') - arrow - 1);
      direction = cell.substr(cell.find('/') + 1);
    }
    calls.push_back("GetFill(" + std::to_string(partOrder[i]) + ")");
    // The map's at() throws on a tone name it doesn't hold, so a misspelt cell fails the test
    // instead of comparing with an empty text.
    calls.push_back("SetGradient(" + tones.at(from) + "," + tones.at(to) + "," + direction + ")");
    calls.push_back("NotifyChanged");
  }
  return calls;
}

using VariationsTest = MenuWindowTest;

TEST_F(VariationsTest, EachVariationSetsItsRecipeOnAThemeOfHue210) {
  // The built-in desktop: visual styles on, the shipped theme of hue 210.
  for (const Recipe& recipe : kRecipes) {
    SCOPED_TRACE("variation " + std::to_string(recipe.number));
    // The whole log is compared, so each round needs an empty log when the attached record is
    // handed over.
    MenuThemeVariations record = AttachedRecord();
    record.SetVariation(static_cast<VariationNumber>(recipe.number));
    EXPECT_THAT(recorder_.log, ElementsAreArray(ExpectedCalls(recipe, kHue210)));
    EXPECT_EQ(record.VARIATION, recipe.number);
  }
}

TEST_F(VariationsTest, AThemeWithoutHueGivesGreysAndBlack) {
  // Red, green and blue are all 80, so the saturation is 0 and ThemeHue gives -1.
  WriteDesktop("1", "0X00808080");
  for (const Recipe& recipe : kRecipes) {
    SCOPED_TRACE("variation " + std::to_string(recipe.number));
    MenuThemeVariations record = AttachedRecord();
    record.SetVariation(static_cast<VariationNumber>(recipe.number));
    EXPECT_THAT(recorder_.log, ElementsAreArray(ExpectedCalls(recipe, kNoHue)));
  }
}

TEST_F(VariationsTest, TheThemeColourIsReadAgainAtEveryCall) {
  MenuThemeVariations record = AttachedRecord();
  record.SetVariation(5);
  EXPECT_EQ(recorder_.GetFill(6)->Color1(), platform::MakeColor(63, 159, 255));
  WriteDesktop("1", "0XFFFF0000");  // pure red: hue 0
  // The same number is set again on the same record, so only a fresh reading of the theme can
  // change the colour. Hue 0 is a real hue: tone 0 becomes (255, 63, 63), not the black of a theme
  // without hue.
  record.SetVariation(5);
  EXPECT_EQ(recorder_.GetFill(6)->Color1(), platform::MakeColor(255, 63, 63));
}

TEST_F(VariationsTest, WithoutVisualStylesOnlyTheClassicDefaultIsApplied) {
  WriteDesktop("0", "0X6B74B8FC");
  MenuThemeVariations record = AttachedRecord();
  // A number different from the one set below, so that an unwanted assignment would show.
  record.VARIATION = 7;
  record.SetVariation(3);
  EXPECT_EQ(record.VARIATION, 7) << "the number is not recorded without visual styles";
  ASSERT_FALSE(recorder_.log.empty());
  EXPECT_EQ(recorder_.log.front(), "SetFlatMode(0)");
  // The sum is 18: one call for the flat mode, five for one part and three for each of the other
  // four.
  EXPECT_EQ(recorder_.log.size(), 1u + 5u + 4u * 3u) << "flat mode and five parts, nothing else";
}

TEST_F(VariationsTest, AnUnknownNumberGivesTheThemedDefaultAfterTheFlatMode) {
  // 0 and 9 lie directly outside the valid range of 1 to 8.
  for (int number : {0, 9, 255}) {
    SCOPED_TRACE(number);
    MenuThemeVariations record = AttachedRecord();
    record.SetVariation(5);
    // Drops the calls of variation 5, so that the log starts with those of the unknown number. The
    // colours variation 5 set stay in the recorder and are checked below.
    recorder_.log.clear();
    record.SetVariation(static_cast<VariationNumber>(number));
    EXPECT_EQ(record.VARIATION, number);
    ASSERT_GE(recorder_.log.size(), 2u);
    EXPECT_EQ(recorder_.log[0], "SetFlatMode(1)");
    EXPECT_EQ(recorder_.log[1], "SetFlatMode(1)") << "the default style's own flat mode";
    EXPECT_EQ(recorder_.log[2], "GetFill(4)") << "then the default style's parts";
    // Variation 5's text colours and its parts 1 and 5 remain.
    EXPECT_EQ(recorder_.TextColor(2), kWhite);
    // Tone 4 at hue 210, which variation 5 gives to both part 1 and part 5.
    EXPECT_EQ(recorder_.GetFill(1)->Color1(), platform::MakeColor(195, 212, 230));
    EXPECT_EQ(recorder_.GetFill(5)->Color1(), platform::MakeColor(195, 212, 230));
  }
}

TEST_F(VariationsTest, AnUnattachedRecordStillRecordsTheNumber) {
  MenuThemeVariations record;
  // The number is stored before any call goes to a style, so it is kept even though no menu is
  // attached.
  record.SetVariation(4);
  EXPECT_EQ(record.VARIATION, 4);
  EXPECT_THAT(recorder_.log, IsEmpty());
}

TEST_F(VariationsTest, OnThePlatformStyleAVariationPostsTenRefreshes) {
  MenuThemeVariations record;
  record.AttachMenu(kSecondBar);
  // Discards the requests that attaching may have left, so that the next count covers the
  // variation alone.
  window_.TakeMenuRefreshRequests();
  record.SetVariation(5);
  // Three text colours and seven parts each notify once. The flat mode adds no refresh, although
  // it is set twice.
  EXPECT_EQ(window_.TakeMenuRefreshRequests(), 10);
  platform::MenuStyleObject& style = *platformStyle_;
  EXPECT_EQ(style.ChangeCount(), 10u);
  EXPECT_EQ(style.FlatMode(), 1);
  for (std::int32_t part : {1, 2, 3, 4, 5, 6, 8}) {
    // Variation 5 has only solid parts, yet they are stored as gradients with two equal colours.
    EXPECT_EQ(style.GetFill(part)->Kind(), platform::kFillGradient) << "part " << part;
  }
  EXPECT_EQ(style.GetFill(7)->Kind(), platform::kFillColor) << "part 7 keeps the platform's";
  EXPECT_EQ(style.TextColor(4), platform::kColorNotSet) << "slot 4 keeps the platform's";
  EXPECT_EQ(style.GetFill(4)->Color1(), platform::MakeColor(239, 245, 252));
  EXPECT_EQ(style.TextColor(2), kWhite);

  // In variation 8, parts 6 and 4 both run from tone 9 to tone 7 and differ only in direction,
  // which makes a mixed-up flag visible.
  record.SetVariation(8);
  EXPECT_EQ(style.GetFill(6)->GradientFlag(), 1) << "variation 8 lays part 6 top to bottom";
  EXPECT_EQ(style.GetFill(4)->GradientFlag(), 0) << "and part 4 left to right";
  EXPECT_EQ(style.GetFill(6)->Color1(), style.GetFill(4)->Color1());
  EXPECT_EQ(style.GetFill(6)->Color2(), style.GetFill(4)->Color2());
}

}  // namespace
}  // namespace menu_theme::testing
