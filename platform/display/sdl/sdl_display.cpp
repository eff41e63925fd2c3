#include "platform/display/sdl/sdl_display.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/display/sdl/sdl_window_state.h"

namespace platform {
namespace {

bool ExitAfterFirstFrameRequested() {
  const char* value = std::getenv("TARNIVELLE_EXIT_AFTER_FIRST_FRAME");
  return value != nullptr && std::string_view(value) == "1";
}

// Created hidden, so that the frame it will have is known before it shows.
// Not resizable, and no maximize box asked for.
SDL_Window* CreateSdlWindow(const Window& window, const WindowGeometry& geometry) {
  SDL_Window* sdl = SDL_CreateWindow(window.attributes().caption.c_str(), 0, 0, geometry.width,
                                     geometry.height, SDL_WINDOW_HIDDEN);
  if (sdl == nullptr) return nullptr;
  SetWindowIcon(sdl, window);
  AskForFixedFrame(sdl, window.placement().maximized);
  return sdl;
}

// The frame's outer top left that the window's placement names, in pixels.
ScreenPoint PlacedOrigin(const SdlWindowState& state) {
  const WindowPlacement& placement = state.window.placement();
  return {UnitsToPixelsX(placement.x.value_or(0), state.geometry.base),
          UnitsToPixelsY(placement.y.value_or(0), state.geometry.base)};
}

// The Wayland client library says on standard error why it cannot
// connect when the session has no runtime folder; such a session has no
// Wayland desktop to probe, and the program's own message should stand
// alone.
bool WorthProbing(std::string_view driver) {
  if (driver != "wayland") return true;
  return std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("XDG_RUNTIME_DIR") != nullptr;
}

// Starts SDL's video on a real desktop. SDL would fall back to drawing
// off the screen when there is none; that is no display for a user, so
// only a driver chosen by $SDL_VIDEODRIVER may be such a one.
bool StartVideo(std::string& error) {
  if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    return false;
  }
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev" || !WorthProbing(name)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, std::string(name).c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    if (error.empty()) error = std::string(name) + ": " + SDL_GetError();
  }
  if (error.empty()) error = "this SDL has no desktop video driver";
  return false;
}

// Waits for an event until the time given (SDL's ticks); false when the
// time came first.
bool WaitUntil(std::uint64_t due, SDL_Event& event) {
  const std::uint64_t now = SDL_GetTicks64();
  if (due <= now) return SDL_PollEvent(&event) != 0;
  const std::uint64_t wait = std::min<std::uint64_t>(due - now, std::numeric_limits<int>::max());
  return SDL_WaitEventTimeout(&event, static_cast<int>(wait)) != 0;
}

}  // namespace

SdlWindowState::SdlWindowState(Window& shown, SDL_Window* created)
    : window(shown),
      sdl(created),
      input(shown),
      geometry(input.geometry()),
      minimized(shown.placement().minimized) {}

ScreenPoint FrameOrigin(SdlWindowState& state) {
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(state.sdl, &x, &y);
  return FrameOriginOf(state, {x, y});
}

ScreenPoint FrameOriginOf(SdlWindowState& state, ScreenPoint content) {
  if (std::optional<FrameExtents> extents = CurrentFrameExtents(state.sdl)) state.frame = *extents;
  return {content.x - state.frame.left, content.y - state.frame.top};
}

// SDL places the window's content; the frame stands around it.
void MoveFrameTo(SdlWindowState& state, ScreenPoint origin) {
  if (state.managed) state.wantedFrame = origin;
  SDL_SetWindowPosition(state.sdl, origin.x + state.frame.left, origin.y + state.frame.top);
}

// Maximized as the window manager shows it: the window may be resized and
// maximized for as long as it is so.
void EnterMaximized(SdlWindowState& state) {
  state.maximizeWhenPlaced = false;
  state.maximized = true;
  AskForFixedFrame(state.sdl, true);
  SDL_SetWindowResizable(state.sdl, SDL_TRUE);
  SDL_MaximizeWindow(state.sdl);
}

// Back at its own size, the window returns to its own place, which the
// window manager may not know (it saw the window maximized first).
void LeaveMaximized(SdlWindowState& state) {
  state.maximized = false;
  SDL_SetWindowResizable(state.sdl, SDL_FALSE);
  SDL_SetWindowSize(state.sdl, state.geometry.width, state.geometry.height);
  AskForFixedFrame(state.sdl, false);
  MoveFrameTo(state, PlacedOrigin(state));
}

SdlWindowState::~SdlWindowState() {
  if (captured) SDL_CaptureMouse(SDL_FALSE);
  DestroyPopups(*this, 0);
  DestroyTooltip(*this);
  SDL_DestroyWindow(sdl);
}

SdlDisplay::SdlDisplay() : exitAfterFirstFrame_(ExitAfterFirstFrameRequested()) {}

std::shared_ptr<SdlDisplay> SdlDisplay::Open(std::string& reason) {
  // Software presentation: the window's own pixels, no GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing the window is the program's decision, not the end of the session.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  std::string error;
  if (!StartVideo(error)) {
    SDL_Quit();
    reason = "cannot open a display: " + error;
    return nullptr;
  }
  return std::shared_ptr<SdlDisplay>(new SdlDisplay());
}

SdlDisplay::~SdlDisplay() {
  windows_.clear();
  SDL_Quit();
}

ScreenRect SdlDisplay::WorkArea() const {
  SDL_Rect bounds{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &bounds) != 0) return {0, 0, 1024, 768};
  return {bounds.x, bounds.y, bounds.w, bounds.h};
}

DialogBaseUnits SdlDisplay::BaseUnits(const Window& window) const {
  return FontsOf(window).BaseUnits();
}

SdlWindowState* SdlDisplay::StateOf(const Window& window) const {
  const auto found = windows_.find(&window);
  return found == windows_.end() ? nullptr : found->second.get();
}

SdlWindowState* SdlDisplay::StateOfSdlWindow(unsigned sdlWindowId) const {
  for (const auto& [window, state] : windows_) {
    if (SDL_GetWindowID(state->sdl) == sdlWindowId) return state.get();
    if (state->tooltip != nullptr && SDL_GetWindowID(state->tooltip) == sdlWindowId) {
      return state.get();
    }
    for (const SdlPopup& popup : state->popups) {
      if (popup.sdl != nullptr && SDL_GetWindowID(popup.sdl) == sdlWindowId) return state.get();
    }
  }
  return nullptr;
}

SdlWindowState* SdlDisplay::Prepare(Window& window) {
  if (SdlWindowState* state = StateOf(window)) return state;
  SDL_Window* sdl = CreateSdlWindow(window, MeasureWindow(window, FontsOf(window)));
  if (sdl == nullptr) return nullptr;
  auto& state = windows_[&window] = std::make_unique<SdlWindowState>(window, sdl);
  const std::optional<FrameExtents> frame = RequestFrameExtents(sdl);
  state->managed = frame.has_value();
  state->frame = frame.value_or(FrameExtents{});
  return state.get();
}

FrameExtents SdlDisplay::FrameOf(Window& window) {
  const SdlWindowState* state = Prepare(window);
  if (state == nullptr) return {};
  FrameExtents extents = state->frame;
  extents.top += state->geometry.menuBarHeight;
  return extents;
}

void SdlDisplay::ShowWindow(Window& window) {
  SdlWindowState* state = Prepare(window);
  if (state == nullptr) return;
  if (state->onScreen) return Repaint(window);
  state->onScreen = true;
  MoveFrameTo(*state, PlacedOrigin(*state));
  SDL_ShowWindow(state->sdl);
  state->maximizeWhenPlaced = window.placement().maximized;
  if (window.placement().minimized) SDL_MinimizeWindow(state->sdl);
}

void SdlDisplay::HideWindow(Window& window) {
  windows_.erase(&window);
}

void SdlDisplay::Repaint(Window& window) {
  if (SdlWindowState* state = StateOf(window)) state->RequestRepaint();
}

void SdlDisplay::PlacementChanged(Window& window) {
  SdlWindowState* state = StateOf(window);
  // A window not shown yet takes its placement when it shows.
  if (state == nullptr || !state->onScreen) return;
  const WindowPlacement& placement = window.placement();
  if (placement.minimized != state->minimized) {
    state->minimized = placement.minimized;
    placement.minimized ? SDL_MinimizeWindow(state->sdl) : SDL_RestoreWindow(state->sdl);
  }
  if (placement.maximized && !state->maximized) EnterMaximized(*state);
  if (!placement.maximized && state->maximized) {
    SDL_RestoreWindow(state->sdl);
    LeaveMaximized(*state);
  }
  if (state->maximized) return;
  const ScreenPoint wanted = PlacedOrigin(*state);
  const ScreenPoint now = FrameOrigin(*state);
  const DialogBaseUnits& base = state->geometry.base;
  // A position read back from the window rounds to the same units.
  if (PixelsToUnitsX(wanted.x, base) != PixelsToUnitsX(now.x, base) ||
      PixelsToUnitsY(wanted.y, base) != PixelsToUnitsY(now.y, base)) {
    MoveFrameTo(*state, wanted);
  }
}

void SdlDisplay::SetClipboardText(const std::string& text) {
  SDL_SetClipboardText(text.c_str());
}

std::string SdlDisplay::ClipboardText() const {
  char* text = SDL_GetClipboardText();
  std::string copy = text != nullptr ? text : "";
  SDL_free(text);
  return copy;
}

std::optional<std::uint64_t> SdlDisplay::NextTooltipDue() const {
  std::optional<std::uint64_t> next;
  for (const auto& [window, state] : windows_) {
    const std::optional<std::uint64_t> due = state->input.tooltips().due();
    if (due && (!next || *due < *next)) next = due;
  }
  return next;
}

void SdlDisplay::ShowDueTooltips() {
  const std::uint64_t now = SDL_GetTicks64();
  for (auto& [window, state] : windows_) {
    state->input.Elapse(now);
  }
}

void SdlDisplay::PaintChangedWindows() {
  for (auto& [window, state] : windows_) {
    if (state->TakeRepaint()) PaintWindowState(*state);
  }
}

std::optional<DisplayInput> SdlDisplay::Handle(const SDL_Event& event, const Window& waiting) {
  if (event.type == SDL_QUIT) return DisplayInput{DisplayInput::Kind::kEndSession};
  SdlWindowState* state = StateOfSdlWindow(event.window.windowID);
  if (state == nullptr) return std::nullopt;
  if (&state->window == &waiting) return TranslateEvent(*state, event);
  HandleElsewhere(*state, event, waiting);
  return std::nullopt;
}

// A window that does not wait is disabled, as the owner of a modal dialog
// is on the desktop: the pointer and the keys reach none of its trackers.
// Activating it (SDL keeps the click that does so to itself), a click on it
// or its close box bring the waiting window to the front instead. What the
// window manager does to it still keeps its picture right, and its moves
// and minimizing reach it when it waits again.
void SdlDisplay::HandleElsewhere(SdlWindowState& state, const SDL_Event& event,
                                 const Window& waiting) {
  const bool windowEvent = event.type == SDL_WINDOWEVENT;
  const bool activated = windowEvent && (event.window.event == SDL_WINDOWEVENT_CLOSE ||
                                         event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
  SdlWindowState* front = StateOf(waiting);
  if (front != nullptr && (activated || event.type == SDL_MOUSEBUTTONDOWN)) {
    SDL_RaiseWindow(front->sdl);
  }
  if (!windowEvent) return;
  const std::optional<DisplayInput> input = TranslateEvent(state, event);
  if (!input) return;
  using Kind = DisplayInput::Kind;
  if (input->kind != Kind::kMove && input->kind != Kind::kMinimize &&
      input->kind != Kind::kRestore) {
    return;
  }
  std::vector<DisplayInput>& deferred = state.deferred;
  // Only where the window ended up matters.
  if (input->kind == Kind::kMove) {
    std::erase_if(deferred, [](const DisplayInput& kept) { return kept.kind == Kind::kMove; });
  }
  deferred.push_back(*input);
}

void SdlDisplay::QuietenOthers(const Window& waiting) {
  for (auto& [window, state] : windows_) {
    if (window == &waiting) continue;
    state->input.PointerLeft();
  }
}

// One turn of the loop paints what changed, however many repaints were
// asked for, then takes every event that is there.
DisplayInput SdlDisplay::WaitForInput(Window& window) {
  SdlWindowState* state = StateOf(window);
  if (state == nullptr || !state->onScreen) ShowWindow(window);
  state = StateOf(window);
  if (state == nullptr) return {DisplayInput::Kind::kEndSession};
  if (!state->deferred.empty()) {
    const DisplayInput kept = state->deferred.front();
    state->deferred.erase(state->deferred.begin());
    return kept;
  }
  QuietenOthers(window);
  for (;;) {
    PaintChangedWindows();
    if (exitAfterFirstFrame_ && state->presented && !std::exchange(state->closeReported, true)) {
      return {DisplayInput::Kind::kCloseBox};
    }
    SDL_Event event;
    const std::optional<std::uint64_t> due = NextTooltipDue();
    if (!due) {
      if (SDL_WaitEvent(&event) == 0) return {DisplayInput::Kind::kEndSession};
    } else if (!WaitUntil(*due, event)) {
      ShowDueTooltips();
      continue;
    }
    do {
      if (std::optional<DisplayInput> input = Handle(event, window)) return *input;
    } while (SDL_PollEvent(&event) != 0);
  }
}

}  // namespace platform
