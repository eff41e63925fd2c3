/*
 * Exercises the thin layer between the theme record and a menu bar's style: attaching, flat mode,
 * text colours and the fills of the parts. Most tests use the first menu bar, whose style logs
 * each call, and compare the log with the exact expected sequence. Calls through an unattached
 * record must do nothing, and a changed colour must be followed by a notice. The last test uses
 * the second bar with the platform's own style, to see that notices reach the open window.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "menu_theme/tests/menu_window_fixture.h"

namespace menu_theme::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using MenuStyleAccessTest = MenuWindowTest;

TEST_F(MenuStyleAccessTest, AnUnattachedRecordCallsNothing) {
  MenuThemeVariations record;
  record.SetFlatMode(1);
  record.SetTextColor(1, kBlack);
  record.SetPartColors(1, kWhite, kBlack, 1, 0);
  record.SetPartSolid(2, kWhite);
  // Goes one beyond each end of the valid parts 1 to 8; without a style the direction is 0
  // throughout.
  for (std::uint8_t part = 0; part <= 9; ++part) EXPECT_EQ(record.PartDirection(part), 0);
  record.ApplyDefaultStyle();
  EXPECT_THAT(recorder_.log, IsEmpty());
  EXPECT_EQ(record.MENUINTERFACE, nullptr);
  EXPECT_EQ(record.MENUSTYLE, nullptr);
}

TEST_F(MenuStyleAccessTest, AttachesOnlyToAControlWithAnInterface) {
  MenuThemeVariations record;
  record.AttachMenu(0);
  EXPECT_EQ(record.MENUINTERFACE, nullptr);
  record.AttachMenu(kButton);
  // The equate is stored even when the control offers no interface, so MENUFEQ alone does not tell
  // whether the record is attached.
  EXPECT_EQ(record.MENUFEQ, kButton);
  EXPECT_EQ(record.MENUINTERFACE, nullptr) << "a button has no interface";
  EXPECT_EQ(record.MENUSTYLE, nullptr);
  record.AttachMenu(99);
  EXPECT_EQ(record.MENUINTERFACE, nullptr) << "no control has equate 99";

  // The same record is used again: failed attempts leave it free to attach. The menu bar has to
  // come last, because the first interface found is kept.
  record.AttachMenu(kFirstBar);
  ASSERT_NE(record.MENUINTERFACE, nullptr);
  EXPECT_EQ(record.MENUSTYLE, &recorder_);
  EXPECT_THAT(recorder_.log, IsEmpty()) << "attaching changes nothing of the style";
}

TEST_F(MenuStyleAccessTest, TheFirstMenuBarStaysAttached) {
  MenuThemeVariations record = AttachedRecord();
  platform::MenuHost* first = record.MENUINTERFACE;
  record.AttachMenu(kSecondBar);
  EXPECT_EQ(record.MENUFEQ, kSecondBar);
  EXPECT_EQ(record.MENUINTERFACE, first);
  // The call lands in the recorder, which belongs to the first bar, although MENUFEQ now names the
  // second. A solid part is written as a gradient between two equal colours with direction 0.
  record.SetPartSolid(1, kWhite);
  EXPECT_THAT(recorder_.log,
              ElementsAre("GetFill(1)", "SetGradient(FFFFFF,FFFFFF,0)", "NotifyChanged"));
}

TEST_F(MenuStyleAccessTest, AttachingWithoutACurrentWindowFindsNothing) {
  // Controls are looked up in the current window, so closing it makes even a valid equate lead
  // nowhere.
  window_.Close();
  MenuThemeVariations record;
  record.AttachMenu(kFirstBar);
  EXPECT_EQ(record.MENUINTERFACE, nullptr);
}

TEST_F(MenuStyleAccessTest, FlatModeIsOnOnlyForFlagOne) {
  MenuThemeVariations record = AttachedRecord();
  for (int flag : {1, 0, 2, 255}) record.SetFlatMode(static_cast<std::uint8_t>(flag));
  // The flag is compared with 1 and not tested for nonzero, so 2 and 255 turn flat mode off. No
  // notice follows a change of the mode.
  EXPECT_THAT(recorder_.log,
              ElementsAre("SetFlatMode(1)", "SetFlatMode(0)", "SetFlatMode(0)", "SetFlatMode(0)"));
}

TEST_F(MenuStyleAccessTest, EveryTextColourIsNotifiedEvenForAnUnknownSlot) {
  MenuThemeVariations record = AttachedRecord();
  record.SetTextColor(2, kWhite);
  record.SetTextColor(5, kNavy);
  EXPECT_THAT(recorder_.log, ElementsAre("SetTextColor(2,FFFFFF)", "NotifyChanged",
                                         "SetTextColor(5,800000)", "NotifyChanged"));
  EXPECT_EQ(recorder_.TextColor(2), kWhite);
  EXPECT_EQ(recorder_.ChangeCount(), 2u);
}

TEST_F(MenuStyleAccessTest, APartWithoutFillIsLeftAloneWithoutNotice) {
  MenuThemeVariations record = AttachedRecord();
  record.SetPartColors(0, kWhite, kBlack, 1, 0);
  record.SetPartColors(9, kWhite, kBlack, 1, 1);
  record.SetPartSolid(9, kWhite);
  // One GetFill per call, even with the keep flag set for part 9: the null fill ends the call
  // before the old direction is asked for, and nothing is notified.
  EXPECT_THAT(recorder_.log, ElementsAre("GetFill(0)", "GetFill(9)", "GetFill(9)"));
}

TEST_F(MenuStyleAccessTest, KeepFlagPreservesTheDirectionOfAGradient) {
  MenuThemeVariations record = AttachedRecord();
  record.SetPartColors(3, kWhite, kBlack, 1, 0);
  recorder_.log.clear();
  // Direction 0 is passed, but keep is 1 and the part already holds a gradient with direction 1,
  // so 1 is written. The first GetFill fetches the fill to change; the second, with Kind and
  // GradientFlag, belongs to reading the old direction.
  record.SetPartColors(3, kNavy, kMenuColor, 0, 1);
  EXPECT_THAT(recorder_.log, ElementsAre("GetFill(3)", "GetFill(3)", "Kind", "GradientFlag",
                                         "SetGradient(800000,sys4,1)", "NotifyChanged"));
  EXPECT_EQ(record.PartDirection(3), 1);
  EXPECT_EQ(recorder_.GetFill(3)->Color1(), kNavy);
}

TEST_F(MenuStyleAccessTest, KeepFlagOnAPlainDefaultLaysLeftToRight) {
  MenuThemeVariations record = AttachedRecord();
  // The passed direction 1 is ignored as well: keep asks the old fill, which is no gradient, and
  // that counts as 0. GradientFlag is therefore missing from the log.
  record.SetPartColors(1, kWhite, kBlack, 1, 1);
  EXPECT_THAT(recorder_.log, ElementsAre("GetFill(1)", "GetFill(1)", "Kind",
                                         "SetGradient(FFFFFF,000000,0)", "NotifyChanged"));
  EXPECT_EQ(record.PartDirection(1), 0);
}

TEST_F(MenuStyleAccessTest, AnyDirectionFlagIsStoredAsGiven) {
  MenuThemeVariations record = AttachedRecord();
  record.SetPartColors(6, kWhite, kBlack, 7, 0);
  EXPECT_EQ(record.PartDirection(6), 7);
  record.SetPartSolid(6, kNavy);
  platform::MenuFill* fill = recorder_.GetFill(6);
  EXPECT_EQ(fill->Kind(), platform::kFillGradient);
  EXPECT_EQ(fill->Color1(), kNavy);
  EXPECT_EQ(fill->Color2(), kNavy);
  EXPECT_EQ(record.PartDirection(6), 0);
}

TEST_F(MenuStyleAccessTest, ChangesOfThePlatformStyleArePostedToOpenWindows) {
  MenuThemeVariations record;
  record.AttachMenu(kSecondBar);
  ASSERT_EQ(record.MENUSTYLE, platformStyle_.get());
  // Taking the requests also clears them, so anything pending from the setup does not enter the
  // count below.
  window_.TakeMenuRefreshRequests();
  record.SetTextColor(1, kBlack);
  record.SetFlatMode(0);
  record.SetPartSolid(5, kWhite);
  // The text colour and the solid part each notify once; the flat mode in between adds nothing.
  EXPECT_EQ(window_.TakeMenuRefreshRequests(), 2) << "one request per notified change";
  EXPECT_EQ(window_.TakeMenuRefreshRequests(), 0);
}

}  // namespace
}  // namespace menu_theme::testing
