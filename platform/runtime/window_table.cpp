/*
 * Owns the windows built from layout resources, while callers hold plain pointers. Building stores
 * the window in a process-wide table under a mutex, and closing takes it out again, destroys it
 * and clears the caller's pointer.
 */
#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/runtime/display.h"
#include "platform/runtime/layout_resource.h"

namespace platform {
namespace {

// The windows built from resources, owned by the runtime until closed.
struct WindowTable {
  std::mutex mutex;
  std::vector<std::unique_ptr<Window>> windows;
};

WindowTable& Table() {
  static WindowTable table;
  return table;
}

}  // namespace

void OpenWindowFromResource(Window*& window, std::string_view resourceName,
                            std::string_view windowLabel,
                            std::span<const std::span<char>> variables) {
  std::unique_ptr<Window> built = BuildWindowFromLayout(resourceName, windowLabel, variables);
  // Set before the move below empties built; a failed build leaves the caller with null.
  window = built.get();
  if (!built) return;
  std::lock_guard lock(Table().mutex);
  Table().windows.push_back(std::move(built));
}

void CloseWindow(Window*& window) {
  if (window == nullptr) return;
  if (window->IsOpen()) {
    if (Display* display = ActiveDisplay()) display->HideWindow(*window);
    window->Close();
  }
  // Declared outside the locked block, so the window is destroyed after the mutex is released. A
  // window not in the table is closed but not destroyed.
  std::unique_ptr<Window> owned;
  {
    std::lock_guard lock(Table().mutex);
    auto& windows = Table().windows;
    const auto found = std::find_if(windows.begin(), windows.end(),
                                    [window](const auto& entry) { return entry.get() == window; });
    if (found != windows.end()) {
      owned = std::move(*found);
      windows.erase(found);
    }
  }
  window = nullptr;
}

}  // namespace platform
