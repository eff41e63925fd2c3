/*
 * Compares WritePrivateProfileBatch with the same writes made one at a time by
 * WritePrivateProfileString. Each case starts two files from the same bytes, applies the writes
 * singly to one and as a batch to the other, and expects equal files. The single write is
 * therefore the reference, and no case spells out its resulting text. The cases favour sequences
 * where an early write changes what a later one finds.
 */
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/private_profile.h"
#include "test_support/temp_windows_directory.h"

namespace platform::os {
namespace {

using namespace std::string_view_literals;

struct BatchCase {
  const char* what;
  std::optional<std::string_view> before;  // nothing: no file
  std::vector<PrivateProfileWrite> writes;
};

constexpr std::optional<std::string_view> kNone = std::nullopt;

// The UTF-16 (little-endian) file "[A]\r\nk=1\r\n" with its byte-order mark.
constexpr std::string_view kWide =
    "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0"
    "1\0\r\0\n\0"sv;

// Forty keys in shuffled use: each third record, from 0 on, is a delete, and the others take
// another key's name as value, so record 1 sets Rec_1 to Rec_7.
std::vector<PrivateProfileWrite> ManyRecords() {
  // The values are built as views into these strings. The list is static because kBatchCases keeps
  // the records long after this function returns.
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> names;
    for (int n = 0; n < 40; ++n) names.push_back("Rec_" + std::to_string(n));
    return names;
  }();
  std::vector<PrivateProfileWrite> writes;
  for (std::size_t n = 0; n < keys.size(); ++n) {
    writes.push_back(
        {"R", keys[n], n % 3 == 0 ? kNone : std::optional<std::string_view>(keys[(n * 7) % 40])});
  }
  return writes;
}

// A write without a value deletes the key, and one with neither key nor value deletes the section.
// In the first case k=9 replaces k=1 and is deleted, so K=2 becomes the first match and takes the
// 8; once the whole first section is gone, k=5 lands in the second one, on k=3.
const std::vector<BatchCase> kBatchCases = {
    {"duplicates come forward as the first goes",
     "[A]\nk=1\nK=2\n[a]\nk=3\n",
     {{"A", "k", "9"},
      {"A", "k", kNone},
      {"A", "k", "8"},
      {"A", "k", kNone},
      {"A", "k", kNone},
      {"a", "j", "1"},
      {"A", kNone, kNone},
      {"a", "k", "5"},
      {"A", kNone, kNone}}},
    {"a new file, emptied again",
     kNone,
     {{"A", "k", "v"},
      {"B", "j", "w"},
      {"A", "k", kNone},
      {"B", kNone, kNone},
      {"A", kNone, kNone}}},
    {"deletes in no file", kNone, {{"A", "k", kNone}, {"A", kNone, kNone}}},
    {"endings added to last lines and taken away with them",
     "top\r\n[A]\rx=1",
     {{"A", "y", "2"}, {"A", "y", kNone}, {"B", "z", "3"}, {"A", "x", kNone}, {"A", "w", "4"}}},
    {"prelude without ending", "\xEF\xBB\xBForphan=1", {{"A", "k", "v"}, {"A", "k", "w"}}},
    {"blank lines and non-keys around new keys",
     "[A]\n\n[x\n\n  \n[B]\nnote\n\n",
     {{"A", "k", "1"}, {"B", "j", "2"}, {"A", "k", kNone}, {"A", "m", "3"}, {"B", "note", "4"}}},
    {"a value that makes new lines",
     "[A]\nk=1\n",
     {{"A", "k", "x\r\n[B]\r\nj=1"}, {"B", "j", "2"}, {"A", "j", "3"}, {"B", kNone, kNone}}},
    {"keys that read back as something else",
     "[A]\n",
     {{"A", "a=b", "1"},
      {"A", "a", "2"},
      {"A", "a=b", "3"},
      {"A", "[C", "4"},
      {"A", "[C", "5"},
      {"[D", "k", "6"},
      {"[D", "k", "7"}}},
    {"arguments as the single write takes them",
     "[A]\nk=1\n",
     {{" A\t", " k ", " v "}, {"A\0x"sv, "k\0y"sv, "w\0z"sv}, {"\vA", "\fk\x1A", kNone}}},
    {"a UTF-16 file and bytes it has no character for",
     kWide,
     {{"A", "k", "\xC3\xA9"}, {"A", "\xE9", "1"}, {"A", "\xE9", "2"}, {"B", "j", "\xFF"}}},
    {"many records", "[R]\nRec_1=old\nRec_3=old\n[S]\nRec_2=other\n", ManyRecords()},
};

TEST(PrivateProfileBatch, GivesTheFileTheWritesOneByOneGive) {
  for (const BatchCase& c : kBatchCases) {
    SCOPED_TRACE(c.what);
    const test_support::TempWindowsDirectory windir;
    if (c.before) {
      windir.WriteFile("Single.INI", *c.before);
      windir.WriteFile("Batch.INI", *c.before);
    }
    for (const PrivateProfileWrite& write : c.writes) {
      ASSERT_TRUE(WritePrivateProfileString(write.section, write.key, write.value, "Single.INI"));
    }
    // The batch receives the complete list in one call, so it has to account for its own earlier
    // changes.
    ASSERT_TRUE(WritePrivateProfileBatch(c.writes, "Batch.INI"));
    // Two missing files also compare equal, which is what the deletes in no file should give.
    EXPECT_EQ(windir.ReadFile("Batch.INI"), windir.ReadFile("Single.INI"))
        << "the batch gave another file than its writes one by one";
  }
}

}  // namespace
}  // namespace platform::os
