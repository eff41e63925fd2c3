// Reading .ico files (bitmap and PNG entries, the choice among sizes, damaged
// bytes) and the registry of named icon surfaces.

#include "platform/display/icons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Icon files hold numbers low byte first, so the bytes are split off by shifting, whatever the
// host's own order: 0x1234 goes out as 0x34, 0x12. Bits above the sixteenth are dropped.
void Put16(Bytes& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The low half goes first, which keeps all four bytes in rising order: 0x00112233 becomes 0x33,
// 0x22, 0x11, 0x00.
void Put32(Bytes& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Packs values of a few bits each, most significant bit first, into bytes.
struct BitRow {
  Bytes bytes;
  // Runs on over the whole row and is taken modulo 8 where the place within a byte matters.
  unsigned used = 0;  // bits used in the last byte
  void Put(std::uint32_t value, unsigned bits) {
    // The test comes before the decrement, so the unsigned i goes from bits - 1 down to 0 without
    // wrapping. Five one-bit values 1, 0, 1, 0, 0 end up as the single byte 0xA0.
    for (unsigned i = bits; i-- > 0;) {
      if (used % 8 == 0) bytes.push_back(0);
      if ((value >> i) & 1u)
        bytes.back() = static_cast<std::uint8_t>(bytes.back() | (0x80u >> (used % 8)));
      ++used;
    }
  }
  // Bitmap rows fill whole groups of four bytes: five pixels of 24 bits take 15 bytes and are
  // padded to 16, five of one bit take 1 byte and are padded to 4.
  Bytes Padded() const {
    Bytes row = bytes;
    while (row.size() % 4 != 0) row.push_back(0);
    return row;
  }
};

// A bitmap entry as .ico files hold it. Pixels and mask are given top row
// first; pixels are palette indices up to 8 bits a pixel, 0xAARRGGBB above.
struct Bitmap {
  int width = 0;
  int height = 0;
  unsigned depth = 32;
  std::vector<std::uint32_t> palette{};  // 0xRRGGBB
  std::vector<std::uint32_t> pixels{};
  std::vector<bool> transparent{};  // the AND mask; empty: all shown
  // Written to the header as it stands and not derived from palette, so a case can give a full
  // palette and still say 0.
  std::uint32_t colorsUsed = 0;
};

// Writes the header, the palette, the colour rows and then the mask rows, both sets of rows from
// the bottom up. The header fields add up to the 40 bytes it claims: three of 4, two of 2 and six
// of 4. The caller has to supply width * height pixels, and as many mask values unless the mask is
// empty.
Bytes BitmapEntry(const Bitmap& b) {
  Bytes out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(b.width));
  // An icon's height field counts the colour rows and the mask rows together, hence twice the
  // picture's height.
  Put32(out, static_cast<std::uint32_t>(b.height * 2));
  Put16(out, 1);
  Put16(out, b.depth);
  // The fields from compression to important colours; only the number of colours used varies here.
  for (std::uint32_t v : {0u, 0u, 0u, 0u, b.colorsUsed, 0u}) Put32(out, v);
  for (std::uint32_t c : b.palette) Put32(out, c & 0xFFFFFF);  // B, G, R, 0
  const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * b.width + x); };
  for (int y = b.height - 1; y >= 0; --y) {
    BitRow row;
    for (int x = 0; x < b.width; ++x) {
      const std::uint32_t p = b.pixels[at(x, y)];
      if (b.depth <= 8) row.Put(p, b.depth);
      // Put writes the high bits first, so red and blue change places to reach the file's order of
      // blue, green, red: 0x00FF7F is packed as 0x7FFF00. At 32 bits the alpha follows as the
      // fourth byte.
      if (b.depth >= 24) row.Put(((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF), 24);
      if (b.depth == 32) row.Put(p >> 24, 8);
    }
    for (std::uint8_t v : row.Padded()) out.push_back(v);
  }
  // The mask has one bit a pixel at any colour depth, with rows padded on their own. It is written
  // even when transparent is empty, then as zeros, which show the pixel.
  for (int y = b.height - 1; y >= 0; --y) {
    BitRow row;
    for (int x = 0; x < b.width; ++x) row.Put(!b.transparent.empty() && b.transparent[at(x, y)], 1);
    for (std::uint8_t v : row.Padded()) out.push_back(v);
  }
  return out;
}

struct Entry {
  int width;  // as the directory gives it; 256 is written as 0
  unsigned depth;
  Bytes data;
};

// Puts the 6-byte directory header and a 16-byte record for each entry in front of the image data.
// Offsets are worked out before any data is written, so the data must follow in the order of the
// records; a single image starts at 6 + 16 = 22.
Bytes Ico(const std::vector<Entry>& entries) {
  Bytes out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(entries.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
  for (const Entry& e : entries) {
    // The field is one byte, so 256 does not fit and goes in as 0. The same side serves as width
    // and height: for a 3 by 2 picture the directory says 3 by 3, and the height the tests expect
    // comes from the image data.
    const auto side = static_cast<std::uint8_t>(e.width >= 256 ? 0 : e.width);
    for (std::uint8_t v : {side, side, std::uint8_t{0}, std::uint8_t{0}}) out.push_back(v);
    Put16(out, 1);
    Put16(out, e.depth);
    Put32(out, static_cast<std::uint32_t>(e.data.size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(e.data.size());
  }
  for (const Entry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
  return out;
}

Bytes IcoOf(const Bitmap& b) {
  return Ico({{b.width, b.depth, BitmapEntry(b)}});
}

// A picture given as rows of letters, '/' between rows.
std::vector<std::uint32_t> Picture(const std::string& rows,
                                   const std::map<char, std::uint32_t>& of) {
  std::vector<std::uint32_t> out;
  for (char c : rows) {
    // The call to at throws for a letter without a colour, so a mistyped picture cannot pass
    // unnoticed.
    if (c != '/') out.push_back(of.at(c));
  }
  return out;
}

// An x hides the pixel and any other letter shows it. Rows are separated as in Picture, so the
// same position in both strings means the same pixel.
std::vector<bool> Mask(const std::string& rows) {
  std::vector<bool> out;
  for (char c : rows) {
    if (c != '/') out.push_back(c == 'x');
  }
  return out;
}

TEST(DecodeIcon, ThirtyTwoBitAlphaIsPremultipliedAndRowsRunBottomUp) {
  Bitmap b{.width = 2, .height = 2};
  b.pixels = {0xFFFF0000, 0x80FF0000,   // top: opaque red, half-transparent red
              0x00123456, 0x400080FF};  // bottom: invisible, quarter-opaque blue-ish
  auto image = DecodeIcon(IcoOf(b), 2);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->height, 2);
  // Premultiplying scales each colour by alpha / 255. Red 0xFF at alpha 0x80 becomes 0x80; at
  // alpha 0x40, green 0x80 becomes 0x20 and blue 0xFF becomes 0x40. Alpha 0 leaves nothing of
  // 0x00123456.
  EXPECT_EQ(image->argb, (std::vector<std::uint32_t>{0xFFFF0000, 0x80800000, 0, 0x40002040}))
      << "32-bit pixels should keep their alpha, premultiplied, top row first";
}

TEST(DecodeIcon, ThirtyTwoBitWithoutAlphaTakesTheMask) {
  Bitmap b{.width = 2, .height = 1};
  // Both alphas are 0, so taking them at their word would hide the whole picture. In the test
  // above a single pixel with alpha is enough for 0x00123456 to stay invisible.
  b.pixels = {0x00FF0000, 0x0000FF00};
  b.transparent = {true, false};
  auto image = DecodeIcon(IcoOf(b), 2);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->argb, (std::vector<std::uint32_t>{0, 0xFF00FF00}))
      << "a 32-bit image whose alpha is all zero should be shown through its AND mask";
}

TEST(DecodeIcon, MaskedDepthsMapThroughPaletteAndMask) {
  // Five pixels across exercises the row padding of every depth.
  const std::string picture = "ABABC/BACAB/CCABA";
  const std::string mask = "x..../...../....x";
  const std::map<char, std::uint32_t> colour = {{'A', 0x102030}, {'B', 0xF0E0D0}, {'C', 0x00FF7F}};
  // The filler grey belongs to no letter, so a wrongly read index shows up as a wrong colour. The
  // indices in use include the last one, 255, and for four bits both ends, 0 and 15.
  std::vector<std::uint32_t> full8(256, 0x777777);
  full8[3] = colour.at('A');
  full8[200] = colour.at('B');
  full8[255] = colour.at('C');
  std::vector<std::uint32_t> full4(16, 0x777777);
  full4[0] = colour.at('A');
  full4[9] = colour.at('B');
  full4[15] = colour.at('C');
  struct Case {
    unsigned depth;
    std::vector<std::uint32_t> palette{};
    std::uint32_t colorsUsed;
    std::map<char, std::uint32_t> index;  // what each letter is stored as
  };
  // A colour count of 0 stands for the full palette of the depth, 256 or 16 entries, while 3 and 2
  // say that only so many are stored. One bit can tell just two colours apart, so B and C share
  // index 1 in the last case.
  const std::vector<Case> cases = {
      {24, {}, 0, colour},
      {8, full8, 0, {{'A', 3}, {'B', 200}, {'C', 255}}},
      {4, full4, 0, {{'A', 0}, {'B', 9}, {'C', 15}}},
      {4, {colour.at('A'), colour.at('B'), colour.at('C')}, 3, {{'A', 0}, {'B', 1}, {'C', 2}}},
      {1, {colour.at('A'), colour.at('B')}, 2, {{'A', 0}, {'B', 1}, {'C', 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.depth << " bits, " << c.palette.size() << " colours");
    Bitmap b{.width = 5, .height = 3, .depth = c.depth, .palette = c.palette};
    b.colorsUsed = c.colorsUsed;
    b.pixels = Picture(picture, c.index);
    b.transparent = Mask(mask);
    std::map<char, std::uint32_t> shown;
    // At 24 bits the stored value is the colour itself, below that an index into the palette.
    // These depths carry no alpha, so what is shown comes out opaque.
    for (auto [letter, index] : c.index) {
      shown[letter] = 0xFF000000 | (c.depth == 24 ? index : c.palette[index]);
    }
    std::vector<std::uint32_t> expected = Picture(picture, shown);
    // The mask hides the first and the last of the 15 pixels, and a hidden pixel comes out as 0
    // whatever its colour.
    expected[0] = expected[14] = 0;
    auto image = DecodeIcon(IcoOf(b), 5);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->argb, expected) << "pixels should come from the palette, hidden by the mask";
  }
}

TEST(DecodeIcon, ReadsAHandWrittenOneBitIcon) {
  // These bytes do not come from the helpers above, so a mistake in the helpers cannot cover up a
  // wrong decoder here. The 64 bytes of the entry are 40 of header, 8 of palette, 8 of colour rows
  // and 8 of mask.
  const Bytes ico = {
      0, 0, 1, 0, 1, 0,                                  // icon directory, one entry
      2, 2, 2, 0, 1, 0, 1, 0, 64, 0, 0, 0, 22, 0, 0, 0,  // 2x2, 64 bytes at
                                                         // 22
      40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0,   // header: 2 wide,
                                                         // 2x2 high, 1 bit
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0x99, 0x66, 0x33, 0,
      0x20, 0x40, 0xC0, 0,           // palette: 0x336699,
                                     // 0xC04020
      0x40, 0, 0, 0, 0x80, 0, 0, 0,  // colour rows, bottom first: 01, 10
      0, 0, 0, 0, 0x80, 0, 0, 0,     // mask rows, bottom first: 00, 10
  };
  auto image = DecodeIcon(ico, 2);
  ASSERT_TRUE(image);
  // The top row is stored last: bits 10 choose colours 1 and 0, and mask bits 10 hide the left
  // pixel, leaving 0 and 0x336699. The bottom row, bits 01 and unmasked, gives 0x336699 and
  // 0xC04020.
  EXPECT_EQ(image->argb, (std::vector<std::uint32_t>{0, 0xFF336699, 0xFF336699, 0xFFC04020}))
      << "rows should run bottom-up and bits from the most significant down";
}

// Cairo calls this for each piece of the PNG stream it writes and passes on the Bytes given as
// closure. Any other status would make the writing fail.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<Bytes*>(closure)->insert(static_cast<Bytes*>(closure)->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

TEST(DecodeIcon, ReadsPngEntries) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Cairo's ARGB32 holds premultiplied colours, so no channel may exceed its alpha. PNG stores
  // them unmultiplied: 0x80800000 is written as full red at alpha 0x80 and has to come back as
  // 0x80.
  const std::vector<std::uint32_t> pixels = {0xFF0000FF, 0, 0x80800000, 0xFF00FF00, 0xFFFFFFFF, 0};
  for (int y = 0; y < 2; ++y) {
    // Copied row by row, 3 pixels of 4 bytes, because the stride may be larger than 12.
    std::memcpy(data + y * stride, pixels.data() + y * 3, 12);
  }
  // Tells Cairo that the pixels were changed without its drawing calls, before it reads them for
  // the PNG.
  cairo_surface_mark_dirty(surface);
  Bytes png;
  ASSERT_EQ(cairo_surface_write_to_png_stream(surface, AppendBytes, &png), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);

  auto image = DecodeIcon(Ico({{3, 32, png}}), 3);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->argb, pixels) << "a PNG entry should decode to the pixels it was written from";

  png.resize(png.size() / 2);
  EXPECT_FALSE(DecodeIcon(Ico({{3, 32, png}}), 3)) << "half a PNG stream is no image";
}

// The CRC-32 of PNG chunks (ISO 3309), bit by bit.
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= bytes[i];
    // The term 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the
    // polynomial is applied exactly when a one is shifted out.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The header is read before decoding, and an entry larger than the decoder
// takes is refused on what its header claims.
TEST(DecodeIcon, RefusesPngEntriesWhoseHeaderClaimsTooLargeAnImage) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
  Bytes png;
  ASSERT_EQ(cairo_surface_write_to_png_stream(surface, AppendBytes, &png), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(surface);
  // Works on a copy, so png keeps its true size. In a PNG stream the width stands at byte 16 and
  // the height at 20, high byte first. The checksum covers the 17 bytes from 12 on, the chunk's
  // type and its 13 bytes of data, and so stands at 29.
  const auto claiming = [&png](std::uint32_t width, std::uint32_t height) {
    Bytes claimed = png;
    for (int i = 0; i < 4; ++i) {
      claimed[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
      claimed[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    // A header with a valid checksum, as a crafted file would have.
    const std::uint32_t crc = Crc32(claimed.data() + 12, 17);
    for (int i = 0; i < 4; ++i) {
      claimed[29 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return claimed;
  };
  const std::optional<PngHeaderSize> size = ReadPngHeaderSize(png);
  ASSERT_TRUE(size) << "the header of a PNG stream was not read";
  EXPECT_EQ(size->width, 3u);
  EXPECT_EQ(size->height, 2u);
  const std::optional<PngHeaderSize> huge = ReadPngHeaderSize(claiming(20000, 20000));
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->width, 20000u);
  // Twenty bytes end right after the width, so the height is missing.
  EXPECT_FALSE(ReadPngHeaderSize(Bytes(png.begin(), png.begin() + 20))) << "a cut header was read";

  struct Case {
    std::uint32_t width, height;
  };
  // Rewriting the true size has to leave a stream that decodes; otherwise the refusals below could
  // come from a bad checksum and would prove nothing about size.
  EXPECT_TRUE(DecodeIcon(Ico({{3, 32, claiming(3, 2)}}), 3)) << "the rewritten header is damaged";
  // The limit is passed in both directions, in the width alone and in the height alone; the last
  // width would turn negative in a signed 32-bit number.
  for (const Case c : {Case{20000, 20000}, Case{1025, 2}, Case{3, 1025}, Case{0x80000000u, 2}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    EXPECT_FALSE(DecodeIcon(Ico({{3, 32, claiming(c.width, c.height)}}), 3))
        << "an entry larger than the decoder takes was decoded";
  }
}

// An entry whose one-pixel colour tells which entry was chosen.
Entry Marked(int side, unsigned depth, std::uint32_t rgb) {
  Bitmap b{.width = side, .height = side, .depth = depth};
  // Up to 8 bits every pixel is index 0 of a palette with one colour. Above that the colour is
  // stored in the pixels themselves, with full alpha, which BitmapEntry leaves out at 24 bits.
  if (depth <= 8) b.palette = {rgb};
  b.colorsUsed = depth <= 8 ? 1 : 0;
  b.pixels.assign(static_cast<std::size_t>(side * side), depth <= 8 ? 0 : 0xFF000000 | rgb);
  return {side, depth, BitmapEntry(b)};
}

TEST(DecodeIcon, ChoosesNearestSizeThenLargerThenDeeper) {
  const Bytes ico =
      Ico({Marked(16, 4, 0x000001), Marked(32, 8, 0x000002), Marked(16, 32, 0x000003),
           Marked(48, 24, 0x000004), Marked(16, 8, 0x000005), Marked(256, 1, 0x000006)});
  struct Case {
    int asked;
    int width;
    std::uint32_t rgb;
  };
  // Distance decides first: 100 is 52 away from 48 and 156 from 256, while 200 is 152 and 56 away.
  // On a tie the larger wins, as for 24, which is 8 from both 16 and 32. The deepest of the three
  // 16s is neither first nor last in the file, so picking by position would fail.
  const std::vector<Case> cases = {
      {16, 16, 3},    // three of 16: the 32-bit one
      {1, 16, 3},     // smaller than all
      {20, 16, 3},    // nearer 16 than 32
      {24, 32, 2},    // as near 16 as 32: the larger
      {40, 48, 4},    // tie between 32 and 48
      {100, 48, 4},   // nearer 48 than 256
      {200, 256, 6},  // a directory size of 0 is 256
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "asked for " << c.asked);
    auto image = DecodeIcon(ico, c.asked);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->argb.at(0), 0xFF000000 | c.rgb) << "the wrong entry was chosen";
  }
}

// A sound icon of 86 bytes, which the tests below damage or cut: 22 of directory, 40 of header, 16
// of pixels and 8 of mask.
Bytes TwoByTwo() {
  Bitmap b{.width = 2, .height = 2};
  b.pixels = {0xFF112233, 0xFF445566, 0xFF778899, 0xFFAABBCC};
  return IcoOf(b);
}

// Overwrites four bytes in place, low byte first. The index is not checked, so at + 4 must not
// exceed the size.
void Set32(Bytes& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(DecodeIcon, DamagedBytesGiveNothing) {
  constexpr std::size_t kHeader = 22;  // where the bitmap header starts
  struct Case {
    const char* what;
    std::size_t at;  // a 32-bit field to overwrite
    // Two 16-bit fields may share one value, the first in the low half: 0x00030000 at 0 leaves the
    // reserved field 0 and sets the type to 3, and 0x02020002 at 4 sets the count to 2 and keeps
    // both sides at 2.
    std::uint32_t value;
  };
  // In the case that wraps, 0xFFFFFFF0 plus the size of 64 gives 48 in 32 bits, which looks like a
  // place inside the file, so a plain 32-bit sum would let it pass.
  const std::vector<Case> cases = {
      {"reserved field set", 0, 0x00010001},
      {"type 3", 0, 0x00030000},
      {"count 0", 4, 0x02020000},
      {"count 2, one entry", 4, 0x02020002},
      {"image size 0", 14, 0},
      {"image past the end", 14, 0x10000},
      {"offset past the end", 18, 0x10000},
      {"offset wraps", 18, 0xFFFFFFF0},
      {"bitmap width 0", kHeader + 4, 0},
      {"bitmap height 0", kHeader + 8, 0},
      {"bitmap height negative", kHeader + 8, 0xFFFFFFFC},
      {"bitmap width huge", kHeader + 4, 0x7FFFFFFF},
      {"bitmap width beyond its bytes", kHeader + 4, 40},
      {"16 bits a pixel", kHeader + 12, 0x00100001},
      {"compressed", kHeader + 16, 1},
      {"header size past the end", kHeader, 0x1000},
      {"header size too small", kHeader, 12},
      {"palette past the end", kHeader + 32, 2},  // 32-bit with a palette
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built anew for each case, so only one field is damaged at a time.
    Bytes ico = TwoByTwo();
    Set32(ico, c.at, c.value);
    EXPECT_FALSE(DecodeIcon(ico, 2)) << "damaged icon bytes should decode to nothing";
  }
  Bytes eight =
      IcoOf({.width = 1, .height = 1, .depth = 8, .palette = {0}, .pixels = {0}, .colorsUsed = 1});
  Set32(eight, kHeader + 32, 257);
  EXPECT_FALSE(DecodeIcon(eight, 1)) << "more colours than 8 bits can index";
  const Bytes notPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4};
  EXPECT_FALSE(DecodeIcon(Ico({{16, 32, notPng}}), 16)) << "a PNG signature alone is no image";
}

TEST(DecodeIcon, EveryTruncationGivesNothing) {
  const Bytes whole = TwoByTwo();
  // The uncut icon has to decode, or the refusals in the loop would prove nothing.
  ASSERT_TRUE(DecodeIcon(whole, 2));
  // Runs from no bytes at all up to 85 of 86, so losing just the last padding byte of the mask
  // must be refused too.
  for (std::size_t length = 0; length < whole.size(); ++length) {
    const std::span<const std::uint8_t> part(whole.data(), length);
    EXPECT_FALSE(DecodeIcon(part, 2)) << "decoded an icon cut to " << length << " bytes";
  }
}

// Copies row by row, because the stride may exceed four bytes a pixel, and so gives pixels without
// gaps that can be compared as one vector. The surface must have four bytes a pixel.
std::vector<std::uint32_t> PixelsOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    std::memcpy(out.data() + y * width, data + y * stride, static_cast<std::size_t>(width) * 4);
  }
  return out;
}

Bytes Solid(int side, std::uint32_t argb) {
  Bitmap b{.width = side, .height = side};
  b.pixels.assign(static_cast<std::size_t>(side * side), argb);
  return IcoOf(b);
}

TEST(IconSurface, GivesCachedSurfacesScaledToTheSize) {
  EXPECT_EQ(IconSurface("test:never registered", 16), nullptr);
  RegisterIcon("test:solid", Solid(4, 0xFF2040C0));
  // The test destroys none of the surfaces it gets; the cache gives the same pointer out again
  // below.
  cairo_surface_t* native = IconSurface("test:solid", 4);
  ASSERT_NE(native, nullptr);
  EXPECT_EQ(PixelsOf(native), std::vector<std::uint32_t>(16, 0xFF2040C0));
  EXPECT_EQ(IconSurface("test:solid", 4), native) << "the same name and size should be cached";

  cairo_surface_t* scaled = IconSurface("test:solid", 10);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(scaled), 10);
  EXPECT_EQ(cairo_image_surface_get_height(scaled), 10);
  // The outermost pixels matter most: scaling that blends them with transparent surroundings would
  // lower their alpha.
  EXPECT_EQ(PixelsOf(scaled), std::vector<std::uint32_t>(100, 0xFF2040C0))
      << "a solid icon scaled up should stay solid to its edges";

  // Registering under a name already in use must make the cached 4-pixel surface unreachable, or
  // the old colour would come back. It must not free it, since native is read once more
  // afterwards.
  RegisterIcon("test:solid", Solid(4, 0xFF00FF00));
  cairo_surface_t* replaced = IconSurface("test:solid", 4);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(PixelsOf(replaced).front(), 0xFF00FF00u) << "registering again should replace the icon";
  EXPECT_EQ(PixelsOf(native).front(), 0xFF2040C0u) << "surfaces handed out earlier stay valid";

  // Bytes that are no icon can be registered without an error; the failure shows when a surface is
  // asked for.
  RegisterIcon("test:broken", {1, 2, 3});
  EXPECT_EQ(IconSurface("test:broken", 16), nullptr);
  EXPECT_EQ(IconSurface("test:solid", 0), nullptr);
}

TEST(IconSurface, ThreadsAskingAtOnceGetTheOneSurface) {
  RegisterIcon("test:shared", Solid(8, 0xFF808080));
  // Sized before the threads start, with one slot for each, so they write to separate elements
  // without a lock and the vector does not reallocate.
  std::vector<cairo_surface_t*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Nobody has asked for this name at size 12 before, so the surface is not cached yet and the
    // threads may compete to make it.
    threads.emplace_back([&seen, i] { seen[i] = IconSurface("test:shared", 12); });
  }
  // Joining comes before seen is read, so all the writes are finished and visible here.
  for (std::thread& t : threads) t.join();
  ASSERT_NE(seen[0], nullptr);
  for (cairo_surface_t* s : seen)
    EXPECT_EQ(s, seen[0]) << "every thread should get the cached surface";
}

}  // namespace
}  // namespace platform
