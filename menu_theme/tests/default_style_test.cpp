/*
 * Checks the default style by the exact sequence of calls that reaches the recording menu style,
 * and by the state left behind. Each test prepares a desktop, attaches a record to the first menu
 * bar, which empties the log, and then applies the style. With visual styles on, the colours are
 * blends of white, black and the active caption; with them off, they are fixed. The sequence
 * covers parts 4, 2, 6, 3 and 8 in that order, so a reordering in the style fails here even when
 * the colours stay right.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "menu_theme/tests/menu_window_fixture.h"

namespace menu_theme::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Yields the text the recorder logs for a grey, so expected calls can be joined together as
// strings.
std::string Grey(int level) {
  return RecordingMenuStyle::Hex(platform::MakeColor(static_cast<std::uint8_t>(level),
                                                     static_cast<std::uint8_t>(level),
                                                     static_cast<std::uint8_t>(level)));
}

// Takes red first, while the logged text has blue first: (22, 90, 206) becomes CE5A16.
std::string Rgb(int r, int g, int b) {
  return RecordingMenuStyle::Hex(platform::MakeColor(
      static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b)));
}

class DefaultStyleTest : public MenuWindowTest {
 protected:
  // Sets the visual styles switch and the active caption together; rgb is three decimal numbers
  // separated by blanks. The colorization entry stays fixed because these looks follow the
  // caption.
  void WriteCaption(const char* themeActive, const char* rgb) {
    WriteDesktop(themeActive, "0X6B74B8FC",
                 std::string("[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n\"ActiveTitle\"=\"") +
                     rgb + "\"\r\n");
  }
};

TEST_F(DefaultStyleTest, ThemedLookTintsTowardTheActiveCaption) {
  WriteCaption("1", "0 84 227");
  MenuThemeVariations record = AttachedRecord();
  record.ApplyDefaultStyle();
  // White moved 10, 50, 30 and 70 percent toward the caption gives reds 229, 127, 178 and 76. The
  // column colours fit two blends: 90 percent toward the caption gives 25, then 10 percent toward
  // black gives 22; likewise 76 halves to 38. The second GetFill(4) and Kind come from asking for
  // the old direction, and a fill that is not yet a gradient answers 0.
  EXPECT_THAT(
      recorder_.log,
      ElementsAre(
          "SetFlatMode(1)",  //
          "GetFill(4)", "GetFill(4)", "Kind",
          "SetGradient(" + Rgb(22, 90, 206) + "," + Rgb(38, 67, 117) + ",0)",
          "NotifyChanged",  //
          "GetFill(2)", "SetGradient(" + Rgb(229, 237, 252) + "," + Rgb(127, 169, 241) + ",0)",
          "NotifyChanged",  //
          "GetFill(6)", "SetGradient(" + Rgb(178, 203, 246) + "," + Rgb(76, 135, 235) + ",1)",
          "NotifyChanged",  //
          "GetFill(3)", "SetGradient(" + Rgb(229, 237, 252) + "," + Rgb(127, 169, 241) + ",1)",
          "NotifyChanged",  //
          "GetFill(8)", "SetGradient(" + Rgb(127, 169, 241) + "," + Rgb(127, 169, 241) + ",1)",
          "NotifyChanged"));
}

TEST_F(DefaultStyleTest, ThemedLookOfWhiteAndBlackCaptions) {
  struct Case {
    const char* caption;
    std::string column1, column2, selected1, selected2, bar1, bar2, frame;
  };
  const Case cases[] = {
      {"255 255 255", Grey(229), Grey(127), Grey(255), Grey(255), Grey(255), Grey(255), Grey(255)},
      {"0 0 0", Grey(22), Grey(38), Grey(229), Grey(127), Grey(178), Grey(76), Grey(127)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    WriteCaption("1", c.caption);
    // Without the reset, part 4 would still be a gradient from the previous row and an extra
    // GradientFlag call would enter the log.
    recorder_.Reset();
    MenuThemeVariations record = AttachedRecord();
    record.ApplyDefaultStyle();
    EXPECT_THAT(recorder_.log,
                ElementsAre("SetFlatMode(1)", "GetFill(4)", "GetFill(4)", "Kind",
                            "SetGradient(" + c.column1 + "," + c.column2 + ",0)", "NotifyChanged",
                            "GetFill(2)", "SetGradient(" + c.selected1 + "," + c.selected2 + ",0)",
                            "NotifyChanged", "GetFill(6)",
                            "SetGradient(" + c.bar1 + "," + c.bar2 + ",1)", "NotifyChanged",
                            "GetFill(3)", "SetGradient(" + c.selected1 + "," + c.selected2 + ",1)",
                            "NotifyChanged", "GetFill(8)",
                            "SetGradient(" + c.frame + "," + c.frame + ",1)", "NotifyChanged"));
  }
}

TEST_F(DefaultStyleTest, ClassicLookWithoutVisualStyles) {
  WriteCaption("0", "0 84 227");
  MenuThemeVariations record = AttachedRecord();
  record.ApplyDefaultStyle();
  // The caption is set but must not show: the check column takes system colour 4 and the other
  // parts navy, logged as 800000 because blue comes first. The directions equal those of the
  // themed look.
  EXPECT_THAT(
      recorder_.log,
      ElementsAre("SetFlatMode(0)", "GetFill(4)", "GetFill(4)", "Kind", "SetGradient(sys4,sys4,0)",
                  "NotifyChanged", "GetFill(2)", "SetGradient(800000,800000,0)", "NotifyChanged",
                  "GetFill(6)", "SetGradient(800000,800000,1)", "NotifyChanged", "GetFill(3)",
                  "SetGradient(800000,800000,1)", "NotifyChanged", "GetFill(8)",
                  "SetGradient(800000,800000,1)", "NotifyChanged"));
}

TEST_F(DefaultStyleTest, TheCheckColumnKeepsItsDirection) {
  MenuThemeVariations record = AttachedRecord();
  record.SetPartColors(4, kWhite, kBlack, 1, 0);
  recorder_.log.clear();
  record.ApplyDefaultStyle();
  // Guards the index below: entries 0 to 3 are SetFlatMode, two GetFill calls and Kind, so the
  // direction is read at entry 4.
  ASSERT_GE(recorder_.log.size(), 6u);
  EXPECT_EQ(recorder_.log[4], "GradientFlag");
  EXPECT_EQ(recorder_.GetFill(4)->GradientFlag(), 1) << "a top-to-bottom column stays so";
}

TEST_F(DefaultStyleTest, LeavesTextColoursAndPartsOneAndFiveOfAVariation) {
  MenuThemeVariations record = AttachedRecord();
  record.SetVariation(5);
  // The recipe makes changes of its own, so the count is taken after it. A difference of five then
  // also shows that no text colour was set, since each of those is a notified change too.
  const auto before = recorder_.ChangeCount();
  record.ApplyDefaultStyle();
  EXPECT_EQ(recorder_.ChangeCount() - before, 5u) << "one change per part";
  EXPECT_EQ(record.VARIATION, 5);
  EXPECT_EQ(recorder_.TextColor(2), kWhite);
  EXPECT_EQ(recorder_.GetFill(5)->Color1(), platform::MakeColor(195, 212, 230));
  EXPECT_EQ(recorder_.GetFill(1)->Color1(), platform::MakeColor(195, 212, 230));
}

TEST_F(DefaultStyleTest, AnUnattachedRecordTouchesNothing) {
  MenuThemeVariations record;
  record.ApplyDefaultStyle();
  record.ApplyDefaultStyleEntry();
  EXPECT_THAT(recorder_.log, IsEmpty());
}

}  // namespace
}  // namespace menu_theme::testing
