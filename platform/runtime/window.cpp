#include "platform/runtime/window.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <mutex>

namespace platform {
namespace {

struct OpenWindowList {
  std::mutex mutex;
  std::vector<Window*> windows;
};

// Created on first use and never destroyed: a window still open when the
// process exits (one the window table owns, say, when exit() is called in
// the middle of a run) closes itself from its destructor during static
// destruction, which may come after a list destroyed in its turn would be.
OpenWindowList& OpenWindows() {
  static OpenWindowList* const list = new OpenWindowList;
  return *list;
}

thread_local Window* currentWindow = nullptr;

}  // namespace

Window::Window(std::string label, WindowAttributes attributes)
    : label_(std::move(label)), attributes_(std::move(attributes)) {
  placement_.width = attributes_.width;
  placement_.height = attributes_.height;
}

Window::~Window() {
  Close();
}

Control& Window::AddControl(std::unique_ptr<Control> control) {
  controls_.push_back(std::move(control));
  return *controls_.back();
}

Control* Window::FindControl(Equate feq) const {
  if (feq == 0) return nullptr;
  const auto found = std::find_if(controls_.begin(), controls_.end(),
                                  [feq](const auto& control) { return control->feq() == feq; });
  return found == controls_.end() ? nullptr : found->get();
}

MenuBarControl* Window::MenuBar() const {
  for (const auto& control : controls_) {
    if (auto* bar = dynamic_cast<MenuBarControl*>(control.get())) return bar;
  }
  return nullptr;
}

void Window::Open() {
  if (!open_) {
    std::lock_guard lock(OpenWindows().mutex);
    OpenWindows().windows.push_back(this);
    open_ = true;
  }
  currentWindow = this;
}

void Window::Close() {
  if (!open_) return;
  {
    std::lock_guard lock(OpenWindows().mutex);
    std::erase(OpenWindows().windows, this);
    open_ = false;
  }
  if (currentWindow == this) currentWindow = nullptr;
}

namespace {

// A position or size assigned as text; the smallest 32-bit number, and
// anything that is not a whole number, leave the value as it was.
std::optional<int> AssignedNumber(std::string_view value) {
  long long number = 0;
  const char* end = value.data() + value.size();
  const auto [rest, error] = std::from_chars(value.data(), end, number);
  if (error != std::errc() || number <= INT_MIN || number > INT_MAX) return std::nullopt;
  return static_cast<int>(number);
}

bool AssignedFlag(std::string_view value) {
  return !value.empty() && value != "0";
}

std::string FlagText(bool flag) {
  return flag ? "1" : "";
}

}  // namespace

std::string Window::GetProperty(PropertyNumber property) const {
  switch (property) {
    case kPropMaximize:
      return FlagText(placement_.maximized);
    case kPropIconize:
      return FlagText(placement_.minimized);
    case kPropResize:
      return FlagText(attributes_.resizable);
    case kPropXpos:
      return std::to_string(placement_.x.value_or(0));
    case kPropYpos:
      return std::to_string(placement_.y.value_or(0));
    case kPropWidth:
      return std::to_string(placement_.width);
    case kPropHeight:
      return std::to_string(placement_.height);
    default:
      return {};
  }
}

void Window::SetProperty(PropertyNumber property, std::string_view value) {
  const std::optional<int> number = AssignedNumber(value);
  placementChanged_ = true;
  switch (property) {
    case kPropMaximize:
      placement_.maximized = AssignedFlag(value);
      break;
    case kPropIconize:
      placement_.minimized = AssignedFlag(value);
      break;
    case kPropXpos:
      if (number) placement_.x = *number;
      break;
    case kPropYpos:
      if (number) placement_.y = *number;
      break;
    case kPropWidth:
      if (number) placement_.width = *number;
      break;
    case kPropHeight:
      if (number) placement_.height = *number;
      break;
    default:
      break;
  }
}

Window* CurrentWindow() {
  return currentWindow;
}

void SetCurrentWindow(Window* window) {
  currentWindow = window;
}

void PostMenuRefreshToOpenWindows() {
  std::lock_guard lock(OpenWindows().mutex);
  for (Window* window : OpenWindows().windows) window->PostMenuRefresh();
}

}  // namespace platform
