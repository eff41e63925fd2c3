/*
 * Drives the texts of a small window with pointer and key events and checks the selections and the
 * focus and edit requests that follow. The fixture fills blank-padded variables, builds the window
 * over them, measures it, and makes the two trackers from the window and its geometry, in that
 * order. Each event then goes through a new ClientInput over the same trackers and window. Its
 * answer is a ControlInput that the tests compare, while the selection is read back from the
 * window. A last group lays the wrapped text out in many widths and checks where Pango breaks it.
 */
#include "platform/display/text_field.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/client_input.h"
#include "platform/runtime/layout_resource.h"

namespace platform {
namespace {

// The numbers follow the order of the controls in the layout below, so a control inserted before
// the last one shifts those after it.
constexpr Equate kLine = 1, kWrapped = 2, kButton = 3, kDisabled = 4;
// Bytes 0 to 5 are "alpha", 6 to 10 "beta", 10 to 12 two blanks and 12 to 17 "gamma". The cases
// below use these offsets, and the double-click on blanks needs the run of two.
constexpr std::string_view kLineText = "alpha beta  gamma";
constexpr std::string_view kWrappedText =
    "one two three four five six seven eight nine ten eleven twelve";

// The window shows what the given storage holds at the time, not a copy from when it was built:
// tests refill a variable later and expect the new text. The storage must therefore stay alive as
// long as the window is used.
std::unique_ptr<Window> BuildTestWindow(std::span<const std::span<char>> variables) {
  RegisterLayoutResource("Test$TextField", R"(<layout>
    <window label="W" caption="Texts" width="300" height="120">
      <text label="?LINE" x="10" y="10" width="200" height="12" read-only="yes" variable="yes"/>
      <text label="?WRAPPED" x="10" y="30" width="60" height="80" read-only="yes"
            multiline="yes" variable="yes"/>
      <button label="?B" text="B" x="220" y="10" width="40" height="14"/>
      <text label="?OFF" x="220" y="40" width="60" height="12" disabled="yes" variable="yes"/>
    </window></layout>)");
  return BuildWindowFromLayout("Test$TextField", "W", variables);
}

// A selection is a half-open byte range of the shown text, so {6, 10} of the line yields "beta"
// and an empty one yields "". The equate must name a text control, since the result of FindText is
// used unchecked.
std::string Selected(const Window& window, Equate text) {
  const TextControl::Selection s = window.FindText(text)->selection();
  return window.FindText(text)->ShownText().substr(s.start, s.end - s.start);
}

class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    Fill(line_, kLineText);
    Fill(wrapped_, kWrappedText);
    Fill(disabled_, kLineText);
    // One entry for each text marked variable="yes", in layout order. The button between the
    // second and third text takes none.
    const std::span<char> variables[] = {line_, wrapped_, disabled_};
    window_ = BuildTestWindow(variables);
    geometry_ = MeasureWindow(*window_, FontsOf(*window_));
    buttons_ = std::make_unique<ButtonAndFocusTracker>(*window_, geometry_);
    texts_ = std::make_unique<TextFieldTracker>(*window_, geometry_);
  }
  template <std::size_t N>
  static void Fill(std::array<char, N>& variable, std::string_view text) {
    // Blanks fill the rest of the array as in a fixed-length string. The text must fit, as nothing
    // checks N. The padding is not part of the shown text: the line has 17 characters in 24 bytes,
    // and selecting everything is expected to yield the 17.
    variable.fill(' ');
    std::copy(text.begin(), text.end(), variable.begin());
  }
  PixelRect Box(Equate text) const {
    return geometry_.FromDialogUnits(window_->FindControl(text)->attributes().rect);
  }
  // A point on the first line of the text, so many pixels right of its start.
  std::pair<int, int> At(Equate text, int fromLeft) const {
    // Half a line height down keeps the point within the first line whatever the font. A negative
    // distance lands left of the first letter, which still hits the control.
    const auto [x, y] = TextOrigin(Box(text));
    return {x + fromLeft, y + FontsOf(*window_).LineHeight() / 2};
  }
  int Width(std::string_view prefix) const { return FontsOf(*window_).TextWidth(prefix); }
  // ClientInput is made anew for each event, so whatever must last from one event to the next,
  // such as a drag in progress, has to live in the trackers or the window.
  ClientInput Client() { return {*buttons_, *texts_, *window_}; }
  ControlInput Key(InputKey::Code code, KeyModifiers modifiers = {}, char character = '\0') {
    return Client().Key({code, character}, modifiers);
  }

  std::array<char, 24> line_{};
  std::array<char, 80> wrapped_{};
  std::array<char, 24> disabled_{};
  // Declared ahead of the trackers built from it, so it is destroyed after them.
  std::unique_ptr<Window> window_;
  WindowGeometry geometry_;
  std::unique_ptr<ButtonAndFocusTracker> buttons_;
  std::unique_ptr<TextFieldTracker> texts_;
};

TEST_F(TextFieldTest, PressTakesTheFocusAndDragAndDoubleClickSelect) {
  using Kind = ControlInput::Kind;
  // The focus starts elsewhere, so that the press has a focus change to report.
  window_->SetFocus(kButton);
  auto [x, y] = At(kLine, 0);
  EXPECT_EQ(Client().PointerPressed(x - 1, y, 1), (ControlInput{Kind::kFocus, kLine}))
      << "a click on the text gives it the focus";
  // The press answers with the focus change it wants, and the test carries it out before the drag
  // goes on.
  window_->SetFocus(kLine);
  Client().PointerMoved(At(kLine, Width("alpha be")).first, y);
  EXPECT_EQ(Selected(*window_, kLine), "alpha be") << "dragging selects up to the pointer";
  // The pointer is now 40 pixels right of the box and 30 below the line. The drag must go on out
  // there and stop at the last character.
  Client().PointerMoved(Box(kLine).x + Box(kLine).width + 40, y + 30);
  EXPECT_EQ(Selected(*window_, kLine), kLineText) << "dragging beyond the box selects to the end";
  Client().PointerReleased(x, y);
  // Moving back to the start would shrink the selection to nothing if the drag were still going
  // on.
  Client().PointerMoved(x, y);
  EXPECT_EQ(Selected(*window_, kLine), kLineText) << "the drag ended with the release";

  const int inBeta = At(kLine, Width("alpha be")).first;
  Client().PointerPressed(inBeta, y, 1);
  EXPECT_TRUE(window_->FindText(kLine)->selection().empty()) << "a click only places the caret";
  Client().PointerPressed(inBeta, y, 2);
  EXPECT_EQ(Selected(*window_, kLine), "beta") << "a double-click selects the word";
  // The prefix of 11 characters ends between the two blanks, so the press falls inside the run
  // from 10 to 12.
  Client().PointerPressed(At(kLine, Width("alpha beta ")).first, y, 2);
  EXPECT_EQ(Selected(*window_, kLine), "  ") << "or the run of blanks it falls on";

  const PixelRect off = Box(kDisabled);
  EXPECT_EQ(Client().PointerPressed(off.x + 2, off.y + 2, 1).kind, Kind::kNothing)
      << "a disabled text takes no focus";
}

TEST_F(TextFieldTest, KeysMoveTheCaretAndShiftExtendsTheSelection) {
  struct Case {
    const char* name;
    Equate text;
    TextControl::Selection before;
    std::vector<std::pair<InputKey, KeyModifiers>> keys;
    std::string selected;
    std::size_t caret;  // the selection's start when it is empty
  };
  using Code = InputKey::Code;
  const KeyModifiers shift{.shift = true};
  const KeyModifiers control{.control = true};
  // Shift moves one end and keeps the other: End takes {0, 0} to {0, 17}, then Left takes the far
  // end back to 16, leaving "alpha beta  gamm". Without Shift, Left and Right collapse {6, 10} to
  // 6 or 10 instead of stepping on. With Ctrl, End goes to the end of the whole text, not of the
  // wrapped line.
  const std::vector<Case> cases = {
      {"Shift+Right three times",
       kLine,
       {0, 0},
       {{{Code::kRight}, shift}, {{Code::kRight}, shift}, {{Code::kRight}, shift}},
       "alp",
       0},
      {"Shift+Left back over one",
       kLine,
       {0, 0},
       {{{Code::kEnd}, shift}, {{Code::kLeft}, shift}},
       "alpha beta  gamm",
       0},
      {"Left drops the selection at its start", kLine, {6, 10}, {{{Code::kLeft}, {}}}, "", 6},
      {"Right drops it at its end", kLine, {6, 10}, {{{Code::kRight}, {}}}, "", 10},
      {"Shift+Home from within", kLine, {5, 5}, {{{Code::kHome}, shift}}, "alpha", 0},
      {"Ctrl+A selects all",
       kLine,
       {3, 3},
       {{{Code::kCharacter, 'a'}, control}},
       std::string(kLineText),
       0},
      {"Ctrl+Shift+End to the end",
       kWrapped,
       {4, 4},
       {{{Code::kEnd}, {.shift = true, .control = true}}},
       std::string(kWrappedText.substr(4)),
       0},
      {"Up on the first line stays", kWrapped, {2, 2}, {{{Code::kUp}, shift}}, "", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->SetFocus(c.text);
    TextControl& text = *window_->FindText(c.text);
    // The cases share one window, so each sets its own starting selection instead of inheriting
    // the last one.
    text.SetSelection(c.before);
    for (const auto& [key, modifiers] : c.keys) {
      // This holds for a key that moves nothing too, such as Up on the first line: the answer
      // tells that the text took the key, not that the caret moved.
      EXPECT_EQ(Client().Key(key, modifiers).kind, ControlInput::Kind::kRepaint)
          << "the focused text takes the key";
    }
    EXPECT_EQ(Selected(*window_, c.text), c.selected);
    // The caret is compared just for an empty selection; in the other rows its 0 has no meaning.
    if (c.selected.empty()) {
      EXPECT_EQ(text.selection().start, c.caret) << "caret";
    }
  }
}

TEST_F(TextFieldTest, LinesOfAWrappedTextAreReachedByHomeEndUpAndDown) {
  window_->SetFocus(kWrapped);
  TextControl& text = *window_->FindText(kWrapped);
  text.SetSelection({0, 0});
  // The first line is taken from what Shift+End selects, because where the text wraps depends on
  // the widths of the font.
  Key(InputKey::Code::kEnd, {.shift = true});
  const std::string firstLine = Selected(*window_, kWrapped);
  ASSERT_FALSE(firstLine.empty());
  EXPECT_LT(firstLine.size(), kWrappedText.size()) << "the text wraps in its narrow box";
  EXPECT_TRUE(kWrappedText.starts_with(firstLine));
  EXPECT_EQ(firstLine.back(), ' ') << "a line breaks after a word";

  // The anchor stays at 0, so a longer selection means that the moving end went down a line.
  Key(InputKey::Code::kDown, {.shift = true});
  const std::string twoLines = Selected(*window_, kWrapped);
  EXPECT_GT(twoLines.size(), firstLine.size()) << "Shift+Down reaches into the second line";
  Key(InputKey::Code::kUp, {.shift = true});
  EXPECT_EQ(Selected(*window_, kWrapped), firstLine) << "and Shift+Up comes back";

  // A drag from the left of the first line to the right of it selects its
  // words (the blank it breaks at has no width of its own to point at).
  const auto [x, y] = At(kWrapped, -1);
  Client().PointerPressed(x, y, 1);
  Client().PointerMoved(Box(kWrapped).x + Box(kWrapped).width - 1, y);
  EXPECT_EQ(Selected(*window_, kWrapped), firstLine.substr(0, firstLine.size() - 1));
}

TEST_F(TextFieldTest, AnsiTextIsSelectedByTheByte) {
  // The blanks after \xe9 and \x80 also end the hex escapes; a hex digit right behind them would
  // be read as part of the number.
  Fill(line_, "caf\xe9 \x80 au lait");  // code page 1252: an e acute and the euro sign
  window_->SetFocus(kLine);
  TextControl& text = *window_->FindText(kLine);
  text.SetSelection({0, 0});
  // Six steps pass c, a, f, the accented e, a blank and the euro sign. These are 6 bytes here but
  // 9 in UTF-8, so a selection counted in UTF-8 bytes would fail.
  for (int i = 0; i < 6; ++i) Key(InputKey::Code::kRight, {.shift = true});
  EXPECT_EQ(Selected(*window_, kLine), "caf\xe9 \x80") << "one step per character";
  // The width is measured on UTF-8 text, while the selection counts ANSI bytes. The point lies
  // behind the "a" of "au", which is byte 8 in the variable and byte 11 in UTF-8; taking 11 for
  // the offset would select "lait".
  const auto [x, y] = At(kLine, Width("caf\u00e9 \u20ac a"));
  Client().PointerPressed(x, y, 2);
  EXPECT_EQ(Selected(*window_, kLine), "au") << "the pointer finds the bytes of the ANSI text";
}

TEST_F(TextFieldTest, EditKeysAskTheFocusedControlWhateverItIs) {
  using Code = InputKey::Code;
  using Kind = ControlInput::Kind;
  struct Case {
    InputKey key;
    KeyModifiers modifiers;
    StandardAction action;
  };
  // Letters count in either case. Ctrl+Alt is not Ctrl: Windows reports AltGr as that pair, and
  // AltGr types characters.
  const std::vector<Case> cases = {
      {{Code::kCharacter, 'c'}, {.control = true}, StandardAction::kCopy},
      {{Code::kCharacter, 'C'}, {.control = true}, StandardAction::kCopy},
      {{Code::kInsert}, {.control = true}, StandardAction::kCopy},
      {{Code::kCharacter, 'x'}, {.control = true}, StandardAction::kCut},
      {{Code::kDelete}, {.shift = true}, StandardAction::kCut},
      {{Code::kCharacter, 'v'}, {.control = true}, StandardAction::kPaste},
      {{Code::kInsert}, {.shift = true}, StandardAction::kPaste},
      {{Code::kCharacter, 'c'}, {}, StandardAction::kNone},
      {{Code::kCharacter, 'c'}, {.alt = true, .control = true}, StandardAction::kNone},
  };
  // The same keys are tried on a text and on a button, and the request must name whichever has the
  // focus.
  for (Equate focus : {kLine, kButton}) {
    window_->SetFocus(focus);
    for (const Case& c : cases) {
      SCOPED_TRACE("focus " + std::to_string(focus) + " key " + std::string(1, c.key.character) +
                   " " + std::to_string(static_cast<int>(c.key.code)));
      const ControlInput result = Client().Key(c.key, c.modifiers);
      if (c.action == StandardAction::kNone) {
        // Just the edit request is ruled out, since the focused control may use a plain key in its
        // own way.
        EXPECT_NE(result.kind, Kind::kEditRequest);
      } else {
        EXPECT_EQ(result, (ControlInput{Kind::kEditRequest, focus, c.action}));
      }
    }
  }
  window_->SetFocus(kLine);
  EXPECT_EQ(Key(Code::kTab), (ControlInput{Kind::kFocus, kWrapped})) << "Tab leaves the text";
  EXPECT_EQ(Key(Code::kEnter).kind, Kind::kNothing) << "Enter presses no button from a text";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Where each line after the first starts in the layout's text.
std::vector<int> LineStarts(PangoLayout* layout) {
  // The indices count bytes of the layout's UTF-8 text, so they can index ShownTextField::utf8()
  // directly. Pango owns the list and its lines, so nothing is freed here.
  std::vector<int> starts;
  for (GSList* line = pango_layout_get_lines_readonly(layout); line != nullptr; line = line->next) {
    starts.push_back(static_cast<PangoLayoutLine*>(line->data)->start_index);
  }
  // The first line starts at 0 whether or not the text wraps. Without it, an empty result means a
  // single line.
  if (!starts.empty()) starts.erase(starts.begin());
  return starts;
}

TEST_F(TextFieldTest, AWrappedTextBreaksOnlyAtBlanks) {
  // Unicode line breaking, which Pango follows by default, also allows breaks after slashes and
  // hyphens inside words. The texts hold both, so such a break would show.
  const std::string_view texts[] = {"aaa Vista/Windows bbb/ccc-ddd eee fff/ggg",
                                    "one two/three four-five six seven/eight"};
  const TextControl& control = *window_->FindText(kWrapped);
  for (const std::string_view text : texts) {
    Fill(wrapped_, text);
    const ShownTextField shown(control);
    bool wrapped = false;
    // Small steps of width move the edge of the box across the words, so that it falls right
    // behind a slash or hyphen at some of the 53 widths.
    for (int width = 60; width <= 320; width += 5) {
      SCOPED_TRACE(std::string(text) + " in " + std::to_string(width) + " pixels");
      PangoLayout* layout =
          SharedTextFieldLayout(FontsOf(*window_), control, {0, 0, width, 200}, shown);
      const std::vector<int> starts = LineStarts(layout);
      // The caller owns a reference to the layout. The starts are plain numbers by now and outlast
      // it.
      g_object_unref(layout);
      wrapped = wrapped || !starts.empty();
      for (const int start : starts) {
        // Guards the index below: a start of 0 would wrap around when 1 is taken from it.
        ASSERT_GT(start, 0);
        EXPECT_EQ(shown.utf8()[static_cast<std::size_t>(start) - 1], ' ')
            << "a line starts at \"" << shown.utf8().substr(static_cast<std::size_t>(start))
            << "\", not after a blank";
      }
    }
    // Without a wrapped line the loop above would have checked nothing and passed.
    EXPECT_TRUE(wrapped) << "no width made the text wrap";
  }
}

}  // namespace
}  // namespace platform
