/*
 * Pins down how profile files are read, located and written, byte by byte. Two tables carry most
 * of the rules: one gives the value each look-up returns, the other the exact file each write
 * leaves. The remaining tests cover paths, UTF-16 files, permissions, failing writes and threads.
 * Each test works in its own temporary Windows directory, where bare file names are resolved. A
 * failed write must leave the old bytes and no extra file, so those tests check the folder's
 * contents as well as the result.
 */
#include "platform/os/private_profile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/os/tests/folder_entries.h"
#include "platform/os/windows_directory.h"
#include "test_support/temp_windows_directory.h"

namespace platform::os {
namespace {

using namespace std::string_view_literals;

// A file with the features the look-ups must get right.
constexpr std::string_view kSettings =
    "Orphan=before any section\r\n"
    "[Window]\r\n"
    "XPos=7 ; note\r\n"
    ";XPos=5\r\n"
    "  Spaced Key  =  spaced value  \r\n"
    "Quoted=\"in quotes\"\r\n"
    "Inner=\" keeps blanks \"\r\n"
    "Half=\"open\r\n"
    "Lone=\"\r\n"
    "Single='in single quotes'\r\n"
    "Mixed='mixed\"\r\n"
    "LoneSingle='\r\n"
    "Empty=\r\n"
    "Flag\r\n"
    "Dup=first\r\n"
    "dup=second\r\n"
    "[Broken\r\n"
    "[NoClose=1\r\n"
    "AfterBroken=still Window\r\n"
    "  [ Spaced Section ] trailing text\r\n"
    "Key=spaced section\r\n"
    "[a]b]\r\n"
    "Key=last bracket\r\n"
    "[window]\r\n"
    "XPos=second section\r\n"
    "OnlyInSecond=1\r\n";

// Every blank of Windows around names and values: vertical tab, form feed
// and Ctrl+Z as well as space and tab.
constexpr std::string_view kWindowsBlanks =
    "[\v\f Blanks\x1A\t]\r\n"
    "\f\vKey\x1A\t=\x1A\v value \f\x1A\r\n"
    "\x1A"
    "Quoted = \x1A'inner'\v\r\n";

// One look-up and its expected result. The last two fields have defaults, so a row names a file or
// its content only when it differs from the common one.
struct ReadCase {
  const char* what;
  std::string_view section;
  std::string_view key;
  std::string_view defaultValue;
  // Counts the ending NUL: of "7 ; note", size 4 leaves "7 ;", and sizes 1 and 0 both leave an
  // empty string.
  std::size_t bufferSize;
  std::string_view expected;
  std::string_view content = kSettings;
  std::string_view fileName = "Settings.INI";
};

// Several rows separate cases that look alike. An empty value is found and returned as empty,
// while a line without '=' is no key and gives the default. A default loses its trailing blanks
// but keeps the leading ones, so "  dflt  " gives "  dflt". With two sections of the same name
// only the first is searched, so a key that stands just in the second counts as missing.
const std::vector<ReadCase> kReadCases = {
    {"exact names", "Window", "XPos", "d", 256, "7 ; note"},
    {"names match without case", "WINDOW", "xpos", "d", 256, "7 ; note"},
    {"argument blanks trimmed", " \tWindow \t", "  XPos\t", "d", 256, "7 ; note"},
    {"';' starts no comment", "Window", ";XPos", "d", 256, "5"},
    {"blanks in the file trimmed", "Window", "Spaced Key", "d", 256, "spaced value"},
    {"quotes removed", "Window", "Quoted", "d", 256, "in quotes"},
    {"blanks inside quotes kept", "Window", "Inner", "d", 256, " keeps blanks "},
    {"one leading quote kept", "Window", "Half", "d", 256, "\"open"},
    {"a lone quote kept", "Window", "Lone", "d", 256, "\""},
    {"single quotes removed", "Window", "Single", "d", 256, "in single quotes"},
    {"quotes that do not match kept", "Window", "Mixed", "d", 256, "'mixed\""},
    {"a lone single quote kept", "Window", "LoneSingle", "d", 256, "'"},
    {"empty value is not the default", "Window", "Empty", "d", 256, ""},
    {"line without '=' is no key", "Window", "Flag", "d", 256, "d"},
    {"first duplicate key wins", "Window", "DUP", "d", 256, "first"},
    {"'[' without ']' is no header", "Window", "AfterBroken", "d", 256, "still Window"},
    {"'[' without ']' is no key", "Window", "[NoClose", "d", 256, "d"},
    {"section name trimmed", "Spaced Section", "Key", "d", 256, "spaced section"},
    {"section name up to the last ']'", "a]b", "Key", "d", 256, "last bracket"},
    {"first duplicate section wins", "window", "OnlyInSecond", "d", 256, "d"},
    {"lines before any section", "", "Orphan", "d", 256, "d"},
    {"missing key", "Window", "Nothing", "dflt \t", 256, "dflt"},
    {"missing section", "Nowhere", "XPos", "  dflt  ", 256, "  dflt"},
    {"missing file", "Window", "XPos", "dflt ", 256, "dflt", "", "Missing.INI"},
    {"value cut to the buffer", "Window", "XPos", "d", 4, "7 ;"},
    {"buffer of one", "Window", "XPos", "d", 1, ""},
    {"buffer of zero", "Window", "XPos", "d", 0, ""},
    {"default cut to the buffer", "Window", "Nothing", "default", 4, "def"},
    {"NUL ends the arguments", "Window\0junk"sv, "XPos\0junk"sv, "d", 256, "7 ; note", kSettings,
     "Settings.INI\0junk"sv},
    {"NUL ends the default", "Window", "Nothing", "dflt\0junk"sv, 256, "dflt"},
    {"file name trailing blanks", "Window", "XPos", "d", 256, "7 ; note", kSettings,
     "Settings.INI \t"},
    {"LF endings", "B", "k", "d", 256, "2", "[A]\nk=1\n[B]\nk=2\n"},
    {"CR endings", "B", "k", "d", 256, "2", "[A]\rk=1\r[B]\rk=2\r"},
    {"mixed endings", "B", "k", "d", 256, "2", "[A]\r\nk=1\r[B]\nk=2"},
    {"byte-order mark skipped", "A", "k", "d", 256, "1", "\xEF\xBB\xBF[A]\r\nk=1\r\n"},
    {"Windows blanks around names and values", "Blanks", "Key", "d", 256, "value", kWindowsBlanks},
    {"Windows blanks around quotes", "Blanks", "quoted", "d", 256, "inner", kWindowsBlanks},
    {"Windows blanks around arguments", "\v Blanks\x1A", "\fKey\t", "d", 256, "value",
     kWindowsBlanks},
};

TEST(PrivateProfileRead, FindsValuesAsWindowsDoes) {
  const test_support::TempWindowsDirectory windir;
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.what);
    // The same file is rewritten for each row, so a look-up that answered from an outdated copy
    // would give the previous row's value.
    windir.WriteFile("Settings.INI", c.content);
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.defaultValue, c.bufferSize, c.fileName),
              c.expected)
        << "wrong value for [" << c.section << "] " << c.key;
  }
}

TEST(PrivateProfileRead, UnreadableFileGivesTheDefault) {
  const test_support::TempWindowsDirectory windir;
  std::filesystem::create_directory(windir.path() / "Folder.INI");
  // The default is trimmed on this path too, just as when the file is missing.
  EXPECT_EQ(GetPrivateProfileString("A", "k", "dflt ", 256, "Folder.INI"), "dflt")
      << "a profile that is a folder must read as missing";
}

TEST(PrivateProfilePath, BareNamesLieInTheWindowsDirectory) {
  const test_support::TempWindowsDirectory windir;
  EXPECT_EQ(ProfilePath("App.INI"), windir.path() / "App.INI");
  // The name ends at the NUL first, and then the blanks before it are trimmed.
  EXPECT_EQ(ProfilePath("App.INI  \0junk"sv), windir.path() / "App.INI");
  EXPECT_EQ(ProfilePath("conf/App.INI"), std::filesystem::path("conf/App.INI"))
      << "a relative path must stay relative to the current folder";

  // The two files share a name and differ in content, so the value shows which of them was opened.
  windir.WriteFile("App.INI", "[A]\r\nk=windows directory\r\n");
  const std::filesystem::path other = windir.WriteFile("sub/App.INI", "[A]\r\nk=sub folder\r\n");
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", 64, "App.INI"), "windows directory");
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", 64, other.string()), "sub folder");
}

TEST(PrivateProfilePath, LongNamesAreCutTo259Characters) {
  const test_support::TempWindowsDirectory windir;
  const std::string folder = windir.path().string() + "/";
  // The name added below has 259 minus folder.size() characters. At least 4 characters of folder
  // keep it within the usual limit of 255 for one name, and at most 258 leave room for one
  // character.
  if (folder.size() < 4 || folder.size() > 258) {
    GTEST_SKIP() << "the temporary folder's name leaves no room for a 259-character path";
  }
  const std::string kept = folder + std::string(259 - folder.size(), 'n');  // <= NAME_MAX
  // The 41 characters after the 259th must be dropped; if they were kept, the path would name a
  // file that does not exist.
  const std::string given = kept + std::string(300 - kept.size(), 'x');
  // WriteFile takes a name relative to the temporary folder, so the folder part is removed again.
  windir.WriteFile(kept.substr(folder.size()), "[A]\r\nk=v\r\n");

  EXPECT_EQ(ProfilePath(given), std::filesystem::path(kept));
  EXPECT_EQ(GetPrivateProfileString("A", "k", "", 64, given), "v")
      << "a 300-character name must read the file named by its first 259 characters";
  // Writing has to shorten the name in the same way, or it would create a second file or fail.
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "w", given));
  EXPECT_EQ(windir.ReadFile(kept.substr(folder.size())), "[A]\r\nk=w\r\n");
}

// One write and the file it must leave. Key and value together choose the operation: both given
// sets a key, a key without a value deletes it, and neither deletes the whole section.
struct WriteCase {
  const char* what;
  std::optional<std::string_view> before;  // nothing: no file
  std::string_view section;
  std::optional<std::string_view> key;
  std::optional<std::string_view> value;
  std::optional<std::string_view> after;  // nothing: still no file
};

// A line that is written ends in CR LF whatever the file uses, and the other lines keep their own
// endings: setting k to 3 in "[A]\nk=1\nk=2\n" gives "[A]\nk=3\r\nk=2\n". A last line without an
// ending receives one before anything is added after it. A replaced key keeps the spelling in the
// file but loses the blanks around it, so "  XPos = 5 " becomes "XPos=10". A new key goes after
// the section's last non-blank line, ahead of the blank lines that separate it from the next
// header.
const std::vector<WriteCase> kWriteCases = {
    {"new file", std::nullopt, "A", "k", "v", "[A]\r\nk=v\r\n"},
    {"arguments trimmed, value as given", std::nullopt, " A\t", " k ", " \"v w\" ",
     "[A]\r\nk= \"v w\" \r\n"},
    {"empty value", std::nullopt, "A", "k", "", "[A]\r\nk=\r\n"},
    {"NUL ends the value", std::nullopt, "A", "k", "v\0junk"sv, "[A]\r\nk=v\r\n"},
    {"new section at the end, no blank line", "[A]\r\nx=1\r\n", "B", "k", "v",
     "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"new section after a last line without ending", "[A]\nx=1", "B", "k", "v",
     "[A]\nx=1\r\n[B]\r\nk=v\r\n"},
    {"new key after the section's last non-blank line", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a",
     "k", "v", "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
    {"new key in a header-only section", "[A]\n  \n[B]\n", "A", "k", "v", "[A]\nk=v\r\n  \n[B]\n"},
    {"new key after a last line without ending", "[A]\rx=1", "A", "k", "v", "[A]\rx=1\r\nk=v\r\n"},
    {"replace in place, stored spelling, other lines untouched",
     "; comment\n[Window]\r\n  XPos = 5 \r\nOther = 1\n\n[Z]\rXPos=9\r", "window", "xpos", "10",
     "; comment\n[Window]\r\nXPos=10\r\nOther = 1\n\n[Z]\rXPos=9\r"},
    {"replace the first duplicate only", "[A]\nk=1\nk=2\n", "A", "K", "3", "[A]\nk=3\r\nk=2\n"},
    {"replace a last line without ending", "[A]\nk=1", "A", "k", "2", "[A]\nk=2\r\n"},
    {"byte-order mark kept", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2",
     "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    {"a line without '=' is no key to replace", "[A]\nk\n", "A", "k", "v", "[A]\nk\nk=v\r\n"},
    {"keys after '[' without ']' stay in the section", "[A]\nx=1\n[B\ny=2\n[C]\n", "A", "y", "3",
     "[A]\nx=1\n[B\ny=3\r\n[C]\n"},
    {"delete a key", "[A]\r\nx=1\r\nk=2\ry=3\n", "a", " K ", std::nullopt, "[A]\r\nx=1\r\ny=3\n"},
    {"a line without '=' is no key to delete", "[A]\nk\nj=1\n", "A", "k", std::nullopt,
     "[A]\nk\nj=1\n"},
    {"delete a missing key", "[A]\nx=1", "A", "k", std::nullopt, "[A]\nx=1"},
    {"delete in a missing section", "[A]\nk=1", "B", "k", std::nullopt, "[A]\nk=1"},
    {"delete from no file", std::nullopt, "A", "k", std::nullopt, std::nullopt},
    {"delete a section up to the next header", "top=1\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "a",
     std::nullopt, std::nullopt, "top=1\r\n[B]\r\ny=2\r\n"},
    {"delete the last section", "[A]\nx=1\n[B]\ny=2", "B", std::nullopt, std::nullopt,
     "[A]\nx=1\n"},
    {"delete the first section, mark kept", "\xEF\xBB\xBF[A]\nx=1\n[B]\n", "A", std::nullopt,
     std::nullopt, "\xEF\xBB\xBF[B]\n"},
    {"delete a missing section", "[A]\nx=1\n", "B", std::nullopt, std::nullopt, "[A]\nx=1\n"},
    {"delete a section of no file", std::nullopt, "A", std::nullopt, std::nullopt, std::nullopt},
};

TEST(PrivateProfileWrite, ChangesOnlyTheLinesItMust) {
  for (const WriteCase& c : kWriteCases) {
    SCOPED_TRACE(c.what);
    // A fresh folder for each case, because some cases start without a file and one left by an
    // earlier case would spoil them.
    const test_support::TempWindowsDirectory windir;
    if (c.before) windir.WriteFile("Write.INI", *c.before);
    // Success is expected in every row, also where a delete finds nothing to remove.
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, "Write.INI"));
    // ReadFile's result is compared with an optional, so a row without expected bytes demands that
    // no file was created.
    EXPECT_EQ(windir.ReadFile("Write.INI"), c.after) << "wrong file bytes after the write";
  }
}

// The bytes of a text in UTF-16, in either byte order.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (const char16_t unit : text) {
    // For U+20AC the high byte is 0x20 and the low one 0xAC, so little-endian order gives AC 20
    // and big-endian 20 AC.
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

TEST(PrivateProfileUtf16, ReadsAndWritesBackInTheFilesByteOrder) {
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
    const test_support::TempWindowsDirectory windir;
    // The leading U+FEFF goes through Utf16 like the other text, so it comes out as FF FE or FE FF
    // and tells the reader the byte order. U+1F600 takes two UTF-16 units, which tests that a pair
    // is joined into one character.
    windir.WriteFile("Wide.INI",
                     Utf16(u"\uFEFF; caf\u00E9\r\n[Main]\r\nName = \u20AC \U0001F600\r\n"
                           u"XPos=1\r\n",
                           bigEndian));
    EXPECT_EQ(GetPrivateProfileString("main", "name", "d", 64, "Wide.INI"),
              "\xE2\x82\xAC \xF0\x9F\x98\x80")
        << "the UTF-16 value must read as UTF-8";
    // The two UTF-8 bytes C3 A9 are one character, U+00E9, and must be stored as a single UTF-16
    // unit.
    ASSERT_TRUE(WritePrivateProfileString("Main", "XPos", "\xC3\xA9", "Wide.INI"));
    // A new section makes the write produce a header and line endings in the file's encoding too,
    // not just a value.
    ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", "Wide.INI"));
    EXPECT_EQ(windir.ReadFile("Wide.INI"),
              Utf16(u"\uFEFF; caf\u00E9\r\n[Main]\r\nName = \u20AC \U0001F600\r\nXPos=\u00E9\r\n"
                    u"[New]\r\nk=v\r\n",
                    bigEndian))
        << "a write must keep the file in its encoding";
  }
}

TEST(PrivateProfileUtf16, AFileThatWouldNotComeBackWholeIsNotWritten) {
  const test_support::TempWindowsDirectory windir;
  // Eleven units make 22 bytes, and the added "x" is a 23rd that belongs to no unit.
  const std::string odd = Utf16(u"\uFEFF[A]\r\nk=1\r\n", false) + "x";
  windir.WriteFile("Odd.INI", odd);
  // Reading ignores the stray byte, since the complete units before it are enough to find the key.
  EXPECT_EQ(GetPrivateProfileString("A", "k", "d", 64, "Odd.INI"), "1");
  // Writing would have to decode and encode the whole file, and the stray byte has no place in
  // that, so the write is refused.
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "2", "Odd.INI"));
  EXPECT_EQ(windir.ReadFile("Odd.INI"), odd) << "the odd last byte would have been lost";
}

TEST(PrivateProfileWrite, WrittenValuesReadBack) {
  const test_support::TempWindowsDirectory windir;
  // Quotes and padding are stored as given, and it is the read that strips them. What comes back
  // can therefore differ from what was written.
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "\"quoted\"", "App.INI"));
  ASSERT_TRUE(WritePrivateProfileString("A", "j", "  padded  ", "App.INI"));
  EXPECT_EQ(GetPrivateProfileString("a", "K", "", 64, "App.INI"), "quoted");
  EXPECT_EQ(GetPrivateProfileString("a", "J", "", 64, "App.INI"), "padded");
}

TEST(PrivateProfileWrite, CreatesTheWindowsDirectoryForABareName) {
  const test_support::TempWindowsDirectory windir;
  const std::filesystem::path nested = windir.path() / "not" / "yet";
  // Set after the fixture exists, so it overrides the directory the fixture chose. Neither "not"
  // nor "yet" exists at this point.
  setenv("TARNIVELLE_WINDIR", nested.c_str(), 1);  // the fixture restores it

  // A delete in a missing file succeeds without work, so it must not create the folders on the
  // way.
  EXPECT_TRUE(WritePrivateProfileString("A", "k", std::nullopt, "App.INI"));
  EXPECT_FALSE(std::filesystem::exists(nested)) << "a delete that changes nothing created files";
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "v", "App.INI"));
  EXPECT_EQ(windir.ReadFile("not/yet/App.INI"), "[A]\r\nk=v\r\n");
}

TEST(PrivateProfileWrite, KeepsTheFilePermissions) {
  const test_support::TempWindowsDirectory windir;
  const std::filesystem::path file = windir.WriteFile("App.INI", "[A]\nk=1\n");
  // 0640 is neither 0600 nor 0644, the modes a new file commonly gets, so a mode that was not
  // carried over would show.
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_TRUE(WritePrivateProfileString("A", "k", "2", "App.INI"));
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "the replaced file lost its permission bits";
}

TEST(PrivateProfileWrite, FailsWhenTheFolderIsAFile) {
  const test_support::TempWindowsDirectory windir;
  const std::filesystem::path blocker = windir.WriteFile("Blocker", "not a folder");
  // Here a path component is a regular file, so the folder can neither be used nor created.
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", (blocker / "App.INI").string()));
  // Here the folder is just missing. It is not created for a name with a path, unlike the Windows
  // directory for a bare name.
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", (windir.path() / "no/App.INI").string()));
  EXPECT_EQ(windir.ReadFile("Blocker"), "not a folder");
  EXPECT_EQ(FolderEntries(windir.path()), std::set<std::string>{"Blocker"})
      << "a failed write left files behind";
}

TEST(PrivateProfileWrite, FailsInAnUnwritableFolderAndKeepsTheOldFile) {
  const test_support::TempWindowsDirectory windir;
  constexpr std::string_view kOld = "; settings\r\n[A]\r\nk=1\r\n";
  windir.WriteFile("App.INI", kOld);
  // The folder can still be listed and entered, but no entry can be added, renamed or removed.
  ASSERT_EQ(chmod(windir.path().c_str(), 0500), 0);
  const std::filesystem::path probe = windir.path() / "probe";
  // Tries a real file creation instead of asking for the user id, because the rights of the
  // process decide whether the mode has any effect.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (fd >= 0) {
    close(fd);
    unlink(probe.c_str());
    // The folder is made writable again before the skip, so that it can be emptied during
    // clean-up.
    chmod(windir.path().c_str(), 0700);
    GTEST_SKIP() << "folder permissions do not stop writes here (running as root?)";
  }

  // The result is kept and checked only after the folder's mode is restored, so a failed
  // expectation cannot leave the folder locked.
  const bool written = WritePrivateProfileString("A", "k", "2", "App.INI");
  ASSERT_EQ(chmod(windir.path().c_str(), 0700), 0);
  EXPECT_FALSE(written) << "a write into a read-only folder reported success";
  EXPECT_EQ(windir.ReadFile("App.INI"), kOld) << "a failed write changed the old file";
  EXPECT_EQ(FolderEntries(windir.path()), std::set<std::string>{"App.INI"})
      << "a failed write left its temporary file behind";
}

// A file size limit makes write() fail with EFBIG, as a full disk would, and
// holds for root too.
TEST(PrivateProfileWrite, FailsWhenTheDiskIsFullAndKeepsTheOldFile) {
  const test_support::TempWindowsDirectory windir;
  constexpr std::string_view kOld = "[A]\r\nk=1\r\n";
  windir.WriteFile("App.INI", kOld);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, which lets the process raise it again. The new file would need
  // 73 bytes against the limit of 16, while the old one has 10.
  small.rlim_cur = 16;
  // By default SIGXFSZ ends the process. It has to be ignored before the limit drops, so that
  // write() returns an error instead.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

  const bool written = WritePrivateProfileString("A", "k", std::string(64, 'v'), "App.INI");
  // Restored ahead of the expectations, because the limit applies to the whole process, including
  // any file the test framework writes.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_FALSE(written) << "a write that did not fit reported success";
  EXPECT_EQ(windir.ReadFile("App.INI"), kOld) << "a failed write changed the old file";
  EXPECT_EQ(FolderEntries(windir.path()), std::set<std::string>{"App.INI"})
      << "a failed write left its temporary file behind";
}

// Some file locks, such as those of fcntl, belong to the process and do not keep its own threads
// apart, so threads need a test besides the one with two processes.
TEST(PrivateProfileWrite, ConcurrentWritesLoseNoKey) {
  const test_support::TempWindowsDirectory windir;
  constexpr int kThreads = 4;
  constexpr int kKeysPerThread = 10;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int k = 0; k < kKeysPerThread; ++k) {
        // The thread and key numbers make 40 distinct names, for instance k1_0, so no write may
        // overwrite another's key.
        const std::string key = "k" + std::to_string(t) + "_" + std::to_string(k);
        // The result is not looked at here; a write that failed or was overtaken shows up below as
        // a key that reads "lost".
        WritePrivateProfileString("A", key, key, "App.INI");
      }
    });
  }
  // All writers must have finished before the keys are read back.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeysPerThread; ++k) {
      const std::string key = "k" + std::to_string(t) + "_" + std::to_string(k);
      EXPECT_EQ(GetPrivateProfileString("A", key, "lost", 64, "App.INI"), key);
    }
  }
}

}  // namespace
}  // namespace platform::os
