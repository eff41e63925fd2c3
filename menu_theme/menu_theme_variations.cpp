#include "menu_theme/menu_theme_variations.h"

#include "platform/runtime/interface_table.h"
#include "platform/runtime/properties.h"

namespace menu_theme {

void MenuThemeVariations::AttachMenu(Equate menuFeq) {
  MENUFEQ = menuFeq;
  FetchInterface();
}

// The interface is fetched once: a later attach to another menu bar changes
// MENUFEQ alone.
void MenuThemeVariations::FetchInterface() {
  if (MENUFEQ == 0 || MENUINTERFACE != nullptr) return;
  MENUINTERFACE = platform::MenuHostFromInterface(platform::GetProperty(
      platform::PropertyTarget::kCurrentWindow, MENUFEQ, platform::kPropInterface));
  if (MENUINTERFACE == nullptr) return;
  MENUSTYLE = MENUINTERFACE->GetStyle();
}

void MenuThemeVariations::SetFlatMode(std::uint8_t flag) {
  if (MENUINTERFACE == nullptr) return;
  MENUSTYLE->SetFlatMode(flag == 1 ? 1 : 0);
}

void MenuThemeVariations::SetTextColor(std::uint8_t slot, ColorValue color) {
  if (MENUINTERFACE == nullptr) return;
  MENUSTYLE->SetTextColor(slot, color);
  MENUSTYLE->NotifyChanged();
}

std::uint8_t MenuThemeVariations::PartDirection(std::uint8_t part) {
  if (MENUINTERFACE == nullptr) return 0;
  platform::MenuFill* fill = MENUSTYLE->GetFill(part);
  if (fill == nullptr || fill->Kind() != platform::kFillGradient) return 0;
  return fill->GradientFlag();
}

// With keep set the part keeps the direction of its present gradient (0 when
// it is not a gradient yet) and the direction given is ignored.
void MenuThemeVariations::SetPartColors(std::uint8_t part, ColorValue color1, ColorValue color2,
                                        std::uint8_t direction, std::uint8_t keep) {
  if (MENUINTERFACE == nullptr) return;
  platform::MenuFill* fill = MENUSTYLE->GetFill(part);
  if (fill == nullptr) return;
  const std::uint8_t flag = keep != 0 ? PartDirection(part) : direction;
  fill->SetGradient(color1, color2, flag);
  MENUSTYLE->NotifyChanged();
}

void MenuThemeVariations::SetPartSolid(std::uint8_t part, ColorValue color) {
  SetPartColors(part, color, color, 0, 0);
}

}  // namespace menu_theme
