#pragma once

#include <cstdint>

namespace platform {

// The number that identifies a control of a window; 0 names no control.
using Equate = std::int32_t;

}  // namespace platform
