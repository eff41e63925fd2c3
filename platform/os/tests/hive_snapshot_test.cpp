/*
 * Checks that a HiveSnapshot freezes what its thread sees of the registry hive for as long as it
 * lives. The tests write a small hive file, read colours and a theme value through the ordinary
 * functions, and change the file while a snapshot is open. One test counts looks at the file, the
 * others compare values before, during and after. Nested snapshots must share the outer one's view
 * and leave it in place when they end.
 */
#include "platform/os/hive_snapshot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "platform/os/registry.h"
#include "platform/os/system_colors.h"
#include "test_support/temp_windows_directory.h"

namespace platform::os {
namespace {

constexpr int kMenu = 4;
constexpr const char* kThemeManager = "Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";

// Only the red part of "Menu" varies: Hive(9, "0") stores "9 2 3", so a read colour tells which
// version of the file it came from.
std::string Hive(int menuRed, const char* themeActive) {
  return "[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n\"Menu\"=\"" + std::to_string(menuRed) +
         " 2 3\"\r\n[HKEY_CURRENT_USER\\" + kThemeManager + "]\r\n\"ThemeActive\"=\"" +
         themeActive + "\"\r\n";
}

std::string ThemeActive() {
  const std::optional<RegistryKey> key = OpenRegistryKey(RegistryRoot::kCurrentUser, kThemeManager);
  if (!key) return "(no key)";
  const std::optional<RegistryValue> value = key->QueryValue("ThemeActive");
  return value ? std::string(value->data.c_str()) : "(no value)";
}

// Everything a frame of the painters reads: every system colour, twice, and
// the visual-styles switch.
void ReadLikeAFrame() {
  // The second pass asks for colours the first has already resolved, so it would show repeated
  // file checks.
  for (int pass = 0; pass < 2; ++pass) {
    for (int index = 0; index < kSystemColorCount; ++index) GetSysColor(index);
  }
  ThemeActive();
}

TEST(HiveSnapshot, LooksAtTheHiveFileOnceWhileItLives) {
  const test_support::TempWindowsDirectory temp;
  temp.WriteHive(Hive(1, "1"));
  // HiveFileChecks is a running count, so the test works with differences.
  const std::uint64_t before = HiveFileChecks();
  ReadLikeAFrame();
  const std::uint64_t withoutSnapshot = HiveFileChecks() - before;
  // Without this, a counter that never moved would make the comparison below meaningless.
  EXPECT_GT(withoutSnapshot, 1u) << "the count does not see the reads it should count";

  const std::uint64_t start = HiveFileChecks();
  {
    const HiveSnapshot frame;
    ReadLikeAFrame();
    // Opened while frame lives, so it must add no check of its own; the total stays 1.
    const HiveSnapshot nested;
    ReadLikeAFrame();
  }
  EXPECT_EQ(HiveFileChecks() - start, 1u) << "a frame looked at the hive file more than once";
}

TEST(HiveSnapshot, ShowsOneDesktopUntilItEnds) {
  const test_support::TempWindowsDirectory temp;
  temp.WriteHive(Hive(1, "1"));
  {
    const HiveSnapshot frame;
    EXPECT_EQ(GetSysColor(kMenu), MakeColor(1, 2, 3));
    temp.WriteHive(Hive(9, "0"));
    EXPECT_EQ(GetSysColor(kMenu), MakeColor(1, 2, 3)) << "a colour changed within one snapshot";
    EXPECT_EQ(ThemeActive(), "1") << "the registry changed within one snapshot";
    {
      const HiveSnapshot nested;
      EXPECT_EQ(ThemeActive(), "1") << "a nested snapshot took a new look at the file";
    }
    EXPECT_EQ(HiveSnapshot::Current(), &frame) << "the nested snapshot ended the outer one";
  }
  EXPECT_EQ(HiveSnapshot::Current(), nullptr);
  EXPECT_EQ(GetSysColor(kMenu), MakeColor(9, 2, 3)) << "the file's change was not seen afterwards";
  EXPECT_EQ(ThemeActive(), "0");
}

TEST(HiveSnapshot, BelongsToItsOwnThread) {
  const test_support::TempWindowsDirectory temp;
  temp.WriteHive(Hive(1, "1"));
  const HiveSnapshot frame;
  EXPECT_EQ(GetSysColor(kMenu), MakeColor(1, 2, 3));
  temp.WriteHive(Hive(7, "1"));
  ColorValue seenElsewhere = 0;
  std::thread other([&seenElsewhere] { seenElsewhere = GetSysColor(kMenu); });
  // The join makes the other thread's write to seenElsewhere visible before it is compared.
  other.join();
  EXPECT_EQ(seenElsewhere, MakeColor(7, 2, 3)) << "another thread read this thread's snapshot";
  EXPECT_EQ(GetSysColor(kMenu), MakeColor(1, 2, 3));
}

}  // namespace
}  // namespace platform::os
