#include "platform/os/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/os/profile_index.h"
#include "platform/os/unique_fd.h"

namespace platform::os::profile {
namespace {

// How long a write waits for another process's write to the same folder.
constexpr auto kLockPatience = std::chrono::seconds(10);
constexpr auto kLockRetry = std::chrono::milliseconds(10);
// Linux gives up on a chain of more links than this.
constexpr int kMaxLinks = 40;
// Room for the temporary name's dot and suffix within NAME_MAX.
constexpr std::size_t kTemporaryStemLength = 240;

bool ReadAll(int fd, std::string& bytes) {
  char buffer[65536];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count == 0) return true;
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return false;
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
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

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

void SyncFolder(const std::filesystem::path& folder) {
  UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) fsync(fd.get());
}

// Writes the bytes over the file itself, for when a replacement could not
// keep its owner; the file must still be the one that was read.
bool RewriteInPlace(const std::filesystem::path& target, std::string_view bytes,
                    const struct stat& old) {
  UniqueFd fd(open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  struct stat now {};
  if (fd.get() < 0 || fstat(fd.get(), &now) != 0 || !S_ISREG(now.st_mode) ||
      now.st_dev != old.st_dev || now.st_ino != old.st_ino) {
    return false;
  }
  bool ok = WriteAll(fd.get(), bytes) && ftruncate(fd.get(), static_cast<off_t>(bytes.size())) == 0;
  ok = ok && fsync(fd.get()) == 0;
  return fd.Close() && ok;
}

enum class Filled { kOk, kFailed, kOwnerNotKept };

Filled FillTemporary(int fd, std::string_view bytes, const struct stat* old) {
  if (!WriteAll(fd, bytes)) return Filled::kFailed;
  if (old && fchown(fd, old->st_uid, old->st_gid) != 0) return Filled::kOwnerNotKept;
  const mode_t mode = old ? old->st_mode & 07777 : NewFileMode();
  if (fchmod(fd, mode) != 0 || fsync(fd) != 0) return Filled::kFailed;
  return Filled::kOk;
}

}  // namespace

bool operator==(const FileIdentity& a, const FileIdentity& b) {
  return a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
         a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
}

FileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

std::optional<FileIdentity> RegularFileIdentity(const std::filesystem::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return IdentityOf(info);
}

ProfileFile ReadProfileFile(const std::filesystem::path& path) {
  ProfileFile file;
  // Without O_NONBLOCK, opening a FIFO waits for a writer for ever.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    file.state = missing ? FileState::kMissing : FileState::kUnusable;
    return file;
  }
  file.state = FileState::kUnusable;
  if (fstat(fd.get(), &file.info) != 0 || !S_ISREG(file.info.st_mode) ||
      static_cast<std::size_t>(file.info.st_size) > ProfileIndex::kMaxTextSize) {
    return file;
  }
  file.bytes.reserve(static_cast<std::size_t>(file.info.st_size));
  if (!ReadAll(fd.get(), file.bytes) || file.bytes.size() > ProfileIndex::kMaxTextSize) {
    file.bytes.clear();
    return file;
  }
  file.state = FileState::kRead;
  return file;
}

std::optional<std::filesystem::path> WriteTarget(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  for (int link = 0; link <= kMaxLinks; ++link) {
    struct stat info {};
    if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return target;
    std::error_code error;
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return std::nullopt;
    target = next.is_absolute() ? next : FolderOf(target) / next;
  }
  return std::nullopt;
}

bool MayWrite(const std::filesystem::path& path, const struct stat& info) {
  return (info.st_mode & 0222) != 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

FolderLock::FolderLock(const std::filesystem::path& folder)
    : fd_(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  // A folder this user cannot open for reading is written unlocked.
  if (fd_ < 0) return;
  const auto deadline = std::chrono::steady_clock::now() + kLockPatience;
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    // A file system without locks is written unlocked.
    if (error != EWOULDBLOCK) return;
    if (std::chrono::steady_clock::now() > deadline) {
      acquired_ = false;
      return;
    }
    std::this_thread::sleep_for(kLockRetry);
  }
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);  // closing releases the lock
}

std::filesystem::path TemporaryPath(const std::filesystem::path& target) {
  const std::string stem = target.filename().string().substr(0, kTemporaryStemLength);
  return FolderOf(target) / ("." + stem + ".writing");
}

bool ReplaceProfileFile(const std::filesystem::path& target, std::string_view bytes,
                        const struct stat* old) {
  // Every write to the folder holds the folder's lock, so a temporary file
  // that is there now was left by a write that was killed.
  const std::filesystem::path temp = TemporaryPath(target);
  unlink(temp.c_str());
  UniqueFd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (fd.get() < 0) return false;
  const Filled filled = FillTemporary(fd.get(), bytes, old);
  bool ok = fd.Close() && filled == Filled::kOk;
  ok = ok && rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  if (filled == Filled::kOwnerNotKept) return RewriteInPlace(target, bytes, *old);
  if (ok) SyncFolder(FolderOf(target));
  return ok;
}

}  // namespace platform::os::profile
