#include "platform/os/windows_directory.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace platform::os {
namespace {

// The variable's value, or an empty view when it is unset or empty: an empty
// setting counts as no setting, as it does for the XDG variables.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

}  // namespace

std::filesystem::path WindowsDirectory() {
  if (const std::string_view windir = Environment("TARNIVELLE_WINDIR"); !windir.empty()) {
    return std::filesystem::path(windir);
  }
  if (const std::string_view config = Environment("XDG_CONFIG_HOME"); !config.empty()) {
    return std::filesystem::path(config) / "tarnivelle";
  }
  return std::filesystem::path(Environment("HOME")) / ".config" / "tarnivelle";
}

bool EnsureWindowsDirectory() {
  const std::filesystem::path folder = WindowsDirectory();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  return std::filesystem::is_directory(folder, error);
}

std::filesystem::path DataDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // Without /proc the data is looked for beside the working folder, which is
  // where a program started from its bin/ folder would find it.
  const std::filesystem::path bin = error ? std::filesystem::path(".") : executable.parent_path();
  return (bin / ".." / "share" / "tarnivelle").lexically_normal();
}

}  // namespace platform::os
