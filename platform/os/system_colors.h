#pragma once

#include "platform/os/color_value.h"

namespace platform::os {

// The colour of system colour index now, laid out 0x00BBGGRR: the current
// user's "Control Panel\\Colors" entry of its standard name ("R G B") when the
// hive has a well-formed one, else the platform's default. An index outside 0
// to 30 gives 0.
ColorValue GetSysColor(int index);

// The standard value name of a system colour ("ActiveTitle" for 2), or an
// empty view outside 0 to 30.
const char* SystemColorName(int index);

}  // namespace platform::os
