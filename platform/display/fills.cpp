/*
 * Fills whole rectangles through cairo, and builds a one-pixel edge ring from four such fills, one
 * for each side.
 */
#include "platform/display/fills.h"

namespace platform {

void FillRect(cairo_t* context, const PixelRect& rect) {
  cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(context);
}

void FillRect(cairo_t* context, const PixelRect& rect, const Rgb& color) {
  SetSourceColor(context, color);
  FillRect(context, rect);
}

void PaintEdgeRing(cairo_t* context, const PixelRect& rect, const Rgb& topLeft,
                   const Rgb& bottomRight) {
  FillRect(context, {rect.x, rect.y, rect.width, 1}, topLeft);
  FillRect(context, {rect.x, rect.y, 1, rect.height}, topLeft);
  // The last row inside rect is y + height - 1: with y 10 and height 5, row 14.
  FillRect(context, {rect.x, rect.y + rect.height - 1, rect.width, 1}, bottomRight);
  FillRect(context, {rect.x + rect.width - 1, rect.y, 1, rect.height}, bottomRight);
}

}  // namespace platform
