/*
 * Combines two pixel rectangles by their edges, right and bottom exclusive, then turns the edges
 * back into width and height.
 */
#include "platform/display/geometry.h"

#include <algorithm>

namespace platform {

PixelRect UnionOf(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

PixelRect IntersectionOf(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.width, b.x + b.width);
  const int bottom = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that merely touch share nothing: x 0 width 10 and x 10 width 5 give left 10, right
  // 10.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace platform
