/*
 * Measures the memory RegistryHive::Parse takes for large files and checks that a very deep key
 * stays usable. The file text is generated in code and handed to PeakBytesOfParse, and the peak it
 * reports is held against a limit scaled by the file's size. A second test parses the same kind of
 * deep file, then looks keys up in it and deletes the whole chain from the top.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/os/registry_hive.h"
#include "test_support/allocation_meter.h"

namespace platform::os {
namespace {

const std::string kV5 = "Windows Registry Editor Version 5.00\r\n\r\n";

std::string Repeated(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

std::string DeepKeyFile(std::size_t depth) {
  return kV5 + "[HKEY_CURRENT_USER" + Repeated("\\Level", depth) + "]\r\n\"V\"=\"1\"\r\n";
}

std::size_t PeakBytesOfParse(const std::string& file) {
  // The meter has to exist before the parse starts, and the hive is still alive when the peak is
  // read.
  const test_support::AllocationMeter meter;
  const RegistryHive hive = RegistryHive::Parse(file);
  return meter.PeakBytes();
}

// A hive takes memory in proportion to its file, however the file is made
// up: a key's path is not stored once a level, nor a table kept of the lines.
// (A key costs under 200 bytes; the deep key's levels are 6 bytes each.)
TEST(RegistryHiveMemory, GrowsInProportionToTheFile) {
  struct Case {
    const char* what;
    std::string file;
    std::size_t bytesPerFileByte;
  };
  // At 6 bytes a level, 40 per file byte allows 240 bytes a level. Storing the full path at each
  // level would take about 6 * 20,000 * 20,000 / 2 = 1.2 billion bytes.
  const std::vector<Case> cases = {
      {"a key 20,000 levels deep", DeepKeyFile(20000), 40},
      {"a megabyte of blank lines", kV5 + Repeated("\r\n", 500000), 1},
      {"a megabyte of comment lines", kV5 + Repeated(";\r\n", 350000), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t peak = PeakBytesOfParse(c.file);
    EXPECT_LE(peak, c.bytesPerFileByte * c.file.size() + 4096)
        << "parsing a file of " << c.file.size() << " bytes took " << peak << " bytes";
  }
  const std::size_t half = PeakBytesOfParse(DeepKeyFile(10000));
  const std::size_t full = PeakBytesOfParse(DeepKeyFile(20000));
  // Linear growth gives a ratio near 2 and quadratic growth one near 4, so a limit of 2.5 tells
  // them apart.
  EXPECT_LE(full, half * 5 / 2) << "twice the depth took " << full << " bytes against " << half;
}

TEST(RegistryHiveMemory, ADeepKeyCanBeReadAndDeleted) {
  const std::size_t depth = 20000;
  RegistryHive hive = RegistryHive::Parse(DeepKeyFile(depth));
  // The last level and the value name "v" differ in case from the file, so the lookup must still
  // ignore case at the bottom.
  const std::string path = Repeated("Level\\", depth - 1) + "LEVEL";
  EXPECT_NE(hive.FindValue(path, "v"), nullptr) << "the value at the bottom was lost";
  EXPECT_TRUE(hive.HasKey(Repeated("level\\", depth / 2))) << "a key halfway down is missing";
  EXPECT_FALSE(hive.HasKey(path + "\\Level")) << "a key below the bottom exists";
  hive.DeleteKey("Level");
  EXPECT_FALSE(hive.HasKey(path)) << "the bottom key survived the deletion of the top";
  EXPECT_FALSE(hive.HasKey("Level")) << "the deleted key survived";
}

}  // namespace
}  // namespace platform::os
