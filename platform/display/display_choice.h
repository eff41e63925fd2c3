#pragma once

#include "platform/display/display_layer.h"

#include <memory>
#include <string>

#include "platform/runtime/display.h"

namespace platform {

// The display a program runs on: the headless display when
// $TARNIVELLE_DISPLAY is "headless", else the desktop. Null, with the
// reason ("cannot open a display: ..."), when the desktop cannot be opened.
// Fits SetDisplayFactory.
std::shared_ptr<Display> OpenChosenDisplay(std::string& reason);

}  // namespace platform
