// The program's icons, as it registers them: each decodes at the sizes it is
// drawn in and shows, in broad strokes, what it should.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "demo/resources.h"
#include "platform/display/icons.h"

namespace demo {
namespace {

// The channels run from 0 to 255. A fully transparent pixel keeps its colour at zero.
struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;  // colour not premultiplied
};

// An icon's pixels addressed on a 16-unit grid, whatever its size.
class IconView {
 public:
  // Flushing finishes pending drawing before the pixels are read directly. The view keeps the bare
  // pointer without taking a reference, so the surface must outlive it. Only the width is stored,
  // so the image must be square.
  explicit IconView(cairo_surface_t* surface) : surface_(surface) {
    cairo_surface_flush(surface_);
    size_ = cairo_image_surface_get_width(surface_);
  }
  int size() const { return size_; }

  // The pixel under the point (x, y) of the grid.
  Pixel At(double x, double y) const {
    // Coordinates must stay below 16 to hit a pixel. At 32 pixels, 15.5 becomes column 31, the
    // last one; at 16 pixels it becomes column 15.
    const int px = static_cast<int>(x * size_ / 16.0);
    const int py = static_cast<int>(y * size_ / 16.0);
    const unsigned char* row =
        cairo_image_surface_get_data(surface_) + py * cairo_image_surface_get_stride(surface_);
    std::uint32_t argb = 0;
    // Each pixel is one 32-bit word in native byte order with alpha in the top byte. Copying the
    // bytes avoids reading them through a pointer of another type.
    std::memcpy(&argb, row + 4 * px, 4);
    Pixel p;
    p.a = static_cast<int>(argb >> 24);
    // Without this return the channel computation below would divide by zero.
    if (p.a == 0) return p;
    const auto channel = [&](int shift) {
      // Cairo stores colour multiplied by alpha, and this undoes it: a channel of 64 at alpha 128
      // gives 64 * 255 / 128, which is 127 after truncation.
      return static_cast<int>(((argb >> shift) & 0xFF) * 255 / (argb >> 24));
    };
    p.r = channel(16);
    p.g = channel(8);
    p.b = channel(0);
    return p;
  }

  // How many pixels of the grid's rectangle [x0, x1) x [y0, y1) match.
  int Count(double x0, double y0, double x1, double y1,
            const std::function<bool(Pixel)>& match) const {
    int count = 0;
    const double step = 16.0 / size_;
    // Sampling starts half a pixel in, so each pixel is tested once, at its centre. At 32 pixels
    // the step is 0.5 and the samples are 0.25, 0.75 and so on.
    for (double y = y0 + step / 2; y < y1; y += step) {
      for (double x = x0 + step / 2; x < x1; x += step) count += match(At(x, y)) ? 1 : 0;
    }
    return count;
  }

 private:
  cairo_surface_t* surface_;
  int size_ = 0;
};

bool Transparent(Pixel p) {
  return p.a == 0;
}
bool Opaque(Pixel p) {
  return p.a == 255;
}
// Like the other colour tests, this wants full opacity, so blended pixels at a shape's edge do not
// count.
bool White(Pixel p) {
  return Opaque(p) && p.r > 230 && p.g > 230 && p.b > 230;
}
bool Black(Pixel p) {
  return Opaque(p) && p.r < 30 && p.g < 30 && p.b < 30;
}
bool Green(Pixel p) {
  return Opaque(p) && p.g > p.r + 80 && p.g > p.b + 80;
}
bool Blue(Pixel p) {
  return Opaque(p) && p.b > p.r + 60 && p.b > p.g + 40;
}
// The channels must fall in steps of more than 30 from red to green to blue: (150, 100, 50)
// passes.
bool Brown(Pixel p) {
  return Opaque(p) && p.r > p.g + 30 && p.g > p.b + 30;
}
// No pixel is both grey and blue: Blue() wants blue more than 60 above red, while this wants them
// less than 40 apart.
bool Grey(Pixel p) {
  return Opaque(p) && std::abs(p.r - p.b) < 40 && p.r > 60 && p.r < 220;
}

// The text completes the failure message "the icon should show ...", so it is worded as a thing
// seen.
struct Expectation {
  const char* what;
  std::function<bool(const IconView&)> holds;
};

struct IconCase {
  const char* name;
  std::vector<int> sizes;
  std::vector<Expectation> expectations;
};

// Thresholds based on size() grow with the icon's edge, not its area: the copy icon needs more
// than 64 white pixels of 256 at size 16, and more than 128 of 1024 at size 32.
std::vector<IconCase> Cases() {
  using V = const IconView&;
  const auto corners = [](V v) {
    return Transparent(v.At(0, 0)) && Transparent(v.At(15.5, 0)) && Transparent(v.At(0, 15.5)) &&
           Transparent(v.At(15.5, 15.5));
  };
  return {
      {kProgramIconName,
       {16, 32},
       {{"a white left half with black in it",
         [](V v) { return White(v.At(0, 0)) && v.Count(0, 0, 8, 16, Black) > 0; }},
        {"a black right half with white in it",
         [](V v) { return Black(v.At(15.5, 0)) && v.Count(8, 0, 16, 16, White) > 0; }},
        {"no transparent pixel", [](V v) { return v.Count(0, 0, 16, 16, Transparent) == 0; }}}},
      {kOkIconName,
       {16, 32},
       {{"green pixels", [](V v) { return v.Count(0, 0, 16, 16, Green) >= v.size(); }},
        {"a dark shadow below the green",
         [](V v) {
           // Partly transparent pixels count here too, so a soft shadow is enough.
           return v.Count(0, 0, 16, 16, [](Pixel p) { return p.a > 0 && p.g < 90; }) > 0;
         }},
        {"transparent corners", corners}}},
      {kScissorsIconName,
       {16, 32},
       {{"blue handles in the lower half",
         [](V v) { return v.Count(0, 8, 16, 16, Blue) > 0 && v.Count(0, 0, 16, 6, Blue) == 0; }},
        {"grey blades in the upper half", [](V v) { return v.Count(0, 0, 16, 8, Grey) > 0; }},
        {"transparent corners", corners}}},
      {kCopyIconName,
       {16, 32},
       {{"pages mostly white", [](V v) { return v.Count(0, 0, 16, 16, White) > v.size() * 4; }},
        {"lines of text on them", [](V v) { return v.Count(0, 0, 16, 16, Blue) > 0; }},
        {"the pages overlap diagonally, leaving two corners free",
         [](V v) { return Transparent(v.At(15.5, 0)) && Transparent(v.At(0, 15.5)); }}}},
      {kPasteIconName,
       {16, 32},
       {{"a brown board at the left", [](V v) { return Brown(v.At(3, 8)); }},
        {"a white page at the lower right", [](V v) { return White(v.At(8.5, 14.5)); }},
        {"a transparent top-left corner", [](V v) { return Transparent(v.At(0, 0)); }}}},
      {kUpTriangleIconName,
       {16, 24, 32, 48},
       {{"blue at its centre", [](V v) { return Blue(v.At(8, 9)); }},
        {"transparent top corners",
         [](V v) { return Transparent(v.At(0, 0)) && Transparent(v.At(15.5, 0)); }},
        {"wider at the bottom than at the top",
         [](V v) { return v.Count(0, 4, 16, 5, Blue) < v.Count(0, 12, 16, 13, Blue); }}}},
  };
}

TEST(ProgramIcons, DecodeAndShowWhatTheyShould) {
  RegisterResources();
  for (const IconCase& icon : Cases()) {
    for (int size : icon.sizes) {
      SCOPED_TRACE(testing::Message() << icon.name << " at " << size << " px");
      cairo_surface_t* surface = platform::IconSurface(icon.name, size);
      ASSERT_NE(surface, nullptr) << "the icon is not registered or does not decode";
      // These two checks guard the pixel arithmetic in IconView, which uses one size for both
      // directions.
      ASSERT_EQ(cairo_image_surface_get_width(surface), size);
      ASSERT_EQ(cairo_image_surface_get_height(surface), size);
      const IconView view(surface);
      for (const Expectation& e : icon.expectations) {
        EXPECT_TRUE(e.holds(view)) << "the icon should show " << e.what;
      }
    }
  }
}

}  // namespace
}  // namespace demo
