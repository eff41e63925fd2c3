#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include "platform/os/color_value.h"
#include "platform/os/system_colors.h"

namespace platform {

// A colour as cairo takes it.
struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// Resolves a colour for painting: a system colour (top bit set, index 0 to
// 30) becomes its present value, -1 becomes the fallback (resolved the same
// way), anything else is read as 0x00BBGGRR.
Rgb Resolve(ColorValue color, ColorValue fallback);
// The present value of a system colour.
Rgb SystemColorRgb(os::SysColor color);

void SetSourceColor(cairo_t* context, const Rgb& color);

}  // namespace platform
