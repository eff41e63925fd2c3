/*
 * Checks where the current user's registry hive is found and what a lookup gives when that file is
 * absent, valid, broken, unreachable or replaced while in use. Environment variables select the
 * folder or the hive file; the tests then open keys through OpenRegistryKey and compare what they
 * read. Three outcomes are kept apart: a usable file answers with its own keys, a path leading to
 * no regular file gives the built-in hive silently, and a regular file that cannot be used gives
 * an empty hive with a warning.
 */
#include "platform/os/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/registry_hive.h"
#include "platform/os/windows_directory.h"
#include "test_support/temp_windows_directory.h"

namespace platform::os {
namespace {

using namespace std::string_literals;

// Serves as the mark of the built-in hive: the hive files written below leave this key out, so
// finding it shows that the built-in hive answered.
constexpr std::string_view kThemeManager =
    "Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";

// Sets environment variables for the life of the object and restores them
// afterwards (nullptr unsets one).
class ScopedEnvironment {
 public:
  // Takes effect entry by entry, in the order given. Each name may be listed once: the destructor
  // restores in the same order, so a second entry for a name would leave behind the value set by
  // the first.
  explicit ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> settings) {
    for (const auto& [name, value] : settings) {
      const char* old = std::getenv(name);
      // The old value is copied before the variable changes, because setenv and unsetenv may
      // invalidate the pointer from getenv.
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value == nullptr) {
        unsetenv(name);
      } else {
        setenv(name, value, 1);
      }
    }
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The text of a REG_SZ value of the key, without its NUL; nothing when the
// key or value is missing or not a terminated string.
std::optional<std::string> TextOf(const std::optional<RegistryKey>& key, std::string_view name) {
  if (!key) return std::nullopt;
  const std::optional<RegistryValue> value = key->QueryValue(name);
  // The stored data includes the terminating NUL, so the text "1" is held as two bytes and comes
  // back as one. Empty data fails ends_with, which keeps size() - 1 from wrapping round.
  if (!value || value->type != kRegSz || !value->data.ends_with('\0')) return std::nullopt;
  return value->data.substr(0, value->data.size() - 1);
}

std::optional<std::string> QueryText(std::string_view key, std::string_view name) {
  return TextOf(OpenRegistryKey(RegistryRoot::kCurrentUser, key), name);
}

std::string Repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

TEST(WindowsDirectory, FollowsTheEnvironment) {
  struct Case {
    const char* what;
    const char* windir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"TARNIVELLE_WINDIR first", "/w/dir", "/xdg", "/home/u", "/w/dir"},
      {"XDG_CONFIG_HOME next", nullptr, "/xdg", "/home/u", "/xdg/tarnivelle"},
      {"an empty TARNIVELLE_WINDIR is no setting", "", "/xdg", "/home/u", "/xdg/tarnivelle"},
      {"HOME last", nullptr, nullptr, "/home/u", "/home/u/.config/tarnivelle"},
      {"an empty XDG_CONFIG_HOME is no setting", nullptr, "", "/home/u",
       "/home/u/.config/tarnivelle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TARNIVELLE_REGISTRY is unset because it would override the hive path checked below, whatever
    // the folder is. The object is rebuilt for each case, so no setting carries over to the next.
    const ScopedEnvironment environment{{"TARNIVELLE_WINDIR", c.windir},
                                        {"XDG_CONFIG_HOME", c.xdg},
                                        {"HOME", c.home},
                                        {"TARNIVELLE_REGISTRY", nullptr}};
    EXPECT_EQ(WindowsDirectory(), std::filesystem::path(c.expected));
    EXPECT_EQ(RegistryHivePath(), std::filesystem::path(c.expected) / "user.reg")
        << "the hive does not live in the Windows directory";
  }
  const ScopedEnvironment named{{"TARNIVELLE_REGISTRY", "/elsewhere/my.reg"}};
  EXPECT_EQ(RegistryHivePath(), std::filesystem::path("/elsewhere/my.reg"))
      << "TARNIVELLE_REGISTRY does not name the hive file";
}

TEST(WindowsDirectory, EnsureCreatesTheFolderOrReportsFailure) {
  const test_support::TempWindowsDirectory temp;
  const std::filesystem::path nested = temp.path() / "a" / "b";
  {
    const ScopedEnvironment environment{{"TARNIVELLE_WINDIR", nested.c_str()}};
    EXPECT_TRUE(EnsureWindowsDirectory()) << "could not create " << nested;
    EXPECT_TRUE(std::filesystem::is_directory(nested)) << "the folder was not created";
    EXPECT_TRUE(EnsureWindowsDirectory()) << "an existing folder was reported as a failure";
  }
  // A regular file as the parent makes create_directories fail with an error, whoever runs the
  // test; taking away permissions would not stop root.
  const std::filesystem::path underFile = temp.WriteFile("plain", "x") / "sub";
  const ScopedEnvironment environment{{"TARNIVELLE_WINDIR", underFile.c_str()}};
  EXPECT_FALSE(EnsureWindowsDirectory()) << "a folder under a file was reported as created";
}

TEST(WindowsDirectory, DataDirectoryIsTheBuildTreesShareFolder) {
  const std::filesystem::path data = DataDirectory();
  EXPECT_TRUE(data.is_absolute()) << data;
  EXPECT_EQ(data, data.lexically_normal()) << "the data folder is not normalised";
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "themes" / "tarnivelle.theme"))
      << "the shipped theme is not in " << data;
}

TEST(CurrentUserRegistry, UsesTheBuiltInHiveWithoutAFile) {
  const test_support::TempWindowsDirectory temp;
  EXPECT_EQ(QueryText(kThemeManager, "themeactive"), "1") << "visual styles are not on";
  EXPECT_FALSE(OpenRegistryKey(RegistryRoot::kCurrentUser, "Control Panel\\Colors"))
      << "a fresh desktop has no colour settings";
  EXPECT_FALSE(OpenRegistryKey(RegistryRoot::kCurrentUser, "Software\\Nothing"))
      << "a missing key was opened";
}

TEST(CurrentUserRegistry, SeesEveryChangeOfTheFile) {
  const test_support::TempWindowsDirectory temp;
  temp.WriteHive("[HKEY_CURRENT_USER\\Software\\Test]\r\n\"V\"=\"1\"\r\n");
  // Opened before the file is rewritten and held from then on, for the snapshot check below; the
  // changed case also shows that key paths ignore case.
  const std::optional<RegistryKey> first =
      OpenRegistryKey(RegistryRoot::kCurrentUser, "software\\TEST");
  ASSERT_TRUE(first) << "a key of the hive file could not be opened";
  EXPECT_EQ(QueryText("Software\\Test", "V"), "1");
  EXPECT_FALSE(OpenRegistryKey(RegistryRoot::kCurrentUser, kThemeManager))
      << "the built-in hive leaked into a hive file";

  // Same size, so only the modification time tells the versions apart.
  temp.WriteHive("[HKEY_CURRENT_USER\\Software\\Test]\r\n\"V\"=\"2\"\r\n");
  EXPECT_EQ(QueryText("Software\\Test", "V"), "2") << "a rewritten file was not read again";
  // A missing value becomes an empty RegistryValue, so the comparison fails instead of reading an
  // empty optional. The s suffix keeps the NUL in the expected text: two bytes, not one.
  EXPECT_EQ(first->QueryValue("V").value_or(RegistryValue{}).data, "1\0"s)
      << "an open key lost its snapshot";

  temp.WriteFile("user.reg", "not a hive");
  EXPECT_FALSE(OpenRegistryKey(RegistryRoot::kCurrentUser, "Software\\Test"))
      << "a file that is no longer a hive still gives its old keys";
  temp.WriteHive("[HKEY_CURRENT_USER\\Software\\Test]\r\n\"V\"=\"3\"\r\n");
  EXPECT_EQ(QueryText("Software\\Test", "V"), "3") << "a repaired file was not read again";

  std::filesystem::remove(temp.path() / "user.reg");
  EXPECT_EQ(QueryText(kThemeManager, "ThemeActive"), "1")
      << "removing the file did not bring back the built-in hive";
}

TEST(CurrentUserRegistry, ReadsTheFileNamedByTarnivelleRegistry) {
  const test_support::TempWindowsDirectory temp;
  temp.WriteHive("[HKEY_CURRENT_USER\\K]\r\n\"V\"=\"default file\"\r\n");
  const std::filesystem::path other =
      temp.WriteFile("other.reg", "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"V\"=\"other\"\r\n");
  const ScopedEnvironment environment{{"TARNIVELLE_REGISTRY", other.c_str()}};
  EXPECT_EQ(QueryText("K", "V"), "other") << "TARNIVELLE_REGISTRY was not followed";
}

// A path that leads to no file, whatever stops it, is no hive file: the
// built-in hive, without a warning.
bool SeesTheBuiltInHiveQuietly() {
  testing::internal::CaptureStderr();
  const std::optional<std::string> themeActive = QueryText(kThemeManager, "ThemeActive");
  const std::string warnings = testing::internal::GetCapturedStderr();
  return themeActive == "1" && warnings.empty();
}

// Runs the check as an unprivileged user (nobody) when the tests run as root,
// whom no permission stops: in a child process, so the tests keep their user.
bool AsAUser(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  // The group is changed first, because a process that has given up root may no longer change it.
  // _exit ends the child without running the exit handlers and static destructors inherited from
  // the test program. The exit status carries the result: 0 for true, 1 for false or a failed
  // change of user.
  if (child == 0) _exit(setgid(65534) == 0 && setuid(65534) == 0 && check() ? 0 : 1);
  int status = 0;
  // A failed fork (-1), a child killed by a signal and a nonzero status all count as false.
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// A path that leads to no regular file is no hive file: the desktop is a
// fresh one.
TEST(CurrentUserRegistry, AFileThatCannotBeReachedIsNoFile) {
  const test_support::TempWindowsDirectory temp;
  const std::filesystem::path plain = temp.WriteFile("plain", "x");
  const std::filesystem::path locked = temp.path() / "locked";
  // Must be written while the folder is still open. It is a valid hive without the theme key, so
  // reading it by mistake would fail the check for the built-in hive.
  temp.WriteFile("locked/user.reg", "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n");
  std::filesystem::create_symlink(temp.path() / "nowhere", temp.path() / "dangling.reg");
  std::filesystem::create_symlink(temp.path() / "loop.reg", temp.path() / "loop.reg");
  std::filesystem::create_directory(temp.path() / "folder.reg");
  // Opening a FIFO for reading normally blocks until a writer appears, so a lookup that simply
  // opened the path would hang here.
  ASSERT_EQ(mkfifo((temp.path() / "fifo.reg").c_str(), 0600), 0);
  // Others may pass through the folder, so that only "locked" stops them.
  std::filesystem::permissions(temp.path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  struct Case {
    const char* what;
    std::filesystem::path hive;
  };
  // The long cases pass the usual Linux limits: a name of 300 bytes against 255, and 2100 times
  // "d/", which is 4200 bytes, against a path limit of 4096.
  const std::vector<Case> cases = {
      {"no file (ENOENT)", temp.path() / "none.reg"},
      {"a missing folder on the way (ENOENT)", temp.path() / "missing" / "user.reg"},
      {"a file on the way (ENOTDIR)", plain / "user.reg"},
      {"a name too long (ENAMETOOLONG)", temp.path() / std::string(300, 'n')},
      {"a path too long (ENAMETOOLONG)", temp.path() / Repeated("d/", 2100) / "user.reg"},
      {"a dangling link (ENOENT)", temp.path() / "dangling.reg"},
      {"a loop of links (ELOOP)", temp.path() / "loop.reg"},
      {"a folder this user may not enter (EACCES)", locked / "user.reg"},
      {"a folder in its place", temp.path() / "folder.reg"},
      {"a FIFO in its place", temp.path() / "fifo.reg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedEnvironment environment{{"TARNIVELLE_REGISTRY", c.hive.c_str()}};
    EXPECT_TRUE(AsAUser(SeesTheBuiltInHiveQuietly))
        << "an unreachable file did not give the built-in hive without a warning";
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

// A regular file that cannot be used gives an empty hive (not the built-in
// one, which would hide the mistake) and one warning per state of the file.
TEST(CurrentUserRegistry, WarnsOnceAboutAFileThatIsNoRegistryScript) {
  const test_support::TempWindowsDirectory temp;
  // WriteFile is given the key line alone, without the REGEDIT4 line that starts the raw hive
  // files in other tests, so the file does not count as a hive.
  const std::filesystem::path path = temp.WriteFile("user.reg", "[HKEY_CURRENT_USER\\K]\r\n");
  testing::internal::CaptureStderr();
  const bool opened = OpenRegistryKey(RegistryRoot::kCurrentUser, "K").has_value() ||
                      OpenRegistryKey(RegistryRoot::kCurrentUser, kThemeManager).has_value();
  OpenRegistryKey(RegistryRoot::kCurrentUser, "K");
  const std::string warnings = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened) << "an unusable file gave keys";
  // Counts warnings by the path: a second occurrence after the first is taken as a second warning,
  // so one warning must name the file just once.
  const std::size_t first = warnings.find(path.string());
  EXPECT_NE(first, std::string::npos) << "no warning naming the file: " << warnings;
  EXPECT_EQ(warnings.find(path.string(), first + 1), std::string::npos) << "warned more than once";
  EXPECT_NE(warnings.find("is not a registry file"), std::string::npos) << warnings;
}

TEST(CurrentUserRegistry, AnUnreadableFileGivesAnEmptyHive) {
  const test_support::TempWindowsDirectory temp;
  const std::filesystem::path file = temp.WriteHive("[HKEY_CURRENT_USER\\K]\r\n");
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // Without this the other user would be stopped at the folder, and the file would count as
  // unreachable, which gives the built-in hive instead of an empty one.
  std::filesystem::permissions(temp.path(), std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  EXPECT_TRUE(AsAUser([&file] {
    testing::internal::CaptureStderr();
    const bool opened = OpenRegistryKey(RegistryRoot::kCurrentUser, "K").has_value() ||
                        OpenRegistryKey(RegistryRoot::kCurrentUser, kThemeManager).has_value();
    const std::string warnings = testing::internal::GetCapturedStderr();
    return !opened && warnings.find(file.string()) != std::string::npos;
  })) << "an unreadable file gave keys, or no warning naming it";
}

// Readers on several threads while the file is replaced see one version or
// the other, never a mixture. Each version is written beside the hive and
// renamed over it, so that no reader can find a half-written file.
TEST(CurrentUserRegistry, ReadersOnSeveralThreadsSeeWholeVersions) {
  const test_support::TempWindowsDirectory temp;
  // A and B are equal within a version and differ between versions, so a reader that mixes the two
  // finds, for instance, A as 1 and B as 22.
  const std::vector<std::string> versions = {
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"A\"=\"1\"\r\n\"B\"=\"1\"\r\n",
      "REGEDIT4\r\n[HKEY_CURRENT_USER\\K]\r\n\"A\"=\"22\"\r\n\"B\"=\"22\"\r\n"};
  // A hive must be in place before the readers start, since an early reader would otherwise meet
  // the built-in hive instead of either version.
  std::filesystem::rename(temp.WriteFile("next.reg", versions[0]), temp.path() / "user.reg");
  // One counter per thread, sized beforehand, so the readers need no lock; the counters are read
  // after the join.
  std::vector<int> torn(4, 0);
  std::vector<std::thread> readers;
  for (std::size_t t = 0; t < torn.size(); ++t) {
    readers.emplace_back([&torn, t] {
      for (int i = 0; i < 200; ++i) {
        const std::optional<RegistryKey> key = OpenRegistryKey(RegistryRoot::kCurrentUser, "K");
        const std::optional<std::string> a = TextOf(key, "A");
        // Both values come from one open key, so they must belong to the same version. A missing
        // key or value counts as torn too, since K exists in both versions.
        if (!a || a != TextOf(key, "B")) ++torn[t];
      }
    });
  }
  for (std::size_t i = 1; i <= 40; ++i) {
    std::filesystem::rename(temp.WriteFile("next.reg", versions[i % 2]), temp.path() / "user.reg");
  }
  for (std::thread& reader : readers) reader.join();
  for (std::size_t t = 0; t < torn.size(); ++t) {
    EXPECT_EQ(torn[t], 0) << "reader " << t << " saw a missing or mixed hive";
  }
}

}  // namespace
}  // namespace platform::os
