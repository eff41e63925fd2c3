#include "platform/runtime/window.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

struct OpenWindowList {
  std::mutex mutex;
  std::vector<Window*> windows;
};

OpenWindowList& OpenWindows() {
  static OpenWindowList list;
  return list;
}

thread_local Window* currentWindow = nullptr;

}  // namespace

Window::~Window() { Close(); }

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

Window* CurrentWindow() { return currentWindow; }

void SetCurrentWindow(Window* window) { currentWindow = window; }

void PostMenuRefreshToOpenWindows() {
  std::lock_guard lock(OpenWindows().mutex);
  for (Window* window : OpenWindows().windows) window->PostMenuRefresh();
}

}  // namespace platform
