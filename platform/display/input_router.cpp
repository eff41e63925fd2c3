#include "platform/display/input_router.h"

#include <utility>

#include "platform/display/list_tracker.h"

namespace platform {

using Kind = DisplayInput::Kind;

InputRouter::InputRouter(const Window& window)
    : window_(window),
      geometry_(MeasureWindow(window, FontsOf(window))),
      menus_(window, FontsOf(window), geometry_.width),
      buttons_(window, geometry_),
      texts_(window, geometry_) {}

std::optional<DisplayInput> InputRouter::Follow(const MenuTrackResult& result) {
  if (result.kind == MenuTrackResult::Kind::kNothing) return std::nullopt;
  repaint_ = true;
  if (result.kind == MenuTrackResult::Kind::kChosen) {
    return DisplayInput{Kind::kChooseMenuItem, result.item};
  }
  return std::nullopt;
}

std::optional<DisplayInput> InputRouter::Follow(const ControlInput& input) {
  if (input.kind == ControlInput::Kind::kRepaint) repaint_ = true;
  if (input.kind == ControlInput::Kind::kPress) {
    // A button pressed, by the mouse or the keyboard, takes its tooltip away.
    tooltips_.ButtonDown();
    repaint_ = true;
  }
  return ToDisplayInput(input);
}

void InputRouter::TooltipFollows(int x, int y, std::uint64_t now) {
  bool changed = false;
  if (menus_.state().AnyOpen()) {
    changed = tooltips_.PointerLeft();
  } else {
    const Control* hot = window_.FindControl(buttons_.hot());
    const bool hasTooltip = hot != nullptr && !hot->attributes().tooltip.empty();
    changed = tooltips_.PointerAt(buttons_.hot(), hasTooltip, x, y, now);
  }
  if (changed) repaint_ = true;
}

// A pointer reported again where it was (SDL does so when menus capture
// it) has not moved: the keyboard's highlight in the menus stays.
std::optional<DisplayInput> InputRouter::PointerMoved(int x, int y, std::uint64_t now) {
  if (pointer_ == std::pair{x, y}) return std::nullopt;
  pointer_ = std::pair{x, y};
  Follow(menus_.PointerMoved(x, y));
  // Buttons behind open popups are not under the pointer.
  std::optional<DisplayInput> input = menus_.state().AnyOpen()
                                          ? Follow(buttons_.PointerLeft())
                                          : Follow(Client().PointerMoved(x, y));
  TooltipFollows(x, y, now);
  return input;
}

// A press belongs to the menus while a popup is open (a press outside them
// only closes them) or when it is on the bar; else to the lists, the text
// controls and the buttons.
std::optional<DisplayInput> InputRouter::PointerPressed(int x, int y, int clicks) {
  // A press is where the pointer is, whether or not a move came first.
  pointer_ = std::pair{x, y};
  altAlone_ = false;
  if (tooltips_.ButtonDown()) repaint_ = true;
  if (menus_.state().AnyOpen() || menus_.bar().bar.Contains(x, y)) {
    return Follow(menus_.PointerPressed(x, y));
  }
  if (menus_.Tracking()) Follow(menus_.CloseAll());
  if (std::optional<DisplayInput> list =
          ListPointerPressed(window_, geometry_, FontsOf(window_), x, y)) {
    return list;
  }
  return Follow(Client().PointerPressed(x, y, clicks));
}

std::optional<DisplayInput> InputRouter::PointerReleased(int x, int y) {
  pointer_ = std::pair{x, y};
  altAlone_ = false;
  if (menus_.state().AnyOpen()) return Follow(menus_.PointerReleased(x, y));
  return Follow(Client().PointerReleased(x, y));
}

std::optional<DisplayInput> InputRouter::KeyDown(const InputKey& key, const KeyModifiers& modifiers,
                                                 bool repeat) {
  if (key.code == InputKey::Code::kAlt) {
    if (!repeat) altAlone_ = true;
    return Follow(menus_.ShowMnemonics());
  }
  altAlone_ = false;
  if (menus_.Tracking() || MenuTracker::StartsTracking(key, modifiers)) {
    return Follow(menus_.Key(key, modifiers));
  }
  if (std::optional<DisplayInput> list = ListKey(window_, key, modifiers)) return list;
  // F1 asks for help on the window's keyword; the program names no help
  // file, so there is nothing to show and nothing to report.
  if (key.code == InputKey::Code::kF1) return std::nullopt;
  return Follow(Client().Key(key, modifiers));
}

// Alt pressed and released with no other key between gives the bar the
// keyboard.
std::optional<DisplayInput> InputRouter::KeyUp(const InputKey& key) {
  if (key.code != InputKey::Code::kAlt || !std::exchange(altAlone_, false)) return std::nullopt;
  return Follow(menus_.Key({InputKey::Code::kAlt}, {}));
}

void InputRouter::PointerLeft() {
  pointer_.reset();
  if (tooltips_.PointerLeft()) repaint_ = true;
  Follow(menus_.PointerLeft());
  if (!menus_.state().AnyOpen()) Follow(buttons_.PointerLeft());
}

void InputRouter::Deactivated() {
  tooltips_.PointerLeft();
  altAlone_ = false;
  menus_.CloseAll();
  repaint_ = true;
}

void InputRouter::ButtonPressed() {
  if (tooltips_.ButtonDown()) repaint_ = true;
}

void InputRouter::Elapse(std::uint64_t now) {
  if (tooltips_.Elapse(now)) repaint_ = true;
}

bool InputRouter::TakeRepaint() {
  return std::exchange(repaint_, false);
}

void InputRouter::ShowIn(WindowLook& look) const {
  look.menus = menus_.state();
  look.hotControl = buttons_.hot();
  look.pressedControl = buttons_.shownPressed();
  look.tooltipControl = tooltips_.shown();
  look.tooltipX = tooltips_.x();
  look.tooltipY = tooltips_.y();
}

}  // namespace platform
