/*
 * Gives the fuzz targets a scratch folder, byte-level file helpers and a check that ends the
 * process. The first RunFolder call builds the one Folder, which also points the environment at it
 * and mutes std::cerr; later calls just return its path. Setup and write failures end in Require,
 * which prints through stdio and so still shows once std::cerr is muted.
 */
#include "fuzz/fuzz_environment.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

namespace fuzz {
namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnivelle-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern with the name it made, so path may be set from
    // pattern only after this call.
    Require(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
    path = pattern;
    setenv("TARNIVELLE_WINDIR", path.c_str(), 1);
    unsetenv("TARNIVELLE_REGISTRY");
    std::cerr.rdbuf(nullptr);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return size == 0 ? std::string_view()
                   : std::string_view(reinterpret_cast<const char*>(data), size);
}

std::string TakeField(std::string_view& input) {
  const std::size_t end = std::min(input.find('\n'), input.size());
  std::string field(input.substr(0, end));
  // "a\r\nb" gives the field "a" and leaves "b"; without a '\n' nothing is left.
  input.remove_prefix(end < input.size() ? end + 1 : end);
  std::erase(field, '\r');
  return field;
}

const std::filesystem::path& RunFolder() {
  static const Folder folder;
  return folder.path;
}

void WriteInputFile(const std::filesystem::path& path, std::string_view bytes) {
  {
    // The inner block closes the stream before the stamp is set, since a flush at a later close
    // would move the modification time again.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Require(out.good(), "an input file could not be written");
  }
  // Counted up from a time long past, which no file written now can have.
  static long long stamp = 1'000'000'000;
  const timespec times[2] = {{stamp, 0}, {stamp, 0}};
  ++stamp;
  Require(utimensat(AT_FDCWD, path.c_str(), times, 0) == 0, "an input file could not be stamped");
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Require(bool condition, const char* broken) {
  if (condition) return;
  std::fprintf(stderr, "fuzz finding: %s\n", broken);
  std::abort();
}

}  // namespace fuzz
