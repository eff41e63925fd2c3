#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// A settings folder of the benchmark's own for as long as the object
// lives, so that the built-in desktop (the shipped theme) applies and the
// user's settings stay untouched.
class BenchWindowsDirectory {
 public:
  BenchWindowsDirectory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnivelle-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    setenv("TARNIVELLE_WINDIR", path_.c_str(), 1);
    unsetenv("TARNIVELLE_REGISTRY");
  }
  ~BenchWindowsDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  BenchWindowsDirectory(const BenchWindowsDirectory&) = delete;
  BenchWindowsDirectory& operator=(const BenchWindowsDirectory&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace bench
