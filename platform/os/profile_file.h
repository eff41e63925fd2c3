#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::os::profile {

// What identifies one version of a file: a write replaces the file or
// changes its size or times.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};
  friend bool operator==(const FileIdentity& a, const FileIdentity& b);
};

FileIdentity IdentityOf(const struct stat& info);

// The identity of the regular file the path names (through links); nothing
// when there is none.
std::optional<FileIdentity> RegularFileIdentity(const std::filesystem::path& path);

enum class FileState {
  kMissing,   // nothing there (or a folder on the way is missing)
  kRead,      // a regular file, read
  kUnusable,  // something there that is no readable regular file
};

struct ProfileFile {
  FileState state = FileState::kMissing;
  std::string bytes;
  struct stat info {};  // when read
};

// Reads a regular file without ever blocking: a FIFO or a device is
// kUnusable, never opened for reading in earnest.
ProfileFile ReadProfileFile(const std::filesystem::path& path);

// The file a write changes: the path with its symbolic links followed, to
// the end of a dangling link; nothing for a loop of links.
std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path);

// Whether this user may change the file: it has a write permission bit (a
// file without any is read-only, for root too) and grants this user write
// access.
bool MayWrite(const std::filesystem::path& path, const struct stat& info);

// An exclusive advisory lock on a folder, held while the object lives, which
// serialises the writes of all processes to the profiles in it. Locking the
// folder rather than the file holds across the rename that replaces it and
// for files that do not exist yet.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  // False when another process kept the lock too long.
  bool acquired() const { return acquired_; }

 private:
  int fd_ = -1;
  bool acquired_ = true;
};

// The name of the temporary file a write of the file fills before it takes
// the file's place; a killed write leaves it, and the next write removes it.
std::filesystem::path TemporaryPath(const std::filesystem::path& target);

// Replaces the file with bytes atomically (the temporary file gets
// everything and reaches the disk, then takes the file's name in one rename)
// and keeps the old file's owner, group and mode; a new file gets mode
// 0666 less the umask. When the owner cannot be kept the file is rewritten
// in place instead. On failure the old file is as it was and no temporary
// file is left.
bool ReplaceProfileFile(const std::filesystem::path& target, std::string_view bytes,
                        const struct stat* old);

}  // namespace platform::os::profile
