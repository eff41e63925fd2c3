#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/color_value.h"
#include "platform/os/system_colors.h"
#include "platform/runtime/control.h"

namespace platform {

// What a layout says about a window itself.
struct WindowAttributes {
  std::string caption;
  int width = 0;  // client area, dialog units
  int height = 0;
  bool resizable = false;
  bool systemMenu = true;
  bool minimizeBox = false;
  bool maximizeBox = false;
  ColorValue background = os::SystemColorValue(os::SysColor::kWindow);
  std::string fontName = "Segoe UI";
  int fontPoints = 9;
  std::string icon;
  std::string helpKeyword;
  bool immediateMoveReports = false;
};

// Where a window stands and how it is shown. Positions are in dialog units
// on the screen; no position means the window has not been placed yet and
// opens centred on the work area.
struct WindowPlacement {
  std::optional<int> x;
  std::optional<int> y;
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool minimized = false;
};

// A window of the process and its controls. An open window takes part in
// the process-wide requests (menu refresh) and is the current window of the
// thread that opened it until it closes or another window opens.
class Window {
 public:
  explicit Window(std::string label, WindowAttributes attributes = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& label() const { return label_; }
  const WindowAttributes& attributes() const { return attributes_; }

  // Adds a control; the window owns it. Returns the control.
  Control& AddControl(std::unique_ptr<Control> control);
  // The control of that equate, or null.
  Control* FindControl(Equate feq) const;
  // The menu item, text field or list of that equate, or null (also for a
  // control of another kind).
  MenuItemControl* FindMenuItem(Equate feq) const { return AsMenuItem(FindControl(feq)); }
  TextControl* FindText(Equate feq) const { return AsText(FindControl(feq)); }
  ListControl* FindList(Equate feq) const { return AsList(FindControl(feq)); }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  // The window's menu bar (the first, should a layout give more), or null.
  MenuBarControl* MenuBar() const;

  void Open();
  void Close();
  bool IsOpen() const { return open_; }

  WindowPlacement& placement() { return placement_; }
  const WindowPlacement& placement() const { return placement_; }

  // The control that has the focus, 0 for none.
  Equate focus() const { return focus_; }
  void SetFocus(Equate feq) { focus_ = feq; }

  // Set when the event loop of the window is to end: the platform accepted a
  // close request, or the session ended. The window stays open until closed.
  bool loopEnded() const { return loopEnded_; }
  void EndLoop() { loopEnded_ = true; }

  // Window properties (control 0): "Maximize", "Iconize", "Xpos", "Ypos",
  // "Width", "Height", "Resize". Flags read "1" or blank.
  std::string GetProperty(PropertyNumber property) const;
  void SetProperty(PropertyNumber property, std::string_view value);

  // Changes the display has not been told of yet: what the window shows,
  // and where it stands.
  void MarkContentChanged() { contentChanged_ = true; }
  bool TakeContentChanged() { return std::exchange(contentChanged_, false); }
  bool TakePlacementChanged() { return std::exchange(placementChanged_, false); }

  // A request to repaint the menus, posted from any thread; the window's
  // event loop takes the requests and repaints once for however many came.
  void PostMenuRefresh() { pendingMenuRefreshes_.fetch_add(1, std::memory_order_relaxed); }
  int TakeMenuRefreshRequests() { return pendingMenuRefreshes_.exchange(0); }

 private:
  std::string label_;
  WindowAttributes attributes_;
  std::vector<std::unique_ptr<Control>> controls_;
  WindowPlacement placement_;
  Equate focus_ = 0;
  bool open_ = false;
  bool loopEnded_ = false;
  bool contentChanged_ = false;
  bool placementChanged_ = false;
  std::atomic<int> pendingMenuRefreshes_{0};
};

// The window that properties of "the current window" refer to on the calling
// thread, or null.
Window* CurrentWindow();
void SetCurrentWindow(Window* window);

// Posts a menu refresh to every open window of the process.
void PostMenuRefreshToOpenWindows();

}  // namespace platform
