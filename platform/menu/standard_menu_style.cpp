/*
 * Implements the default menu style: fills and text colours kept in arrays, where number n sits at
 * index n - 1. The constructor gives the fills their platform defaults, and each fill remembers
 * whether it still holds one. SetFlatMode uses that mark to recolour only highlights the program
 * has not replaced. The setters store without repainting; a caller makes its changes first and
 * then calls NotifyChanged, which runs the refresh callback.
 */
#include "platform/menu/standard_menu_style.h"

#include <utility>

#include "platform/os/system_colors.h"

namespace platform {
namespace {

using os::SysColor;
using os::SystemColorValue;

bool IsHighlightPart(std::int32_t part) {
  return part == kPartSelectedPopupItem || part == kPartHotItem || part == kPartSelectedBarItem;
}

}  // namespace

void StandardMenuFill::SetGradient(ColorValue color1, ColorValue color2, std::uint32_t flag) {
  kind_ = kFillGradient;
  color1_ = color1;
  color2_ = color2;
  flag_ = static_cast<std::uint8_t>(flag & 0xFFu);
  // From here on a change of flat mode leaves this fill alone. The mask above turns a flag of
  // 0x100 into 0, which means left to right.
  holdsDefault_ = false;
}

std::uint8_t StandardMenuFill::GradientFlag() const {
  return kind_ == kFillGradient ? flag_ : std::uint8_t{0};
}

void StandardMenuFill::SetDefaultNone() {
  kind_ = kFillNone;
  color1_ = color2_ = 0;
  flag_ = 0;
  holdsDefault_ = true;
}

void StandardMenuFill::SetDefaultColor(ColorValue color) {
  kind_ = kFillColor;
  color1_ = color2_ = color;
  flag_ = 0;
  holdsDefault_ = true;
}

StandardMenuStyle::StandardMenuStyle(std::function<void()> refresh) : refresh_(std::move(refresh)) {
  textColors_.fill(kColorNotSet);
  for (std::int32_t part = 1; part <= kMenuPartCount; ++part) {
    StandardMenuFill& fill = fills_[static_cast<std::size_t>(part - 1)];
    if (part == kPartCheckColumn) {
      fill.SetDefaultNone();
    } else {
      fill.SetDefaultColor(DefaultPartColor(part, flatMode_));
    }
  }
}

void StandardMenuStyle::NotifyChanged() {
  ++changeCount_;
  // The change is counted even when no callback was given.
  if (refresh_) refresh_();
}

// The pointer leads into the style's own array, so it is valid only while the style lives, and the
// caller must not delete it.
MenuFill* StandardMenuStyle::GetFill(std::int32_t part) {
  if (part < 1 || part > kMenuPartCount) return nullptr;
  return &fills_[static_cast<std::size_t>(part - 1)];
}

void StandardMenuStyle::SetTextColor(std::int32_t slot, ColorValue color) {
  if (slot < 1 || slot > kTextColorSlotCount) return;
  textColors_[static_cast<std::size_t>(slot - 1)] = color;
}

ColorValue StandardMenuStyle::TextColor(std::int32_t slot) const {
  if (slot < 1 || slot > kTextColorSlotCount) return kColorNotSet;
  return textColors_[static_cast<std::size_t>(slot - 1)];
}

void StandardMenuStyle::SetFlatMode(std::int32_t mode) {
  // Any mode but 1 counts as 0, so going from 0 to 2 changes nothing and returns early.
  const std::int32_t newMode = mode == 1 ? 1 : 0;
  if (newMode == flatMode_) return;
  flatMode_ = newMode;
  ApplyDefaultHighlight();
}

// Moves the highlight of the parts that still hold the platform's default to
// the colour of the mode now in effect.
void StandardMenuStyle::ApplyDefaultHighlight() {
  for (std::int32_t part = 1; part <= kMenuPartCount; ++part) {
    StandardMenuFill& fill = fills_[static_cast<std::size_t>(part - 1)];
    // A selected item given a gradient keeps it, while a hot item still on its default takes the
    // new colour.
    if (IsHighlightPart(part) && fill.HoldsDefault()) {
      fill.SetDefaultColor(DefaultHighlightColor(flatMode_));
    }
  }
}

ColorValue DefaultHighlightColor(std::int32_t flatMode) {
  return SystemColorValue(flatMode == 1 ? SysColor::kMenuHilight : SysColor::kHilight);
}

ColorValue DefaultTextColor(std::int32_t slot) {
  switch (slot) {
    case kTextSelected:
    case kTextHot:
      return SystemColorValue(SysColor::kHilightText);
    case kTextInactive:
      return SystemColorValue(SysColor::kGrayText);
    // Takes in the normal slot and also any number outside the enumeration.
    default:
      return SystemColorValue(SysColor::kMenuText);
  }
}

ColorValue DefaultPartColor(std::int32_t part, std::int32_t flatMode) {
  switch (part) {
    case kPartSelectedPopupItem:
    case kPartHotItem:
    case kPartSelectedBarItem:
      return DefaultHighlightColor(flatMode);
    case kPartMenuBar:
      return SystemColorValue(SysColor::kMenuBar);
    case kPartDisabled:
      return SystemColorValue(SysColor::kGrayText);
    case kPartItemFrame:
      return SystemColorValue(SysColor::kHilight);
    // Reached for the popup item background; the constructor gives the check column no fill and
    // does not ask for its colour.
    default:
      return SystemColorValue(SysColor::kMenu);
  }
}

}  // namespace platform
