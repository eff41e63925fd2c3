#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/private_profile.h"
#include "platform/runtime/window.h"

namespace platform {

// One record of the settings store's bookkeeping list. Each field holds at
// most 99 characters.
struct SectorRecord {
  std::string FAMILY;
  std::string ITEM;
  std::string TYPE;
};

// The class library's settings store: keeps window placements in a private
// INI file and carries its own bookkeeping section "__Dont_Touch_Me__" from
// one run to the next. Every operation takes the store's own lock.
class SettingsStore {
 public:
  // The storage kind of a private INI file, the only kind this platform keeps.
  static constexpr std::int32_t kPrivateIniFile = 0;
  // The longest file name the store keeps, the profile functions' path limit.
  static constexpr std::size_t kFileNameLimit = 259;
  // The longest text a bookkeeping field keeps.
  static constexpr std::size_t kSectorFieldLimit = 99;

  SettingsStore() = default;
  // Releases what the store holds. It writes nothing: writing the
  // bookkeeping list back is Kill's work.
  virtual ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Works on the named file and loads the bookkeeping list from it. The root
  // would only matter to the registry kind.
  void Init(std::string_view fileName, std::int32_t storageKind, std::int32_t root);
  // Applies the placement stored in the section to the window.
  void RestoreWindow(std::string_view section, Window& window);
  // Writes the window's placement to the section.
  void SaveWindow(std::string_view section, Window& window);
  // Called before Kill so that a derived store can write settings of its
  // own; the platform's store has none.
  virtual void UpdateHook();
  // Writes the bookkeeping list back and discards it; a second call writes
  // nothing.
  void Kill();

  std::string FILENAME;
  std::optional<std::vector<SectorRecord>> SECTORS;

 private:
  bool UsesIniFile() const { return storageKind_ == kPrivateIniFile; }
  std::string ReadValue(std::string_view section, std::string_view key,
                        std::string_view defaultValue) const;
  void WriteValues(std::span<const os::PrivateProfileWrite> writes) const;
  void LoadSectors();
  void WriteSectors() const;

  std::mutex mutex_;
  std::int32_t storageKind_ = kPrivateIniFile;
};

}  // namespace platform
