#pragma once

#include "platform/display/display_layer.h"

#include <string_view>
#include <vector>

#include "platform/display/fonts.h"
#include "platform/display/geometry.h"
#include "platform/display/input_key.h"
#include "platform/display/menu_track_state.h"
#include "platform/runtime/window.h"

namespace platform {

// What a tracking operation asks of the display.
struct MenuTrackResult {
  enum class Kind {
    kNothing,  // nothing the user sees changed
    kRepaint,  // the bar or the popups look different
    kChosen,   // an item was chosen (all menus are closed now)
  };
  Kind kind = Kind::kNothing;
  Equate item = 0;  // for kChosen

  bool operator==(const MenuTrackResult&) const = default;
};

// The lower-case letter or digit that follows the single '&' of a menu text
// ("E&xit" gives 'x'); '\0' when the text has none ("&&" is a plain '&').
char MnemonicOf(std::string_view text);

// Menu tracking of one window: which bar item is hot, which popups are open
// and what they highlight, driven by the pointer (window coordinates) and
// the keyboard, as a desktop's menu bar behaves. The arrows reach disabled
// entries too (drawn selected), but they are never chosen; separators are
// skipped.
class MenuTracker {
 public:
  // width: the window's content width, across which the bar is laid out.
  MenuTracker(const Window& window, const FontSet& fonts, int width);

  const MenuTrackState& state() const { return state_; }
  const MenuBarGeometry& bar() const { return bar_; }
  // Where the open popups stand now, outermost first.
  std::vector<PopupGeometry> Popups() const;
  // The bar has the keyboard or a popup is open: pointer presses and keys
  // belong to the menus.
  bool Tracking() const { return state_.barActive || state_.AnyOpen(); }
  // A key that starts menu tracking even while nothing is tracked.
  static bool StartsTracking(const InputKey& key, const KeyModifiers& modifiers);

  MenuTrackResult PointerMoved(int x, int y);
  MenuTrackResult PointerPressed(int x, int y);
  MenuTrackResult PointerReleased(int x, int y);
  // The pointer left the window: a bar item hot under it is hot no more.
  MenuTrackResult PointerLeft();
  MenuTrackResult Key(const InputKey& key, const KeyModifiers& modifiers);
  // Mnemonic underlines on (Alt went down).
  MenuTrackResult ShowMnemonics();
  // Closes every popup and gives up the keyboard (the window lost focus).
  MenuTrackResult CloseAll();
  // The work area of the window's screen in window coordinates, which the
  // popups stay inside; the display tells it whenever the window may have
  // moved.
  void SetScreen(const PixelRect& screen) { state_.screen = screen; }

 private:
  // Where a point falls: a bar item, an entry of an open popup (level is
  // its index in state_.open), inside a popup but on no entry, or nowhere.
  struct Hit {
    enum class Where { kNowhere, kBar, kBarItem, kPopup, kPopupEntry } where = Where::kNowhere;
    Equate equate = 0;
    int level = -1;
  };
  Hit HitTest(int x, int y) const;

  bool IsEnabled(Equate equate) const;
  bool IsSubMenu(Equate equate) const;
  bool IsChoosable(Equate equate) const;
  std::vector<Equate> EntriesOf(Equate menu) const;
  std::vector<Equate> Selectable(Equate menu) const;
  // The entries the arrows step through, the disabled ones included.
  std::vector<Equate> Reachable(Equate menu) const;
  Equate FirstSelectable(Equate menu) const;
  std::vector<Equate> EnabledBarMenus() const;

  MenuTrackResult OpenBarMenu(Equate menu, bool highlightFirst);
  MenuTrackResult MoveAlongBar(int step);
  MenuTrackResult MoveInPopup(int step);
  MenuTrackResult OpenSubMenu(Equate menu);
  MenuTrackResult Activate(Equate entry);
  MenuTrackResult Choose(Equate item);
  MenuTrackResult CloseLevel();
  MenuTrackResult Mnemonic(char letter, bool alt);
  MenuTrackResult KeyOnBar(const InputKey& key);
  MenuTrackResult KeyInPopup(const InputKey& key, const KeyModifiers& modifiers);
  MenuTrackResult HoverEntry(int level, Equate entry);
  MenuTrackResult Changed(const MenuTrackState& before) const;
  void Reset();

  const Window& window_;
  const FontSet& fonts_;
  MenuBarGeometry bar_;
  MenuTrackState state_;
};

}  // namespace platform
