#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/private_profile.h"
#include "test_support/allocation_meter.h"
#include "test_support/temp_windows_directory.h"

namespace platform::os {
namespace {

// The most bytes a call took beyond what was allocated before it.
template <typename Call>
std::size_t PeakOf(Call call) {
  const test_support::AllocationMeter meter;
  call();
  return meter.PeakBytes();
}

struct LargeFile {
  const char* what;
  std::string line;
};

// Ten megabytes of each: a look-up and a write may take up to six times
// the file's size (the densest keys cost most: 8 bytes of index per line
// of 3), never an amount per line that grows with the file.
TEST(PrivateProfileMemory, ALargeFileTakesMemoryLinearInItsSize) {
  constexpr std::size_t kSize = 10 << 20;
  constexpr std::size_t kAllowed = 6 * kSize + (1 << 20);
  const LargeFile files[] = {{"empty lines", "\n"}, {"short keys", "k=\n"}, {"no keys", "x\n"}};
  for (const LargeFile& file : files) {
    SCOPED_TRACE(file.what);
    const test_support::TempWindowsDirectory windir;
    std::string text = "[A]\n";
    while (text.size() < kSize) text += file.line;
    windir.WriteFile("Large.INI", text);
    text = std::string();

    // The write first, while no parsed copy of the file is kept.
    const std::size_t write =
        PeakOf([] { EXPECT_TRUE(WritePrivateProfileString("A", "x", "1", "Large.INI")); });
    EXPECT_LE(write, kAllowed) << "a write took " << write << " bytes";
    const std::size_t read =
        PeakOf([] { EXPECT_EQ(GetPrivateProfileString("A", "x", "d", 64, "Large.INI"), "1"); });
    EXPECT_LE(read, kAllowed) << "a look-up took " << read << " bytes";
  }
}

}  // namespace
}  // namespace platform::os
