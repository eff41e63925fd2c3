#include "platform/display/sdl/sdl_display.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/display/sdl/sdl_window_state.h"
#include "platform/display/sdl/sdl_x11_errors.h"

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

// A variable of the environment set for as long as the object lives, then
// put back as it was.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// An X input method of a name no input method server takes: XOpenIM then
// fails at once instead of opening the local input method, which parses
// the locale's whole Compose table. No control here takes typed text, and
// without an input method SDL reads the keys as before.
constexpr char kNoInputMethod[] = "@im=tarnivelle-no-input-method";

// A D-Bus address of no transport: libdbus refuses it at once instead of
// forking dbus-launch to start a session bus for SDL.
constexpr char kNoSessionBus[] = "disabled:";

// Where there is no session bus, libdbus would start one; there is one
// when the environment names it, or at the user bus socket.
bool SessionBusKnown() {
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat status {};
  return runtime != nullptr && stat((std::string(runtime) + "/bus").c_str(), &status) == 0 &&
         S_ISSOCK(status.st_mode);
}

// SDL's video start without what the program never uses: the X input
// method and, with a system SDL2 that speaks D-Bus (the one built here
// does not), a session bus started for it. Only SDL's start sees these
// variables; a session bus that is there is used as before.
struct QuietVideoStart {
  ScopedVariable inputMethod{"XMODIFIERS", kNoInputMethod};
  std::optional<ScopedVariable> sessionBus;
  QuietVideoStart() {
    if (!SessionBusKnown()) sessionBus.emplace("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus);
  }
};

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
  const QuietVideoStart quiet;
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

SdlDisplay::SdlDisplay() : exitAfterFirstFrame_(ExitAfterFirstFrameRequested()) {}

std::shared_ptr<SdlDisplay> SdlDisplay::Open(std::string& reason) {
  // Software presentation: the window's own pixels, no GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Closing the window is the program's decision, not the end of the session.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A desktop program leaves the screen saver to the desktop; SDL would
  // hold it off for as long as its video runs.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  std::string error;
  if (!StartVideo(error)) {
    SDL_Quit();
    reason = "cannot open a display: " + error;
    return nullptr;
  }
  KeepRunningOnX11Errors();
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
    if (state->Owns(sdlWindowId)) return state.get();
  }
  return nullptr;
}

SdlWindowState* SdlDisplay::Prepare(Window& window) {
  if (SdlWindowState* state = StateOf(window)) return state;
  SDL_Window* sdl = CreateSdlWindow(window, MeasureWindow(window, FontsOf(window)));
  if (sdl == nullptr) return nullptr;
  auto& state = windows_[&window] = std::make_unique<SdlWindowState>(window, sdl);
  state->LearnFrame();
  return state.get();
}

FrameExtents SdlDisplay::FrameOf(Window& window) {
  const SdlWindowState* state = Prepare(window);
  return state == nullptr ? FrameExtents{} : state->Surroundings();
}

void SdlDisplay::ShowWindow(Window& window) {
  SdlWindowState* state = Prepare(window);
  if (state == nullptr) return;
  if (state->onScreen()) return Repaint(window);
  state->Show();
}

void SdlDisplay::HideWindow(Window& window) {
  windows_.erase(&window);
}

void SdlDisplay::Repaint(Window& window) {
  if (SdlWindowState* state = StateOf(window)) state->RequestRepaint();
}

void SdlDisplay::PlacementChanged(Window& window) {
  if (SdlWindowState* state = StateOf(window)) state->ApplyPlacement();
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
    const std::optional<std::uint64_t> due = state->input().tooltips().due();
    if (due && (!next || *due < *next)) next = due;
  }
  return next;
}

void SdlDisplay::ShowDueTooltips() {
  const std::uint64_t now = SDL_GetTicks64();
  for (auto& [window, state] : windows_) {
    state->input().Elapse(now);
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
  if (&state->window() == &waiting) return TranslateEvent(*state, event);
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
    SDL_RaiseWindow(front->sdl());
  }
  if (!windowEvent) return;
  const std::optional<DisplayInput> input = TranslateEvent(state, event);
  if (!input) return;
  using Kind = DisplayInput::Kind;
  if (input->kind != Kind::kMove && input->kind != Kind::kMinimize &&
      input->kind != Kind::kRestore) {
    return;
  }
  state.Defer(*input);
}

void SdlDisplay::QuietenOthers(const Window& waiting) {
  for (auto& [window, state] : windows_) {
    if (window == &waiting) continue;
    state->input().PointerLeft();
  }
}

// One turn of the loop paints what changed, however many repaints were
// asked for, then takes every event that is there.
DisplayInput SdlDisplay::WaitForInput(Window& window) {
  SdlWindowState* state = StateOf(window);
  if (state == nullptr || !state->onScreen()) ShowWindow(window);
  state = StateOf(window);
  if (state == nullptr) return {DisplayInput::Kind::kEndSession};
  if (std::optional<DisplayInput> kept = state->TakeDeferred()) return *kept;
  QuietenOthers(window);
  for (;;) {
    PaintChangedWindows();
    if (exitAfterFirstFrame_ && state->ReportCloseAfterFirstFrame()) {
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
