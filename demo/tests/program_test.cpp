/*
 * Runs the whole program on a headless display and checks its window, its settings file and its
 * result. A test first queues user actions and checks as script steps on the display; they take
 * place in order once Run is called, and what the run leaves behind comes back as a RunResult.
 * Expected menu looks are worked out beforehand on a separate window and compared as value
 * snapshots. The settings file lies in a temporary Windows directory of the test, so two runs in
 * one test share it, the second starting from what the first saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "demo/equates.h"
#include "demo/main_window.h"
#include "demo/testing/headless_run.h"
#include "platform/menu/standard_menu_style.h"
#include "platform/runtime/window.h"
#include "test_support/temp_windows_directory.h"

namespace demo {
namespace {

using platform::Window;

// Everything a menu style holds.
struct StyleSnapshot {
  // Kind, first colour, second colour and gradient flag in part order, with part 1 at index 0.
  std::vector<std::tuple<std::int32_t, platform::ColorValue, platform::ColorValue, int>> fills;
  std::vector<platform::ColorValue> text;
  std::int32_t flatMode = 0;
  bool operator==(const StyleSnapshot&) const = default;
};

// Copies the values out, so a snapshot can still be compared after the style has changed or its
// window is gone.
StyleSnapshot Snapshot(platform::MenuStyleObject& style) {
  StyleSnapshot snapshot;
  // Parts count from 1, as do the text slots below, so both loops include the count itself.
  for (std::int32_t part = 1; part <= platform::kMenuPartCount; ++part) {
    platform::MenuFill* fill = style.GetFill(part);
    snapshot.fills.emplace_back(fill->Kind(), fill->Color1(), fill->Color2(), fill->GradientFlag());
  }
  for (std::int32_t slot = 1; slot <= platform::kTextColorSlotCount; ++slot) {
    snapshot.text.push_back(style.TextColor(slot));
  }
  snapshot.flatMode = style.FlatMode();
  return snapshot;
}

// Gives the style in use at the menu bar's host by reference; take a Snapshot to keep its state.
// The window must hold kMenuBar1 as a MenuBarControl, since the cast gives null for another type
// and the result is used at once.
platform::MenuStyleObject& MenuStyleOf(Window& window) {
  auto* bar = dynamic_cast<platform::MenuBarControl*>(window.FindControl(kMenuBar1));
  return *bar->host().GetStyle();
}

// The style that a variation gives a platform style of its own, worked out
// on a window of the test before the program runs.
StyleSnapshot StyleOfVariation(menu_theme::VariationNumber number) {
  // Declared before the window, so it outlives the menu bar that is given it and can be read after
  // the close.
  platform::StandardMenuStyle style;
  platform::Window window("Oracle");
  window.AddControl(std::make_unique<platform::MenuBarControl>(kMenuBar1, style));
  window.Open();
  // The record is told an equate but no window, so it is attached and set while this window is
  // open.
  menu_theme::MenuThemeVariations record;
  record.AttachMenu(kMenuBar1);
  record.SetVariation(number);
  window.Close();
  return Snapshot(style);
}

// Event and control must both match; control 0 picks the events posted without a control.
std::size_t CountEvents(const RunResult& run, platform::EventNumber event,
                        platform::Equate control) {
  return static_cast<std::size_t>(
      std::count_if(run.events.begin(), run.events.end(),
                    [&](const auto& e) { return e.event == event && e.control == control; }));
}

// GoogleTest builds a new fixture for each test, so no settings file carries over from one test to
// another.
class ProgramTest : public ::testing::Test {
 protected:
  std::string Settings() const { return windir_.ReadFile("Tarnivelle.INI").value_or("<none>"); }

  test_support::TempWindowsDirectory windir_;
};

// A fresh desktop centres the whole window on a work area of 1920 by 1040
// pixels: the 308 by 155 unit client area (539 by 291 pixels), its 21 pixel
// menu bar and the headless display's frame (1 pixel, a 20 pixel title bar)
// make 541 by 333 pixels, at pixel 689, 353, units 394, 188.
constexpr const char* kCentredFile =
    "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=394\r\nYPos=188\r\n"
    "[__Dont_Touch_Me__]\r\nSectors=0\r\n";

TEST_F(ProgramTest, FirstRunOpensWithVariationFiveAndWritesThePlacement) {
  const StyleSnapshot variation5 = StyleOfVariation(5);
  ProgramRun program;
  // Proves that the step ran: a script that never got to it would skip its expectations unnoticed.
  bool looked = false;
  program.display->Then([&](Window& window) {
    looked = true;
    EXPECT_EQ(window.attributes().caption, "Variations on a Theme");
    EXPECT_EQ(window.focus(), kNewYork);
    EXPECT_EQ(window.FindMenuItem(kChecker)->checked(), true);
    EXPECT_EQ(window.FindMenuItem(kItem1)->checked(), false);
    EXPECT_TRUE(Snapshot(MenuStyleOf(window)) == variation5) << "the window opens with variation 5";
    const auto text = window.FindText(kMessageText)->variable();
    EXPECT_EQ(std::string(text.begin(), text.end()), std::string(ExplanationText));
    // Both codes are still 0 while the window is open; the 2 expected below comes with the
    // closing.
    EXPECT_EQ(ThreadRequestCode(), 0);
    EXPECT_EQ(ThreadResponseCode(), 0);
    EXPECT_EQ(GlobalErrorReporter().ProcedureName(), "Main");
  });
  program.display->CloseBox();
  const RunResult run = program.Run();
  ASSERT_TRUE(run.started);
  EXPECT_TRUE(looked);
  EXPECT_EQ(run.responseCode, 2) << "the close box cancels";
  EXPECT_EQ(Settings(), kCentredFile);
  EXPECT_EQ(std::count(run.displayLog.begin(), run.displayLog.end(), "show P1$QUICKWINDOW"), 1);
}

TEST_F(ProgramTest, SecondRunRestoresTheMovedPosition) {
  ProgramRun first;
  // A unit is 1.75 pixels across (539 / 308) and 1.875 down, so 700 / 1.75 = 400 and 300 / 1.875 =
  // 160.
  first.display->MoveTo(700, 300).CloseBox();  // units 400, 160
  first.Run();
  EXPECT_NE(Settings().find("XPos=400\r\nYPos=160\r\n"), std::string::npos) << Settings();

  ProgramRun second;
  second.display->Then([](Window& window) {
    EXPECT_EQ(window.placement().x, 400);
    EXPECT_EQ(window.placement().y, 160);
    EXPECT_EQ(window.placement().width, 308) << "the size stays the layout's";
  });
  second.display->CloseBox();
  second.Run();
}

TEST_F(ProgramTest, EachCityButtonGivesItsVariation) {
  struct Case {
    platform::Equate button;
    menu_theme::VariationNumber variation;
  };
  // kNewYork gives 5, the variation the window opens with, so the first press leaves the look as
  // it is. kCapetown comes last, which is why the menu item check further down compares with its
  // style.
  const Case cases[] = {{kNewYork, 5},   {kLondon, 4},   {kParis, 3},     {kSydney, 2},
                        {kSingapore, 6}, {kMontreal, 1}, {kStockholm, 7}, {kCapetown, 8}};
  std::map<platform::Equate, StyleSnapshot> expected;
  // Done before the ProgramRun exists, because StyleOfVariation opens and closes a window of its
  // own.
  for (const Case& c : cases) expected[c.button] = StyleOfVariation(c.variation);

  ProgramRun program;
  for (const Case& c : cases) {
    // The step runs later, inside Run, so it holds its own copy of c; expected is held by
    // reference and must live until the run is over.
    program.display->Press(c.button).Then([&expected, c](Window& window) {
      EXPECT_TRUE(Snapshot(MenuStyleOf(window)) == expected[c.button])
          << "button " << c.button << " should give variation " << int{c.variation};
    });
  }
  // The item is checked when the window opens, so choosing it once must clear it.
  program.display->ChooseMenuItem(kChecker).Then([&expected](Window& window) {
    EXPECT_TRUE(Snapshot(MenuStyleOf(window)) == expected[kCapetown])
        << "a menu item changes no variation";
    EXPECT_FALSE(window.FindMenuItem(kChecker)->checked()) << "the check item toggled off";
  });
  int repaintsBefore = 0;
  // Read in a step to get the count at this point of the run; read while the script is being
  // built, it would miss the repaints of the presses above.
  program.display->Then([&](Window&) { repaintsBefore = program.display->CountOf("repaint"); });
  program.display->Press(kParis).Then([&](Window&) {
    EXPECT_EQ(program.display->CountOf("repaint") - repaintsBefore, 1)
        << "a click that moves the focus and changes the variation repaints once";
  });
  program.display->Press(kOk);
  const RunResult run = program.Run();
  EXPECT_EQ(run.responseCode, 1) << "OK completes";
  EXPECT_EQ(CountEvents(run, platform::kEventAccepted, kChecker), 1u);
}

TEST_F(ProgramTest, HowTheWindowClosesDecidesTheResponse) {
  struct Case {
    const char* how;
    std::uint8_t request;
    // Queues the closing action; the window closes later, when Run plays the script.
    std::function<void(platform::HeadlessDisplay&)> close;
    std::uint8_t response;
    std::int32_t navigation;
  };
  // The last row shows the effect of the request: under request 4 the same OK press answers 2
  // instead of 1, and the navigation request of 7 is cleared to 0.
  const Case cases[] = {
      {"OK", 0, [](auto& d) { d.Press(kOk); }, 1, 7},
      {"close box", 0, [](auto& d) { d.CloseBox(); }, 2, 7},
      {"Exit", 0, [](auto& d) { d.ChooseMenuItem(kExit); }, 2, 7},
      {"OK under request 4", 4, [](auto& d) { d.Press(kOk); }, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ProgramRun program;
    program.requestCode = c.request;
    // Any nonzero value would do: it lets the table tell a run that leaves the request alone from
    // one that clears it.
    program.navigationRequest = 7;
    c.close(*program.display);
    const RunResult run = program.Run();
    EXPECT_EQ(run.responseCode, c.response);
    EXPECT_EQ(run.navigationRequest, c.navigation);
    EXPECT_EQ(run.requestCodeAfter, 0);
    EXPECT_EQ(CountEvents(run, platform::kEventAccepted, kExit), 0u) << "Exit is a standard action";
  }
}

TEST_F(ProgramTest, RegainingTheFocusPostsOneSelectionWithoutControl) {
  ProgramRun program;
  program.display->LoseFocus().GainFocus().CloseBox();
  const RunResult run = program.Run();
  EXPECT_EQ(CountEvents(run, platform::kEventGainFocus, 0), 1u);
  // Selections that name a control are not counted here, so the check concerns the window's own
  // event.
  EXPECT_EQ(CountEvents(run, platform::kEventSelected, 0), 1u);
}

TEST_F(ProgramTest, DisabledItemsCanNeverBeChosen) {
  ProgramRun program;
  program.display->ChooseMenuItem(kItem2).ChooseMenuItem(kItem4).CloseBox();
  const RunResult run = program.Run();
  EXPECT_EQ(CountEvents(run, platform::kEventAccepted, kItem2), 0u);
  EXPECT_EQ(CountEvents(run, platform::kEventAccepted, kItem4), 0u);
}

// A minimized window saves Minimize=Yes without XPos or YPos. The next run therefore opens
// minimized, but takes its position from the layout.
TEST_F(ProgramTest, ClosingWhileMinimizedKeepsNoPosition) {
  ProgramRun first;
  first.display->Minimize().CloseBox();
  first.Run();
  EXPECT_EQ(Settings(),
            "[Main]\r\nMaximize=No\r\nMinimize=Yes\r\n[__Dont_Touch_Me__]\r\nSectors=0\r\n");

  ProgramRun second;
  second.display->Then([](Window& window) {
    EXPECT_TRUE(window.placement().minimized);
    EXPECT_EQ(window.placement().x, 394) << "the layout's centred position";
  });
  second.display->CloseBox();
  second.Run();
}

TEST_F(ProgramTest, AStoredPlacementIsAppliedAsItReads) {
  struct Case {
    const char* main;
    int x, y;
    bool maximized;
  };
  // A missing key and an unreadable one differ: without YPos the centred 188 stays, while YPos=abc
  // gives 0. Fractions are cut off, so 12.9 gives 12, and a Maximize that is neither Yes nor No
  // discards the positions too.
  const Case cases[] = {
      {"Maximize=Maybe\r\nXPos=10\r\nYPos=20\r\n", 394, 188, false},  // nothing restored
      {"Maximize=No\r\nXPos=10\r\n", 10, 188, false},                 // only x
      {"Maximize=No\r\nXPos=12.9\r\nYPos=abc\r\n", 12, 0, false},
      {"Maximize=Yes\r\nXPos=10\r\nYPos=20\r\n", 10, 20, true},
      {"Maximize=No\r\nXPos=30\r\nYPos=40\r\nWidth=999\r\nHeight=999\r\n", 30, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.main);
    // Written anew for each case, as the run before has saved its own placement into the file.
    windir_.WriteFile("Tarnivelle.INI", std::string("[Main]\r\n") + c.main);
    ProgramRun program;
    program.display->Then([&c](Window& window) {
      EXPECT_EQ(window.placement().x, c.x);
      EXPECT_EQ(window.placement().y, c.y);
      EXPECT_EQ(window.placement().maximized, c.maximized);
      EXPECT_EQ(window.placement().width, 308) << "hand-written sizes are ignored";
    });
    program.display->CloseBox();
    program.Run();
    EXPECT_EQ(Settings().find("Width"), std::string::npos) << "sizes are deleted at the save";
  }
}

TEST_F(ProgramTest, TheBookkeepingSectionSurvivesARun) {
  windir_.WriteFile("Tarnivelle.INI",
                    "; kept\r\n[__Dont_Touch_Me__]\r\nSectors=2\r\nSectors_1=a,b,c\r\n"
                    "Sectors_2=d,e,f\r\nSectors_5=x\r\n");
  ProgramRun program;
  program.display->CloseBox();
  program.Run();
  // The whole text is compared, so the comment line, the gap between Sectors_2 and Sectors_5 and
  // the order all count: [Main] is added at the end, and the existing Sectors=2 is not reset to
  // the 0 of a fresh file.
  EXPECT_EQ(Settings(),
            "; kept\r\n[__Dont_Touch_Me__]\r\nSectors=2\r\nSectors_1=a,b,c\r\n"
            "Sectors_2=d,e,f\r\nSectors_5=x\r\n"
            "[Main]\r\nMaximize=No\r\nMinimize=No\r\nXPos=394\r\nYPos=188\r\n");
}

TEST_F(ProgramTest, AnUnwritableWindowsDirectoryLosesOnlyThePlacement) {
  // An ordinary file where a folder would have to be: nothing can be created below it.
  windir_.WriteFile("not-a-folder", "x");
  // Set before the ProgramRun is made, so that the run looks for its settings under the impossible
  // path.
  setenv("TARNIVELLE_WINDIR", (windir_.path() / "not-a-folder" / "windir").c_str(), 1);
  ProgramRun program;
  program.display->Press(kLondon).CloseBox();
  ::testing::internal::CaptureStderr();
  const RunResult run = program.Run();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(run.started);
  EXPECT_EQ(run.responseCode, 2);
  EXPECT_EQ(errors, "") << "failed writes of the settings are not reported";
  EXPECT_EQ(windir_.ReadFile("not-a-folder"), "x");
}

TEST_F(ProgramTest, WithoutADisplayTheStartFails) {
  // Neither a display set by the test nor one named by the environment may remain, or the start
  // could succeed.
  platform::UseDisplay(nullptr);
  for (const char* name : {"TARNIVELLE_DISPLAY", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
  EXPECT_EQ(platform::StartRuntime(nullptr, ProgramDescriptorOf(), 0), 0);
  EXPECT_NE(std::string(platform::StartFailureReason()), "");
  // Reads the file directly, because the point is that it does not exist: a failed start saves
  // nothing.
  EXPECT_FALSE(windir_.ReadFile("Tarnivelle.INI").has_value());
}

}  // namespace
}  // namespace demo
