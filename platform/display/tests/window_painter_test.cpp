/*
 * Paints windows into cairo image surfaces without a screen and checks single pixels, extents of
 * colour and sizes. The fixture registers a layout, builds the window over a text variable and
 * paints it through a HeadlessDisplay on a temporary Windows directory, whose registry hive sets
 * colours and theme. Tests change the WindowLook, the focus or the hive and render again, or queue
 * script steps that WaitForInput plays. Expected places come from the same geometry functions as
 * the painting, so most checks hold for other font widths too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/control_metrics.h"
#include "platform/display/headless/headless_display.h"
#include "platform/display/icons.h"
#include "platform/display/painters.h"
#include "platform/display/tooltip.h"
#include "platform/display/window_geometry.h"
#include "platform/os/system_colors.h"
#include "platform/runtime/layout_resource.h"
#include "platform/runtime/window.h"
#include "test_support/temp_windows_directory.h"

namespace platform {
namespace {

constexpr const char* kResource = "Test$PainterWindow";

// The program's window: its size, font, background and client-area controls
// as its layout gives them, with a shorter menu tree (one deep chain of
// sub-menus, whose last popup reaches below the window).
std::string LayoutDocument() {
  std::string items;
  // Sixteen items make the last popup long enough to reach below the window, which the scene test
  // requires.
  for (int i = 1; i <= 16; ++i) {
    items +=
        "<item label=\"?ITEM" + std::to_string(i) + "\" text=\"item" + std::to_string(i) + "\"/>";
  }
  return R"(<layout>
  <window label="W" caption="Variations on a Theme" width="308" height="155"
          background="system:15" font="Segoe UI" font-size="9">
    <menubar label="?MENUBAR1" font="Segoe UI" font-size="9">
      <menu label="?FILEMENU" text="&amp;File"><item label="?EXIT" text="E&amp;xit"/></menu>
      <menu label="?EDITMENU" text="&amp;Edit"><item label="?CUT" text="Cu&amp;t"/></menu>
      <menu label="?SAMPLEMENU" text="Sample">
        <menu label="?MENU2" text="menu2"><menu label="?MENU1" text="menu1">)" +
         items + R"(</menu></menu>
      </menu>
      <menu label="?WINDOWMENU" text="&amp;Window"><item label="?TILE" text="T&amp;ile"/></menu>
      <menu label="?HELPMENU" text="&amp;Help"><item label="?HOW" text="&amp;How"/></menu>
    </menubar>
    <button label="?OK" text="&amp;OK" x="18" y="118" width="49" height="14" icon="WAOK.ICO"
            left-justified="yes" flat="yes" transparent="yes" tooltip="Accept Operation"/>
    <button label="?NEWYORK" text="New York" x="17" y="8" width="50" height="14"/>
    <button label="?LONDON" text="London" x="17" y="36" width="50" height="14"/>
    <button label="?PARIS" text="Paris" x="17" y="64" width="50" height="14"/>
    <button label="?SYDNEY" text="Sydney" x="17" y="92" width="50" height="14" disabled="yes"/>
    <button label="?SINGAPORE" text="Singapore" x="79" y="8" width="50" height="14"/>
    <button label="?MONTREAL" text="Montreal" x="79" y="36" width="50" height="14"/>
    <button label="?STOCKHOLM" text="Stockholm" x="79" y="64" width="50" height="14"/>
    <button label="?CAPETOWN" text="Capetown" x="79" y="92" width="50" height="14"/>
    <text label="?MESSAGETEXT" x="148" y="8" width="147" height="99" read-only="yes"
          multiline="yes" flat="yes" transparent="yes" variable="yes"/>
  </window>
</layout>)";
}

// The selection test relies on the opening words: bytes 5 to 11 are "button". The long word has no
// blank to break at, and the repeated lines overfill the box. The text must not outgrow message_,
// because SetUp copies it without a check.
constexpr const char* kMessage =
    "Each button of this window shows the menus in another variation of the theme. "
    "Choose one, then open the menus to see it. An_unbreakable_word_that_is_wider_than_the_box "
    "and more words that run on until they fill the box and reach below its bottom edge, "
    "where nothing of them may show, however many lines of words there are in the end. "
    "Line after line after line after line after line after line after line after line. "
    "Line after line after line after line after line after line after line after line. "
    "Line after line after line after line after line after line after line after line.   ";

// Cairo stores colours multiplied by their alpha, so the channels are plain colour values just for
// opaque pixels. The comparisons of colours here use an alpha of 255.
struct Pixel {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 0;
  bool operator==(const Pixel&) const = default;
};

// Lets a failed comparison print the colours instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
  return out << "(" << p.red << "," << p.green << "," << p.blue << " a" << p.alpha << ")";
}

constexpr Pixel kFreshButtonFace{240, 240, 240, 255};

// A system colour of the desktop as an opaque pixel.
Pixel SystemPixel(int index) {
  // A Windows colour value holds red in its lowest byte, then green, then blue: 0x001E140A is red
  // 10, green 20, blue 30. Cairo's pixels have red and blue the other way round, hence the
  // different shifts in PixelAt.
  const auto value = static_cast<std::uint32_t>(os::GetSysColor(index));
  return {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
          static_cast<int>((value >> 16) & 0xFF), 255};
}
Pixel SystemPixel(os::SysColor color) {
  return SystemPixel(os::ToIndex(color));
}

// Frees the surface when its owner goes, also when a failed ASSERT leaves a test early.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

Pixel PixelAt(cairo_surface_t* surface, int x, int y) {
  // Cairo may still hold back drawing, so it must be flushed before the memory is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  // Rows are stride bytes apart, which may be more than 4 times the width. Nothing checks the
  // range, so x and y must lie inside the surface.
  const auto offset = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4;
  // An ARGB32 pixel is one 32-bit number in the byte order of the machine. Copying it whole and
  // then shifting gives the right channels on either byte order.
  std::uint32_t argb = 0;
  std::copy_n(data + offset, 4, reinterpret_cast<unsigned char*>(&argb));
  return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
          static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24)};
}

// A 16-pixel icon file of one opaque colour, as a PNG entry.
std::vector<std::uint8_t> SolidIcon(double red, double green, double blue) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, red, green, blue);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::vector<std::uint8_t> png;
  // Cairo may hand over the PNG in several pieces, so the callback appends to the vector passed as
  // the closure.
  cairo_surface_write_to_png_stream(
      image,
      [](void* closure, const unsigned char* bytes, unsigned int length) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
        out->insert(out->end(), bytes, bytes + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  cairo_surface_destroy(image);
  // The size goes into the directory entry low byte first. Three bytes of it are written and the
  // fourth is fixed at 0, which is ample for a picture of 16 by 16 pixels.
  const auto size = static_cast<std::uint32_t>(png.size());
  std::vector<std::uint8_t> ico = {0,
                                   0,
                                   1,
                                   0,
                                   1,
                                   0,  // an icon, one image
                                   16,
                                   16,
                                   0,
                                   0,
                                   1,
                                   0,
                                   32,
                                   0,  // 16 x 16, 32 bits
                                   static_cast<std::uint8_t>(size & 0xFF),
                                   static_cast<std::uint8_t>((size >> 8) & 0xFF),
                                   static_cast<std::uint8_t>((size >> 16) & 0xFF),
                                   0,
                                   22,
                                   0,
                                   0,
                                   0};  // the image follows the directory
  // This is 22, the same offset that the entry above gives for the image. A change to the length
  // of the header has to change both.
  const std::size_t directory = ico.size();
  ico.resize(directory + png.size());
  std::copy(png.begin(), png.end(), ico.begin() + static_cast<std::ptrdiff_t>(directory));
  return ico;
}

class WindowPainterTest : public ::testing::Test {
 protected:
  // The building is done here and not in a constructor because ASSERT_NE returns from its
  // function, which a constructor does not allow. When it fails, the test body is not run.
  void SetUp() override {
    RegisterLayoutResource(kResource, LayoutDocument());
    const std::span<char> variables[] = {message_};
    window_ = BuildWindowFromLayout(kResource, "W", variables);
    ASSERT_NE(window_, nullptr) << "the test's layout document did not build";
    std::string_view text = kMessage;
    // The message is filled in after the window is built, which works because the window reads the
    // variable when it paints. The blanks after it make up the fixed length.
    std::copy(text.begin(), text.end(), message_.begin());
    std::fill(message_.begin() + static_cast<std::ptrdiff_t>(text.size()), message_.end(), ' ');
  }

  // Finds a control by its label, so that tests do not depend on the numbering of the layout. A
  // missing label fails the test and yields 0, the value that also stands for no control in a
  // look.
  Equate FeqOf(std::string_view label) const {
    for (const auto& control : window_->controls()) {
      if (control->attributes().label == label) return control->feq();
    }
    ADD_FAILURE() << "no control " << label;
    return 0;
  }
  // The rectangle is in pixels of the whole window, with the menu bar's height included in y, so
  // it can be used directly on a rendered surface.
  PixelRect RectOf(std::string_view label) const {
    return Geometry().FromDialogUnits(window_->FindControl(FeqOf(label))->attributes().rect);
  }
  WindowGeometry Geometry() const { return MeasureWindow(*window_, FontsOf(*window_)); }
  // A reference to the look that the display keeps for this window: what a test sets here shows in
  // the next Render and stays until it is changed again.
  WindowLook& Look() { return display_.LookOf(*window_); }
  Surface Render() { return Surface(display_.Render(*window_)); }

  // Declared first, so the desktop is in place before the window and the display are made and goes
  // after them.
  test_support::TempWindowsDirectory windir_;  // a fresh desktop: the built-in hive
  // The storage behind ?MESSAGETEXT, declared ahead of the window that reads it so that it lives
  // longer.
  std::array<char, 900> message_{};
  std::unique_ptr<Window> window_;
  HeadlessDisplay display_;
};

TEST_F(WindowPainterTest, WindowIsMeasuredInTheDialogUnitsOfItsFont) {
  const FontSet& fonts = FontsOf(*window_);
  EXPECT_EQ(fonts.BaseUnits().x, 7) << "Roboto 9: 358 px for the 52 letters, 6.88 rounded";
  EXPECT_EQ(fonts.BaseUnits().y, 15) << "Roboto 9: a 15-pixel line";

  const WindowGeometry geometry = Geometry();
  // The menu bar is laid out a second time on its own, to show that the height the window reserves
  // is the height the menus take.
  const MenuBarGeometry bar = LayoutMenuBar(*window_, fonts, geometry.width);
  EXPECT_GT(geometry.menuBarHeight, fonts.LineHeight());
  EXPECT_EQ(geometry.menuBarHeight, bar.bar.height) << "the window and the menu layout disagree";
  // 308 * 7 / 4 = 539 exactly; 155 * 15 / 8 = 290.625, rounded as MulDiv does.
  EXPECT_EQ(geometry.width, 539);
  EXPECT_EQ(geometry.height, 291 + geometry.menuBarHeight);
  // "&OK" at 18, 118, 49 x 14 units: 31.5, 221.25, 85.75 x 26.25 pixels.
  EXPECT_EQ(RectOf("?OK"), (PixelRect{32, 221 + geometry.menuBarHeight, 86, 26}));

  Surface surface = Render();
  EXPECT_EQ(cairo_image_surface_get_width(surface.get()), geometry.width);
  EXPECT_EQ(cairo_image_surface_get_height(surface.get()), geometry.height);
}

TEST_F(WindowPainterTest, BackgroundIsButtonFaceOfTheDesktop) {
  struct Case {
    const char* hive;
    Pixel expected;
  };
  // The order matters: a written hive stays in force, so the fresh desktop has to come first.
  const Case cases[] = {
      {"", kFreshButtonFace},
      {"[HKEY_CURRENT_USER\\Control Panel\\Colors]\n\"ButtonFace\"=\"10 20 30\"\n",
       {10, 20, 30, 255}},
  };
  const WindowGeometry geometry = Geometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hive);
    // The window is not rebuilt after the write, so a Render must look the colours up anew.
    if (*c.hive != '\0') windir_.WriteHive(c.hive);
    Surface surface = Render();
    // One point just below the menu bar and one in the last corner, both clear of the controls,
    // show that the background fills the client area to its edges.
    EXPECT_EQ(PixelAt(surface.get(), 2, geometry.menuBarHeight + 2), c.expected);
    EXPECT_EQ(PixelAt(surface.get(), geometry.width - 1, geometry.height - 1), c.expected);
  }
}

// What identifies a look of a button: a pixel of its left border, one of
// its face, and the black dots down the column of its focus rectangle.
struct ButtonSample {
  Pixel border;
  Pixel face;
  int focusDots = 0;
  bool operator==(const ButtonSample&) const = default;
};

TEST_F(WindowPainterTest, ThemedButtonHasAFaceAndABorderAndALookForEachState) {
  const Equate newYork = FeqOf("?NEWYORK");
  const PixelRect r = RectOf("?NEWYORK");
  // Takes the surface by value, so the picture is freed when the sample is done. The columns are
  // the border at 0, the focus rectangle at 3 and the face at 5, and the two single pixels lie at
  // half height, away from the corners.
  auto sample = [&](Surface surface) {
    const int middle = r.y + r.height / 2;
    ButtonSample look{PixelAt(surface.get(), r.x, middle), PixelAt(surface.get(), r.x + 5, middle)};
    for (int y = r.y; y < r.y + r.height; ++y) {
      // Just fully black, opaque pixels count as dots, over the whole height of the button.
      look.focusDots += PixelAt(surface.get(), r.x + 3, y) == Pixel{0, 0, 0, 255} ? 1 : 0;
    }
    return look;
  };
  const ButtonSample normal = sample(Render());
  EXPECT_NE(normal.border, kFreshButtonFace);
  EXPECT_NE(normal.face, kFreshButtonFace);
  EXPECT_NE(normal.border, normal.face);

  struct State {
    const char* name;
    Equate hot;
    Equate pressed;
    Equate focus;
  };
  // A pressed button is hot as well, because the pointer is on it while it is held down.
  const State states[] = {
      {"hot", newYork, 0, 0}, {"pressed", newYork, newYork, 0}, {"focused", 0, 0, newYork}};
  std::vector<ButtonSample> seen = {normal};
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    Look().hotControl = state.hot;
    Look().pressedControl = state.pressed;
    window_->SetFocus(state.focus);
    const ButtonSample looks = sample(Render());
    // Compared with all the looks before it, not just the normal one, so hot and pressed may not
    // look the same either.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), looks), 0) << "looks like an earlier state";
    seen.push_back(looks);
  }
  const PixelRect disabled = RectOf("?SYDNEY");
  // The last state left no control hot or pressed and the focus on ?NEWYORK, so ?SYDNEY differs
  // from the normal sample by being disabled and by nothing else.
  Surface surface = Render();
  const int middle = disabled.y + disabled.height / 2;
  EXPECT_NE(PixelAt(surface.get(), disabled.x + 5, middle), normal.face) << "disabled face";
  EXPECT_NE(PixelAt(surface.get(), disabled.x, middle), normal.border) << "disabled border";
}

TEST_F(WindowPainterTest, ClassicButtonIsRaisedAndSinksWhilePressed) {
  // Turns the themes off for the desktop, so that buttons get the classic raised edges.
  windir_.WriteHive(
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\n"
      "\"ThemeActive\"=\"0\"\n");
  const Pixel white{255, 255, 255, 255};       // colour 20
  const Pixel darkShadow{105, 105, 105, 255};  // colour 21
  const Pixel light{227, 227, 227, 255};       // colour 22
  const Pixel shadow{160, 160, 160, 255};      // colour 16
  struct Case {
    const char* name;
    bool pressed;
    Pixel outerTopLeft, innerTopLeft, innerBottomRight, outerBottomRight;
  };
  // The edge is two pixels thick. Pressing swaps the colours across the button: the outer top left
  // goes from white to dark shadow and the outer bottom right from dark shadow to white, and the
  // inner pair changes places likewise.
  const Case cases[] = {{"raised", false, white, light, shadow, darkShadow},
                        {"pressed", true, darkShadow, shadow, light, white}};
  const PixelRect r = RectOf("?LONDON");
  // The last column and row that still belong to the button, hence the minus 1.
  const int right = r.x + r.width - 1;
  const int bottom = r.y + r.height - 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Look().pressedControl = c.pressed ? FeqOf("?LONDON") : 0;
    Surface s = Render();
    // The samples lie 5 pixels along from the corners, where the edges of two sides meet, so each
    // shows one side alone.
    EXPECT_EQ(PixelAt(s.get(), r.x, r.y + 5), c.outerTopLeft);
    EXPECT_EQ(PixelAt(s.get(), r.x + 5, r.y + 1), c.innerTopLeft);
    EXPECT_EQ(PixelAt(s.get(), right - 1, bottom - 5), c.innerBottomRight);
    EXPECT_EQ(PixelAt(s.get(), r.x + 5, bottom), c.outerBottomRight);
    // Four pixels in is past both edge lines, and the face keeps its colour in either state.
    EXPECT_EQ(PixelAt(s.get(), r.x + 4, r.y + r.height / 2), kFreshButtonFace) << "face";
  }
}

// In a window with a default button, the button Enter would press wears the
// thicker default border: a lighter ring inside the border in the themed
// look, a frame around the raised edge in the classic look. The program's
// window has no default button: no button of it wears that border.
TEST_F(WindowPainterTest, TheDefaultButtonWearsTheThickerBorder) {
  RegisterLayoutResource("Test$DefaultButton", R"(<layout>
    <window label="D" caption="Dialog" width="160" height="40" background="system:15">
      <button label="?OK" text="OK" x="10" y="10" width="50" height="14" default="yes"/>
      <button label="?OTHER" text="Other" x="80" y="10" width="50" height="14"/>
      <list label="?L" x="10" y="26" width="50" height="12"/>
    </window></layout>)");
  const auto dialog = BuildWindowFromLayout("Test$DefaultButton", "D", {});
  ASSERT_NE(dialog, nullptr);
  const WindowGeometry geometry = MeasureWindow(*dialog, FontsOf(*dialog));
  // The dialog has a geometry of its own, so the fixture's RectOf cannot be used for its buttons.
  const auto rectOf = [&](Equate button) {
    return geometry.FromDialogUnits(dialog->FindControl(button)->attributes().rect);
  };
  // Turns a channel from 0 to 1 into 0 to 255, rounded to the nearest: 0.5 gives 127.5 + 0.5 =
  // 128.
  const auto channel = [](double value) { return static_cast<int>(value * 255 + 0.5); };
  const Rgb ring = kThemedButtonMetrics.defaultInnerRing;
  const Pixel themedRing{channel(ring.red), channel(ring.green), channel(ring.blue), 255};
  const Pixel classicFrame = SystemPixel(kClassicButtonMetrics.defaultFrameSystemColor);
  // The pixel that shows the default border, one of each look: the themed
  // ring's left side, the classic frame's left side.
  const auto sample = [&](Equate button, bool themed) {
    // The themed ring lies one pixel inside the border, the classic frame on the outermost column.
    const PixelRect r = rectOf(button);
    Surface surface(display_.Render(*dialog));
    return PixelAt(surface.get(), themed ? r.x + 1 : r.x, r.y + r.height / 2);
  };
  struct Case {
    const char* what;
    Equate focus;
    Equate defaultLook;
  };
  // The equates follow the layout: 1 is ?OK, 2 is ?OTHER and 3 the list. With the focus in the
  // list, Enter goes to the default button; a focused button takes that part over, so the border
  // moves to it.
  const std::vector<Case> cases = {{"the focus in the list", 3, 1},
                                   {"the focus on the other button", 2, 2}};
  // Themed comes first because the hive that turns the themes off stays written.
  for (bool themed : {true, false}) {
    if (!themed) {
      windir_.WriteHive(
          "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\n"
          "\"ThemeActive\"=\"0\"\n");
    }
    const Pixel border = themed ? themedRing : classicFrame;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(themed ? "themed, " : "classic, ") + c.what);
      dialog->SetFocus(c.focus);
      for (Equate button : {1, 2}) {
        // Compares two truths, so it fails both when the right button lacks the border and when
        // the other one has it.
        EXPECT_EQ(sample(button, themed) == border, button == c.defaultLook)
            << "button " << button << " shows " << sample(button, themed);
      }
    }
    // Even the focused button of the program's window must not wear the border. The temporary
    // surface lives to the end of the full expression, so the pixel is read before it is freed.
    window_->SetFocus(FeqOf("?LONDON"));
    EXPECT_NE(PixelAt(Render().get(), RectOf("?LONDON").x + (themed ? 1 : 0),
                      RectOf("?LONDON").y + RectOf("?LONDON").height / 2),
              border)
        << "the program's window shows a default button";
  }
}

TEST_F(WindowPainterTest, FlatOkButtonShowsItsIconBesideItsTextAndAFaceOnlyWhenHot) {
  // Pure red occurs nowhere else on the button, so the scan below can tell the icon from the text
  // by colour alone.
  RegisterIcon("WAOK.ICO", SolidIcon(1, 0, 0));
  const PixelRect r = RectOf("?OK");
  const int middle = r.y + r.height / 2;
  Surface normal = Render();
  // A flat button that is not hot shows the window's background where its border and face would
  // be.
  EXPECT_EQ(PixelAt(normal.get(), r.x, middle), kFreshButtonFace) << "no border";
  EXPECT_EQ(PixelAt(normal.get(), r.x + 2, middle), kFreshButtonFace) << "no face";

  // The icon first from the left, then the text, no content further right.
  int iconLeft = -1;
  int iconRight = -1;
  int textRight = -1;
  // Columns are scanned from left to right, so the first red one is the icon's left edge and the
  // last one seen its right edge. Whatever is neither red nor background counts as text, smoothed
  // edges of letters included.
  for (int x = r.x; x < r.x + r.width; ++x) {
    for (int y = r.y; y < r.y + r.height; ++y) {
      const Pixel p = PixelAt(normal.get(), x, y);
      if (p == Pixel{255, 0, 0, 255}) {
        if (iconLeft < 0) iconLeft = x;
        iconRight = x;
      } else if (p != kFreshButtonFace) {
        textRight = x;
      }
    }
  }
  EXPECT_GT(iconLeft, r.x) << "the icon at the left of the button";
  EXPECT_LT(iconLeft, r.x + r.width / 4) << "left-justified";
  // The icon is drawn at its own 16 pixels, not stretched to the button.
  EXPECT_EQ(iconRight - iconLeft + 1, 16);
  EXPECT_GT(textRight, iconRight) << "the text after the icon";
  EXPECT_LT(textRight, r.x + r.width / 2) << "left-justified";

  Look().hotControl = FeqOf("?OK");
  Surface hot = Render();
  EXPECT_NE(PixelAt(hot.get(), r.x, middle), kFreshButtonFace) << "hot: a border";
  EXPECT_NE(PixelAt(hot.get(), r.x + 2, middle), kFreshButtonFace) << "hot: a face";
}

TEST_F(WindowPainterTest, TextControlWrapsItsVariableInsideItsBoxOnly) {
  const PixelRect box = RectOf("?MESSAGETEXT");
  const FontSet& fonts = FontsOf(*window_);
  const WindowGeometry geometry = Geometry();
  // The places where something may be painted: buttons and texts. Menu controls are left out, and
  // the scan begins below the menu bar.
  std::vector<PixelRect> controls;
  for (const auto& control : window_->controls()) {
    if (control->kind() == ControlKind::kButton || control->kind() == ControlKind::kText) {
      controls.push_back(geometry.FromDialogUnits(control->attributes().rect));
    }
  }
  Surface s = Render();
  int outside = 0;
  int lowestTextRow = -1;
  bool black = false;
  for (int y = geometry.menuBarHeight; y < geometry.height; ++y) {
    for (int x = 0; x < geometry.width; ++x) {
      const Pixel p = PixelAt(s.get(), x, y);
      if (p == kFreshButtonFace) continue;
      // The text's own box is asked first, so text spilling out of it counts as outside unless it
      // lands on another control.
      if (box.Contains(x, y)) {
        lowestTextRow = y;
        // The edges of letters are smoothed to greys, so one fully black pixel is enough to prove
        // the text colour.
        black = black || p == Pixel{0, 0, 0, 255};
      } else if (std::none_of(controls.begin(), controls.end(),
                              [x, y](const PixelRect& c) { return c.Contains(x, y); })) {
        ++outside;
      }
    }
  }
  EXPECT_EQ(outside, 0) << "pixels painted outside every control";
  EXPECT_TRUE(black) << "text in colour 8, black on a fresh desktop";
  // Some text must lie in the last line's height of the box. Together with no pixels outside, this
  // shows that the words are cut off at the box and do not stop early.
  EXPECT_GT(lowestTextRow, box.y + box.height - fonts.LineHeight())
      << "the words run over line after line to the bottom of the box";
}

TEST_F(WindowPainterTest, MnemonicIsUnderlinedOnlyWhileShown) {
  const PixelRect r = RectOf("?OK");
  const FontSet& fonts = FontsOf(*window_);
  // Two pictures of the same look must be equal. Otherwise a difference to the third could not be
  // put down to the mnemonics.
  Surface hidden = Render();
  Surface again = Render();
  Look().menus.showMnemonics = true;
  Surface shown = Render();
  // Starts as an empty range, so that the first differing pixel sets both ends. A rightmost still
  // at -1 means that nothing differed.
  int leftmost = r.x + r.width;
  int rightmost = -1;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      ASSERT_EQ(PixelAt(hidden.get(), x, y), PixelAt(again.get(), x, y)) << "unsteady paint";
      if (PixelAt(hidden.get(), x, y) == PixelAt(shown.get(), x, y)) continue;
      leftmost = std::min(leftmost, x);
      rightmost = std::max(rightmost, x);
    }
  }
  ASSERT_GE(rightmost, 0) << "showing mnemonics changed nothing";
  // The columns that changed may span the letter O and one pixel for rounding. An underline that
  // ran on below the K would be wider.
  EXPECT_LE(rightmost - leftmost + 1, fonts.TextWidth("O") + 1) << "more than the O underlined";
}

TEST_F(WindowPainterTest, SceneHoldsTheWindowAndEveryOpenPopup) {
  // The step names the path from the menu on the bar down to the innermost sub-menu. It takes
  // effect when WaitForInput plays the script.
  display_.OpenMenus({FeqOf("?SAMPLEMENU"), FeqOf("?MENU2"), FeqOf("?MENU1")});
  display_.WaitForInput(*window_);
  ASSERT_EQ(Look().menus.open.size(), 3u);

  const FontSet& fonts = FontsOf(*window_);
  const WindowGeometry geometry = Geometry();
  const auto popups = LayoutOpenPopups(
      *window_, fonts, LayoutMenuBar(*window_, fonts, geometry.width), Look().menus);
  // One popup for each open menu, the deepest last, which is why back() is the one that reaches
  // lowest.
  ASSERT_EQ(popups.size(), 3u);
  const PixelRect deepest = popups.back().rect;
  // The checks below the window mean nothing unless a popup gets there, so a layout that is too
  // short stops the test here.
  ASSERT_GT(deepest.y + deepest.height, geometry.height) << "the test needs a popup below";

  // A scene is larger than the window when popups stick out. originX and originY tell where the
  // window's top left corner lies in it, so window coordinates need them added.
  const Scene scene = RenderScene(*window_, Look());
  // The scene holds a bare pointer, and the caller has to free it.
  Surface owned(scene.surface);
  EXPECT_GE(cairo_image_surface_get_width(scene.surface), geometry.width);
  // The surface ends exactly at the bottom of the deepest popup, with no rows to spare.
  EXPECT_EQ(cairo_image_surface_get_height(scene.surface),
            scene.originY + deepest.y + deepest.height);
  const int belowWindow = scene.originY + geometry.height + 2;
  EXPECT_EQ(
      PixelAt(scene.surface, scene.originX + deepest.x + deepest.width / 2, belowWindow).alpha, 255)
      << "the popup is painted where it reaches outside the window";
  // Near the left edge no popup covers this row, so it must stay fully transparent.
  EXPECT_EQ(PixelAt(scene.surface, scene.originX + 1, belowWindow).alpha, 0)
      << "nothing but popups outside the window";
}

TEST_F(WindowPainterTest, LookIsKeptWhileTheWindowIsShownAndChangedByScriptSteps) {
  display_.ShowWindow(*window_);
  // These calls just queue steps. WaitForInput plays them in order and returns with the press, so
  // the look is checked after it.
  display_.Hover(FeqOf("?PARIS")).ShowMnemonics(true).SetActive(false).Press(FeqOf("?PARIS"));
  EXPECT_EQ(display_.WaitForInput(*window_).kind, DisplayInput::Kind::kPressControl);
  EXPECT_EQ(Look().hotControl, FeqOf("?PARIS"));
  EXPECT_TRUE(Look().menus.showMnemonics);
  EXPECT_FALSE(Look().active);
  display_.HideWindow(*window_);
  // The look asked for after hiding starts from its defaults, so no hot control carries over to
  // the next showing.
  EXPECT_EQ(Look().hotControl, 0) << "a hidden window's look is dropped";
}

TEST_F(WindowPainterTest, WritesThePictureAsPngAndFailsCleanlyWhereItCannot) {
  // Linux gives the running program's path through this link. The picture goes into the folder
  // above the one that holds the program and is left there for viewing.
  const std::filesystem::path build =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string path = (build / "window_painter_program_window.png").string();
  RegisterIcon("WAOK.ICO", SolidIcon(0.1, 0.6, 0.2));
  window_->SetFocus(FeqOf("?NEWYORK"));
  ASSERT_TRUE(display_.WritePng(*window_, path));
  std::cout << "picture of the window: " << path << "\n";
  // The file is read back to prove that it is a whole PNG. On failure cairo returns a surface with
  // an error status, not null, so asking for the status and destroying it are both fine.
  cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(read), Geometry().width);
  EXPECT_EQ(cairo_image_surface_get_height(read), Geometry().height);
  cairo_surface_destroy(read);

  // The folder does not exist, and the answer must be false, not an exception.
  EXPECT_FALSE(display_.WritePng(*window_, (windir_.path() / "no/such/folder/w.png").string()));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The pixels of one colour inside a rectangle: how many, and how far they reach.
struct Spread {
  // The reach means something just when count is above 0.
  int count = 0;
  PixelRect reach;
};
Spread SpreadOf(cairo_surface_t* surface, const PixelRect& within, const Pixel& color) {
  Spread spread;
  int right = -1;
  int bottom = -1;
  for (int y = within.y; y < within.y + within.height; ++y) {
    for (int x = within.x; x < within.x + within.width; ++x) {
      if (PixelAt(surface, x, y) != color) continue;
      // The first hit places the rectangle, so that std::min has a real point to work from. Its
      // size stays 0 until the scan is over.
      if (spread.count++ == 0) spread.reach = {x, y, 0, 0};
      spread.reach.x = std::min(spread.reach.x, x);
      spread.reach.y = std::min(spread.reach.y, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (spread.count > 0) {
    // The last column and row are included: hits from column 12 to 15 give a width of 4.
    spread.reach.width = right - spread.reach.x + 1;
    spread.reach.height = bottom - spread.reach.y + 1;
  }
  return spread;
}

TEST_F(WindowPainterTest, SelectionShowsInHighlightColoursWhileTheTextHasTheFocus) {
  const PixelRect box = RectOf("?MESSAGETEXT");
  const FontSet& fonts = FontsOf(*window_);
  TextControl& text = *window_->FindText(FeqOf("?MESSAGETEXT"));
  text.SetSelection({5, 11});  // "button"
  // The focus goes to a button first: the selection is kept in the text but must not be painted.
  window_->SetFocus(FeqOf("?NEWYORK"));
  Surface unfocused = Render();
  EXPECT_EQ(SpreadOf(unfocused.get(), box, SystemPixel(13)).count, 0)
      << "the selection of a text without the focus is not shown";

  window_->SetFocus(text.feq());
  // The text now has the focus, so the window being inactive is all that can hide the highlight.
  Look().active = false;
  Surface inactive = Render();
  EXPECT_EQ(SpreadOf(inactive.get(), box, SystemPixel(13)).count, 0)
      << "nor that of the focused text of an inactive window";
  Look().active = true;
  Surface focused = Render();
  const Spread highlight = SpreadOf(focused.get(), box, SystemPixel(13));
  ASSERT_GT(highlight.count, 0) << "no background in colour 13 behind the selection";
  // The selection starts behind "Each ", the first 5 characters, and the text begins at the
  // control's margin, not at the edge of the box.
  const int start = box.x + kTextControlMetrics.horizontalMargin + fonts.TextWidth("Each ");
  EXPECT_NEAR(highlight.reach.x, start, 1) << "the highlight starts at the selection";
  // The width of the reach is used and not the number of pixels, since the letters cover part of
  // the highlight. A pixel or two is allowed because parts of a line measured alone may round
  // differently.
  EXPECT_NEAR(highlight.reach.width, fonts.TextWidth("button"), 2) << "and spans its word";
  EXPECT_EQ(highlight.reach.y, box.y) << "on the first line";
  EXPECT_EQ(highlight.reach.height, fonts.LineHeight());
  EXPECT_GT(SpreadOf(focused.get(), highlight.reach, SystemPixel(14)).count, 0)
      << "the selected letters in colour 14";

  // An empty selection at the start puts the caret at the left edge of the text. A strip two
  // pixels wide is searched there, and black over the full line height tells the caret from a
  // letter.
  text.SetSelection({0, 0});
  Surface caret = Render();
  const Spread black =
      SpreadOf(caret.get(), {box.x, box.y, 2, fonts.LineHeight()}, Pixel{0, 0, 0, 255});
  EXPECT_EQ(black.reach.height, fonts.LineHeight()) << "an empty selection shows the caret";
}

TEST_F(WindowPainterTest, TooltipShowsWhenThePointerRestsAndGoesWhenItLeavesOrPresses) {
  const Equate ok = FeqOf("?OK");
  const FontSet& fonts = FontsOf(*window_);
  // The layout gives the tooltip in window coordinates, so the scene's origin is added before its
  // pixels are counted. The border is counted along the top row alone, the background over the
  // whole tooltip.
  const auto tooltipPixels = [&](int& border, int& background) {
    const PixelRect tip = LayoutTooltip(*window_, fonts, Look());
    const Scene scene = RenderScene(*window_, Look());
    Surface owned(scene.surface);
    const PixelRect inScene{tip.x + scene.originX, tip.y + scene.originY, tip.width, tip.height};
    border =
        SpreadOf(scene.surface, {inScene.x, inScene.y, inScene.width, 1}, SystemPixel(23)).count;
    background = SpreadOf(scene.surface, inScene, SystemPixel(24)).count;
    return tip;
  };
  display_.ShowWindow(*window_);
  // Then queues a check that runs between the steps around it, once WaitForInput below plays the
  // script. What these callbacks capture by reference must still exist at that time.
  display_.RestPointerOn(ok).Then([&](Window&) {
    EXPECT_EQ(Look().tooltipControl, ok);
    EXPECT_EQ(Look().hotControl, ok);
    int border = 0;
    int background = 0;
    const PixelRect tip = tooltipPixels(border, background);
    const PixelRect button = RectOf("?OK");
    EXPECT_GT(tip.y, button.y + button.height / 2) << "below the pointer";
    EXPECT_GE(tip.width, fonts.TextWidth("Accept Operation")) << "wide enough for its text";
    EXPECT_EQ(border, tip.width) << "a frame in colour 23 along the top";
    // More than half of the area without the top and bottom frame rows must be background; the
    // letters and the side frames take the rest.
    EXPECT_GT(background, tip.width * (tip.height - 2) / 2) << "on a background of colour 24";
  });
  display_.MovePointerAway().Then([&](Window&) {
    EXPECT_EQ(Look().tooltipControl, 0) << "gone when the pointer left";
    // A width of 0 is how the layout says that there is no tooltip.
    EXPECT_EQ(LayoutTooltip(*window_, fonts, Look()).width, 0);
  });
  display_.RestPointerOn(FeqOf("?NEWYORK")).Then([&](Window&) {
    EXPECT_EQ(Look().tooltipControl, 0) << "a button without a tooltip shows none";
  });
  // The pointer rests on the button again first, so that the press has a tooltip to take away.
  // This press ends the wait below, after the queued checks have run.
  display_.RestPointerOn(ok).Press(ok);
  EXPECT_EQ(display_.WaitForInput(*window_).kind, DisplayInput::Kind::kPressControl);
  EXPECT_EQ(Look().tooltipControl, 0) << "gone when the button was pressed";
  // The same with the mouse button going down at a point inside the button, a different way from
  // the Press step above. Which input comes back does not matter here, just that the tooltip is
  // gone.
  display_.RestPointerOn(ok).PressPointer(RectOf("?OK").x + 2, RectOf("?OK").y + 2);
  display_.WaitForInput(*window_);
  EXPECT_EQ(Look().tooltipControl, 0) << "gone when the mouse button went down on it";
}

}  // namespace
}  // namespace platform
