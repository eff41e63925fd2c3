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

// A surface of the icon registered under the name (RegisterIcon) at the size, scaled when the file
// has no image of that size; null for an unknown name. Cached; owned by the cache.
cairo_surface_t* IconSurface(std::string_view name, int size);

}  // namespace platform
