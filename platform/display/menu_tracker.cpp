#include "platform/display/menu_tracker.h"

#include <algorithm>
#include <cctype>

#include "platform/display/painters.h"

namespace platform {
namespace {

bool SameState(const MenuTrackState& a, const MenuTrackState& b) {
  auto sameMenu = [](const OpenMenu& x, const OpenMenu& y) {
    return x.menu == y.menu && x.highlighted == y.highlighted;
  };
  return a.hotBarMenu == b.hotBarMenu && a.barActive == b.barActive &&
         a.showMnemonics == b.showMnemonics &&
         std::equal(a.open.begin(), a.open.end(), b.open.begin(), b.open.end(), sameMenu);
}

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

char MnemonicOf(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    const unsigned char next = static_cast<unsigned char>(text[i + 1]);
    return std::isalnum(next) ? Lower(text[i + 1]) : '\0';
  }
  return '\0';
}

MenuTracker::MenuTracker(const Window& window, const FontSet& fonts, int width)
    : window_(window), fonts_(fonts), bar_(LayoutMenuBar(window, fonts, width)) {}

std::vector<PopupGeometry> MenuTracker::Popups() const {
  if (!state_.AnyOpen()) return {};
  return LayoutOpenPopups(window_, fonts_, bar_, state_);
}

bool MenuTracker::StartsTracking(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  return key.code == Code::kAlt || key.code == Code::kF10 ||
         (key.code == Code::kCharacter && modifiers.alt);
}

MenuTracker::Hit MenuTracker::HitTest(int x, int y) const {
  const std::vector<PopupGeometry> popups = Popups();
  for (int level = static_cast<int>(popups.size()) - 1; level >= 0; --level) {
    const PopupGeometry& popup = popups[static_cast<std::size_t>(level)];
    if (!popup.rect.Contains(x, y)) continue;
    for (const PopupItemBox& box : popup.items) {
      if (box.rect.Contains(x, y)) return {Hit::Where::kPopupEntry, box.item, level};
    }
    return {Hit::Where::kPopup, 0, level};
  }
  for (const BarItemBox& box : bar_.items) {
    if (box.rect.Contains(x, y)) return {Hit::Where::kBarItem, box.menu, -1};
  }
  if (bar_.bar.Contains(x, y)) return {Hit::Where::kBar, 0, -1};
  return {};
}

bool MenuTracker::IsEnabled(Equate equate) const {
  const Control* control = window_.FindControl(equate);
  return control != nullptr && !control->disabled();
}

bool MenuTracker::IsSubMenu(Equate equate) const {
  const Control* control = window_.FindControl(equate);
  return control != nullptr && control->kind() == ControlKind::kMenu;
}

bool MenuTracker::IsChoosable(Equate equate) const {
  const Control* control = window_.FindControl(equate);
  return control != nullptr && control->kind() == ControlKind::kMenuItem && !control->disabled();
}

std::vector<Equate> MenuTracker::EntriesOf(Equate menu) const {
  std::vector<Equate> entries;
  for (const auto& control : window_.controls()) {
    const ControlKind kind = control->kind();
    const bool entry = kind == ControlKind::kMenu || kind == ControlKind::kMenuItem ||
                       kind == ControlKind::kSeparator;
    if (entry && control->attributes().parent == menu) entries.push_back(control->feq());
  }
  return entries;
}

// The entries of a menu that can be highlighted: enabled items and
// sub-menus, no separators.
std::vector<Equate> MenuTracker::Selectable(Equate menu) const {
  std::vector<Equate> selectable;
  for (Equate entry : EntriesOf(menu)) {
    if ((IsChoosable(entry) || IsSubMenu(entry)) && IsEnabled(entry)) selectable.push_back(entry);
  }
  return selectable;
}

std::vector<Equate> MenuTracker::Reachable(Equate menu) const {
  std::vector<Equate> reachable;
  for (Equate entry : EntriesOf(menu)) {
    const Control* control = window_.FindControl(entry);
    if (control != nullptr && control->kind() != ControlKind::kSeparator) {
      reachable.push_back(entry);
    }
  }
  return reachable;
}

// The entry the keyboard highlights first in a menu it opens, disabled or
// not, as desktop menus do.
Equate MenuTracker::FirstSelectable(Equate menu) const {
  const std::vector<Equate> reachable = Reachable(menu);
  return reachable.empty() ? 0 : reachable.front();
}

std::vector<Equate> MenuTracker::EnabledBarMenus() const {
  std::vector<Equate> menus;
  for (const BarItemBox& box : bar_.items) {
    if (IsEnabled(box.menu)) menus.push_back(box.menu);
  }
  return menus;
}

MenuTrackResult MenuTracker::Changed(const MenuTrackState& before) const {
  if (SameState(before, state_)) return {};
  return {MenuTrackResult::Kind::kRepaint};
}

MenuTrackResult MenuTracker::OpenBarMenu(Equate menu, bool highlightFirst) {
  const MenuTrackState before = state_;
  if (!IsEnabled(menu)) return {};
  state_.hotBarMenu = menu;
  state_.open = {OpenMenu{menu, highlightFirst ? FirstSelectable(menu) : 0}};
  return Changed(before);
}

MenuTrackResult MenuTracker::OpenSubMenu(Equate menu) {
  const MenuTrackState before = state_;
  if (!IsSubMenu(menu) || !IsEnabled(menu) || state_.open.empty()) return {};
  state_.open.back().highlighted = menu;
  state_.open.push_back({menu, FirstSelectable(menu)});
  return Changed(before);
}

MenuTrackResult MenuTracker::Choose(Equate item) {
  if (!IsChoosable(item)) return {};
  Reset();
  return {MenuTrackResult::Kind::kChosen, item};
}

// Enter or a mnemonic on an entry: an item is chosen, a sub-menu opens.
MenuTrackResult MenuTracker::Activate(Equate entry) {
  if (IsSubMenu(entry)) return OpenSubMenu(entry);
  return Choose(entry);
}

// Nothing open or tracked; the screen stays what the display said.
void MenuTracker::Reset() {
  MenuTrackState closed;
  closed.screen = state_.screen;
  state_ = closed;
}

MenuTrackResult MenuTracker::CloseAll() {
  const MenuTrackState before = state_;
  Reset();
  return Changed(before);
}

// Escape: the innermost popup closes; closing the last one leaves the bar
// with the keyboard on its menu, and a second Escape gives the bar up.
MenuTrackResult MenuTracker::CloseLevel() {
  if (!state_.AnyOpen()) return CloseAll();
  const MenuTrackState before = state_;
  state_.open.pop_back();
  if (state_.open.empty()) state_.barActive = true;
  return Changed(before);
}

MenuTrackResult MenuTracker::ShowMnemonics() {
  const MenuTrackState before = state_;
  state_.showMnemonics = true;
  return Changed(before);
}

// The pointer on an entry of the popup at level: it is highlighted when it
// can be, deeper popups close, and a sub-menu opens. A sub-menu that is open
// already stays open with what it shows.
MenuTrackResult MenuTracker::HoverEntry(int level, Equate entry) {
  const MenuTrackState before = state_;
  const std::size_t index = static_cast<std::size_t>(level);
  const bool childOpen = state_.open.size() > index + 1 && state_.open[index + 1].menu == entry;
  if (!childOpen) state_.open.resize(index + 1);
  const bool selectable = IsEnabled(entry) && (IsChoosable(entry) || IsSubMenu(entry));
  state_.open[index].highlighted = selectable ? entry : 0;
  if (selectable && IsSubMenu(entry) && !childOpen) state_.open.push_back({entry, 0});
  return Changed(before);
}

MenuTrackResult MenuTracker::PointerLeft() {
  if (state_.AnyOpen() || state_.barActive) return {};
  const MenuTrackState before = state_;
  state_.hotBarMenu = 0;
  return Changed(before);
}

MenuTrackResult MenuTracker::PointerMoved(int x, int y) {
  const MenuTrackState before = state_;
  const Hit hit = HitTest(x, y);
  if (!state_.AnyOpen()) {
    if (hit.where == Hit::Where::kBarItem && IsEnabled(hit.equate)) {
      state_.hotBarMenu = hit.equate;
    } else if (!state_.barActive) {
      state_.hotBarMenu = 0;
    }
    return Changed(before);
  }
  switch (hit.where) {
    case Hit::Where::kBarItem:
      if (hit.equate == state_.open.front().menu) return {};
      return OpenBarMenu(hit.equate, false);
    case Hit::Where::kPopupEntry:
      return HoverEntry(hit.level, hit.equate);
    case Hit::Where::kPopup:
      return {};
    case Hit::Where::kBar:
    case Hit::Where::kNowhere:
      break;
  }
  state_.open.back().highlighted = 0;
  return Changed(before);
}

// A press on a bar item opens its menu, or closes it when it is the open
// one; a press anywhere outside the menus closes them all.
MenuTrackResult MenuTracker::PointerPressed(int x, int y) {
  const Hit hit = HitTest(x, y);
  switch (hit.where) {
    case Hit::Where::kBarItem:
      if (state_.AnyOpen() && state_.open.front().menu == hit.equate) {
        CloseAll();
        state_.hotBarMenu = hit.equate;
        return {MenuTrackResult::Kind::kRepaint};
      }
      return OpenBarMenu(hit.equate, false);
    case Hit::Where::kPopupEntry:
      return HoverEntry(hit.level, hit.equate);
    case Hit::Where::kPopup:
      return {};
    case Hit::Where::kBar:
    case Hit::Where::kNowhere:
      break;
  }
  return CloseAll();
}

// Releasing the button over an item chooses it, whether the press was on
// the item or on the bar (press, drag, release).
MenuTrackResult MenuTracker::PointerReleased(int x, int y) {
  if (!state_.AnyOpen()) return {};
  const Hit hit = HitTest(x, y);
  if (hit.where == Hit::Where::kPopupEntry) return Choose(hit.equate);
  return {};
}

}  // namespace platform
