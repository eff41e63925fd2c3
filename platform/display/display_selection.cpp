#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/display/display.h"
#include "platform/display/headless_display.h"
#include "platform/display/sdl_display.h"

namespace platform {
namespace {

struct DisplaySelection {
  std::mutex mutex;
  std::shared_ptr<Display> chosen;  // by UseDisplay, for the next start
  std::shared_ptr<Display> active;  // of the running runtime
};

DisplaySelection& Selection() {
  static DisplaySelection selection;
  return selection;
}

bool HeadlessRequested() {
  const char* value = std::getenv("TARNIVELLE_DISPLAY");
  return value != nullptr && std::string_view(value) == "headless";
}

}  // namespace

void UseDisplay(std::shared_ptr<Display> display) {
  std::lock_guard lock(Selection().mutex);
  Selection().chosen = std::move(display);
}

bool OpenActiveDisplay(std::string& reason) {
  std::lock_guard lock(Selection().mutex);
  DisplaySelection& selection = Selection();
  if (selection.chosen) {
    selection.active = std::move(selection.chosen);
  } else if (HeadlessRequested()) {
    selection.active = std::make_shared<HeadlessDisplay>();
  } else {
    // Without a desktop the reason names SDL's: "cannot open a display: ...".
    selection.active = SdlDisplay::Open(reason);
  }
  return selection.active != nullptr;
}

// Releasing the desktop display closes its windows and shuts SDL down.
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
