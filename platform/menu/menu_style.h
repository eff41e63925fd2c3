#pragma once

#include <cstdint>

#include "platform/os/color_value.h"

namespace platform {

// The menu-style interface of the platform. Programs reach these objects only
// through the virtual operations below, in the order each table gives them;
// the painters use the read operations after them.

// Kinds of fill that MenuFill::Kind reports.
enum MenuFillKind : std::int32_t {
  kFillNone = 0,      // paints nothing
  kFillColor = 1,     // one plain colour
  kFillGradient = 5,  // two colours, laid out by the direction flag
};

// One fill of a menu style: none, a plain colour, or a two-colour gradient.
// A gradient with direction flag 0 runs from colour 1 at the left to colour 2
// at the right; any other flag from colour 1 at the top to colour 2 at the
// bottom.
class MenuFill {
 public:
  virtual ~MenuFill() = default;

  virtual std::int32_t Kind() const = 0;
  // Turns the fill, whatever its kind, into a gradient; only the low eight
  // bits of the flag are kept.
  virtual void SetGradient(ColorValue color1, ColorValue color2, std::uint32_t flag) = 0;
  // The direction flag of a gradient, 0 for any other kind.
  virtual std::uint8_t GradientFlag() const = 0;

  // Colour 1 and colour 2 of the fill (both the colour for a plain fill).
  virtual ColorValue Color1() const = 0;
  virtual ColorValue Color2() const = 0;
};

// The numbers of the fills of a menu style.
enum MenuPart : std::int32_t {
  kPartPopupItem = 1,  // popup item background
  kPartSelectedPopupItem = 2,
  kPartHotItem = 3,          // menu-bar item under the mouse
  kPartCheckColumn = 4,      // check and icon column of a popup
  kPartMenuBar = 5,          // menu-bar background
  kPartSelectedBarItem = 6,  // open menu-bar item
  kPartDisabled = 7,         // disabled text, check marks, images, separators
  kPartItemFrame = 8,        // one-pixel frame of a selected or hot item
};
inline constexpr std::int32_t kMenuPartCount = 8;

// The numbers of the text colours of a menu style.
enum TextColorSlot : std::int32_t {
  kTextNormal = 1,
  kTextSelected = 2,
  kTextHot = 3,
  kTextInactive = 4,  // item text while the window is inactive
};
inline constexpr std::int32_t kTextColorSlotCount = 4;

// The look of a menu: eight fills, four text colours and the flat-menu mode.
class MenuStyleObject {
 public:
  virtual ~MenuStyleObject() = default;

  // Counts a change and asks the open windows of the process to refresh
  // their menus. The request is posted; the menus show the change when their
  // windows next process their events and paint.
  virtual void NotifyChanged() = 0;
  // The fill of part 1 to 8, the same object at every call; none otherwise.
  virtual MenuFill* GetFill(std::int32_t part) = 0;
  // Stores the colour of slot 1 to 4; other slots are ignored. -1 restores
  // the default. Refreshes nothing.
  virtual void SetTextColor(std::int32_t slot, ColorValue color) = 0;
  // 1 switches flat menus on, 0 off. Only the platform's default highlight of
  // parts 2, 3 and 6 follows the mode. Refreshes nothing.
  virtual void SetFlatMode(std::int32_t mode) = 0;

  // The colour of slot 1 to 4 as set (-1 when the default applies).
  virtual ColorValue TextColor(std::int32_t slot) const = 0;
  virtual std::int32_t FlatMode() const = 0;
  // The number of NotifyChanged calls so far.
  virtual std::uint32_t ChangeCount() const = 0;
};

// The interface object of a menu: it yields the menu's style.
class MenuHost {
 public:
  virtual ~MenuHost() = default;

  // The style installed on the menu; the process-wide default style when the
  // menu was given none. Never null.
  virtual MenuStyleObject* GetStyle() = 0;
  // Installs a style of the caller's, which must outlive the menu; null goes
  // back to the default style.
  virtual void SetStyle(MenuStyleObject* style) = 0;
};

}  // namespace platform
