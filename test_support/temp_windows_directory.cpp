/*
 * Creates a temporary folder, points the environment at it, and fills it with hive and theme files
 * for tests. The constructor saves the two variables before changing them, and the destructor
 * deletes the folder and then puts them back. WriteDesktop builds on WriteHive, and both end in
 * WriteFile, which controls modification times. The environment is shared by the whole process, so
 * overlapping instances must be destroyed in reverse order.
 */
#include "test_support/temp_windows_directory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace test_support {
namespace {

std::optional<std::string> ReadEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// An absent value unsets the variable, which keeps "was not set" distinct from "was set to empty".
void RestoreEnvironment(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

}  // namespace

TempWindowsDirectory::TempWindowsDirectory()
    : savedWindir_(ReadEnvironment("TARNIVELLE_WINDIR")),
      savedRegistry_(ReadEnvironment("TARNIVELLE_REGISTRY")) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tarnivelle-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards. A throw
  // here leaves the environment untouched.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  setenv("TARNIVELLE_WINDIR", path_.c_str(), 1);
  unsetenv("TARNIVELLE_REGISTRY");
}

TempWindowsDirectory::~TempWindowsDirectory() {
  std::error_code ignored;
  // Gives the owner access back in case a test took it from the folder, since removal needs it.
  // The error_code overloads keep filesystem errors from throwing out of the destructor.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
  RestoreEnvironment("TARNIVELLE_WINDIR", savedWindir_);
  RestoreEnvironment("TARNIVELLE_REGISTRY", savedRegistry_);
}

std::filesystem::path TempWindowsDirectory::WriteFile(std::string_view name,
                                                      std::string_view bytes) const {
  const std::filesystem::path file = path_ / std::filesystem::path(name);
  std::filesystem::create_directories(file.parent_path());
  std::filesystem::file_time_type previous{};
  const bool existed = std::filesystem::exists(file);
  if (existed) previous = std::filesystem::last_write_time(file);
  {
    // The inner scope closes the stream, so the flush cannot change the time after it is checked
    // below.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // Rewrites within one clock tick still move forward: three writes at time T end up stamped T,
  // T+1s and T+2s.
  if (existed && std::filesystem::last_write_time(file) <= previous) {
    std::filesystem::last_write_time(file, previous + std::chrono::seconds(1));
  }
  return file;
}

std::optional<std::string> TempWindowsDirectory::ReadFile(std::string_view name) const {
  std::ifstream in(path_ / std::filesystem::path(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  // An empty file yields an empty string, not nullopt.
  content << in.rdbuf();
  return content.str();
}

std::filesystem::path TempWindowsDirectory::WriteHive(std::string_view bodyLines) const {
  std::string text = "Windows Registry Editor Version 5.00\r\n\r\n";
  text += bodyLines;
  return WriteFile("user.reg", text);
}

void TempWindowsDirectory::WriteDesktop(std::string_view themeActive, std::string_view colorization,
                                        std::string_view moreHiveLines) const {
  // The theme goes first because the hive needs its full path.
  const std::filesystem::path theme = WriteFile(
      "test.theme", "[VisualStyles]\r\nColorizationColor=" + std::string(colorization) + "\r\n");
  std::string hive =
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager]\r\n";
  hive += "\"ThemeActive\"=\"" + std::string(themeActive) + "\"\r\n";
  hive += "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes]\r\n";
  hive += "\"CurrentTheme\"=\"" + theme.string() + "\"\r\n";
  // Extra lines without a key header of their own fall under the Themes key.
  WriteHive(hive + std::string(moreHiveLines));
}

}  // namespace test_support
