/*
 * Pins down what callers of the menu style and its host may rely on: defaults, null results,
 * ignored input and change counting. Each test builds its own style, so nothing carries over
 * between them. Changes go in through the style or a fill it hands out, and are read back through
 * the same objects. Colours are compared as unresolved system values, so results do not depend on
 * the desktop's settings.
 */
#include "platform/menu/standard_menu_style.h"

#include <gtest/gtest.h>

#include "platform/menu/standard_menu_host.h"

namespace platform {
namespace {

TEST(StandardMenuStyleTest, DefaultsFollowTheDesktopColours) {
  StandardMenuStyle style;
  struct Case {
    std::int32_t part;
    std::int32_t kind;
    ColorValue color;
  };
  // The highlight rows expect system colour 29 because a new style starts with flat mode 1; with
  // mode 0 they would be 13.
  const Case cases[] = {
      {kPartPopupItem, kFillColor, SystemColorValue(4)},
      {kPartSelectedPopupItem, kFillColor, SystemColorValue(29)},
      {kPartHotItem, kFillColor, SystemColorValue(29)},
      {kPartCheckColumn, kFillNone, 0},
      {kPartMenuBar, kFillColor, SystemColorValue(30)},
      {kPartSelectedBarItem, kFillColor, SystemColorValue(29)},
      {kPartDisabled, kFillColor, SystemColorValue(17)},
      {kPartItemFrame, kFillColor, SystemColorValue(13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    MenuFill* fill = style.GetFill(c.part);
    // Must be an ASSERT: the lines below dereference the pointer, so a null has to end the test
    // here.
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->Kind(), c.kind);
    EXPECT_EQ(fill->Color1(), c.color);
    EXPECT_EQ(fill->GradientFlag(), 0) << "a plain fill reports no direction";
  }
  EXPECT_EQ(style.FlatMode(), 1);
  // Slots count from 1, so the loop includes kTextColorSlotCount itself.
  for (std::int32_t slot = 1; slot <= kTextColorSlotCount; ++slot) {
    EXPECT_EQ(style.TextColor(slot), kColorNotSet) << "slot " << slot << " starts at the default";
  }
  EXPECT_EQ(DefaultTextColor(kTextNormal), SystemColorValue(7));
}

TEST(StandardMenuStyleTest, FillsExistOnlyForPartsOneToEightAndStayTheSameObject) {
  StandardMenuStyle style;
  EXPECT_EQ(style.GetFill(0), nullptr);
  EXPECT_EQ(style.GetFill(9), nullptr);
  EXPECT_EQ(style.GetFill(-1), nullptr);
  EXPECT_EQ(style.GetFill(3), style.GetFill(3));
  EXPECT_NE(style.GetFill(3), style.GetFill(4));
}

TEST(StandardMenuStyleTest, FlatModeMovesOnlyTheDefaultHighlight) {
  StandardMenuStyle style;
  // Set before the mode changes, so this fill no longer holds a default when the highlight moves
  // from 29 to 13.
  style.GetFill(kPartHotItem)->SetGradient(0x112233, 0x445566, 1);
  style.SetFlatMode(0);
  EXPECT_EQ(style.FlatMode(), 0);
  EXPECT_EQ(style.GetFill(kPartSelectedPopupItem)->Color1(), SystemColorValue(13));
  EXPECT_EQ(style.GetFill(kPartSelectedBarItem)->Color1(), SystemColorValue(13));
  EXPECT_EQ(style.GetFill(kPartHotItem)->Color1(), 0x112233) << "a caller's colour must survive";
  EXPECT_EQ(style.GetFill(kPartPopupItem)->Color1(), SystemColorValue(4));

  style.SetFlatMode(7);  // anything but 1 is off
  EXPECT_EQ(style.FlatMode(), 0);
  style.SetFlatMode(1);
  EXPECT_EQ(style.GetFill(kPartSelectedPopupItem)->Color1(), SystemColorValue(29));
  EXPECT_EQ(style.GetFill(kPartHotItem)->Kind(), kFillGradient);
}

TEST(StandardMenuStyleTest, GradientKeepsTheLowByteOfItsFlag) {
  StandardMenuStyle style;
  MenuFill* fill = style.GetFill(kPartCheckColumn);
  // 0x107 keeps only its low byte: 0x107 & 0xFF = 0x07.
  fill->SetGradient(1, 2, 0x107);
  EXPECT_EQ(fill->Kind(), kFillGradient);
  EXPECT_EQ(fill->GradientFlag(), 7);
  EXPECT_EQ(fill->Color1(), 1);
  EXPECT_EQ(fill->Color2(), 2);
  fill->SetGradient(5, 5, 0);
  EXPECT_EQ(fill->GradientFlag(), 0);
}

TEST(StandardMenuStyleTest, TextColoursOutsideTheFourSlotsAreIgnored) {
  StandardMenuStyle style;
  style.SetTextColor(2, 0xFFFFFF);
  // 5 and 0 lie just outside the valid slots 1 to 4.
  style.SetTextColor(5, 0x123456);
  style.SetTextColor(0, 0x123456);
  EXPECT_EQ(style.TextColor(2), 0xFFFFFF);
  EXPECT_EQ(style.TextColor(1), kColorNotSet);
  EXPECT_EQ(style.TextColor(5), kColorNotSet);
}

TEST(StandardMenuStyleTest, OnlyNotifyChangedCountsAndRefreshes) {
  int refreshes = 0;
  // The callback holds a reference to the counter, which is declared first so that it outlives the
  // style.
  StandardMenuStyle style([&refreshes] { ++refreshes; });
  style.SetTextColor(1, 0);
  style.SetFlatMode(0);
  style.GetFill(1)->SetGradient(0, 0, 0);
  EXPECT_EQ(style.ChangeCount(), 0u);
  EXPECT_EQ(refreshes, 0);
  style.NotifyChanged();
  style.NotifyChanged();
  EXPECT_EQ(style.ChangeCount(), 2u);
  EXPECT_EQ(refreshes, 2);
}

TEST(StandardMenuHostTest, GivesItsOwnStyleOrTheDefault) {
  StandardMenuStyle defaultStyle;
  StandardMenuStyle own;
  StandardMenuHost host(defaultStyle);
  EXPECT_EQ(host.GetStyle(), &defaultStyle);
  host.SetStyle(&own);
  EXPECT_EQ(host.GetStyle(), &own);
  // Null takes the host's own style away again, so the default returns.
  host.SetStyle(nullptr);
  EXPECT_EQ(host.GetStyle(), &defaultStyle);
}

}  // namespace
}  // namespace platform
