#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/registry.h"

namespace platform::os {

// The keys and values of one hive, parsed from the registry editor's text
// format (see registry_hive.cpp for the accepted forms).
class RegistryHive {
 public:
  // Parses a whole file as read from disk: "Windows Registry Editor Version
  // 5.00" in UTF-16LE with a byte-order mark or in UTF-8, or "REGEDIT4".
  // Lines that do not parse are skipped; a file with neither header gives an
  // empty hive. Never throws on bad input.
  static RegistryHive Parse(std::string_view fileBytes);
  // The same, but nothing for a file with neither header.
  static std::optional<RegistryHive> ParseScript(std::string_view fileBytes);

  // The hive of a fresh desktop, used when there is no hive file: visual
  // styles on and the default theme shipped with the program as the current
  // theme.
  static RegistryHive BuiltIn();

  bool HasKey(std::string_view path) const;
  const RegistryValue* FindValue(std::string_view keyPath, std::string_view name) const;

  void SetValue(std::string_view keyPath, std::string_view name, RegistryValue value);
  void DeleteValue(std::string_view keyPath, std::string_view name);
  // Creates the key and every key above it.
  void CreateKey(std::string_view path);
  // Deletes the key and everything below it.
  void DeleteKey(std::string_view path);

 private:
  class ScriptReader;  // replays a hive file's lines onto a hive (registry_hive.cpp)

  // Key and value names match without regard to (ASCII) case.
  struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view left, std::string_view right) const;
  };
  using KeyIndex = std::size_t;
  static constexpr KeyIndex kRoot = 0;

  // A key holds only its own subkeys' names, never its path, so that a key
  // of any depth costs the length of its name: a hive takes memory in
  // proportion to the file it was read from.
  struct Key {
    std::map<std::string, RegistryValue, NameLess> values;
    std::map<std::string, KeyIndex, NameLess> subkeys;  // spelling of the first mention
  };
  // The key that holds the last name of a path, and that name.
  struct Place {
    KeyIndex parent;
    std::string_view name;
  };

  std::optional<Place> FindPlace(std::string_view path) const;
  std::optional<KeyIndex> FindKey(std::string_view path) const;
  KeyIndex EnsureKey(std::string_view path);
  void ClearSubtree(KeyIndex top);

  // keys_[kRoot] is HKEY_CURRENT_USER itself. A deleted key's slot stays,
  // emptied and unreachable; a deque keeps the slots in place as it grows.
  std::deque<Key> keys_ = std::deque<Key>(1);
};

// The hive as it is now: the parsed hive file, parsed again when the file
// changes (another file, size or modification time), or the built-in hive
// when there is no file to be found there, whatever keeps the path from
// leading to one (a missing file or folder, a folder this user may not enter,
// a path too long, a loop of links). A file that is there but is no regular
// file, cannot be read or is no registry script gives an empty hive and a
// warning. Safe to call from any thread.
std::shared_ptr<const RegistryHive> CurrentUserHive();

}  // namespace platform::os
