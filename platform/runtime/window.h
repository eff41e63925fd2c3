#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/control.h"

namespace platform {

// A window of the process and its controls. An open window takes part in
// the process-wide requests (menu refresh) and is the current window of the
// thread that opened it until it closes or another window opens.
class Window {
 public:
  explicit Window(std::string label) : label_(std::move(label)) {}
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  const std::string& label() const { return label_; }

  // Adds a control; the window owns it. Returns the control.
  Control& AddControl(std::unique_ptr<Control> control);
  // The control of that equate, or null.
  Control* FindControl(Equate feq) const;

  void Open();
  void Close();
  bool IsOpen() const { return open_; }

  // A request to repaint the menus, posted from any thread; the window's
  // event loop takes the requests and repaints once for however many came.
  void PostMenuRefresh() { pendingMenuRefreshes_.fetch_add(1, std::memory_order_relaxed); }
  int TakeMenuRefreshRequests() { return pendingMenuRefreshes_.exchange(0); }

 private:
  std::string label_;
  std::vector<std::unique_ptr<Control>> controls_;
  bool open_ = false;
  std::atomic<int> pendingMenuRefreshes_{0};
};

// The window that properties of "the current window" refer to on the calling
// thread, or null.
Window* CurrentWindow();
void SetCurrentWindow(Window* window);

// Posts a menu refresh to every open window of the process.
void PostMenuRefreshToOpenWindows();

}  // namespace platform
