#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/icon_resources.h"

namespace platform {

// Icons from .ico files: each file holds images of several sizes and the
// platform picks the entry of the size it needs.

struct IconImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // premultiplied ARGB32, row by row, as cairo takes it
};

// The image of an .ico file whose size is nearest to size (the larger one on
// a tie; the deepest colour among equal sizes). Entries may be BMP (with AND
// mask) or PNG. Nothing when the bytes are no icon.
std::optional<IconImage> DecodeIcon(std::span<const std::uint8_t> icoBytes, int size);

// The width and height in the header of a PNG stream (its IHDR chunk, which
// comes first in every PNG), read without decoding; nothing when the bytes
// do not start so. The decoder refuses oversized entries by it.
struct PngHeaderSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};
std::optional<PngHeaderSize> ReadPngHeaderSize(std::span<const std::uint8_t> pngBytes);

// A surface of the icon registered under the name (RegisterIcon) at the size, scaled when the file
// has no image of that size; null for an unknown name. Cached; owned by the cache.
cairo_surface_t* IconSurface(std::string_view name, int size);

}  // namespace platform
