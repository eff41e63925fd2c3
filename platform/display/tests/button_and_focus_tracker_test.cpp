/*
 * Checks how a tracker turns pointer steps and keys into presses, focus changes and repaints, and
 * which button it shows as hot or held down. The cases are tables run against real windows built
 * from small layouts and measured with their fonts, so the pointer lands where the layout puts
 * each button. A new tracker is made for each case, while the window is shared by the cases of a
 * test; whatever a case needs of the window, such as its focus or a disabled button, is therefore
 * set before the tracker is made.
 */
#include "platform/display/button_and_focus_tracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/layout_resource.h"

namespace platform {
namespace {

// The numbers follow the order of the labels in the layout below, from 1, so a control added
// between them shifts those after it.
constexpr Equate kA = 1, kB = 2, kC = 3, kT = 4, kL = 5, kDisabledL = 6;
constexpr Equate kNone = 0;  // a point on no button

std::unique_ptr<Window> BuildTestWindow() {
  // The disabled button stands between two enabled ones so that Tab has something to step over,
  // and the disabled list and the prompt are no stops either. That leaves the Tab order A, C, T,
  // L.
  RegisterLayoutResource("Test$ButtonAndFocusTracker", R"(<layout>
    <window label="W" caption="Buttons" width="200" height="60">
      <button label="?A" text="A" x="10" y="10" width="40" height="14"/>
      <button label="?B" text="B" x="60" y="10" width="40" height="14" disabled="yes"/>
      <button label="?C" text="C" x="110" y="10" width="40" height="14"/>
      <text label="?T" x="10" y="30" width="100" height="20" read-only="yes"/>
      <list label="?L" x="120" y="30" width="60" height="20"/>
      <list label="?DL" x="120" y="30" width="60" height="20" disabled="yes"/>
      <text label="?P" text="Prompt:" x="10" y="50" width="100" height="9"/>
    </window></layout>)");
  return BuildWindowFromLayout("Test$ButtonAndFocusTracker", "W", {});
}

std::string Describe(const ControlInput& input) {
  // Indexed by the kind's value, so the words must stand in the order of ControlInput::Kind, one
  // for each kind. A press of A reads "press 1", which compares kind and control at once and shows
  // both when a check fails.
  const char* kinds[] = {"nothing", "repaint", "press", "focus", "edit request"};
  return std::string(kinds[static_cast<int>(input.kind)]) + " " + std::to_string(input.control);
}

class ButtonAndFocusTrackerTest : public ::testing::Test {
 protected:
  ButtonAndFocusTrackerTest()
      : window_(BuildTestWindow()), geometry_(MeasureWindow(*window_, FontsOf(*window_))) {}

  std::pair<int, int> PointOf(Equate button) const {
    // The bottom right corner is clear of the controls: the one furthest right, the list, ends at
    // 180 of the window's 200 units.
    if (button == kNone) return {geometry_.width - 2, geometry_.height - 2};
    const PixelRect r = geometry_.FromDialogUnits(window_->FindControl(button)->attributes().rect);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }

  // Declared before the geometry, which the constructor measures from it; members are initialized
  // in this order.
  std::unique_ptr<Window> window_;
  WindowGeometry geometry_;
};

enum class Act { kMove, kPress, kRelease };
// The steps run in order, and the expectations hold after the last one: hot and shownPressed are 0
// for no button, and last is the result of the final step alone.
struct PointerCase {
  const char* name;
  std::vector<std::pair<Act, Equate>> steps;
  Equate hot;
  Equate shownPressed;
  ControlInput last;
};

TEST_F(ButtonAndFocusTrackerTest, FollowsThePointer) {
  using enum Act;
  using Kind = ControlInput::Kind;
  // Two cases differ only in when the button becomes hot. Released on C after a move there, the
  // pointer changes nothing more, so the result is empty. Pressed on no button and released on A
  // without a move between, the release itself makes A hot and asks for a repaint.
  const std::vector<PointerCase> cases = {
      {"hover makes a button hot", {{kMove, kA}}, kA, 0, {Kind::kRepaint}},
      {"a disabled button is never hot", {{kMove, kB}}, 0, 0, {}},
      {"a press holds the button down", {{kPress, kC}}, kC, kC, {Kind::kRepaint}},
      {"release on the button presses it",
       {{kPress, kA}, {kRelease, kA}},
       kA,
       0,
       {Kind::kPress, kA}},
      {"moving off shows it up again", {{kPress, kA}, {kMove, kNone}}, 0, 0, {Kind::kRepaint}},
      {"moving back shows it down",
       {{kPress, kA}, {kMove, kNone}, {kMove, kA}},
       kA,
       kA,
       {Kind::kRepaint}},
      {"release elsewhere presses nothing", {{kPress, kA}, {kMove, kC}, {kRelease, kC}}, kC, 0, {}},
      {"release on a button pressed elsewhere presses nothing",
       {{kPress, kNone}, {kRelease, kA}},
       kA,
       0,
       {Kind::kRepaint}},
      {"a disabled button cannot be pressed", {{kPress, kB}, {kRelease, kB}}, 0, 0, {}},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonAndFocusTracker tracker(*window_, geometry_);
    ControlInput last;
    for (const auto& [act, target] : c.steps) {
      const auto [x, y] = PointOf(target);
      if (act == kMove) last = tracker.PointerMoved(x, y);
      if (act == kPress) last = tracker.PointerPressed(x, y);
      if (act == kRelease) last = tracker.PointerReleased(x, y);
    }
    EXPECT_EQ(tracker.hot(), c.hot) << "hot button";
    EXPECT_EQ(tracker.shownPressed(), c.shownPressed) << "button shown pressed";
    EXPECT_EQ(Describe(last), Describe(c.last)) << "result of the last step";
  }
}

TEST_F(ButtonAndFocusTrackerTest, MovesTheFocusOverButtonsTextsAndListsAndPressesTheFocusedButton) {
  using Code = InputKey::Code;
  using Kind = ControlInput::Kind;
  // A focus of 0 means that nothing has it: Tab then goes to the first stop, A, and Shift+Tab to
  // the last, L. From the ends it wraps around, L to A and back.
  struct KeyCase {
    Equate focus;
    Code key;
    bool shift;
    ControlInput expected;
  };
  const std::vector<KeyCase> cases = {
      {0, Code::kTab, false, {Kind::kFocus, kA}},
      {kA, Code::kTab, false, {Kind::kFocus, kC}},
      {kC, Code::kTab, false, {Kind::kFocus, kT}},
      {kT, Code::kTab, false, {Kind::kFocus, kL}},
      {kL, Code::kTab, false, {Kind::kFocus, kA}},
      {kA, Code::kTab, true, {Kind::kFocus, kL}},
      {kL, Code::kTab, true, {Kind::kFocus, kT}},
      {kT, Code::kTab, true, {Kind::kFocus, kC}},
      {0, Code::kTab, true, {Kind::kFocus, kL}},
      {kC, Code::kSpace, false, {Kind::kPress, kC}},
      {kA, Code::kEnter, false, {Kind::kPress, kA}},
      {0, Code::kSpace, false, {}},
      {kT, Code::kEnter, false, {}},
      {kT, Code::kSpace, false, {}},
      {kA, Code::kDown, false, {}},
      {kL, Code::kSpace, false, {}},
      // Without a default or a cancel button, Enter and Escape press nothing.
      {kL, Code::kEnter, false, {}},
      {kA, Code::kEscape, false, {}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("focus " + std::to_string(c.focus) + " key " +
                 std::to_string(static_cast<int>(c.key)) + (c.shift ? " shift" : ""));
    // The focus belongs to the window, not to the tracker, so each case sets it anew.
    window_->SetFocus(c.focus);
    ButtonAndFocusTracker tracker(*window_, geometry_);
    EXPECT_EQ(Describe(tracker.Key({c.key}, {.shift = c.shift})), Describe(c.expected));
  }
}

// A dialog's keys: Enter presses the focused button, else the default
// button; Escape the cancel button, wherever the focus is. The button
// Enter would press is the one drawn as the default.
TEST_F(ButtonAndFocusTrackerTest, EnterAndEscapePressTheDialogsDefaultAndCancelButtons) {
  // The list can hold the focus without being a button, which leaves Enter to the default button.
  // The third button is neither default nor cancel, to show that the focused button comes before
  // the default.
  RegisterLayoutResource("Test$DialogKeys", R"(<layout>
    <window label="D" caption="Dialog" width="200" height="60">
      <button label="?OK" text="OK" x="10" y="10" width="40" height="14" default="yes"/>
      <button label="?CANCEL" text="Cancel" x="60" y="10" width="40" height="14" cancel="yes"/>
      <button label="?OTHER" text="Other" x="110" y="10" width="40" height="14"/>
      <list label="?L" x="10" y="30" width="100" height="20"/>
    </window></layout>)");
  const auto dialog = BuildWindowFromLayout("Test$DialogKeys", "D", {});
  // Stops the test here, as the window is dereferenced below.
  ASSERT_NE(dialog, nullptr);
  constexpr Equate kOk = 1, kCancel = 2, kOther = 3, kList = 4;
  using Code = InputKey::Code;
  using Kind = ControlInput::Kind;
  // disabled names the one button to disable, 0 for none. shownDefault is the button drawn as the
  // default, 0 when there is none.
  struct Case {
    const char* what;
    Equate focus;
    Equate disabled;
    Code key;
    ControlInput expected;
    Equate shownDefault;
  };
  // Disabling the default leaves Enter in the list with nothing to press and no button drawn as
  // the default. Disabling the cancel button silences Escape but leaves OK drawn as before.
  const std::vector<Case> cases = {
      {"Enter in the list", kList, 0, Code::kEnter, {Kind::kPress, kOk}, kOk},
      {"Escape in the list", kList, 0, Code::kEscape, {Kind::kPress, kCancel}, kOk},
      {"Enter, nothing focused", 0, 0, Code::kEnter, {Kind::kPress, kOk}, kOk},
      {"Enter on another button", kOther, 0, Code::kEnter, {Kind::kPress, kOther}, kOther},
      {"Escape on another button", kOther, 0, Code::kEscape, {Kind::kPress, kCancel}, kOther},
      {"Enter on Cancel", kCancel, 0, Code::kEnter, {Kind::kPress, kCancel}, kCancel},
      {"Enter with the default disabled", kList, kOk, Code::kEnter, {}, 0},
      {"Escape with the cancel disabled", kList, kCancel, Code::kEscape, {}, kOk},
  };
  const WindowGeometry geometry = MeasureWindow(*dialog, FontsOf(*dialog));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialog->SetFocus(c.focus);
    // Sets both buttons in each case, which also enables again the one an earlier case disabled.
    for (Equate button : {kOk, kCancel})
      dialog->FindControl(button)->SetDisabled(button == c.disabled);
    ButtonAndFocusTracker tracker(*dialog, geometry);
    EXPECT_EQ(Describe(tracker.Key({c.key}, {})), Describe(c.expected));
    EXPECT_EQ(DefaultLookButton(*dialog), c.shownDefault) << "the button drawn as the default";
  }
  // A focused button takes the default look only in a window that has a default button: here A has
  // the focus and the answer is still 0, while in the dialog the third button took the look from
  // OK.
  window_->SetFocus(kA);
  EXPECT_EQ(DefaultLookButton(*window_), 0) << "a window without a default button shows none";
}

}  // namespace
}  // namespace platform
