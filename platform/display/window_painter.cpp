/*
 * Paints a window's client area: the background first, then the controls in the order of the
 * window's list, so a later control covers an earlier one where they overlap. PaintClientArea
 * gathers the context, fonts, look and visual-styles flag in a PaintContext, passes buttons and
 * text controls to the painters here and lists to PaintList. For a button, StateOf takes one
 * snapshot of its state, from which frame, content and focus rectangle are drawn. The button and
 * text painters clip to the control's rectangle and restore the context at the end, so their clip
 * and colours do not reach the next control.
 */
#include <glib.h>

#include <string>

#include "platform/display/button_and_focus_tracker.h"
#include "platform/display/control_metrics.h"
#include "platform/display/damage.h"
#include "platform/display/fills.h"
#include "platform/display/icons.h"
#include "platform/display/list_painter.h"
#include "platform/display/painters.h"
#include "platform/display/palette.h"
#include "platform/display/text_field.h"
#include "platform/runtime/properties.h"

namespace platform {
namespace {

// What a control's painter needs besides the control.
struct PaintContext {
  cairo_t* cr;
  const Window& window;
  const FontSet& fonts;
  const WindowLook& look;
  bool themed;  // visual styles are on
};

// --- Buttons -----------------------------------------------------------

struct ButtonState {
  bool hot = false;
  bool pressed = false;
  bool focused = false;
  bool disabled = false;
  bool defaulted = false;  // drawn as the window's default button
};

// A disabled button reports no other state, even while the look still names it as pressed or the
// window's focus is on it, so the painters never meet a mix of disabled and lit.
ButtonState StateOf(const PaintContext& paint, const Control& button) {
  ButtonState state;
  state.disabled = button.disabled();
  state.focused = !state.disabled && paint.window.focus() == button.feq();
  state.hot = !state.disabled && paint.look.hotControl == button.feq();
  state.pressed = !state.disabled && paint.look.pressedControl == button.feq();
  state.defaulted = !state.disabled && DefaultLookButton(paint.window) == button.feq();
  return state;
}

// The first match wins: a button that is focused, hot and pressed at once takes the pressed
// colours. The default look ranks last here, but PaintThemedFrame still adds its inner ring from
// state.defaulted, whichever colours were chosen.
const ThemedButtonState& ThemedColors(const ButtonState& state) {
  const ThemedButtonMetrics& m = kThemedButtonMetrics;
  if (state.disabled) return m.disabled;
  if (state.pressed) return m.pressed;
  if (state.hot) return m.hot;
  if (state.focused) return m.focused;
  if (state.defaulted) return m.defaulted;
  return m.normal;
}

// A rectangle with rounded corners, its edge on pixel centres so that a
// one-pixel stroke covers whole pixels.
void RoundedPath(cairo_t* cr, const PixelRect& rect, double radius) {
  // With x 10 and width 20 the edge runs from 10.5 to 29.5, so the stroke fills the pixel columns
  // 10 and 29, both inside the rectangle.
  const double left = rect.x + 0.5;
  const double top = rect.y + 0.5;
  const double right = rect.x + rect.width - 0.5;
  const double bottom = rect.y + rect.height - 0.5;
  constexpr double kQuarter = G_PI / 2;
  // Starts without a current point; otherwise cairo_arc would draw a line from the old point to
  // the first corner. The four arcs go clockwise from the top right, and cairo joins each to the
  // one before with a straight side.
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - radius, top + radius, radius, -kQuarter, 0);
  cairo_arc(cr, right - radius, bottom - radius, radius, 0, kQuarter);
  cairo_arc(cr, left + radius, bottom - radius, radius, kQuarter, 2 * kQuarter);
  cairo_arc(cr, left + radius, top + radius, radius, 2 * kQuarter, 3 * kQuarter);
  cairo_close_path(cr);
}

void PaintThemedFrame(cairo_t* cr, const PixelRect& rect, const ButtonState& state, bool withFace) {
  const ThemedButtonState& colors = ThemedColors(state);
  RoundedPath(cr, rect, kThemedButtonMetrics.cornerRadius);
  if (withFace) {
    // The gradient is vertical and in the context's own coordinates, hence the rect.y at both
    // ends; stop 0 is the top edge and stop 1 the bottom edge.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, rect.y, 0, rect.y + rect.height);
    const Rgb& top = colors.faceTop;
    const Rgb& bottom = colors.faceBottom;
    cairo_pattern_add_color_stop_rgb(face, 0, top.red, top.green, top.blue);
    cairo_pattern_add_color_stop_rgb(face, 1, bottom.red, bottom.green, bottom.blue);
    cairo_set_source(cr, face);
    // Keeps the path, which the border stroke below uses again. The fill must come before the
    // stroke, or the face would cover the inner half of the border.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern from cairo_set_source, so this one can
    // go.
    cairo_pattern_destroy(face);
  }
  SetSourceColor(cr, colors.border);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (state.defaulted) {
    // The ring lies one pixel inside the border, and its radius shrinks by the same pixel so that
    // both curves share their corner centres. The line width of 1 set for the border still
    // applies.
    const double radius = kThemedButtonMetrics.cornerRadius - 1;
    RoundedPath(cr, {rect.x + 1, rect.y + 1, rect.width - 2, rect.height - 2}, radius);
    SetSourceColor(cr, kThemedButtonMetrics.defaultInnerRing);
    cairo_stroke(cr);
  }
}

PixelRect Inset(const PixelRect& r, int by) {
  return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by};
}

// The bevel is two nested one-pixel rings. Pressing swaps the roles of the light and dark colours
// between the two sides of each ring, which turns the raised look into a sunken one.
void PaintClassicFrame(cairo_t* cr, const PixelRect& rect, const ButtonState& state,
                       bool withFace) {
  const ClassicButtonMetrics& m = kClassicButtonMetrics;
  if (withFace) FillRect(cr, rect, SystemColorRgb(m.faceSystemColor));
  if (state.defaulted) {
    PaintEdgeRing(cr, rect, SystemColorRgb(m.defaultFrameSystemColor),
                  SystemColorRgb(m.defaultFrameSystemColor));
  }
  // The default frame takes the outermost pixel, so the bevel moves in by one. A default button of
  // 75 by 23 at 0, 0 has its outer ring at 1, 1 with 73 by 21 and its inner ring at 2, 2 with 71
  // by 19.
  const PixelRect outer = state.defaulted ? Inset(rect, 1) : rect;
  const PixelRect inner = Inset(outer, 1);
  if (state.pressed) {  // sunken
    PaintEdgeRing(cr, outer, SystemColorRgb(m.darkShadowSystemColor),
                  SystemColorRgb(m.highlightSystemColor));
    PaintEdgeRing(cr, inner, SystemColorRgb(m.shadowSystemColor),
                  SystemColorRgb(m.lightSystemColor));
  } else {  // raised
    PaintEdgeRing(cr, outer, SystemColorRgb(m.highlightSystemColor),
                  SystemColorRgb(m.darkShadowSystemColor));
    PaintEdgeRing(cr, inner, SystemColorRgb(m.lightSystemColor),
                  SystemColorRgb(m.shadowSystemColor));
  }
}

void PaintFocusRect(cairo_t* cr, const PixelRect& rect, const Rgb& color) {
  // One pixel on, one off, gives a dotted line. The half-pixel offset and the size less one keep
  // the dots on whole pixels along the inside of the rectangle; save and restore keep the dash
  // from later strokes.
  const double dash[] = {1.0, 1.0};
  cairo_save(cr);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 1);
  SetSourceColor(cr, color);
  cairo_rectangle(cr, rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Where a button's icon and text go: side by side, both vertically centred,
// the pair centred in the button or from its left when left-justified.
struct ButtonContent {
  cairo_surface_t* icon = nullptr;
  PangoLayout* text = nullptr;
  int textWidth = 0;
  int textHeight = 0;
};

int ContentLeft(const PixelRect& rect, const ButtonContent& content, bool leftJustified) {
  const ButtonMetrics& m = kButtonMetrics;
  int width = content.textWidth;
  // The gap counts only between an icon and a text, so an icon alone is centred exactly. If the
  // icon were 16, the gap 4 and the text 40 wide, the pair would take 60 and start 20 into a
  // button of 100.
  if (content.icon != nullptr) width += m.iconSize + (content.textWidth > 0 ? m.iconTextGap : 0);
  if (leftJustified) return rect.x + m.leftJustifiedIndent;
  return rect.x + (rect.width - width) / 2;
}

void ShowText(cairo_t* cr, PangoLayout* layout, int x, int y, const Rgb& color) {
  SetSourceColor(cr, color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
}

void PaintButtonText(const PaintContext& paint, const ButtonContent& content, int x, int y,
                     const ButtonState& state) {
  if (!state.disabled) {
    ShowText(paint.cr, content.text, x, y, SystemColorRgb(kButtonMetrics.textSystemColor));
  } else if (paint.themed) {
    ShowText(paint.cr, content.text, x, y, SystemColorRgb(kButtonMetrics.disabledTextSystemColor));
  } else {  // classic: etched, a highlight copy below and right of the shadow
    const ClassicButtonMetrics& m = kClassicButtonMetrics;
    // The highlight copy has to be painted first: the shadow text then covers it, except at the
    // offset edge that makes the text look etched.
    ShowText(paint.cr, content.text, x + m.embossOffset, y + m.embossOffset,
             SystemColorRgb(m.highlightSystemColor));
    ShowText(paint.cr, content.text, x, y, SystemColorRgb(m.shadowSystemColor));
  }
}

void PaintButtonContent(const PaintContext& paint, const Control& button, const PixelRect& rect,
                        const ButtonState& state) {
  const ButtonMetrics& m = kButtonMetrics;
  ButtonContent content;
  if (!button.attributes().icon.empty()) {
    content.icon = IconSurface(button.attributes().icon, m.iconSize);
  }
  content.text =
      paint.fonts.SharedMnemonicLayout(button.attributes().text, paint.look.menus.showMnemonics);
  // The measured size must be there before ContentLeft and textY use it. The layout's reference is
  // held until the text is painted and is dropped at the end of this method.
  pango_layout_get_pixel_size(content.text, &content.textWidth, &content.textHeight);

  // Only the classic look moves a pressed button's content; icon and text take the same shift,
  // across and down, so they stay aligned with each other.
  const int shift = !paint.themed && state.pressed ? m.pressedShift : 0;
  int x = ContentLeft(rect, content, button.attributes().leftJustified) + shift;
  if (content.icon != nullptr) {
    const int iconY = rect.y + (rect.height - m.iconSize) / 2 + shift;
    cairo_set_source_surface(paint.cr, content.icon, x, iconY);
    // cairo_paint covers the whole clip, but outside the icon's surface the source is transparent,
    // so only the icon's own area changes. The alpha fades the icon of a disabled button.
    cairo_paint_with_alpha(paint.cr, state.disabled ? m.disabledIconAlpha : 1.0);
    x += m.iconSize + m.iconTextGap;
  }
  const int textY = rect.y + (rect.height - content.textHeight) / 2 + shift;
  PaintButtonText(paint, content, x, textY, state);
  g_object_unref(content.text);
}

void PaintButton(const PaintContext& paint, const Control& button, const PixelRect& rect) {
  const ButtonState state = StateOf(paint, button);
  const ControlAttributes& attributes = button.attributes();
  // A flat button shows its frame only under the mouse or while pressed; a
  // transparent one leaves its face unpainted until then.
  const bool lit = state.hot || state.pressed;
  const bool withFrame = !attributes.flat || lit;
  const bool withFace = !attributes.transparent || lit;

  // The clip cuts off an icon or a text larger than the button. The restore at the end also takes
  // back the line width and source that the frame painters set.
  cairo_save(paint.cr);
  cairo_rectangle(paint.cr, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(paint.cr);
  if (withFrame && paint.themed) PaintThemedFrame(paint.cr, rect, state, withFace);
  if (withFrame && !paint.themed) PaintClassicFrame(paint.cr, rect, state, withFace);
  PaintButtonContent(paint, button, rect, state);
  if (state.focused) {
    const int inset =
        paint.themed ? kThemedButtonMetrics.focusInset : kClassicButtonMetrics.focusInset;
    PaintFocusRect(paint.cr, Inset(rect, inset), SystemColorRgb(kButtonMetrics.textSystemColor));
  }
  cairo_restore(paint.cr);
}

// --- Text controls -----------------------------------------------------

// The selection of a focused text control, in the shown colours: Pango
// paints the background behind the selected characters and their text.
void AddSelectionColors(PangoLayout* layout, std::size_t start, std::size_t end) {
  const TextSelectionMetrics& m = kTextSelectionMetrics;
  // Pango takes 16-bit channels: 1.0 becomes 65535, and 0.5 becomes 32768 after rounding.
  const auto channel = [](double value) { return static_cast<guint16>(value * 65535.0 + 0.5); };
  const Rgb background = SystemColorRgb(m.backgroundSystemColor);
  const Rgb text = SystemColorRgb(m.textSystemColor);
  PangoAttrList* attributes = pango_attr_list_new();
  PangoAttribute* attributesInOrder[] = {
      pango_attr_background_new(channel(background.red), channel(background.green),
                                channel(background.blue)),
      pango_attr_foreground_new(channel(text.red), channel(text.green), channel(text.blue))};
  for (PangoAttribute* attribute : attributesInOrder) {
    // Both attributes cover the bytes from start up to, but not including, end, counted in the
    // layout's text. Inserting an attribute hands it to the list, so it is not freed here.
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(attributes, attribute);
  }
  pango_layout_set_attributes(layout, attributes);
  // The layout keeps its own reference to the list; this drops the one from its creation.
  pango_attr_list_unref(attributes);
}

// The caret of a focused text control with nothing selected.
void PaintCaret(cairo_t* cr, PangoLayout* layout, std::size_t index, int x, int y,
                const Rgb& color) {
  // The position comes in Pango units relative to the layout, so it is rounded to pixels and then
  // moved by the text's origin. The index is a byte offset into the layout's text.
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout, static_cast<int>(index), &strong, nullptr);
  FillRect(cr,
           {x + PANGO_PIXELS(strong.x), y + PANGO_PIXELS(strong.y),
            kTextSelectionMetrics.caretWidth, PANGO_PIXELS(strong.height)},
           color);
}

void PaintText(const PaintContext& paint, const TextControl& text, const PixelRect& rect) {
  const TextControlMetrics& m = kTextControlMetrics;
  const ControlAttributes& attributes = text.attributes();
  cairo_save(paint.cr);
  cairo_rectangle(paint.cr, rect.x, rect.y, rect.width, rect.height);
  cairo_clip(paint.cr);
  if (!attributes.transparent) {
    FillRect(paint.cr, rect,
             SystemColorRgb(attributes.readOnly ? m.readOnlyBackgroundSystemColor
                                                : m.editableBackgroundSystemColor));
  }
  const ShownTextField shown(text);
  PangoLayout* layout = SharedTextFieldLayout(paint.fonts, text, rect, shown);
  // An inactive window's controls have no keyboard focus: the selection hides.
  const bool focused =
      paint.look.active && paint.window.focus() == text.feq() && !attributes.disabled;
  const TextControl::Selection& selection = text.selection();
  // The selection counts in the control's own text, while the layout holds the text as shown; both
  // ends have to be converted before Pango may use them.
  const std::size_t start = shown.ToLayout(selection.start);
  const std::size_t end = shown.ToLayout(selection.end);
  if (focused && start < end) {
    // The kept layout stays as it is; the selection's colours go on a copy.
    PangoLayout* selected = pango_layout_copy(layout);
    // The copy replaces the shared layout in the variable, so the reference to the shared one is
    // dropped here. The g_object_unref at the end then releases whichever of the two was painted.
    g_object_unref(layout);
    layout = selected;
    AddSelectionColors(layout, start, end);
  }
  const Rgb color =
      SystemColorRgb(attributes.disabled ? m.disabledTextSystemColor : m.textSystemColor);
  const auto [x, y] = TextOrigin(rect);
  ShowText(paint.cr, layout, x, y, color);
  // Selection colours and caret exclude each other: this test is the reverse of the one above. The
  // caret stands at the selection's end and is painted after the text, so that it lies on top.
  if (focused && start >= end) PaintCaret(paint.cr, layout, end, x, y, color);
  g_object_unref(layout);
  cairo_restore(paint.cr);
}

}  // namespace

void PaintClientArea(cairo_t* context, const Window& window, const FontSet& fonts,
                     const WindowGeometry& geometry, const WindowLook& look) {
  // The theme property is read once for each call, so the buttons of one painting share one look.
  // Any value other than "1" gives the classic look.
  const PaintContext paint{context, window, fonts, look,
                           GetProperty(PropertyTarget::kSystem, 0, kPropThemeActive) == "1"};
  // With a menu bar of 20 and a content height of 320, the client area starts at y 20 and is 300
  // high; the menu bar's strip is left untouched.
  const PixelRect client{0, geometry.menuBarHeight, geometry.width,
                         geometry.height - geometry.menuBarHeight};
  FillRect(context, client,
           Resolve(window.attributes().background,
                   os::SystemColorValue(kWindowMetrics.backgroundSystemColor)));
  for (const auto& control : window.controls()) {
    const PixelRect rect = geometry.FromDialogUnits(control->attributes().rect);
    // Every control paints inside its own rectangle only.
    if (!MeetsClip(context, rect)) continue;
    if (control->kind() == ControlKind::kButton) PaintButton(paint, *control, rect);
    if (const TextControl* text = AsText(control.get())) PaintText(paint, *text, rect);
    // An inactive window's controls have no keyboard focus to show.
    if (const ListControl* list = AsList(control.get()))
      PaintList(context, *list, rect, fonts, look.active && window.focus() == list->feq());
  }
}

}  // namespace platform
