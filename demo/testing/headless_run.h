#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/runtime/events.h"
#include "platform/runtime/window.h"

namespace demo {

// What one run of the real program left behind.
struct RunResult {
  bool started = false;
  std::uint8_t responseCode = 0;
  std::uint8_t requestCodeAfter = 0;
  std::int32_t navigationRequest = 0;
  std::vector<platform::Event> events;  // as the window's loop took them
  std::vector<std::string> displayLog;
};

// Runs the program as its entry point does, on a headless display that
// plays the script, without ending the process: start the runtime, run the
// main procedure, shut down and finish. Tests and the screenshot tool use
// it.
struct ProgramRun {
  std::shared_ptr<platform::HeadlessDisplay> display =
      std::make_shared<platform::HeadlessDisplay>();
  std::uint8_t requestCode = 0;        // put into the thread's request code before Main
  std::int32_t navigationRequest = 0;  // likewise

  RunResult Run();
};

// The open window of the running program, from inside a script step.
platform::Window& ProgramWindow();

}  // namespace demo
