/*
 * Checks that a kept frame, repainted only where something changed, ends up byte for byte like a
 * frame painted whole. The fixture builds one window from a layout document, and its tests mostly
 * hand Run a list of steps; a step changes the window, the theme, the registry or the look, and
 * names the elements it should repaint. Run updates the kept frame after a step, compares the
 * reported rectangles with those of the named elements, then renders the scene afresh and compares
 * pixels. Steps build on one another, so their order matters. The last test feeds hand-made frame
 * descriptions to DamageBetween without a window.
 */
#include "platform/display/damage.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menu_theme/menu_theme_variations.h"
#include "platform/display/headless/scene_frame.h"
#include "platform/display/painters.h"
#include "platform/os/hive_snapshot.h"
#include "platform/runtime/default_menu_style.h"
#include "platform/runtime/layout_resource.h"
#include "platform/runtime/window.h"
#include "test_support/temp_windows_directory.h"

namespace platform {

// GoogleTest finds this by argument-dependent lookup, which does not look into the unnamed
// namespace below, so it stands outside it. A failed comparison then shows a rectangle as {10,8
// 50x14}.
void PrintTo(const PixelRect& rect, std::ostream* out) {
  *out << "{" << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << "}";
}

namespace {

// SetUp registers the layout under this name and then builds the window from it, so both calls
// must use the same string.
constexpr const char* kResource = "Test$DamageWindow";

// A window like the program's: a bar whose "Sample" opens "menu2" and its
// sub-menu "menu1" (with a check item), four buttons, a text and a list.
constexpr const char* kLayout = R"(<layout>
  <window label="W" caption="Damage" width="240" height="150" background="system:15"
          font="Segoe UI" font-size="9">
    <menubar label="?BAR" font="Segoe UI" font-size="9">
      <menu label="?FILE" text="&amp;File"><item label="?EXIT" text="E&amp;xit"/></menu>
      <menu label="?SAMPLE" text="Sample">
        <menu label="?MENU2" text="menu2">
          <item label="?ITEM" text="Item"/>
          <menu label="?MENU1" text="menu1">
            <item label="?ITEM1" text="Item" check="yes"/>
            <item label="?ITEM2" text="item2"/>
            <item label="?ITEM3" text="item3"/>
            <item label="?ITEM4" text="item4" disabled="yes"/>
          </menu>
        </menu>
      </menu>
      <menu label="?HELP" text="&amp;Help"><item label="?HOW" text="&amp;How"/></menu>
    </menubar>
    <button label="?NEWYORK" text="New York" x="10" y="8" width="50" height="14"/>
    <button label="?LONDON" text="London" x="10" y="36" width="50" height="14"/>
    <button label="?PARIS" text="Paris" x="70" y="8" width="50" height="14"/>
    <button label="?OK" text="&amp;OK" x="70" y="36" width="50" height="14" flat="yes"
            transparent="yes" tooltip="Accept Operation"/>
    <text label="?MESSAGE" x="130" y="8" width="100" height="60" read-only="yes" multiline="yes"
          variable="yes"/>
    <list label="?CHOICES" x="10" y="80" width="110" height="50"/>
  </window>
</layout>)";

// Must fit the 80 characters of message_, as SetUp copies it without a length check; it has 49.
constexpr std::string_view kMessage = "Each button shows the menus in another variation.";

// Lets a unique_ptr drop the reference it holds, so the surface rendered in a round of Run's loop
// is freed when that round ends.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The first pixel where two pictures differ, or "" when they are the same
// byte for byte.
std::string Difference(cairo_surface_t* kept, cairo_surface_t* whole) {
  const int width = cairo_image_surface_get_width(whole);
  const int height = cairo_image_surface_get_height(whole);
  // The loop below walks both buffers with the size of one of them, so unequal sizes have to end
  // the comparison here.
  if (cairo_image_surface_get_width(kept) != width ||
      cairo_image_surface_get_height(kept) != height) {
    return "the kept frame has another size";
  }
  // Cairo wants a flush before the pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(kept);
  cairo_surface_flush(whole);
  // The one stride serves both pictures, which holds as long as they share width and pixel format.
  const int stride = cairo_image_surface_get_stride(whole);
  for (int y = 0; y < height; ++y) {
    const unsigned char* a = cairo_image_surface_get_data(kept) + y * stride;
    const unsigned char* b = cairo_image_surface_get_data(whole) + y * stride;
    // Only the four bytes of each pixel count; padding at the end of a row may differ without
    // meaning anything.
    if (std::memcmp(a, b, static_cast<std::size_t>(width) * 4) == 0) continue;
    // The row is known to differ somewhere within its width, so the scan that follows needs no
    // bound.
    int x = 0;
    while (std::memcmp(a + x * 4, b + x * 4, 4) == 0) ++x;
    return "the pixels differ first at " + std::to_string(x) + "," + std::to_string(y);
  }
  return "";
}

// What a step should repaint: everything, or the rectangles of these
// elements as they stood before and after it.
struct Expected {
  // When set, Run compares only this flag and leaves the rectangles alone.
  bool full = false;
  std::vector<ElementId> elements;
};
const Expected kFull{true, {}};

// One change the user or the program makes, and what it should repaint.
struct Step {
  const char* what;
  // Run calls this once, between its two measurements of the elements' rectangles.
  std::function<void()> change;
  Expected expected;
};

// GoogleTest makes a new object for each test, so a test starts with a newly built window, a
// default look_ and a frame_ that has not been updated yet.
class DamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLayoutResource(kResource, kLayout);
    // The layout has one element marked as variable, the ?MESSAGE text, so one buffer is handed
    // over.
    const std::span<char> variables[] = {message_};
    std::fill(message_.begin(), message_.end(), ' ');
    std::copy(kMessage.begin(), kMessage.end(), message_.begin());
    window_ = BuildWindowFromLayout(kResource, "W", variables);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use window_
    // without checking it.
    ASSERT_NE(window_, nullptr) << "the test's layout document did not build";
    auto* bar = dynamic_cast<MenuBarControl*>(window_->FindControl(FeqOf("?BAR")));
    ASSERT_NE(bar, nullptr);
    bar->host().SetStyle(style_.get());
    window_->Open();
    theme_.AttachMenu(bar->feq());
    // Must differ from variation 2, which the test of the whole look switches to in its first
    // step; otherwise that step would change nothing.
    theme_.SetVariation(5);
    window_->FindList(FeqOf("?CHOICES"))->SetItems({"one", "two", "three"});
  }

  // Searches the built window's controls, menus and menu items included. An unknown label fails
  // the test but does not stop it, and gives 0, which the steps also use for no control.
  Equate FeqOf(std::string_view label) const {
    for (const auto& control : window_->controls()) {
      if (control->attributes().label == label) return control->feq();
    }
    ADD_FAILURE() << "no control " << label;
    return 0;
  }
  static ElementId Bar(Equate menu) { return {ElementKind::kBarItem, menu}; }
  // The popup number counts the open popups from 0, outermost first: with Sample, menu2 and menu1
  // open, the items of menu1 are in popup 2.
  static ElementId Item(Equate item, int popup) { return {ElementKind::kPopupItem, item, popup}; }
  static ElementId OfControl(Equate control) { return {ElementKind::kControl, control}; }

  // Where an element stands in the scene's pixels, from the layout alone.
  PixelRect RectOf(const ElementId& id) const {
    // Laid out anew on each call, since a step may just have changed the window or the look. The
    // expected rectangles thus do not depend on what frame_ remembers.
    const SceneLayout layout = LayoutScene(*window_, look_);
    const auto inScene = [&layout](PixelRect rect) {
      // Layout coordinates may start away from 0,0, while damage counts from the surface's top
      // left corner. With bounds.x at -5, an x of 10 becomes 15.
      return PixelRect{rect.x - layout.bounds.x, rect.y - layout.bounds.y, rect.width, rect.height};
    };
    switch (id.kind) {
      case ElementKind::kBarItem:
        for (const BarItemBox& item : layout.bar.items) {
          if (item.menu == id.equate) return inScene(item.rect);
        }
        break;
      case ElementKind::kPopupItem:
        // The call to at throws when that popup is not open, so a step may name a popup item only
        // if its popup is open both before and after the change.
        for (const PopupItemBox& box : layout.popups.at(static_cast<std::size_t>(id.popup)).items) {
          if (box.item == id.equate) return inScene(box.rect);
        }
        break;
      case ElementKind::kControl:
        // The layout gives control positions in dialog units, which have to become pixels before
        // they can be compared with damage.
        return inScene(
            layout.geometry.FromDialogUnits(window_->FindControl(id.equate)->attributes().rect));
      case ElementKind::kTooltip:
        return inScene(layout.tooltip);
    }
    ADD_FAILURE() << "no element " << id.equate;
    return {};
  }

  // Gives each rectangle once, as the damage is compared as a list. Zero width means the element
  // is not showing: a tooltip that appears or goes then adds only the place where it is visible.
  std::vector<PixelRect> RectsOf(const std::vector<ElementId>& ids) const {
    std::vector<PixelRect> rects;
    for (const ElementId& id : ids) {
      const PixelRect rect = RectOf(id);
      if (rect.width == 0) continue;  // not in this frame
      if (std::find(rects.begin(), rects.end(), rect) == rects.end()) rects.push_back(rect);
    }
    return rects;
  }

  // Runs the steps one after the other on the kept frame: each repaints
  // what it should, and the kept frame then equals a whole new frame.
  void Run(const std::vector<Step>& steps) {
    // Gives the first step a frame to be compared with; the damage of this update is not checked.
    frame_.Update(*window_, look_);
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      // Measured before the change, because an element that moves or disappears must have its old
      // place repainted too.
      const std::vector<PixelRect> before = RectsOf(step.expected.elements);
      step.change();
      std::vector<PixelRect> wanted = RectsOf(step.expected.elements);
      // Adds the old places to the new ones; an element that stayed where it was is already in the
      // list and counts once.
      for (const PixelRect& rect : before) {
        if (std::find(wanted.begin(), wanted.end(), rect) == wanted.end()) wanted.push_back(rect);
      }
      const Damage damage = frame_.Update(*window_, look_);
      EXPECT_EQ(damage.full, step.expected.full) << "the wrong amount was repainted";
      if (!step.expected.full) {
        std::vector<PixelRect> got = damage.rects;
        // The expected rectangles come in the order the step names them and the damage in its own,
        // so both lists are sorted by the same key before they are compared.
        const auto order = [](const PixelRect& a, const PixelRect& b) {
          return std::tie(a.y, a.x, a.width, a.height) < std::tie(b.y, b.x, b.width, b.height);
        };
        std::sort(got.begin(), got.end(), order);
        std::sort(wanted.begin(), wanted.end(), order);
        EXPECT_EQ(got, wanted) << "the repainted rectangles are not those that changed";
      }
      // Painted from nothing with the same window and look, this is the reference. A change
      // missing from both the damage and the step's expected elements still shows up here as stale
      // pixels.
      const Surface whole(RenderScene(*window_, look_).surface);
      EXPECT_EQ(Difference(frame_.surface(), whole.get()), "")
          << "the partly repainted frame is not the whole frame";
    }
  }

  // Members are destroyed in reverse order, so message_ and style_, which the window is given as a
  // span and a raw pointer, outlive window_. A member that the window points to belongs above it.
  test_support::TempWindowsDirectory windir_;
  std::unique_ptr<StandardMenuStyle> style_ = MakeMenuStyle();
  std::array<char, 80> message_{};
  std::unique_ptr<Window> window_;
  menu_theme::MenuThemeVariations theme_;
  // The tests set this directly in place of real mouse and keyboard input; the kept frame and the
  // whole one are both drawn from it.
  WindowLook look_;
  SceneFrame frame_;
};

// Moving between two items changes both, while entering or leaving the bar changes one. The last
// step changes nothing and expects no rectangle at all.
TEST_F(DamageTest, HoverAlongTheBarRepaintsTheItemsLeftAndEntered) {
  const Equate file = FeqOf("?FILE");
  const Equate sample = FeqOf("?SAMPLE");
  const Equate help = FeqOf("?HELP");
  MenuTrackState& menus = look_.menus;
  Run({
      {"onto File", [&] { menus.hotBarMenu = file; }, {false, {Bar(file)}}},
      {"onto Sample", [&] { menus.hotBarMenu = sample; }, {false, {Bar(file), Bar(sample)}}},
      {"onto Help", [&] { menus.hotBarMenu = help; }, {false, {Bar(sample), Bar(help)}}},
      {"off the bar", [&] { menus.hotBarMenu = 0; }, {false, {Bar(help)}}},
      {"nothing", [] {}, {false, {}}},
  });
}

TEST_F(DamageTest, HoverAlongAPopupRepaintsTheItemsLeftAndEntered) {
  const Equate sample = FeqOf("?SAMPLE");
  const Equate menu2 = FeqOf("?MENU2");
  const Equate menu1 = FeqOf("?MENU1");
  const Equate item1 = FeqOf("?ITEM1");
  const Equate item2 = FeqOf("?ITEM2");
  const Equate item3 = FeqOf("?ITEM3");
  const Equate item4 = FeqOf("?ITEM4");
  std::vector<OpenMenu>& open = look_.menus.open;
  // The step runs after hover has returned, so the item is captured by value; a reference to the
  // parameter would dangle. The last open entry is menu1, the innermost popup.
  const auto hover = [&](Equate item) { return [&open, item] { open.back().highlighted = item; }; };
  Run({
      {"Sample, menu2 and menu1 open",
       [&] {
         // An entry pairs an open menu with the item highlighted in its popup, so the chain leads
         // from Sample to menu1; the 0 leaves menu1 without a highlight.
         open = {{sample, menu2}, {menu2, menu1}, {menu1, 0}};
       },
       kFull},
      {"onto item 1", hover(item1), {false, {Item(item1, 2)}}},
      {"onto item 2", hover(item2), {false, {Item(item1, 2), Item(item2, 2)}}},
      {"onto item 3", hover(item3), {false, {Item(item2, 2), Item(item3, 2)}}},
      {"onto the disabled item", hover(item4), {false, {Item(item3, 2), Item(item4, 2)}}},
      {"item 1 checked",
       [&] { window_->FindMenuItem(FeqOf("?ITEM1"))->SetChecked(true); },
       {false, {Item(item1, 2)}}},
      {"item 1 unchecked",
       [&] { window_->FindMenuItem(FeqOf("?ITEM1"))->SetChecked(false); },
       {false, {Item(item1, 2)}}},
      {"menu1 closes",
       [&] {
         // Popup 2 is gone after this, so a step added below could no longer name an item of
         // menu1.
         open = {{sample, menu2}, {menu2, 0}};
       },
       kFull},
  });
}

// London stays the hot control while it is pressed and let go, so those two steps expect one
// rectangle, whereas moving to another button expects two.
TEST_F(DamageTest, HoverAndPressAcrossTheButtonsRepaintOnlyThoseButtons) {
  const Equate newYork = FeqOf("?NEWYORK");
  const Equate london = FeqOf("?LONDON");
  const Equate ok = FeqOf("?OK");
  Run({
      {"onto New York", [&] { look_.hotControl = newYork; }, {false, {OfControl(newYork)}}},
      {"onto London",
       [&] { look_.hotControl = london; },
       {false, {OfControl(newYork), OfControl(london)}}},
      {"London held down", [&] { look_.pressedControl = london; }, {false, {OfControl(london)}}},
      {"London let go", [&] { look_.pressedControl = 0; }, {false, {OfControl(london)}}},
      {"onto the flat OK",
       [&] { look_.hotControl = ok; },
       {false, {OfControl(london), OfControl(ok)}}},
      {"off the buttons", [&] { look_.hotControl = 0; }, {false, {OfControl(ok)}}},
  });
}

// The first step names Paris alone, so it also checks that no other control is repainted when
// Paris takes the focus.
TEST_F(DamageTest, FocusSelectionAndTooltipRepaintTheirControls) {
  const Equate paris = FeqOf("?PARIS");
  const Equate message = FeqOf("?MESSAGE");
  const Equate choices = FeqOf("?CHOICES");
  const Equate ok = FeqOf("?OK");
  // RectOf finds the tooltip by its kind alone and does not look at this equate.
  const ElementId tooltip{ElementKind::kTooltip, ok};
  Run({
      {"focus on Paris", [&] { window_->SetFocus(paris); }, {false, {OfControl(paris)}}},
      {"focus on the text",
       [&] { window_->SetFocus(message); },
       {false, {OfControl(paris), OfControl(message)}}},
      {"text selected",
       [&] {
         window_->FindText(FeqOf("?MESSAGE"))->SetSelection({5, 11});
       },
       {false, {OfControl(message)}}},
      {"focus on the list",
       [&] { window_->SetFocus(choices); },
       {false, {OfControl(message), OfControl(choices)}}},
      {"list item chosen",
       [&] { window_->FindList(FeqOf("?CHOICES"))->SetSelectedItem(1); },
       {false, {OfControl(choices)}}},
      {"tooltip shows",
       [&] {
         look_.tooltipControl = ok;
         look_.tooltipX = 20;
         look_.tooltipY = 40;
       },
       {false, {tooltip}}},
      {"tooltip goes", [&] { look_.tooltipControl = 0; }, {false, {tooltip}}},
  });
}

TEST_F(DamageTest, ChangesOfTheWholeLookRepaintEverything) {
  Run({
      {"another variation", [&] { theme_.SetVariation(2); }, kFull},
      {"a text colour", [&] { theme_.SetTextColor(1, MakeColor(200, 0, 0)); }, kFull},
      {"a system colour",
       [&] {
         // Changes the hive on disk and leaves window_ and look_ as they are, so the update itself
         // has to notice the new colour.
         windir_.WriteHive(
             "[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n\"ButtonFace\"=\"10 20 "
             "30\"\r\n");
       },
       kFull},
      {"visual styles off", [&] { windir_.WriteDesktop("0", "0X6B74B8FC"); }, kFull},
      {"window inactive", [&] { look_.active = false; }, kFull},
      {"mnemonics shown", [&] { look_.menus.showMnemonics = true; }, kFull},
  });
}

TEST_F(DamageTest, AFrameLooksAtTheHiveFileOnce) {
  // Three open popups with highlights give the frame many elements, so a check made once per
  // element would push the count above 1.
  look_.menus.open = {{FeqOf("?SAMPLE"), FeqOf("?MENU2")},
                      {FeqOf("?MENU2"), FeqOf("?MENU1")},
                      {FeqOf("?MENU1"), FeqOf("?ITEM2")}};
  // Only differences to this value are compared, so checks made in SetUp or by earlier tests do
  // not count.
  std::uint64_t start = os::HiveFileChecks();
  const Surface whole(RenderScene(*window_, look_).surface);
  EXPECT_EQ(os::HiveFileChecks() - start, 1u) << "a whole frame looked at the hive file again";
  start = os::HiveFileChecks();
  // The first update paints the frame and the second follows a moved highlight; with one check
  // apiece the difference is 2.
  frame_.Update(*window_, look_);
  look_.menus.open.back().highlighted = FeqOf("?ITEM3");
  frame_.Update(*window_, look_);
  EXPECT_EQ(os::HiveFileChecks() - start, 2u) << "a kept frame's update looked at it again";
}

TEST(DamageBetween, ComparesTheElementsOfTwoFrames) {
  // The state stands for whatever an element's look depends on: it goes into the key, so another
  // state means another key at the same place.
  const auto element = [](Equate equate, PixelRect rect, std::int64_t state) {
    LookKey key;
    key.Add(state);
    return PaintedElement{{ElementKind::kControl, equate}, rect, key};
  };
  FrameDescription last;
  last.whole.Add("desktop");
  last.elements = {element(1, {0, 0, 10, 10}, 0), element(2, {20, 0, 10, 10}, 0)};
  // Element 2 reaches from x 20 to 30 but the surface ends at 25, so its damage is cut to a width
  // of 5.
  const PixelRect bounds{0, 0, 25, 25};
  struct Case {
    const char* what;
    std::function<void(FrameDescription&)> change;
    Damage expected;
  };
  const std::vector<Case> cases = {
      {"no change", [](FrameDescription&) {}, {false, {}}},
      {"a state",
       [&](FrameDescription& f) {
         f.elements[0] = element(1, {0, 0, 10, 10}, 1);
       },
       {false, {{0, 0, 10, 10}}}},
      {"a move",
       [&](FrameDescription& f) {
         // Element 1 leaves 0,0 for 0,12, so both places are damaged, the old one first.
         f.elements[0] = element(1, {0, 12, 10, 10}, 0);
       },
       {false, {{0, 0, 10, 10}, {0, 12, 10, 10}}}},
      {"clipped to the surface",
       [&](FrameDescription& f) {
         f.elements[1] = element(2, {20, 0, 10, 10}, 1);
       },
       {false, {{20, 0, 5, 10}}}},
      {"gone", [](FrameDescription& f) { f.elements.pop_back(); }, {false, {{20, 0, 5, 10}}}},
      {"new",
       [&](FrameDescription& f) {
         f.elements.push_back(element(3, {0, 15, 5, 5}, 0));
       },
       {false, {{0, 15, 5, 5}}}},
      {"the whole key", [](FrameDescription& f) { f.whole.Add(1); }, {true, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps the changes from adding up.
    FrameDescription next = last;
    c.change(next);
    const Damage damage = DamageBetween(&last, next, bounds);
    EXPECT_EQ(damage.full, c.expected.full);
    // Nothing is sorted here, unlike in Run, so the order in which DamageBetween lists its
    // rectangles counts.
    EXPECT_EQ(damage.rects, c.expected.rects);
  }
  EXPECT_TRUE(DamageBetween(nullptr, last, bounds).full) << "a first frame was not painted whole";
}

}  // namespace
}  // namespace platform
