#pragma once

// The menu theme class: it attaches to a menu bar, reads the hue of the
// user's theme and gives the menus one of eight colour recipes derived from
// it, or the default style.

#include <cstdint>

#include "menu_theme/color_arithmetic.h"
#include "menu_theme/theme_hue.h"
#include "platform/menu/menu_style.h"
#include "platform/runtime/equate.h"

namespace menu_theme {

using platform::Equate;
using VariationNumber = std::uint8_t;

// A plain record: a new one has every field zero and is attached to no menu
// bar, so every menu operation does nothing until AttachMenu finds the menu
// bar's interface. The style references are borrowed from the platform and
// stay valid while the window holding the menu bar is open.
struct MenuThemeVariations {
  Equate MENUFEQ = 0;
  platform::MenuHost* MENUINTERFACE = nullptr;
  platform::MenuStyleObject* MENUSTYLE = nullptr;
  std::uint8_t VARIATION = 0;  // last variation applied while visual styles were on

  // Menu-style access (menu_theme_variations.cpp). Attach once, after the
  // window holding the menu bar has opened and while it is current.
  void AttachMenu(Equate menuFeq);
  void FetchInterface();
  void SetFlatMode(std::uint8_t flag);
  void SetTextColor(std::uint8_t slot, ColorValue color);
  std::uint8_t PartDirection(std::uint8_t part);
  void SetPartColors(std::uint8_t part, ColorValue color1, ColorValue color2,
                     std::uint8_t direction, std::uint8_t keep);
  void SetPartSolid(std::uint8_t part, ColorValue color);

  // The eight recipes (variations.cpp).
  void SetVariation(VariationNumber number);
  void ApplyDefaultStyleEntry();

  // The look when no recipe applies (default_style.cpp).
  void ApplyDefaultStyle();

  // Colour a moved percent of the way toward b (color_arithmetic.cpp); reads
  // nothing of the record.
  ColorValue BlendColor(ColorValue a, ColorValue b, std::uint8_t percent) const;
};

}  // namespace menu_theme
