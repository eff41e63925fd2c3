// The private-profile read and write. Input: an operation byte, a buffer
// size byte, then section, key and value, one line each, then the bytes of
// the profile file. After each write, every line the write did not touch
// must still be there, byte for byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/fuzz_environment.h"
#include "platform/os/private_profile.h"

namespace {

// A file's text as code units: its bytes, or its 16-bit units when it starts
// with a UTF-16 byte-order mark, so that lines split at the file's own line
// endings in either encoding. An odd last byte is a unit of its own.
using Units = std::u32string;
using UnitsView = std::u32string_view;

Units BytesOf(std::string_view bytes) {
  Units units;
  for (const char c : bytes) units.push_back(static_cast<unsigned char>(c));
  return units;
}

Units Utf16UnitsOf(std::string_view bytes, bool bigEndian) {
  Units units;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const char32_t first = static_cast<unsigned char>(bytes[i]);
    if (i + 1 == bytes.size()) {
      units.push_back(0x10000u + first);
      break;
    }
    const char32_t second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return units;
}

bool EndsALine(char32_t c) {
  return c == U'\r' || c == U'\n';
}

// A byte-order mark at the start of a file stands apart from its first line.
std::size_t MarkLength(UnitsView text) {
  if (text.starts_with(U"\xEF\xBB\xBF")) return 3;
  return text.starts_with(U'\xFEFF') ? 1 : 0;
}

// Whether a line starts at pos (the end of the text and of its mark count);
// a CRLF is one line ending, so no line starts between its two units.
bool StartsALine(UnitsView text, std::size_t pos, std::size_t mark = 0) {
  if (pos == 0 || pos == text.size() || pos == mark) return true;
  return text[pos - 1] == U'\n' || (text[pos - 1] == U'\r' && text[pos] != U'\n');
}

// The lines with their endings (CRLF, LF, CR, or none for the last line).
std::vector<UnitsView> LinesOf(UnitsView text, std::size_t mark = 0) {
  std::vector<UnitsView> lines;
  std::size_t start = 0;
  for (std::size_t pos = 1; pos <= text.size(); ++pos) {
    if (!StartsALine(text, pos, mark)) continue;
    lines.push_back(text.substr(start, pos - start));
    start = pos;
  }
  return lines;
}

std::size_t NextLineStart(UnitsView text, std::size_t pos, std::size_t mark) {
  if (pos == text.size()) return pos;
  do ++pos;
  while (!StartsALine(text, pos, mark));
  return pos;
}

// A key write replaces or takes out one key line, or puts one in (with a new
// section header before it when the section was missing); the files agree
// unit for unit before and after. Every place for the change is tried, since
// text that a changed line shares with its neighbours leaves more than one.
bool ChangesOneKeyLine(UnitsView before, UnitsView after, bool deletes) {
  const std::size_t mark = MarkLength(before);
  const auto head = static_cast<std::size_t>(
      std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
      before.begin());
  const auto tail = static_cast<std::size_t>(
      std::mismatch(before.rbegin(), before.rend(), after.rbegin(), after.rend()).first -
      before.rbegin());
  for (std::size_t begin = 0; begin <= head; ++begin) {
    if (!StartsALine(before, begin, mark)) continue;
    for (const std::size_t end : {begin, NextLineStart(before, begin, mark)}) {
      const std::size_t kept = before.size() - end;
      if (kept > tail || begin + kept > after.size()) continue;
      UnitsView inserted = after.substr(begin, after.size() - kept - begin);
      // A line put after a last line that had no line ending gives it one.
      if (begin == before.size() && begin > 0 && !EndsALine(before.back()) && !inserted.empty() &&
          EndsALine(inserted.front())) {
        inserted.remove_prefix(inserted.starts_with(U"\r\n") ? 2 : 1);
      }
      if (LinesOf(inserted).size() <= (deletes ? 0u : 2u)) return true;
    }
  }
  return false;
}

// Deleting a section only takes lines out: the new file's lines are the old
// file's, in order, less some.
bool OnlyTakesLinesOut(UnitsView before, UnitsView after) {
  const std::vector<UnitsView> oldLines = LinesOf(before, MarkLength(before));
  const std::vector<UnitsView> newLines = LinesOf(after, MarkLength(after));
  std::size_t kept = 0;
  for (std::size_t i = 0; i < oldLines.size() && kept < newLines.size(); ++i) {
    if (oldLines[i] == newLines[kept]) ++kept;
  }
  return kept == newLines.size();
}

enum class Operation { kSetKey, kDeleteKey, kDeleteSection, kSetKeyInNewFile };

// Whether the write kept every line it did not touch, read as bytes or, for
// a file that starts with a UTF-16 byte-order mark, as UTF-16.
bool KeepsUntouchedLines(Operation operation, std::string_view before, std::string_view after) {
  std::vector<std::pair<Units, Units>> readings = {{BytesOf(before), BytesOf(after)}};
  for (const bool bigEndian : {false, true}) {
    if (before.starts_with(bigEndian ? "\xFE\xFF" : "\xFF\xFE")) {
      readings.emplace_back(Utf16UnitsOf(before, bigEndian), Utf16UnitsOf(after, bigEndian));
    }
  }
  return std::ranges::any_of(readings, [operation](const auto& reading) {
    const auto& [old, now] = reading;
    if (operation == Operation::kDeleteSection) return OnlyTakesLinesOut(old, now);
    return ChangesOneKeyLine(old, now, operation == Operation::kDeleteKey);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto operation = static_cast<Operation>(data[0] % 4);
  const std::size_t bufferSize = data[1];
  std::string_view input = fuzz::AsText(data + 2, size - 2);
  const std::string section = fuzz::TakeField(input);
  const std::string key = fuzz::TakeField(input);
  const std::string value = fuzz::TakeField(input);
  const std::filesystem::path file = fuzz::RunFolder() / "fuzz.ini";
  std::filesystem::remove(file);
  if (operation != Operation::kSetKeyInNewFile) fuzz::WriteInputFile(file, input);
  const std::string before = fuzz::ReadFileBytes(file);

  const std::string read =
      platform::os::GetPrivateProfileString(section, key, value, bufferSize, file.string());
  fuzz::Require(read.size() < std::max<std::size_t>(bufferSize, 1), "a read overran its buffer");
  fuzz::Require(fuzz::ReadFileBytes(file) == before, "a read changed the file");

  std::optional<std::string_view> keyArgument = key;
  std::optional<std::string_view> valueArgument = value;
  if (operation == Operation::kDeleteKey) valueArgument.reset();
  if (operation == Operation::kDeleteSection) keyArgument.reset();
  const bool written =
      platform::os::WritePrivateProfileString(section, keyArgument, valueArgument, file.string());
  const std::string after = fuzz::ReadFileBytes(file);
  fuzz::Require(written || after == before, "a failed write changed the file");
  fuzz::Require(KeepsUntouchedLines(operation, before, after),
                "a write changed lines it did not have to touch");
  return 0;
}
