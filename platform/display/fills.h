#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include "platform/display/geometry.h"
#include "platform/display/palette.h"

namespace platform {

// The rectangle fills every painter uses, on whole pixels.

// Fills rect with the context's present source (a colour or a gradient).
void FillRect(cairo_t* context, const PixelRect& rect);
// Fills rect with color.
void FillRect(cairo_t* context, const PixelRect& rect, const Rgb& color);

// One ring of a 3-D edge, one pixel wide just inside rect: the top and left
// sides in one colour, the bottom and right in the other (which is painted
// last and so takes the two corners where they meet).
void PaintEdgeRing(cairo_t* context, const PixelRect& rect, const Rgb& topLeft,
                   const Rgb& bottomRight);

}  // namespace platform
