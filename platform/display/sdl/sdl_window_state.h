#pragma once

#include "platform/display/display_layer.h"

#include <SDL.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/display/input_router.h"
#include "platform/display/sdl/sdl_frames.h"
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

// What painting keeps of a shown window on the screen: the look it painted
// from and the windows of the popups and the tooltip. Only painting
// (sdl_painting.cpp) changes it.
struct SdlShownParts {
  WindowLook look;
  SdlFrames frames;  // what the SDL windows show now
  std::vector<SdlPopup> popups;
  SDL_Window* tooltip = nullptr;  // the tooltip's own window while one shows
  PixelRect tooltipRect;          // where it stands, in window coordinates
  bool presented = false;         // a first frame reached the screen
  bool captured = false;          // the pointer is captured while menus are open
};

// What the desktop display keeps of one shown window: its input path, its
// placement as the window manager has it, what painting shows, and whether
// it is to be painted. Its fields change only through its operations.
class SdlWindowState {
 public:
  SdlWindowState(Window& shown, SDL_Window* created);
  ~SdlWindowState();
  SdlWindowState(const SdlWindowState&) = delete;
  SdlWindowState& operator=(const SdlWindowState&) = delete;

  Window& window() const { return window_; }
  SDL_Window* sdl() const { return sdl_; }
  const WindowGeometry& geometry() const { return input_.geometry(); }
  InputRouter& input() { return input_; }
  const InputRouter& input() const { return input_; }
  SdlShownParts& shown() { return shown_; }
  const SdlShownParts& shown() const { return shown_; }
  // Whether an SDL window is this one or one of its popups or its tooltip.
  bool Owns(unsigned sdlWindowId) const;

  // One way to ask for a repaint; painting decides what to redraw.
  void RequestRepaint() { dirty_ = true; }
  // The screen lost what the windows showed (an expose, a restore) but
  // their surfaces still hold it: the next repaint sends them whole and
  // paints only what changed.
  void RequestResend() {
    shown_.frames.Resend();
    dirty_ = true;
  }
  // True once after a repaint was asked for, by input or otherwise.
  bool TakeRepaint() { return input_.TakeRepaint() | std::exchange(dirty_, false); }
  // The window became active or stopped being so.
  void SetActive(bool active);

  // Placement (sdl_window_state.cpp). Before it shows: asks the window
  // manager for the frame it will give the window; what the window takes
  // around its client area then.
  void LearnFrame();
  FrameExtents Surroundings() const;
  bool onScreen() const { return onScreen_; }
  // Shows the window where its placement says, maximized or minimized as
  // it says; later changes of the placement move it there.
  void Show();
  void ApplyPlacement();
  // What the window manager did, as the runtime hears of it (if at all).
  std::optional<DisplayInput> Moved(ScreenPoint content);
  std::optional<DisplayInput> Restored();
  std::optional<DisplayInput> Minimized();
  void Maximized();
  void ShownByManager();

  // What the window manager did while another window waited for input,
  // kept for the window's next wait.
  void Defer(const DisplayInput& input);
  std::optional<DisplayInput> TakeDeferred();
  // True the first time only: a start-up benchmark closes the window once
  // its first frame reached the screen.
  bool ReportCloseAfterFirstFrame() {
    return shown_.presented && !std::exchange(closeReported_, true);
  }

 private:
  ScreenPoint PlacedOrigin() const;
  ScreenPoint FrameOriginOf(ScreenPoint content);
  ScreenPoint FrameOrigin();
  void MoveFrameTo(ScreenPoint origin);
  void EnterMaximized();
  void LeaveMaximized();

  Window& window_;
  SDL_Window* sdl_;
  InputRouter input_;
  SdlShownParts shown_;
  std::vector<DisplayInput> deferred_;
  // The window manager's frame around the window; none without one.
  FrameExtents frame_;
  bool managed_ = false;  // a window manager frames the window and may place it
  // Where the frame's outer top left is to stand, until the window stands
  // there (the window manager may place a window it frames elsewhere at
  // first), and how often the position was corrected on the way.
  std::optional<ScreenPoint> wantedFrame_;
  int corrections_ = 0;
  // Where the frame's outer top left was put before the window showed,
  // until SDL reports where the window stands.
  std::optional<ScreenPoint> placedUnheard_;
  bool onScreen_ = false;   // the window was shown, after its placement was settled
  bool maximized_ = false;  // the window manager shows it maximized
  // To be maximized once it stands at its place, so that the window manager
  // gives it that place back when it restores it.
  bool maximizeWhenPlaced_ = false;
  bool minimized_ = false;
  bool closeReported_ = false;
  bool dirty_ = true;  // to be painted at the next turn of the loop
};

// Painting (sdl_painting.cpp): the window, then its popups in their own
// windows, opened, moved and closed to match the menus.
void PaintWindowState(SdlWindowState& state);
// The window's first frame, painted into its surface but not sent: the
// window is not on the screen yet. The next repaint sends it.
void PaintBeforeShowing(SdlWindowState& state);
void DestroyPopups(SdlWindowState& state, std::size_t from);
void DestroyTooltip(SdlWindowState& state);
void SetWindowIcon(SDL_Window* sdl, const Window& window);
// Offers the window's icon in every size the desktop may want (X11 only).
void OfferIconSizes(SDL_Window* sdl, const Window& window);

// The window manager's frame (sdl_x11_frame.cpp, X11 only). The window
// asks for a fixed frame with no maximize button; maximizable only while
// it is to be shown maximized.
void AskForFixedFrame(SDL_Window* sdl, bool maximizable);
// Whether the window is an X window: its place and its maximized state can
// be set before it first shows.
bool IsX11Window(SDL_Window* sdl);
// Puts a window that was never shown where the frame's outer top left is
// to stand once it shows, at once; false where only SDL can place it.
bool PlaceHiddenFrame(SDL_Window* sdl, ScreenPoint origin);
// Asks the window manager to map the window (X11 only; false elsewhere),
// without waiting for it to do so.
bool StartMapping(SDL_Window* sdl);
// The frame extents the window manager has set on the window now.
std::optional<FrameExtents> CurrentFrameExtents(SDL_Window* sdl);
// Asks the window manager for the frame it will give the window (before
// the window shows) and waits a moment for its answer; none when no window
// manager runs.
std::optional<FrameExtents> RequestFrameExtents(SDL_Window* sdl);

// Input (sdl_input.cpp): one SDL event of the window (or of one of its
// popups) as what the user did, if it was anything the runtime hears of.
std::optional<DisplayInput> TranslateEvent(SdlWindowState& state, const SDL_Event& event);

}  // namespace platform
