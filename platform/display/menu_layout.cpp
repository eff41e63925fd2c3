// Where the menu bar's items and the open popups stand. Everything is sized
// from the window's font and the menu metrics; nothing here paints.

#include <algorithm>
#include <optional>

#include "platform/display/menu_metrics.h"
#include "platform/display/painters.h"

namespace platform {
namespace {

constexpr const MenuMetrics& kMetrics = kMenuMetrics;

bool IsMenuEntry(const Control& control) {
  const ControlKind kind = control.kind();
  return kind == ControlKind::kMenu || kind == ControlKind::kMenuItem ||
         kind == ControlKind::kSeparator;
}

// The menus, items and separators whose parent is menu (0: the menus of the
// bar), in equate order.
std::vector<const Control*> EntriesOf(const Window& window, Equate menu) {
  std::vector<const Control*> entries;
  for (const auto& control : window.controls()) {
    if (IsMenuEntry(*control) && control->attributes().parent == menu) {
      entries.push_back(control.get());
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const Control* a, const Control* b) { return a->feq() < b->feq(); });
  return entries;
}

int EntryHeight(const Control& entry, const FontSet& fonts) {
  if (entry.kind() == ControlKind::kSeparator) return kMetrics.separatorHeight;
  return kMetrics.PopupItemHeight(fonts.LineHeight());
}

int PopupWidth(const std::vector<const Control*>& entries, const FontSet& fonts) {
  int widest = 0;
  for (const Control* entry : entries) {
    if (entry->kind() != ControlKind::kSeparator) {
      widest = std::max(widest, fonts.TextWidth(entry->attributes().text));
    }
  }
  return 2 * kMetrics.popupBorder + kMetrics.TextOffset() + widest + kMetrics.arrowColumnWidth;
}

// The popup of menu with its top left at (x, y).
PopupGeometry PlacePopup(const Window& window, const FontSet& fonts, Equate menu, int x, int y) {
  const std::vector<const Control*> entries = EntriesOf(window, menu);
  PopupGeometry popup;
  popup.menu = menu;
  popup.rect = {x, y, PopupWidth(entries, fonts), 0};
  const int innerWidth = popup.rect.width - 2 * kMetrics.popupBorder;
  int entryY = y + kMetrics.popupBorder;
  for (const Control* entry : entries) {
    const int height = EntryHeight(*entry, fonts);
    popup.items.push_back({entry->feq(), {x + kMetrics.popupBorder, entryY, innerWidth, height}});
    entryY += height;
  }
  popup.rect.height = entryY + kMetrics.popupBorder - y;
  return popup;
}

const BarItemBox* FindBarItem(const MenuBarGeometry& bar, Equate menu) {
  const auto found = std::find_if(bar.items.begin(), bar.items.end(),
                                  [menu](const BarItemBox& item) { return item.menu == menu; });
  return found == bar.items.end() ? nullptr : &*found;
}

const PopupItemBox* FindPopupItem(const PopupGeometry& popup, Equate item) {
  const auto found = std::find_if(popup.items.begin(), popup.items.end(),
                                  [item](const PopupItemBox& box) { return box.item == item; });
  return found == popup.items.end() ? nullptr : &*found;
}

struct PopupPoint {
  int x = 0;
  int y = 0;
};

int Right(const PixelRect& rect) {
  return rect.x + rect.width;
}
int Bottom(const PixelRect& rect) {
  return rect.y + rect.height;
}

// Nothing above or left of the work area (an empty one bounds nothing).
PopupPoint KeepTopLeftIn(PopupPoint at, const PixelRect& screen) {
  if (screen.width <= 0 || screen.height <= 0) return at;
  return {std::max(at.x, screen.x), std::max(at.y, screen.y)};
}

PopupPoint DropDownAt(const PixelRect& item, const PixelRect& size, const PixelRect& screen) {
  PopupPoint at{item.x, Bottom(item)};
  if (screen.width <= 0 || screen.height <= 0) return at;
  if (at.y + size.height > Bottom(screen)) {
    const bool moreRoomAbove = item.y - screen.y > Bottom(screen) - Bottom(item);
    at.y = moreRoomAbove ? item.y - size.height : Bottom(screen) - size.height;
  }
  if (at.x + size.width > Right(screen)) at.x = Right(screen) - size.width;
  return KeepTopLeftIn(at, screen);
}

PopupPoint SubMenuAt(const PixelRect& parent, const PixelRect& item, const PixelRect& size,
                     const PixelRect& screen) {
  PopupPoint at{Right(parent), item.y - kMetrics.popupBorder};
  if (screen.width <= 0 || screen.height <= 0) return at;
  if (at.x + size.width > Right(screen)) at.x = parent.x - size.width;
  if (at.y + size.height > Bottom(screen)) at.y = Bottom(screen) - size.height;
  return KeepTopLeftIn(at, screen);
}

}  // namespace

MenuBarGeometry LayoutMenuBar(const Window& window, const FontSet& fonts, int width) {
  MenuBarGeometry bar;
  if (window.MenuBar() == nullptr) return bar;
  bar.bar = {0, 0, width, kMetrics.BarHeight(fonts.LineHeight())};
  int x = kMetrics.barFirstItemX;
  for (const Control* menu : EntriesOf(window, 0)) {
    if (menu->kind() != ControlKind::kMenu) continue;
    const int itemWidth = fonts.TextWidth(menu->attributes().text) + 2 * kMetrics.barItemPaddingX;
    bar.items.push_back({menu->feq(), {x, bar.bar.y, itemWidth, bar.bar.height}});
    x += itemWidth;
  }
  return bar;
}

// open[0] hangs below its bar item; every further popup stands to the right
// of its parent item in the popup before it, its first entry level with that
// item. Inside the screen's work area, as desktop menus keep them: a
// drop-down that would cross the bottom opens above its bar item when there
// is more room there, else moves up, and one that would cross the right
// edge moves left; a sub-menu that would cross the right edge opens to the
// left of its parent, and one that would cross the bottom moves up; nothing
// stands above or left of the work area. The chain stops at a menu that is
// not where the state says it is.
std::vector<PopupGeometry> LayoutOpenPopups(const Window& window, const FontSet& fonts,
                                            const MenuBarGeometry& bar,
                                            const MenuTrackState& menus) {
  std::vector<PopupGeometry> popups;
  for (const OpenMenu& open : menus.open) {
    const Control* menu = window.FindControl(open.menu);
    if (menu == nullptr || menu->kind() != ControlKind::kMenu) break;
    const PopupGeometry sized = PlacePopup(window, fonts, open.menu, 0, 0);
    std::optional<PopupPoint> at;
    if (popups.empty()) {
      if (const BarItemBox* item = FindBarItem(bar, open.menu)) {
        at = DropDownAt(item->rect, sized.rect, menus.screen);
      }
    } else if (const PopupItemBox* item = FindPopupItem(popups.back(), open.menu)) {
      at = SubMenuAt(popups.back().rect, item->rect, sized.rect, menus.screen);
    }
    if (!at) break;
    popups.push_back(PlacePopup(window, fonts, open.menu, at->x, at->y));
  }
  return popups;
}

}  // namespace platform
