/*
 * Opens keys of the current user's registry hive and reads their values: OpenRegistryKey checks
 * the path against the shared hive, then hands both to a RegistryKey, which searches that same
 * hive by path on each query.
 */
#include "platform/os/registry.h"

#include <cstdlib>
#include <utility>

#include "platform/os/registry_hive.h"
#include "platform/os/windows_directory.h"

namespace platform::os {

RegistryKey::RegistryKey(std::shared_ptr<const RegistryHive> hive, std::string path)
    : hive_(std::move(hive)), path_(std::move(path)) {}

std::optional<RegistryValue> RegistryKey::QueryValue(std::string_view name) const {
  const RegistryValue* value = hive_ ? hive_->FindValue(path_, name) : nullptr;
  if (value == nullptr) return std::nullopt;
  // Returned as a copy, so the result does not depend on the hive living on.
  return *value;
}

// HKEY_CURRENT_USER is the only root, so the root argument selects nothing yet.
std::optional<RegistryKey> OpenRegistryKey(RegistryRoot /*root*/, std::string_view path) {
  std::shared_ptr<const RegistryHive> hive = CurrentUserHive();
  if (!hive->HasKey(path)) return std::nullopt;
  // The key owns its path, as the caller's view may end first.
  return RegistryKey(std::move(hive), std::string(path));
}

std::filesystem::path RegistryHivePath() {
  const char* file = std::getenv("TARNIVELLE_REGISTRY");
  if (file != nullptr && *file != '\0') return std::filesystem::path(file);
  return WindowsDirectory() / "user.reg";
}

}  // namespace platform::os
