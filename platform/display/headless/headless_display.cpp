#include "platform/display/headless/headless_display.h"

#include <algorithm>
#include <utility>

#include "platform/display/client_input.h"
#include "platform/display/list_tracker.h"
#include "platform/display/painters.h"
#include "platform/display/tooltip.h"
#include "platform/runtime/window.h"

namespace platform {

// The trackers of the desktop display, fed by the script's mouse and
// keyboard steps.
struct HeadlessDisplay::InputTrackers {
  explicit InputTrackers(const Window& shown)
      : window(shown),
        geometry(MeasureWindow(shown, FontsOf(shown))),
        buttons(shown, geometry),
        texts(shown, geometry) {}
  ClientInput client() { return {buttons, texts, window}; }
  bool HasTooltip(Equate control) const {
    const Control* found = window.FindControl(control);
    return found != nullptr && !found->attributes().tooltip.empty();
  }
  // The look as the trackers have it now.
  void Show(WindowLook& look) const {
    look.hotControl = buttons.hot();
    look.pressedControl = buttons.shownPressed();
    look.tooltipControl = tooltips.shown();
    look.tooltipX = tooltips.x();
    look.tooltipY = tooltips.y();
  }
  // The pointer at x, y; the tooltip waits, or shows when rested is set.
  void PointerAt(int x, int y, bool rested) {
    tooltips.PointerAt(buttons.hot(), HasTooltip(buttons.hot()), x, y, 0);
    if (rested) tooltips.Elapse(TooltipTimer::kDelayMs);
  }

  const Window& window;
  WindowGeometry geometry;
  ButtonTracker buttons;
  TextFieldTracker texts;
  TooltipTimer tooltips;
};

HeadlessDisplay::HeadlessDisplay(ScreenRect workArea, DialogBaseUnits baseUnits, FrameExtents frame)
    : workArea_(workArea), baseUnits_(baseUnits), frame_(frame) {}

FrameExtents HeadlessDisplay::FrameOf(Window& window) {
  FrameExtents extents = frame_;
  extents.top += MeasureWindow(window, FontsOf(window)).menuBarHeight;
  return extents;
}

ScreenRect HeadlessDisplay::ContentRect(const Window& window) const {
  const WindowGeometry geometry = MeasureWindow(window, FontsOf(window));
  const WindowPlacement& placement = window.placement();
  return {UnitsToPixelsX(placement.x.value_or(0), baseUnits_) + frame_.left,
          UnitsToPixelsY(placement.y.value_or(0), baseUnits_) + frame_.top, geometry.width,
          geometry.height};
}

HeadlessDisplay::~HeadlessDisplay() = default;

HeadlessDisplay& HeadlessDisplay::Then(std::function<void(Window&)> step) {
  script_.push_back({std::move(step), {}, nullptr});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::Add(DisplayInput input) {
  script_.push_back({nullptr, input, nullptr});
  return *this;
}

HeadlessDisplay& HeadlessDisplay::Produce(
    std::function<std::optional<DisplayInput>(Window&)> produce) {
  script_.push_back({nullptr, {}, std::move(produce)});
  return *this;
}

HeadlessDisplay::InputTrackers& HeadlessDisplay::TrackersOf(Window& window) {
  std::unique_ptr<InputTrackers>& trackers = trackers_[&window];
  if (!trackers) trackers = std::make_unique<InputTrackers>(window);
  return *trackers;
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
HeadlessDisplay& HeadlessDisplay::SelectListItem(Equate list, int index) {
  return Add({DisplayInput::Kind::kSelectListItem, list, index});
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
  return Then([this, control](Window& window) { LookOf(window).hotControl = control; });
}
HeadlessDisplay& HeadlessDisplay::SetActive(bool active) {
  return Then([this, active](Window& window) { LookOf(window).active = active; });
}
HeadlessDisplay& HeadlessDisplay::OpenMenus(std::vector<Equate> menus) {
  return Then([this, menus = std::move(menus)](Window& window) {
    MenuTrackState& state = LookOf(window).menus;
    state.open.clear();
    for (Equate menu : menus) state.open.push_back({menu, 0});
    state.hotBarMenu = menus.empty() ? 0 : menus.front();
  });
}
HeadlessDisplay& HeadlessDisplay::ShowMnemonics(bool shown) {
  return Then([this, shown](Window& window) { LookOf(window).menus.showMnemonics = shown; });
}

HeadlessDisplay& HeadlessDisplay::PressPointer(int x, int y, int clicks) {
  return Produce([this, x, y, clicks](Window& window) {
    InputTrackers& trackers = TrackersOf(window);
    trackers.tooltips.ButtonDown();
    const ButtonInput result = trackers.client().PointerPressed(x, y, clicks);
    trackers.Show(LookOf(window));
    return ToDisplayInput(result);
  });
}
HeadlessDisplay& HeadlessDisplay::MovePointer(int x, int y) {
  return Produce([this, x, y](Window& window) {
    InputTrackers& trackers = TrackersOf(window);
    const ButtonInput result = trackers.client().PointerMoved(x, y);
    trackers.PointerAt(x, y, false);
    trackers.Show(LookOf(window));
    return ToDisplayInput(result);
  });
}
HeadlessDisplay& HeadlessDisplay::ReleasePointer(int x, int y) {
  return Produce([this, x, y](Window& window) {
    InputTrackers& trackers = TrackersOf(window);
    const ButtonInput result = trackers.client().PointerReleased(x, y);
    trackers.Show(LookOf(window));
    return ToDisplayInput(result);
  });
}
HeadlessDisplay& HeadlessDisplay::PressKey(InputKey key, KeyModifiers modifiers) {
  return Produce([this, key, modifiers](Window& window) -> std::optional<DisplayInput> {
    // The lists take their keys first, as on the desktop display.
    if (std::optional<DisplayInput> list = ListKey(window, key, modifiers)) return list;
    return ToDisplayInput(TrackersOf(window).client().Key(key, modifiers));
  });
}
HeadlessDisplay& HeadlessDisplay::RestPointerOn(Equate control) {
  return Produce([this, control](Window& window) -> std::optional<DisplayInput> {
    InputTrackers& trackers = TrackersOf(window);
    const Control* found = window.FindControl(control);
    if (found == nullptr) return std::nullopt;
    const PixelRect rect = trackers.geometry.FromDialogUnits(found->attributes().rect);
    const int x = rect.x + rect.width / 2;
    const int y = rect.y + rect.height / 2;
    const std::optional<DisplayInput> input = ToDisplayInput(trackers.client().PointerMoved(x, y));
    trackers.PointerAt(x, y, true);
    trackers.Show(LookOf(window));
    return input;
  });
}
HeadlessDisplay& HeadlessDisplay::MovePointerAway() {
  return Produce([this](Window& window) -> std::optional<DisplayInput> {
    InputTrackers& trackers = TrackersOf(window);
    trackers.buttons.PointerLeft();
    trackers.tooltips.PointerLeft();
    trackers.Show(LookOf(window));
    return std::nullopt;
  });
}

void HeadlessDisplay::ShowWindow(Window& window) {
  log_.push_back("show " + window.label());
  LookOf(window);
}
void HeadlessDisplay::HideWindow(Window& window) {
  log_.push_back("hide " + window.label());
  trackers_.erase(&window);
  std::lock_guard lock(looksMutex_);
  looks_.erase(&window);
}

WindowLook& HeadlessDisplay::LookOf(const Window& window) {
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
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.produce) {
      if (std::optional<DisplayInput> input = step.produce(window)) return *input;
      continue;
    }
    if (!step.action) {
      // A button pressed hides the tooltip, as a press of the mouse does.
      if (step.input.kind == DisplayInput::Kind::kPressControl) HideTooltip(window);
      return step.input;
    }
    step.action(window);
  }
  return {DisplayInput::Kind::kEndSession};
}

void HeadlessDisplay::HideTooltip(Window& window) {
  if (const auto found = trackers_.find(&window); found != trackers_.end()) {
    found->second->tooltips.ButtonDown();
  }
  LookOf(window).tooltipControl = 0;
}

int HeadlessDisplay::CountOf(const std::string& request) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&request](const auto& line) {
    return line.starts_with(request);
  }));
}

}  // namespace platform
