/*
 * Turns pointer presses and arrow keys into requests to focus a list or select one of its items.
 * Window and controls are only read here; the caller gets the request, or nullopt when the input
 * means nothing to a list.
 */
#include "platform/display/list_tracker.h"

#include "platform/display/list_painter.h"

namespace platform {
namespace {

using Kind = DisplayInput::Kind;

// The control as a list that takes input, or null.
const ListControl* UsableList(const Control* control) {
  const ListControl* list = AsList(control);
  return list != nullptr && !list->disabled() ? list : nullptr;
}

}  // namespace

std::optional<DisplayInput> ListPointerPressed(const Window& window, const WindowGeometry& geometry,
                                               const FontSet& fonts, int x, int y) {
  for (const auto& control : window.controls()) {
    const ListControl* list = UsableList(control.get());
    if (list == nullptr) continue;
    const PixelRect box = geometry.FromDialogUnits(list->attributes().rect);
    // The first enabled list in control order whose box holds the point takes the press; later
    // ones are not tried.
    if (!box.Contains(x, y)) continue;
    const int count = static_cast<int>(list->items().size());
    const int index = LayoutList(*list, box, fonts).ItemAt(x, y, count);
    if (index < 0) return DisplayInput{Kind::kFocusControl, list->feq()};
    return DisplayInput{Kind::kSelectListItem, list->feq(), index};
  }
  return std::nullopt;
}

std::optional<DisplayInput> ListKey(const Window& window, const InputKey& key,
                                    const KeyModifiers& modifiers) {
  using Code = InputKey::Code;
  if (key.code != Code::kUp && key.code != Code::kDown) return std::nullopt;
  if (modifiers.alt || modifiers.control || modifiers.shift) return std::nullopt;
  const ListControl* list = UsableList(window.FindControl(window.focus()));
  // Stopping on an empty list keeps the index 0 chosen below valid.
  if (list == nullptr || list->items().empty()) return std::nullopt;
  const int selected = list->selectedItem();
  const int last = static_cast<int>(list->items().size()) - 1;
  int index = key.code == Code::kUp ? selected - 1 : selected + 1;
  // Without a selection both keys go to the first item; Up from -1 would otherwise give -2 and be
  // dropped.
  if (selected < 0) index = 0;
  // No wrapping: with three items, Down from 2 gives 3, past last, so nothing is requested.
  if (index < 0 || index > last) return std::nullopt;
  return DisplayInput{Kind::kSelectListItem, list->feq(), index};
}

}  // namespace platform
