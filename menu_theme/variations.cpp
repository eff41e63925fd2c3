/*
 * Applies one of eight colour recipes to a menu style. The tones a recipe may name are first
 * computed from the theme's hue into an array, and the recipe then picks its text and part colours
 * from that array by name. Recipes are plain tables whose columns follow the slot and part orders
 * declared above them. Without visual styles, or for a number outside 1 to 8, the default style is
 * applied instead.
 */
#include <array>

#include "menu_theme/menu_theme_variations.h"
#include "menu_theme/visual_styles.h"

namespace menu_theme {
namespace {

// The colours a recipe names: tones of the theme hue, the two warm tones of
// variation 8, and fixed colours.
enum class Tone : std::uint8_t {
  k0,
  k1,
  k2,
  k3,
  k4,
  k5,
  k6,
  k7,
  k8,
  k9,
  kWarmLight,
  kWarmStrong,
  kGray247,
  kWhite,
  kBlack,
  kMenu,
  // Gives the size of the Tones array, so it has to stay last.
  kCount
};

using Tones = std::array<ColorValue, static_cast<std::size_t>(Tone::kCount)>;

ColorValue& At(Tones& tones, Tone tone) {
  return tones[static_cast<std::size_t>(tone)];
}

// Saturation is in percent and value runs to 255. At hue 210 the row {k4, 15, 230} gives (195,
// 212, 230), the lowest channel being 85 percent of 230.
struct HsvRow {
  Tone tone;
  std::uint8_t saturation;
  std::uint8_t value;
};

// Tones 1 to 6, computed for every variation, in this order.
constexpr HsvRow kBaseTones[] = {
    {Tone::k1, 60, 230}, {Tone::k2, 65, 255}, {Tone::k3, 11, 205},
    {Tone::k4, 15, 230}, {Tone::k5, 8, 242},  {Tone::k6, 5, 252},
};
// The further tones of variation 8.
constexpr HsvRow kVariation8Tones[] = {
    {Tone::k7, 43, 232}, {Tone::k8, 37, 247}, {Tone::k9, 13, 255}};

// One part of a recipe: a solid colour, or colour 1 to colour 2 with a
// direction flag (0 left to right, 1 top to bottom).
struct PartFill {
  bool solid;
  Tone color1;
  Tone color2;
  std::uint8_t direction;
};

constexpr PartFill Solid(Tone color) {
  return {true, color, color, 0};
}
constexpr PartFill Gradient(Tone from, Tone to, std::uint8_t direction) {
  return {false, from, to, direction};
}

// The text colours every recipe sets, in this order.
constexpr std::uint8_t kTextSlots[] = {platform::kTextNormal, platform::kTextSelected,
                                       platform::kTextHot};

// The order in which every recipe sets its parts.
constexpr std::uint8_t kPartOrder[] = {
    platform::kPartMenuBar,   platform::kPartHotItem,           platform::kPartSelectedBarItem,
    platform::kPartPopupItem, platform::kPartSelectedPopupItem, platform::kPartCheckColumn,
    platform::kPartItemFrame,
};

// Entries pair by position with kTextSlots and kPartOrder. Reordering either list would give
// colours to the wrong slot or part without a compile error.
struct Recipe {
  Tone text[std::size(kTextSlots)];
  PartFill parts[std::size(kPartOrder)];
};

using enum Tone;
// Variation n is at index n - 1. Tones 7 to 9, the warm tones and kGray247 may appear only in the
// last recipe, since they are computed for variation 8 alone.
constexpr Recipe kRecipes[8] = {
    {{kBlack, kBlack, kBlack},
     {Gradient(k5, k4, 0), Gradient(kWhite, k3, 1), Solid(k5), Solid(kMenu), Solid(k6),
      Gradient(k2, kMenu, 0), Solid(k2)}},
    {{kBlack, kBlack, kBlack},
     {Solid(k4), Solid(k3), Solid(kMenu), Solid(k4), Solid(kMenu), Gradient(k1, k4, 0), Solid(k0)}},
    {{kBlack, kBlack, kBlack},
     {Solid(k3), Gradient(kWhite, k1, 1), Solid(k4), Solid(kMenu), Solid(k4),
      Gradient(k1, kMenu, 0), Solid(k3)}},
    {{kBlack, kWhite, kBlack},
     {Solid(k5), Gradient(kMenu, k3, 1), Solid(k4), Solid(k5), Solid(k4), Solid(kMenu), Solid(k0)}},
    {{kBlack, kWhite, kBlack},
     {Solid(k4), Solid(k5), Solid(k0), Solid(k4), Solid(k0), Solid(k6), Solid(kBlack)}},
    {{kBlack, kWhite, kBlack},
     {Solid(k4), Gradient(kMenu, k2, 1), Solid(k0), Solid(kMenu), Solid(k0), Gradient(k2, kMenu, 0),
      Solid(kBlack)}},
    {{kBlack, kBlack, kBlack},
     {Solid(k4), Solid(k5), Solid(kMenu), Solid(k4), Solid(kMenu), Solid(k5), Solid(k0)}},
    {{kBlack, kBlack, kBlack},
     {Gradient(k8, k9, 0), Gradient(kWarmLight, kWarmStrong, 1), Gradient(k9, k7, 1),
      Solid(kGray247), Solid(kWarmLight), Gradient(k9, k7, 0), Solid(kBlack)}},
};

// Tone 0 is black, not the white of HsvToRgb, for a theme without hue.
Tones BaseTones(Hue hue) {
  Tones tones{};
  // The qualification is needed: after the using enum above, a bare kWhite or kBlack means the
  // tone, not the colour.
  At(tones, Tone::kWhite) = menu_theme::kWhite;
  At(tones, Tone::kBlack) = menu_theme::kBlack;
  At(tones, Tone::kMenu) = kMenuColor;
  At(tones, k0) = hue < 0 ? menu_theme::kBlack : HsvToRgb(hue, 75, 255);
  // For hue -1 these rows come out as greys of the row's value, such as 230 in each channel for
  // tone 1.
  for (const HsvRow& row : kBaseTones)
    At(tones, row.tone) = HsvToRgb(hue, row.saturation, row.value);
  return tones;
}

void AddVariation8Tones(Tones& tones, Hue hue) {
  for (const HsvRow& row : kVariation8Tones) {
    At(tones, row.tone) = HsvToRgb(hue, row.saturation, row.value);
  }
  // The warm tones have fixed hues, so they look the same in every theme. The grey has saturation
  // 0, which makes its hue of no account.
  At(tones, kWarmLight) = HsvToRgb(43, 22, 255);
  At(tones, kWarmStrong) = HsvToRgb(36, 58, 255);
  At(tones, kGray247) = HsvToRgb(0, 0, 247);
}

void ApplyRecipe(MenuThemeVariations& self, VariationNumber number, Tones& tones) {
  // Needs a number from 1 to 8. The caller has turned away the others.
  const Recipe& recipe = kRecipes[number - 1];
  if (number >= 2) self.SetFlatMode(1);
  for (std::size_t i = 0; i < std::size(kTextSlots); ++i) {
    self.SetTextColor(kTextSlots[i], At(tones, recipe.text[i]));
  }
  for (std::size_t i = 0; i < std::size(kPartOrder); ++i) {
    const PartFill& fill = recipe.parts[i];
    if (fill.solid) {
      self.SetPartSolid(kPartOrder[i], At(tones, fill.color1));
    } else {
      self.SetPartColors(kPartOrder[i], At(tones, fill.color1), At(tones, fill.color2),
                         fill.direction, 0);
    }
  }
}

}  // namespace

void MenuThemeVariations::SetVariation(VariationNumber number) {
  // Tested first, so that without visual styles VARIATION keeps its earlier number.
  if (!VisualStylesActive()) {
    ApplyDefaultStyleEntry();
    return;
  }
  // Stored before the range check, so an unknown number is recorded as well.
  VARIATION = number;
  SetFlatMode(1);
  // Read anew at each call, so a changed theme takes effect the next time a variation is set. The
  // value -1 has to survive the cast, because BaseTones tests for a negative hue.
  const Hue hue = static_cast<Hue>(ThemeHue());
  Tones tones = BaseTones(hue);
  if (number < 1 || number > 8) {
    // Colours of an earlier variation that the default style doesn't set stay in place.
    ApplyDefaultStyleEntry();
    return;
  }
  if (number == 8) AddVariation8Tones(tones, hue);
  ApplyRecipe(*this, number, tones);
}

void MenuThemeVariations::ApplyDefaultStyleEntry() {
  ApplyDefaultStyle();
}

}  // namespace menu_theme
