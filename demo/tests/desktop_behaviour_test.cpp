// The program's window on the headless display, which models a screen and
// a window manager's frame: where the window stands run after run, and how
// its menus and tooltip behave under the pointer and the keyboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "demo/equates.h"
#include "demo/testing/headless_run.h"
#include "platform/display/input_key.h"
#include "test_support/temp_windows_directory.h"

namespace demo {
namespace {

using platform::DisplayInput;
using platform::FrameExtents;
using platform::HeadlessDisplay;
using platform::InputKey;
using platform::Window;

class DesktopBehaviourTest : public ::testing::Test {
 protected:
  std::string Settings() const { return windir_.ReadFile("Tarnivelle.INI").value_or("<none>"); }

  test_support::TempWindowsDirectory windir_;
};

// Counts accepted events from whatever control they came, so zero means that neither a button nor
// a menu item was chosen.
std::size_t ChosenItems(const RunResult& run) {
  return static_cast<std::size_t>(
      std::count_if(run.events.begin(), run.events.end(),
                    [](const auto& e) { return e.event == platform::kEventAccepted; }));
}

TEST_F(DesktopBehaviourTest, RunsThatDoNotMoveTheWindowWriteBackWhatTheyRead) {
  struct Case {
    const char* name;
    FrameExtents frame;
  };
  const Case cases[] = {{"a window manager's frame", HeadlessDisplay::kDefaultFrame},
                        {"a thick frame", {5, 31, 7, 9}},
                        {"no window manager", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each frame starts from an empty file: run 1 finds no stored position, and runs 2 to 4 read
    // what the run before them wrote.
    windir_.WriteFile("Tarnivelle.INI", "");
    std::string previous;
    for (int run = 1; run <= 4; ++run) {
      ProgramRun program;
      program.display = std::make_shared<HeadlessDisplay>(platform::ScreenRect{0, 0, 1280, 800},
                                                          platform::DialogBaseUnits{}, c.frame);
      // The content rectangle can only be asked for while the window is open, so a script step
      // stores it here during Run() for the checks that follow.
      platform::ScreenRect content;
      program.display->Then(
          [&](Window& window) { content = program.display->ContentRect(window); });
      program.display->CloseBox();
      program.Run();
      // The whole window is centred, to the dialog unit its position is
      // kept in (a horizontal unit 1.75 pixels, a vertical one 1.875): the
      // content stands inside the frame.
      const int outerWidth = content.width + c.frame.left + c.frame.right;
      const int outerHeight = content.height + c.frame.top + c.frame.bottom;
      // Doubling the left edge avoids halving an odd width. An outer width of 540 is centred at
      // 370, as 2 * 370 + 540 - 1280 is 0; at 372 the result is 4 and still passes, at 373 it is 6
      // and fails. The tolerance is thus two pixels.
      EXPECT_LE(std::abs(2 * (content.x - c.frame.left) + outerWidth - 1280), 4)
          << "run " << run << ": not centred across";
      EXPECT_LE(std::abs(2 * (content.y - c.frame.top) + outerHeight - 800), 4)
          << "run " << run << ": not centred down";
      if (run > 1) {
        EXPECT_EQ(Settings(), previous) << "run " << run << " changed the file";
      }
      previous = Settings();
    }
  }
}

TEST_F(DesktopBehaviourTest, TheHotBarItemGoesWhenThePointerLeavesTheWindow) {
  ProgramRun program;
  HeadlessDisplay& display = *program.display;
  // Neither expected value is -1, so a script step that never ran fails its check instead of
  // passing by accident.
  platform::Equate hotOver = -1;
  platform::Equate hotAfter = -1;
  display.MovePointer(12, 5).Then(
      [&](Window& window) { hotOver = display.LookOf(window).menus.hotBarMenu; });
  display.MovePointerAway().Then(
      [&](Window& window) { hotAfter = display.LookOf(window).menus.hotBarMenu; });
  display.CloseBox();
  program.Run();
  EXPECT_EQ(hotOver, kFileMenu) << "the pointer on \"&File\" does not make it hot";
  EXPECT_EQ(hotAfter, 0) << "\"&File\" stayed hot after the pointer left the window";
}

TEST_F(DesktopBehaviourTest, TheArrowsReachDisabledItemsAndEnterDoesNothingThere) {
  ProgramRun program;
  HeadlessDisplay& display = *program.display;
  platform::OpenMenu shown;
  std::size_t openCount = 0;
  // The focus is on "New York", a button: every item of "&Edit" is disabled.
  display.PressKey({InputKey::Code::kAlt}).PressKey({InputKey::Code::kRight});
  display.PressKey({InputKey::Code::kDown}).Then([&](Window& window) {
    const platform::MenuTrackState& menus = display.LookOf(window).menus;
    openCount = menus.open.size();
    // The last open menu is the innermost one. It is copied out because the checks come after the
    // run, when the window's look can no longer be asked for.
    if (!menus.open.empty()) shown = menus.open.back();
  });
  display.PressKey({InputKey::Code::kEnter}).CloseBox();
  const RunResult run = program.Run();
  ASSERT_EQ(openCount, 1u) << "Alt, Right, Down opened no menu";
  EXPECT_EQ(shown.menu, kEditMenu);
  EXPECT_EQ(shown.highlighted, kCut) << "the disabled first item is not highlighted";
  EXPECT_EQ(ChosenItems(run), 0u) << "Enter on a disabled item chose something";
}

// A press puts the pointer where it is pressed: a move back to where the
// pointer was before the press is a move, and opens the sub-menu there.
TEST_F(DesktopBehaviourTest, MenusOpenAgainAlongTheSamePath) {
  ProgramRun program;
  HeadlessDisplay& display = *program.display;
  std::size_t first = 0;
  std::size_t second = 0;
  // Builds a script step that stores how many menus are open. The step runs inside Run(), so the
  // display and the counter it refers to must live until then.
  const auto openCount = [&display](std::size_t& into) {
    return [&display, &into](Window& window) { into = display.LookOf(window).menus.open.size(); };
  };
  display.OpenMenus({kSampleMenu, kMenu2}).Then(openCount(first));
  display.OpenMenus({});
  // This path goes one level deeper than the first, hence three open menus against two.
  display.OpenMenus({kSampleMenu, kMenu2, kMenu1}).Then(openCount(second));
  display.CloseBox();
  program.Run();
  EXPECT_EQ(first, 2u) << "\"Sample\" and \"menu2\" did not open";
  EXPECT_EQ(second, 3u) << "\"Sample\", \"menu2\" and \"menu1\" did not open the second time";
}

TEST_F(DesktopBehaviourTest, TheTooltipGoesAfterFiveSecondsOnShow) {
  ProgramRun program;
  HeadlessDisplay& display = *program.display;
  // The starting values are chosen to fail: the first two must become kOk and start at 0, the last
  // two must become 0 and start at -1.
  platform::Equate rested = 0;
  platform::Equate justBefore = 0;
  platform::Equate after = -1;
  platform::Equate stillResting = -1;
  const auto shown = [&display](platform::Equate& into) {
    return [&display, &into](Window& window) { into = display.LookOf(window).tooltipControl; };
  };
  display.RestPointerOn(kOk).Then(shown(rested));
  // The waits add up: 4999 ms is the last moment with the tooltip, one more makes 5000 and it is
  // gone. The further minute passes without a pointer move, so nothing may bring it back.
  display.Wait(4999).Then(shown(justBefore));
  display.Wait(1).Then(shown(after));
  display.Wait(60000).Then(shown(stillResting));
  display.CloseBox();
  program.Run();
  EXPECT_EQ(rested, kOk) << "no tooltip while the pointer rested on \"&OK\"";
  EXPECT_EQ(justBefore, kOk) << "the tooltip went before its five seconds";
  EXPECT_EQ(after, 0) << "the tooltip stayed after five seconds";
  EXPECT_EQ(stillResting, 0) << "the tooltip came back while the pointer stayed";
}

}  // namespace
}  // namespace demo
