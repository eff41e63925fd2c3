#pragma once

#include <string>
#include <string_view>

#include "platform/runtime/equate.h"
#include "platform/runtime/property_numbers.h"

namespace platform {

// What a property is read on: the system object, or the current window of
// the calling thread (control 0 is the window itself).
enum class PropertyTarget { kSystem, kCurrentWindow };

// Reads a property by number; values travel as text. A property that the
// target does not have reads as the empty text; "Interface" of a control that
// does not exist reads "0".
std::string GetProperty(PropertyTarget target, Equate control, PropertyNumber property);

// Assigns a property by number. Read-only properties and missing controls
// are ignored.
void SetProperty(PropertyTarget target, Equate control, PropertyNumber property,
                 std::string_view value);

}  // namespace platform
