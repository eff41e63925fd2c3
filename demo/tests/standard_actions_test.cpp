#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "demo/equates.h"
#include "demo/headless_run.h"
#include "demo/main_window.h"
#include "test_support/temp_windows_directory.h"

namespace demo {
namespace {

using platform::Window;

bool Disabled(Window& window, platform::Equate item) {
  return window.FindControl(item)->disabled();
}

std::size_t AcceptedFor(const RunResult& run, platform::Equate control) {
  return static_cast<std::size_t>(std::count_if(
      run.events.begin(), run.events.end(),
      [&](const auto& e) { return e.event == platform::kEventAccepted && e.control == control; }));
}

class StandardActionsTest : public ::testing::Test {
 protected:
  test_support::TempWindowsDirectory windir_;
};

TEST_F(StandardActionsTest, EditItemsFollowTheFocusedControl) {
  ProgramRun program;
  program.display->Then([](Window& window) {
    EXPECT_EQ(window.focus(), kNewYork);
    for (platform::Equate item : {kCut, kCopy, kPaste}) {
      EXPECT_TRUE(Disabled(window, item)) << "a button can carry out no edit request: " << item;
    }
    for (platform::Equate item : {kTile, kCascade, kArrange}) {
      EXPECT_TRUE(Disabled(window, item)) << "no frame window to arrange: " << item;
    }
    EXPECT_FALSE(Disabled(window, kHelpSearch));
  });
  program.display->FocusOn(kMessageText).Then([](Window& window) {
    EXPECT_FALSE(Disabled(window, kCopy)) << "the read-only text copies";
    EXPECT_TRUE(Disabled(window, kCut)) << "but is not cut";
    EXPECT_TRUE(Disabled(window, kPaste)) << "nor pasted into";
  });
  program.display->FocusOn(kLondon).Then(
      [](Window& window) { EXPECT_TRUE(Disabled(window, kCopy)); });
  program.display->CloseBox();
  program.Run();
}

TEST_F(StandardActionsTest, CopyPutsTheSelectionOfTheTextOnTheClipboard) {
  ProgramRun program;
  program.display->FocusOn(kMessageText).Then([](Window& window) {
    window.FindControl(kMessageText)->SetSelection({6, 14});  // "a button"
  });
  program.display->ChooseMenuItem(kCopy).Then([&program](Window& window) {
    EXPECT_EQ(program.display->ClipboardText(), "a button");
    const auto text = window.FindControl(kMessageText)->ShownText();
    EXPECT_EQ(text, std::string(ExplanationText)) << "copying leaves the text as it was";
  });
  program.display->ChooseMenuItem(kCut).ChooseMenuItem(kPaste).Then([&program](Window& window) {
    EXPECT_EQ(window.FindControl(kMessageText)->ShownText(), std::string(ExplanationText))
        << "the read-only text takes neither cut nor paste";
    EXPECT_EQ(program.display->ClipboardText(), "a button");
  });
  program.display->CloseBox();
  const RunResult run = program.Run();
  for (platform::Equate item : {kCopy, kCut, kPaste}) EXPECT_EQ(AcceptedFor(run, item), 0u);
}

TEST_F(StandardActionsTest, ActionsWithNothingToActOnDoNothing) {
  ProgramRun program;
  for (platform::Equate item : {kWindowMenu, kTile, kCascade, kArrange, kHelpSearch, kHelpOnHelp}) {
    program.display->ChooseMenuItem(item);
  }
  program.display->CloseBox();
  const RunResult run = program.Run();
  EXPECT_EQ(run.responseCode, 2) << "only the close box ended the run";
  for (platform::Equate item : {kWindowMenu, kTile, kCascade, kArrange, kHelpSearch, kHelpOnHelp}) {
    EXPECT_EQ(AcceptedFor(run, item), 0u) << "a standard action sends no EVENT:Accepted: " << item;
  }
}

}  // namespace
}  // namespace demo
