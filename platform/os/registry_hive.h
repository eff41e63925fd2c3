#pragma once

#include <map>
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
  struct Key {
    std::string path;                             // spelling of its first mention
    std::map<std::string, RegistryValue> values;  // by upper-cased name
  };
  std::map<std::string, Key> keys_;  // by upper-cased path
};

// The hive as it is now: the parsed hive file, parsed again when the file's
// modification time or size changes, or the built-in hive when there is no
// file. Safe to call from any thread.
std::shared_ptr<const RegistryHive> CurrentUserHive();

}  // namespace platform::os
