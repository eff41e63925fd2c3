#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class WindowRunner;

// Something that takes part in a window's toolbar: it sees every accepted
// event of the window and may ask for a navigation through the number that
// navigationRequest points at.
class ToolbarTarget {
 public:
  virtual ~ToolbarTarget() = default;
  virtual void TakeEvent(std::int32_t* navigationRequest, WindowRunner& runner) = 0;
};

// Hands a window's accepted events on to the toolbar targets registered with
// it. The dispatcher does not own its targets.
class ToolbarDispatcher {
 public:
  // Sets up an empty list of targets (an earlier list is dropped).
  void Init();
  // Disposes the list; LIST is none afterwards.
  void Kill();
  // Appends a target to the list; without a list (before Init or after Kill)
  // there is nothing to append to and the call changes nothing.
  void AddTarget(ToolbarTarget& target);
  // Hands the event to every target in list order.
  void TakeEvent(std::int32_t* navigationRequest, WindowRunner& runner);

  // The targets, or null while the dispatcher has no list.
  std::unique_ptr<std::vector<ToolbarTarget*>> LIST;
};

}  // namespace platform
