/*
 * Keeps the waiting, shown and dismissed states of a tooltip. The single deadline due_ means
 * "show" while shown_ is 0 and "hide" otherwise; pointer and button events clear or restart it,
 * and Elapse acts on it once its time has come.
 */
#include <utility>

#include "platform/display/tooltip.h"

namespace platform {

bool TooltipTimer::PointerAt(Equate control, bool hasTooltip, int x, int y, std::uint64_t now) {
  if (control != over_) {
    over_ = control;
    dismissed_ = false;
    due_.reset();
    if (hasTooltip) due_ = now + kDelayMs;
    x_ = x;
    y_ = y;
    return std::exchange(shown_, 0) != 0;
  }
  // The pointer has to rest: moving on the control starts the wait again.
  if (shown_ == 0 && !dismissed_ && hasTooltip) {
    due_ = now + kDelayMs;
    x_ = x;
    y_ = y;
  }
  return false;
}

bool TooltipTimer::PointerLeft() {
  over_ = 0;
  dismissed_ = false;
  due_.reset();
  return std::exchange(shown_, 0) != 0;
}

bool TooltipTimer::ButtonDown() {
  dismissed_ = over_ != 0;
  due_.reset();
  return std::exchange(shown_, 0) != 0;
}

bool TooltipTimer::Elapse(std::uint64_t now) {
  if (!due_ || now < *due_) return false;
  due_.reset();
  if (shown_ != 0) {
    shown_ = 0;
    dismissed_ = true;
    return true;
  }
  shown_ = over_;
  // Entered at 1000 ms and left at rest, a tooltip shows at 1500 and goes at 6500.
  if (shown_ != 0) due_ = now + kShownMs;
  return shown_ != 0;
}

}  // namespace platform
