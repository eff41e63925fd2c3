#pragma once

#include <filesystem>

namespace platform::os {

// The folder that stands in for the Windows directory: $TARNIVELLE_WINDIR
// when set and not empty, else $XDG_CONFIG_HOME/tarnivelle, else
// ~/.config/tarnivelle. Bare profile names and the registry hive live here.
// Read from the environment at every call; nothing is created.
std::filesystem::path WindowsDirectory();

// Creates the Windows directory (and its parents) when it is missing.
// Returns false when it cannot be created.
bool EnsureWindowsDirectory();

// The folder of the program's data files: <folder of the running
// executable>/../share/tarnivelle, which holds both for the build tree and for
// an installed prefix.
std::filesystem::path DataDirectory();

}  // namespace platform::os
