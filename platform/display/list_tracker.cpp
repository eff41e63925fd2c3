#include "platform/display/list_tracker.h"

#include "platform/display/list_painter.h"

namespace platform {
namespace {

using Kind = DisplayInput::Kind;

bool Usable(const Control& control) {
  return control.kind() == ControlKind::kList && !control.disabled();
}

}  // namespace

std::optional<DisplayInput> ListPointerPressed(const Window& window, const WindowGeometry& geometry,
                                               const FontSet& fonts, int x, int y) {
  for (const auto& control : window.controls()) {
    if (!Usable(*control)) continue;
    const PixelRect box = geometry.FromDialogUnits(control->attributes().rect);
    if (!box.Contains(x, y)) continue;
    const int count = static_cast<int>(control->items().size());
    const int index = LayoutList(*control, box, fonts).ItemAt(x, y, count);
    if (index < 0) return DisplayInput{Kind::kFocusControl, control->feq()};
    return DisplayInput{Kind::kSelectListItem, control->feq(), index};
  }
  return std::nullopt;
}

std::optional<DisplayInput> ListKey(const Window& window, const InputKey& key,
                                    const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  if (key.code != Code::kUp && key.code != Code::kDown) return std::nullopt;
  if (modifiers.alt || modifiers.control || modifiers.shift) return std::nullopt;
  const Control* list = window.FindControl(window.focus());
  if (list == nullptr || !Usable(*list) || list->items().empty()) return std::nullopt;
  const int selected = list->selectedItem();
  const int last = static_cast<int>(list->items().size()) - 1;
  int index = key.code == Code::kUp ? selected - 1 : selected + 1;
  if (selected < 0) index = 0;
  if (index < 0 || index > last) return std::nullopt;
  return DisplayInput{Kind::kSelectListItem, list->feq(), index};
}

}  // namespace platform
