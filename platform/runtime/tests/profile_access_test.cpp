/*
 * Checks reading one value from an INI file in a temporary Windows directory: trimming of the
 * arguments, the length limit, and the default for whatever is not found.
 */
#include "platform/runtime/profile_access.h"

#include <gtest/gtest.h>

#include "test_support/temp_windows_directory.h"

namespace platform {
namespace {

TEST(GetIniValueTest, TrimsTrailingBlanksAndReadsAtMost1023Characters) {
  test_support::TempWindowsDirectory windir;
  const std::string longValue(2000, 'x');
  windir.WriteFile("a.ini", "[Sec]\r\nKey=Value\r\nLong=" + longValue + "\r\n");
  EXPECT_EQ(GetIniValue("Sec   ", "Key  ", "", "a.ini    "), "Value");
  EXPECT_EQ(GetIniValue("Sec", "Long", "", "a.ini"), std::string(1023, 'x'));
  // The default loses its trailing blanks too, and a missing key, section or file leads to it
  // alike.
  EXPECT_EQ(GetIniValue("Sec", "Missing", "fallback   ", "a.ini"), "fallback");
  EXPECT_EQ(GetIniValue("Other", "Key", "", "a.ini"), "");
  EXPECT_EQ(GetIniValue("Sec", "Key", "none", "missing.ini"), "none");
  EXPECT_EQ(GetIniValue("Sec", "Key", "", (windir.path() / "a.ini").string()), "Value");
}

}  // namespace
}  // namespace platform
