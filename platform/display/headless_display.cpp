/*
 * Plays a queued script of user actions against windows that have no screen and logs what the
 * runtime asks of the display. Steps are either functions run on the window or plain inputs;
 * WaitForInput runs the former in passing and returns the latter. Steps that alter the appearance
 * write straight into the window's look, which Render later paints as a whole scene.
 */
#include "platform/display/headless_display.h"

#include <algorithm>
#include <utility>

#include "platform/display/painters.h"
#include "platform/runtime/window.h"

namespace platform {

HeadlessDisplay::HeadlessDisplay(ScreenRect workArea, DialogBaseUnits baseUnits)
    : workArea_(workArea), baseUnits_(baseUnits) {}

HeadlessDisplay& HeadlessDisplay::Then(std::function<void(Window&)> step) {
  script_.push_back({std::move(step), {}});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::Add(DisplayInput input) {
  // The empty function marks this as an input step for WaitForInput.
  script_.push_back({nullptr, input});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::Press(Equate control) {
  return Add({DisplayInput::Kind::kPressControl, control});
}
HeadlessDisplay& HeadlessDisplay::ChooseMenuItem(Equate item) {
  return Add({DisplayInput::Kind::kChooseMenuItem, item});
}
HeadlessDisplay& HeadlessDisplay::FocusOn(Equate control) {
  return Add({DisplayInput::Kind::kFocusControl, control});
}
HeadlessDisplay& HeadlessDisplay::CloseBox() {
  return Add({DisplayInput::Kind::kCloseBox});
}
HeadlessDisplay& HeadlessDisplay::LoseFocus() {
  return Add({DisplayInput::Kind::kFocusLost});
}
HeadlessDisplay& HeadlessDisplay::GainFocus() {
  return Add({DisplayInput::Kind::kFocusGained});
}
HeadlessDisplay& HeadlessDisplay::Minimize() {
  return Add({DisplayInput::Kind::kMinimize});
}
HeadlessDisplay& HeadlessDisplay::Restore() {
  return Add({DisplayInput::Kind::kRestore});
}
HeadlessDisplay& HeadlessDisplay::MoveTo(int x, int y) {
  return Add({DisplayInput::Kind::kMove, 0, x, y});
}

HeadlessDisplay& HeadlessDisplay::Hover(Equate control) {
  // The look is fetched when the step is played, so queuing it does not need the window yet.
  return Then([this, control](Window& window) { LookOf(window).hotControl = control; });
}
HeadlessDisplay& HeadlessDisplay::SetActive(bool active) {
  return Then([this, active](Window& window) { LookOf(window).active = active; });
}
HeadlessDisplay& HeadlessDisplay::OpenMenus(std::vector<Equate> menus) {
  return Then([this, menus = std::move(menus)](Window& window) {
    MenuTrackState& state = LookOf(window).menus;
    // Replaces the open menus rather than adding to them. The list runs from the outermost popup
    // inwards, and its first menu is also the one highlighted on the bar; an empty list closes all
    // and sets 0.
    state.open.clear();
    for (Equate menu : menus) state.open.push_back({menu, 0});
    state.hotBarMenu = menus.empty() ? 0 : menus.front();
  });
}
HeadlessDisplay& HeadlessDisplay::ShowMnemonics(bool shown) {
  return Then([this, shown](Window& window) { LookOf(window).menus.showMnemonics = shown; });
}

void HeadlessDisplay::ShowWindow(Window& window) {
  log_.push_back("show " + window.label());
  // The lookup itself creates the look if the window has none.
  LookOf(window);
}
void HeadlessDisplay::HideWindow(Window& window) {
  log_.push_back("hide " + window.label());
  std::lock_guard lock(looksMutex_);
  // A window shown again after this starts with a fresh look.
  looks_.erase(&window);
}

WindowLook& HeadlessDisplay::LookOf(const Window& window) {
  // Guards the lookup only; the reference stays valid until HideWindow erases the entry, as a
  // std::map does not move its entries.
  std::lock_guard lock(looksMutex_);
  return looks_[&window];
}

cairo_surface_t* HeadlessDisplay::Render(const Window& window) {
  return RenderScene(window, LookOf(window)).surface;
}

bool HeadlessDisplay::WritePng(const Window& window, const std::string& path) {
  cairo_surface_t* surface = Render(window);
  const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

void HeadlessDisplay::Repaint(Window& window) {
  log_.push_back("repaint " + window.label());
}

void HeadlessDisplay::PlacementChanged(Window& window) {
  const WindowPlacement& p = window.placement();
  log_.push_back("placement " + window.label() + " " + std::to_string(p.x.value_or(0)) + " " +
                 std::to_string(p.y.value_or(0)) + (p.minimized ? " minimized" : "") +
                 (p.maximized ? " maximized" : ""));
}

DisplayInput HeadlessDisplay::WaitForInput(Window& window) {
  while (!script_.empty()) {
    // Moved out and popped before it runs, so a step can append to the script without disturbing
    // itself.
    Step step = std::move(script_.front());
    script_.pop_front();
    if (!step.action) return step.input;
    step.action(window);
  }
  // Reached when the script is empty, also if its last steps were all functions; further calls
  // give the same answer.
  return {DisplayInput::Kind::kEndSession};
}

int HeadlessDisplay::CountOf(const std::string& request) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&request](const auto& line) {
    // A prefix is enough: "placement Main" counts its lines whatever the coordinates.
    return line.starts_with(request);
  }));
}

}  // namespace platform
