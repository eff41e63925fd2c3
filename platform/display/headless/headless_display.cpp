/*
 * Plays a queued script of user actions against windows that have no screen. The public step
 * methods append to the queue, and WaitForInput takes steps off the front until one yields an
 * input for the runtime. Pointer and key steps pass through the window's InputRouter, whose state
 * is then shown in its WindowLook; Render hands that look to the window's SceneFrame. Router, look
 * and frame are kept in maps keyed by the window's address, made on first use and dropped together
 * by HideWindow.
 */
#include "platform/display/headless/headless_display.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/display/painters.h"
#include "platform/display/tooltip.h"
#include "platform/runtime/window.h"

namespace platform {

HeadlessDisplay::HeadlessDisplay(ScreenRect workArea, DialogBaseUnits baseUnits, FrameExtents frame)
    : workArea_(workArea), baseUnits_(baseUnits), frame_(frame) {}

// The menu bar counts as part of the frame here: with a frame top of 20 and a bar 18 high, top
// becomes 38. ContentRect adds the bare frame instead, because the content it describes begins
// with the bar.
FrameExtents HeadlessDisplay::FrameOf(Window& window) {
  FrameExtents extents = frame_;
  extents.top += MeasureWindow(window, FontsOf(window)).menuBarHeight;
  return extents;
}

namespace {

// A picture of the kept frame that stays as it is when the frame moves on.
cairo_surface_t* CopyOf(cairo_surface_t* frame) {
  const int width = cairo_image_surface_get_width(frame);
  const int height = cairo_image_surface_get_height(frame);
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  const int stride = cairo_image_surface_get_stride(frame);
  // One block copy is right only when the rows of both images have the same length in bytes. Cairo
  // wants a flush before its pixels are touched directly and mark_dirty after they are written.
  if (cairo_image_surface_get_stride(copy) == stride) {
    cairo_surface_flush(copy);
    std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(frame),
                static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    cairo_surface_mark_dirty(copy);
  }
  return copy;
}

}  // namespace

// The placement is in dialog units and names the frame's outer corner, so it is converted to
// pixels first and the frame's left and top are added after. A coordinate that is not set counts
// as 0.
ScreenRect HeadlessDisplay::ContentRect(const Window& window) const {
  const WindowGeometry geometry = MeasureWindow(window, FontsOf(window));
  const WindowPlacement& placement = window.placement();
  return {UnitsToPixelsX(placement.x.value_or(0), baseUnits_) + frame_.left,
          UnitsToPixelsY(placement.y.value_or(0), baseUnits_) + frame_.top, geometry.width,
          geometry.height};
}

HeadlessDisplay::~HeadlessDisplay() = default;

HeadlessDisplay& HeadlessDisplay::Then(std::function<void(Window&)> step) {
  // WaitForInput tells the kinds of step apart by which function is set: the action here, the
  // producer in Produce, neither for a plain input from Add.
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

InputRouter& HeadlessDisplay::InputOf(Window& window) {
  std::unique_ptr<InputRouter>& input = inputs_[&window];
  if (!input) input = std::make_unique<InputRouter>(window);
  // The work area, in window coordinates, as the window stands now.
  const ScreenRect content = ContentRect(window);
  // Refreshed on each call, since the window may have moved since the last step. With the work
  // area at 0, 0 and the content at 101, 120, the screen starts at -101, -120 in window
  // coordinates.
  input->SetScreen(
      {workArea_.x - content.x, workArea_.y - content.y, workArea_.width, workArea_.height});
  return *input;
}

// The route runs when the step is played, not when it is queued, so it meets the window and router
// as the earlier steps left them. An empty result makes WaitForInput go on to the next step.
HeadlessDisplay& HeadlessDisplay::Route(
    std::function<std::optional<DisplayInput>(InputRouter&, Window&)> route) {
  return Produce([this, route = std::move(route)](Window& window) {
    InputRouter& input = InputOf(window);
    const std::optional<DisplayInput> result = route(input, window);
    // Asked after the route, so that a change made by this very step reaches the look before the
    // next step or a Render.
    if (input.TakeRepaint()) input.ShowIn(LookOf(window));
    return result;
  });
}

// Searches the bar first, then the open popups; an entry whose popup is not open is not found.
// Halves round down: x 10 and width 25 give 22.
std::optional<std::pair<int, int>> HeadlessDisplay::CentreOf(const InputRouter& input,
                                                             Equate target) const {
  auto centre = [](const PixelRect& r) { return std::pair{r.x + r.width / 2, r.y + r.height / 2}; };
  for (const BarItemBox& box : input.menus().bar().items) {
    if (box.menu == target) return centre(box.rect);
  }
  for (const PopupGeometry& popup : input.menus().Popups()) {
    for (const PopupItemBox& box : popup.items) {
      if (box.item == target) return centre(box.rect);
    }
  }
  return std::nullopt;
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

// The pointer on the middle of the control, or off the window (0).
HeadlessDisplay& HeadlessDisplay::Hover(Equate control) {
  return Route([this, control](InputRouter& input, Window& window) -> std::optional<DisplayInput> {
    // Looked up when the step is played; a control that is not found counts as the pointer leaving
    // the window.
    const Control* found = window.FindControl(control);
    if (found == nullptr) {
      input.PointerLeft();
      return std::nullopt;
    }
    // The control's rectangle is in dialog units, while the router takes window pixels.
    const PixelRect rect = input.geometry().FromDialogUnits(found->attributes().rect);
    return input.PointerMoved(rect.x + rect.width / 2, rect.y + rect.height / 2, now_);
  });
}
HeadlessDisplay& HeadlessDisplay::SetActive(bool active) {
  // Sets the look directly, without passing through the router.
  return Then([this, active](Window& window) { LookOf(window).active = active; });
}
// A click on the bar item of the first menu, then the pointer on the entry
// of each sub-menu in turn, as the user opens them; none closes them all.
HeadlessDisplay& HeadlessDisplay::OpenMenus(std::vector<Equate> menus) {
  return Route(
      [this, menus = std::move(menus)](InputRouter& input, Window&) -> std::optional<DisplayInput> {
        // Starts from closed menus, so the result does not depend on what earlier steps left open.
        // With an empty list this is all the step does.
        input.Deactivated();
        for (std::size_t i = 0; i < menus.size(); ++i) {
          // Must be looked up inside the loop: the entry of a sub-menu has a box only once the
          // round before has opened its popup. If one is missing, the menus opened so far stay as
          // they are.
          const std::optional<std::pair<int, int>> at = CentreOf(input, menus[i]);
          if (!at) break;
          if (i > 0) {
            input.PointerMoved(at->first, at->second, now_);
            continue;
          }
          input.PointerPressed(at->first, at->second, 1);
          input.PointerReleased(at->first, at->second);
        }
        return std::nullopt;
      });
}
// Alt held down shows the underlines; the menus closing takes them away.
HeadlessDisplay& HeadlessDisplay::ShowMnemonics(bool shown) {
  return Route([shown](InputRouter& input, Window&) -> std::optional<DisplayInput> {
    if (!shown) input.Deactivated();
    return shown ? input.KeyDown({InputKey::Code::kAlt}, {}, true) : std::nullopt;
  });
}

HeadlessDisplay& HeadlessDisplay::PressPointer(int x, int y, int clicks) {
  return Route(
      [x, y, clicks](InputRouter& input, Window&) { return input.PointerPressed(x, y, clicks); });
}
HeadlessDisplay& HeadlessDisplay::MovePointer(int x, int y) {
  return Route(
      [this, x, y](InputRouter& input, Window&) { return input.PointerMoved(x, y, now_); });
}
HeadlessDisplay& HeadlessDisplay::ReleasePointer(int x, int y) {
  return Route([x, y](InputRouter& input, Window&) { return input.PointerReleased(x, y); });
}
HeadlessDisplay& HeadlessDisplay::PressKey(InputKey key, KeyModifiers modifiers) {
  return Route([key, modifiers](InputRouter& input, Window&) {
    const std::optional<DisplayInput> result = input.KeyDown(key, modifiers);
    // A step can give the runtime one input at most, so the release is tried only when the press
    // gave none.
    if (result) return result;
    return input.KeyUp(key);
  });
}
// Queues two steps, and their order matters: the move is stamped with the current time, then the
// clock advances by the tooltip's delay. A move at 1000 is followed by Elapse at 1000 + kDelayMs.
HeadlessDisplay& HeadlessDisplay::RestPointerOn(Equate control) {
  Hover(control);
  return Wait(TooltipTimer::kDelayMs);
}
HeadlessDisplay& HeadlessDisplay::MovePointerAway() {
  return Hover(0);
}
HeadlessDisplay& HeadlessDisplay::Wait(std::uint64_t milliseconds) {
  return Route([this, milliseconds](InputRouter& input, Window&) -> std::optional<DisplayInput> {
    // The clock moves nowhere else, so a script without waits runs entirely at time 0. All windows
    // share it.
    now_ += milliseconds;
    input.Elapse(now_);
    return std::nullopt;
  });
}

void HeadlessDisplay::ShowWindow(Window& window) {
  log_.push_back("show " + window.label());
  // Called for its side effect: the lookup creates the look if there is none yet.
  LookOf(window);
}
// Drops all that is kept for the window, so that another window later made at the same address
// does not inherit it. The inner block releases framesMutex_ before looksMutex_ is taken, so the
// two are not held together.
void HeadlessDisplay::HideWindow(Window& window) {
  log_.push_back("hide " + window.label());
  inputs_.erase(&window);
  {
    std::lock_guard lock(framesMutex_);
    frames_.erase(&window);
  }
  std::lock_guard lock(looksMutex_);
  looks_.erase(&window);
}

// The lock covers the lookup alone. The returned reference outlasts it because a std::map does not
// move its entries when others come or go; it ends when HideWindow erases this one.
WindowLook& HeadlessDisplay::LookOf(const Window& window) {
  std::lock_guard lock(looksMutex_);
  return looks_[&window];
}

cairo_surface_t* HeadlessDisplay::Render(const Window& window) {
  const WindowLook look = LookOf(window);
  // Held until the copy is made, so that another Render cannot repaint the kept frame while its
  // pixels are being read. The look was copied before, which keeps looksMutex_ out of this lock.
  std::lock_guard lock(framesMutex_);
  std::unique_ptr<SceneFrame>& frame = frames_[&window];
  if (!frame) frame = std::make_unique<SceneFrame>();
  frame->Update(window, look);
  return CopyOf(frame->surface());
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

// Logs the placement's own dialog units, not pixels, with 0 for a coordinate not set. A maximized
// window labelled Main at 10, 20 gives "placement Main 10 20 maximized".
void HeadlessDisplay::PlacementChanged(Window& window) {
  const WindowPlacement& p = window.placement();
  log_.push_back("placement " + window.label() + " " + std::to_string(p.x.value_or(0)) + " " +
                 std::to_string(p.y.value_or(0)) + (p.minimized ? " minimized" : "") +
                 (p.maximized ? " maximized" : ""));
}

DisplayInput HeadlessDisplay::WaitForInput(Window& window) {
  while (!script_.empty()) {
    // Taken off the queue before it runs, so a step may itself append steps to the script; they
    // are played after those already waiting.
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

// Plain inputs bypass Route, so the router is told of the press here and the look is updated
// without asking whether a repaint is due.
void HeadlessDisplay::HideTooltip(Window& window) {
  InputRouter& input = InputOf(window);
  input.ButtonPressed();
  input.ShowIn(LookOf(window));
}

// Matches by prefix: "show Main" also counts "show Main2", "show" counts the showings of all
// windows, and an empty request counts every line.
int HeadlessDisplay::CountOf(const std::string& request) const {
  return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&request](const auto& line) {
    return line.starts_with(request);
  }));
}

}  // namespace platform
