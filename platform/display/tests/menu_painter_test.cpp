/*
 * Lays out and paints a menu bar and its popups, then checks positions and single pixels against
 * the colours a menu theme record should produce. A test sets a variation, a part or a text colour
 * on the record, which acts on the style attached to the bar, and describes open popups, the hot
 * item and window activity in a WindowLook. The bar or the innermost popup is painted into an
 * off-screen canvas and read back. Popup geometry is in window coordinates while a popup's canvas
 * starts at its own corner, so helpers translate between the two. Expected tones come from two
 * tables, one for each desktop hue.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "menu_theme/menu_theme_variations.h"
#include "platform/display/fonts.h"
#include "platform/display/icons.h"
#include "platform/display/menu_metrics.h"
#include "platform/display/painters.h"
#include "platform/runtime/default_menu_style.h"
#include "platform/runtime/layout_resource.h"
#include "test_support/temp_windows_directory.h"

namespace platform {
namespace {

// Equates of the test layout, in document order.
constexpr Equate kBar = 1;
constexpr Equate kFile = 2;
constexpr Equate kTop = 3;
constexpr Equate kSep = 4;
constexpr Equate kHeld = 5;
constexpr Equate kChecked = 6;
constexpr Equate kUnchecked = 7;
constexpr Equate kMore = 8;
constexpr Equate kDeep = 9;
constexpr Equate kNote = 10;
constexpr Equate kPicture = 11;
constexpr Equate kGhost = 12;
constexpr Equate kLast = 13;
constexpr Equate kEdit = 14;
constexpr Equate kCut = 15;

constexpr const char* kResource = "MenuPainterTest";
// The layout names the same icon for an enabled and a disabled item, so the two ways of drawing it
// can be compared.
constexpr const char* kIconName = "MENUTEST.ICO";
// Item texts with long horizontal strokes, so that some pixels of every text
// are wholly covered and show the text colour itself.
constexpr const char* kLayout = R"(<layout>
  <window label="MENUTEST" caption="Menus" width="200" height="100" font="Segoe UI" font-size="9">
    <menubar label="?BAR">
      <menu label="?FILE" text="&amp;FEET">
        <item label="?TOP" text="TEE TOP"/>
        <separator label="?SEP"/>
        <item label="?HELD" text="HELD TEXT" disabled="yes"/>
        <item label="?CHECKED" text="CHECKED" check="yes"/>
        <item label="?UNCHECKED" text="UNCHECKED" check="yes"/>
        <menu label="?MORE" text="MORE">
          <item label="?DEEP" text="DEEP"/>
        </menu>
        <separator label="?NOTE" background="#FFFFE1" selected-background="#FFFFE1"/>
        <item label="?PICTURE" text="PICTURE" icon="MENUTEST.ICO"/>
        <item label="?GHOST" text="GHOST" icon="MENUTEST.ICO" disabled="yes"/>
        <item label="?LAST" text="LAST"/>
      </menu>
      <menu label="?EDIT" text="&amp;EDIT">
        <item label="?CUT" text="CUT"/>
      </menu>
    </menubar>
  </window>
</layout>)";

// Wider than the two bar items together, so that there is bar left beyond them to look at.
constexpr int kBarWidth = 400;

// One pixel as read back, components 0 to 255 (opaque pixels only, where
// premultiplied and straight components agree).
struct Px {
  // Alpha defaults to 255, so a colour written with three components is opaque. Equality includes
  // alpha: a pixel nobody painted, with alpha 0, does not equal black.
  int r = 0;
  int g = 0;
  int b = 0;
  int a = 255;
  bool operator==(const Px&) const = default;
};

// GoogleTest finds this function through the namespace of Px and uses it to show colours in
// failure messages.
void PrintTo(const Px& px, std::ostream* os) {
  *os << "(" << px.r << "," << px.g << "," << px.b << " alpha " << px.a << ")";
}

// The tolerance applies to each colour component on its own, while alpha must match exactly. With
// a tolerance of 1, a red of 63 matches 64 but not 65.
bool Near(const Px& x, const Px& y, int tolerance) {
  return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
         std::abs(x.b - y.b) <= tolerance && x.a == y.a;
}

// Sums the component differences and leaves alpha out, so an unpainted pixel has distance 0 from
// black.
int Distance(const Px& x, const Px& y) {
  return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b);
}

ColorValue ColorOf(const Px& px) {
  return MakeColor(static_cast<std::uint8_t>(px.r), static_cast<std::uint8_t>(px.g),
                   static_cast<std::uint8_t>(px.b));
}

constexpr Px kBlack{0, 0, 0};
constexpr Px kWhite{255, 255, 255};
constexpr Px kNavy{0, 0, 128};
constexpr Px kPaleYellow{255, 255, 225};
// The three components differ, so exchanged colour channels would show up in a comparison.
constexpr Px kIconRed{220, 20, 30};

// Tones 0 to 9 of the menu theme for a theme of hue 210 and one without hue.
using Tones = std::array<Px, 10>;
// The index is the tone's number, and the case tables of the tests refer to it. Tone 4, for
// example, is (195,212,230), the bar fill of variation 5.
constexpr Tones kHue210 = {{{63, 159, 255},
                            {92, 161, 230},
                            {89, 172, 255},
                            {182, 193, 205},
                            {195, 212, 230},
                            {222, 232, 242},
                            {239, 245, 252},
                            {132, 182, 232},
                            {155, 201, 247},
                            {221, 238, 255}}};
// Each tone is a grey. Some coincide here, 1 with 4 and 2 with 9, so it takes the table of hue 210
// to tell those apart.
constexpr Tones kNoHue = {{{0, 0, 0},
                           {230, 230, 230},
                           {255, 255, 255},
                           {205, 205, 205},
                           {230, 230, 230},
                           {242, 242, 242},
                           {252, 252, 252},
                           {232, 232, 232},
                           {247, 247, 247},
                           {255, 255, 255}}};

// An image surface to paint into and read back.
class Canvas {
 public:
  // A new cairo image surface is wholly transparent, so places the painter leaves out read back
  // with alpha 0. The pointer owns the surface, which lets a canvas be moved but not copied.
  Canvas(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                 cairo_surface_destroy) {}

  // The context lives just for this call, and the flush brings the drawing into the surface's
  // memory before At reads it.
  void Paint(const std::function<void(cairo_t*)>& painter) {
    cairo_t* context = cairo_create(surface_.get());
    painter(context);
    cairo_destroy(context);
    cairo_surface_flush(surface_.get());
  }

  // The point must lie on the surface. Cairo stores a pixel as one 32-bit number in the machine's
  // byte order, so copying it whole and shifting gives the components on any machine.
  Px At(int x, int y) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_.get());
    const int stride = cairo_image_surface_get_stride(surface_.get());
    std::uint32_t argb = 0;
    std::memcpy(&argb, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof argb);
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24)};
  }

  // The pixel of the region that differs most from background: where a text
  // or a drawing covers whole pixels, its own colour; background when
  // nothing was drawn there.
  Px InkIn(const PixelRect& region, const Px& background) const {
    Px ink = background;
    for (int y = region.y; y < region.y + region.height; ++y) {
      for (int x = region.x; x < region.x + region.width; ++x) {
        // The comparison is strict, so of several equally distant pixels the first in row order is
        // kept. A pixel half covered by a glyph's edge lies nearer to the background and loses to
        // a wholly covered one.
        if (Distance(At(x, y), background) > Distance(ink, background)) ink = At(x, y);
      }
    }
    return ink;
  }

  // The size is taken from this canvas, so the other one must be at least as large.
  int CountDifferences(const Canvas& other) const {
    const int width = cairo_image_surface_get_width(surface_.get());
    const int height = cairo_image_surface_get_height(surface_.get());
    int count = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) count += At(x, y) == other.At(x, y) ? 0 : 1;
    }
    return count;
  }

 private:
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_;
};

// Icon files store numbers with the low byte first: 0x0120 is written as 0x20, 0x01.
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, unsigned value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A 16 by 16 icon file of one opaque colour (32-bit BMP entry).
std::vector<std::uint8_t> SolidIcon(const Px& color) {
  constexpr unsigned kSide = 16;
  // The header takes 40 bytes, the pixels 16 * 16 * 4 = 1024 and the mask 16 rows of 4 bytes, 64
  // in all, which makes 1128. Mask rows hold one bit per pixel and are padded to four bytes.
  constexpr unsigned kImageBytes = 40 + kSide * kSide * 4 + kSide * 4;
  std::vector<std::uint8_t> ico;
  // The directory header: a reserved zero, the type for icons and the number of images.
  for (unsigned value : {0u, 1u, 1u}) Put16(ico, value);
  ico.insert(ico.end(), {kSide, kSide, 0, 0});
  Put16(ico, 1);
  Put16(ico, 32);
  Put32(ico, kImageBytes);
  // The image follows the 6 bytes of the directory header and the 16 bytes of its single entry,
  // hence offset 22.
  Put32(ico, 22);
  // The bitmap header gives twice the icon's height, 32, because it counts the rows of the colour
  // pixels and of the mask together.
  for (unsigned value : {40u, kSide, 2 * kSide}) Put32(ico, value);
  Put16(ico, 1);
  Put16(ico, 32);
  // Six more zero fields bring the header to its 40 bytes: 16 so far and 24 here.
  for (int i = 0; i < 6; ++i) Put32(ico, 0);
  for (unsigned i = 0; i < kSide * kSide; ++i) {
    // The components are stored blue first, with alpha last. Rows are normally stored bottom up,
    // which makes no difference for a single colour.
    ico.insert(ico.end(), {static_cast<std::uint8_t>(color.b), static_cast<std::uint8_t>(color.g),
                           static_cast<std::uint8_t>(color.r), 0xFF});
  }
  ico.insert(ico.end(), kSide * 4, 0);  // AND mask: every pixel shown
  return ico;
}

// Takes the margin off all four sides: a 10 by 10 rectangle at 0,0 inset by 1 becomes 8 by 8 at
// 1,1.
PixelRect Inset(const PixelRect& rect, int by) {
  return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

// A popup painted into its own canvas, with its entries in popup coordinates.
struct PaintedPopup {
  // Kept in window coordinates as laid out. Pixels of the canvas are looked up through Entry,
  // which subtracts the popup's corner: an entry at y 23 in a popup at y 20 is at 3 on the canvas.
  PopupGeometry geometry;
  Canvas canvas;

  PixelRect Entry(Equate item) const {
    for (const PopupItemBox& box : geometry.items) {
      if (box.item == item) {
        return {box.rect.x - geometry.rect.x, box.rect.y - geometry.rect.y, box.rect.width,
                box.rect.height};
      }
    }
    // An unknown item fails the test without stopping it, and the caller goes on with an empty
    // rectangle.
    ADD_FAILURE() << "no entry " << item << " in the popup";
    return {};
  }
  // A point of the entry's row right of its text, where only the background is.
  Px BackgroundOf(Equate item) const {
    const PixelRect entry = Entry(item);
    return canvas.At(entry.x + entry.width - 3, entry.y + entry.height / 2);
  }
  // Looks near the row's top left corner, inside the check column. A row with neither mark nor
  // icon shows the column's plain fill there.
  Px ColumnOf(Equate item) const {
    const PixelRect entry = Entry(item);
    return canvas.At(entry.x + 2, entry.y + 2);
  }
  // The entry's text area inside the frame a highlight may draw.
  PixelRect TextOf(Equate item) const {
    // The frame is cut off first, as InkIn could otherwise pick the frame's colour in place of the
    // text's.
    const PixelRect entry = Inset(Entry(item), kMenuMetrics.frameWidth);
    return {entry.x + kMenuMetrics.TextOffset(), entry.y, entry.width - kMenuMetrics.TextOffset(),
            entry.height};
  }
  // A 4 by 4 square around the middle of the check column, where an icon is drawn. The test icon
  // has one colour, so each pixel in the square should show it.
  PixelRect IconSpotOf(Equate item) const {
    const PixelRect entry = Entry(item);
    return {entry.x + kMenuMetrics.checkColumnWidth / 2 - 2, entry.y + entry.height / 2 - 2, 4, 4};
  }
};

// A window built from the test layout, with a platform style of its own on
// the menu bar, open and current, and a menu theme record attached to it, in
// a fresh Windows directory (the built-in desktop: visual styles on, hue 210).
class MenuPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The icon and the layout are registered before the window that refers to them is built.
    RegisterIcon(kIconName, SolidIcon(kIconRed));
    RegisterLayoutResource(kResource, kLayout);
    window_ = BuildWindowFromLayout(kResource, "MENUTEST", {});
    ASSERT_NE(window_, nullptr);
    // The cast gives null both for a missing control and for one that is not a menu bar, so one
    // assertion covers both. A fatal failure in SetUp keeps the test body from running.
    auto* bar = dynamic_cast<MenuBarControl*>(window_->FindControl(kBar));
    ASSERT_NE(bar, nullptr);
    // The bar gets its style before the theme record is attached. The last assertion makes sure
    // that the record reached this very style, since otherwise later colour settings would not
    // show in what the tests paint.
    bar->host().SetStyle(style_.get());
    window_->Open();
    theme_.AttachMenu(kBar);
    ASSERT_EQ(theme_.MENUSTYLE, style_.get()) << "the theme record did not reach the bar's style";
  }

  void WriteDesktop(const std::string& themeActive, const std::string& colorization) {
    windir_.WriteDesktop(themeActive, colorization);
  }

  // Runs check with the tones of hue 210, then again on a desktop whose
  // theme has no hue.
  void ForEachDesktop(const std::function<void(const Tones&)>& check) {
    {
      // The inner braces end this trace before the second run, so a failure there is not also
      // labelled with the first desktop.
      SCOPED_TRACE("hue 210");
      check(kHue210);
    }
    // The colour has three equal components and therefore no hue. The desktop stays like this for
    // the rest of the test. Callers set the variation and paint inside check, so that both happen
    // again under the new desktop.
    WriteDesktop("1", "0X00808080");
    SCOPED_TRACE("no hue");
    check(kNoHue);
  }

  const FontSet& Fonts() const {
    return FontsOf(window_->attributes().fontName, window_->attributes().fontPoints);
  }
  // Laid out anew on each call, with the same fonts that the painting uses, so positions and
  // pixels agree.
  MenuBarGeometry Bar() const { return LayoutMenuBar(*window_, Fonts(), kBarWidth); }
  PixelRect BarItem(Equate menu) const {
    for (const BarItemBox& item : Bar().items) {
      if (item.menu == menu) return item.rect;
    }
    ADD_FAILURE() << "no bar item " << menu;
    return {};
  }

  // The bar starts at 0,0 of the window, so its coordinates are those of the canvas without
  // translation.
  Canvas PaintBar(const WindowLook& look) const {
    const MenuBarGeometry bar = Bar();
    Canvas canvas(bar.bar.width, bar.bar.height);
    canvas.Paint([&](cairo_t* context) { PaintMenuBar(context, *window_, Fonts(), bar, look); });
    return canvas;
  }

  // The innermost popup that look has open.
  PaintedPopup PaintPopup(const WindowLook& look) const {
    const std::vector<PopupGeometry> popups =
        LayoutOpenPopups(*window_, Fonts(), Bar(), look.menus);
    if (popups.empty()) {
      ADD_FAILURE() << "no popup laid out";
      return {{}, Canvas(1, 1)};
    }
    // The last geometry is painted with the last open state, so look should name only popups that
    // really get laid out. If the chain were cut short, the two would belong to different menus.
    const PopupGeometry& geometry = popups.back();
    PaintedPopup painted{geometry, Canvas(geometry.rect.width, geometry.rect.height)};
    painted.canvas.Paint([&](cairo_t* context) {
      // The namespace is spelled out because the fixture's own method of the same name hides the
      // free function.
      platform::PaintPopup(context, *window_, Fonts(), geometry, look.menus.open.back(), look);
    });
    return painted;
  }

  // Equate 0 belongs to no item of the layout and stands for no highlight.
  static WindowLook FileOpen(Equate highlighted = 0) {
    WindowLook look;
    look.menus.open = {{kFile, highlighted}};
    return look;
  }

  test_support::TempWindowsDirectory windir_;
  // Members are destroyed in reverse order, so the style outlives the window and the theme record,
  // both of which were given a pointer to it.
  std::unique_ptr<StandardMenuStyle> style_ = MakeMenuStyle();
  std::unique_ptr<Window> window_;
  menu_theme::MenuThemeVariations theme_;
};

TEST_F(MenuPainterTest, BarItemsStandLeftAlignedInEquateOrderAcrossTheWindowWidth) {
  const MenuBarGeometry bar = Bar();
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(bar.bar, (PixelRect{0, 0, kBarWidth, kMenuMetrics.BarHeight(Fonts().LineHeight())}));
  ASSERT_EQ(bar.items.size(), 2u);
  EXPECT_EQ(bar.items[0].menu, kFile);
  EXPECT_EQ(bar.items[1].menu, kEdit);
  EXPECT_EQ(bar.items[0].rect.x, 0) << "the first item is not at the bar's left";
  EXPECT_EQ(bar.items[1].rect.x, bar.items[0].rect.x + bar.items[0].rect.width)
      << "the items are not side by side";
  EXPECT_GT(bar.items[1].rect.width, Fonts().TextWidth("&EDIT"))
      << "the item is narrower than its text";
}

TEST_F(MenuPainterTest, PopupsHangBelowTheirBarItemAndBesideTheirParentItem) {
  WindowLook look;
  // Each pair names an open menu and its highlighted item: the File popup with MORE highlighted,
  // then the popup of MORE with nothing highlighted.
  look.menus.open = {{kFile, kMore}, {kMore, 0}};
  const std::vector<PopupGeometry> popups = LayoutOpenPopups(*window_, Fonts(), Bar(), look.menus);
  ASSERT_EQ(popups.size(), 2u);
  const PopupGeometry& file = popups[0];
  EXPECT_EQ(file.rect.x, BarItem(kFile).x);
  EXPECT_EQ(file.rect.y, Bar().bar.height) << "the first popup is not right below the bar";
  std::vector<Equate> order;
  // The entries start below the popup's border, and each must begin exactly where the one above it
  // ends.
  int nextY = file.rect.y + kMenuMetrics.popupBorder;
  for (const PopupItemBox& box : file.items) {
    order.push_back(box.item);
    EXPECT_EQ(box.rect.y, nextY) << "entry " << box.item << " is not stacked on the one above";
    nextY = box.rect.y + box.rect.height;
  }
  // DEEP is absent because it belongs to the sub-menu and not to the File popup.
  EXPECT_EQ(order, (std::vector<Equate>{kTop, kSep, kHeld, kChecked, kUnchecked, kMore, kNote,
                                        kPicture, kGhost, kLast}));
  EXPECT_LT(file.items[1].rect.height, file.items[0].rect.height) << "a separator is not thinner";
  const PopupGeometry& more = popups[1];
  EXPECT_EQ(more.rect.x, file.rect.x + file.rect.width) << "the sub-menu is not beside its parent";
  ASSERT_FALSE(more.items.empty());
  // Index 5 is MORE itself. The first entry is what lines up with it, so the sub-menu's own top
  // edge is one border higher.
  EXPECT_EQ(more.items[0].rect.y, file.items[5].rect.y)
      << "the sub-menu is not level with its item";

  // A state naming something that is not a sub-menu of the popup before ends the chain there.
  for (const Equate stale : {kCut, kTop}) {
    look.menus.open = {{kFile, 0}, {stale, 0}};
    EXPECT_EQ(LayoutOpenPopups(*window_, Fonts(), Bar(), look.menus).size(), 1u) << stale;
  }
}

TEST_F(MenuPainterTest, SolidBarVariationsPaintTheWholeBar) {
  struct Case {
    int variation;
    std::size_t tone;
  };
  // Pairs a variation with the index of its tone. Variations 1 and 8 are missing because they
  // paint gradients, which the next test covers.
  const Case cases[] = {{2, 4}, {3, 3}, {4, 5}, {5, 4}, {6, 4}, {7, 4}};
  ForEachDesktop([&](const Tones& tones) {
    for (const Case& c : cases) {
      SCOPED_TRACE("variation " + std::to_string(c.variation));
      theme_.SetVariation(static_cast<std::uint8_t>(c.variation));
      const Canvas bar = PaintBar({});
      // One pixel in from the corner lies above the item's text, so the bar's fill shows there.
      EXPECT_EQ(bar.At(1, 1), tones[c.tone]) << "at the first item";
      EXPECT_EQ(bar.At(kBarWidth - 2, 1), tones[c.tone]) << "beyond the items";
    }
  });
}

TEST_F(MenuPainterTest, GradientBarSpansTheGroupOfItems) {
  struct Case {
    int variation;
    std::size_t from;
    std::size_t to;
  };
  // Variation 1 runs from tone 5 to tone 4, with hue 210 from (222,232,242) to (195,212,230).
  const Case cases[] = {{1, 5, 4}, {8, 8, 9}};
  ForEachDesktop([&](const Tones& tones) {
    for (const Case& c : cases) {
      SCOPED_TRACE("variation " + std::to_string(c.variation));
      theme_.SetVariation(static_cast<std::uint8_t>(c.variation));
      const Canvas bar = PaintBar({});
      const PixelRect last = BarItem(kEdit);
      // Pixels at the ends of a gradient are sampled slightly inside it, so a component may be off
      // by one. Beyond the last item the end colour continues unchanged and must match exactly.
      EXPECT_PRED3(Near, bar.At(0, 1), tones[c.from], 1) << "at the bar's left";
      EXPECT_PRED3(Near, bar.At(last.x + last.width - 1, 1), tones[c.to], 1)
          << "at the right end of the last item";
      EXPECT_EQ(bar.At(kBarWidth - 1, 1), tones[c.to]) << "the bar beyond the items";
    }
  });
}

TEST_F(MenuPainterTest, HotAndOpenBarItemsTakeTheirPartsFrameAndTextSlot) {
  theme_.SetVariation(5);  // bar T4, hot T5, open T0, frame black; texts black, white, black
  // A colour of its own for the hot text sets it apart from the black of the frame and of ordinary
  // items.
  const Px slot3{10, 90, 20};
  theme_.SetTextColor(3, ColorOf(slot3));
  struct Case {
    const char* name;
    Equate hot;
    bool fileOpen;
    Equate item;
    Px fill;
    Px frame;
    Px text;
  };
  // In the last case a popup is open, so pointing at another bar item does not highlight it: its
  // fill and its edge both stay in the bar's tone 4, and its text stays black.
  const Case cases[] = {
      {"hot", kFile, false, kFile, kHue210[5], kBlack, slot3},
      {"open", 0, true, kFile, kHue210[0], kBlack, kWhite},
      {"hot while a popup is open", kEdit, true, kEdit, kHue210[4], kHue210[4], kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowLook look = c.fileOpen ? FileOpen() : WindowLook{};
    look.menus.hotBarMenu = c.hot;
    const Canvas bar = PaintBar(look);
    const PixelRect item = BarItem(c.item);
    EXPECT_EQ(bar.At(item.x + 2, item.y + 2), c.fill) << "inside the item";
    EXPECT_EQ(bar.At(item.x, item.y + item.height / 2), c.frame) << "on the item's left edge";
    // The inset of one pixel keeps the frame out, which would otherwise count as ink.
    EXPECT_EQ(bar.InkIn(Inset(item, 1), c.fill), c.text) << "the item's text";
  }
}

TEST_F(MenuPainterTest, CheckColumnSpansThePopupAndHoldsCheckMarksOfCheckedItems) {
  theme_.SetVariation(5);  // popup T4, column T6
  // Both items can carry a check mark by their layout, but just this one is checked, so the other
  // shows whether marks follow the state.
  window_->FindMenuItem(kChecked)->SetChecked(true);
  const PaintedPopup popup = PaintPopup(FileOpen());
  const int height = popup.geometry.rect.height;
  // The column must run through the popup's full height, so it is sampled near the top and bottom
  // edges as well as beside an entry.
  EXPECT_EQ(popup.canvas.At(3, 1), kHue210[6]) << "the column's top";
  EXPECT_EQ(popup.canvas.At(3, height - 2), kHue210[6]) << "the column's bottom";
  EXPECT_EQ(popup.ColumnOf(kTop), kHue210[6]);
  EXPECT_EQ(popup.BackgroundOf(kTop), kHue210[4]) << "the popup's background";
  const PixelRect checked = popup.Entry(kChecked);
  const PixelRect unchecked = popup.Entry(kUnchecked);
  const auto column = [](const PixelRect& e) {
    return PixelRect{e.x, e.y, kMenuMetrics.checkColumnWidth, e.height};
  };
  // InkIn returns the background itself when nothing was drawn, so any other result means a mark,
  // whatever its shape or colour.
  EXPECT_NE(popup.canvas.InkIn(column(checked), kHue210[6]), kHue210[6]) << "no check mark";
  EXPECT_EQ(popup.canvas.InkIn(column(unchecked), kHue210[6]), kHue210[6])
      << "a mark on an unchecked item";
}

TEST_F(MenuPainterTest, DisabledBrushPaintsDisabledTextIconsAndSeparatorsEvenWhenHighlighted) {
  theme_.SetVariation(5);
  const Px disabled{200, 0, 40};
  // Part 7 supplies the brush for disabled things. A red found nowhere else in this theme shows
  // which drawings use it.
  theme_.SetPartSolid(7, ColorOf(disabled));
  struct Case {
    Equate highlighted;
    Px background;  // of the disabled item
  };
  // Reached by the keyboard, a disabled item is drawn selected.
  for (const Case& c : {Case{0, kHue210[4]}, Case{kHeld, kHue210[0]}}) {
    SCOPED_TRACE(c.highlighted == 0 ? "not highlighted" : "highlighted");
    const PaintedPopup popup = PaintPopup(FileOpen(c.highlighted));
    EXPECT_EQ(popup.BackgroundOf(kHeld), c.background) << "the disabled item's fill";
    EXPECT_EQ(popup.canvas.InkIn(popup.TextOf(kHeld), c.background), disabled);
    const PixelRect separator = popup.Entry(kSep);
    // The line runs through the middle of the row. The point is taken beyond the check column, at
    // the start of the text area.
    EXPECT_EQ(popup.canvas.At(separator.x + kMenuMetrics.TextOffset() + 2,
                              separator.y + separator.height / 2),
              disabled)
        << "the separator line";
    // A disabled icon appears as a silhouette in the disabled colour, while the enabled one below
    // keeps its own red.
    EXPECT_EQ(popup.canvas.At(popup.IconSpotOf(kGhost).x, popup.IconSpotOf(kGhost).y), disabled)
        << "a disabled item's icon";
    EXPECT_EQ(popup.canvas.InkIn(popup.IconSpotOf(kPicture), kHue210[6]), kIconRed)
        << "an item's icon";
  }
}

TEST_F(MenuPainterTest, TextTakesTheSlotOfItsStateAndArrowsTheTextColour) {
  theme_.SetVariation(5);
  // Three distinct colours make a mix-up of text slots visible: slot 1 is for normal text, 2 for
  // selected and 4 for an inactive window.
  const Px normal{120, 0, 120};
  const Px selected{0, 40, 220};
  const Px inactive{0, 160, 0};
  theme_.SetTextColor(1, ColorOf(normal));
  theme_.SetTextColor(2, ColorOf(selected));
  theme_.SetTextColor(4, ColorOf(inactive));

  const PaintedPopup active = PaintPopup(FileOpen(kTop));
  EXPECT_EQ(active.BackgroundOf(kTop), kHue210[0]) << "the highlighted item's fill";
  EXPECT_EQ(active.canvas.InkIn(active.TextOf(kTop), kHue210[0]), selected) << "highlighted";
  EXPECT_EQ(active.canvas.InkIn(active.TextOf(kLast), kHue210[4]), normal) << "normal";
  const PixelRect more = active.Entry(kMore);
  // The arrow's place is measured back from the entry's right edge: first the margin, then the
  // arrow's width. Text further left stays outside the rectangle.
  const PixelRect arrow{
      more.x + more.width - kMenuMetrics.arrowRightMargin - kMenuMetrics.arrowWidth, more.y,
      kMenuMetrics.arrowWidth, more.height};
  EXPECT_EQ(active.canvas.InkIn(arrow, kHue210[4]), normal) << "the sub-menu arrow";

  WindowLook look = FileOpen();
  look.active = false;
  const PaintedPopup idle = PaintPopup(look);
  EXPECT_EQ(idle.canvas.InkIn(idle.TextOf(kLast), kHue210[4]), inactive) << "inactive popup";
  // With no popup open, neither bar item is drawn as open or hot, so EDIT must show the inactive
  // colour on the plain bar fill.
  look.menus.open.clear();
  EXPECT_EQ(PaintBar(look).InkIn(Inset(BarItem(kEdit), 1), kHue210[4]), inactive) << "inactive bar";
}

TEST_F(MenuPainterTest, ClassicLookWithoutVisualStylesSelectsInNavy) {
  // Visual styles are switched off before the variation is set. Selection then turns navy,
  // although the same variation gives tone 0 with styles on.
  WriteDesktop("0", "0X00808080");
  theme_.SetVariation(5);
  const PaintedPopup popup = PaintPopup(FileOpen(kTop));
  EXPECT_EQ(popup.BackgroundOf(kTop), kNavy);
  const PixelRect top = popup.Entry(kTop);
  // The frame takes the colour of the fill here, where the styled look of this variation has a
  // black one.
  EXPECT_EQ(popup.canvas.At(top.x, top.y + top.height / 2), kNavy) << "the frame";
  EXPECT_EQ(popup.canvas.InkIn(popup.TextOf(kTop), kNavy), kWhite) << "the selected text";
  WindowLook hot;
  hot.menus.hotBarMenu = kEdit;
  const PixelRect edit = BarItem(kEdit);
  EXPECT_EQ(PaintBar(hot).At(edit.x + 2, edit.y + 2), kNavy) << "the hot bar item";
}

TEST_F(MenuPainterTest, VerticalPopupGradientSpansTheWholePopupAndNoneFillsNothing) {
  // Part 4 keeps the platform's default, a fill of kind none.
  theme_.SetPartColors(1, ColorOf(kBlack), ColorOf(kWhite), 1, 0);
  const PaintedPopup popup = PaintPopup(FileOpen());
  const PixelRect first = popup.Entry(kTop);
  const PixelRect last = popup.Entry(kLast);
  // Three pixels in from the right edge, clear of the text and the check column.
  const int right = first.x + first.width - 3;
  EXPECT_PRED3(Near, popup.canvas.At(right, first.y), kBlack, 1) << "first item's top";
  EXPECT_PRED3(Near, popup.canvas.At(right, last.y + last.height - 1), kWhite, 1)
      << "last item's bottom";
  // The first item ends in the upper half of the popup, so its last row must still be darker than
  // the middle grey. A gradient restarted for each item would be nearly white there.
  EXPECT_LT(popup.canvas.At(right, first.y + first.height - 1).r, 128)
      << "the gradient restarts in every item";
  // A vertical gradient has one colour along a row, so a point in the column and one at the right
  // must be equal unless the column painted something of its own.
  EXPECT_EQ(popup.canvas.At(2, last.y + last.height - 1),
            popup.canvas.At(right, last.y + last.height - 1))
      << "the column of kind none painted over the background";
}

TEST_F(MenuPainterTest, EntryWithOwnColoursKeepsThemWhenSelected) {
  theme_.SetVariation(5);
  for (const Equate highlighted : {Equate{0}, kNote}) {
    SCOPED_TRACE(highlighted == 0 ? "not highlighted" : "highlighted");
    const PaintedPopup popup = PaintPopup(FileOpen(highlighted));
    const PixelRect note = popup.Entry(kNote);
    // One pixel below the entry's top stays clear of the middle of the row, where a separator's
    // line would run. The second point shows that neither the check column nor a highlight frame
    // covers the entry's colour.
    EXPECT_EQ(popup.canvas.At(note.x + note.width / 2, note.y + 1), kPaleYellow);
    EXPECT_EQ(popup.canvas.At(note.x, note.y + 1), kPaleYellow) << "at its left edge";
  }
}

TEST_F(MenuPainterTest, MnemonicsAreUnderlinedOnlyWhenShown) {
  WindowLook look;
  const Canvas hidden = PaintBar(look);
  // The two bars differ in this flag alone, so any differing pixel comes from the underlines.
  look.menus.showMnemonics = true;
  EXPECT_GT(hidden.CountDifferences(PaintBar(look)), 0) << "no underline appeared";
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Lays out the File popup and its sub-menu without a nearby edge first, then derives from those
// positions where both must stand when the work area is narrowed on one side or another.
TEST_F(MenuPainterTest, PopupsStayInsideTheWorkAreaAtEveryEdge) {
  MenuTrackState menus;
  menus.open = {{kFile, kMore}, {kMore, 0}};
  const std::vector<PopupGeometry> free = LayoutOpenPopups(*window_, Fonts(), Bar(), menus);
  ASSERT_EQ(free.size(), 2u);
  const PixelRect file = free[0].rect;
  const PixelRect more = free[1].rect;
  const PixelRect item = BarItem(kFile);
  // Far enough out that an edge placed there does not affect the popups.
  const int far = 5000;
  struct Case {
    const char* edge;
    PixelRect screen;  // the work area in window coordinates
    int fileX, fileY, moreX, moreY;
  };
  // Suppose the drop-down starts at y 20 and is 200 high. In the second case the work area ends at
  // 120 with far more room above, so the popup opens upwards from its bar item. In the third it
  // ends at 216 with two pixels above the window, so the popup moves up by 4 to 16. At the right
  // edge a sub-menu that fits by half its width goes to its parent's other side, while a drop-down
  // slides left until it fits. The sub-menu follows each move of its parent.
  const Case cases[] = {
      {"none near", {-far, -far, 2 * far, 2 * far}, file.x, file.y, more.x, more.y},
      {"bottom, more room above: the drop-down opens above its bar item",
       {-far, -far, 2 * far, far + file.y + file.height / 2},
       file.x,
       item.y - file.height,
       more.x,
       more.y - (file.y - (item.y - file.height))},
      {"bottom, more room below: the drop-down moves up",
       {-far, -2, 2 * far, 2 + file.y + file.height - 4},
       file.x,
       file.y - 4,
       more.x,
       more.y - 4},
      {"right: the sub-menu opens to the left of its parent",
       {-far, -far, far + file.x + file.width + more.width / 2, 2 * far},
       file.x,
       file.y,
       file.x - more.width,
       more.y},
      {"right, across the drop-down: it moves left",
       {-far, -far, far + file.width / 2, 2 * far},
       file.width / 2 - file.width,
       file.y,
       file.width / 2 - file.width - more.width,
       more.y},
      {"left and top: nothing stands beyond them",
       {file.x + 7, file.y + 3, 2 * far, 2 * far},
       file.x + 7,
       file.y + 3,
       file.x + 7 + file.width,
       more.y + 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    menus.screen = c.screen;
    const std::vector<PopupGeometry> popups = LayoutOpenPopups(*window_, Fonts(), Bar(), menus);
    ASSERT_EQ(popups.size(), 2u);
    // Comparing the four coordinates as arrays shows them together in one failure message.
    EXPECT_EQ((std::array{popups[0].rect.x, popups[0].rect.y, popups[1].rect.x, popups[1].rect.y}),
              (std::array{c.fileX, c.fileY, c.moreX, c.moreY}))
        << "File and its sub-menu stand elsewhere";
    for (const PopupGeometry& popup : popups) {
      const PixelRect& r = popup.rect;
      EXPECT_TRUE(r.x >= c.screen.x && r.y >= c.screen.y &&
                  r.x + r.width <= c.screen.x + c.screen.width &&
                  r.y + r.height <= c.screen.y + c.screen.height)
          << "popup " << popup.menu << " leaves the work area";
      // Moving a popup must move its entries as well, since painting and pointer positions would
      // otherwise refer to different places.
      EXPECT_EQ(popup.items.front().rect.y, r.y + kMenuMetrics.popupBorder)
          << "the entries did not move with popup " << popup.menu;
    }
  }
}

}  // namespace
}  // namespace platform
