/*
 * Draws a list control and maps points in it back to items. LayoutList derives the field, line
 * height and first visible item from the list, its box and the fonts; no scroll position is
 * stored, so the same inputs give the same layout. PaintList draws from that layout, and ItemAt
 * reads a point against it, so hit testing needs a layout made with the same box, fonts and
 * selection as the painting.
 */
#include "platform/display/list_painter.h"

#include <algorithm>
#include <string>

#include "platform/display/fills.h"
#include "platform/display/list_metrics.h"
#include "platform/display/palette.h"

namespace platform {
namespace {

void PaintSunkenEdge(cairo_t* cr, const PixelRect& box) {
  const ListMetrics& m = kListMetrics;
  PaintEdgeRing(cr, box, SystemColorRgb(m.outerTopLeftSystemColor),
                SystemColorRgb(m.outerBottomRightSystemColor));
  PaintEdgeRing(cr, {box.x + 1, box.y + 1, box.width - 2, box.height - 2},
                SystemColorRgb(m.innerTopLeftSystemColor),
                SystemColorRgb(m.innerBottomRightSystemColor));
}

// The desktop's dotted focus rectangle: every other pixel of the rectangle's
// one-pixel outline, in a checker pattern, so that each dot is one whole
// pixel.
void PaintFocusRect(cairo_t* cr, const PixelRect& rect, const Rgb& color) {
  // Parity comes from the absolute coordinates, not the distance along the edge, so the dots keep
  // alternating around the corners.
  const auto dot = [cr](int x, int y) {
    if ((x + y) % 2 == 0) cairo_rectangle(cr, x, y, 1, 1);
  };
  const int right = rect.x + rect.width - 1;
  const int bottom = rect.y + rect.height - 1;
  for (int x = rect.x; x <= right; ++x) {
    dot(x, rect.y);
    dot(x, bottom);
  }
  // The corners belong to the rows above, so the sides leave them out.
  for (int y = rect.y + 1; y < bottom; ++y) {
    dot(rect.x, y);
    dot(right, y);
  }
  SetSourceColor(cr, color);
  cairo_fill(cr);
}

void PaintItem(cairo_t* cr, const ListControl& list, const ListLayout& layout, const FontSet& fonts,
               int index) {
  const ListMetrics& m = kListMetrics;
  const PixelRect rect = layout.ItemRect(index);
  const bool selected = index == list.selectedItem();
  os::SysColor textColor = list.disabled() ? m.disabledTextSystemColor : m.textSystemColor;
  // A disabled list shows its selection like any other item: grey text, no highlight.
  if (selected && !list.disabled()) {
    FillRect(cr, rect, SystemColorRgb(m.selectedBackgroundSystemColor));
    textColor = m.selectedTextSystemColor;
  }
  const std::string& text = list.items()[static_cast<std::size_t>(index)];
  PangoLayout* pango = fonts.NewPlainLayout(text);
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(pango, &width, &height);
  SetSourceColor(cr, SystemColorRgb(textColor));
  cairo_move_to(cr, rect.x + m.itemIndent, rect.y + (rect.height - height) / 2);
  pango_cairo_show_layout(cr, pango);
  g_object_unref(pango);
}

}  // namespace

PixelRect ListLayout::ItemRect(int index) const {
  return {field.x, field.y + (index - firstVisible) * itemHeight, field.width, itemHeight};
}

// Gives -1 outside the field, below the last item, and on the partly visible line at the bottom,
// which is painted but does not count in visibleCount.
int ListLayout::ItemAt(int x, int y, int itemCount) const {
  if (!field.Contains(x, y)) return -1;
  const int index = firstVisible + (y - field.y) / itemHeight;
  const int last = std::min(itemCount, firstVisible + visibleCount) - 1;
  return index <= last ? index : -1;
}

ListLayout LayoutList(const ListControl& list, const PixelRect& box, const FontSet& fonts) {
  const ListMetrics& m = kListMetrics;
  ListLayout layout;
  layout.field = {box.x + m.borderWidth, box.y + m.borderWidth,
                  std::max(box.width - 2 * m.borderWidth, 0),
                  std::max(box.height - 2 * m.borderWidth, 0)};
  layout.itemHeight = std::max(fonts.LineHeight() + m.itemExtraHeight, 1);
  // At least one line, even when the field is shorter than an item.
  layout.visibleCount = std::max(layout.field.height / layout.itemHeight, 1);
  // Never below 0, which also keeps the bounds of the clamp in order.
  const int lastFirst = std::max(static_cast<int>(list.items().size()) - layout.visibleCount, 0);
  // Puts the selected item on the last full line once it lies beyond the first page: with 20
  // items, 5 lines and item 7 selected, 7 - 5 + 1 = 3, so items 3 to 7 show. No selection (-1)
  // clamps to 0.
  layout.firstVisible = std::clamp(list.selectedItem() - layout.visibleCount + 1, 0, lastFirst);
  return layout;
}

void PaintList(cairo_t* context, const ListControl& list, const PixelRect& box,
               const FontSet& fonts, bool focused) {
  const ListMetrics& m = kListMetrics;
  const ListLayout layout = LayoutList(list, box, fonts);
  cairo_save(context);
  cairo_rectangle(context, box.x, box.y, box.width, box.height);
  cairo_clip(context);
  PaintSunkenEdge(context, box);
  FillRect(
      context, layout.field,
      SystemColorRgb(list.disabled() ? m.disabledBackgroundSystemColor : m.backgroundSystemColor));
  // Narrows the clip to the field, so that a cut-off last line or long text cannot run over the
  // edge.
  cairo_rectangle(context, layout.field.x, layout.field.y, layout.field.width, layout.field.height);
  cairo_clip(context);
  const int count = static_cast<int>(list.items().size());
  // One line more than fits whole, to fill the remainder at the bottom.
  const int end = std::min(count, layout.firstVisible + layout.visibleCount + 1);
  for (int index = layout.firstVisible; index < end; ++index) {
    PaintItem(context, list, layout, fonts, index);
  }
  // The focus stands on the selected item, or on the first line while
  // nothing is selected (an empty list too).
  if (focused && !list.disabled()) {
    const int at = list.selectedItem() >= 0 ? list.selectedItem() : layout.firstVisible;
    PaintFocusRect(context, layout.ItemRect(at), SystemColorRgb(m.textSystemColor));
  }
  cairo_restore(context);
}

}  // namespace platform
