#include <algorithm>
#include <memory>
#include <span>

#include "demo/main_window.h"
#include "demo/resources.h"
#include "platform/runtime/layout_resource.h"

namespace demo {

// The order of the last three steps matters: the placement is saved while
// the window still exists (inside Run), the window procedure object, which
// refers to the window, goes before the window, and the window, which shows
// MessageText, before MessageText.
void Main() {
  std::uint8_t& response = ThreadResponseCode();
  MainLocals locals;
  std::copy(ExplanationText.begin(), ExplanationText.end(), locals.MessageText.begin());
  const std::span<char> variables[] = {locals.MessageText};
  platform::OpenWindowFromResource(locals.QuickWindow, kLayoutResourceName, "P1$QUICKWINDOW",
                                   variables);
  locals.MenuTheme = {};
  auto controller = std::make_unique<MainWindowController>();
  controller->LOCALS = &locals;
  locals.Controller = controller.get();
  locals.Toolbar = {};
  response = controller->Run();
  controller.reset();
  locals.Controller = nullptr;
  platform::CloseWindow(locals.QuickWindow);
}

platform::HandlerResult PrepareRoutine() {
  return platform::kCarryOn;
}

}  // namespace demo
