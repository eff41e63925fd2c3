#include "platform/os/registry_hive.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/os/windows_directory.h"

// The hive file is an import script of the registry editor, replayed from top
// to bottom: key lines open (or, with a leading '-', delete) a key, value
// lines set (or, with '=-', delete) a value of the key opened last. Like the
// registry editor, the parser skips what it cannot read and goes on with the
// next line, so one bad line costs only its own setting.

namespace platform::os {
namespace {

constexpr std::string_view kVersion5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view kVersion4Header = "REGEDIT4";
constexpr std::string_view kCurrentUserRoot = "HKEY_CURRENT_USER";

// ---- Text helpers -----------------------------------------------------------

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (std::size_t i = 0; i < left.size(); ++i) {
    if (UpperAscii(left[i]) != UpperAscii(right[i])) return false;
  }
  return true;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Key paths name the same key with or without a trailing backslash.
std::string_view WithoutTrailingBackslashes(std::string_view path) {
  while (!path.empty() && path.back() == '\\') path.remove_suffix(1);
  return path;
}

// ---- Encodings --------------------------------------------------------------

void AppendUtf8(std::string& out, std::uint32_t code) {
  const auto byte = [&out](std::uint32_t bits) { out += static_cast<char>(bits); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

// UTF-16LE to UTF-8. A surrogate without its partner becomes U+FFFD; an odd
// trailing byte (a truncated file) is dropped.
std::string Utf16LeToUtf8(std::string_view bytes) {
  const auto unitAt = [bytes](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8);
  };
  std::string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const std::uint32_t unit = unitAt(i);
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    AppendUtf8(out, (unit >= 0xD800 && unit < 0xE000) ? 0xFFFDu : unit);
  }
  return out;
}

// The file's text in UTF-8, whichever way the registry editor saved it. A
// UTF-8 file is used where it lies; storage holds a converted one.
std::string_view DecodedFile(std::string_view bytes, std::string& storage) {
  if (bytes.starts_with("\xFF\xFE")) return storage = Utf16LeToUtf8(bytes.substr(2));
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

// ---- Lines ------------------------------------------------------------------

// Takes the next line off the front of the text and returns it trimmed; lines
// may end in CRLF, LF or CR. The lines are handed out one at a time, so that
// reading a file of many short lines needs no table of them.
std::string_view TakeLine(std::string_view& text) {
  const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
  const std::string_view line = text.substr(0, end);
  std::size_t next = end;
  if (next < text.size()) next += text.substr(next).starts_with("\r\n") ? 2u : 1u;
  text.remove_prefix(next);
  return Trimmed(line);
}

// ---- Values -----------------------------------------------------------------

// Takes a quoted string off the front of text, undoing the escapes \\ and \";
// any other backslash stands for itself. Nothing when it is not terminated.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string content;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return content;
    }
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '"')) ++i;
    content += text[i];
  }
  return std::nullopt;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits, std::size_t maxDigits) {
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  std::uint32_t number = 0;
  for (const char c : digits) {
    const char upper = UpperAscii(c);
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (upper >= 'A' && upper <= 'F') {
      digit = static_cast<std::uint32_t>(upper - 'A' + 10);
    } else {
      return std::nullopt;
    }
    number = (number << 4) | digit;
  }
  return number;
}

// "bb,bb,..." with blanks allowed around the commas and one trailing comma
// (left over from a continuation); an empty list is a value of size 0.
std::optional<std::string> ParseByteList(std::string_view list) {
  std::string bytes;
  list = Trimmed(list);
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::optional<std::uint32_t> byte = ParseHex(Trimmed(list.substr(0, comma)), 2);
    if (!byte) return std::nullopt;
    bytes += static_cast<char>(*byte);
    if (comma == std::string_view::npos) break;
    list = Trimmed(list.substr(comma + 1));
  }
  return bytes;
}

bool IsStringType(std::uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegLink || type == kRegMultiSz;
}

// hex:... and hex(N):... . String types are UTF-16LE in a version 5 file and
// 8-bit text in a REGEDIT4 file; they are kept as 8-bit text either way.
std::optional<RegistryValue> ParseHexData(std::string_view data, int version) {
  RegistryValue value{kRegBinary, {}};
  if (data.starts_with('(')) {
    const std::size_t close = data.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    const std::optional<std::uint32_t> type = ParseHex(data.substr(1, close - 1), 8);
    if (!type) return std::nullopt;
    value.type = *type;
    data.remove_prefix(close + 1);
  }
  if (!data.starts_with(':')) return std::nullopt;
  std::optional<std::string> bytes = ParseByteList(data.substr(1));
  if (!bytes) return std::nullopt;
  value.data = (version == 5 && IsStringType(value.type)) ? Utf16LeToUtf8(*bytes) : *bytes;
  return value;
}

std::optional<RegistryValue> ParseData(std::string_view data, int version) {
  if (data.starts_with('"')) {
    std::optional<std::string> text = TakeQuoted(data);
    if (!text || !Trimmed(data).empty()) return std::nullopt;
    text->push_back('\0');
    return RegistryValue{kRegSz, std::move(*text)};
  }
  if (StartsWithIgnoringCase(data, "dword:")) {
    const std::optional<std::uint32_t> number = ParseHex(data.substr(6), 8);
    if (!number) return std::nullopt;
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
      bytes += static_cast<char>((*number >> shift) & 0xFF);
    return RegistryValue{kRegDword, std::move(bytes)};
  }
  if (StartsWithIgnoringCase(data, "hex")) return ParseHexData(data.substr(3), version);
  return std::nullopt;
}

// ---- The script -------------------------------------------------------------

}  // namespace

class RegistryHive::ScriptReader {
 public:
  ScriptReader(RegistryHive& hive, int version) : hive_(hive), version_(version) {}

  // Joins the lines that end in '\' with the lines that follow them (hex
  // data is written so), drops comments and blank lines and reads the rest.
  void ReadLines(std::string_view text) {
    std::string pending;
    bool continuing = false;
    while (!text.empty()) {
      std::string_view line = TakeLine(text);
      if (!continuing && (line.empty() || line.front() == ';')) continue;
      const bool continues = line.ends_with('\\');
      if (continues) line.remove_suffix(1);
      if (!continuing && !continues) {
        Read(line);
        continue;
      }
      pending += line;
      continuing = continues;
      if (!continuing) Read(std::exchange(pending, std::string()));
    }
    if (!pending.empty()) Read(pending);
  }

 private:
  void Read(std::string_view line) {
    if (line.starts_with('[')) {
      ReadKeyLine(line);
    } else if (line.starts_with('"') || line.starts_with('@')) {
      ReadValueLine(line);
    }
  }

  // The path below HKEY_CURRENT_USER; nothing for the other roots.
  static std::optional<std::string_view> CurrentUserPath(std::string_view fullPath) {
    const std::size_t separator = fullPath.find('\\');
    if (!EqualsIgnoringCase(fullPath.substr(0, separator), kCurrentUserRoot)) return std::nullopt;
    return separator == std::string_view::npos ? std::string_view()
                                               : fullPath.substr(separator + 1);
  }

  void ReadKeyLine(std::string_view line) {
    // Until a key line opens a key of ours, value lines have nowhere to go.
    key_.reset();
    if (line.size() < 2 || !line.ends_with(']')) return;
    std::string_view fullPath = line.substr(1, line.size() - 2);
    const bool deletes = fullPath.starts_with('-');
    if (deletes) fullPath.remove_prefix(1);
    const std::optional<std::string_view> path = CurrentUserPath(fullPath);
    if (!path) return;
    if (deletes) {
      hive_.DeleteKey(*path);
    } else {
      key_ = hive_.EnsureKey(*path);
    }
  }

  void ReadValueLine(std::string_view line) {
    std::string name;
    if (line.starts_with('@')) {
      line.remove_prefix(1);
    } else {
      std::optional<std::string> quoted = TakeQuoted(line);
      if (!quoted) return;
      name = std::move(*quoted);
    }
    line = Trimmed(line);
    if (!key_ || !line.starts_with('=')) return;
    auto& values = hive_.keys_[*key_].values;
    const std::string_view data = Trimmed(line.substr(1));
    if (data == "-") {
      if (const auto value = values.find(name); value != values.end()) values.erase(value);
    } else if (std::optional<RegistryValue> value = ParseData(data, version_)) {
      values.insert_or_assign(std::move(name), std::move(*value));
    }
  }

  RegistryHive& hive_;
  int version_;
  // The key opened last, held by its place in the hive so that each value
  // line costs its own length, however deep the key.
  std::optional<KeyIndex> key_;
};

namespace {}  // namespace

// ---- RegistryHive -----------------------------------------------------------

RegistryHive RegistryHive::Parse(std::string_view fileBytes) {
  std::optional<RegistryHive> hive = ParseScript(fileBytes);
  return hive ? std::move(*hive) : RegistryHive();
}

// The header is the first non-empty line.
std::optional<RegistryHive> RegistryHive::ParseScript(std::string_view fileBytes) {
  std::string converted;
  std::string_view text = DecodedFile(fileBytes, converted);
  std::string_view line;
  while (!text.empty() && line.empty()) line = TakeLine(text);
  int version = 0;
  if (line == kVersion5Header) version = 5;
  if (line == kVersion4Header) version = 4;
  if (version == 0) return std::nullopt;
  RegistryHive hive;
  ScriptReader(hive, version).ReadLines(text);
  return hive;
}

RegistryHive RegistryHive::BuiltIn() {
  const auto text = [](std::string value) {
    value.push_back('\0');
    return RegistryValue{kRegSz, std::move(value)};
  };
  RegistryHive hive;
  hive.SetValue("Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager", "ThemeActive",
                text("1"));
  hive.SetValue("Software\\Microsoft\\Windows\\CurrentVersion\\Themes", "CurrentTheme",
                text((DataDirectory() / "themes" / "tarnivelle.theme").string()));
  return hive;
}

bool RegistryHive::NameLess::operator()(std::string_view left, std::string_view right) const {
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char l = UpperAscii(left[i]);
    const char r = UpperAscii(right[i]);
    if (l != r) return static_cast<unsigned char>(l) < static_cast<unsigned char>(r);
  }
  return left.size() < right.size();
}

// Walks the path name by name. The path of the root is empty and has no
// place; trailing backslashes name the same key as none.
std::optional<RegistryHive::Place> RegistryHive::FindPlace(std::string_view path) const {
  path = WithoutTrailingBackslashes(path);
  if (path.empty()) return std::nullopt;
  KeyIndex key = kRoot;
  std::size_t start = 0;
  for (std::size_t separator = path.find('\\'); separator != std::string_view::npos;
       separator = path.find('\\', start)) {
    const auto& subkeys = keys_[key].subkeys;
    const auto subkey = subkeys.find(path.substr(start, separator - start));
    if (subkey == subkeys.end()) return std::nullopt;
    key = subkey->second;
    start = separator + 1;
  }
  return Place{key, path.substr(start)};
}

std::optional<RegistryHive::KeyIndex> RegistryHive::FindKey(std::string_view path) const {
  if (WithoutTrailingBackslashes(path).empty()) return kRoot;
  const std::optional<Place> place = FindPlace(path);
  if (!place) return std::nullopt;
  const auto& subkeys = keys_[place->parent].subkeys;
  const auto subkey = subkeys.find(place->name);
  if (subkey == subkeys.end()) return std::nullopt;
  return subkey->second;
}

// Creates the key and every key above it.
RegistryHive::KeyIndex RegistryHive::EnsureKey(std::string_view path) {
  path = WithoutTrailingBackslashes(path);
  KeyIndex key = kRoot;
  if (path.empty()) return key;
  std::size_t start = 0;
  for (;;) {
    const std::size_t separator = std::min(path.find('\\', start), path.size());
    const std::string_view name = path.substr(start, separator - start);
    auto& subkeys = keys_[key].subkeys;
    auto subkey = subkeys.find(name);
    if (subkey == subkeys.end()) {
      subkey = subkeys.emplace(std::string(name), keys_.size()).first;
      keys_.emplace_back();
    }
    key = subkey->second;
    if (separator == path.size()) return key;
    start = separator + 1;
  }
}

// Empties the key and every key below it, without recursion: a key may be
// thousands of levels deep.
void RegistryHive::ClearSubtree(KeyIndex top) {
  std::vector<KeyIndex> pending{top};
  while (!pending.empty()) {
    Key& key = keys_[pending.back()];
    pending.pop_back();
    for (const auto& subkey : key.subkeys) pending.push_back(subkey.second);
    key = Key();
  }
}

// The root key always exists, as HKEY_CURRENT_USER does on Windows.
bool RegistryHive::HasKey(std::string_view path) const {
  return FindKey(path).has_value();
}

const RegistryValue* RegistryHive::FindValue(std::string_view keyPath,
                                             std::string_view name) const {
  const std::optional<KeyIndex> key = FindKey(keyPath);
  if (!key) return nullptr;
  const auto& values = keys_[*key].values;
  const auto value = values.find(name);
  return value == values.end() ? nullptr : &value->second;
}

void RegistryHive::SetValue(std::string_view keyPath, std::string_view name, RegistryValue value) {
  keys_[EnsureKey(keyPath)].values.insert_or_assign(std::string(name), std::move(value));
}

void RegistryHive::DeleteValue(std::string_view keyPath, std::string_view name) {
  const std::optional<KeyIndex> key = FindKey(keyPath);
  if (!key) return;
  auto& values = keys_[*key].values;
  if (const auto value = values.find(name); value != values.end()) values.erase(value);
}

void RegistryHive::CreateKey(std::string_view path) {
  EnsureKey(path);
}

// The root key cannot be deleted; the registry editor refuses it too.
void RegistryHive::DeleteKey(std::string_view path) {
  const std::optional<Place> place = FindPlace(path);
  if (!place) return;
  auto& subkeys = keys_[place->parent].subkeys;
  const auto subkey = subkeys.find(place->name);
  if (subkey == subkeys.end()) return;
  ClearSubtree(subkey->second);
  subkeys.erase(subkey);
}

}  // namespace platform::os
