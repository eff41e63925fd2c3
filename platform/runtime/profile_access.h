#pragma once

#include <string>
#include <string_view>

namespace platform {

// The longest value a profile read returns: the platform reads into a buffer
// of 1024 characters.
inline constexpr std::size_t kProfileBufferSize = 1024;
// File names are cut to this many characters, as the path limit of the
// profile functions has it.
inline constexpr std::size_t kProfileNameLimit = 259;

// Reads entry of section from a profile (INI) file: every argument loses its
// trailing blanks, the file name is then cut to 259 characters and used as
// it stands (a name without a folder lies in the Windows directory). Gives
// at most 1023 characters, or the default when the file, the section or the
// entry does not exist.
std::string GetIniValue(std::string_view section, std::string_view entry,
                        std::string_view defaultValue, std::string_view fileName);

}  // namespace platform
