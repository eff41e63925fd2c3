#pragma once

#include "platform/display/display_layer.h"

#include <pango/pangocairo.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/runtime/display.h"

namespace platform {

// The blanks of the desktop's text: where word wrap may break a line and
// where a double-click's word ends.
bool IsTextBlank(char c);

// The font of a window: the family asked for by name, with Roboto as the
// named fallback and then sans-serif, laid out at 96 dots per inch whatever
// the screen reports. Shared by every painter and every measurement.
class FontSet {
 public:
  FontSet(std::string_view family, int points);
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  const PangoFontDescription* description() const { return description_; }
  // Dialog base units of the font actually used: a quarter of the average
  // width of "A" to "Z" and "a" to "z" (x), an eighth of its height (y), each
  // times four and eight respectively, as Windows reports them.
  DialogBaseUnits BaseUnits() const { return baseUnits_; }
  // The height of one line of text in pixels.
  int LineHeight() const { return lineHeight_; }

  // The font set's shared layout of text that carries '&' mnemonics
  // ("&File"; "&&" is a plain '&'), with the mnemonic underlined when
  // showMnemonic is set, for measuring and for painting on any unscaled
  // cairo context. The font set keeps each one, shaped, for the next paint of
  // the same text: the caller gets a reference of its own (g_object_unref)
  // and must not change the layout.
  PangoLayout* SharedMnemonicLayout(std::string_view text, bool showMnemonic) const;
  // A new layout of text shown as it is, without mnemonics (UTF-8), for
  // measuring and painting alike. The caller owns it (g_object_unref) and
  // may change it.
  PangoLayout* NewPlainLayout(std::string_view text) const;
  // The font set's shared layout of text shown as it is, word-wrapped at
  // wrapWidth pixels (0: one line) as the desktop wraps, only at blanks, kept shaped for the next
  // paint of the same text under the rules of SharedMnemonicLayout: the caller gets a reference and
  // must not change it (pango_layout_copy gives one to change).
  PangoLayout* SharedPlainLayout(std::string_view text, int wrapWidth) const;
  // The logical width and height of such a text in pixels.
  int TextWidth(std::string_view text) const;

 private:
  // A new layout in the font.
  PangoLayout* NewLayout() const;
  PangoLayout* NewMnemonicLayout(std::string_view text, bool showMnemonic) const;

  PangoFontDescription* description_ = nullptr;
  PangoContext* measuringContext_ = nullptr;
  DialogBaseUnits baseUnits_;
  int lineHeight_ = 0;
  // Shaping is most of the cost of painting text; menus and buttons paint
  // the same few texts in every frame.
  mutable std::mutex layoutsMutex_;
  mutable std::map<std::pair<std::string, bool>, PangoLayout*> layouts_;
  mutable std::map<std::pair<std::string, int>, PangoLayout*> plainLayouts_;
};

// The font set of a window's font, made once per family and size.
const FontSet& FontsOf(std::string_view family, int points);

}  // namespace platform
