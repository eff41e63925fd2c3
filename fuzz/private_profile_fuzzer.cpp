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
#include <vector>

#include "fuzz/fuzz_environment.h"
#include "platform/os/private_profile.h"

namespace {

struct Line {
  std::string_view text;
  std::string_view ending;  // CRLF, LF, CR or nothing (the file's last line)
};

std::vector<Line> LinesOf(std::string_view bytes) {
  std::vector<Line> lines;
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    std::size_t next = end;
    if (next < bytes.size()) next += bytes.substr(next).starts_with("\r\n") ? 2u : 1u;
    lines.push_back({bytes.substr(0, end), bytes.substr(end, next - end)});
    bytes.remove_prefix(next);
  }
  return lines;
}

// An old line is still there when the new file has it byte for byte; the
// old file's last line may have gained a line ending, for a line after it.
bool StillThere(const Line& old, const Line& now, bool lastOfFile) {
  return old.text == now.text && (old.ending == now.ending || (lastOfFile && old.ending.empty()));
}

// The lines that one change took out of the old file and put into the new:
// the two files agree before and after them.
struct Change {
  std::size_t removed = 0;
  std::size_t inserted = 0;
};

Change ChangeBetween(const std::vector<Line>& before, const std::vector<Line>& after) {
  const auto last = [&before](std::size_t i) { return i + 1 == before.size(); };
  std::size_t head = 0;
  while (head < before.size() && head < after.size() &&
         StillThere(before[head], after[head], last(head))) {
    ++head;
  }
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         StillThere(before[before.size() - 1 - tail], after[after.size() - 1 - tail],
                    last(before.size() - 1 - tail))) {
    ++tail;
  }
  return {before.size() - head - tail, after.size() - head - tail};
}

// Deleting a section only takes lines out: the new file's lines are the old
// file's, in order, less some.
bool OnlyTakesLinesOut(const std::vector<Line>& before, const std::vector<Line>& after) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < before.size() && kept < after.size(); ++i) {
    if (StillThere(before[i], after[kept], false)) ++kept;
  }
  return kept == after.size();
}

enum class Operation { kSetKey, kDeleteKey, kDeleteSection, kSetKeyInNewFile };

void CheckWrite(Operation operation, std::string_view before, std::string_view after,
                bool written) {
  const std::vector<Line> oldLines = LinesOf(before);
  const std::vector<Line> newLines = LinesOf(after);
  if (!written) {
    fuzz::Require(before == after, "a failed write changed the file");
    return;
  }
  if (operation == Operation::kDeleteSection) {
    fuzz::Require(OnlyTakesLinesOut(oldLines, newLines), "deleting a section changed other lines");
    return;
  }
  const Change change = ChangeBetween(oldLines, newLines);
  // One key line replaced or taken out; or a key line put in, with a new
  // section header before it when the section was missing.
  const std::size_t mostInserted = operation == Operation::kDeleteKey ? 0 : 2;
  fuzz::Require(change.removed <= 1 && change.inserted <= mostInserted,
                "a key write changed lines other than the key's");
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
  CheckWrite(operation, before, fuzz::ReadFileBytes(file), written);
  return 0;
}
