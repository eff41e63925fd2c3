#pragma once

#include <string>
#include <string_view>

#include "platform/os/registry.h"

namespace platform {

// The value of a registry value as text: a string value (REG_SZ,
// REG_EXPAND_SZ) up to its first NUL, with nothing expanded; the decimal
// digits of a number value (REG_DWORD, REG_DWORD_BIG_ENDIAN, REG_QWORD); the
// raw bytes of any other type. The empty text when the key or the value does
// not exist, or the value has size 0 or the type REG_NONE.
std::string GetRegistryValue(os::RegistryRoot root, std::string_view keyPath,
                             std::string_view valueName);

}  // namespace platform
