#include "menu_theme/menu_theme_variations.h"
#include "menu_theme/visual_styles.h"

namespace menu_theme {
namespace {

constexpr std::uint8_t kKeepDirection = 1;

// Flat menus and tints running from white toward the active-caption colour,
// darkened toward black in the check and icon column. Each colour is
// computed just before its call, as the caption colour may change between.
void ApplyThemedLook(MenuThemeVariations& self) {
  self.SetFlatMode(1);
  auto tint = [&self](std::uint8_t percent) {
    return self.BlendColor(kWhite, kActiveCaption, percent);
  };
  const ColorValue columnFrom = self.BlendColor(tint(90), kBlack, 10);
  const ColorValue columnTo = self.BlendColor(tint(70), kBlack, 50);
  self.SetPartColors(platform::kPartCheckColumn, columnFrom, columnTo, 0, kKeepDirection);
  const ColorValue selectedFrom = tint(10);
  self.SetPartColors(platform::kPartSelectedPopupItem, selectedFrom, tint(50), 0, 0);
  const ColorValue barFrom = tint(30);
  self.SetPartColors(platform::kPartSelectedBarItem, barFrom, tint(70), 1, 0);
  const ColorValue hotFrom = tint(10);
  self.SetPartColors(platform::kPartHotItem, hotFrom, tint(50), 1, 0);
  const ColorValue frameFrom = tint(50);
  self.SetPartColors(platform::kPartItemFrame, frameFrom, tint(50), 1, 0);
}

// No flat menus, navy selections and the menu colour in the check column.
void ApplyClassicLook(MenuThemeVariations& self) {
  self.SetFlatMode(0);
  self.SetPartColors(platform::kPartCheckColumn, kMenuColor, kMenuColor, 0, kKeepDirection);
  self.SetPartColors(platform::kPartSelectedPopupItem, kNavy, kNavy, 0, 0);
  self.SetPartColors(platform::kPartSelectedBarItem, kNavy, kNavy, 1, 0);
  self.SetPartColors(platform::kPartHotItem, kNavy, kNavy, 1, 0);
  self.SetPartColors(platform::kPartItemFrame, kNavy, kNavy, 1, 0);
}

}  // namespace

void MenuThemeVariations::ApplyDefaultStyle() {
  if (MENUINTERFACE == nullptr) return;
  if (VisualStylesActive()) {
    ApplyThemedLook(*this);
  } else {
    ApplyClassicLook(*this);
  }
}

}  // namespace menu_theme
