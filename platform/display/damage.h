#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/runtime/equate.h"

namespace platform {

// Everything the pixels of one painted thing depend on, as numbers and
// texts in a fixed order: two frames paint it alike when its keys are equal.
class LookKey {
 public:
  LookKey& Add(std::int64_t number);
  LookKey& Add(std::string_view text);
  LookKey& Add(const PixelRect& rect);
  bool operator==(const LookKey&) const = default;

 private:
  std::vector<std::int64_t> numbers_;
  std::string texts_;  // each text after its length, so that no two sequences run together
};

// One thing a frame paints that can change on its own: a menu-bar item, a
// popup's item, a control of the client area, the tooltip.
enum class ElementKind { kBarItem, kPopupItem, kControl, kTooltip };
struct ElementId {
  ElementKind kind = ElementKind::kControl;
  Equate equate = 0;
  int popup = 0;  // a popup item's popup, outermost 0
  auto operator<=>(const ElementId&) const = default;
};
struct PaintedElement {
  ElementId id;
  PixelRect rect;  // in the surface's pixels
  LookKey key;
};

// What a frame of one surface shows: the key of everything the elements do
// not cover (size, system colours, menu style, open popups...), whose change
// repaints the whole surface, and the elements.
struct FrameDescription {
  LookKey whole;
  std::vector<PaintedElement> elements;
};

// What to repaint of a surface: all of it, or only these rectangles (none:
// nothing changed).
struct Damage {
  bool full = false;
  std::vector<PixelRect> rects;

  bool Nothing() const { return !full && rects.empty(); }
};

// The damage from the frame last on a surface to the next: everything when
// there was none or its whole key changed, else the rectangles (before and
// after) of each element that appeared, went or changed, clipped to bounds.
Damage DamageBetween(const FrameDescription* last, const FrameDescription& next,
                     const PixelRect& bounds);

// The frame on one surface, so that the next paints only what changed.
class PresentedFrame {
 public:
  // The damage to paint next, remembering next as what the surface shows
  // once it is painted.
  Damage Advance(FrameDescription next, const PixelRect& bounds);
  // The surface no longer shows the frame (a new surface, an expose): the
  // next frame paints everything.
  void Forget() { shown_ = false; }
  // The surface still shows the frame but the screen does not (an expose,
  // or a frame painted before its window showed): the next send is of the
  // whole surface, with nothing painted again for it.
  void Resend() { resend_ = true; }
  bool TakeResend() { return std::exchange(resend_, false); }

 private:
  bool shown_ = false;
  bool resend_ = false;
  FrameDescription last_;
};

// Runs paint with the context clipped to the damage (the clip cleared
// first, as a new surface is), in the context's device pixels; nothing for
// no damage.
void PaintDamaged(cairo_t* context, const Damage& damage,
                  const std::function<void(cairo_t*)>& paint);

// Whether painting inside rect (user coordinates) can show anything: it
// meets the context's clip. Painters skip what lies wholly outside it.
bool MeetsClip(cairo_t* context, const PixelRect& rect);

}  // namespace platform
