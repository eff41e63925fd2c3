// A window still open when the process calls exit() in the middle of a run
// (Xlib's default error handler does) is destroyed with the window table
// during static destruction, and closes itself there: what it touches then
// must still be there. The sanitizer build sees a use of freed memory; the
// child process runs the test alone, so the run's order of first use holds:
// the window table, then the list of open windows, then the menu hosts.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/runtime/layout_resource.h"
#include "platform/runtime/window.h"

namespace platform {
namespace {

constexpr const char* kResource = "Exit$Layout";

[[noreturn]] void OpenWindowsAndExit() {
  RegisterLayoutResource(kResource,
                         R"(<layout><window label="PLAIN"><button label="?OK"/></window>
                            <window label="BAR"><menubar label="?BAR">
                              <menu label="?FILE" text="File"><item label="?EXIT"/></menu>
                            </menubar></window></layout>)");
  Window* plain = nullptr;
  Window* withBar = nullptr;
  OpenWindowFromResource(plain, kResource, "PLAIN", {});
  if (plain == nullptr) std::exit(2);
  plain->Open();
  OpenWindowFromResource(withBar, kResource, "BAR", {});
  if (withBar == nullptr) std::exit(2);
  withBar->Open();
  std::exit(0);
}

TEST(OpenWindowsAtExitTest, WindowsStillOpenAtExitCloseWithoutTouchingFreedMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenWindowsAndExit(), testing::ExitedWithCode(0), "")
      << "exit status 2: a window was not built; any other: the sanitizer's report above";
}

}  // namespace
}  // namespace platform
