#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What the fuzz targets share: a folder of their own for the files they
// make from an input, and the reading of an input's leading fields.
namespace fuzz {

// The input of one run as text.
std::string_view AsText(const std::uint8_t* data, std::size_t size);

// Takes the bytes up to the next '\n' off the front of the input (all of it
// when there is none), without the '\n' and without any '\r': the short
// fields some targets read before the file bytes.
std::string TakeField(std::string_view& input);

// A fresh folder for the whole fuzz run, removed when it ends. It is the
// Windows directory ($TARNIVELLE_WINDIR; $TARNIVELLE_REGISTRY is cleared),
// and the program's own messages on std::cerr are dropped, since nearly
// every input is one that the program warns about. Sanitizer reports go to
// standard error directly and still show.
const std::filesystem::path& RunFolder();

// Writes the bytes to the file and gives it a modification time that no
// earlier file of the run had, so that every reader that caches by the
// file's identity reads each input afresh.
void WriteInputFile(const std::filesystem::path& path, std::string_view bytes);

// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Stops the run as a finding (libFuzzer keeps the input) when the condition
// does not hold.
void Require(bool condition, const char* broken);

}  // namespace fuzz
