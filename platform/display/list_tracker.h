#pragma once

#include "platform/display/display_layer.h"

#include <optional>

#include "platform/display/fonts.h"
#include "platform/display/input_key.h"
#include "platform/display/window_geometry.h"
#include "platform/runtime/display.h"
#include "platform/runtime/window.h"

namespace platform {

// The list controls of a window under the pointer and the keyboard. Disabled
// lists take no part.

// A press of the pointer at x, y (window coordinates): on an item of a list
// it chooses that item; on a list where no item stands it moves the focus
// to the list. Nothing elsewhere.
std::optional<DisplayInput> ListPointerPressed(const Window& window, const WindowGeometry& geometry,
                                               const FontSet& fonts, int x, int y);

// Up and Down without modifiers choose the item above or below the
// selected one of the focused list (the first item when none is selected);
// nothing at either end, or when no list has the focus.
std::optional<DisplayInput> ListKey(const Window& window, const InputKey& key,
                                    const KeyModifiers& modifiers);

}  // namespace platform
