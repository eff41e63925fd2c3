// A shown window of the desktop display: where it stands as the window
// manager has it, and what it keeps between the turns of the loop.

#include "platform/display/sdl/sdl_window_state.h"

#include <algorithm>

namespace platform {
namespace {

using Kind = DisplayInput::Kind;

// How many times a window manager that placed the window elsewhere than
// asked is asked again before its place is taken as it is.
constexpr int kMaxCorrections = 3;

// The frame around the window as SDL last heard of it; the one given where
// SDL keeps none.
FrameExtents FrameSdlHeardOf(SDL_Window* sdl, const FrameExtents& otherwise) {
  FrameExtents heard;
  if (SDL_GetWindowBordersSize(sdl, &heard.top, &heard.left, &heard.bottom, &heard.right) != 0) {
    return otherwise;
  }
  return heard;
}

}  // namespace

SdlWindowState::SdlWindowState(Window& shown, SDL_Window* created)
    : window_(shown), sdl_(created), input_(shown), minimized_(shown.placement().minimized) {}

SdlWindowState::~SdlWindowState() {
  if (shown_.captured) SDL_CaptureMouse(SDL_FALSE);
  DestroyPopups(*this, 0);
  DestroyTooltip(*this);
  SDL_DestroyWindow(sdl_);
}

bool SdlWindowState::Owns(unsigned sdlWindowId) const {
  if (SDL_GetWindowID(sdl_) == sdlWindowId) return true;
  if (shown_.tooltip != nullptr && SDL_GetWindowID(shown_.tooltip) == sdlWindowId) return true;
  return std::any_of(shown_.popups.begin(), shown_.popups.end(), [sdlWindowId](const auto& popup) {
    return popup.sdl != nullptr && SDL_GetWindowID(popup.sdl) == sdlWindowId;
  });
}

void SdlWindowState::SetActive(bool active) {
  shown_.look.active = active;
  if (!active) input_.Deactivated();
  RequestRepaint();
}

void SdlWindowState::LearnFrame() {
  const std::optional<FrameExtents> frame = RequestFrameExtents(sdl_);
  managed_ = frame.has_value();
  frame_ = frame.value_or(FrameExtents{});
}

// The menu bar is part of the window's content, above the client area.
FrameExtents SdlWindowState::Surroundings() const {
  FrameExtents extents = frame_;
  extents.top += geometry().menuBarHeight;
  return extents;
}

// The frame's outer top left that the window's placement names, in pixels.
ScreenPoint SdlWindowState::PlacedOrigin() const {
  const WindowPlacement& placement = window_.placement();
  return {UnitsToPixelsX(placement.x.value_or(0), geometry().base),
          UnitsToPixelsY(placement.y.value_or(0), geometry().base)};
}

ScreenPoint SdlWindowState::FrameOriginOf(ScreenPoint content) {
  if (std::optional<FrameExtents> extents = CurrentFrameExtents(sdl_)) frame_ = *extents;
  return {content.x - frame_.left, content.y - frame_.top};
}

// SDL learns where a window placed before it showed stands only when the
// window manager reports it.
ScreenPoint SdlWindowState::FrameOrigin() {
  if (placedUnheard_) return *placedUnheard_;
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(sdl_, &x, &y);
  return FrameOriginOf({x, y});
}

// A window not shown yet is put in its place directly, without the wait
// SDL takes for a window manager to move a window. Later SDL places the
// window's content, and moves the window by the frame it last heard of,
// which may lag behind the window manager's (just restored, still the
// frame of the maximized window): the content's place is given with that
// frame.
void SdlWindowState::MoveFrameTo(ScreenPoint origin) {
  if (managed_) wantedFrame_ = origin;
  if (!onScreen_ && PlaceHiddenFrame(sdl_, origin)) {
    placedUnheard_ = origin;
    return;
  }
  placedUnheard_.reset();
  const FrameExtents heard = FrameSdlHeardOf(sdl_, frame_);
  SDL_SetWindowPosition(sdl_, origin.x + heard.left, origin.y + heard.top);
}

// Maximized as the window manager shows it: the window may be resized and
// maximized for as long as it is so.
void SdlWindowState::EnterMaximized() {
  maximizeWhenPlaced_ = false;
  maximized_ = true;
  AskForFixedFrame(sdl_, true);
  SDL_SetWindowResizable(sdl_, SDL_TRUE);
  SDL_MaximizeWindow(sdl_);
}

// Back at its own size, the window returns to its own place, which the
// window manager may not know (it saw the window maximized first). The
// window manager hears first that the window no longer resizes: it then
// frames it without a resize handle again, whatever it makes of the size
// hints that follow.
void SdlWindowState::LeaveMaximized() {
  maximized_ = false;
  AskForFixedFrame(sdl_, false);
  SDL_SetWindowResizable(sdl_, SDL_FALSE);
  SDL_SetWindowSize(sdl_, geometry().width, geometry().height);
  MoveFrameTo(PlacedOrigin());
}

// An X window is maximized before it shows, then placed: the window
// manager shows it maximized at once and keeps that place for its restore.
// Elsewhere it is maximized once it stands at its place.
void SdlWindowState::Show() {
  const WindowPlacement& placement = window_.placement();
  if (placement.maximized && IsX11Window(sdl_)) {
    EnterMaximized();
  } else {
    maximizeWhenPlaced_ = placement.maximized;
  }
  MoveFrameTo(PlacedOrigin());
  onScreen_ = true;
  // The window manager frames and maps the window while its first frame
  // is painted; SDL then waits only for what is left of the map. Not for
  // a window to be shown maximized or minimized: SDL takes a map it did
  // not wait for itself as a restore.
  if (!placement.maximized && !placement.minimized && StartMapping(sdl_)) {
    PaintBeforeShowing(*this);
  }
  SDL_ShowWindow(sdl_);
  if (placement.minimized) SDL_MinimizeWindow(sdl_);
}

void SdlWindowState::ApplyPlacement() {
  // A window not shown yet takes its placement when it shows.
  if (!onScreen_) return;
  const WindowPlacement& placement = window_.placement();
  if (placement.minimized != minimized_) {
    minimized_ = placement.minimized;
    placement.minimized ? SDL_MinimizeWindow(sdl_) : SDL_RestoreWindow(sdl_);
  }
  if (placement.maximized && !maximized_) EnterMaximized();
  if (!placement.maximized && maximized_) {
    SDL_RestoreWindow(sdl_);
    LeaveMaximized();
  }
  if (maximized_) return;
  const ScreenPoint wanted = PlacedOrigin();
  const ScreenPoint now = FrameOrigin();
  const DialogBaseUnits& base = geometry().base;
  // A position read back from the window rounds to the same units.
  if (PixelsToUnitsX(wanted.x, base) != PixelsToUnitsX(now.x, base) ||
      PixelsToUnitsY(wanted.y, base) != PixelsToUnitsY(now.y, base)) {
    MoveFrameTo(wanted);
  }
}

// The frame's outer top left is where the window stands. Until the window
// has reached the place its placement names, it is put there again.
std::optional<DisplayInput> SdlWindowState::Moved(ScreenPoint content) {
  placedUnheard_.reset();
  // Popups stand where the window was: the menus close.
  if (input_.menus().state().AnyOpen()) input_.Deactivated();
  // Maximized, the window keeps the position of its own size.
  if (maximized_) return std::nullopt;
  const ScreenPoint origin = FrameOriginOf(content);
  if (wantedFrame_ && !(origin == *wantedFrame_) && corrections_ < kMaxCorrections) {
    ++corrections_;
    MoveFrameTo(*wantedFrame_);
    return std::nullopt;
  }
  wantedFrame_.reset();
  corrections_ = 0;
  if (maximizeWhenPlaced_) EnterMaximized();
  return DisplayInput{Kind::kMove, 0, origin.x, origin.y};
}

// Back from minimized, or from maximized to the window's own size.
std::optional<DisplayInput> SdlWindowState::Restored() {
  RequestRepaint();
  if (std::exchange(minimized_, false)) return DisplayInput{Kind::kRestore};
  if (!maximized_) return std::nullopt;
  LeaveMaximized();
  return DisplayInput{Kind::kUnmaximize};
}

std::optional<DisplayInput> SdlWindowState::Minimized() {
  if (std::exchange(minimized_, true)) return std::nullopt;
  return DisplayInput{Kind::kMinimize};
}

// The window has a fixed size: only the maximized state its placement
// asked for is kept.
void SdlWindowState::Maximized() {
  if (!maximized_) SDL_RestoreWindow(sdl_);
}

// Shown where it was asked to stand: no move will come to say so.
void SdlWindowState::ShownByManager() {
  if (maximizeWhenPlaced_ && wantedFrame_ && FrameOrigin() == *wantedFrame_) EnterMaximized();
  RequestRepaint();
}

// Only where the window ended up matters.
void SdlWindowState::Defer(const DisplayInput& input) {
  if (input.kind == Kind::kMove) {
    std::erase_if(deferred_, [](const DisplayInput& kept) { return kept.kind == Kind::kMove; });
  }
  deferred_.push_back(input);
}

std::optional<DisplayInput> SdlWindowState::TakeDeferred() {
  if (deferred_.empty()) return std::nullopt;
  const DisplayInput kept = deferred_.front();
  deferred_.erase(deferred_.begin());
  return kept;
}

}  // namespace platform
