#pragma once

#include "platform/display/display_layer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/display.h"

union SDL_Event;

namespace platform {

struct SdlWindowState;

// The desktop display: one SDL window per platform window, painted by the
// painters into the window's own pixels (software presentation), each open
// popup in a borderless popup window of its own. The main window owns all
// input; popups only show. Everything SDL reports is turned into
// DisplayInput here and nowhere else. Only the window that waits for input
// takes it: the others, as windows a modal dialog has disabled, take no
// pointer or keys at all and only keep their picture and placement.
class SdlDisplay final : public Display {
 public:
  // Starts SDL's video; null, with the reason, when no desktop is there.
  static std::shared_ptr<SdlDisplay> Open(std::string& reason);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  ScreenRect WorkArea() const override;
  DialogBaseUnits BaseUnits(const Window& window) const override;
  FrameExtents FrameOf(Window& window) override;
  void ShowWindow(Window& window) override;
  void HideWindow(Window& window) override;
  void Repaint(Window& window) override;
  void PlacementChanged(Window& window) override;
  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() const override;
  DisplayInput WaitForInput(Window& window) override;

 private:
  SdlDisplay();
  SdlWindowState* StateOf(const Window& window) const;
  // The window's state, with its SDL window made (hidden) when it has none.
  SdlWindowState* Prepare(Window& window);
  SdlWindowState* StateOfSdlWindow(unsigned sdlWindowId) const;
  void PaintChangedWindows();
  // The tooltips waiting to show: when the first is due, and showing those
  // whose time has come.
  std::optional<std::uint64_t> NextTooltipDue() const;
  void ShowDueTooltips();
  std::optional<DisplayInput> Handle(const SDL_Event& event, const Window& waiting);
  // An event of a window that does not wait for input.
  void HandleElsewhere(SdlWindowState& state, const SDL_Event& event, const Window& waiting);
  // The windows that do not wait show no tooltip and no hot button.
  void QuietenOthers(const Window& waiting);

  std::map<const Window*, std::unique_ptr<SdlWindowState>> windows_;
  bool exitAfterFirstFrame_ = false;  // a start-up benchmark: close after one frame
};

}  // namespace platform
