/*
 * Feeds small registry files, built from string literals, to RegistryHive::Parse and checks which
 * keys and values come out. The table-driven tests parse a new hive for each row, so no row can
 * affect another. Describe turns a looked-up value, or its absence, into text, so type and bytes
 * are compared in one step and a failure shows both. Utf16LeWithBom re-encodes the same text to
 * cover the second file encoding. Further tests cut a file at each byte offset, damage files at
 * random, and examine the hive that BuiltIn returns.
 */
#include "platform/os/registry_hive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/windows_directory.h"

namespace platform::os {
namespace {

using namespace std::string_literals;

const std::string kV5 = "Windows Registry Editor Version 5.00\r\n\r\n";
// The header decides how hex-coded strings are read: after this one, hex(2):25,41,25,00 is 8-bit
// text and gives "%A%", while after kV5 each character takes a two-byte unit.
const std::string kV4 = "REGEDIT4\r\n\r\n";
const std::string kKey = "[HKEY_CURRENT_USER\\K]\r\n";

// Encodes UTF-8 text as the registry editor saves it: UTF-16LE after a
// byte-order mark.
std::string Utf16LeWithBom(std::string_view utf8) {
  std::string out = "\xFF\xFE";
  const auto unit = [&out](std::uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  // The text must be valid UTF-8, because the lead byte alone decides how many bytes are read for
  // a character.
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask strips the length bits from the lead byte: a two-byte lead keeps 0x7F >> 2 = 0x1F.
    // For C3 A9 that leaves 3, and (3 << 6) | 0x29 is 0xE9.
    std::uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    // Code points past 0xFFFF need two units. For 0x1F600 the remainder is 0xF600, whose upper
    // bits give 0xD800 + 0x3D = 0xD83D and whose lower ten bits give 0xDC00 + 0x200 = 0xDE00.
    if (code >= 0x10000) {
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit(code);
    }
    i += length;
  }
  return out;
}

// A null pointer gets its own text, so a missing value cannot be mistaken for one with empty data,
// which still prints its type.
std::string Describe(const RegistryValue* value) {
  if (value == nullptr) return "no value";
  std::ostringstream out;
  out << "type " << value->type << ", bytes";
  // A negative char widens to a large unsigned number, so the mask is needed to print 0xAB as "ab"
  // and not "ffffffab". The type is written before std::hex takes effect and stays decimal.
  for (const char c : value->data) out << ' ' << std::hex << (static_cast<unsigned>(c) & 0xFFu);
  return out.str();
}

std::string Expected(std::uint32_t type, std::string data) {
  const RegistryValue value{type, std::move(data)};
  return Describe(&value);
}

// An empty key means the root key and an empty name the default value. The data of string types is
// UTF-8 and includes the terminating NULs, whatever the encoding of the file.
struct ValueCase {
  const char* what;
  std::string file;
  std::string key;
  std::string name;
  std::uint32_t type;
  std::string data;
};

TEST(RegistryHiveParse, ReadsWellFormedValues) {
  const std::vector<ValueCase> cases = {
      {"REG_SZ in UTF-8", kV5 + kKey + "\"Name\"=\"Value\"\r\n", "K", "Name", kRegSz, "Value\0"s},
      {"REG_SZ escapes; other backslashes stay",
       kV5 + kKey + R"("P"="C:\\Dir\\\"q\" a\nb\"")" + "\r\n", "K", "P", kRegSz,
       "C:\\Dir\\\"q\" a\\nb\"\0"s},
      {"escapes in the name", kV5 + kKey + R"("a\"b\\c"="1")" + "\r\n", "K", "a\"b\\c", kRegSz,
       "1\0"s},
      {"default value @", kV5 + kKey + "@=\"dflt\"\r\n", "K", "", kRegSz, "dflt\0"s},
      {"empty string", kV5 + kKey + "\"E\"=\"\"\r\n", "K", "E", kRegSz, "\0"s},
      {"dword", kV5 + kKey + "\"D\"=dword:12345678\r\n", "K", "D", kRegDword, "\x78\x56\x34\x12"s},
      {"dword with one digit", kV5 + kKey + "\"D\"=dword:a\r\n", "K", "D", kRegDword,
       "\x0a\0\0\0"s},
      {"binary", kV5 + kKey + "\"B\"=hex:01,ab,FF\r\n", "K", "B", kRegBinary, "\x01\xab\xff"s},
      {"binary with blanks", kV5 + kKey + "\"B\"=hex: 01 , 2 ,03\r\n", "K", "B", kRegBinary,
       "\x01\x02\x03"s},
      {"empty binary", kV5 + kKey + "\"B\"=hex:\r\n", "K", "B", kRegBinary, ""},
      {"QWORD hex(b)", kV5 + kKey + "\"Q\"=hex(b):01,00,00,00,00,00,00,80\r\n", "K", "Q", kRegQword,
       "\x01\0\0\0\0\0\0\x80"s},
      {"REG_NONE hex(0)", kV5 + kKey + "\"N\"=hex(0):\r\n", "K", "N", kRegNone, ""},
      {"hex(2) UTF-16LE in version 5",
       kV5 + kKey + "\"X\"=hex(2):25,00,41,00,e9,00,25,00,00,00\r\n", "K", "X", kRegExpandSz,
       "%A\xC3\xA9%\0"s},
      {"hex(7) UTF-16LE in version 5",
       kV5 + kKey + "\"M\"=hex(7):61,00,00,00,62,00,63,00,00,00,00,00\r\n", "K", "M", kRegMultiSz,
       "a\0bc\0\0"s},
      {"hex(1) UTF-16LE in version 5", kV5 + kKey + "\"S\"=hex(1):68,00,69,00,00,00\r\n", "K", "S",
       kRegSz, "hi\0"s},
      {"hex(2) 8-bit in REGEDIT4", kV4 + kKey + "\"X\"=hex(2):25,41,25,00\r\n", "K", "X",
       kRegExpandSz, "%A%\0"s},
      {"hex(7) 8-bit in REGEDIT4", kV4 + kKey + "\"M\"=hex(7):61,00,62,63,00,00\r\n", "K", "M",
       kRegMultiSz, "a\0bc\0\0"s},
      {"REG_SZ in REGEDIT4", kV4 + kKey + "\"Name\"=\"v4\"\r\n", "K", "Name", kRegSz, "v4\0"s},
      {"continuation lines",
       kV5 + kKey + "\"C\"=hex:01,02,\\\r\n    03,\\\r\n\t04\r\n\"Z\"=\"z\"\r\n", "K", "C",
       kRegBinary, "\x01\x02\x03\x04"s},
      {"continuation with a trailing comma",
       kV5 + kKey + "\"M\"=hex(7):61,00,00,00,\\\r\n  00,00,\r\n", "K", "M", kRegMultiSz, "a\0\0"s},
      {"comments and blank lines",
       kV5 + "; note\r\n" + kKey + "\r\n   ; indented\r\n\"V\"=\"1\"\r\n", "K", "V", kRegSz,
       "1\0"s},
      {"LF line ends", "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"V\"=\"lf\"\n", "K", "V", kRegSz,
       "lf\0"s},
      {"CR line ends", "REGEDIT4\r[HKEY_CURRENT_USER\\K]\r\"V\"=\"cr\"", "K", "V", kRegSz, "cr\0"s},
      {"blanks around the line and the '='", kV5 + "  " + kKey + "\t\"V\" = \"x\"  \r\n", "K", "V",
       kRegSz, "x\0"s},
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + kV5 + kKey + "\"V\"=\"bom\"\r\n", "K", "V", kRegSz,
       "bom\0"s},
      {"UTF-16LE file with a surrogate pair",
       Utf16LeWithBom(kV5 + kKey + "\"V\"=\"caf\xC3\xA9 \xF0\x9F\x98\x80\"\r\n"), "K", "V", kRegSz,
       "caf\xC3\xA9 \xF0\x9F\x98\x80\0"s},
      {"UTF-16LE file with hex(2)", Utf16LeWithBom(kV5 + kKey + "\"X\"=hex(2):41,00,00,00\r\n"),
       "K", "X", kRegExpandSz, "A\0"s},
      {"key and value names ignore case",
       kV5 + "[hkey_current_user\\Software\\Test]\r\n\"NaMe\"=\"1\"\r\n", "SOFTWARE\\test\\",
       "name", kRegSz, "1\0"s},
      {"the root key", kV5 + "[HKEY_CURRENT_USER]\r\n\"R\"=\"root\"\r\n", "", "R", kRegSz,
       "root\0"s},
      {"a later line overrides", kV5 + kKey + "\"V\"=\"1\"\r\n\"v\"=dword:2\r\n", "K", "V",
       kRegDword, "\x02\0\0\0"s},
      {"a reopened key keeps its values",
       kV5 + kKey +
           "\"A\"=\"1\"\r\n[HKEY_CURRENT_USER\\L]\r\n[HKEY_CURRENT_USER\\k]\r\n\"B\"=\"2\"\r\n",
       "K", "A", kRegSz, "1\0"s},
      {"a value set again after deletion", kV5 + kKey + "\"V\"=\"1\"\r\n\"V\"=-\r\n\"V\"=\"3\"\r\n",
       "K", "V", kRegSz, "3\0"s},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RegistryHive hive = RegistryHive::Parse(c.file);
    const RegistryValue* value = hive.FindValue(c.key, c.name);
    const RegistryValue expected{c.type, c.data};
    EXPECT_EQ(Describe(value), Describe(&expected)) << "wrong value for \"" << c.name << "\"";
  }
}

// An empty name stands for the default value, which makes it different from a null one.
struct AbsentCase {
  const char* what;
  std::string file;
  std::string key;
  const char* name;  // nullptr: the key itself must be missing
};

TEST(RegistryHiveParse, DeletesAndSkips) {
  // A key line that is malformed, deletes a key or names another root leaves no key open. Values
  // after it are dropped; they must not land in the key opened before, nor bring a deleted key
  // back. That is why "V" after [-HKEY_LOCAL_MACHINE\K] is absent from K, although that line does
  // not touch our K.
  const std::vector<AbsentCase> cases = {
      {"deleted value", kV5 + kKey + "\"V\"=\"1\"\r\n\"v\" = -\r\n", "K", "V"},
      {"deleted default value", kV5 + kKey + "@=\"1\"\r\n@=-\r\n", "K", ""},
      {"commented-out value", kV5 + kKey + ";\"V\"=\"1\"\r\n", "K", "V"},
      {"value before any key", kV5 + "\"V\"=\"1\"\r\n" + kKey, "K", "V"},
      {"other root", kV5 + "[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=\"1\"\r\n", "K", nullptr},
      {"value under another root after ours",
       kV5 + kKey + "[HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=\"1\"\r\n", "K", "V"},
      {"value after a malformed key line", kV5 + kKey + "[HKEY_CURRENT_USER\\L\r\n\"V\"=\"1\"\r\n",
       "K", "V"},
      {"deleted key", kV5 + "[HKEY_CURRENT_USER\\A\\B]\r\n[-hkey_current_user\\a]\r\n", "A",
       nullptr},
      {"key below a deleted key",
       kV5 + "[HKEY_CURRENT_USER\\A\\B\\C]\r\n\"V\"=\"1\"\r\n[-HKEY_CURRENT_USER\\A\\]\r\n",
       "A\\B\\C", nullptr},
      {"value after a key deletion line", kV5 + kKey + "[-HKEY_CURRENT_USER\\K]\r\n\"V\"=\"1\"\r\n",
       "K", nullptr},
      {"deletion under another root is not ours",
       kV5 + "[HKEY_CURRENT_USER\\K]\r\n[-HKEY_LOCAL_MACHINE\\K]\r\n\"V\"=\"1\"\r\n", "K", "V"},
  };
  for (const AbsentCase& c : cases) {
    SCOPED_TRACE(c.what);
    const RegistryHive hive = RegistryHive::Parse(c.file);
    if (c.name == nullptr) {
      EXPECT_FALSE(hive.HasKey(c.key)) << "key \"" << c.key << "\" should not exist";
    } else {
      EXPECT_EQ(Describe(hive.FindValue(c.key, c.name)), "no value")
          << "value \"" << c.name << "\" should not exist";
    }
  }
}

TEST(RegistryHiveParse, KeyLinesCreateParentsAndDeleteOnlyTheirSubtree) {
  // The deletion line comes last, so the keys it could wrongly remove already exist. Deleting A\B
  // must match whole path components: A\B\C goes, while A\Bx, which merely starts with the same
  // characters, stays.
  const RegistryHive hive = RegistryHive::Parse(
      kV5 +
      "[HKEY_CURRENT_USER\\A\\B\\C]\r\n[HKEY_CURRENT_USER\\AB]\r\n\"V\"=\"1\"\r\n"
      "[HKEY_CURRENT_USER\\A\\Bx]\r\n[HKEY_CURRENT_USER\\X\\Y]\r\n[-HKEY_CURRENT_USER\\A\\B]\r\n");
  EXPECT_TRUE(hive.HasKey("a")) << "the parent of a deleted key was deleted";
  EXPECT_TRUE(hive.HasKey("X")) << "opening a key did not create its parent";
  EXPECT_TRUE(hive.HasKey("A\\Bx")) << "a sibling sharing the deleted key's prefix was deleted";
  EXPECT_NE(hive.FindValue("AB", "V"), nullptr) << "a key sharing the prefix lost its value";
  EXPECT_FALSE(hive.HasKey("A\\B")) << "the deleted key survived";
  EXPECT_FALSE(hive.HasKey("A\\B\\C")) << "a key below the deleted key survived";
  EXPECT_TRUE(hive.HasKey("")) << "the root key must always exist";
}

// Each malformed line sits between two good ones; it must cost only its own
// setting.
TEST(RegistryHiveParse, SkipsMalformedLinesOnly) {
  // Each row breaks one rule of the syntax. For example, nine digits do not fit a 32-bit dword,
  // 123 is too long for one byte, and in "bad"="\" the backslash escapes the closing quote,
  // leaving the string unterminated.
  const std::vector<std::string> badLines = {
      "\"bad\"",
      "\"bad\"=\"unterminated",
      "\"bad=\"1\"",
      "\"bad\"=dword:123456789",
      "\"bad\"=dword:xyz",
      "\"bad\"=dword:",
      "\"bad\"=dword:-1",
      "\"bad\"=dword:1 2",
      "\"bad\"=hex:0g",
      "\"bad\"=hex:123",
      "\"bad\"=hex:01,,02",
      "\"bad\"=hex:,",
      "\"bad\"=hex(2:01",
      "\"bad\"=hex(zz):01",
      "\"bad\"=hex():01",
      "\"bad\"=hex(2)01",
      "\"bad\"=hexx:01",
      "\"bad\"=text",
      "\"bad\"=\"a\" trailing",
      "\"bad\"=",
      "\"bad\"=-junk",
      "bad=\"1\"",
      "@",
      "garbage without quotes",
      "\x01\x02\xFF\xFE\"bad\"=\"\x80\"\"",
      "\"bad\"=\"\\\"",
  };
  for (const std::string& bad : badLines) {
    SCOPED_TRACE(bad);
    const RegistryHive hive =
        RegistryHive::Parse(kV5 + kKey + "\"Before\"=\"1\"\r\n" + bad + "\r\n\"After\"=\"2\"\r\n");
    EXPECT_EQ(Describe(hive.FindValue("K", "Before")), Expected(kRegSz, "1\0"s))
        << "the line before a malformed one was lost";
    // An unterminated string has to end with its line; if it ran on, it would swallow this
    // setting.
    EXPECT_NE(hive.FindValue("K", "After"), nullptr) << "the line after a malformed one was lost";
    EXPECT_EQ(hive.FindValue("K", "bad"), nullptr) << "a malformed line set a value";
    // Rows without a usable name, such as a bare @, must not fall back to the unnamed value.
    EXPECT_EQ(hive.FindValue("K", ""), nullptr) << "a malformed line set the default value";
  }
}

TEST(RegistryHiveParse, FilesWithoutAHeaderGiveAnEmptyHive) {
  const std::string body = kKey + "\"V\"=\"1\"\r\n";
  const std::string utf16 = Utf16LeWithBom(kV5 + body);
  // The rows that include the body hold a valid key, so a missing K shows that the header was
  // refused and not that there was nothing to read. With a UTF-16LE mark before UTF-8 text, bytes
  // pair up wrongly: "Wi" becomes the single unit 0x6957. The junk literal is split after \x7F
  // because the E that follows would otherwise be read as another hex digit.
  const std::vector<std::pair<const char*, std::string>> files = {
      {"empty file", ""},
      {"blank lines only", "\r\n  \r\n\n"},
      {"no header", body},
      {"wrong version", "Windows Registry Editor Version 4.00\r\n" + body},
      {"comment before the header", "; hi\r\n" + kV5 + body},
      {"UTF-16LE without its byte-order mark", utf16.substr(2)},
      {"UTF-16LE byte-order mark before UTF-8 text", "\xFF\xFE" + kV5 + body},
      {"byte-order mark only", "\xFF\xFE"},
      {"a lone byte", "\xFF"},
      {"binary junk",
       "\x7F"
       "ELF\x02\x01\x01\0\0\0\0\r\n\x80\x81\xFE\xFF\0\n"s +
           body},
  };
  for (const auto& [what, file] : files) {
    SCOPED_TRACE(what);
    const RegistryHive hive = RegistryHive::Parse(file);
    EXPECT_FALSE(hive.HasKey("K")) << "a file without a header gave keys";
  }
}

TEST(RegistryHiveParse, TruncatedUtf16KeepsCompleteLines) {
  const std::string file =
      Utf16LeWithBom(kV5 + kKey + "\"V\"=\"1\"\r\n\"W\"=\"2\"\r\n\"X\"=\"\xF0\x9F\x98\x80\"");
  // Cut inside the closing quote of W's line and inside the surrogate pair.
  const RegistryHive cutInLine = RegistryHive::Parse(file.substr(0, file.rfind("\"\0\r"s) + 1));
  EXPECT_NE(cutInLine.FindValue("K", "V"), nullptr) << "a complete line before the cut was lost";
  EXPECT_EQ(cutInLine.FindValue("K", "W"), nullptr) << "an unterminated string was accepted";
  // The last four bytes are the low surrogate and the closing quote, so this file ends right after
  // the high surrogate.
  const RegistryHive cutInPair = RegistryHive::Parse(file.substr(0, file.size() - 4));
  EXPECT_NE(cutInPair.FindValue("K", "W"), nullptr) << "a complete line before the cut was lost";
  EXPECT_EQ(cutInPair.FindValue("K", "X"), nullptr) << "an unterminated string was accepted";

  // An unpaired surrogate becomes the replacement character.
  std::string lone = Utf16LeWithBom(kV5 + kKey + "\"L\"=\"a");
  // These bytes are the unit 0xD800, a high surrogate, with a quote where its partner should be.
  // The quote must still close the string. The substr drops the second byte-order mark, which
  // would otherwise land in the middle of the text.
  lone += "\x00\xD8"s + Utf16LeWithBom("\"\r\n").substr(2);
  const RegistryHive loneHive = RegistryHive::Parse(lone);
  EXPECT_EQ(Describe(loneHive.FindValue("K", "L")), Expected(kRegSz, "a\xEF\xBF\xBD\0"s))
      << "an unpaired surrogate was not replaced";
}

// Cutting a well-formed file anywhere keeps every value whose line ended
// before the cut, with its full data.
TEST(RegistryHiveParse, EveryPrefixOfAFileKeepsItsCompleteLines) {
  // The texts leave out the final line end, which is added below. C and D span two physical lines,
  // so they count as complete only when the second one has ended. Names are one character long,
  // which the name lookup below relies on.
  const std::vector<std::pair<std::string, RegistryValue>> lines = {
      {"\"A\"=\"text \\\"q\\\"\"", {kRegSz, "text \"q\"\0"s}},
      {"\"B\"=dword:0000ff01", {kRegDword, "\x01\xff\0\0"s}},
      {"\"C\"=hex:01,02,\\\r\n  03", {kRegBinary, "\x01\x02\x03"s}},
      {"\"D\"=hex(7):61,00,00,00,\\\r\n  00,00", {kRegMultiSz, "a\0\0"s}},
      {"@=\"dflt\"", {kRegSz, "dflt\0"s}},
      {"\"E\"=hex(b):ff,ff,ff,ff,ff,ff,ff,ff", {kRegQword, std::string(8, '\xFF')}},
  };
  std::string file = kV5 + kKey;
  std::vector<std::size_t> ends;
  for (const auto& line : lines) {
    file += line.first + "\r\n";
    // This is the offset just past the line's CR LF, so a cut at exactly this point still counts
    // the line as complete.
    ends.push_back(file.size());
  }
  // The bound includes the full size, so the uncut file is checked too. Cuts inside the header or
  // the key line check no values, but the parse still has to cope with them.
  for (std::size_t cut = 0; cut <= file.size(); ++cut) {
    const RegistryHive hive = RegistryHive::Parse(std::string_view(file).substr(0, cut));
    // The offsets ascend, so the loop can stop at the first line that the cut leaves incomplete.
    for (std::size_t i = 0; i < lines.size() && ends[i] <= cut; ++i) {
      const std::string name = lines[i].first.starts_with('@') ? "" : lines[i].first.substr(1, 1);
      // An assertion that ends the test keeps one fault from being reported again for each later
      // cut.
      ASSERT_EQ(Describe(hive.FindValue("K", name)), Describe(&lines[i].second))
          << "value \"" << name << "\" changed when the file was cut at byte " << cut;
    }
  }
}

// Random damage to a well-formed file, and random bytes after a header,
// must never throw or crash (the sanitizer build checks the memory accesses).
TEST(RegistryHiveParse, SurvivesRandomBytes) {
  const std::string sample =
      kV5 + kKey + "\"A\"=\"x\\\\y\"\r\n\"B\"=hex(7):61,00,\\\r\n  00,00\r\n@=dword:1\r\n" +
      "[-HKEY_CURRENT_USER\\K]\r\n[HKEY_CURRENT_USER]\r\n\"C\"=hex(2):41,00,00,00\r\n";
  // The fixed seed makes the engine's sequence the same on each run, so a round number in a
  // failure message can be reproduced with the same standard library.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    // Rounds rotate through UTF-16LE, version 5 and REGEDIT4 forms of the sample. The last swaps
    // the header, so the same hex strings are read as 8-bit text.
    std::string file = round % 3 == 0   ? Utf16LeWithBom(sample)
                       : round % 3 == 1 ? sample
                                        : kV4 + sample.substr(kV5.size());
    const int damage = 1 + round % 8;
    for (int k = 0; k < damage && !file.empty(); ++k) {
      const std::size_t at = static_cast<std::size_t>(random()) % file.size();
      // Even rounds overwrite bytes and keep the length. Odd rounds insert characters that matter
      // to the syntax, and in a UTF-16LE file one inserted byte also shifts the units after it out
      // of step.
      if (round % 2 == 0) file[at] = static_cast<char>(byte(random));
      // The literal has 14 characters, and its own terminator makes the fifteenth, so indexes 0 to
      // 14 are in range and NUL comes up at two of them.
      if (round % 2 == 1) file.insert(at, 1, "\\\",:()[]-@;\r\n\0"[random() % 15]);
    }
    // Every fifth round also cuts the file. The + 1 lets the new length be anything from zero to
    // the full size and keeps the divisor above zero.
    if (round % 5 == 0) file.resize(static_cast<std::size_t>(random()) % (file.size() + 1));
    ASSERT_NO_THROW(RegistryHive::Parse(file)) << "parse threw in round " << round;
  }
}

TEST(RegistryHiveBuiltIn, TurnsVisualStylesOnWithTheShippedTheme) {
  const RegistryHive hive = RegistryHive::BuiltIn();
  EXPECT_EQ(Describe(hive.FindValue("Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager",
                                    "ThemeActive")),
            Expected(kRegSz, "1\0"s))
      << "visual styles should be on";
  const RegistryValue* theme =
      hive.FindValue("Software\\Microsoft\\Windows\\CurrentVersion\\Themes", "CurrentTheme");
  // These checks must stop the test on failure, because the lines below dereference the pointer
  // and drop the last byte. Ending in NUL also proves that the data is not empty, so size() - 1
  // cannot wrap around.
  ASSERT_NE(theme, nullptr) << "no current theme";
  ASSERT_EQ(theme->type, kRegSz);
  ASSERT_TRUE(theme->data.ends_with('\0')) << "the theme path is not NUL-terminated";
  const std::string path = theme->data.substr(0, theme->data.size() - 1);
  std::ifstream in(path);
  std::stringstream content;
  // If the file cannot be opened, nothing is copied and the content stays empty, so a wrong path
  // fails the search below.
  content << in.rdbuf();
  EXPECT_NE(content.str().find("[VisualStyles]"), std::string::npos)
      << "the current theme " << path << " is not the shipped theme file";
  EXPECT_FALSE(hive.HasKey("Control Panel\\Colors")) << "a fresh desktop has default colours";
}

}  // namespace
}  // namespace platform::os
