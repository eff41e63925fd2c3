/*
 * Finds which rectangles of a surface differ between two frame descriptions and repaints only
 * those through cairo. PresentedFrame keeps the last description for DamageBetween, whose result
 * PaintDamaged turns into a clip; painters can then ask MeetsClip what to skip. The damage Advance
 * returns has to be painted, since the next comparison assumes it was.
 */
#include "platform/display/damage.h"

#include <algorithm>
#include <map>
#include <utility>

namespace platform {
namespace {

void AddRect(std::vector<PixelRect>& rects, const PixelRect& rect, const PixelRect& bounds) {
  const PixelRect clipped = IntersectionOf(rect, bounds);
  if (clipped.width == 0) return;
  if (std::find(rects.begin(), rects.end(), clipped) == rects.end()) rects.push_back(clipped);
}

}  // namespace

LookKey& LookKey::Add(std::int64_t number) {
  numbers_.push_back(number);
  return *this;
}

LookKey& LookKey::Add(std::string_view text) {
  // Adding "ab" then "c" stores 2, 1 and "abc", while "a" then "bc" stores 1, 2 and the same
  // "abc", so the keys differ.
  numbers_.push_back(static_cast<std::int64_t>(text.size()));
  texts_.append(text);
  return *this;
}

LookKey& LookKey::Add(const PixelRect& rect) {
  return Add(rect.x).Add(rect.y).Add(rect.width).Add(rect.height);
}

Damage DamageBetween(const FrameDescription* last, const FrameDescription& next,
                     const PixelRect& bounds) {
  Damage damage;
  if (last == nullptr || !(last->whole == next.whole)) {
    damage.full = true;
    return damage;
  }
  std::map<ElementId, const PaintedElement*> before;
  for (const PaintedElement& element : last->elements) before[element.id] = &element;
  for (const PaintedElement& element : next.elements) {
    const auto found = before.find(element.id);
    if (found == before.end()) {
      AddRect(damage.rects, element.rect, bounds);
      continue;
    }
    const PaintedElement& old = *found->second;
    // Matched elements leave the map, so what remains after the loop is what the next frame no
    // longer has.
    before.erase(found);
    if (old.rect == element.rect && old.key == element.key) continue;
    // A moved element needs its old place repainted too; when only the key changed, both
    // rectangles are equal and AddRect keeps one.
    AddRect(damage.rects, old.rect, bounds);
    AddRect(damage.rects, element.rect, bounds);
  }
  for (const auto& [id, gone] : before) AddRect(damage.rects, gone->rect, bounds);
  return damage;
}

Damage PresentedFrame::Advance(FrameDescription next, const PixelRect& bounds) {
  Damage damage = DamageBetween(shown_ ? &last_ : nullptr, next, bounds);
  last_ = std::move(next);
  shown_ = true;
  return damage;
}

void PaintDamaged(cairo_t* context, const Damage& damage,
                  const std::function<void(cairo_t*)>& paint) {
  if (damage.Nothing()) return;
  cairo_save(context);
  cairo_identity_matrix(context);
  if (!damage.full) {
    for (const PixelRect& rect : damage.rects) {
      cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_clip(context);
  }
  cairo_set_operator(context, CAIRO_OPERATOR_CLEAR);
  cairo_paint(context);
  // Left at CLEAR, the painter's drawing would erase instead of paint.
  cairo_set_operator(context, CAIRO_OPERATOR_OVER);
  paint(context);
  cairo_restore(context);
}

bool MeetsClip(cairo_t* context, const PixelRect& rect) {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  // The extents are one box around the whole clip, so a rect between two distant damaged
  // rectangles still counts as meeting it.
  cairo_clip_extents(context, &left, &top, &right, &bottom);
  return rect.x < right && rect.y < bottom && rect.x + rect.width > left &&
         rect.y + rect.height > top;
}

}  // namespace platform
