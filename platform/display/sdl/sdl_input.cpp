// What SDL reports of a window, as the trackers and the runtime hear it.

#include <algorithm>

#include "platform/display/sdl/sdl_window_state.h"

namespace platform {
namespace {

using Kind = DisplayInput::Kind;

// Letters and digits come back as kCharacter with SDL's keycode as the character; a key outside
// the lists gives a default InputKey, which KeyDown still hands on.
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
  // SDL's keycodes for these keys are their ASCII codes, and a letter's is the lower-case one:
  // Shift+A gives 'a', with Shift told by the modifiers alone.
  const bool letter = sym >= SDLK_a && sym <= SDLK_z;
  const bool digit = sym >= SDLK_0 && sym <= SDLK_9;
  if (letter || digit) return {Code::kCharacter, static_cast<char>(sym)};
  return {};
}

// Each mask covers the left and the right key, so either one sets the flag.
KeyModifiers ModifiersOf(Uint16 mod) {
  return {.alt = (mod & KMOD_ALT) != 0,
          .shift = (mod & KMOD_SHIFT) != 0,
          .control = (mod & KMOD_CTRL) != 0};
}

bool IsAlt(SDL_Keycode sym) {
  return sym == SDLK_LALT || sym == SDLK_RALT;
}

// The window coordinates of a pointer event, which comes from the main
// window (captured or not) or from one of its popups.
std::pair<int, int> WindowPoint(const SdlWindowState& state, Uint32 windowId, int x, int y) {
  // A popup's events count from its own corner. With the popup at screen (130, 250), the main
  // window at (100, 200) and the pointer at (5, 8) in the popup, the result is (35, 58).
  for (const SdlPopup& popup : state.shown().popups) {
    // A popup whose SDL window could not be created stays in the list with a null pointer.
    if (popup.sdl == nullptr || SDL_GetWindowID(popup.sdl) != windowId) continue;
    int mainX = 0;
    int mainY = 0;
    SDL_GetWindowPosition(state.sdl(), &mainX, &mainY);
    return {x + popup.screenX - mainX, y + popup.screenY - mainY};
  }
  // While the mouse is captured the point may lie outside the window, even below zero; it is
  // passed on unclamped.
  return {x, y};
}

std::optional<DisplayInput> KeyDown(SdlWindowState& state, const SDL_KeyboardEvent& event) {
  const SDL_Keycode sym = event.keysym.sym;
  const KeyModifiers modifiers = ModifiersOf(event.keysym.mod);
  // Alt goes on with its repeat flag, so that a held key can be told from a new press.
  if (IsAlt(sym))
    return state.input().KeyDown({InputKey::Code::kAlt}, modifiers, event.repeat != 0);
  // Alt+F4 closes the window when no window manager took it first.
  if (sym == SDLK_F4 && modifiers.alt) return DisplayInput{Kind::kCloseBox};
  return state.input().KeyDown(KeyOf(sym), modifiers);
}

std::optional<DisplayInput> KeyUp(SdlWindowState& state, const SDL_KeyboardEvent& event) {
  if (!IsAlt(event.keysym.sym)) return std::nullopt;
  return state.input().KeyUp({InputKey::Code::kAlt});
}

std::optional<DisplayInput> PointerButton(SdlWindowState& state,
                                          const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return std::nullopt;
  const auto [x, y] = WindowPoint(state, event.windowID, event.x, event.y);
  // The press carries SDL's click count, 2 for a double click; the release has none.
  if (event.type == SDL_MOUSEBUTTONDOWN) return state.input().PointerPressed(x, y, event.clicks);
  return state.input().PointerReleased(x, y);
}

std::optional<DisplayInput> WindowEvent(SdlWindowState& state, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return DisplayInput{Kind::kCloseBox};
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      state.SetActive(true);
      return DisplayInput{Kind::kFocusGained};
    case SDL_WINDOWEVENT_FOCUS_LOST:
      state.SetActive(false);
      return DisplayInput{Kind::kFocusLost};
    case SDL_WINDOWEVENT_MINIMIZED:
      // Nothing comes back when the state already counts as minimized, as after ApplyPlacement
      // minimized the window itself.
      return state.Minimized();
    case SDL_WINDOWEVENT_MAXIMIZED:
      // A maximize that the placement did not ask for is undone there, so the runtime hears
      // nothing of it.
      state.Maximized();
      return std::nullopt;
    case SDL_WINDOWEVENT_RESTORED:
      state.RequestResend();
      return state.Restored();
    case SDL_WINDOWEVENT_MOVED:
      // SDL gives the content's place, while the input returned names the frame's corner: content
      // at (100, 200) in a frame 4 wide at the left and 24 high at the top gives (96, 176). No
      // input comes while the window is still being put back in its place.
      return state.Moved({event.data1, event.data2});
    case SDL_WINDOWEVENT_LEAVE:
      state.input().PointerLeft();
      return std::nullopt;
    case SDL_WINDOWEVENT_SHOWN:
      state.RequestResend();
      state.ShownByManager();
      return std::nullopt;
    case SDL_WINDOWEVENT_EXPOSED:
      // The screen lost what the window showed: it is sent again whole.
      state.RequestResend();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// The work area of the screen that holds the window, in window coordinates.
PixelRect ScreenInWindow(const SdlWindowState& state) {
  SDL_Rect bounds{0, 0, 0, 0};
  // SDL answers a negative index on failure; the first screen then stands in.
  const int screen = std::max(SDL_GetWindowDisplayIndex(state.sdl()), 0);
  if (SDL_GetDisplayUsableBounds(screen, &bounds) != 0) return {};
  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(state.sdl(), &x, &y);
  // With the work area at (0, 0) and the window at (300, 200), the corner becomes (-300, -200);
  // the size stays.
  return {bounds.x - x, bounds.y - y, bounds.w, bounds.h};
}

}  // namespace

std::optional<DisplayInput> TranslateEvent(SdlWindowState& state, const SDL_Event& event) {
  // Measured anew for each event, since the window may have moved to another place or screen since
  // the last.
  state.input().SetScreen(ScreenInWindow(state));
  if (state.shown().tooltip != nullptr &&
      event.window.windowID == SDL_GetWindowID(state.shown().tooltip)) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
      state.RequestResend();
    }
    return std::nullopt;  // the tooltip only shows
  }
  // The window, pointer and key events of SDL keep their window id at the same offset, so
  // event.window reads it for all of them.
  const bool main = event.window.windowID == SDL_GetWindowID(state.sdl());
  switch (event.type) {
    case SDL_WINDOWEVENT:
      // Focus, move or close events of a popup must not pass for the main window's: a popup losing
      // focus would otherwise deactivate the window.
      if (main) return WindowEvent(state, event.window);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) state.RequestResend();
      return std::nullopt;
    case SDL_MOUSEMOTION: {
      const auto [x, y] = WindowPoint(state, event.motion.windowID, event.motion.x, event.motion.y);
      // The time is when the event is handled, in milliseconds, not the event's own timestamp.
      return state.input().PointerMoved(x, y, SDL_GetTicks64());
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return PointerButton(state, event.button);
    case SDL_KEYDOWN:
      return KeyDown(state, event.key);
    case SDL_KEYUP:
      return KeyUp(state, event.key);
    default:
      return std::nullopt;
  }
}

}  // namespace platform
