#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The bytes of .ico files, stored with the program as named resources.
using IconBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Makes icon bytes available under a name ("WAOK.ICO", "tifavicon.ico",
// "stock:scissors", ...); the program registers its embedded icons. A later
// registration of the same name replaces the earlier one.
void RegisterIcon(std::string name, std::vector<std::uint8_t> icoBytes);

// The bytes registered under the name; null for an unknown name. A new
// registration gives a new pointer, so that those who keep what they made
// from the bytes can tell that the icon changed.
IconBytes IconResource(std::string_view name);

}  // namespace platform
