// The current user's hive file, read from disk and cached.
//
// A path that leads to no regular file, for whatever reason (ENOENT, ENOTDIR,
// ENAMETOOLONG, EACCES on a folder on the way, ELOOP, ...), means there is
// no hive file: the desktop is a fresh one, as on a machine where the user
// has never changed a setting. Only a file that is there and cannot be used
// is worth a warning. The file is opened without blocking and read only when
// what was opened is a regular file, so a FIFO or a device in its place never
// holds the program up.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/os/hive_snapshot.h"
#include "platform/os/registry_hive.h"
#include "platform/os/unique_fd.h"

namespace platform::os {
namespace {

// What tells one version of the file from the next.
struct HiveFileState {
  std::filesystem::path path;
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;

  bool operator==(const HiveFileState&) const = default;
};

HiveFileState StateOf(const std::filesystem::path& path) {
  HiveFileState state{path};
  struct stat info {};
  // Only a regular file is a hive file: a folder, a FIFO or a device in its
  // place is no settings file at all.
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return state;
  state.exists = true;
  state.device = info.st_dev;
  state.inode = info.st_ino;
  state.size = info.st_size;
  state.modifiedSeconds = info.st_mtim.tv_sec;
  state.modifiedNanoseconds = info.st_mtim.tv_nsec;
  return state;
}

// The bytes of the file, or nothing when it is no regular file or a read
// fails.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[16384];
  for (;;) {
    const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
    if (count == 0) return bytes;
    if (count < 0 && errno != EINTR) return std::nullopt;
    if (count > 0) bytes.append(chunk, static_cast<std::size_t>(count));
  }
}

std::shared_ptr<const RegistryHive> LoadHive(const HiveFileState& state) {
  if (!state.exists) return std::make_shared<const RegistryHive>(RegistryHive::BuiltIn());
  const std::optional<std::string> bytes = ReadRegularFile(state.path);
  if (!bytes) {
    std::cerr << "tarnivelle: cannot read the registry file " << state.path.string()
              << "; its settings are ignored\n";
    return std::make_shared<const RegistryHive>();
  }
  std::optional<RegistryHive> hive = RegistryHive::ParseScript(*bytes);
  if (!hive) {
    std::cerr << "tarnivelle: " << state.path.string()
              << " is not a registry file; its settings are ignored\n";
    return std::make_shared<const RegistryHive>();
  }
  return std::make_shared<const RegistryHive>(std::move(*hive));
}

}  // namespace

std::shared_ptr<const RegistryHive> CurrentUserHive() {
  if (const HiveSnapshot* snapshot = HiveSnapshot::Current()) return snapshot->hive();
  CountHiveFileCheck();
  struct Cache {
    std::mutex mutex;
    HiveFileState state;
    std::shared_ptr<const RegistryHive> hive;
  };
  static Cache cache;
  const HiveFileState state = StateOf(RegistryHivePath());
  const std::lock_guard lock(cache.mutex);
  if (!cache.hive || !(cache.state == state)) {
    cache.hive = LoadHive(state);
    cache.state = state;
  }
  return cache.hive;
}

}  // namespace platform::os
