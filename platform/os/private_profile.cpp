#include "platform/os/private_profile.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/os/profile_document.h"
#include "platform/os/profile_encoding.h"
#include "platform/os/profile_file.h"
#include "platform/os/profile_index.h"
#include "platform/os/profile_text.h"
#include "platform/os/windows_directory.h"

// How a write goes: the links of the path are followed to the file they end
// at; the folder of that file is locked against the writes of other
// processes; the file is read afresh (a FIFO, a device or a folder is never
// written over, nor is a file this user may not write); the writes change
// only the lines they must, everything else survives byte for byte; and the
// result replaces the file atomically, in the file's own encoding, keeping
// its owner, group and mode.

namespace platform::os {
namespace {

using profile::FileState;

// Windows keeps MAX_PATH - 1 characters of a profile name.
constexpr std::size_t kMaxFileNameLength = 259;
// How many files' parsed texts are kept.
constexpr std::size_t kCachedFiles = 8;

std::string_view CutAtNul(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

// A section or key argument: up to its NUL, without blanks at either end.
std::string_view NameArgument(std::string_view text) {
  return profile::Trim(CutAtNul(text));
}

// A file name argument: up to its NUL, without trailing blanks, cut to the
// length Windows keeps.
std::string_view FileNameArgument(std::string_view text) {
  return profile::TrimTrailing(CutAtNul(text)).substr(0, kMaxFileNameLength);
}

// The parsed texts of the files read last, each with the identity of the
// version it was read from; a look-up parses a file again only when it has
// changed.
class ParsedFiles {
 public:
  std::shared_ptr<const profile::ProfileIndex> Get(const std::filesystem::path& path) {
    const std::optional<profile::FileIdentity> identity = profile::RegularFileIdentity(path);
    if (!identity) return nullptr;
    const auto cached = std::find_if(entries_.begin(), entries_.end(),
                                     [&](const Entry& entry) { return entry.path == path; });
    if (cached != entries_.end() && cached->identity == *identity) return cached->index;
    if (cached != entries_.end()) entries_.erase(cached);
    profile::ProfileFile file = profile::ReadProfileFile(path);
    if (file.state != FileState::kRead) return nullptr;
    auto index =
        std::make_shared<const profile::ProfileIndex>(profile::Decode(std::move(file.bytes)).text);
    if (entries_.size() == kCachedFiles) entries_.erase(entries_.begin());
    entries_.push_back({path, profile::IdentityOf(file.info), index});
    return index;
  }

  void Forget(const std::filesystem::path& path) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.path == path; });
  }

 private:
  struct Entry {
    std::filesystem::path path;
    profile::FileIdentity identity;
    std::shared_ptr<const profile::ProfileIndex> index;
  };
  std::vector<Entry> entries_;
};

// What every call shares: the parsed files, and the lock that serialises the
// calls of this process (the folder lock serialises processes).
struct ProfileState {
  std::mutex mutex;
  ParsedFiles parsed;
};

ProfileState& State() {
  static ProfileState state;
  return state;
}

std::optional<std::string> LookUp(std::string_view section, std::string_view key,
                                  std::string_view fileName) {
  const auto index = State().parsed.Get(ProfilePath(fileName));
  if (!index) return std::nullopt;
  const std::optional<std::string_view> value = index->Find(section, key);
  if (!value) return std::nullopt;
  return std::string(profile::Unquote(*value));
}

bool AnySetting(std::span<const PrivateProfileWrite> writes) {
  return std::any_of(writes.begin(), writes.end(),
                     [](const PrivateProfileWrite& write) { return write.key && write.value; });
}

// The file's new text after the writes, or nothing when there is nothing to
// write.
std::optional<std::string> ApplyWrites(std::span<const PrivateProfileWrite> writes,
                                       profile::DecodedText decoded, bool existed) {
  const profile::Encoding encoding = decoded.encoding;
  profile::ProfileDocument document(std::move(decoded.text), [encoding](std::string line) {
    return profile::ReadBack(std::move(line), encoding);
  });
  bool wrote = false;
  for (const PrivateProfileWrite& write : writes) {
    const std::optional<std::string_view> key =
        write.key ? std::optional(NameArgument(*write.key)) : std::nullopt;
    const std::optional<std::string_view> value =
        write.value ? std::optional(CutAtNul(*write.value)) : std::nullopt;
    wrote = document.Apply(NameArgument(write.section), key, value) || wrote;
  }
  std::string text = document.Text();
  if (existed ? text == document.Original() : !wrote) return std::nullopt;
  return text;
}

// Under the folder lock: reads the target afresh, applies the writes and
// replaces it.
bool WriteLocked(std::span<const PrivateProfileWrite> writes, const std::filesystem::path& target) {
  profile::ProfileFile file = profile::ReadProfileFile(target);
  if (file.state == FileState::kUnusable) return false;
  const bool existed = file.state == FileState::kRead;
  if (existed && !profile::MayWrite(target, file.info)) return false;
  std::optional<std::string> text;
  profile::Encoding encoding = profile::Encoding::kBytes;
  {
    profile::DecodedText decoded = profile::Decode(std::move(file.bytes));
    if (!decoded.exact) return false;  // it could not be written back as it was
    encoding = decoded.encoding;
    text = ApplyWrites(writes, std::move(decoded), existed);
  }
  if (!text) return true;
  return profile::ReplaceProfileFile(target, profile::Encode(std::move(*text), encoding),
                                     existed ? &file.info : nullptr);
}

bool WriteBatch(std::span<const PrivateProfileWrite> writes, std::string_view fileName) {
  const std::string_view name = FileNameArgument(fileName);
  if (name.empty()) return false;
  const std::filesystem::path path = ProfilePath(name);
  const bool bare = name.find('/') == std::string_view::npos;
  if (bare && AnySetting(writes) && !EnsureWindowsDirectory()) return false;
  const std::optional<std::filesystem::path> target = profile::WriteTarget(path);
  if (!target) return false;
  State().parsed.Forget(path);
  const profile::FolderLock lock(target->has_parent_path() ? target->parent_path() : ".");
  if (!lock.acquired()) return false;
  return WriteLocked(writes, *target);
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
  const std::string_view fallback = profile::TrimTrailing(CutAtNul(defaultValue)).substr(0, limit);
  try {
    const std::lock_guard lock(State().mutex);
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
  const PrivateProfileWrite write{section, key, value};
  return WritePrivateProfileBatch(std::span(&write, 1), fileName);
}

bool WritePrivateProfileBatch(std::span<const PrivateProfileWrite> writes,
                              std::string_view fileName) {
  try {
    const std::lock_guard lock(State().mutex);
    return WriteBatch(writes, fileName);
  } catch (...) {
    return false;
  }
}

}  // namespace platform::os
