/*
 * Checks how list boxes answer pointer presses and keys and how they are painted. The fixture
 * builds a window from a layout resource and measures it once; the tests then set a selection or a
 * focus and ask the list functions for the resulting input, which is turned into a short text for
 * comparison. The painting tests render the window to a cairo surface and compare pixels with
 * system colours. Positions come from the list layout function, so they follow the current
 * selection and scrolling.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/list_metrics.h"
#include "platform/display/list_painter.h"
#include "platform/display/list_tracker.h"
#include "platform/display/painters.h"
#include "platform/display/palette.h"
#include "platform/runtime/layout_resource.h"
#include "test_support/temp_windows_directory.h"

namespace platform {
namespace {

// The numbers follow the order of the controls in the layout below, and the expected texts repeat
// them, as in "select 2 item 0".
constexpr Equate kButton = 1, kList = 2, kShortList = 3, kDisabledList = 4;

// The contents serve different cases: six items to scroll through, a single item that leaves empty
// room below it, and two items in a disabled list, so that it has lines to look at.
std::unique_ptr<Window> BuildListWindow() {
  RegisterLayoutResource("Test$Lists", R"(<layout>
    <window label="W" caption="Lists" width="200" height="120" background="system:15">
      <button label="?B" text="B" x="150" y="10" width="40" height="14"/>
      <list label="?L" x="10" y="10" width="100" height="40"/>
      <list label="?S" x="10" y="60" width="100" height="40"/>
      <list label="?D" x="120" y="60" width="60" height="40" disabled="yes"/>
    </window></layout>)");
  auto window = BuildWindowFromLayout("Test$Lists", "W", {});
  window->FindList(kList)->SetItems({"one", "two", "three", "four", "five", "six"});
  window->FindList(kShortList)->SetItems({"A4"});
  window->FindList(kDisabledList)->SetItems({"x", "y"});
  return window;
}

// For a selection, x carries the item's index rather than a coordinate: control 2 with x 0 becomes
// "select 2 item 0". Other kinds leave the index out, and an empty optional becomes "nothing".
std::string Describe(const std::optional<DisplayInput>& input) {
  if (!input) return "nothing";
  const bool select = input->kind == DisplayInput::Kind::kSelectListItem;
  const bool focus = input->kind == DisplayInput::Kind::kFocusControl;
  return std::string(select  ? "select"
                     : focus ? "focus"
                             : "other") +
         " " + std::to_string(input->control) + (select ? " item " + std::to_string(input->x) : "");
}

class ListControlTest : public ::testing::Test {
 protected:
  ListControlTest()
      : window_(BuildListWindow()), geometry_(MeasureWindow(*window_, FontsOf(*window_))) {}

  // Computed afresh on each call, because a change of selection can scroll the list and move the
  // lines.
  ListLayout LayoutOf(Equate list) const {
    const ListControl& control = *window_->FindList(list);
    return LayoutList(control, geometry_.FromDialogUnits(control.attributes().rect),
                      FontsOf(*window_));
  }
  // The middle of an item's line as the list shows it now.
  std::pair<int, int> PointOnItem(Equate list, int index) const {
    const PixelRect r = LayoutOf(list).ItemRect(index);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  std::string Click(int x, int y) const {
    return Describe(ListPointerPressed(*window_, geometry_, FontsOf(*window_), x, y));
  }

  // Members are built in this order: the temporary directory has to exist before the window is
  // built, and the window before its geometry is measured.
  test_support::TempWindowsDirectory windir_;
  std::unique_ptr<Window> window_;
  WindowGeometry geometry_;
};

TEST_F(ListControlTest, APressChoosesTheItemUnderThePointer) {
  // Without a third visible line, the point taken for item 2 would not lie on a line the list
  // shows.
  ASSERT_GE(LayoutOf(kList).visibleCount, 3) << "the test list shows at least three lines";
  const auto [firstX, firstY] = PointOnItem(kList, 0);
  const auto [thirdX, thirdY] = PointOnItem(kList, 2);
  const PixelRect shortBox =
      geometry_.FromDialogUnits(window_->FindControl(kShortList)->attributes().rect);
  const PixelRect disabledBox =
      geometry_.FromDialogUnits(window_->FindControl(kDisabledList)->attributes().rect);
  EXPECT_EQ(Click(firstX, firstY), "select 2 item 0");
  EXPECT_EQ(Click(thirdX, thirdY), "select 2 item 2");
  // One item fills just the top of this box, so four pixels above the bottom edge there is no item
  // to choose.
  EXPECT_EQ(Click(shortBox.x + 10, shortBox.y + shortBox.height - 4), "focus 3")
      << "below the last item the list only takes the focus";
  EXPECT_EQ(Click(disabledBox.x + 10, disabledBox.y + 6), "nothing") << "a disabled list";
  EXPECT_EQ(Click(2, 2), "nothing") << "off the lists";

  // With its last item selected the list has scrolled: its first line
  // shows a later item.
  window_->FindList(kList)->SetSelectedItem(5);
  // With three visible lines, say, the first one is 6 - 3 = 3, and a press on the old spot of item
  // 0 now chooses item 3.
  const int first = LayoutOf(kList).firstVisible;
  EXPECT_EQ(first, 6 - LayoutOf(kList).visibleCount);
  EXPECT_EQ(Click(firstX, firstY), "select 2 item " + std::to_string(first));
}

TEST_F(ListControlTest, UpAndDownMoveTheSelectionOfTheFocusedList) {
  using Code = InputKey::Code;
  struct Case {
    const char* what;
    Equate focus;
    int selected;
    Code key;
    KeyModifiers modifiers;
    std::string expected;
  };
  // The selection stops at both ends instead of wrapping, and Down with nothing selected starts at
  // item 0. Shift, another key or a focus elsewhere gives no input.
  const std::vector<Case> cases = {
      {"down", kList, 1, Code::kDown, {}, "select 2 item 2"},
      {"up", kList, 1, Code::kUp, {}, "select 2 item 0"},
      {"up at the top", kList, 0, Code::kUp, {}, "nothing"},
      {"down at the bottom", kList, 5, Code::kDown, {}, "nothing"},
      {"nothing selected", kList, -1, Code::kDown, {}, "select 2 item 0"},
      {"with shift", kList, 1, Code::kDown, {.shift = true}, "nothing"},
      {"another key", kList, 1, Code::kLeft, {}, "nothing"},
      {"a button focused", kButton, 1, Code::kDown, {}, "nothing"},
      {"a disabled list focused", kDisabledList, 0, Code::kDown, {}, "nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_->SetFocus(c.focus);
    window_->FindList(kList)->SetSelectedItem(c.selected);
    // The disabled list gets item 0 of its two, so Down would have item 1 to go to; "nothing" then
    // comes from its being disabled.
    window_->FindList(kDisabledList)->SetSelectedItem(c.selected);
    EXPECT_EQ(Describe(ListKey(*window_, {c.key}, c.modifiers)), c.expected);
  }
}

// The colour of the image's pixel as 0x00RRGGBB.
std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
  // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
  cairo_surface_flush(surface);
  // The stride counts bytes and may exceed the width times four, so the row is found in bytes
  // before the pointer is treated as 32-bit pixels.
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

std::uint32_t SystemRgb(os::SysColor color) {
  const Rgb c = Resolve(os::SystemColorValue(color), kColorNotSet);
  // Adding 0.5 rounds to the nearest value; a plain cast would cut 191.9999 down to 191 instead of
  // 192.
  auto byte = [](double v) { return static_cast<std::uint32_t>(v * 255 + 0.5); };
  return byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

TEST_F(ListControlTest, TheSelectedItemShowsInTheHighlightColours) {
  window_->FindList(kList)->SetSelectedItem(1);
  // The caller owns the returned surface and destroys it at the end of the test.
  cairo_surface_t* surface = RenderScene(*window_, {}).surface;
  const ListMetrics& m = kListMetrics;
  const PixelRect selected = LayoutOf(kList).ItemRect(1);
  const PixelRect other = LayoutOf(kList).ItemRect(2);
  const PixelRect box = geometry_.FromDialogUnits(window_->FindControl(kList)->attributes().rect);
  // At the right end of a line no text reaches.
  EXPECT_EQ(PixelAt(surface, selected.x + selected.width - 2, selected.y + 1),
            SystemRgb(m.selectedBackgroundSystemColor));
  EXPECT_EQ(PixelAt(surface, other.x + other.width - 2, other.y + 1),
            SystemRgb(m.backgroundSystemColor));
  EXPECT_EQ(PixelAt(surface, box.x, box.y), SystemRgb(m.outerTopLeftSystemColor))
      << "the edge is sunken: dark at the top left";
  EXPECT_EQ(PixelAt(surface, box.x + box.width - 1, box.y + box.height - 1),
            SystemRgb(m.outerBottomRightSystemColor));
  // Some pixel of the line in the highlight text colour, give or take the
  // smoothing of the glyphs' edges.
  auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16}) {
      const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
      if (d > 24 || d < -24) return false;
    }
    return true;
  };
  bool selectedText = false;
  // The left half is enough, since the text starts there; the search ends after the first column
  // with a match.
  for (int x = selected.x; x < selected.x + selected.width / 2 && !selectedText; ++x) {
    for (int y = selected.y; y < selected.y + selected.height; ++y) {
      if (near(PixelAt(surface, x, y), SystemRgb(m.selectedTextSystemColor))) selectedText = true;
    }
  }
  EXPECT_TRUE(selectedText) << "the selected item's text is not in system colour 14";
  cairo_surface_destroy(surface);
}

// The dotted focus rectangle: dots in the colour of the list's text down
// the left edge of the line it stands on.
TEST_F(ListControlTest, AFocusedListShowsWhereItsFocusStands) {
  struct Case {
    const char* what;
    Equate list;
    int selected;  // -2: the list emptied
    bool focused;
    bool active;
    int line;  // the line with the focus rectangle, -1: none
  };
  const std::vector<Case> cases = {
      {"on the selected item", kList, 1, true, true, 1},
      {"on the first line while nothing is selected", kList, -1, true, true, 0},
      {"on the first line of an empty list", kList, -2, true, true, 0},
      {"not without the focus", kList, 1, false, true, -1},
      {"not while the window is inactive", kList, 1, true, false, -1},
      {"not on a disabled list", kDisabledList, 0, true, true, -1},
  };
  const std::uint32_t dotColor = SystemRgb(kListMetrics.textSystemColor);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new window for each case keeps an emptied list or an old focus from reaching the next one.
    // The geometry measured by the fixture still fits, as the layout is the same.
    window_ = BuildListWindow();
    ListControl& list = *window_->FindList(c.list);
    if (c.selected == -2) list.SetItems({});
    list.SetSelectedItem(c.selected);
    // Focusing the button takes the focus away from the list under test.
    window_->SetFocus(c.focused ? c.list : kButton);
    WindowLook look;
    look.active = c.active;
    cairo_surface_t* surface = RenderScene(*window_, look).surface;
    const ListLayout layout = LayoutOf(c.list);
    for (int line = 0; line < 2; ++line) {
      const PixelRect rect = layout.ItemRect(line);
      int dots = 0;
      for (int y = rect.y; y < rect.y + rect.height; ++y) {
        dots += PixelAt(surface, rect.x, y) == dotColor ? 1 : 0;
      }
      if (line == c.line) {
        EXPECT_GE(dots, rect.height / 2 - 1) << "no focus rectangle on line " << line;
      } else {
        EXPECT_EQ(dots, 0) << "a focus rectangle on line " << line;
      }
    }
    cairo_surface_destroy(surface);
  }
}

}  // namespace
}  // namespace platform
