#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/os/private_profile.h"
#include "test_support/temp_windows_directory.h"

// This test program counts every byte it allocates with operator new (all
// that the standard containers allocate), to measure the peak memory a
// profile call takes.

namespace {

struct AllocationCount {
  std::size_t current = 0;
  std::size_t peak = 0;
};

AllocationCount& Count() {
  static AllocationCount count;
  return count;
}

}  // namespace

#if defined(__GNUC__) && !defined(__clang__)
// The blocks come from malloc and go back to free, as they must here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Each block counts with the size malloc gave it, which a delete can ask
// for again.
void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  AllocationCount& count = Count();
  count.current += malloc_usable_size(block);
  count.peak = std::max(count.peak, count.current);
  return block;
}

void operator delete(void* block) noexcept {
  if (!block) return;
  Count().current -= malloc_usable_size(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  operator delete(block);
}

namespace platform::os {
namespace {

// The most bytes a call took beyond what was allocated before it.
template <typename Call>
std::size_t PeakOf(Call call) {
  AllocationCount& count = Count();
  const std::size_t before = count.current;
  count.peak = before;
  call();
  return count.peak - before;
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
