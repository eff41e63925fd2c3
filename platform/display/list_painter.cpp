#include "platform/display/list_painter.h"

#include <algorithm>
#include <string>

#include "platform/display/list_metrics.h"
#include "platform/display/palette.h"

namespace platform {
namespace {

Rgb SystemColor(int index) {
  return Resolve(SystemColorValue(index), kColorNotSet);
}

void Fill(cairo_t* cr, const PixelRect& rect, int systemColor) {
  SetSourceColor(cr, SystemColor(systemColor));
  cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(cr);
}

// One ring of the edge: top and left in one colour, bottom and right in
// the other.
void PaintRing(cairo_t* cr, const PixelRect& r, int topLeft, int bottomRight) {
  Fill(cr, {r.x, r.y, r.width, 1}, topLeft);
  Fill(cr, {r.x, r.y, 1, r.height}, topLeft);
  Fill(cr, {r.x, r.y + r.height - 1, r.width, 1}, bottomRight);
  Fill(cr, {r.x + r.width - 1, r.y, 1, r.height}, bottomRight);
}

void PaintSunkenEdge(cairo_t* cr, const PixelRect& box) {
  const ListMetrics& m = kListMetrics;
  PaintRing(cr, box, m.outerTopLeftSystemColor, m.outerBottomRightSystemColor);
  PaintRing(cr, {box.x + 1, box.y + 1, box.width - 2, box.height - 2}, m.innerTopLeftSystemColor,
            m.innerBottomRightSystemColor);
}

void PaintFocusRect(cairo_t* cr, const PixelRect& rect, const Rgb& color) {
  const double dash[] = {1.0, 1.0};
  cairo_save(cr);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 1);
  SetSourceColor(cr, color);
  cairo_rectangle(cr, rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void PaintItem(cairo_t* cr, const Control& list, const ListLayout& layout, const FontSet& fonts,
               int index, bool focused) {
  const ListMetrics& m = kListMetrics;
  const PixelRect rect = layout.ItemRect(index);
  const bool selected = index == list.selectedItem();
  int textColor = list.disabled() ? m.disabledTextSystemColor : m.textSystemColor;
  if (selected && !list.disabled()) {
    Fill(cr, rect, m.selectedBackgroundSystemColor);
    textColor = m.selectedTextSystemColor;
  }
  const std::string& text = list.items()[static_cast<std::size_t>(index)];
  PangoLayout* pango = fonts.CreatePlainLayout(cr, text);
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(pango, &width, &height);
  SetSourceColor(cr, SystemColor(textColor));
  cairo_move_to(cr, rect.x + m.itemIndent, rect.y + (rect.height - height) / 2);
  pango_cairo_show_layout(cr, pango);
  g_object_unref(pango);
  if (selected && focused) PaintFocusRect(cr, rect, SystemColor(m.textSystemColor));
}

}  // namespace

PixelRect ListLayout::ItemRect(int index) const {
  return {field.x, field.y + (index - firstVisible) * itemHeight, field.width, itemHeight};
}

int ListLayout::ItemAt(int x, int y, int itemCount) const {
  if (!field.Contains(x, y)) return -1;
  const int index = firstVisible + (y - field.y) / itemHeight;
  const int last = std::min(itemCount, firstVisible + visibleCount) - 1;
  return index <= last ? index : -1;
}

ListLayout LayoutList(const Control& list, const PixelRect& box, const FontSet& fonts) {
  const ListMetrics& m = kListMetrics;
  ListLayout layout;
  layout.field = {box.x + m.borderWidth, box.y + m.borderWidth,
                  std::max(box.width - 2 * m.borderWidth, 0),
                  std::max(box.height - 2 * m.borderWidth, 0)};
  layout.itemHeight = std::max(fonts.LineHeight() + m.itemExtraHeight, 1);
  layout.visibleCount = std::max(layout.field.height / layout.itemHeight, 1);
  const int lastFirst = std::max(static_cast<int>(list.items().size()) - layout.visibleCount, 0);
  layout.firstVisible = std::clamp(list.selectedItem() - layout.visibleCount + 1, 0, lastFirst);
  return layout;
}

void PaintList(cairo_t* context, const Control& list, const PixelRect& box, const FontSet& fonts,
               bool focused) {
  const ListMetrics& m = kListMetrics;
  const ListLayout layout = LayoutList(list, box, fonts);
  cairo_save(context);
  cairo_rectangle(context, box.x, box.y, box.width, box.height);
  cairo_clip(context);
  PaintSunkenEdge(context, box);
  Fill(context, layout.field,
       list.disabled() ? m.disabledBackgroundSystemColor : m.backgroundSystemColor);
  cairo_rectangle(context, layout.field.x, layout.field.y, layout.field.width, layout.field.height);
  cairo_clip(context);
  const int count = static_cast<int>(list.items().size());
  const int end = std::min(count, layout.firstVisible + layout.visibleCount + 1);
  for (int index = layout.firstVisible; index < end; ++index) {
    PaintItem(context, list, layout, fonts, index, focused);
  }
  cairo_restore(context);
}

}  // namespace platform
