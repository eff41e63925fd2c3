#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace test_support {

// A fresh, empty folder that serves as the Windows directory for as long as
// the object lives: $TARNIVELLE_WINDIR points at it and $TARNIVELLE_REGISTRY
// is cleared, so the hive is the folder's user.reg (or the built-in hive while
// there is none). The folder and everything in it is removed afterwards and
// the environment restored.
class TempWindowsDirectory {
 public:
  TempWindowsDirectory();
  ~TempWindowsDirectory();
  TempWindowsDirectory(const TempWindowsDirectory&) = delete;
  TempWindowsDirectory& operator=(const TempWindowsDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes bytes to a file of that name in the folder (or to a path given
  // relative to it) and returns its full path. A written hive file gets a
  // modification time distinct from the previous write's, so that readers
  // that cache by time see every change.
  std::filesystem::path WriteFile(std::string_view name, std::string_view bytes) const;

  // Reads a file of the folder back; nothing when it does not exist.
  std::optional<std::string> ReadFile(std::string_view name) const;

  // Writes user.reg as a version 5 file in UTF-8 with the given lines after
  // the header.
  std::filesystem::path WriteHive(std::string_view bodyLines) const;

  // A desktop other than the built-in one: a theme file "test.theme" of the
  // given colorization colour, named as the current theme by a hive whose
  // "ThemeActive" is the given text; further hive lines may follow.
  void WriteDesktop(std::string_view themeActive, std::string_view colorization,
                    std::string_view moreHiveLines = "") const;

 private:
  std::filesystem::path path_;
  std::optional<std::string> savedWindir_;
  std::optional<std::string> savedRegistry_;
};

}  // namespace test_support
