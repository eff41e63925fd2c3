/*
 * Checks how registry values of different types come back as text. A temporary Windows directory
 * receives a hive with one value per type, and each is then read by name and compared with the
 * expected string.
 */
#include "platform/runtime/registry_access.h"

#include <gtest/gtest.h>

#include "test_support/temp_windows_directory.h"

namespace platform {
namespace {

TEST(GetRegistryValueTest, GivesEachTypeAsText) {
  test_support::TempWindowsDirectory windir;
  // Wide strings are given as bytes, low byte first, so 61,00 is one "a".
  windir.WriteHive(
      "[HKEY_CURRENT_USER\\Software\\Test]\r\n"
      "\"sz\"=\"C:\\\\Themes\\\\a.theme\"\r\n"
      "\"nul\"=hex(1):61,00,00,00,62,00,00,00\r\n"
      "\"expand\"=hex(2):25,00,41,00,25,00,00,00\r\n"
      "\"dword\"=dword:0000002a\r\n"
      "\"big\"=hex(5):00,00,01,00\r\n"
      "\"qword\"=hex(b):00,00,00,00,01,00,00,00\r\n"
      "\"binary\"=hex:41,42,00,43\r\n"
      "\"multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
      "\"none\"=hex(0):41,42\r\n"
      "\"empty\"=hex:\r\n"
      "@=\"default\"\r\n");
  struct Case {
    const char* name;
    std::string text;
  };
  // Type 5 stores its high byte first: 00,00,01,00 gives 256. Strings with inner NULs need an
  // explicit length, or the expected text would stop at the first one.
  const Case cases[] = {
      {"sz", "C:\\Themes\\a.theme"},
      {"SZ", "C:\\Themes\\a.theme"},  // names match without regard to case
      {"nul", "a"},                   // up to the first NUL
      {"expand", "%A%"},              // nothing expanded
      {"dword", "42"},
      {"big", "256"},
      {"qword", "4294967296"},
      {"binary", std::string("AB\0C", 4)},
      {"multi", std::string("a\0b\0\0", 5)},
      {"none", ""},
      {"empty", ""},
      {"missing", ""},
      {"", "default"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetRegistryValue(os::RegistryRoot::kCurrentUser, "Software\\Test", c.name), c.text)
        << "value \"" << c.name << "\"";
  }
  // A missing key reads the same as a missing value.
  EXPECT_EQ(GetRegistryValue(os::RegistryRoot::kCurrentUser, "Software\\Missing", "sz"), "");
}

}  // namespace
}  // namespace platform
