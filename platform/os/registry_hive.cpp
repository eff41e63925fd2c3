#include "platform/os/registry_hive.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/os/hive_snapshot.h"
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

std::string UpperCased(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = UpperAscii(c);
  return result;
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

std::string KeyOf(std::string_view path) {
  return UpperCased(WithoutTrailingBackslashes(path));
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

// The file's text in UTF-8, whichever way the registry editor saved it.
std::string DecodedFile(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE")) return Utf16LeToUtf8(bytes.substr(2));
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  return std::string(bytes);
}

// ---- Lines ------------------------------------------------------------------

// The lines of the text, trimmed; they may end in CRLF, LF or CR.
std::vector<std::string_view> PhysicalLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
    lines.push_back(Trimmed(text.substr(start, end - start)));
    if (end == text.size()) break;
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

// Joins the lines that end in '\' with the lines that follow them (hex data
// is written so) and drops comments and blank lines.
std::vector<std::string> LogicalLines(std::vector<std::string_view>::const_iterator first,
                                      std::vector<std::string_view>::const_iterator last) {
  std::vector<std::string> lines;
  std::string pending;
  bool continuing = false;
  for (auto it = first; it != last; ++it) {
    std::string_view line = *it;
    if (!continuing && (line.empty() || line.front() == ';')) continue;
    continuing = line.ends_with('\\');
    if (continuing) line.remove_suffix(1);
    pending += line;
    if (!continuing) lines.push_back(std::exchange(pending, std::string()));
  }
  if (!pending.empty()) lines.push_back(std::move(pending));
  return lines;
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

class ScriptReader {
 public:
  ScriptReader(RegistryHive& hive, int version) : hive_(hive), version_(version) {}

  void Read(std::string_view line) {
    if (line.starts_with('[')) {
      ReadKeyLine(line);
    } else if (line.starts_with('"') || line.starts_with('@')) {
      ReadValueLine(line);
    }
  }

 private:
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
      hive_.CreateKey(*path);
      key_ = std::string(*path);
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
    const std::string_view data = Trimmed(line.substr(1));
    if (data == "-") {
      hive_.DeleteValue(*key_, name);
    } else if (std::optional<RegistryValue> value = ParseData(data, version_)) {
      hive_.SetValue(*key_, name, std::move(*value));
    }
  }

  RegistryHive& hive_;
  int version_;
  std::optional<std::string> key_;
};

// The hive the script builds, or nothing when the text has no registry
// editor header on its first non-empty line.
std::optional<RegistryHive> ReadScript(std::string_view fileBytes) {
  const std::string text = DecodedFile(fileBytes);
  const std::vector<std::string_view> lines = PhysicalLines(text);
  auto line = lines.begin();
  while (line != lines.end() && line->empty()) ++line;
  if (line == lines.end()) return std::nullopt;
  int version = 0;
  if (*line == kVersion5Header) version = 5;
  if (*line == kVersion4Header) version = 4;
  if (version == 0) return std::nullopt;

  RegistryHive hive;
  ScriptReader reader(hive, version);
  for (const std::string& logical : LogicalLines(std::next(line), lines.end()))
    reader.Read(logical);
  return hive;
}

// ---- The current user's hive file ------------------------------------------

struct HiveFileState {
  std::filesystem::path path;
  bool exists = false;
  std::filesystem::file_time_type modified{};
  std::uintmax_t size = 0;

  bool operator==(const HiveFileState&) const = default;
};

HiveFileState StateOf(const std::filesystem::path& path) {
  HiveFileState state{path};
  std::error_code error;
  state.exists =
      std::filesystem::status(path, error).type() != std::filesystem::file_type::not_found;
  if (!state.exists) return state;
  state.modified = std::filesystem::last_write_time(path, error);
  state.size = std::filesystem::file_size(path, error);
  return state;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::shared_ptr<const RegistryHive> LoadHive(const HiveFileState& state) {
  if (!state.exists) return std::make_shared<const RegistryHive>(RegistryHive::BuiltIn());
  const std::optional<std::string> bytes = ReadWholeFile(state.path);
  if (!bytes) {
    std::cerr << "tarnivelle: cannot read the registry file " << state.path.string()
              << "; its settings are ignored\n";
    return std::make_shared<const RegistryHive>();
  }
  std::optional<RegistryHive> hive = ReadScript(*bytes);
  if (!hive) {
    std::cerr << "tarnivelle: " << state.path.string()
              << " is not a registry file; its settings are ignored\n";
    return std::make_shared<const RegistryHive>();
  }
  return std::make_shared<const RegistryHive>(std::move(*hive));
}

}  // namespace

// ---- RegistryHive -----------------------------------------------------------

RegistryHive RegistryHive::Parse(std::string_view fileBytes) {
  std::optional<RegistryHive> hive = ReadScript(fileBytes);
  return hive ? std::move(*hive) : RegistryHive();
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

// The root key always exists, as HKEY_CURRENT_USER does on Windows.
bool RegistryHive::HasKey(std::string_view path) const {
  const std::string key = KeyOf(path);
  return key.empty() || keys_.contains(key);
}

const RegistryValue* RegistryHive::FindValue(std::string_view keyPath,
                                             std::string_view name) const {
  const auto key = keys_.find(KeyOf(keyPath));
  if (key == keys_.end()) return nullptr;
  const auto value = key->second.values.find(UpperCased(name));
  return value == key->second.values.end() ? nullptr : &value->second;
}

void RegistryHive::SetValue(std::string_view keyPath, std::string_view name, RegistryValue value) {
  CreateKey(keyPath);
  keys_[KeyOf(keyPath)].values[UpperCased(name)] = std::move(value);
}

void RegistryHive::DeleteValue(std::string_view keyPath, std::string_view name) {
  const auto key = keys_.find(KeyOf(keyPath));
  if (key != keys_.end()) key->second.values.erase(UpperCased(name));
}

void RegistryHive::CreateKey(std::string_view path) {
  path = WithoutTrailingBackslashes(path);
  const auto ensure = [this](std::string_view keyPath) {
    keys_.try_emplace(UpperCased(keyPath), Key{std::string(keyPath), {}});
  };
  for (std::size_t separator = path.find('\\'); separator != std::string_view::npos;
       separator = path.find('\\', separator + 1)) {
    ensure(path.substr(0, separator));
  }
  ensure(path);
}

// The root key cannot be deleted; the registry editor refuses it too.
void RegistryHive::DeleteKey(std::string_view path) {
  const std::string key = KeyOf(path);
  if (key.empty()) return;
  keys_.erase(key);
  const std::string below = key + '\\';
  auto it = keys_.lower_bound(below);
  while (it != keys_.end() && it->first.starts_with(below)) it = keys_.erase(it);
}

std::shared_ptr<const RegistryHive> CurrentUserHive() {
  struct Cache {
    std::mutex mutex;
    HiveFileState state;
    std::shared_ptr<const RegistryHive> hive;
  };
  static Cache cache;
  if (const HiveSnapshot* snapshot = HiveSnapshot::Current()) return snapshot->hive();
  CountHiveFileCheck();
  const HiveFileState state = StateOf(RegistryHivePath());
  const std::lock_guard lock(cache.mutex);
  if (!cache.hive || !(cache.state == state)) {
    cache.hive = LoadHive(state);
    cache.state = state;
  }
  return cache.hive;
}

}  // namespace platform::os
