/*
 * Plays one scripted run in-process: resources and display are set up first, then the runtime
 * starts, the main procedure runs, and results are copied out around the shutdown.
 */
#include "demo/testing/headless_run.h"

#include "demo/program.h"
#include "demo/resources.h"
#include "platform/runtime/program_runtime.h"
#include "platform/runtime/window_runtime.h"

namespace demo {

RunResult ProgramRun::Run() {
  RunResult result;
  RegisterResources();
  platform::UseDisplay(display);
  if (platform::StartRuntime(nullptr, ProgramDescriptorOf(), 0) == 0) return result;
  result.started = true;
  ThreadRequestCode() = requestCode;
  ThreadNavigationRequest() = navigationRequest;
  platform::ObserveEvents(
      [&result](const platform::Event& event) { result.events.push_back(event); });
  platform::RunMainProcedure(ProgramStart);
  // The observer holds a reference to the local result, so it is taken off before this function
  // returns.
  platform::ObserveEvents({});
  result.responseCode = ThreadResponseCode();
  result.requestCodeAfter = ThreadRequestCode();
  result.navigationRequest = ThreadNavigationRequest();
  platform::ShutDownRuntime();
  platform::FinishProgram();
  result.displayLog = display->log();
  return result;
}

platform::Window& ProgramWindow() {
  return *platform::CurrentWindow();
}

}  // namespace demo
