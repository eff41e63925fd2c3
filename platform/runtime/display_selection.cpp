#include <mutex>
#include <utility>

#include "platform/runtime/display.h"

namespace platform {
namespace {

struct DisplaySelection {
  std::mutex mutex;
  DisplayFactory factory;           // by SetDisplayFactory
  std::shared_ptr<Display> chosen;  // by UseDisplay, for the next start
  std::shared_ptr<Display> active;  // of the running runtime
};

DisplaySelection& Selection() {
  static DisplaySelection selection;
  return selection;
}

}  // namespace

void SetDisplayFactory(DisplayFactory factory) {
  std::lock_guard lock(Selection().mutex);
  Selection().factory = std::move(factory);
}

void UseDisplay(std::shared_ptr<Display> display) {
  std::lock_guard lock(Selection().mutex);
  Selection().chosen = std::move(display);
}

bool OpenActiveDisplay(std::string& reason) {
  std::lock_guard lock(Selection().mutex);
  DisplaySelection& selection = Selection();
  if (selection.chosen) {
    selection.active = std::move(selection.chosen);
  } else if (selection.factory) {
    selection.active = selection.factory(reason);
  } else {
    reason = "cannot open a display: no display is installed";
  }
  return selection.active != nullptr;
}

// The display is destroyed outside the lock: a desktop display closes its
// windows and its connection to the desktop as it goes.
void ReleaseActiveDisplay() {
  std::shared_ptr<Display> released;
  {
    std::lock_guard lock(Selection().mutex);
    released = std::move(Selection().active);
  }
}

Display* ActiveDisplay() {
  std::lock_guard lock(Selection().mutex);
  return Selection().active.get();
}

}  // namespace platform
