#include "platform/runtime/events.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/runtime/program_runtime.h"

namespace platform {
namespace {

// Every thread's queue, by thread number, so that any thread can post to
// any other. A thread the runtime does not know posts to and takes from
// queue 0.
struct EventQueues {
  std::mutex mutex;
  std::map<std::int32_t, std::deque<Event>> queues;
};

EventQueues& Queues() {
  static EventQueues queues;
  return queues;
}

thread_local Event currentEvent;

}  // namespace

void PostEvent(EventNumber event, Equate control, std::int32_t thread, std::int32_t position) {
  const std::int32_t target = thread == 0 ? ThreadNumber() : thread;
  std::lock_guard lock(Queues().mutex);
  Queues().queues[target].push_back({event, control, position});
}

std::optional<Event> TakeQueuedEvent() {
  std::lock_guard lock(Queues().mutex);
  std::deque<Event>& queue = Queues().queues[ThreadNumber()];
  if (queue.empty()) return std::nullopt;
  Event event = queue.front();
  queue.pop_front();
  return event;
}

void ClearEvents() {
  {
    std::lock_guard lock(Queues().mutex);
    Queues().queues.erase(ThreadNumber());
  }
  currentEvent = {};
}

void SetCurrentEvent(const Event& event) {
  currentEvent = event;
}
EventNumber CurrentEvent() {
  return currentEvent.event;
}
Equate EventControl() {
  return currentEvent.control;
}

Equate AcceptedControl() {
  return currentEvent.event == kEventAccepted ? currentEvent.control : 0;
}

Equate SelectedControl() {
  return currentEvent.event == kEventSelected ? currentEvent.control : 0;
}

}  // namespace platform
