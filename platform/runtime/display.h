#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/dialog_units.h"
#include "platform/runtime/equate.h"

namespace platform {

class Window;

// A rectangle of the screen in pixels.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What a window takes on the screen around its client area, in pixels on
// each side: the window manager's frame and title bar, and the menu bar.
struct FrameExtents {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// One thing the user did, as a display reports it. The window runtime turns
// these into the platform's events at one place.
struct DisplayInput {
  enum class Kind {
    kPressControl,    // a button pressed and released
    kChooseMenuItem,  // a menu item chosen, by mouse or keyboard
    kFocusControl,    // the focus moved to a control (Tab, Shift+Tab)
    kCloseBox,        // the close box, the system menu's close, Alt+F4
    kFocusLost,       // the window stopped being the active window
    kFocusGained,
    kMinimize,
    kRestore,     // back from minimized
    kMaximize,    // the window manager maximized the window
    kUnmaximize,  // the window manager gave the window its own size back
    kMove,        // the window moved: x, y is its outer top left corner (pixels, frame included)
    kSelectListItem,  // item x of the list control chosen (a click on it, Up, Down)
    kEditRequest,     // a cut, copy or paste request (x: the StandardAction) to control,
                      // from the keyboard (Ctrl+X, Ctrl+C, Ctrl+V and their older keys)
    kEndSession,      // no more input will come: the display is going away
  };
  Kind kind = Kind::kEndSession;
  Equate control = 0;
  int x = 0;
  int y = 0;
};

// What the window runtime needs of a display. The runtime calls it from
// the thread that runs the window.
class Display {
 public:
  virtual ~Display() = default;

  // The screen without the task bar, where windows are centred.
  virtual ScreenRect WorkArea() const = 0;
  // The base units of the window's font.
  virtual DialogBaseUnits BaseUnits(const Window& window) const = 0;
  // What the window will take around its client area once it is shown, so
  // that the whole window can be placed before it shows.
  virtual FrameExtents FrameOf(Window& window) = 0;

  // The window's first display, after it opened.
  virtual void ShowWindow(Window& window) = 0;
  // The window closes and goes away.
  virtual void HideWindow(Window& window) = 0;
  // Something the window shows changed (menu style, check marks, focus).
  virtual void Repaint(Window& window) = 0;
  // The window's position or its maximized or minimized state changed.
  virtual void PlacementChanged(Window& window) = 0;

  // The desktop's clipboard; a display without one keeps the text itself.
  virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }
  virtual std::string ClipboardText() const { return clipboard_; }

  // Blocks until the user does something to the window.
  virtual DisplayInput WaitForInput(Window& window) = 0;

 private:
  std::string clipboard_;
};

// Opens the display a start of the runtime uses when no display was given to
// UseDisplay: null, with the reason, when there is none to open. The
// program's entry point installs the one that chooses between the desktop
// and the headless display.
using DisplayFactory = std::function<std::shared_ptr<Display>(std::string& reason)>;
void SetDisplayFactory(DisplayFactory factory);

// The display that the runtime will use from its next start on, instead of
// the one the factory would open (tests put a headless display here).
void UseDisplay(std::shared_ptr<Display> display);

// Opens the display for a start of the runtime: the one given to UseDisplay,
// else the factory's. False, with the reason, when there is none to open.
bool OpenActiveDisplay(std::string& reason);
void ReleaseActiveDisplay();

// The display of the running runtime; null while none is open.
Display* ActiveDisplay();

}  // namespace platform
