/*
 * Checks that the toolbar dispatcher hands an event to its targets in the order they were added,
 * and that it does so only between Init, which creates the list, and Kill, which drops it.
 * Recording targets write to one shared log, from which the tests read order and arguments.
 */
#include "platform/classlib/toolbar_dispatcher.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

// Notes every event it is handed, in one log shared by the targets.
class RecordingTarget : public ToolbarTarget {
 public:
  // Holds addresses, so the tests can check that the very same objects were passed on.
  struct Call {
    const RecordingTarget* target;
    std::int32_t* navigationRequest;
    WindowRunner* runner;
  };
  explicit RecordingTarget(std::vector<Call>& log) : log_(log) {}
  void TakeEvent(std::int32_t* navigationRequest, WindowRunner& runner) override {
    log_.push_back({this, navigationRequest, &runner});
  }

 private:
  // A reference to the test's log: with one log for both targets, the order of calls between them
  // is visible.
  std::vector<Call>& log_;
};

// The dispatcher only passes the runner on, so any object can stand for it.
WindowRunner& SomeRunner() {
  // Static, so every call returns the same address and the runner can be compared later. It is
  // never used as a real runner.
  static std::max_align_t storage;
  return *reinterpret_cast<WindowRunner*>(&storage);
}

TEST(ToolbarDispatcherTest, EveryTargetGetsTheEventInTheOrderAdded) {
  std::vector<RecordingTarget::Call> log;
  RecordingTarget first(log), second(log);
  ToolbarDispatcher dispatcher;
  dispatcher.Init();
  dispatcher.AddTarget(first);
  dispatcher.AddTarget(second);
  std::int32_t request = 0;
  dispatcher.TakeEvent(&request, SomeRunner());
  ASSERT_EQ(log.size(), 2u) << "not every target got the event";
  for (std::size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].target, i == 0 ? &first : &second) << "targets out of order";
    EXPECT_EQ(log[i].navigationRequest, &request) << "the navigation request was not passed on";
    EXPECT_EQ(log[i].runner, &SomeRunner()) << "the runner was not passed on";
  }
}

// Adding before Init must be ignored, and an event after Kill must reach nobody.
TEST(ToolbarDispatcherTest, WithoutAListNothingIsDispatched) {
  std::vector<RecordingTarget::Call> log;
  RecordingTarget target(log);
  ToolbarDispatcher dispatcher;
  dispatcher.AddTarget(target);  // before Init: no list to add to
  dispatcher.Init();
  EXPECT_TRUE(dispatcher.LIST && dispatcher.LIST->empty()) << "Init did not set up an empty list";
  dispatcher.AddTarget(target);
  dispatcher.Kill();
  EXPECT_EQ(dispatcher.LIST, nullptr) << "Kill kept the list";
  std::int32_t request = 0;
  dispatcher.TakeEvent(&request, SomeRunner());
  EXPECT_TRUE(log.empty()) << "a target was reached without a list";
}

}  // namespace
}  // namespace platform
