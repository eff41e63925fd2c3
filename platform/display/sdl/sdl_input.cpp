// What SDL reports of a window, as the trackers and the runtime hear it.

#include <algorithm>

#include "platform/display/client_input.h"
#include "platform/display/list_tracker.h"
#include "platform/display/sdl/sdl_window_state.h"

namespace platform {
namespace {

using Kind = DisplayInput::Kind;

InputKey KeyOf(SDL_Keycode sym) {
  using Code = InputKey::Code;
  switch (sym) {
    case SDLK_F1:
      return {Code::kF1};
    case SDLK_F10:
      return {Code::kF10};
    case SDLK_LEFT:
      return {Code::kLeft};
    case SDLK_RIGHT:
      return {Code::kRight};
    case SDLK_UP:
      return {Code::kUp};
    case SDLK_DOWN:
      return {Code::kDown};
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {Code::kEnter};
    case SDLK_ESCAPE:
      return {Code::kEscape};
    case SDLK_TAB:
      return {Code::kTab};
    case SDLK_SPACE:
      return {Code::kSpace};
    case SDLK_HOME:
      return {Code::kHome};
    case SDLK_END:
      return {Code::kEnd};
    case SDLK_INSERT:
      return {Code::kInsert};
    case SDLK_DELETE:
      return {Code::kDelete};
    default:
      break;
  }
  const bool letter = sym >= SDLK_a && sym <= SDLK_z;
  const bool digit = sym >= SDLK_0 && sym <= SDLK_9;
  if (letter || digit) return {Code::kCharacter, static_cast<char>(sym)};
  return {};
}

KeyModifiers ModifiersOf(Uint16 mod) {
  return {.alt = (mod & KMOD_ALT) != 0,
          .shift = (mod & KMOD_SHIFT) != 0,
          .control = (mod & KMOD_CTRL) != 0};
}

bool IsAlt(SDL_Keycode sym) {
  return sym == SDLK_LALT || sym == SDLK_RALT;
}

std::optional<DisplayInput> FromMenus(SdlWindowState& state, const MenuTrackResult& result) {
  if (result.kind == MenuTrackResult::Kind::kNothing) return std::nullopt;
  state.dirty = true;
  if (result.kind == MenuTrackResult::Kind::kChosen) {
    return DisplayInput{Kind::kChooseMenuItem, result.item};
  }
  return std::nullopt;
}

std::optional<DisplayInput> FromButtons(SdlWindowState& state, const ButtonInput& input) {
  if (input.kind == ButtonInput::Kind::kRepaint) state.dirty = true;
  if (input.kind == ButtonInput::Kind::kPress) {
    // A button pressed, by the mouse or the keyboard, takes its tooltip away.
    state.tooltips.ButtonDown();
    state.dirty = true;
  }
  return ToDisplayInput(input);
}

ClientInput ClientOf(SdlWindowState& state) {
  return {state.buttons, state.texts, state.window};
}

void TooltipsFollow(SdlWindowState& state, int x, int y) {
  bool changed = false;
  if (state.menus.state().AnyOpen()) {
    changed = state.tooltips.PointerLeft();
  } else {
    const Control* hot = state.window.FindControl(state.buttons.hot());
    const bool hasTooltip = hot != nullptr && !hot->attributes().tooltip.empty();
    changed = state.tooltips.PointerAt(state.buttons.hot(), hasTooltip, x, y, SDL_GetTicks64());
  }
  if (changed) state.dirty = true;
}

// The window coordinates of a pointer event, which comes from the main
// window (captured or not) or from one of its popups.
std::pair<int, int> WindowPoint(const SdlWindowState& state, Uint32 windowId, int x, int y) {
  for (const SdlPopup& popup : state.popups) {
    if (popup.sdl == nullptr || SDL_GetWindowID(popup.sdl) != windowId) continue;
    int mainX = 0;
    int mainY = 0;
    SDL_GetWindowPosition(state.sdl, &mainX, &mainY);
    return {x + popup.screenX - mainX, y + popup.screenY - mainY};
  }
  return {x, y};
}

std::optional<DisplayInput> PointerMoved(SdlWindowState& state, int x, int y) {
  FromMenus(state, state.menus.PointerMoved(x, y));
  // Buttons behind open popups are not under the pointer.
  std::optional<DisplayInput> input = state.menus.state().AnyOpen()
                                          ? FromButtons(state, state.buttons.PointerLeft())
                                          : FromButtons(state, ClientOf(state).PointerMoved(x, y));
  TooltipsFollow(state, x, y);
  return input;
}

// A press belongs to the menus while a popup is open (a press outside
// them only closes them) or when it is on the bar; else to the buttons.
std::optional<DisplayInput> PointerButton(SdlWindowState& state, bool down, int x, int y,
                                          int clicks) {
  state.altAlone = false;
  if (down && state.tooltips.ButtonDown()) state.dirty = true;
  if (state.menus.state().AnyOpen() || (down && state.menus.bar().bar.Contains(x, y))) {
    return FromMenus(state,
                     down ? state.menus.PointerPressed(x, y) : state.menus.PointerReleased(x, y));
  }
  if (down && state.menus.Tracking()) FromMenus(state, state.menus.CloseAll());
  ClientInput client = ClientOf(state);
  return FromButtons(state,
                     down ? client.PointerPressed(x, y, clicks) : client.PointerReleased(x, y));
}

std::optional<DisplayInput> KeyDown(SdlWindowState& state, const SDL_KeyboardEvent& event) {
  const SDL_Keycode sym = event.keysym.sym;
  if (IsAlt(sym)) {
    if (event.repeat == 0) state.altAlone = true;
    return FromMenus(state, state.menus.ShowMnemonics());
  }
  state.altAlone = false;
  const KeyModifiers modifiers = ModifiersOf(event.keysym.mod);
  // Alt+F4 closes the window when no window manager took it first.
  if (sym == SDLK_F4 && modifiers.alt) return DisplayInput{Kind::kCloseBox};
  const InputKey key = KeyOf(sym);
  if (state.menus.Tracking() || MenuTracker::StartsTracking(key, modifiers)) {
    return FromMenus(state, state.menus.Key(key, modifiers));
  }
  // F1 asks for help on the window's keyword; the program names no help
  // file, so there is nothing to show and nothing to report.
  if (key.code == InputKey::Code::kF1) return std::nullopt;
  return FromButtons(state, ClientOf(state).Key(key, modifiers));
}

std::optional<DisplayInput> KeyUp(SdlWindowState& state, const SDL_KeyboardEvent& event) {
  if (!IsAlt(event.keysym.sym) || !std::exchange(state.altAlone, false)) return std::nullopt;
  return FromMenus(state, state.menus.Key({InputKey::Code::kAlt}, {}));
}

// Back from minimized, or from maximized to the window's own size.
std::optional<DisplayInput> Restored(SdlWindowState& state) {
  state.dirty = true;
  if (std::exchange(state.minimized, false)) return DisplayInput{Kind::kRestore};
  if (!state.maximized) return std::nullopt;
  LeaveMaximized(state);
  return DisplayInput{Kind::kUnmaximize};
}

// How many times a window manager that placed the window elsewhere than
// asked is asked again before its place is taken as it is.
constexpr int kMaxCorrections = 3;

// The frame's outer top left is where the window stands. Until the window
// has reached the place its placement names, it is put there again.
std::optional<DisplayInput> Moved(SdlWindowState& state, ScreenPoint content) {
  // Popups stand where the window was: the menus close.
  if (state.menus.state().AnyOpen()) FromMenus(state, state.menus.CloseAll());
  // Maximized, the window keeps the position of its own size.
  if (state.maximized) return std::nullopt;
  const ScreenPoint origin = FrameOriginOf(state, content);
  if (state.wantedFrame && !(origin == *state.wantedFrame) && state.corrections < kMaxCorrections) {
    ++state.corrections;
    MoveFrameTo(state, *state.wantedFrame);
    return std::nullopt;
  }
  state.wantedFrame.reset();
  state.corrections = 0;
  if (state.maximizeWhenPlaced) EnterMaximized(state);
  return DisplayInput{Kind::kMove, 0, origin.x, origin.y};
}

std::optional<DisplayInput> WindowEvent(SdlWindowState& state, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return DisplayInput{Kind::kCloseBox};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      state.look.active = true;
      state.dirty = true;
      return DisplayInput{Kind::kFocusGained};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      state.tooltips.PointerLeft();
      state.look.active = false;
      state.altAlone = false;
      state.menus.CloseAll();
      state.dirty = true;
      return DisplayInput{Kind::kFocusLost};
    case SDL_WINDOWEVENT_MINIMIZED:
      if (std::exchange(state.minimized, true)) return std::nullopt;
      return DisplayInput{Kind::kMinimize};
    case SDL_WINDOWEVENT_MAXIMIZED:
      // The window has a fixed size: only the maximized state its
      // placement asked for is kept.
      if (!state.maximized) SDL_RestoreWindow(state.sdl);
      return std::nullopt;
    case SDL_WINDOWEVENT_RESTORED:
      return Restored(state);
    case SDL_WINDOWEVENT_MOVED:
      return Moved(state, {event.data1, event.data2});
    case SDL_WINDOWEVENT_LEAVE:
      if (state.tooltips.PointerLeft()) state.dirty = true;
      FromMenus(state, state.menus.PointerLeft());
      if (!state.menus.state().AnyOpen()) return FromButtons(state, state.buttons.PointerLeft());
      return std::nullopt;
    case SDL_WINDOWEVENT_SHOWN:
      // Shown where it was asked to stand: no move will come to say so.
      if (state.maximizeWhenPlaced && state.wantedFrame &&
          FrameOrigin(state) == *state.wantedFrame) {
        EnterMaximized(state);
      }
      state.dirty = true;
      return std::nullopt;
    case SDL_WINDOWEVENT_EXPOSED:
      state.dirty = true;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// The work area of the screen that holds the window, in window coordinates.
PixelRect ScreenInWindow(const SdlWindowState& state) {
  SDL_Rect bounds{0, 0, 0, 0};
  const int screen = std::max(SDL_GetWindowDisplayIndex(state.sdl), 0);
  if (SDL_GetDisplayUsableBounds(screen, &bounds) != 0) return {};
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(state.sdl, &x, &y);
  return {bounds.x - x, bounds.y - y, bounds.w, bounds.h};
}

}  // namespace

std::optional<DisplayInput> TranslateEvent(SdlWindowState& state, const SDL_Event& event) {
  state.menus.SetScreen(ScreenInWindow(state));
  if (std::optional<DisplayInput> list = TrackLists(state, event)) return list;
  if (state.tooltip != nullptr && event.window.windowID == SDL_GetWindowID(state.tooltip)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      state.dirty = true;
    }
    return std::nullopt;  // the tooltip only shows
  }
  const bool main = event.window.windowID == SDL_GetWindowID(state.sdl);
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (main) return WindowEvent(state, event.window);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) state.dirty = true;
      return std::nullopt;
    case SDL_MOUSEMOTION: {
      const auto [x, y] = WindowPoint(state, event.motion.windowID, event.motion.x, event.motion.y);
      return PointerMoved(state, x, y);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const auto [x, y] = WindowPoint(state, event.button.windowID, event.button.x, event.button.y);
      return PointerButton(state, event.type == SDL_MOUSEBUTTONDOWN, x, y, event.button.clicks);
    }
    case SDL_KEYDOWN:
      return KeyDown(state, event.key);
    case SDL_KEYUP:
      return KeyUp(state, event.key);
    default:
      return std::nullopt;
  }
}

}  // namespace platform
