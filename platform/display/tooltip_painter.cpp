/*
 * Measures and paints the tooltip of the control that the window look names. LayoutTooltip and
 * PaintTooltip both find that control through TooltipOwner and lay its text out with the same
 * fonts and metrics, so the box that is measured fits the text that is painted. No layout is kept
 * between calls; without a tooltip to show, the rectangle is empty and nothing is painted.
 */
#include <memory>

#include "platform/display/control_metrics.h"
#include "platform/display/fills.h"
#include "platform/display/tooltip.h"

namespace platform {
namespace {

struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Null also when the window has no control of that number or the control's tooltip text is empty,
// so callers need only this one test.
const Control* TooltipOwner(const Window& window, const WindowLook& look) {
  if (look.tooltipControl == 0) return nullptr;
  const Control* control = window.FindControl(look.tooltipControl);
  return control == nullptr || control->attributes().tooltip.empty() ? nullptr : control;
}

}  // namespace

PixelRect LayoutTooltip(const Window& window, const FontSet& fonts, const WindowLook& look) {
  const Control* owner = TooltipOwner(window, look);
  if (owner == nullptr) return {};
  const TooltipMetrics& m = kTooltipMetrics;
  const Layout text(fonts.NewPlainLayout(owner->attributes().tooltip));
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(text.get(), &width, &height);
  return {look.tooltipX, look.tooltipY + m.belowPointer,
          width + 2 * (m.border + m.horizontalPadding),
          height + 2 * (m.border + m.verticalPadding)};
}

void PaintTooltip(cairo_t* context, const Window& window, const FontSet& fonts,
                  const WindowLook& look) {
  const Control* owner = TooltipOwner(window, look);
  if (owner == nullptr) return;
  const TooltipMetrics& m = kTooltipMetrics;
  const PixelRect rect = LayoutTooltip(window, fonts, look);
  cairo_save(context);
  // The whole box is filled in the text colour first; the background then covers all but the outer
  // m.border pixels, which remain as the frame.
  FillRect(context, {0, 0, rect.width, rect.height}, SystemColorRgb(m.textSystemColor));
  FillRect(context, {m.border, m.border, rect.width - 2 * m.border, rect.height - 2 * m.border},
           SystemColorRgb(m.backgroundSystemColor));
  const Layout text(fonts.NewPlainLayout(owner->attributes().tooltip));
  SetSourceColor(context, SystemColorRgb(m.textSystemColor));
  cairo_move_to(context, m.border + m.horizontalPadding, m.border + m.verticalPadding);
  pango_cairo_show_layout(context, text.get());
  cairo_restore(context);
}

}  // namespace platform
