/*
 * Plays a short script through the headless display and checks the inputs it returns, their order
 * and its record of repaints.
 */
#include "platform/display/headless/headless_display.h"

#include <gtest/gtest.h>

#include "platform/runtime/events.h"
#include "platform/runtime/window.h"
#include "platform/runtime/window_runtime.h"

namespace platform {
namespace {

TEST(HeadlessDisplayTest, PlaysItsScriptAndThenEndsTheSession) {
  HeadlessDisplay display;
  Window window("W");
  int looked = 0;
  display.Press(44).Then([&looked](Window&) { ++looked; }).CloseBox();
  EXPECT_EQ(display.WaitForInput(window).kind, DisplayInput::Kind::kPressControl);
  EXPECT_EQ(display.WaitForInput(window).kind, DisplayInput::Kind::kCloseBox);
  // The callback given to Then yields no input of its own; it has run by the time the close box is
  // returned.
  EXPECT_EQ(looked, 1);
  EXPECT_TRUE(display.ScriptDone());
  EXPECT_EQ(display.WaitForInput(window).kind, DisplayInput::Kind::kEndSession);
  display.Repaint(window);
  display.Repaint(window);
  EXPECT_EQ(display.CountOf("repaint W"), 2);
}

}  // namespace
}  // namespace platform
