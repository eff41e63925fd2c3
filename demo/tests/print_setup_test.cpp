/*
 * Runs the whole program on a scripted display to check its Print Setup dialog and how the main
 * window waits for it. The printers come from a replaceable source, which the fixture installs
 * before each test and removes afterwards. Printer settings outlive a run, so tests read them once
 * Run() returns, and those that loop over cases reset them for each one. Script steps are queued
 * first and carried out during Run(): checks on an open window belong in a step, checks on events
 * and settings after the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "demo/equates.h"
#include "demo/testing/headless_run.h"
#include "platform/os/printers.h"
#include "platform/runtime/dialog_units.h"
#include "platform/runtime/printer_settings.h"
#include "platform/runtime/printer_setup_dialog.h"
#include "test_support/temp_windows_directory.h"

namespace demo {
namespace {

using platform::PaperOrientation;
using platform::PrinterSettings;
using platform::Window;
namespace dialog = platform::printer_setup;

// The index 1 makes "Lab" the default printer, and the empty last field means there is no problem
// to report.
const platform::os::PrinterList kThreePrinters{{"Office", "Lab", "Basement"}, 1, ""};
// What the settings hold after a reset while kThreePrinters is the source; the tests that must
// change nothing compare against it.
const PrinterSettings kDefaults{"Lab", "A4", PaperOrientation::kPortrait};

// Both the event and the control must match, so the same event from another control is not
// counted.
std::size_t CountEvents(const RunResult& run, platform::EventNumber event,
                        platform::Equate control) {
  return static_cast<std::size_t>(
      std::count_if(run.events.begin(), run.events.end(),
                    [&](const auto& e) { return e.event == event && e.control == control; }));
}

// Works only on the Print Setup dialog: the message control is used without a check that it was
// found.
std::string MessageOf(const Window& window) {
  return window.FindText(dialog::kMessage)->ShownText();
}

// The middle of a window's client area in pixels on the screen.
std::pair<int, int> CentreOf(const Window& window) {
  // Placements are kept in dialog units, and each part is converted to pixels by itself. A
  // position that is not set counts as 0. The rounding this brings is why the caller allows a few
  // pixels of difference.
  const platform::DialogBaseUnits base;
  const platform::WindowPlacement& p = window.placement();
  return {
      platform::UnitsToPixelsX(p.x.value_or(0), base) + platform::UnitsToPixelsX(p.width, base) / 2,
      platform::UnitsToPixelsY(p.y.value_or(0), base) +
          platform::UnitsToPixelsY(p.height, base) / 2};
}

class PrintSetupTest : public ::testing::Test {
 protected:
  // The source is in place before the test body runs, so no test depends on the printers of the
  // machine unless it asks for them.
  PrintSetupTest() { UseSource(kThreePrinters); }
  ~PrintSetupTest() override {
    // An empty source brings back the machine's own print service. The reset follows, as in
    // UseSource(), so that settings from the test's printers do not reach the next test.
    platform::os::UsePrinterSource({});
    platform::ResetPrinterSettings();
  }
  static void UseSource(const platform::os::PrinterList& list) {
    // The list is captured by value because the source is called later, when the argument may be
    // gone.
    platform::os::UsePrinterSource([list] { return list; });
    platform::ResetPrinterSettings();
  }
  // A script step that expects the main window back, current and open.
  static std::function<void(Window&)> ExpectMainWindowBack() {
    // A step is handed the window that is current when it runs, so a dialog that failed to close
    // shows up here under its own label.
    return [](Window& window) {
      EXPECT_EQ(window.label(), "P1$QUICKWINDOW") << "the dialog is still waiting";
      EXPECT_EQ(platform::CurrentWindow(), &window) << "the main window is not current again";
      EXPECT_TRUE(window.IsOpen());
    };
  }

  test_support::TempWindowsDirectory windir_;
};

TEST_F(PrintSetupTest, OkKeepsTheChosenPrinterPaperAndOrientation) {
  ProgramRun program;
  const Window* main = nullptr;
  // Remembers the main window before the dialog opens; a later step needs it to compare the two
  // centres.
  program.display->Then([&main](Window& window) { main = &window; });
  program.display->ChooseMenuItem(kPrintSetup).Then([&main](Window& window) {
    EXPECT_EQ(window.label(), "PRINTSETUP");
    EXPECT_EQ(window.attributes().caption, "Print Setup");
    EXPECT_EQ(platform::CurrentWindow(), &window) << "the dialog is the current window";
    const platform::ListControl& printers = *window.FindList(dialog::kPrinters);
    EXPECT_EQ(printers.items(), kThreePrinters.names);
    EXPECT_EQ(printers.selectedItem(), 1) << "the default printer is selected";
    EXPECT_EQ(window.FindList(dialog::kPaper)->selectedItem(), 0) << "A4";
    EXPECT_EQ(window.FindList(dialog::kOrientation)->selectedItem(), 0) << "portrait";
    EXPECT_EQ(window.focus(), dialog::kPrinters);
    EXPECT_EQ(MessageOf(window), "") << "no message while there are printers";
    const auto [x, y] = CentreOf(window);
    const auto [ownerX, ownerY] = CentreOf(*main);
    // The limit applies to the horizontal and vertical differences added together, 8 pixels in
    // all.
    EXPECT_LE(std::abs(x - ownerX) + std::abs(y - ownerY), 8) << "not centred on its owner";
  });
  // The indices count from 0: printer 2 is "Basement", paper 2 is "Legal" and orientation 1 is
  // landscape. All three differ from the defaults, so a value that was not kept would be noticed.
  program.display->SelectListItem(dialog::kPrinters, 2)
      .SelectListItem(dialog::kPaper, 2)
      .SelectListItem(dialog::kOrientation, 1)
      .Press(dialog::kOk)
      .Then(ExpectMainWindowBack())
      .CloseBox();
  const RunResult run = program.Run();
  EXPECT_EQ(platform::CurrentPrinterSettings(),
            (PrinterSettings{"Basement", "Legal", PaperOrientation::kLandscape}));
  for (platform::Equate list : {dialog::kPrinters, dialog::kPaper, dialog::kOrientation}) {
    EXPECT_EQ(CountEvents(run, platform::kEventNewSelection, list), 1u) << "list " << list;
  }
  // The menu item is served by its standard action, so the program's own loop sees no accepted
  // event for it.
  EXPECT_EQ(CountEvents(run, platform::kEventAccepted, kPrintSetup), 0u);
  EXPECT_EQ(program.display->CountOf("show PRINTSETUP"), 1);
  EXPECT_EQ(program.display->CountOf("hide PRINTSETUP"), 1);
}

TEST_F(PrintSetupTest, CancelAndTheCloseBoxLeaveTheSettings) {
  struct Case {
    const char* what;
    std::function<void(platform::HeadlessDisplay&)> dismiss;
  };
  const std::vector<Case> cases = {
      {"Cancel", [](platform::HeadlessDisplay& d) { d.Press(dialog::kCancel); }},
      {"close box", [](platform::HeadlessDisplay& d) { d.CloseBox(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture resets the settings once per test, but this test makes two runs; without this, a
    // change leaking from the first would spoil the second.
    platform::ResetPrinterSettings();
    ProgramRun program;
    // Both choices differ from the defaults, so settings stored in spite of the dismissal would
    // show.
    program.display->ChooseMenuItem(kPrintSetup)
        .SelectListItem(dialog::kPrinters, 0)
        .SelectListItem(dialog::kPaper, 3);
    c.dismiss(*program.display);
    // Pressing a button after the dialog has gone shows that the main window reacts again, not
    // merely that it is current.
    program.display->Then(ExpectMainWindowBack()).Press(kLondon).CloseBox();
    const RunResult run = program.Run();
    EXPECT_EQ(platform::CurrentPrinterSettings(), kDefaults);
    EXPECT_EQ(CountEvents(run, platform::kEventAccepted, kLondon), 1u)
        << "the main window takes input again";
    EXPECT_EQ(run.responseCode, 2) << "only the main window's close box ended the run";
  }
}

// The real print service of this machine (no server here), a source that
// cannot reach one, and a machine without the service's client library: the
// dialog says why, and still opens and closes.
TEST_F(PrintSetupTest, WithoutPrintersTheDialogSaysWhyAndStillCloses) {
  struct Case {
    const char* what;
    // When true, list is ignored and the machine's own service is asked.
    bool realService;
    platform::os::PrinterList list;
  };
  const std::vector<Case> cases = {
      {"the print service of this machine", true, {}},
      {"a service out of reach", false, {{}, -1, "The print service cannot be reached."}},
      {"a service without printers", false, {{}, -1, ""}},
      {"no client library", false, platform::os::ReadPrinters(nullptr)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.realService) {
      platform::os::UsePrinterSource({});
      platform::ResetPrinterSettings();
    } else {
      UseSource(c.list);
    }
    // Asked after the source is set and before the run, so the expectations follow whatever this
    // machine reports. The step below refers to this list, which lives until the run is over.
    const platform::os::PrinterList printers = platform::os::ListPrinters();
    // With no printers the list is disabled and cannot change the name, so the name from before
    // the run is expected to remain.
    const std::string before = platform::CurrentPrinterSettings().printer;
    ProgramRun program;
    program.display->ChooseMenuItem(kPrintSetup).Then([&printers](Window& window) {
      ASSERT_EQ(window.label(), "PRINTSETUP") << "the dialog did not open";
      EXPECT_EQ(MessageOf(window), printers.problem);
      EXPECT_EQ(window.FindControl(dialog::kPrinters)->disabled(), printers.names.empty());
    });
    program.display->SelectListItem(dialog::kPaper, 1)
        .Press(dialog::kOk)
        .Then(ExpectMainWindowBack())
        .CloseBox();
    program.Run();
    // A machine that does have printers skips this part, as its result depends on them; opening
    // and closing the dialog has been checked by then.
    if (printers.names.empty()) {
      EXPECT_FALSE(printers.problem.empty()) << "no printers and no reason given";
      // Paper 1 is "Letter": OK still stores the paper when there is no printer to choose.
      EXPECT_EQ(platform::CurrentPrinterSettings(),
                (PrinterSettings{before, "Letter", PaperOrientation::kPortrait}));
    }
  }
}

// The dialog from the keyboard alone: Tab and Shift+Tab move the focus in
// layout order over the lists, the message and the buttons (the prompts are
// passed over), Up and Down
// choose in the focused list, Enter presses OK unless another button has
// the focus, Escape presses Cancel.
TEST_F(PrintSetupTest, TheKeyboardReachesTheListsAndEnterAndEscapeCloseTheDialog) {
  using Code = platform::InputKey::Code;
  struct Key {
    Code code;
    bool shift = false;
  };
  struct Case {
    const char* what;
    std::vector<Key> keys;
    PrinterSettings expected;
  };
  const Key tab{Code::kTab}, down{Code::kDown}, enter{Code::kEnter};
  // The focus starts on the printers. Tab then goes to the message, the paper, the orientation and
  // OK, so two Tabs reach the paper and four reach OK. Shift+Tab from the printers wraps round to
  // Cancel, where Enter dismisses the dialog. Each Down moves one entry on, from "Lab" to
  // "Basement" or from "A4" to "Letter".
  const std::vector<Case> cases = {
      {"Down in the printers, Enter",
       {down, enter},
       {"Basement", "A4", PaperOrientation::kPortrait}},
      {"Down, Escape", {down, {Code::kEscape}}, kDefaults},
      {"Tab to the paper and the orientation, Down in each, Enter",
       {tab, tab, down, tab, down, enter},
       {"Lab", "Letter", PaperOrientation::kLandscape}},
      {"Tab past the orientation onto OK, Enter",
       {down, tab, tab, tab, tab, enter},
       {"Basement", "A4", PaperOrientation::kPortrait}},
      {"Shift+Tab back onto Cancel, Enter", {down, {Code::kTab, true}, enter}, kDefaults},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ResetPrinterSettings();
    ProgramRun program;
    program.display->ChooseMenuItem(kPrintSetup);
    // The keys are only queued here, after the menu choice, so they arrive while the dialog is
    // open.
    for (const Key& key : c.keys) program.display->PressKey({key.code}, {.shift = key.shift});
    program.display->Then(ExpectMainWindowBack()).CloseBox();
    const RunResult run = program.Run();
    EXPECT_EQ(platform::CurrentPrinterSettings(), c.expected);
    EXPECT_EQ(run.responseCode, 2) << "the keys reached the main window";
  }
}

// The program's window has neither a default nor a cancel button: Enter
// presses only a focused button there, and Escape nothing.
TEST_F(PrintSetupTest, TheMainWindowHasNoDialogKeys) {
  using Code = platform::InputKey::Code;
  ProgramRun program;
  // Enter is tried where no button has the focus and Escape in both places. Enter on the focused
  // London button is left out, because that would rightly press it.
  program.display->FocusOn(kMessageText)
      .PressKey({Code::kEnter})
      .PressKey({Code::kEscape})
      .FocusOn(kLondon)
      .PressKey({Code::kEscape})
      .CloseBox();
  const RunResult run = program.Run();
  // Counts accepted events of all controls, since a default button could be any of them.
  EXPECT_EQ(std::count_if(run.events.begin(), run.events.end(),
                          [](const auto& e) { return e.event == platform::kEventAccepted; }),
            0)
      << "Enter or Escape pressed a button of the main window";
  EXPECT_EQ(run.responseCode, 2);
}

TEST_F(PrintSetupTest, TheMainWindowTakesNoInputWhileTheDialogIsOpen) {
  ProgramRun program;
  // The three inputs after the menu choice aim at the main window while the dialog is open. kOk
  // here is the main window's button, while dialog::kOk and dialog::kCancel belong to the dialog.
  program.display->ChooseMenuItem(kPrintSetup)
      .Press(kOk)  // the main window's OK would end the run
      .Press(kLondon)
      .ChooseMenuItem(kExit)
      .Then([](Window& window) {
        EXPECT_EQ(window.label(), "PRINTSETUP") << "input aimed at the main window closed it";
      })
      .Press(dialog::kCancel)
      .Then(ExpectMainWindowBack())
      .CloseBox();
  const RunResult run = program.Run();
  // Checked after the run as well, so that input held back and delivered once the dialog closed
  // would also be caught.
  EXPECT_EQ(CountEvents(run, platform::kEventAccepted, kOk), 0u);
  EXPECT_EQ(CountEvents(run, platform::kEventAccepted, kLondon), 0u);
  EXPECT_EQ(run.responseCode, 2) << "the main window ended by its close box, not by OK or Exit";
}

}  // namespace
}  // namespace demo
