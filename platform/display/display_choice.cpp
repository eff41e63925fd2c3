#include "platform/display/display_choice.h"

#include <cstdlib>
#include <string_view>

#include "platform/display/headless/headless_display.h"
#include "platform/display/sdl/sdl_display.h"

namespace platform {
namespace {

bool HeadlessRequested() {
  const char* value = std::getenv("TARNIVELLE_DISPLAY");
  return value != nullptr && std::string_view(value) == "headless";
}

}  // namespace

std::shared_ptr<Display> OpenChosenDisplay(std::string& reason) {
  if (HeadlessRequested()) return std::make_shared<HeadlessDisplay>();
  // Without a desktop the reason names SDL's: "cannot open a display: ...".
  return SdlDisplay::Open(reason);
}

}  // namespace platform
