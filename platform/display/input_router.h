#pragma once

#include "platform/display/display_layer.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "platform/display/button_and_focus_tracker.h"
#include "platform/display/client_input.h"
#include "platform/display/input_key.h"
#include "platform/display/menu_tracker.h"
#include "platform/display/text_field.h"
#include "platform/display/tooltip.h"
#include "platform/display/window_geometry.h"
#include "platform/display/window_look.h"
#include "platform/runtime/display.h"

namespace platform {

// The one path of a window's pointer and keyboard, the same for every
// display: the menus first (while they track, or for a press on the bar),
// then the lists, the text controls and the buttons, in the order the
// desktop uses; the tooltip follows the pointer. A backend turns its own
// events into these calls (pointer in window coordinates, times in
// milliseconds of any steady clock) and shows what the trackers hold.
// Input that changes what the window shows marks it as needing a repaint;
// painting decides what to redraw.
class InputRouter {
 public:
  explicit InputRouter(const Window& window);

  const WindowGeometry& geometry() const { return geometry_; }
  const MenuTracker& menus() const { return menus_; }
  const ButtonAndFocusTracker& buttons() const { return buttons_; }
  const TooltipTimer& tooltips() const { return tooltips_; }

  std::optional<DisplayInput> PointerMoved(int x, int y, std::uint64_t now);
  // clicks: 2 or more for the second press of a double-click.
  std::optional<DisplayInput> PointerPressed(int x, int y, int clicks);
  std::optional<DisplayInput> PointerReleased(int x, int y);
  // repeat: the key is held down and repeats.
  std::optional<DisplayInput> KeyDown(const InputKey& key, const KeyModifiers& modifiers,
                                      bool repeat = false);
  std::optional<DisplayInput> KeyUp(const InputKey& key);
  // The pointer left the window.
  void PointerLeft();
  // The window stopped being the active one: menus close, the tooltip goes.
  void Deactivated();
  // A button was pressed by other means than the pointer and the keys.
  void ButtonPressed();
  // The work area of the window's screen in window coordinates.
  void SetScreen(const PixelRect& screen) { menus_.SetScreen(screen); }
  // Shows or hides the tooltip whose time has come.
  void Elapse(std::uint64_t now);

  // True once after input changed what the window shows.
  bool TakeRepaint();
  // What the trackers show, into the look the painters read.
  void ShowIn(WindowLook& look) const;

 private:
  std::optional<DisplayInput> Follow(const MenuTrackResult& result);
  std::optional<DisplayInput> Follow(const ControlInput& input);
  ClientInput Client() { return {buttons_, texts_, window_}; }
  void TooltipFollows(int x, int y, std::uint64_t now);
  bool ListsTakeInput() const { return !menus_.Tracking(); }

  const Window& window_;
  WindowGeometry geometry_;
  MenuTracker menus_;
  ButtonAndFocusTracker buttons_;
  TextFieldTracker texts_;
  TooltipTimer tooltips_;
  bool altAlone_ = false;  // Alt is down and no other key came since
  // Where the pointer was last reported, while it is in the window.
  std::optional<std::pair<int, int>> pointer_;
  bool repaint_ = true;
};

}  // namespace platform
