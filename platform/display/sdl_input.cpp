// What SDL reports of a window, as the trackers and the runtime hear it.

#include "platform/display/sdl_window_state.h"

namespace platform {
namespace {

using Kind = DisplayInput::Kind;

// Gives a key without its modifiers; the keypad's Enter counts as Enter, and a key the trackers
// have no code for gives a default InputKey. F4 is such a key, so KeyDown looks for it before it
// calls this.
InputKey KeyOf(SDL_Keycode sym) {
  using Code = InputKey::Code;
  switch (sym) {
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
    default:
      break;
  }
  const bool letter = sym >= SDLK_a && sym <= SDLK_z;
  const bool digit = sym >= SDLK_0 && sym <= SDLK_9;
  // SDL's codes for these keys are their ASCII codes, so the cast is exact. Shift does not change
  // the code: the A key gives 'a' either way, and Shift travels in the modifiers.
  if (letter || digit) return {Code::kCharacter, static_cast<char>(sym)};
  return {};
}

// Each mask covers the left and the right key, so either one sets its flag.
KeyModifiers ModifiersOf(Uint16 mod) {
  return {.alt = (mod & KMOD_ALT) != 0,
          .shift = (mod & KMOD_SHIFT) != 0,
          .control = (mod & KMOD_CTRL) != 0};
}

bool IsAlt(SDL_Keycode sym) {
  return sym == SDLK_LALT || sym == SDLK_RALT;
}

// Everything but kNothing asks for a repaint, even when the runtime is told nothing. Callers that
// drop the returned value call this for that effect alone.
std::optional<DisplayInput> FromMenus(SdlWindowState& state, const MenuTrackResult& result) {
  if (result.kind == MenuTrackResult::Kind::kNothing) return std::nullopt;
  state.dirty = true;
  if (result.kind == MenuTrackResult::Kind::kChosen) {
    return DisplayInput{Kind::kChooseMenuItem, result.item};
  }
  return std::nullopt;
}

// A press both repaints and goes to the runtime; a change of focus is only reported, with no
// repaint asked for here.
std::optional<DisplayInput> FromButtons(SdlWindowState& state, const ButtonInput& input) {
  switch (input.kind) {
    case ButtonInput::Kind::kNothing:
      return std::nullopt;
    case ButtonInput::Kind::kRepaint:
      state.dirty = true;
      return std::nullopt;
    case ButtonInput::Kind::kPress:
      state.dirty = true;
      return DisplayInput{Kind::kPressControl, input.control};
    case ButtonInput::Kind::kFocus:
      return DisplayInput{Kind::kFocusControl, input.control};
  }
  return std::nullopt;
}

// The window coordinates of a pointer event, which comes from the main
// window (captured or not) or from one of its popups.
std::pair<int, int> WindowPoint(const SdlWindowState& state, Uint32 windowId, int x, int y) {
  for (const SdlPopup& popup : state.popups) {
    if (popup.sdl == nullptr || SDL_GetWindowID(popup.sdl) != windowId) continue;
    int mainX = 0;
    int mainY = 0;
    SDL_GetWindowPosition(state.sdl, &mainX, &mainY);
    // A popup's events count from its own top left, so they go by way of the screen: with the
    // popup at (340, 260) and the window at (300, 200), the point (5, 7) becomes (45, 67).
    return {x + popup.screenX - mainX, y + popup.screenY - mainY};
  }
  return {x, y};
}

std::optional<DisplayInput> PointerMoved(SdlWindowState& state, int x, int y) {
  // The menus hear of each move first. Whether a popup is open is asked only afterwards, so one
  // that this move opened or closed already counts.
  FromMenus(state, state.menus.PointerMoved(x, y));
  // Buttons behind open popups are not under the pointer.
  if (state.menus.state().AnyOpen()) return FromButtons(state, state.buttons.PointerLeft());
  return FromButtons(state, state.buttons.PointerMoved(x, y));
}

// A press belongs to the menus while a popup is open (a press outside
// them only closes them) or when it is on the bar; else to the buttons.
std::optional<DisplayInput> PointerButton(SdlWindowState& state, bool down, int x, int y) {
  state.altAlone = false;
  // Only a press on the bar starts the menus from here. A release over the bar with no popup open
  // goes to the buttons, so that a button held down hears of it.
  if (state.menus.state().AnyOpen() || (down && state.menus.bar().bar.Contains(x, y))) {
    return FromMenus(state,
                     down ? state.menus.PointerPressed(x, y) : state.menus.PointerReleased(x, y));
  }
  // Menus can be tracking with no popup open. The press then ends the tracking and still reaches
  // the button under it.
  if (down && state.menus.Tracking()) FromMenus(state, state.menus.CloseAll());
  return FromButtons(
      state, down ? state.buttons.PointerPressed(x, y) : state.buttons.PointerReleased(x, y));
}

std::optional<DisplayInput> KeyDown(SdlWindowState& state, const SDL_KeyboardEvent& event) {
  const SDL_Keycode sym = event.keysym.sym;
  if (IsAlt(sym)) {
    // A repeat leaves the flag alone: once another key or a click has cleared it, holding Alt on
    // does not set it again.
    if (event.repeat == 0) state.altAlone = true;
    return FromMenus(state, state.menus.ShowMnemonics());
  }
  state.altAlone = false;
  const KeyModifiers modifiers = ModifiersOf(event.keysym.mod);
  // Alt+F4 closes the window when no window manager took it first.
  if (sym == SDLK_F4 && modifiers.alt) return DisplayInput{Kind::kCloseBox};
  const InputKey key = KeyOf(sym);
  // While the menus track they get every key that comes this far; otherwise only a key that starts
  // tracking goes to them, and the rest go to the buttons.
  if (state.menus.Tracking() || MenuTracker::StartsTracking(key, modifiers)) {
    return FromMenus(state, state.menus.Key(key, modifiers));
  }
  return FromButtons(state, state.buttons.Key(key, modifiers));
}

std::optional<DisplayInput> KeyUp(SdlWindowState& state, const SDL_KeyboardEvent& event) {
  // The flag is taken only when Alt itself goes up, so the release of another key leaves it. Alt
  // down and up gives the menus kAlt; Alt down, F down, F up, Alt up gives nothing, as F cleared
  // the flag on its way down.
  if (!IsAlt(event.keysym.sym) || !std::exchange(state.altAlone, false)) return std::nullopt;
  return FromMenus(state, state.menus.Key({InputKey::Code::kAlt}, {}));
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
      state.look.active = false;
      // Alt may be held while the focus goes, as when the user switches windows; its release must
      // not then count as Alt pressed alone.
      state.altAlone = false;
      state.menus.CloseAll();
      state.dirty = true;
      return DisplayInput{Kind::kFocusLost};
    case SDL_WINDOWEVENT_MINIMIZED:
      // Only the change is reported: a second minimize event without a restore between them gives
      // nothing.
      if (std::exchange(state.minimized, true)) return std::nullopt;
      return DisplayInput{Kind::kMinimize};
    case SDL_WINDOWEVENT_RESTORED:
      state.dirty = true;
      // SDL also sends this when a maximized window returns to its normal size. The repaint is
      // asked for either way, but the runtime hears only of the end of a minimized state.
      if (!std::exchange(state.minimized, false)) return std::nullopt;
      return DisplayInput{Kind::kRestore};
    case SDL_WINDOWEVENT_MOVED:
      // Popups stand where the window was: the menus close.
      if (state.menus.state().AnyOpen()) FromMenus(state, state.menus.CloseAll());
      return DisplayInput{Kind::kMove, 0, event.data1, event.data2};
    case SDL_WINDOWEVENT_LEAVE:
      // With a popup open the pointer may have left the window just to enter the popup, and
      // PointerMoved already tells the buttons that the pointer is gone.
      if (!state.menus.state().AnyOpen()) return FromButtons(state, state.buttons.PointerLeft());
      return std::nullopt;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
      state.dirty = true;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<DisplayInput> TranslateEvent(SdlWindowState& state, const SDL_Event& event) {
  // Only the window events below use this; pointer events find their window in WindowPoint.
  const bool main = event.window.windowID == SDL_GetWindowID(state.sdl);
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (main) return WindowEvent(state, event.window);
      // Of the window events of popups only an expose matters; their focus, move or close events
      // must not pass for the main window's.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) state.dirty = true;
      return std::nullopt;
    case SDL_MOUSEMOTION: {
      const auto [x, y] = WindowPoint(state, event.motion.windowID, event.motion.x, event.motion.y);
      return PointerMoved(state, x, y);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Other buttons are dropped before PointerButton, so they neither close menus nor clear
      // altAlone.
      if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const auto [x, y] = WindowPoint(state, event.button.windowID, event.button.x, event.button.y);
      return PointerButton(state, event.type == SDL_MOUSEBUTTONDOWN, x, y);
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
