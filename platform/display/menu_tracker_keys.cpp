// The keyboard side of menu tracking: Alt or F10 gives the bar the
// keyboard, the arrows move along the bar and through the popups, Enter
// chooses, Escape closes one level, and a mnemonic letter chooses or opens
// the entry it marks.

#include <algorithm>

#include "platform/display/menu_tracker.h"

namespace platform {
namespace {

// The entry after (step 1) or before (step -1) current in a circular list;
// the first or the last one when current is not in it.
Equate Cycle(const std::vector<Equate>& list, Equate current, int step) {
  if (list.empty()) return 0;
  const auto found = std::find(list.begin(), list.end(), current);
  if (found == list.end()) return step > 0 ? list.front() : list.back();
  const int size = static_cast<int>(list.size());
  const int index = (static_cast<int>(found - list.begin()) + step + size) % size;
  return list[static_cast<std::size_t>(index)];
}

}  // namespace

MenuTrackResult MenuTracker::Key(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  if (key.code == Code::kAlt || key.code == Code::kF10) {
    if (Tracking()) return CloseAll();
    const MenuTrackState before = state_;
    const std::vector<Equate> menus = EnabledBarMenus();
    if (menus.empty()) return {};
    state_.barActive = true;
    state_.showMnemonics = true;
    state_.hotBarMenu = menus.front();
    return Changed(before);
  }
  if (!Tracking()) {
    if (key.code == Code::kCharacter && modifiers.alt) return Mnemonic(key.character, true);
    return {};
  }
  return state_.AnyOpen() ? KeyInPopup(key, modifiers) : KeyOnBar(key);
}

MenuTrackResult MenuTracker::KeyOnBar(const InputKey& key) {
  using Code = InputKey::Code;
  switch (key.code) {
    case Code::kLeft:
      return MoveAlongBar(-1);
    case Code::kRight:
      return MoveAlongBar(1);
    case Code::kUp:
    case Code::kDown:
    case Code::kEnter:
      return OpenBarMenu(state_.hotBarMenu, true);
    case Code::kEscape:
      return CloseAll();
    case Code::kCharacter:
      return Mnemonic(key.character, true);
    default:
      return {};
  }
}

MenuTrackResult MenuTracker::KeyInPopup(const InputKey& key, const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  const Equate highlighted = state_.open.back().highlighted;
  switch (key.code) {
    case Code::kUp:
      return MoveInPopup(-1);
    case Code::kDown:
      return MoveInPopup(1);
    case Code::kRight:
      if (IsSubMenu(highlighted) && IsEnabled(highlighted)) return OpenSubMenu(highlighted);
      // A sub-menu the pointer opened has nothing highlighted yet: Right
      // enters it on its first entry instead of leaving for the next menu.
      if (highlighted == 0 && state_.open.size() > 1) return MoveInPopup(1);
      return MoveAlongBar(1);
    case Code::kLeft:
      if (state_.open.size() > 1) return CloseLevel();
      return MoveAlongBar(-1);
    case Code::kEnter:
      return highlighted != 0 ? Activate(highlighted) : MenuTrackResult{};
    case Code::kEscape:
      return CloseLevel();
    case Code::kCharacter:
      return Mnemonic(key.character, modifiers.alt);
    default:
      return {};
  }
}

// Along the bar: with a popup open the neighbouring menu opens with its
// first entry highlighted, else the keyboard selection moves.
MenuTrackResult MenuTracker::MoveAlongBar(int step) {
  const Equate next = Cycle(EnabledBarMenus(), state_.hotBarMenu, step);
  if (next == 0) return {};
  if (state_.AnyOpen()) return OpenBarMenu(next, true);
  const MenuTrackState before = state_;
  state_.hotBarMenu = next;
  return Changed(before);
}

MenuTrackResult MenuTracker::MoveInPopup(int step) {
  OpenMenu& innermost = state_.open.back();
  const Equate next = Cycle(Reachable(innermost.menu), innermost.highlighted, step);
  if (next == 0 || next == innermost.highlighted) return {};
  innermost.highlighted = next;
  return {MenuTrackResult::Kind::kRepaint};
}

// A mnemonic letter: in the innermost popup it chooses the item or opens the
// sub-menu it marks; on the bar (or with Alt when the popup has no such
// entry) it opens that menu of the bar.
MenuTrackResult MenuTracker::Mnemonic(char letter, bool alt) {
  const char wanted = MnemonicOf(std::string{'&', letter});
  if (wanted == '\0') return {};
  auto marked = [this, wanted](Equate entry) {
    const Control* control = window_.FindControl(entry);
    return control != nullptr && MnemonicOf(control->attributes().text) == wanted;
  };
  if (state_.AnyOpen()) {
    const std::vector<Equate> entries = Selectable(state_.open.back().menu);
    const auto found = std::find_if(entries.begin(), entries.end(), marked);
    if (found != entries.end()) return Activate(*found);
    if (!alt) return {};
  }
  const std::vector<Equate> menus = EnabledBarMenus();
  const auto found = std::find_if(menus.begin(), menus.end(), marked);
  if (found == menus.end()) return {};
  const MenuTrackState before = state_;
  state_.showMnemonics = true;
  OpenBarMenu(*found, true);
  return Changed(before);
}

}  // namespace platform
