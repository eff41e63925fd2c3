/*
 * Drives a MenuTracker with scripted pointer and key input over one small menu bar and checks the
 * state and the result it ends with. A fixture builds the window from an XML layout and measures
 * it, and each table case then runs its steps on a tracker of its own, so cases don't influence
 * one another. Pointer steps name a menu entry, which is turned into a pixel from the tracker's
 * own geometry just before the step is sent. Expected and actual values are both rendered as text
 * by the Describe overloads and compared as strings, so a failure prints readable states. A last
 * test checks MnemonicOf on plain strings.
 */
#include "platform/display/menu_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/window_geometry.h"
#include "platform/runtime/layout_resource.h"

namespace platform {
namespace {

// Equates of the test layout, in document order.
constexpr Equate kFile = 2, kOpen = 3, kSep = 4, kSave = 5, kRecent = 6, kOne = 7, kTwo = 8,
                 kThree = 9, kExit = 10, kEdit = 11, kUndo = 12, kCut = 13, kGone = 14, kHelp = 16,
                 kAbout = 17;
// Negative, so it can't clash with an equate of the layout or with 0, which the expectations use
// for "no entry".
constexpr Equate kOutside = -1;  // a point of the client area, away from all menus

std::unique_ptr<Window> BuildTestWindow() {
  // The equate constants rely on labels being numbered from 1 in the order they appear here: ?BAR
  // takes 1, ?FILE 2, and so on to ?ABOUT with 17. 1 and 15 (?GONEITEM) have no constant because
  // no test names them. Inserting or moving a labelled element shifts the numbers after it, and
  // the constants must then follow.
  RegisterLayoutResource("Test$MenuTracker", R"(<layout>
    <window label="W" caption="Menus" width="200" height="100">
      <menubar label="?BAR">
        <menu label="?FILE" text="&amp;File">
          <item label="?OPEN" text="&amp;Open"/>
          <separator label="?SEP"/>
          <item label="?SAVE" text="&amp;Save" disabled="yes"/>
          <menu label="?RECENT" text="&amp;Recent">
            <item label="?ONE" text="&amp;One"/>
            <item label="?TWO" text="&amp;Two" disabled="yes"/>
            <item label="?THREE" text="T&amp;hree"/>
          </menu>
          <item label="?EXIT" text="E&amp;xit"/>
        </menu>
        <menu label="?EDIT" text="&amp;Edit">
          <item label="?UNDO" text="&amp;Undo" disabled="yes"/>
          <item label="?CUT" text="Cu&amp;t"/>
        </menu>
        <menu label="?GONE" text="&amp;Gone" disabled="yes">
          <item label="?GONEITEM" text="Item"/>
        </menu>
        <menu label="?HELP" text="&amp;Help">
          <item label="?ABOUT" text="&amp;About"/>
        </menu>
      </menubar>
    </window></layout>)");
  return BuildWindowFromLayout("Test$MenuTracker", "W", {});
}

// Gives for example "hot 2 bar mnemonics open 2:6 6:7" when File is hot, the bar is active, and
// Recent is open with One highlighted. The two flags leave no trace when unset, and the screen
// field is left out, so a difference there goes unnoticed by the comparisons.
std::string Describe(const MenuTrackState& s) {
  std::string text = "hot " + std::to_string(s.hotBarMenu) + (s.barActive ? " bar" : "") +
                     (s.showMnemonics ? " mnemonics" : "") + " open";
  for (const OpenMenu& menu : s.open) {
    // Pairs are written in the order of the open list, so the order of popups counts in a
    // comparison as well as their content.
    text += " " + std::to_string(menu.menu) + ":" + std::to_string(menu.highlighted);
  }
  return text;
}

std::string Describe(const MenuTrackResult& r) {
  // Indexed by the numeric value of the kind, so the names must stay in the order of the
  // enumerators, and a new kind needs a name here. Chosen(kOpen) reads "chosen 3".
  const char* kinds[] = {"nothing", "repaint", "chosen"};
  return std::string(kinds[static_cast<int>(r.kind)]) + " " + std::to_string(r.item);
}

MenuTrackResult Repaint() {
  return {MenuTrackResult::Kind::kRepaint};
}
MenuTrackResult Chosen(Equate item) {
  return {MenuTrackResult::Kind::kChosen, item};
}

class MenuTrackerTest : public ::testing::Test {
 protected:
  // GoogleTest constructs the fixture anew for each test, so the layout is registered again under
  // the same name and the window is never shared between tests.
  MenuTrackerTest()
      : window_(BuildTestWindow()), geometry_(MeasureWindow(*window_, FontsOf(*window_))) {}

  // Uses the width that PointOf also works with, so the points it computes lie in the same layout
  // the tracker tests hits against.
  MenuTracker NewTracker() const {
    return MenuTracker(*window_, FontsOf(*window_), geometry_.width);
  }

  // The centre of a bar item or of an entry of an open popup.
  std::optional<std::pair<int, int>> PointOf(const MenuTracker& tracker, Equate target) const {
    auto centre = [](const PixelRect& r) {
      return std::pair{r.x + r.width / 2, r.y + r.height / 2};
    };
    // Two pixels above the bottom edge, halfway across: far from the bar at the top. The cases
    // count on no open popup reaching down there.
    if (target == kOutside) return std::pair{geometry_.width / 2, geometry_.height - 2};
    for (const BarItemBox& box : tracker.bar().items) {
      if (box.menu == target) return centre(box.rect);
    }
    // Only popups open at this moment are searched, so the answer depends on the steps already
    // taken: kOne is found only once Recent is open.
    for (const PopupGeometry& popup : tracker.Popups()) {
      for (const PopupItemBox& box : popup.items) {
        if (box.item == target) return centre(box.rect);
      }
    }
    // Reached when the target's popup is closed; callers assert on it, so a missing entry fails
    // the test instead of sending a made-up point.
    return std::nullopt;
  }

  // Must stay declared before geometry_: members are initialized in declaration order, and the
  // measuring dereferences this window.
  std::unique_ptr<Window> window_;
  WindowGeometry geometry_;
};

// kClick is a press and a release at the same point, and kLeave ignores its target, which the
// cases write as 0.
enum class Act { kMove, kPress, kRelease, kClick, kLeave };
struct PointerStep {
  Act act;
  Equate target;
};
struct PointerCase {
  const char* name;
  std::vector<PointerStep> steps;
  Equate hot;
  // Outermost popup first, each as the menu and its highlighted entry, 0 for none. {kFile,
  // kRecent}, {kRecent, 0} means Recent is open with nothing highlighted in it, while its own
  // entry stays highlighted in File.
  std::vector<OpenMenu> open;
  MenuTrackResult last;  // of the last step
};

// Leaves barActive and showMnemonics at their defaults, so the pointer cases also check that the
// mouse doesn't change those flags.
std::string Describe(Equate hot, const std::vector<OpenMenu>& open) {
  MenuTrackState state;
  state.hotBarMenu = hot;
  state.open = open;
  return Describe(state);
}

TEST_F(MenuTrackerTest, FollowsThePointer) {
  using enum Act;
  // The result is that of the last call alone. After a click this is the release, which is why a
  // click that opens a popup expects an empty result: the press has already done the opening.
  const std::vector<PointerCase> cases = {
      {"hover makes a bar item hot", {{kMove, kFile}}, kFile, {}, Repaint()},
      {"leaving the bar clears it", {{kMove, kFile}, {kMove, kOutside}}, 0, {}, Repaint()},
      {"a disabled bar menu is never hot", {{kMove, kGone}}, 0, {}, {}},
      {"a click opens the popup", {{kClick, kFile}}, kFile, {{kFile, 0}}, {}},
      {"a second click closes it", {{kClick, kFile}, {kClick, kFile}}, kFile, {}, {}},
      {"a click on a disabled bar menu opens nothing", {{kClick, kGone}}, 0, {}, {}},
      {"moving along the bar switches popups",
       {{kClick, kFile}, {kMove, kEdit}},
       kEdit,
       {{kEdit, 0}},
       Repaint()},
      {"hover highlights an item",
       {{kClick, kFile}, {kMove, kOpen}},
       kFile,
       {{kFile, kOpen}},
       Repaint()},
      {"a disabled item is not highlighted",
       {{kClick, kFile}, {kMove, kOpen}, {kMove, kSave}},
       kFile,
       {{kFile, 0}},
       Repaint()},
      {"a separator is not highlighted",
       {{kClick, kFile}, {kMove, kOpen}, {kMove, kSep}},
       kFile,
       {{kFile, 0}},
       Repaint()},
      {"hovering a sub-menu opens it",
       {{kClick, kFile}, {kMove, kRecent}},
       kFile,
       {{kFile, kRecent}, {kRecent, 0}},
       Repaint()},
      {"the sub-menu highlights its own items",
       {{kClick, kFile}, {kMove, kRecent}, {kMove, kOne}},
       kFile,
       {{kFile, kRecent}, {kRecent, kOne}},
       Repaint()},
      {"hovering another item closes the sub-menu",
       {{kClick, kFile}, {kMove, kRecent}, {kMove, kOne}, {kMove, kOpen}},
       kFile,
       {{kFile, kOpen}},
       Repaint()},
      {"a click on an item chooses it", {{kClick, kFile}, {kClick, kOpen}}, 0, {}, Chosen(kOpen)},
      {"a click on an item of a sub-menu chooses it",
       {{kClick, kFile}, {kMove, kRecent}, {kClick, kOne}},
       0,
       {},
       Chosen(kOne)},
      {"press on the bar, release on an item chooses it",
       {{kPress, kFile}, {kMove, kExit}, {kRelease, kExit}},
       0,
       {},
       Chosen(kExit)},
      {"a click on a disabled item chooses nothing",
       {{kClick, kFile}, {kClick, kSave}},
       kFile,
       {{kFile, 0}},
       {}},
      {"a click on a disabled item of a sub-menu chooses nothing",
       {{kClick, kFile}, {kMove, kRecent}, {kClick, kTwo}},
       kFile,
       {{kFile, kRecent}, {kRecent, 0}},
       {}},
      {"a click on a sub-menu chooses nothing",
       {{kClick, kFile}, {kClick, kRecent}},
       kFile,
       {{kFile, kRecent}, {kRecent, 0}},
       {}},
      {"leaving the window takes the hot bar item away",
       {{kMove, kFile}, {kLeave, 0}},
       0,
       {},
       Repaint()},
      {"leaving the window keeps an open menu",
       {{kClick, kFile}, {kLeave, 0}},
       kFile,
       {{kFile, 0}},
       {}},
      {"a click outside closes all menus",
       {{kClick, kFile}, {kMove, kRecent}, {kPress, kOutside}},
       0,
       {},
       Repaint()},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    MenuTracker tracker = NewTracker();
    MenuTrackResult last;
    for (const PointerStep& step : c.steps) {
      if (step.act == kLeave) {
        last = tracker.PointerLeft();
        continue;
      }
      // Looked up anew for each step, since the previous step may have opened or closed the popup
      // that holds the target.
      const auto point = PointOf(tracker, step.target);
      // A failed ASSERT returns from the whole test body, so the remaining cases of the table
      // don't run.
      ASSERT_TRUE(point) << "entry " << step.target << " is not on the screen";
      const auto [x, y] = *point;
      if (step.act == kMove) last = tracker.PointerMoved(x, y);
      // A click passes this line and the next, so the result of its press is overwritten by that
      // of its release.
      if (step.act == kPress || step.act == kClick) last = tracker.PointerPressed(x, y);
      if (step.act == kRelease || step.act == kClick) last = tracker.PointerReleased(x, y);
    }
    EXPECT_EQ(Describe(tracker.state()), Describe(c.hot, c.open)) << "menus after the steps";
    EXPECT_EQ(Describe(last), Describe(c.last)) << "result of the last step";
  }
}

struct KeyStep {
  InputKey key;
  KeyModifiers modifiers;
};
KeyStep Press(InputKey::Code code) {
  return {{code}, {}};
}
// Alt with a letter is one key carrying a modifier, unlike a press of Alt followed by a letter.
// The cases tell them apart: the first leaves the bar inactive, the second keeps it active.
KeyStep Letter(char c, bool alt = false) {
  return {{InputKey::Code::kCharacter, c}, {.alt = alt}};
}

struct KeyCase {
  const char* name;
  std::vector<KeyStep> steps;
  MenuTrackState after;
  MenuTrackResult last;
};

// The state after Alt or F10: the bar has the keyboard, but no popup is open.
MenuTrackState Bar(Equate hot) {
  return {.hotBarMenu = hot, .barActive = true, .open = {}, .showMnemonics = true, .screen = {}};
}
MenuTrackState Open(std::vector<OpenMenu> open, bool barActive = true) {
  // Has to be read before the list is moved into the result below. The hot bar menu is the
  // outermost open one, so {kFile, kRecent}, {kRecent, kOne} gives kFile.
  const Equate hot = open.empty() ? 0 : open.front().menu;
  return {.hotBarMenu = hot,
          .barActive = barActive,
          .open = std::move(open),
          .showMnemonics = true,
          .screen = {}};
}

TEST_F(MenuTrackerTest, FollowsTheKeyboard) {
  using enum InputKey::Code;
  const KeyStep alt = Press(kAlt);
  // From Alt, Down goes to Open, then past the separator to the disabled Save, then to Recent,
  // where Right enters One. Unlike the pointer, the keys do highlight disabled items, though Enter
  // or their letter does nothing. Letters go to the innermost popup: after Alt+F and R, a plain H
  // chooses Three, while Alt+H with File open switches to Help.
  const std::vector<KeyCase> cases = {
      {"Alt selects the bar and shows mnemonics", {alt}, Bar(kFile), Repaint()},
      {"a second Alt gives the bar up", {alt, alt}, {}, Repaint()},
      {"F10 and Right move along the bar", {Press(kF10), Press(kRight)}, Bar(kEdit), Repaint()},
      {"Right skips a disabled menu", {alt, Press(kRight), Press(kRight)}, Bar(kHelp), Repaint()},
      {"Left wraps to the last menu", {alt, Press(kLeft)}, Bar(kHelp), Repaint()},
      {"Down opens the menu on its first item",
       {alt, Press(kDown)},
       Open({{kFile, kOpen}}),
       Repaint()},
      {"Down skips separators and reaches disabled items",
       {alt, Press(kDown), Press(kDown)},
       Open({{kFile, kSave}}),
       Repaint()},
      {"Enter on a disabled item does nothing",
       {alt, Press(kDown), Press(kDown), Press(kEnter)},
       Open({{kFile, kSave}}),
       {}},
      {"Up wraps to the last item",
       {alt, Press(kDown), Press(kUp)},
       Open({{kFile, kExit}}),
       Repaint()},
      {"Right opens a sub-menu",
       {alt, Press(kDown), Press(kDown), Press(kDown), Press(kRight)},
       Open({{kFile, kRecent}, {kRecent, kOne}}),
       Repaint()},
      {"Down in a sub-menu reaches its disabled item",
       {alt, Press(kDown), Press(kDown), Press(kDown), Press(kRight), Press(kDown)},
       Open({{kFile, kRecent}, {kRecent, kTwo}}),
       Repaint()},
      {"Left closes the sub-menu",
       {alt, Press(kDown), Press(kDown), Press(kDown), Press(kRight), Press(kLeft)},
       Open({{kFile, kRecent}}),
       Repaint()},
      {"Right on an item opens the next menu on its first item, disabled or not",
       {alt, Press(kDown), Press(kRight)},
       Open({{kEdit, kUndo}}),
       Repaint()},
      {"Left on the first popup opens the previous menu",
       {alt, Press(kDown), Press(kLeft)},
       Open({{kHelp, kAbout}}),
       Repaint()},
      {"Enter chooses the highlighted item", {alt, Press(kDown), Press(kEnter)}, {}, Chosen(kOpen)},
      {"Escape closes the popup and keeps the bar",
       {alt, Press(kDown), Press(kEscape)},
       Bar(kFile),
       Repaint()},
      {"Escape twice leaves the menus",
       {alt, Press(kDown), Press(kEscape), Press(kEscape)},
       {},
       Repaint()},
      {"a letter opens its bar menu", {alt, Letter('F')}, Open({{kFile, kOpen}}), Repaint()},
      {"a letter chooses its item", {alt, Letter('f'), Letter('x')}, {}, Chosen(kExit)},
      {"a letter no entry has does nothing", {alt, Letter('q')}, Bar(kFile), {}},
      {"Alt and a letter open the menu at once",
       {Letter('e', true)},
       Open({{kEdit, kUndo}}, false),
       Repaint()},
      {"the letter of a disabled item does nothing",
       {Letter('e', true), Letter('u')},
       Open({{kEdit, kUndo}}, false),
       {}},
      {"the letter of a disabled bar menu opens nothing", {Letter('g', true)}, {}, {}},
      {"the letter of a sub-menu opens it, then its item is chosen",
       {Letter('f', true), Letter('r'), Letter('h')},
       {},
       Chosen(kThree)},
      {"Alt and the letter of another bar menu switch popups",
       {Letter('f', true), Letter('h', true)},
       Open({{kHelp, kAbout}}, false),
       Repaint()},
      {"keys mean nothing to menus that are not tracking", {Press(kDown), Letter('f')}, {}, {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    MenuTracker tracker = NewTracker();
    MenuTrackResult last;
    for (const KeyStep& step : c.steps) last = tracker.Key(step.key, step.modifiers);
    EXPECT_EQ(Describe(tracker.state()), Describe(c.after)) << "menus after the keys";
    EXPECT_EQ(Describe(last), Describe(c.last)) << "result of the last key";
  }
}

TEST_F(MenuTrackerTest, KeyboardAndPointerShareOneState) {
  MenuTracker tracker = NewTracker();
  const auto file = PointOf(tracker, kFile);
  ASSERT_TRUE(file);
  // A press without a release is enough to open File; the keys then carry on from that state.
  tracker.PointerPressed(file->first, file->second);
  tracker.Key({InputKey::Code::kDown}, {});
  EXPECT_EQ(Describe(tracker.state()), Describe(kFile, {{kFile, kOpen}}))
      << "Down in a popup opened by the pointer highlights its first item";
  // Can't be looked up earlier, because Recent has a position only while File's popup is open.
  const auto recent = PointOf(tracker, kRecent);
  ASSERT_TRUE(recent);
  tracker.PointerMoved(recent->first, recent->second);
  ASSERT_EQ(tracker.state().open.size(), 2u) << "the pointer on \"Recent\" did not open it";
  // The pointer opened the sub-menu with nothing highlighted in it, so Right has to step into it
  // rather than open it or move on to Edit.
  tracker.Key({InputKey::Code::kRight}, {});
  EXPECT_EQ(Describe(tracker.state()), Describe(kFile, {{kFile, kRecent}, {kRecent, kOne}}))
      << "Right in a sub-menu the pointer opened does not enter it on its first item";
  EXPECT_EQ(Describe(tracker.CloseAll()), Describe(Repaint()));
  EXPECT_FALSE(tracker.Tracking()) << "closing all menus leaves nothing tracked";
}

TEST(MnemonicTest, FindsTheLetterAfterASingleAmpersand) {
  // A doubled ampersand is consumed as a pair. In "A&&&B" the first two form the pair and the
  // third marks B, giving 'b'; in "&&&" nothing follows the third, so there is no mnemonic.
  // Letters come back in lower case, a digit as it is, and '\0' means none.
  const std::vector<std::pair<const char*, char>> cases = {
      {"&File", 'f'},  {"E&xit", 'x'}, {"A&&B", '\0'},     {"A&&&B", 'b'},
      {"Plain", '\0'}, {"End&", '\0'}, {"&1 Recent", '1'}, {"&&&", '\0'},
  };
  for (const auto& [text, letter] : cases) {
    EXPECT_EQ(MnemonicOf(text), letter) << "mnemonic of \"" << text << "\"";
  }
}

}  // namespace
}  // namespace platform
