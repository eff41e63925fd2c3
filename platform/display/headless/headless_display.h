#pragma once

#include "platform/display/display_layer.h"

#include <cairo.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/headless/scene_frame.h"
#include "platform/display/input_key.h"
#include "platform/display/input_router.h"
#include "platform/display/window_look.h"
#include "platform/runtime/display.h"

namespace platform {

// A display without a screen: windows exist only as state, input comes from
// a script, and everything asked of the display is logged so that tests can
// read it. When the script has run out, the session ends.
class HeadlessDisplay final : public Display {
 public:
  // The frame a window manager puts around each window: a thin border and
  // a title bar, as the desktop the layouts were made for has them.
  static constexpr FrameExtents kDefaultFrame{1, 20, 1, 1};

  explicit HeadlessDisplay(ScreenRect workArea = {0, 0, 1920, 1040}, DialogBaseUnits baseUnits = {},
                           FrameExtents frame = kDefaultFrame);
  ~HeadlessDisplay() override;

  // Script steps, carried out in order while a window waits for input. A
  // step of Then runs the function (to look at the window, or change the
  // desktop) and goes on with the next step.
  HeadlessDisplay& Then(std::function<void(Window&)> step);
  HeadlessDisplay& Press(Equate control);
  HeadlessDisplay& ChooseMenuItem(Equate item);
  // Moves the focus to a control, as Tab or a click on it would.
  HeadlessDisplay& FocusOn(Equate control);
  // Chooses item index (from 0) of a list, as a click on it would.
  HeadlessDisplay& SelectListItem(Equate list, int index);
  HeadlessDisplay& CloseBox();
  HeadlessDisplay& LoseFocus();
  HeadlessDisplay& GainFocus();
  HeadlessDisplay& Minimize();
  HeadlessDisplay& Restore();
  // Moves the window's outer top left corner (frame included) to this point
  // of the screen, in pixels.
  HeadlessDisplay& MoveTo(int x, int y);
  // Steps that change how the window looks, as the user's mouse and
  // keyboard would: the button under the mouse (0: none), the active state,
  // the open menus (a menu of the bar first, then its sub-menus; empty closes
  // them) and the mnemonic underlines.
  HeadlessDisplay& Hover(Equate control);
  HeadlessDisplay& SetActive(bool active);
  HeadlessDisplay& OpenMenus(std::vector<Equate> menus);
  HeadlessDisplay& ShowMnemonics(bool shown);
  // The mouse and the keyboard in the client area (window coordinates in
  // pixels), taken by the buttons and text controls (and the keys by the
  // lists) as on the desktop: a button going down (clicks 2: the second
  // press of a double-click), the pointer moving (dragging while down), the
  // button coming up, a key.
  HeadlessDisplay& PressPointer(int x, int y, int clicks = 1);
  HeadlessDisplay& MovePointer(int x, int y);
  HeadlessDisplay& ReleasePointer(int x, int y);
  HeadlessDisplay& PressKey(InputKey key, KeyModifiers modifiers = {});
  // The pointer comes to rest on the middle of a control for as long as a
  // tooltip waits (so that the control's tooltip shows), or leaves the
  // window.
  HeadlessDisplay& RestPointerOn(Equate control);
  HeadlessDisplay& MovePointerAway();
  // Time passes on the display's clock (tooltips show and hide by it).
  HeadlessDisplay& Wait(std::uint64_t milliseconds);

  ScreenRect WorkArea() const override { return workArea_; }
  DialogBaseUnits BaseUnits(const Window&) const override { return baseUnits_; }
  FrameExtents FrameOf(Window& window) override;
  // Where the window's content (its menu bar and client area) stands on the
  // screen, in pixels: inside the frame, at the window's placement.
  ScreenRect ContentRect(const Window& window) const;
  void ShowWindow(Window& window) override;
  void HideWindow(Window& window) override;
  void Repaint(Window& window) override;
  void PlacementChanged(Window& window) override;
  DisplayInput WaitForInput(Window& window) override;

  // What was asked of the display, one line per request: "show <label>",
  // "hide <label>", "repaint <label>", "placement <label> x y min max".
  const std::vector<std::string>& log() const { return log_; }
  int CountOf(const std::string& request) const;
  bool ScriptDone() const { return script_.empty(); }

  // The display's state of a window: made when the window is shown (or
  // first asked for), dropped when it is hidden.
  WindowLook& LookOf(const Window& window);
  // The window as it looks now, with its open popups, in a new image
  // surface (the caller destroys it); window coordinates start at the
  // surface's origin while no popup reaches above or left of the window.
  // The display keeps the window's last frame and repaints only what
  // changed since, as the desktop display does.
  cairo_surface_t* Render(const Window& window);
  // The same picture as a PNG file; false when it could not be written.
  bool WritePng(const Window& window, const std::string& path);

 private:
  struct Step {
    std::function<void(Window&)> action;  // set for Then
    DisplayInput input;
    // Set for the mouse and keyboard steps: what the user did, if the
    // runtime hears of it.
    std::function<std::optional<DisplayInput>(Window&)> produce;
  };
  HeadlessDisplay& Add(DisplayInput input);
  HeadlessDisplay& Produce(std::function<std::optional<DisplayInput>(Window&)> produce);
  // A step of the pointer or the keyboard, through the window's input path;
  // the look shows what the trackers hold afterwards.
  HeadlessDisplay& Route(std::function<std::optional<DisplayInput>(InputRouter&, Window&)> route);
  InputRouter& InputOf(Window& window);
  // The middle of a bar item or of an entry of an open popup.
  std::optional<std::pair<int, int>> CentreOf(const InputRouter& input, Equate target) const;
  void HideTooltip(Window& window);

  ScreenRect workArea_;
  DialogBaseUnits baseUnits_;
  FrameExtents frame_;
  std::deque<Step> script_;
  std::vector<std::string> log_;
  std::mutex looksMutex_;
  std::map<const Window*, WindowLook> looks_;
  std::map<const Window*, std::unique_ptr<InputRouter>> inputs_;
  std::uint64_t now_ = 0;  // the display's clock, in milliseconds
  std::mutex framesMutex_;
  std::map<const Window*, std::unique_ptr<SceneFrame>> frames_;
};

}  // namespace platform
