#include "platform/os/private_profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>

#include "platform/os/windows_directory.h"

// The private-profile functions as Windows has them, on plain files:
//
// - Lines end in CRLF, LF or CR; a UTF-8 byte-order mark at the start is
//   skipped for reading and kept when writing.
// - A line whose first non-blank character is '[' and that has a ']' is a
//   section header, named by the text up to the last ']', trimmed. Any other
//   non-blank line is an entry: the key before the first '=', the value after
//   it, both trimmed; a line without '=' is a key with an empty value. Nothing
//   is a comment: ";XPos=5" is the key ";XPos". Lines before the first header
//   belong to no section.
// - Names match without regard to ASCII case; the first matching section and,
//   inside it, the first matching key win. A value wholly in double quotes
//   loses them when read.
// - A write touches only the lines it must; everything else survives byte for
//   byte. The file is replaced atomically, so a crash or a full disk never
//   leaves half a settings file.

namespace platform::os {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";
// Windows keeps MAX_PATH - 1 characters of a profile name.
constexpr std::size_t kMaxFileNameLength = 259;

// Serializes every read and write, so that a write never interleaves with
// another call on the same file.
std::mutex& ProfileMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string_view CutAtNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

std::string_view TrimTrailing(std::string_view text) {
  const std::size_t last = text.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string_view() : TrimTrailing(text.substr(first));
}

// A section or key argument: up to its NUL, without blanks at either end.
std::string_view NameArgument(std::string_view text) {
  return Trim(CutAtNul(text));
}

// A file name argument: up to its NUL, without trailing blanks, cut to the
// length Windows keeps.
std::string_view FileNameArgument(std::string_view text) {
  return TrimTrailing(CutAtNul(text)).substr(0, kMaxFileNameLength);
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

enum class LineKind { kBlank, kSection, kEntry };

// One line of a profile, as byte offsets into the file's text, and what it
// holds. Name and value point into the same text.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the line ending
  bool hasEnding = false;
  LineKind kind = LineKind::kBlank;
  std::string_view name;   // the section name or the key
  std::string_view value;  // an entry's value, quotes still on
};

void ClassifyLine(std::string_view text, Line& line) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return;
  const std::size_t close = text.rfind(']');
  if (text[first] == '[' && close != std::string_view::npos && close > first) {
    line.kind = LineKind::kSection;
    line.name = Trim(text.substr(first + 1, close - first - 1));
    return;
  }
  line.kind = LineKind::kEntry;
  const std::size_t equals = text.find('=');
  line.name = Trim(text.substr(0, equals));
  if (equals != std::string_view::npos) line.value = Trim(text.substr(equals + 1));
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  while (pos < text.size()) {
    Line line;
    line.begin = pos;
    const std::size_t textEnd = std::min(text.find_first_of(kCrLf, pos), text.size());
    line.end = textEnd;
    if (textEnd < text.size()) {
      line.hasEnding = true;
      line.end = text.compare(textEnd, 2, kCrLf) == 0 ? textEnd + 2 : textEnd + 1;
    }
    ClassifyLine(text.substr(pos, textEnd - pos), line);
    lines.push_back(line);
    pos = line.end;
  }
  return lines;
}

// The lines of a section: its header and one past its last line (the next
// header or the end of the file).
struct SectionRange {
  std::size_t header = 0;
  std::size_t end = 0;
};

std::optional<SectionRange> FindSection(const std::vector<Line>& lines, std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind != LineKind::kSection || !EqualsIgnoringCase(lines[i].name, name)) continue;
    std::size_t end = i + 1;
    while (end < lines.size() && lines[end].kind != LineKind::kSection) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, SectionRange range,
                                   std::string_view key) {
  for (std::size_t i = range.header + 1; i < range.end; ++i) {
    if (lines[i].kind == LineKind::kEntry && EqualsIgnoringCase(lines[i].name, key)) return i;
  }
  return std::nullopt;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// A file descriptor that is closed when it goes out of scope.
class UniqueFd {
 public:
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() {
    if (fd_ >= 0) close(fd_);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (it can report a
  // delayed write error).
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }

 private:
  int fd_;
};

enum class FileState { kMissing, kRead, kUnreadable };

struct ProfileFile {
  FileState state = FileState::kMissing;
  std::string bytes;
  mode_t mode = 0;  // permission bits, when read
};

bool ReadAll(int fd, std::string& bytes) {
  char buffer[8192];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

ProfileFile ReadProfileFile(const std::filesystem::path& path) {
  ProfileFile file;
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    file.state = errno == ENOENT ? FileState::kMissing : FileState::kUnreadable;
    return file;
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || !ReadAll(fd.get(), file.bytes)) {
    file.state = FileState::kUnreadable;
    return file;
  }
  file.state = FileState::kRead;
  file.mode = info.st_mode & 07777;
  return file;
}

// The mode a newly created file gets, 0666 less the process's umask. The
// umask is read from /proc, since asking umask() for it means changing it for
// every thread for a moment.
mode_t NewFileMode() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with("Umask:")) continue;
    const auto mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 0666 & ~mask;
  }
  return 0644;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(fd, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) fsync(fd.get());
}

// Replaces the file with bytes: a temporary file beside it gets everything
// and reaches the disk, then takes the file's name in one rename. On failure
// the temporary file goes and the old file stays as it was.
bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  // The name is cut so that the temporary name stays within NAME_MAX.
  std::string temp =
      (folder / ("." + path.filename().string().substr(0, 200) + ".XXXXXX")).string();
  UniqueFd fd(mkstemp(temp.data()));
  if (fd.get() < 0) return false;
  bool ok = WriteAll(fd.get(), bytes) && fchmod(fd.get(), mode) == 0 && fsync(fd.get()) == 0;
  ok = fd.Close() && ok;
  ok = ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

std::string Splice(std::string_view text, std::size_t begin, std::size_t end,
                   std::string_view insert) {
  std::string result(text.substr(0, begin));
  result += insert;
  result += text.substr(end);
  return result;
}

std::size_t LineStart(std::string_view text, const std::vector<Line>& lines, std::size_t index) {
  return index < lines.size() ? lines[index].begin : text.size();
}

std::string AppendSection(std::string_view text, const std::vector<Line>& lines,
                          std::string_view section, std::string_view entry) {
  std::string result(text);
  if (!lines.empty() && !lines.back().hasEnding) result += kCrLf;
  result += "[";
  result += section;
  result += "]";
  result += kCrLf;
  result += entry;
  return result;
}

std::string SetKey(std::string_view text, std::string_view section, std::string_view key,
                   std::string_view value) {
  const std::vector<Line> lines = SplitLines(text);
  const std::optional<SectionRange> range = FindSection(lines, section);
  std::string entry = std::string(key) + "=" + std::string(value) + std::string(kCrLf);
  if (!range) return AppendSection(text, lines, section, entry);
  if (const std::optional<std::size_t> index = FindKey(lines, *range, key)) {
    // The key keeps the spelling it has in the file.
    const Line& line = lines[*index];
    entry = std::string(line.name) + "=" + std::string(value) + std::string(kCrLf);
    return Splice(text, line.begin, line.end, entry);
  }
  // After the section's last non-blank line, so that a blank line separating
  // it from the next section stays where it is.
  std::size_t last = range->end - 1;
  while (lines[last].kind == LineKind::kBlank) --last;
  if (!lines[last].hasEnding) entry.insert(0, kCrLf);
  return Splice(text, lines[last].end, lines[last].end, entry);
}

std::optional<std::string> DeleteKey(std::string_view text, std::string_view section,
                                     std::string_view key) {
  const std::vector<Line> lines = SplitLines(text);
  const std::optional<SectionRange> range = FindSection(lines, section);
  if (!range) return std::nullopt;
  const std::optional<std::size_t> index = FindKey(lines, *range, key);
  if (!index) return std::nullopt;
  return Splice(text, lines[*index].begin, lines[*index].end, "");
}

std::optional<std::string> DeleteSection(std::string_view text, std::string_view section) {
  const std::vector<Line> lines = SplitLines(text);
  const std::optional<SectionRange> range = FindSection(lines, section);
  if (!range) return std::nullopt;
  return Splice(text, lines[range->header].begin, LineStart(text, lines, range->end), "");
}

// The file's new text, or nothing when the write changes nothing.
std::optional<std::string> EditProfile(std::string_view text, std::string_view section,
                                       std::optional<std::string_view> key,
                                       std::optional<std::string_view> value) {
  if (!key) return DeleteSection(text, section);
  if (!value) return DeleteKey(text, section, NameArgument(*key));
  return SetKey(text, section, NameArgument(*key), CutAtNul(*value));
}

std::optional<std::string> LookUp(std::string_view section, std::string_view key,
                                  std::string_view fileName) {
  const ProfileFile file = ReadProfileFile(ProfilePath(fileName));
  if (file.state != FileState::kRead) return std::nullopt;
  const std::vector<Line> lines = SplitLines(file.bytes);
  const std::optional<SectionRange> range = FindSection(lines, section);
  if (!range) return std::nullopt;
  const std::optional<std::size_t> index = FindKey(lines, *range, key);
  if (!index) return std::nullopt;
  return std::string(Unquote(lines[*index].value));
}

bool WriteProfile(std::string_view section, std::optional<std::string_view> key,
                  std::optional<std::string_view> value, std::string_view fileName) {
  const std::string_view name = FileNameArgument(fileName);
  if (name.empty()) return false;
  const std::filesystem::path path = ProfilePath(name);
  const ProfileFile file = ReadProfileFile(path);
  if (file.state == FileState::kUnreadable) return false;
  const std::optional<std::string> updated = EditProfile(file.bytes, section, key, value);
  if (!updated || (file.state == FileState::kRead && *updated == file.bytes)) return true;
  if (name.find('/') == std::string_view::npos && !EnsureWindowsDirectory()) return false;
  return ReplaceFile(path, *updated, file.state == FileState::kRead ? file.mode : NewFileMode());
}

}  // namespace

std::filesystem::path ProfilePath(std::string_view fileName) {
  const std::string name(FileNameArgument(fileName));
  if (name.find('/') == std::string::npos) return WindowsDirectory() / name;
  return std::filesystem::path(name);
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::size_t bufferSize,
                                    std::string_view fileName) {
  const std::size_t limit = bufferSize == 0 ? 0 : bufferSize - 1;
  const std::string_view fallback = TrimTrailing(CutAtNul(defaultValue)).substr(0, limit);
  try {
    const std::lock_guard lock(ProfileMutex());
    const std::optional<std::string> value =
        LookUp(NameArgument(section), NameArgument(key), fileName);
    return value ? value->substr(0, limit) : std::string(fallback);
  } catch (...) {
    // Nothing here should throw but allocation; a failed look-up reads as a
    // missing key.
    return std::string(fallback);
  }
}

bool WritePrivateProfileString(std::string_view section, std::optional<std::string_view> key,
                               std::optional<std::string_view> value, std::string_view fileName) {
  try {
    const std::lock_guard lock(ProfileMutex());
    return WriteProfile(NameArgument(section), key, value, fileName);
  } catch (...) {
    return false;
  }
}

}  // namespace platform::os
