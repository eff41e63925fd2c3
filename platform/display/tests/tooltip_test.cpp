/*
 * Plays pointer, button and clock events with made-up times into a TooltipTimer and checks which
 * control's tooltip is on show, when the next change is due and where the tooltip stands. No real
 * time passes: the caller hands in the time, and Elapse makes the change once it is due. The first
 * test runs a table of event sequences, each on a new timer; the second follows the position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/tooltip.h"

namespace platform {
namespace {

constexpr Equate kTipped = 7, kOther = 8;
// Times are milliseconds on one clock. The fixed 900 in the steps follows the showing at kDelay
// only while the delay is no longer than that.
constexpr std::uint64_t kDelay = TooltipTimer::kDelayMs;

enum class Act { kOver, kOverOther, kOverNothing, kLeave, kButtonDown, kElapse };
struct Step {
  Act act;
  std::uint64_t time;
};

TEST(TooltipTimerTest, ShowsAfterThePointerRestedAndHidesWhenItLeavesOrAButtonGoesDown) {
  using enum Act;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    // 0 means that no tooltip is on show.
    Equate shown;
  };
  // Each move on the control sets the due time anew: a move at 300 makes it 300 + kDelay, so
  // kDelay is too early. A press or a time-out bars the tooltip until the pointer has been off the
  // control, which is why a kOverNothing step stands before it shows again.
  const std::vector<Case> cases = {
      {"rested for the delay", {{kOver, 0}, {kElapse, kDelay}}, kTipped},
      {"not yet", {{kOver, 0}, {kElapse, kDelay - 1}}, 0},
      {"moving on the control starts the wait again",
       {{kOver, 0}, {kOver, 300}, {kElapse, kDelay}},
       0},
      {"and it shows once the pointer rested",
       {{kOver, 0}, {kOver, 300}, {kElapse, 300 + kDelay}},
       kTipped},
      {"moving on it once shown keeps it", {{kOver, 0}, {kElapse, kDelay}, {kOver, 900}}, kTipped},
      {"the pointer left the control", {{kOver, 0}, {kElapse, kDelay}, {kOverNothing, 900}}, 0},
      {"the pointer left the window", {{kOver, 0}, {kElapse, kDelay}, {kLeave, 900}}, 0},
      {"a control without a tooltip", {{kOverOther, 0}, {kElapse, kDelay}}, 0},
      {"a button went down", {{kOver, 0}, {kElapse, kDelay}, {kButtonDown, 900}}, 0},
      {"no new wait after the press while the pointer stays",
       {{kOver, 0}, {kButtonDown, 100}, {kOver, 200}, {kElapse, 200 + kDelay}},
       0},
      {"back after leaving and coming again",
       {{kOver, 0}, {kButtonDown, 100}, {kOverNothing, 200}, {kOver, 300}, {kElapse, 300 + kDelay}},
       kTipped},
      {"still shown just before its five seconds",
       {{kOver, 0}, {kElapse, kDelay}, {kElapse, kDelay + 4999}},
       kTipped},
      {"hidden after five seconds on show",
       {{kOver, 0}, {kElapse, kDelay}, {kElapse, kDelay + 5000}},
       0},
      {"not back while the pointer stays after the time-out",
       {{kOver, 0}, {kElapse, kDelay}, {kElapse, kDelay + 5000}, {kOver, 6000}, {kElapse, 9000}},
       0},
      {"back after the time-out once the pointer left and came again",
       {{kOver, 0},
        {kElapse, kDelay},
        {kElapse, kDelay + 5000},
        {kOverNothing, 6000},
        {kOver, 6100},
        {kElapse, 6100 + kDelay}},
       kTipped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TooltipTimer timer;
    std::uint64_t shownAt = 0;
    for (const Step& step : c.steps) {
      switch (step.act) {
        case kOver:
          // The time goes into y, so that steps at different times are real moves: at 300 the
          // pointer is at 320, not 20.
          timer.PointerAt(kTipped, true, 10, 20 + static_cast<int>(step.time), step.time);
          break;
        case kOverOther:
          timer.PointerAt(kOther, false, 10, 20, step.time);
          break;
        case kOverNothing:
          timer.PointerAt(0, false, 10, 20, step.time);
          break;
        case kLeave:
          timer.PointerLeft();
          break;
        case kButtonDown:
          timer.ButtonDown();
          break;
        case kElapse:
          // Elapse tells whether something changed; shown() is asked as well, so that hiding does
          // not count as showing.
          if (timer.Elapse(step.time) && timer.shown() != 0) shownAt = step.time;
          break;
      }
    }
    EXPECT_EQ(timer.shown(), c.shown);
    if (c.shown == 0) continue;
    // The five seconds run from the showing. A move at 900 must leave the due time at kDelay +
    // 5000.
    EXPECT_EQ(timer.due(), shownAt + 5000) << "a shown tooltip does not wait for its five seconds";
  }
}

TEST(TooltipTimerTest, StandsWhereThePointerCameToRest) {
  TooltipTimer timer;
  timer.PointerAt(kTipped, true, 5, 6, 0);
  EXPECT_EQ(timer.due(), kDelay);
  // A move before the delay is over restarts the wait and takes the new position along, so the
  // tooltip belongs at 30, 40 and not at 5, 6.
  timer.PointerAt(kTipped, true, 30, 40, 100);
  EXPECT_EQ(timer.due(), 100 + kDelay);
  EXPECT_TRUE(timer.Elapse(100 + kDelay));
  timer.PointerAt(kTipped, true, 50, 60, 900);
  EXPECT_EQ(timer.x(), 30);
  EXPECT_EQ(timer.y(), 40) << "a shown tooltip does not follow the pointer";
}

}  // namespace
}  // namespace platform
