/*
 * Runs profile reads and writes against real files in a temporary Windows directory, then checks
 * the bytes, the file's owner, mode or inode, and what else lies in the folder. Work that might
 * block, needs another user id or has to be killed happens in forked children. A child reports
 * only through its exit status, because a test failure recorded in its copy of the process would
 * not reach the parent. The parent waits for its children before it looks at the files.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/os/private_profile.h"
#include "platform/os/profile_file.h"
#include "platform/os/tests/folder_entries.h"
#include "test_support/temp_windows_directory.h"

// How the private-profile functions treat the files a user can leave: pipes,
// read-only files, other owners, links, other processes writing at the same
// time, and writes that were killed.

namespace platform::os {
namespace {

// Runs the body in a child process and gives its exit status; a child that
// is still blocked after a while is ended by SIGALRM.
int InChild(const std::function<bool()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    // The default action of SIGALRM ends the process, so a blocked call appears to the parent as a
    // signalled child instead of hanging the test run.
    alarm(20);
    // _exit runs no destructors and no exit handlers, so the child does not tear down the fixtures
    // it copied from the parent.
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // This is the raw wait status, to be taken apart with WIFEXITED, WEXITSTATUS and WIFSIGNALED.
  return status;
}

struct stat StatOf(const std::filesystem::path& path) {
  // lstat describes a link itself and not its target, which the link tests depend on. On failure
  // the caller gets a zeroed struct and the test is marked as failed.
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

TEST(PrivateProfileFiles, AFifoReadsAsMissingAndIsNeverWritten) {
  const test_support::TempWindowsDirectory windir;
  const std::filesystem::path fifo = windir.path() / "Pipe.INI";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A plain open of a FIFO for reading waits for a writer, and none ever comes here, so the calls
  // run in a child with a time limit.
  const int status = InChild([] {
    const PrivateProfileWrite write{"A", "k", "v"};
    return GetPrivateProfileString("A", "k", "dflt", 64, "Pipe.INI") == "dflt" &&
           !WritePrivateProfileString("A", "k", "v", "Pipe.INI") &&
           !WritePrivateProfileBatch(std::span(&write, 1), "Pipe.INI");
  });
  EXPECT_FALSE(WIFSIGNALED(status)) << "a FIFO blocked the read or the write";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "a FIFO must read as a missing file and refuse writes";
  EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode)) << "the FIFO was written over";
}

TEST(PrivateProfileFiles, AReadOnlyFileIsRefusedAndLeftAlone) {
  const test_support::TempWindowsDirectory windir;
  constexpr std::string_view kOld = "[A]\r\nk=1\r\n";
  const std::filesystem::path file = windir.WriteFile("Locked.INI", kOld);
  // Root can open a file of mode 0444 for writing, and replacing a file needs rights on the folder
  // only. The refusal therefore has to come from looking at the mode, not just from a failed open.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  const PrivateProfileWrite write{"A", "k", "2"};
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", "Locked.INI"));
  EXPECT_FALSE(WritePrivateProfileBatch(std::span(&write, 1), "Locked.INI"));
  EXPECT_FALSE(WritePrivateProfileString("A", std::nullopt, std::nullopt, "Locked.INI"));
  EXPECT_EQ(windir.ReadFile("Locked.INI"), kOld) << "a read-only file was rewritten";
  // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(StatOf(file).st_mode & 07777, 0444u);
  EXPECT_EQ(GetPrivateProfileString("A", "k", "d", 64, "Locked.INI"), "1");
}

// Another owner (as root) and a mode that shuts everyone else out.
TEST(PrivateProfileFiles, AWriteKeepsTheOwnerGroupAndMode) {
  const test_support::TempWindowsDirectory windir;
  const std::filesystem::path file = windir.WriteFile("Owned.INI", "[A]\r\nk=1\r\n");
  // Giving a file to another owner takes root. For other users the ids stay their own and the
  // chown below changes nothing.
  const bool root = geteuid() == 0;
  const uid_t owner = root ? 4321 : geteuid();
  const gid_t group = root ? 4322 : getegid();
  ASSERT_EQ(chown(file.c_str(), owner, group), 0);
  ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", "Owned.INI"));
  const struct stat info = StatOf(file);
  EXPECT_EQ(info.st_uid, owner) << "the file changed its owner";
  EXPECT_EQ(info.st_gid, group) << "the file changed its group";
  EXPECT_EQ(info.st_mode & 07777, 0600u) << "the file changed its mode";
  EXPECT_EQ(windir.ReadFile("Owned.INI"), "[A]\r\nk=2\r\n");
}

// A user who may write another user's file but cannot give a new file that
// owner: the file is rewritten in place and stays the owner's.
TEST(PrivateProfileFiles, AFileOfAnotherOwnerIsRewrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
  const test_support::TempWindowsDirectory windir;
  // The deleted line makes the file shrink from 21 bytes to 10, so a rewrite in place must also
  // cut off the old tail.
  const std::filesystem::path file = windir.WriteFile("Shared.INI", "[A]\r\nk=1\r\nlong=line\r\n");
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  // The second user may create files in the folder, so a replacement would be possible; it is the
  // owner that would be lost by it.
  ASSERT_EQ(chmod(windir.path().c_str(), 0777), 0);
  // A replaced file would have another inode, while one rewritten in place keeps it.
  const ino_t inode = StatOf(file).st_ino;
  const int status = InChild([] {
    // The group has to change first, since after setuid the process no longer has the right to
    // change it.
    return setgid(4322) == 0 && setuid(4321) == 0 &&
           WritePrivateProfileString("A", "long", std::nullopt, "Shared.INI");
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other user's write failed";
  const struct stat info = StatOf(file);
  EXPECT_EQ(info.st_uid, 0u) << "the file changed its owner";
  EXPECT_EQ(info.st_ino, inode) << "the file was replaced";
  EXPECT_EQ(windir.ReadFile("Shared.INI"), "[A]\r\nk=1\r\n");
  EXPECT_EQ(FolderEntries(windir.path()), std::set<std::string>{"Shared.INI"});
}

TEST(PrivateProfileFiles, AWriteGoesThroughALinkToItsTarget) {
  const test_support::TempWindowsDirectory windir;
  windir.WriteFile("real/Target.INI", "[A]\r\nk=1\r\n");
  const std::filesystem::path link = windir.path() / "Linked.INI";
  // The target is relative, so it must be resolved from the link's own folder and not from the
  // current one.
  std::filesystem::create_symlink("real/Target.INI", link);
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", "Linked.INI"));
  EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode)) << "the link was replaced by a file";
  EXPECT_EQ(windir.ReadFile("real/Target.INI"), "[A]\r\nk=2\r\n");
  EXPECT_EQ(GetPrivateProfileString("A", "k", "d", 64, "Linked.INI"), "2");
  // Looks in the target's folder too, where a temporary file left by the write would show.
  EXPECT_EQ(FolderEntries(windir.path() / "real"), std::set<std::string>{"Target.INI"});
}

TEST(PrivateProfileFiles, ADanglingLinkGetsItsTargetCreated) {
  const test_support::TempWindowsDirectory windir;
  const std::filesystem::path link = windir.path() / "Dangling.INI";
  // Made.INI does not exist yet, so the path cannot be resolved by looking only at existing files.
  std::filesystem::create_symlink(windir.path() / "Made.INI", link);
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "v", "Dangling.INI"));
  EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode)) << "the link was replaced by a file";
  EXPECT_EQ(windir.ReadFile("Made.INI"), "[A]\r\nk=v\r\n");
}

// Without the lock, a process's read-change-replace overtakes the other's
// and keys go missing.
TEST(PrivateProfileFiles, WritesOfTwoProcessesLoseNothing) {
  const test_support::TempWindowsDirectory windir;
  constexpr int kKeys = 25;
  const auto writer = [](char who) {
    return [who] {
      bool ok = true;
      for (int k = 0; k < kKeys; ++k) {
        const std::string key = std::string(1, who) + std::to_string(k);
        // The write stands before ok in the condition, so one failure does not skip the writes
        // that follow.
        ok = WritePrivateProfileString("A", key, key, "Shared.INI") && ok;
      }
      return ok;
    };
  };
  pid_t children[2] = {fork(), 0};
  // The first child leaves here, before the second fork, so only the parent starts another writer.
  if (children[0] == 0) _exit(writer('a')() ? 0 : 1);
  children[1] = fork();
  if (children[1] == 0) _exit(writer('b')() ? 0 : 1);
  for (const pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
  }
  for (const char who : {'a', 'b'}) {
    for (int k = 0; k < kKeys; ++k) {
      const std::string key = std::string(1, who) + std::to_string(k);
      // The default "lost" differs from every key, so a missing key cannot pass for a stored one.
      EXPECT_EQ(GetPrivateProfileString("A", key, "lost", 64, "Shared.INI"), key);
    }
  }
}

// Kills a process in the middle of its write, until one leaves its
// temporary file; the next write must remove it.
TEST(PrivateProfileFiles, TheNextWriteRemovesWhatAKilledWriteLeft) {
  const test_support::TempWindowsDirectory windir;
  windir.WriteFile("App.INI", "[A]\r\nk=1\r\n");
  const std::filesystem::path temp = profile::TemporaryPath(windir.path() / "App.INI");
  // Four mebibytes make each write last long enough for the kill to have a good chance of landing
  // inside it.
  const std::string big(4 << 20, 'x');
  bool leftOver = false;
  // The kill may also land just after the temporary file has gone, which leaves nothing to clean
  // up, so the test tries up to 20 times.
  for (int attempt = 0; attempt < 20 && !leftOver; ++attempt) {
    const pid_t child = fork();
    if (child == 0) {
      // The child writes until it is killed and never gets back to the test's own code.
      for (;;) WritePrivateProfileString("A", "big", big, "App.INI");
    }
    while (!std::filesystem::exists(temp)) usleep(100);
    // SIGKILL cannot be caught, so the writer has no chance to remove its temporary file.
    kill(child, SIGKILL);
    // Only once the child is gone is it settled whether the temporary file stays.
    waitpid(child, nullptr, 0);
    leftOver = std::filesystem::exists(temp);
  }
  ASSERT_TRUE(leftOver) << "no write was ever killed in the middle";
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", "App.INI"));
  EXPECT_EQ(FolderEntries(windir.path()), std::set<std::string>{"App.INI"})
      << "the killed write's temporary file is still there";
  EXPECT_EQ(GetPrivateProfileString("A", "k", "d", 64, "App.INI"), "2");
  // The buffer size counts the ending NUL, hence one more than the value's length.
  const std::string value = GetPrivateProfileString("A", "big", "", big.size() + 1, "App.INI");
  // Empty is allowed because every big write may have been killed before it finished.
  EXPECT_TRUE(value.empty() || value == big) << "the file holds half a write";
}

}  // namespace
}  // namespace platform::os
