#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace platform::os {

// The names of the entries of a folder.
inline std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace platform::os
