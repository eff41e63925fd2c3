/*
 * Turns pointer and key input on a window's text controls into a caret and a selection, using
 * Pango layouts to find positions. Two kinds of offset are in play: selection, anchor and caret
 * count bytes of the shown text, while Pango counts bytes of its UTF-8 form, and ShownTextField
 * converts between them. Each event finds a box, computes a target offset and hands it to Select,
 * which writes the control's selection. The control receives only ordered ends, so the tracker
 * remembers which end moves, and a drag step or key first checks that memory against the control.
 */
#include "platform/display/text_field.h"

#include <glib.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "platform/display/control_metrics.h"

namespace platform {
namespace {

// perByte tells the caller which offset mapping holds. False means the text came back unchanged
// and offsets agree; true means each byte was read as one character, so the single byte 0xE9
// becomes the two bytes 0xC3 0xA9.
std::string ToUtf8(const std::string& shown, bool& perByte) {
  perByte = false;
  // With an explicit length, GLib counts a NUL as invalid, so the text must already be cut at its
  // first NUL or valid UTF-8 would be read as ANSI.
  if (g_utf8_validate(shown.data(), static_cast<gssize>(shown.size()), nullptr)) return shown;
  perByte = true;
  // Five bytes of code page 1252 stand for no character; ISO 8859-1 reads
  // every byte, so that each one still shows as one character.
  for (const char* codePage : {"WINDOWS-1252", "ISO-8859-1"}) {
    gsize written = 0;
    char* converted = g_convert(shown.data(), static_cast<gssize>(shown.size()), "UTF-8", codePage,
                                nullptr, &written, nullptr);
    if (converted == nullptr) continue;
    std::string result(converted, written);
    g_free(converted);
    return result;
  }
  return {};
}

// The run of blanks or of other characters around index, as the desktop's
// edit fields find a word for a double-click.
std::pair<std::size_t, std::size_t> WordAround(const std::string& text, std::size_t index) {
  if (text.empty()) return {0, 0};
  // An index at the end of the text is pulled back to the last byte, so the last run is chosen: in
  // "ab cd", index 5 becomes 4 and gives 3 to 5.
  index = std::min(index, text.size() - 1);
  const bool blank = IsTextBlank(text[index]);
  std::size_t start = index;
  while (start > 0 && IsTextBlank(text[start - 1]) == blank) --start;
  std::size_t end = index;
  while (end < text.size() && IsTextBlank(text[end]) == blank) ++end;
  return {start, end};
}

// Drops the caller's one reference; the font set may still hold the same layout.
struct LayoutDeleter {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using Layout = std::unique_ptr<PangoLayout, LayoutDeleter>;

// The layout index after moving one character left (-1) or right (1).
std::size_t StepCharacter(const std::string& utf8, std::size_t index, int direction) {
  const char* begin = utf8.data();
  if (direction < 0) {
    // GLib returns null when nothing precedes index, so a step left from 0 stays at 0.
    const char* previous = g_utf8_find_prev_char(begin, begin + index);
    return previous == nullptr ? 0 : static_cast<std::size_t>(previous - begin);
  }
  // At the end, g_utf8_next_char would step over the terminator and out of the string.
  if (index >= utf8.size()) return utf8.size();
  return static_cast<std::size_t>(g_utf8_next_char(begin + index) - begin);
}

// The layout index at the start or the end of the line holding index, or
// on the line above (-1) or below (1) at the same distance from the left.
std::size_t LineTarget(PangoLayout* layout, const std::string& utf8, std::size_t index,
                       InputKey::Code code) {
  int line = 0;
  int x = 0;
  // x comes back in Pango units and goes into the target line's lookup as it is, so no scaling
  // belongs here.
  pango_layout_index_to_line_x(layout, static_cast<int>(index), FALSE, &line, &x);
  PangoLayoutLine* current = pango_layout_get_line_readonly(layout, line);
  if (current == nullptr) return index;
  const auto start = static_cast<std::size_t>(current->start_index);
  if (code == InputKey::Code::kHome) return start;
  if (code == InputKey::Code::kEnd) return start + static_cast<std::size_t>(current->length);
  const int other = line + (code == InputKey::Code::kUp ? -1 : 1);
  PangoLayoutLine* target = pango_layout_get_line_readonly(layout, other);
  // Up on the first line asks for line -1 and Down on the last finds no line; both leave the caret
  // where it is.
  if (other < 0 || target == nullptr) return index;
  int found = 0;
  int trailing = 0;
  pango_layout_line_x_to_index(target, x, &found, &trailing);
  auto result = static_cast<std::size_t>(found);
  // trailing is zero at a character's leading edge, else the number of characters to pass to reach
  // the far edge. In "abc", the right half of b gives found 1 and trailing 1, hence offset 2.
  for (; trailing > 0; --trailing) result = StepCharacter(utf8, result, 1);
  return result;
}

}  // namespace

ShownTextField::ShownTextField(const TextControl& control) : shown_(control.ShownText()) {
  // Without a NUL, find returns npos, and erase would throw on it; the minimum turns it into
  // size(), which erases nothing.
  shown_.erase(std::min(shown_.find('\0'), shown_.size()));
  utf8_ = ToUtf8(shown_, perByte_);
}

// For per-byte text the shown offset is also a character count. The bytes 0xE9 0x21 take three
// bytes in UTF-8, so shown offset 1 maps to layout offset 2.
std::size_t ShownTextField::ToLayout(std::size_t shownIndex) const {
  shownIndex = std::min(shownIndex, shown_.size());
  if (!perByte_) return shownIndex;
  const char* at = g_utf8_offset_to_pointer(utf8_.data(), static_cast<glong>(shownIndex));
  return static_cast<std::size_t>(at - utf8_.data());
}

// The inverse of ToLayout: counting the characters before layout offset 2 in that example gives
// shown offset 1.
std::size_t ShownTextField::ToShown(std::size_t layoutIndex) const {
  layoutIndex = std::min(layoutIndex, utf8_.size());
  if (!perByte_) return layoutIndex;
  const glong characters = g_utf8_pointer_to_offset(utf8_.data(), utf8_.data() + layoutIndex);
  return std::min(static_cast<std::size_t>(characters), shown_.size());
}

std::pair<int, int> TextOrigin(const PixelRect& box) {
  return {box.x + kTextControlMetrics.horizontalMargin, box.y};
}

PangoLayout* SharedTextFieldLayout(const FontSet& fonts, const TextControl& text,
                                   const PixelRect& box, const ShownTextField& shown) {
  // Zero is the width passed for a single-line control, so a multi-line box narrower than its two
  // margins gets 1 instead of zero or a negative width.
  const int wrapWidth = text.attributes().multiline
                            ? std::max(box.width - 2 * kTextControlMetrics.horizontalMargin, 1)
                            : 0;
  return fonts.SharedPlainLayout(shown.utf8(), wrapWidth);
}

// Pixel boxes are computed once, here, so a later change to a control's rect does not reach them.
// The window and its fonts are held by reference and must outlive the tracker.
TextFieldTracker::TextFieldTracker(const Window& window, const WindowGeometry& geometry)
    : window_(window), fonts_(FontsOf(window)) {
  for (const auto& control : window.controls()) {
    if (control->kind() != ControlKind::kText) continue;
    texts_.push_back({control->feq(), geometry.FromDialogUnits(control->attributes().rect)});
  }
}

// Where boxes overlap, the first in layout order wins. The pointer stays good because texts_ is
// filled only in the constructor.
const TextFieldTracker::Box* TextFieldTracker::BoxAt(int x, int y) const {
  const auto found = std::find_if(texts_.begin(), texts_.end(),
                                  [x, y](const Box& box) { return box.rect.Contains(x, y); });
  return found == texts_.end() ? nullptr : &*found;
}

const TextFieldTracker::Box* TextFieldTracker::BoxOf(Equate text) const {
  const auto found = std::find_if(texts_.begin(), texts_.end(),
                                  [text](const Box& box) { return box.text == text; });
  return found == texts_.end() ? nullptr : &*found;
}

// The control must exist, which callers check first. A point outside the text gives the closest
// position, so a drag may leave the box.
std::size_t TextFieldTracker::IndexAt(const Box& box, int x, int y) const {
  const ShownTextField shown(*window_.FindText(box.text));
  const Layout layout(SharedTextFieldLayout(fonts_, *window_.FindText(box.text), box.rect, shown));
  const auto [originX, originY] = TextOrigin(box.rect);
  int index = 0;
  int trailing = 0;
  pango_layout_xy_to_index(layout.get(), (x - originX) * PANGO_SCALE, (y - originY) * PANGO_SCALE,
                           &index, &trailing);
  auto result = static_cast<std::size_t>(index);
  for (; trailing > 0; --trailing) result = StepCharacter(shown.utf8(), result, 1);
  return shown.ToShown(result);
}

// Keeps anchor and caret while they still describe the control's selection, in either direction:
// anchor 7 and caret 3 match 3 to 7. Otherwise the selection was set elsewhere, and its start
// becomes the anchor and its end the caret.
void TextFieldTracker::FollowSelectionOf(const TextControl& text) {
  const TextControl::Selection& selection = text.selection();
  const bool same = tracked_ == text.feq() && selection.start == std::min(anchor_, caret_) &&
                    selection.end == std::max(anchor_, caret_);
  if (same) return;
  tracked_ = text.feq();
  anchor_ = selection.start;
  caret_ = std::max(selection.start, selection.end);
}

ControlInput TextFieldTracker::Select(TextControl& text, std::size_t anchor, std::size_t caret) {
  tracked_ = text.feq();
  anchor_ = anchor;
  caret_ = caret;
  // Copied by value, so the old ends are still there to compare after SetSelection.
  const TextControl::Selection before = text.selection();
  text.SetSelection({std::min(anchor, caret), std::max(anchor, caret)});
  const bool changed = before.start != text.selection().start || before.end != text.selection().end;
  return changed ? ControlInput{ControlInput::Kind::kRepaint} : ControlInput{};
}

ControlInput TextFieldTracker::PointerPressed(int x, int y, int clicks) {
  const Box* box = BoxAt(x, y);
  TextControl* text = box == nullptr ? nullptr : window_.FindText(box->text);
  if (text == nullptr || text->disabled()) return {};
  dragging_ = box->text;
  const std::size_t index = IndexAt(*box, x, y);
  ControlInput shown;
  if (clicks >= 2) {
    const auto [start, end] = WordAround(ShownTextField(*text).shown(), index);
    shown = Select(*text, start, end);
  } else {
    shown = Select(*text, index, index);
  }
  // The selection is already set at this point; an unfocused control answers with the focus
  // request in place of the repaint.
  if (window_.focus() != box->text) return {ControlInput::Kind::kFocus, box->text};
  return shown;
}

ControlInput TextFieldTracker::PointerMoved(int x, int y) {
  // Looked up by the pressed control and not by the pointer's position, so the drag goes on
  // outside the box.
  const Box* box = BoxOf(dragging_);
  TextControl* text = box == nullptr ? nullptr : window_.FindText(dragging_);
  if (text == nullptr) return {};
  FollowSelectionOf(*text);
  return Select(*text, anchor_, IndexAt(*box, x, y));
}

ControlInput TextFieldTracker::PointerReleased() {
  // PointerMoved finds its box through dragging_, so clearing it ends the drag as long as no text
  // control has equate 0.
  dragging_ = 0;
  return {};
}

// Only computes the new caret offset, in shown bytes, and changes nothing. It reads anchor_ and
// caret_, so FollowSelectionOf has to run first.
std::size_t TextFieldTracker::KeyTarget(const Box& box, const InputKey& key,
                                        const KeyModifiers& modifiers) const {
  using Code = InputKey::Code;
  const TextControl& text = *window_.FindText(box.text);
  const ShownTextField shown(text);
  if (modifiers.control && key.code == Code::kHome) return 0;
  if (modifiers.control && key.code == Code::kEnd) return shown.shown().size();
  // Without Shift, Left and Right first drop the selection at its edge.
  const bool collapse = !modifiers.shift && !text.selection().empty();
  // With anchor 6 and caret 2, Left gives 2 and Right gives 6, whichever end was moving.
  if (collapse && key.code == Code::kLeft) return std::min(anchor_, caret_);
  if (collapse && key.code == Code::kRight) return std::max(anchor_, caret_);
  const std::size_t caret = shown.ToLayout(caret_);
  if (key.code == Code::kLeft || key.code == Code::kRight) {
    return shown.ToShown(StepCharacter(shown.utf8(), caret, key.code == Code::kLeft ? -1 : 1));
  }
  const Layout layout(SharedTextFieldLayout(fonts_, text, box.rect, shown));
  return shown.ToShown(LineTarget(layout.get(), shown.utf8(), caret, key.code));
}

ControlInput TextFieldTracker::Key(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  const Box* box = BoxOf(window_.focus());
  TextControl* text = box == nullptr ? nullptr : window_.FindText(box->text);
  if (text == nullptr || text->disabled() || modifiers.alt) return {};
  FollowSelectionOf(*text);
  // Setting bit 0x20 folds 'A' (0x41) onto 'a' (0x61), so Caps Lock or Shift makes no difference.
  if (key.code == Code::kCharacter && modifiers.control && (key.character | 0x20) == 'a') {
    Select(*text, 0, ShownTextField(*text).shown().size());
    return {ControlInput::Kind::kRepaint};
  }
  switch (key.code) {
    case Code::kLeft:
    case Code::kRight:
    case Code::kUp:
    case Code::kDown:
    case Code::kHome:
    case Code::kEnd: {
      const std::size_t caret = KeyTarget(*box, key, modifiers);
      // With Shift the anchor stays: anchor 2 and caret 5 in plain ASCII text become 2 to 6 on
      // Right. Without it both ends land on the new caret, which leaves an empty selection.
      Select(*text, modifiers.shift ? anchor_ : caret, caret);
      // The key is the field's even when nothing moved: it never reaches a button.
      return {ControlInput::Kind::kRepaint};
    }
    default:
      return {};
  }
}

}  // namespace platform
