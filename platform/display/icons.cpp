// Reading .ico files. A file starts with a directory (ICONDIR: reserved,
// type, count; then one 16-byte ICONDIRENTRY an image: width, height, colour
// count, reserved, planes, bit count, byte size, offset) and holds each image
// either as a PNG stream or as a headerless BMP: a BITMAPINFOHEADER whose
// height counts both the colour rows and the AND-mask rows, the palette, the
// colour rows bottom-up, then the one-bit AND mask, bottom-up too.
//
// Everything read from the file is bounds-checked: bytes that are no icon
// give nothing, never a read past the end.

#include "platform/display/icons.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tuple>

namespace platform {
namespace {

constexpr int kMaxSide = 1024;  // larger images are taken as damage, not artwork
constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kBitmapHeaderSize = 40;
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

using Bytes = std::span<const std::uint8_t>;

std::optional<std::uint32_t> U16(Bytes bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return std::nullopt;
  return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::optional<std::uint32_t> U32(Bytes bytes, std::size_t at) {
  auto low = U16(bytes, at);
  auto high = U16(bytes, at + 2);
  if (!low || !high) return std::nullopt;
  return *low | (*high << 16);
}

bool IsPng(Bytes bytes) {
  return bytes.size() >= sizeof kPngSignature &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

struct DirectoryEntry {
  int side = 0;   // the larger of width and height, as the directory gives them
  int depth = 0;  // bits a pixel, as the image data gives it
  Bytes data;
};

int DepthOf(Bytes data) {
  if (IsPng(data)) return 32;
  return static_cast<int>(U16(data, 14).value_or(0));
}

// The entries whose image bytes lie inside the file; nothing when the
// directory itself is damaged.
std::optional<std::vector<DirectoryEntry>> ReadDirectory(Bytes bytes) {
  auto reserved = U16(bytes, 0);
  auto type = U16(bytes, 2);
  auto count = U16(bytes, 4);
  if (!count || *reserved != 0 || (*type != 1 && *type != 2) || *count == 0) return std::nullopt;
  const std::size_t directoryEnd = kDirectorySize + *count * kEntrySize;
  if (bytes.size() < directoryEnd) return std::nullopt;
  std::vector<DirectoryEntry> entries;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::size_t at = kDirectorySize + i * kEntrySize;
    const std::size_t size = *U32(bytes, at + 8);
    const std::size_t offset = *U32(bytes, at + 12);
    // An image inside the directory means the count is wrong.
    if (size == 0 || offset < directoryEnd || offset > bytes.size() ||
        bytes.size() - offset < size) {
      continue;
    }
    DirectoryEntry entry;
    // A width or height byte of 0 stands for 256.
    const int width = bytes[at] == 0 ? 256 : bytes[at];
    const int height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
    entry.side = std::max(width, height);
    entry.data = bytes.subspan(offset, size);
    entry.depth = DepthOf(entry.data);
    entries.push_back(entry);
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

// Nearest size first, then the larger size, then the deeper colour.
const DirectoryEntry& ChooseEntry(const std::vector<DirectoryEntry>& entries, int size) {
  auto rank = [size](const DirectoryEntry& e) {
    return std::make_tuple(std::abs(e.side - size), -e.side, -e.depth);
  };
  return *std::min_element(entries.begin(), entries.end(),
                           [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
}

std::uint32_t Premultiplied(std::uint32_t alpha, std::uint32_t r, std::uint32_t g,
                            std::uint32_t b) {
  auto scale = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
  return (alpha << 24) | (scale(r) << 16) | (scale(g) << 8) | scale(b);
}

// --- BMP entries -------------------------------------------------------------

struct Bitmap {
  int width = 0;
  int height = 0;  // of the image, half the header's height
  int depth = 0;
  std::size_t paletteAt = 0;
  std::size_t paletteSize = 0;
  std::size_t pixelsAt = 0;
  std::size_t pixelStride = 0;
  std::size_t maskAt = 0;
  std::size_t maskStride = 0;
};

std::size_t RowStride(int width, int depth) {
  return (static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 31) / 32 * 4;
}

std::optional<Bitmap> ReadBitmapLayout(Bytes data) {
  auto headerSize = U32(data, 0);
  auto width = U32(data, 4);
  auto fullHeight = U32(data, 8);
  auto depth = U16(data, 14);
  auto compression = U32(data, 16);
  auto colorsUsed = U32(data, 32);
  // colorsUsed is the furthest field: when it is there, so are the others.
  if (!colorsUsed || *headerSize < kBitmapHeaderSize || *compression != 0) return std::nullopt;
  // Width and height are signed; anything over kMaxSide, negative ones included, is refused.
  constexpr auto kMax = static_cast<std::uint32_t>(kMaxSide);
  if (*width == 0 || *width > kMax || *fullHeight < 2 || *fullHeight > 2 * kMax) {
    return std::nullopt;
  }
  if (*depth != 1 && *depth != 4 && *depth != 8 && *depth != 24 && *depth != 32) {
    return std::nullopt;
  }
  Bitmap bmp;
  bmp.width = static_cast<int>(*width);
  bmp.height = static_cast<int>(*fullHeight / 2);
  bmp.depth = static_cast<int>(*depth);
  // Up to 8 bits a pixel the palette holds colorsUsed colours, all that the
  // depth can index when that is 0. Deeper images may still carry a palette
  // (of colorsUsed colours), which the pixels follow.
  const std::size_t fullPalette = bmp.depth <= 8 ? std::size_t{1} << bmp.depth : 256;
  if (*colorsUsed > fullPalette) return std::nullopt;
  bmp.paletteSize = *colorsUsed != 0 || bmp.depth > 8 ? *colorsUsed : fullPalette;
  bmp.paletteAt = *headerSize;
  bmp.pixelsAt = bmp.paletteAt + 4 * bmp.paletteSize;
  bmp.pixelStride = RowStride(bmp.width, bmp.depth);
  bmp.maskAt = bmp.pixelsAt + bmp.pixelStride * static_cast<std::size_t>(bmp.height);
  bmp.maskStride = RowStride(bmp.width, 1);
  const std::size_t end = bmp.maskAt + bmp.maskStride * static_cast<std::size_t>(bmp.height);
  if (*headerSize > data.size() || end > data.size()) return std::nullopt;
  return bmp;
}

// The pixel as 0xAARRGGBB, alpha not applied; x and y count from the top left.
std::uint32_t BitmapPixel(Bytes data, const Bitmap& bmp, int x, int y) {
  const std::size_t row =
      bmp.pixelsAt + static_cast<std::size_t>(bmp.height - 1 - y) * bmp.pixelStride;
  const auto ux = static_cast<std::size_t>(x);
  if (bmp.depth >= 24) {
    const std::size_t at = row + ux * static_cast<std::size_t>(bmp.depth / 8);
    const std::uint32_t alpha = bmp.depth == 32 ? data[at + 3] : 0xFFu;
    return (alpha << 24) | (std::uint32_t{data[at + 2]} << 16) |
           (std::uint32_t{data[at + 1]} << 8) | data[at];
  }
  const auto depth = static_cast<std::size_t>(bmp.depth);
  const std::size_t bit = ux * depth;
  const unsigned shift = static_cast<unsigned>(8 - depth - bit % 8);
  const std::size_t index = (std::uint32_t{data[row + bit / 8]} >> shift) & ((1u << depth) - 1u);
  if (index >= bmp.paletteSize) return 0xFF000000u;  // outside the palette: black
  const std::size_t at = bmp.paletteAt + 4 * index;
  return 0xFF000000u | (std::uint32_t{data[at + 2]} << 16) | (std::uint32_t{data[at + 1]} << 8) |
         data[at];
}

bool MaskedOut(Bytes data, const Bitmap& bmp, int x, int y) {
  const std::size_t row =
      bmp.maskAt + static_cast<std::size_t>(bmp.height - 1 - y) * bmp.maskStride;
  const auto ux = static_cast<std::size_t>(x);
  return (data[row + ux / 8] & (0x80u >> (ux % 8))) != 0;
}

// A 32-bit image whose alpha bytes are all zero predates alpha: its AND mask
// says which pixels show.
bool HasAlpha(Bytes data, const Bitmap& bmp) {
  if (bmp.depth != 32) return false;
  for (int y = 0; y < bmp.height; ++y) {
    for (int x = 0; x < bmp.width; ++x) {
      if ((BitmapPixel(data, bmp, x, y) >> 24) != 0) return true;
    }
  }
  return false;
}

std::optional<IconImage> DecodeBitmap(Bytes data) {
  auto bmp = ReadBitmapLayout(data);
  if (!bmp) return std::nullopt;
  const bool alphaChannel = HasAlpha(data, *bmp);
  IconImage image{bmp->width, bmp->height, {}};
  image.argb.reserve(static_cast<std::size_t>(bmp->width) * static_cast<std::size_t>(bmp->height));
  for (int y = 0; y < bmp->height; ++y) {
    for (int x = 0; x < bmp->width; ++x) {
      const std::uint32_t pixel = BitmapPixel(data, *bmp, x, y);
      std::uint32_t alpha = pixel >> 24;
      if (!alphaChannel) alpha = MaskedOut(data, *bmp, x, y) ? 0 : 0xFF;
      image.argb.push_back(
          Premultiplied(alpha, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
    }
  }
  return image;
}

// --- PNG entries -------------------------------------------------------------

struct PngSource {
  Bytes bytes;
  std::size_t at = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* out, unsigned int length) {
  auto* source = static_cast<PngSource*>(closure);
  if (length > source->bytes.size() - source->at) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, source->bytes.data() + source->at, length);
  source->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// The pixels of an ARGB32 surface, without the row padding.
IconImage CopyPixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
  const unsigned char* rows = cairo_image_surface_get_data(surface);
  IconImage image{width, height, {}};
  const auto rowLength = static_cast<std::size_t>(width);
  image.argb.resize(rowLength * static_cast<std::size_t>(height));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::memcpy(image.argb.data() + y * rowLength, rows + y * stride, rowLength * 4);
  }
  return image;
}

bool WithinMaxSide(std::uint32_t width, std::uint32_t height) {
  constexpr auto kMax = static_cast<std::uint32_t>(kMaxSide);
  return width > 0 && height > 0 && width <= kMax && height <= kMax;
}

// The size is checked from the header first: cairo would otherwise allocate
// the whole surface the header claims before the check after decoding.
std::optional<IconImage> DecodePng(Bytes data) {
  const std::optional<PngHeaderSize> claimed = ReadPngHeaderSize(data);
  if (!claimed || !WithinMaxSide(claimed->width, claimed->height)) return std::nullopt;
  PngSource source{data};
  cairo_surface_t* png = cairo_image_surface_create_from_png_stream(ReadPngBytes, &source);
  std::optional<IconImage> image;
  const int width = cairo_image_surface_get_width(png);
  const int height = cairo_image_surface_get_height(png);
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS && width > 0 && height > 0 &&
      WithinMaxSide(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height))) {
    // Drawn onto a surface of one known format, whatever format the stream gave.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(argb);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    if (cairo_surface_status(argb) == CAIRO_STATUS_SUCCESS) image = CopyPixels(argb);
    cairo_surface_destroy(argb);
  }
  cairo_surface_destroy(png);
  return image;
}

}  // namespace

// Signature, then the IHDR chunk: length 13, "IHDR", width and height as
// big-endian 32-bit numbers.
std::optional<PngHeaderSize> ReadPngHeaderSize(std::span<const std::uint8_t> pngBytes) {
  constexpr std::uint8_t kIhdrStart[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  constexpr std::size_t kIhdrAt = sizeof kPngSignature;
  constexpr std::size_t kSizeAt = kIhdrAt + sizeof kIhdrStart;
  if (!IsPng(pngBytes) || pngBytes.size() < kSizeAt + 8 ||
      !std::equal(std::begin(kIhdrStart), std::end(kIhdrStart), pngBytes.begin() + kIhdrAt)) {
    return std::nullopt;
  }
  const auto bigEndian = [pngBytes](std::size_t at) {
    return (std::uint32_t{pngBytes[at]} << 24) | (std::uint32_t{pngBytes[at + 1]} << 16) |
           (std::uint32_t{pngBytes[at + 2]} << 8) | std::uint32_t{pngBytes[at + 3]};
  };
  return PngHeaderSize{bigEndian(kSizeAt), bigEndian(kSizeAt + 4)};
}

std::optional<IconImage> DecodeIcon(std::span<const std::uint8_t> icoBytes, int size) {
  auto entries = ReadDirectory(icoBytes);
  if (!entries) return std::nullopt;
  const DirectoryEntry& entry = ChooseEntry(*entries, size);
  return IsPng(entry.data) ? DecodePng(entry.data) : DecodeBitmap(entry.data);
}

}  // namespace platform
