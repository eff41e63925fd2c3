/*
 * Checks the menu items and keys that the window handles by itself, such as Copy and Tile, along
 * with text selection and the tooltip. Steps queued on a headless display play the user, moving
 * the focus, the pointer and the keys, and further steps look at the window and the clipboard
 * between them. Since a standard action reaches the program as no accepted event, its effect is
 * read from the clipboard, the text and the disabled states, and the recorded events must hold
 * none for the item. One test queues most of its script from inside a running step, because it
 * needs pixel positions of the open window.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>
#include <algorithm>
#include <filesystem>
#include <string>

#include "demo/equates.h"
#include "demo/main_window.h"
#include "demo/testing/headless_run.h"
#include "platform/display/window_geometry.h"
#include "test_support/temp_windows_directory.h"

namespace demo {
namespace {

using platform::Window;

// The item must exist in the window, as the pointer found is used without a check.
bool Disabled(Window& window, platform::Equate item) {
  return window.FindControl(item)->disabled();
}

// A result of 0 means that the action was dealt with before the program could see it, or was not
// carried out at all.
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
    // These depend on the kind of window and not on the focus, unlike the three edit items above.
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
  // Back on a button, Copy must be disabled again: the state follows the focus in both directions.
  program.display->FocusOn(kLondon).Then(
      [](Window& window) { EXPECT_TRUE(Disabled(window, kCopy)); });
  program.display->CloseBox();
  program.Run();
}

TEST_F(StandardActionsTest, CopyPutsTheSelectionOfTheTextOnTheClipboard) {
  ProgramRun program;
  program.display->FocusOn(kMessageText).Then([](Window& window) {
    // Positions count from 0 and the end is not included: 14 - 6 gives the 8 characters of "a
    // button".
    window.FindText(kMessageText)->SetSelection({6, 14});  // "a button"
  });
  program.display->ChooseMenuItem(kCopy).Then([&program](Window& window) {
    EXPECT_EQ(program.display->ClipboardText(), "a button");
    const auto text = window.FindText(kMessageText)->ShownText();
    EXPECT_EQ(text, std::string(ExplanationText)) << "copying leaves the text as it was";
  });
  // The clipboard still holds "a button" here, so Paste would have something to insert, and a
  // working Cut would show in the text.
  program.display->ChooseMenuItem(kCut).ChooseMenuItem(kPaste).Then([&program](Window& window) {
    EXPECT_EQ(window.FindText(kMessageText)->ShownText(), std::string(ExplanationText))
        << "the read-only text takes neither cut nor paste";
    EXPECT_EQ(program.display->ClipboardText(), "a button");
  });
  program.display->CloseBox();
  const RunResult run = program.Run();
  for (platform::Equate item : {kCopy, kCut, kPaste}) EXPECT_EQ(AcceptedFor(run, item), 0u);
}

TEST_F(StandardActionsTest, ActionsWithNothingToActOnDoNothing) {
  ProgramRun program;
  // The same list is gone through again after the run, so an item added here belongs in the second
  // loop as well.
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

using platform::InputKey;
using platform::KeyModifiers;

constexpr KeyModifiers kControl{.control = true};
constexpr KeyModifiers kShift{.shift = true};

// Gives the text's rectangle in pixels, which the pointer steps need, while the layout keeps it in
// dialog units. The conversion measures with the window's own fonts, so the clicks hit the text
// whatever size these give it.
platform::PixelRect TextBox(const Window& window) {
  const platform::WindowGeometry geometry =
      platform::MeasureWindow(window, platform::FontsOf(window));
  return geometry.FromDialogUnits(window.FindControl(kMessageText)->attributes().rect);
}

TEST_F(StandardActionsTest, TextSelectedWithTheMouseIsCopiedByTheMenuAndByCtrlC) {
  ProgramRun program;
  platform::HeadlessDisplay& display = *program.display;
  // The script goes on from where the text stands in the open window.
  display.Then([&display](Window& window) {
    const platform::PixelRect box = TextBox(window);
    // Half a line height below the top edge, so the pointer is in the middle of the first line.
    const int firstLine = box.y + platform::FontsOf(window).LineHeight() / 2;
    // The last pixel column still inside the box: x + width would already be outside.
    const int right = box.x + box.width - 1;
    // The button is released at y 0, away from the line, and the selection must still be the first
    // line.
    display.PressPointer(box.x, firstLine).MovePointer(right, firstLine).ReleasePointer(right, 0);
    // Queued from within a running step; the display plays these steps after the pointer actions
    // queued just above.
    display.Then([](Window& w) {
      EXPECT_EQ(w.focus(), kMessageText) << "the press gave the text the focus";
      EXPECT_FALSE(Disabled(w, kCopy));
    });
    display.ChooseMenuItem(kCopy).Then([&display](Window&) {
      const std::string copied = display.ClipboardText();
      // Where the line wraps depends on the fonts, so the exact text is left open: it must be the
      // beginning of the explanation, longer than 10 characters but not the whole.
      EXPECT_TRUE(copied.size() > 10 && copied.size() < ExplanationText.size() &&
                  ExplanationText.starts_with(copied))
          << "not the first line of the text: \"" << copied << "\"";
    });
    // The second press carries the click count 2, which makes it a double click; 3 pixels in from
    // the edge it falls on the first word and replaces the line selected before.
    display.PressPointer(box.x + 3, firstLine).PressPointer(box.x + 3, firstLine, 2);
    display.ReleasePointer(box.x + 3, firstLine)
        .PressKey({InputKey::Code::kCharacter, 'c'}, kControl);
    display.Then([&display](Window&) {
      EXPECT_EQ(display.ClipboardText(), "Click") << "the double-clicked word, by Ctrl+C";
    });
    // Queued in the same step as the actions above, so that it comes after them.
    display.CloseBox();
  });
  const RunResult run = program.Run();
  EXPECT_EQ(run.responseCode, 2) << "the script ran to its close box";
  EXPECT_EQ(AcceptedFor(run, kCopy), 0u);
}

TEST_F(StandardActionsTest, TabReachesTheTextWhoseKeysSelectAndAButtonCopiesNothing) {
  ProgramRun program;
  platform::HeadlessDisplay& display = *program.display;
  // Makes a step that compares the clipboard when it is played. The expected text is copied into
  // the step, since the string passed in may be a temporary that is gone by then.
  const auto copied = [&display](const std::string& expected, const char* what) {
    return [&display, expected, what](Window&) {
      EXPECT_EQ(display.ClipboardText(), expected) << what;
    };
  };
  // Just the letter; Ctrl is added by passing kControl with each press.
  const InputKey ctrlC{InputKey::Code::kCharacter, 'c'};
  display.FocusOn(kCapetown).PressKey({InputKey::Code::kTab}).Then([](Window& window) {
    EXPECT_EQ(window.focus(), kMessageText) << "Tab from the last button reaches the text";
  });
  // The caret starts before the first character, so five steps to the right take in the five
  // letters of "Click".
  for (int i = 0; i < 5; ++i) display.PressKey({InputKey::Code::kRight}, kShift);
  display.PressKey(ctrlC, kControl).Then(copied("Click", "Shift+Right five times"));
  display.PressKey({InputKey::Code::kCharacter, 'a'}, kControl).PressKey(ctrlC, kControl);
  display.Then(copied(std::string(ExplanationText), "Ctrl+A selects the whole text"));
  display.PressKey({InputKey::Code::kTab}).Then([&display](Window& window) {
    EXPECT_EQ(window.focus(), kOk) << "and Tab goes round to the first button";
    // Replaces the whole text that Ctrl+A and Ctrl+C left there, so a copy made by mistake from
    // the button would be noticed. It is set in a step to come after those keys.
    display.SetClipboardText("kept");
  });
  display.PressKey(ctrlC, kControl).ChooseMenuItem(kCopy);
  display.Then(copied("kept", "a focused button copies nothing"));
  display.CloseBox();
  program.Run();
}

TEST_F(StandardActionsTest, TooltipOfOkShowsInThePictureUntilTheButtonIsPressed) {
  // The process id in the name keeps test processes running at the same time from sharing one
  // picture.
  const std::string png =
      (std::filesystem::temp_directory_path() / ("tooltip_" + std::to_string(getpid()) + ".png"))
          .string();
  // Pixels of the tooltip's background, colour 24 (255, 255, 225 on a fresh desktop).
  const auto tooltipPixels = [&png]() {
    // cairo returns a surface in an error state, not null, when the file cannot be read; the count
    // then stays 0 and the surface can still be destroyed.
    cairo_surface_t* image = cairo_image_surface_create_from_png(png.c_str());
    int count = 0;
    if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
      // Rows may be padded, so a row starts at y * stride and not at y * width * 4.
      const int stride = cairo_image_surface_get_stride(image);
      const unsigned char* data = cairo_image_surface_get_data(image);
      for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(image); ++x) {
          const unsigned char* p = data + y * stride + x * 4;  // B, G, R, A
          // Blue comes first in memory, so the 225 of (255, 255, 225) is looked for in p[0].
          if (p[0] == 225 && p[1] == 255 && p[2] == 255) ++count;
        }
      }
    }
    cairo_surface_destroy(image);
    // Removed once counted, so a later count cannot read an old picture.
    std::filesystem::remove(png);
    return count;
  };
  ProgramRun program;
  platform::HeadlessDisplay& display = *program.display;
  int whileResting = 0;
  int afterPress = 0;
  display.RestPointerOn(kOk).Then([&](Window& window) {
    EXPECT_EQ(display.LookOf(window).tooltipControl, kOk);
    // A failed ASSERT leaves just this step, not the test; whileResting then keeps its 0 and the
    // check after the run fails too.
    ASSERT_TRUE(display.WritePng(window, png));
    whileResting = tooltipPixels();
  });
  display.Press(kOk).Then([&](Window& window) {
    ASSERT_TRUE(display.WritePng(window, png));
    afterPress = tooltipPixels();
  });
  display.CloseBox();
  program.Run();
  const int textWidth = platform::FontsOf("Segoe UI", 9).TextWidth("Accept Operation");
  // Asks for more background than four pixel rows as wide as the text; for a text 90 pixels wide
  // that is over 360 pixels. The letters cover part of the tooltip, so its full area is not
  // expected.
  EXPECT_GT(whileResting, textWidth * 4) << "no tooltip background in the picture";
  EXPECT_EQ(afterPress, 0) << "the tooltip stayed after the press";
}

}  // namespace
}  // namespace demo
