#pragma once

#include "platform/display/display_layer.h"

#include <SDL.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/display/input_router.h"
#include "platform/display/window_geometry.h"
#include "platform/display/window_look.h"
#include "platform/runtime/display.h"

namespace platform {

// A point of the screen in pixels.
struct ScreenPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// A popup shown in its own window: the menu, where it stands in window
// coordinates, and its window's top left on the screen.
struct SdlPopup {
  SDL_Window* sdl = nullptr;
  Equate menu = 0;
  PixelRect rect;
  int screenX = 0;
  int screenY = 0;
};

// What the desktop display keeps of one shown window.
struct SdlWindowState {
  SdlWindowState(Window& shown, SDL_Window* created);
  ~SdlWindowState();
  SdlWindowState(const SdlWindowState&) = delete;
  SdlWindowState& operator=(const SdlWindowState&) = delete;

  // One way to ask for a repaint; painting decides what to redraw.
  void RequestRepaint() { dirty = true; }
  // True once after a repaint was asked for, by input or otherwise.
  bool TakeRepaint() { return input.TakeRepaint() | std::exchange(dirty, false); }

  Window& window;
  SDL_Window* sdl;
  InputRouter input;
  const WindowGeometry& geometry;
  WindowLook look;
  std::vector<SdlPopup> popups;
  SDL_Window* tooltip = nullptr;  // the tooltip's own window while one shows
  PixelRect tooltipRect;          // where it stands, in window coordinates
  // What the window manager did to the window while another window waited
  // (moved, minimized, restored), for the window's next wait.
  std::vector<DisplayInput> deferred;
  // The window manager's frame around the window; none without one.
  FrameExtents frame;
  bool managed = false;  // a window manager frames the window and may place it
  // Where the frame's outer top left is to stand, until the window stands
  // there (the window manager may place a window it frames elsewhere at
  // first), and how often the position was corrected on the way.
  std::optional<ScreenPoint> wantedFrame;
  int corrections = 0;
  bool onScreen = false;   // the window was shown, after its placement was settled
  bool maximized = false;  // the window manager shows it maximized
  // To be maximized once it stands at its place, so that the window manager
  // gives it that place back when it restores it.
  bool maximizeWhenPlaced = false;
  bool presented = false;  // a first frame reached the screen
  bool closeReported = false;
  bool minimized = false;
  bool captured = false;  // the pointer is captured while menus are open

 private:
  bool dirty = true;  // to be painted at the next turn of the loop
};

// Painting (sdl_painting.cpp): the window, then its popups in their own
// windows, opened, moved and closed to match the menus.
void PaintWindowState(SdlWindowState& state);
void DestroyPopups(SdlWindowState& state, std::size_t from);
void DestroyTooltip(SdlWindowState& state);
void SetWindowIcon(SDL_Window* sdl, const Window& window);
// Offers the window's icon in every size the desktop may want (X11 only).
void OfferIconSizes(SDL_Window* sdl, const Window& window);

// The window manager's frame (sdl_x11_frame.cpp, X11 only). The window
// asks for a fixed frame with no maximize button; maximizable only while
// it is to be shown maximized.
void AskForFixedFrame(SDL_Window* sdl, bool maximizable);
// The frame extents the window manager has set on the window now.
std::optional<FrameExtents> CurrentFrameExtents(SDL_Window* sdl);
// Asks the window manager for the frame it will give the window (before
// the window shows) and waits a moment for its answer; none when no window
// manager runs.
std::optional<FrameExtents> RequestFrameExtents(SDL_Window* sdl);

// Placement (sdl_display.cpp): where the frame's outer top left stands now,
// and putting it where the window's placement says.
ScreenPoint FrameOrigin(SdlWindowState& state);
// The same for the window's content standing at content on the screen.
ScreenPoint FrameOriginOf(SdlWindowState& state, ScreenPoint content);
void MoveFrameTo(SdlWindowState& state, ScreenPoint origin);
// The window manager gave the window its own size back.
void LeaveMaximized(SdlWindowState& state);
void EnterMaximized(SdlWindowState& state);

// Input (sdl_input.cpp): one SDL event of the window (or of one of its
// popups) as what the user did, if it was anything the runtime hears of.
std::optional<DisplayInput> TranslateEvent(SdlWindowState& state, const SDL_Event& event);

}  // namespace platform
