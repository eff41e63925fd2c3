// The menu bar and the popups, painted from the menu bar's style object:
// eight fills (none, a plain colour or a two-colour gradient) and four text
// colours, each -1 standing for the platform's default of its part or slot.

#include <string_view>

#include "platform/display/damage.h"
#include "platform/display/fills.h"
#include "platform/display/icons.h"
#include "platform/display/menu_metrics.h"
#include "platform/display/painters.h"
#include "platform/display/palette.h"
#include "platform/menu/standard_menu_style.h"

namespace platform {
namespace {

constexpr const MenuMetrics& kMetrics = kMenuMetrics;
// The border around a popup: the button-shadow grey, as flat menus draw it.
constexpr ColorValue kPopupBorderColor = os::SystemColorValue(os::SysColor::kButtonShadow);

// The ring of the given width just inside rect, in the present source.
void FillFrame(cairo_t* context, const PixelRect& rect, int width) {
  cairo_save(context);
  cairo_set_fill_rule(context, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
  cairo_rectangle(context, rect.x + width, rect.y + width, rect.width - 2 * width,
                  rect.height - 2 * width);
  cairo_fill(context);
  cairo_restore(context);
}

// A gradient whose first and last rows (or columns) of pixels take the two
// colours exactly: it runs between the centres of the edge pixels.
void SetGradientSource(cairo_t* context, const PixelRect& area, bool topToBottom, const Rgb& from,
                       const Rgb& to) {
  const double x0 = area.x + 0.5;
  const double y0 = area.y + 0.5;
  cairo_pattern_t* pattern =
      topToBottom ? cairo_pattern_create_linear(x0, y0, x0, area.y + area.height - 0.5)
                  : cairo_pattern_create_linear(x0, y0, area.x + area.width - 0.5, y0);
  cairo_pattern_add_color_stop_rgb(pattern, 0, from.red, from.green, from.blue);
  cairo_pattern_add_color_stop_rgb(pattern, 1, to.red, to.green, to.blue);
  cairo_set_source(context, pattern);
  cairo_pattern_destroy(pattern);
}

// Sets the source to the fill of part laid over area; false when the fill
// paints nothing.
bool SetFillSource(cairo_t* context, MenuStyleObject& style, std::int32_t part,
                   const PixelRect& area) {
  MenuFill* fill = style.GetFill(part);
  if (fill == nullptr || fill->Kind() == kFillNone) return false;
  const ColorValue fallback = DefaultPartColor(part, style.FlatMode());
  const Rgb from = Resolve(fill->Color1(), fallback);
  if (fill->Kind() != kFillGradient) {
    SetSourceColor(context, from);
  } else {
    SetGradientSource(context, area, fill->GradientFlag() != 0, from,
                      Resolve(fill->Color2(), fallback));
  }
  return true;
}

void PaintFill(cairo_t* context, MenuStyleObject& style, std::int32_t part, const PixelRect& area) {
  if (SetFillSource(context, style, part, area)) FillRect(context, area);
}

// A hot or selected item: its fill, then the frame over it.
void PaintHighlight(cairo_t* context, MenuStyleObject& style, std::int32_t part,
                    const PixelRect& area) {
  PaintFill(context, style, part, area);
  if (SetFillSource(context, style, kPartItemFrame, area)) {
    FillFrame(context, area, kMetrics.frameWidth);
  }
}

Rgb SlotColor(const MenuStyleObject& style, std::int32_t slot) {
  return Resolve(style.TextColor(slot), DefaultTextColor(slot));
}

// Part 7 serves as a brush (disabled text, separator lines), so only its
// first colour counts; a fill of kind none leaves the platform's grey.
Rgb DisabledColor(MenuStyleObject& style) {
  const ColorValue fallback = DefaultPartColor(kPartDisabled, style.FlatMode());
  const MenuFill* fill = style.GetFill(kPartDisabled);
  if (fill == nullptr || fill->Kind() == kFillNone) return Resolve(fallback, fallback);
  return Resolve(fill->Color1(), fallback);
}

// Draws text at x, centred in the height of row.
void DrawText(cairo_t* context, const FontSet& fonts, std::string_view text, bool mnemonics, int x,
              const PixelRect& row, const Rgb& color) {
  PangoLayout* layout = fonts.SharedMnemonicLayout(text, mnemonics);
  int height = 0;
  pango_layout_get_pixel_size(layout, nullptr, &height);
  cairo_move_to(context, x, row.y + (row.height - height) / 2);
  SetSourceColor(context, color);
  pango_cairo_show_layout(context, layout);
  g_object_unref(layout);
}

// ---- The menu bar ----

// A horizontal gradient spans the group of items, from the bar's left edge
// to the right end of the last item, and the bar beyond it takes the
// gradient's end colour; plain and vertical fills cover the whole bar.
void PaintBarBackground(cairo_t* context, MenuStyleObject& style, const MenuBarGeometry& bar) {
  const MenuFill* fill = style.GetFill(kPartMenuBar);
  if (fill == nullptr || fill->Kind() == kFillNone) return;
  const bool acrossGroup =
      fill->Kind() == kFillGradient && fill->GradientFlag() == 0 && !bar.items.empty();
  if (!acrossGroup) {
    PaintFill(context, style, kPartMenuBar, bar.bar);
    return;
  }
  const PixelRect& last = bar.items.back().rect;
  const int groupRight = last.x + last.width;
  PaintFill(context, style, kPartMenuBar,
            {bar.bar.x, bar.bar.y, groupRight - bar.bar.x, bar.bar.height});
  const int rest = bar.bar.x + bar.bar.width - groupRight;
  if (rest <= 0) return;
  SetSourceColor(context,
                 Resolve(fill->Color2(), DefaultPartColor(kPartMenuBar, style.FlatMode())));
  FillRect(context, {groupRight, bar.bar.y, rest, bar.bar.height});
}

void PaintBarItem(cairo_t* context, const Window& window, const FontSet& fonts,
                  MenuStyleObject& style, const BarItemBox& item, const WindowLook& look) {
  const Control* menu = window.FindControl(item.menu);
  if (menu == nullptr) return;
  const MenuTrackState& menus = look.menus;
  const bool disabled = menu->disabled();
  const bool open = !disabled && menus.AnyOpen() && menus.open.front().menu == item.menu;
  const bool hot = !disabled && !menus.AnyOpen() && menus.hotBarMenu == item.menu;
  Rgb text = SlotColor(style, look.active ? kTextNormal : kTextInactive);
  if (disabled) {
    text = DisabledColor(style);
  } else if (open) {
    PaintHighlight(context, style, kPartSelectedBarItem, item.rect);
    text = SlotColor(style, kTextSelected);
  } else if (hot) {
    PaintHighlight(context, style, kPartHotItem, item.rect);
    text = SlotColor(style, kTextHot);
  }
  DrawText(context, fonts, menu->attributes().text, menus.showMnemonics,
           item.rect.x + kMetrics.barItemPaddingX, item.rect, text);
}

// ---- Popups ----

// The parts of one popup entry as it is painted, in popup coordinates.
struct Entry {
  const Control& control;
  PixelRect rect;
  bool highlighted;
};

// An entry with colours of its own paints them instead of part 1, and
// instead of part 2 and the frame when highlighted.
void PaintEntryBackground(cairo_t* context, MenuStyleObject& style, const Entry& entry) {
  const ControlAttributes& attributes = entry.control.attributes();
  const ColorValue own = entry.highlighted ? attributes.selectedBackground : attributes.background;
  if (own != kColorNotSet) {
    SetSourceColor(context, Resolve(own, DefaultPartColor(kPartPopupItem, style.FlatMode())));
    FillRect(context, entry.rect);
  } else if (entry.highlighted) {
    PaintHighlight(context, style, kPartSelectedPopupItem, entry.rect);
  }
}

Rgb EntryTextColor(MenuStyleObject& style, const Entry& entry, bool active) {
  const ControlAttributes& attributes = entry.control.attributes();
  if (entry.control.disabled()) return DisabledColor(style);
  if (!entry.highlighted) return SlotColor(style, active ? kTextNormal : kTextInactive);
  if (attributes.selectedText != kColorNotSet) {
    return Resolve(attributes.selectedText, DefaultTextColor(kTextSelected));
  }
  return SlotColor(style, kTextSelected);
}

void DrawSeparatorLine(cairo_t* context, MenuStyleObject& style, const PixelRect& rect) {
  const int left = rect.x + kMetrics.TextOffset();
  const int right = rect.x + rect.width - kMetrics.separatorRightInset;
  if (right <= left) return;
  SetSourceColor(context, DisabledColor(style));
  FillRect(context, {left, rect.y + (rect.height - kMetrics.separatorLineWidth) / 2, right - left,
                     kMetrics.separatorLineWidth});
}

void DrawCheckMark(cairo_t* context, const PixelRect& column, const Rgb& color) {
  const double half = kMetrics.checkMarkHalfWidth;
  const double cx = column.x + column.width / 2.0;
  const double cy = column.y + column.height / 2.0;
  cairo_save(context);
  cairo_set_line_width(context, kMetrics.checkMarkStroke);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(context, cx - half, cy);
  cairo_line_to(context, cx - half / 3, cy + half * 2 / 3);
  cairo_line_to(context, cx + half, cy - half * 2 / 3);
  SetSourceColor(context, color);
  cairo_stroke(context);
  cairo_restore(context);
}

// The item's icon centred in the column; a disabled item's icon is its shape
// in the disabled brush. Nothing while the icon is not available.
void DrawIcon(cairo_t* context, const std::string& name, const PixelRect& column, bool disabled,
              const Rgb& disabledColor) {
  cairo_surface_t* icon = IconSurface(name, kMetrics.iconSize);
  if (icon == nullptr) return;
  const int x = column.x + (column.width - kMetrics.iconSize) / 2;
  const int y = column.y + (column.height - kMetrics.iconSize) / 2;
  if (disabled) {
    SetSourceColor(context, disabledColor);
    cairo_mask_surface(context, icon, x, y);
  } else {
    cairo_set_source_surface(context, icon, x, y);
    cairo_paint(context);
  }
}

void DrawSubMenuArrow(cairo_t* context, const PixelRect& rect, const Rgb& color) {
  const double tip = rect.x + rect.width - kMetrics.arrowRightMargin;
  const double cy = rect.y + rect.height / 2.0;
  cairo_move_to(context, tip, cy);
  cairo_line_to(context, tip - kMetrics.arrowWidth, cy - kMetrics.arrowHalfHeight);
  cairo_line_to(context, tip - kMetrics.arrowWidth, cy + kMetrics.arrowHalfHeight);
  cairo_close_path(context);
  SetSourceColor(context, color);
  cairo_fill(context);
}

// A checked check item shows its mark in the column, any other item its
// icon; a sub-menu its arrow at the right.
void PaintItem(cairo_t* context, const FontSet& fonts, MenuStyleObject& style, const Entry& entry,
               const WindowLook& look) {
  const ControlAttributes& attributes = entry.control.attributes();
  const Rgb text = EntryTextColor(style, entry, look.active);
  const PixelRect column{entry.rect.x, entry.rect.y, kMetrics.checkColumnWidth, entry.rect.height};
  const MenuItemControl* item = AsMenuItem(&entry.control);
  if (attributes.checkItem && item != nullptr && item->checked()) {
    DrawCheckMark(context, column, text);
  } else if (!attributes.icon.empty()) {
    DrawIcon(context, attributes.icon, column, entry.control.disabled(), DisabledColor(style));
  }
  DrawText(context, fonts, attributes.text, look.menus.showMnemonics,
           entry.rect.x + kMetrics.TextOffset(), entry.rect, text);
  if (entry.control.kind() == ControlKind::kMenu) DrawSubMenuArrow(context, entry.rect, text);
}

// Part 1 over the popup inside its border, the column of part 4 over the
// same height, then the border.
void PaintPopupFrame(cairo_t* context, MenuStyleObject& style, const PixelRect& outer) {
  const int border = kMetrics.popupBorder;
  const PixelRect inner{border, border, outer.width - 2 * border, outer.height - 2 * border};
  PaintFill(context, style, kPartPopupItem, inner);
  PaintFill(context, style, kPartCheckColumn,
            {inner.x, inner.y, kMetrics.checkColumnWidth, inner.height});
  SetSourceColor(context, Resolve(kPopupBorderColor, kPopupBorderColor));
  FillFrame(context, {0, 0, outer.width, outer.height}, border);
}

}  // namespace

MenuStyleObject* MenuBarStyle(const Window& window) {
  MenuBarControl* bar = window.MenuBar();
  return bar == nullptr ? nullptr : bar->host().GetStyle();
}

void PaintMenuBar(cairo_t* context, const Window& window, const FontSet& fonts,
                  const MenuBarGeometry& bar, const WindowLook& look) {
  MenuStyleObject* style = MenuBarStyle(window);
  if (style == nullptr) return;
  cairo_save(context);
  PaintBarBackground(context, *style, bar);
  for (const BarItemBox& item : bar.items) {
    PaintBarItem(context, window, fonts, *style, item, look);
  }
  cairo_restore(context);
}

void PaintPopup(cairo_t* context, const Window& window, const FontSet& fonts,
                const PopupGeometry& popup, const OpenMenu& state, const WindowLook& look) {
  MenuStyleObject* style = MenuBarStyle(window);
  if (style == nullptr) return;
  cairo_save(context);
  PaintPopupFrame(context, *style, popup.rect);
  for (const PopupItemBox& box : popup.items) {
    const Control* control = window.FindControl(box.item);
    if (control == nullptr) continue;
    // The keyboard reaches disabled items too: drawn selected, their text
    // still in the disabled brush.
    const bool highlighted = state.highlighted == box.item;
    const Entry entry{
        *control,
        {box.rect.x - popup.rect.x, box.rect.y - popup.rect.y, box.rect.width, box.rect.height},
        highlighted};
    // An entry paints inside its own box only.
    if (!MeetsClip(context, entry.rect)) continue;
    PaintEntryBackground(context, *style, entry);
    if (control->kind() == ControlKind::kSeparator) {
      DrawSeparatorLine(context, *style, entry.rect);
    } else {
      PaintItem(context, fonts, *style, entry, look);
    }
  }
  cairo_restore(context);
}

}  // namespace platform
