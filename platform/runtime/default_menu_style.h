#pragma once

#include <memory>

#include "platform/menu/standard_menu_style.h"

namespace platform {

// The process-wide style of every menu that was given none of its own. Its
// changes are posted to all open windows.
MenuStyleObject& DefaultMenuStyle();

// A new platform style whose changes are posted to all open windows, for a
// menu that gets a style of its own.
std::unique_ptr<StandardMenuStyle> MakeMenuStyle();

}  // namespace platform
