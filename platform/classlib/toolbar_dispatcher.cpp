#include "platform/classlib/toolbar_dispatcher.h"

namespace platform {

void ToolbarDispatcher::Init() {
  LIST = std::make_unique<std::vector<ToolbarTarget*>>();
}

void ToolbarDispatcher::Kill() {
  LIST.reset();
}

void ToolbarDispatcher::AddTarget(ToolbarTarget& target) {
  if (LIST) LIST->push_back(&target);
}

void ToolbarDispatcher::TakeEvent(std::int32_t* navigationRequest, WindowRunner& runner) {
  // By index and with the list looked at again each time, so that a target
  // that adds a target or shuts the dispatcher down leaves the loop sound.
  for (std::size_t i = 0; LIST && i < LIST->size(); ++i) {
    (*LIST)[i]->TakeEvent(navigationRequest, runner);
  }
}

}  // namespace platform
