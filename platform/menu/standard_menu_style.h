#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/menu/menu_style.h"

namespace platform {

// The platform's own fill: it remembers whether it still holds the
// platform's default, so that a change of flat-menu mode can move the
// defaults without touching what a caller set.
class StandardMenuFill final : public MenuFill {
 public:
  std::int32_t Kind() const override { return kind_; }
  void SetGradient(ColorValue color1, ColorValue color2, std::uint32_t flag) override;
  std::uint8_t GradientFlag() const override;
  ColorValue Color1() const override { return color1_; }
  ColorValue Color2() const override { return color2_; }

  // Platform defaults: a fill that paints nothing, or a plain colour.
  void SetDefaultNone();
  void SetDefaultColor(ColorValue color);
  bool HoldsDefault() const { return holdsDefault_; }

 private:
  std::int32_t kind_ = kFillNone;
  ColorValue color1_ = 0;
  ColorValue color2_ = 0;
  std::uint8_t flag_ = 0;
  bool holdsDefault_ = true;
};

// The platform's menu style with its defaults: popups in the menu colour,
// the menu bar in the menu-bar colour, the selected and hot items in the
// highlight colour of the flat-menu mode, no check column, grey for disabled
// items, and the menu-text colours.
class StandardMenuStyle final : public MenuStyleObject {
 public:
  // refresh is called by every NotifyChanged to ask the open windows to
  // refresh their menus; it may be empty.
  explicit StandardMenuStyle(std::function<void()> refresh = {});

  void NotifyChanged() override;
  MenuFill* GetFill(std::int32_t part) override;
  void SetTextColor(std::int32_t slot, ColorValue color) override;
  void SetFlatMode(std::int32_t mode) override;
  ColorValue TextColor(std::int32_t slot) const override;
  std::int32_t FlatMode() const override { return flatMode_; }
  std::uint32_t ChangeCount() const override { return changeCount_; }

 private:
  void ApplyDefaultHighlight();

  std::function<void()> refresh_;
  std::array<StandardMenuFill, kMenuPartCount> fills_;
  std::array<ColorValue, kTextColorSlotCount> textColors_;
  std::int32_t flatMode_ = 1;
  std::uint32_t changeCount_ = 0;
};

// The highlight colour of the selected and hot items that the platform uses
// while nothing else is set: system colour 29 with flat menus, 13 without.
ColorValue DefaultHighlightColor(std::int32_t flatMode);

// What a text colour of -1 stands for when painted.
ColorValue DefaultTextColor(std::int32_t slot);

// What a fill colour of -1 stands for when painted.
ColorValue DefaultPartColor(std::int32_t part, std::int32_t flatMode);

}  // namespace platform
