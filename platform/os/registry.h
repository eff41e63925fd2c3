#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::os {

// The registry value types, with their Windows numbers.
enum RegistryType : std::uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegExpandSz = 2,
  kRegBinary = 3,
  kRegDword = 4,
  kRegDwordBigEndian = 5,
  kRegLink = 6,
  kRegMultiSz = 7,
  kRegQword = 11,
};

// The only root this platform keeps: the current user's hive.
enum class RegistryRoot { kCurrentUser };

// A value as the 8-bit ("A") query functions return it: the type and the data
// bytes. String types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_LINK) hold
// 8-bit text (UTF-8 here) with the terminating NUL(s) they were stored with;
// numbers hold their little-endian (or, for REG_DWORD_BIG_ENDIAN, big-endian)
// bytes; everything else its raw bytes. data.size() is the value's size.
struct RegistryValue {
  std::uint32_t type = kRegNone;
  std::string data;
};

class RegistryHive;

// An open key. It holds a snapshot of the hive taken when it was opened, so
// it stays valid whatever happens to the hive file; closing is destruction.
class RegistryKey {
 public:
  RegistryKey(std::shared_ptr<const RegistryHive> hive, std::string path);

  // The value of that name ("" names the key's default value, '@' in the
  // file); names match without regard to case.
  std::optional<RegistryValue> QueryValue(std::string_view name) const;

 private:
  std::shared_ptr<const RegistryHive> hive_;
  std::string path_;
};

// Opens a key of the hive by its path below the root ("Software\\Microsoft"),
// matched without regard to case. Nothing when the key does not exist.
std::optional<RegistryKey> OpenRegistryKey(RegistryRoot root, std::string_view path);

// The hive file of the current user: $TARNIVELLE_REGISTRY when set and not
// empty, else user.reg in the Windows directory.
std::filesystem::path RegistryHivePath();

}  // namespace platform::os
