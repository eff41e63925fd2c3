/*
 * Turns a window's state and layout into frame descriptions, which DamageBetween compares to find
 * what to repaint. State that affects a surface as a whole goes into the whole key, while state of
 * a single item or control goes into that element's key, so a hover or a tick damages one
 * rectangle only. A window, a popup and a tooltip can each be described as a surface of their own,
 * or DescribeScene puts all of them on one. Element rectangles end up relative to the top left of
 * the surface described.
 */
#include "platform/display/frame_description.h"

#include <algorithm>
#include <cstdint>

#include "platform/display/button_and_focus_tracker.h"
#include "platform/os/system_colors.h"
#include "platform/runtime/properties.h"

namespace platform {
namespace {

// The menu style as the painters read it: every fill and text colour.
void AddMenuStyle(LookKey& key, const Window& window) {
  MenuStyleObject* style = MenuBarStyle(window);
  // The style's address stands for its identity, so switching to another style object changes the
  // key even if both have the same change count.
  key.Add(reinterpret_cast<std::intptr_t>(style));
  if (style == nullptr) return;
  key.Add(style->ChangeCount()).Add(style->FlatMode());
  for (std::int32_t slot = 1; slot <= kTextColorSlotCount; ++slot) key.Add(style->TextColor(slot));
  for (std::int32_t part = 1; part <= kMenuPartCount; ++part) {
    const MenuFill* fill = style->GetFill(part);
    if (fill == nullptr) {
      // A missing fill still leaves a mark at its place in the sequence, so that a fill moving
      // from one part to another does not give the same key.
      key.Add(-1);
      continue;
    }
    key.Add(fill->Kind()).Add(fill->Color1()).Add(fill->Color2()).Add(fill->GradientFlag());
  }
}

// What every surface of the window depends on as a whole.
LookKey DesktopKey(const Window& window, const WindowLook& look) {
  LookKey key;
  for (int index = 0; index < kSystemColorCount; ++index) key.Add(os::GetSysColor(index));
  key.Add(GetProperty(PropertyTarget::kSystem, 0, kPropThemeActive));
  AddMenuStyle(key, window);
  key.Add(look.active).Add(look.menus.showMnemonics);
  return key;
}

// Focus, hot, pressed and default look are stored as whether each applies to this control. When
// the focus moves from one button to another, just those two keys change on its account.
LookKey ControlKey(const Window& window, const Control& control, const WindowLook& look,
                   Equate defaultLook) {
  const Equate feq = control.feq();
  LookKey key;
  key.Add(control.disabled()).Add(window.focus() == feq).Add(look.hotControl == feq);
  key.Add(look.pressedControl == feq).Add(defaultLook == feq);
  if (const TextControl* text = AsText(&control)) {
    key.Add(text->ShownText());
    key.Add(static_cast<std::int64_t>(text->selection().start));
    key.Add(static_cast<std::int64_t>(text->selection().end));
  }
  if (const ListControl* list = AsList(&control)) {
    key.Add(list->selectedItem());
    // Each item goes in with its length, so adding, removing or editing one changes the key of the
    // whole list, which is repainted as one element.
    for (const std::string& item : list->items()) key.Add(item);
  }
  return key;
}

bool PaintedInClientArea(ControlKind kind) {
  return kind == ControlKind::kButton || kind == ControlKind::kText || kind == ControlKind::kList;
}

void AddControls(std::vector<PaintedElement>& elements, const Window& window,
                 const WindowLook& look, const WindowGeometry& geometry) {
  const Equate defaultLook = DefaultLookButton(window);
  for (const auto& control : window.controls()) {
    // Controls of other kinds get no element here; the menu entries come from the bar and popup
    // geometry instead.
    if (!PaintedInClientArea(control->kind())) continue;
    elements.push_back({{ElementKind::kControl, control->feq()},
                        geometry.FromDialogUnits(control->attributes().rect),
                        ControlKey(window, *control, look, defaultLook)});
  }
}

void AddBarItems(std::vector<PaintedElement>& elements, const Window& window,
                 const WindowLook& look, const MenuBarGeometry& bar) {
  const MenuTrackState& menus = look.menus;
  for (const BarItemBox& item : bar.items) {
    const Control* menu = window.FindControl(item.menu);
    LookKey key;
    key.Add(menu != nullptr && menu->disabled());
    // The first open menu is the one dropped from the bar; later entries of the list do not mark a
    // bar item as open.
    key.Add(menus.AnyOpen() && menus.open.front().menu == item.menu);
    // Hovering counts only while no menu is open, so a change of hotBarMenu under an open menu
    // damages nothing.
    key.Add(!menus.AnyOpen() && menus.hotBarMenu == item.menu);
    elements.push_back({{ElementKind::kBarItem, item.menu}, item.rect, std::move(key)});
  }
}

// The popup's items, at its top left plus (dx, dy).
void AddPopupItems(std::vector<PaintedElement>& elements, const Window& window,
                   const PopupGeometry& popup, const OpenMenu& state, int level, int dx, int dy) {
  for (const PopupItemBox& box : popup.items) {
    const Control* item = window.FindControl(box.item);
    const MenuItemControl* checkable = AsMenuItem(item);
    LookKey key;
    key.Add(state.highlighted == box.item);
    key.Add(item != nullptr && item->disabled()).Add(checkable != nullptr && checkable->checked());
    // The level is part of the id, so an element matches only one at the same popup depth in the
    // last frame.
    elements.push_back({{ElementKind::kPopupItem, box.item, level},
                        {box.rect.x + dx, box.rect.y + dy, box.rect.width, box.rect.height},
                        std::move(key)});
  }
}

// The result points into look's own list and is valid only while that list is unchanged; null
// means the menu has no open state.
const OpenMenu* OpenStateOf(const WindowLook& look, Equate menu) {
  const auto& open = look.menus.open;
  const auto found = std::find_if(open.begin(), open.end(),
                                  [menu](const OpenMenu& state) { return state.menu == menu; });
  return found == open.end() ? nullptr : &*found;
}

void Shift(std::vector<PaintedElement>& elements, std::size_t from, int dx, int dy) {
  for (std::size_t i = from; i < elements.size(); ++i) {
    elements[i].rect.x += dx;
    elements[i].rect.y += dy;
  }
}

}  // namespace

FrameDescription DescribeWindow(const Window& window, const WindowLook& look,
                                const WindowGeometry& geometry, const MenuBarGeometry& bar) {
  FrameDescription frame;
  frame.whole = DesktopKey(window, look);
  // The sizes belong to the whole key because a resize leaves no part of the old surface reusable.
  frame.whole.Add(geometry.width).Add(geometry.height).Add(geometry.menuBarHeight).Add(bar.bar);
  AddBarItems(frame.elements, window, look, bar);
  AddControls(frame.elements, window, look, geometry);
  return frame;
}

FrameDescription DescribePopup(const Window& window, const WindowLook& look,
                               const PopupGeometry& popup, int level) {
  FrameDescription frame;
  frame.whole = DesktopKey(window, look);
  // Only the popup's size is added, not its position: moving the popup leaves its own pixels as
  // they were.
  frame.whole.Add(popup.menu).Add(popup.rect.width).Add(popup.rect.height);
  if (const OpenMenu* state = OpenStateOf(look, popup.menu)) {
    // Subtracting the popup's origin makes the rectangles local to its surface: with the popup at
    // x 200, an item at x 210 lands at 10.
    AddPopupItems(frame.elements, window, popup, *state, level, -popup.rect.x, -popup.rect.y);
  }
  return frame;
}

FrameDescription DescribeTooltip(const Window& window, const WindowLook& look,
                                 const PixelRect& rect) {
  FrameDescription frame;
  frame.whole = DesktopKey(window, look);
  // A tooltip has no elements, so any change to its control or rectangle repaints all of it.
  frame.whole.Add(look.tooltipControl).Add(rect);
  return frame;
}

FrameDescription DescribeScene(const Window& window, const WindowLook& look,
                               const SceneLayout& layout) {
  FrameDescription frame = DescribeWindow(window, look, layout.geometry, layout.bar);
  frame.whole.Add(layout.bounds);
  int level = 0;
  for (const PopupGeometry& popup : layout.popups) {
    // Here the position counts too, since a popup that moves on the shared surface uncovers what
    // lay beneath it.
    frame.whole.Add(popup.menu).Add(popup.rect);
    if (const OpenMenu* state = OpenStateOf(look, popup.menu)) {
      AddPopupItems(frame.elements, window, popup, *state, level, 0, 0);
    }
    // The level advances even for a popup without open state, so it stays equal to the popup's
    // index in the layout.
    ++level;
  }
  // A width of zero means that no tooltip is laid out.
  if (layout.tooltip.width > 0) {
    LookKey key;
    key.Add(look.tooltipControl);
    frame.elements.push_back(
        {{ElementKind::kTooltip, look.tooltipControl}, layout.tooltip, std::move(key)});
  }
  // This has to follow the last element added, as it moves them all from window coordinates to the
  // surface's: with bounds.x at -20, an element at x 5 ends up at 25.
  Shift(frame.elements, 0, -layout.bounds.x, -layout.bounds.y);
  return frame;
}

}  // namespace platform
