#pragma once

#include "platform/display/display_layer.h"

#include <pango/pangocairo.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/display/button_and_focus_tracker.h"
#include "platform/display/fonts.h"
#include "platform/display/geometry.h"
#include "platform/display/input_key.h"
#include "platform/display/window_geometry.h"
#include "platform/runtime/window.h"

namespace platform {

// The text a text control shows, as Pango lays it out (UTF-8), and the way
// between offsets into it and offsets into the control's own text, in which
// the selection counts. The program's strings are UTF-8 when they are valid
// UTF-8, else ANSI (code page 1252): one character per byte.
class ShownTextField {
 public:
  explicit ShownTextField(const TextControl& control);

  const std::string& shown() const { return shown_; }  // the control's bytes, up to a NUL
  const std::string& utf8() const { return utf8_; }
  std::size_t ToLayout(std::size_t shownIndex) const;
  std::size_t ToShown(std::size_t layoutIndex) const;

 private:
  std::string shown_;
  std::string utf8_;
  bool perByte_ = false;  // converted from ANSI: a character per byte of shown_
};

// The layout of a text control in its box, word-wrapped when it is a
// multi-line one; its top left stands at TextOrigin. For measuring and
// painting alike; kept shaped by the font set between frames, so the
// caller gets a reference (g_object_unref) and must not change it.
PangoLayout* SharedTextFieldLayout(const FontSet& fonts, const TextControl& text,
                                   const PixelRect& box, const ShownTextField& shown);
std::pair<int, int> TextOrigin(const PixelRect& box);

// The mouse and the keyboard on the window's text controls, as on a
// read-only edit field of the desktop: a press places the caret (and takes
// the focus), a drag selects, a double-click selects a word; the arrows,
// Home and End move the caret (Ctrl+Home and Ctrl+End to either end of the
// text), with Shift they extend the selection, Ctrl+A selects everything.
// The selection is the control's own (TextControl::SetSelection).
class TextFieldTracker {
 public:
  TextFieldTracker(const Window& window, const WindowGeometry& geometry);

  // clicks: 1 for a single click, 2 or more for a double-click.
  ControlInput PointerPressed(int x, int y, int clicks);
  ControlInput PointerMoved(int x, int y);
  ControlInput PointerReleased();
  // A key for the focused control, when it is a text control.
  ControlInput Key(const InputKey& key, const KeyModifiers& modifiers);

 private:
  struct Box {
    Equate text = 0;
    PixelRect rect;
  };
  const Box* BoxAt(int x, int y) const;
  const Box* BoxOf(Equate text) const;
  std::size_t IndexAt(const Box& box, int x, int y) const;
  std::size_t KeyTarget(const Box& box, const InputKey& key, const KeyModifiers& modifiers) const;
  // Makes the selection run from anchor to caret; kRepaint when it changed.
  ControlInput Select(TextControl& text, std::size_t anchor, std::size_t caret);
  void FollowSelectionOf(const TextControl& text);

  const Window& window_;
  const FontSet& fonts_;
  std::vector<Box> texts_;  // in layout order
  Equate dragging_ = 0;     // the text a press went down on, until it comes up
  Equate tracked_ = 0;      // the text whose anchor and caret are kept here
  std::size_t anchor_ = 0;  // where the selection started, in bytes of the shown text
  std::size_t caret_ = 0;   // its moving end
};

}  // namespace platform
