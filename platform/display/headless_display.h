#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/display.h"

namespace platform {

// A display without a screen: windows exist only as state, input comes from
// a script, and everything asked of the display is logged so that tests can
// read it. When the script has run out, the session ends.
class HeadlessDisplay final : public Display {
 public:
  explicit HeadlessDisplay(ScreenRect workArea = {0, 0, 1920, 1040},
                           DialogBaseUnits baseUnits = {});

  // Script steps, carried out in order while a window waits for input. A
  // step of Then runs the function (to look at the window, or change the
  // desktop) and goes on with the next step.
  HeadlessDisplay& Then(std::function<void(Window&)> step);
  HeadlessDisplay& Press(Equate control);
  HeadlessDisplay& ChooseMenuItem(Equate item);
  HeadlessDisplay& CloseBox();
  HeadlessDisplay& LoseFocus();
  HeadlessDisplay& GainFocus();
  HeadlessDisplay& Minimize();
  HeadlessDisplay& Restore();
  // Moves the window's client area to this point of the screen, in pixels.
  HeadlessDisplay& MoveTo(int x, int y);

  ScreenRect WorkArea() const override { return workArea_; }
  DialogBaseUnits BaseUnits(const Window&) const override { return baseUnits_; }
  void ShowWindow(Window& window) override;
  void HideWindow(Window& window) override;
  void Repaint(Window& window) override;
  void PlacementChanged(Window& window) override;
  DisplayInput WaitForInput(Window& window) override;

  // What was asked of the display, one line per request: "show <label>",
  // "hide <label>", "repaint <label>", "placement <label> x y min max".
  const std::vector<std::string>& log() const { return log_; }
  int CountOf(const std::string& request) const;
  bool ScriptDone() const { return script_.empty(); }

 private:
  struct Step {
    std::function<void(Window&)> action;  // set for Then
    DisplayInput input;
  };
  HeadlessDisplay& Add(DisplayInput input);

  ScreenRect workArea_;
  DialogBaseUnits baseUnits_;
  std::deque<Step> script_;
  std::vector<std::string> log_;
};

}  // namespace platform
