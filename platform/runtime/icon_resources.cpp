/*
 * Keeps named icon bytes in one mutex-guarded map that registration writes and lookup reads.
 */
#include "platform/runtime/icon_resources.h"

#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace platform {
namespace {

struct IconStore {
  std::mutex mutex;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, IconBytes, std::less<>> files;
};

IconStore& Store() {
  static IconStore store;
  return store;
}

}  // namespace

void RegisterIcon(std::string name, std::vector<std::uint8_t> icoBytes) {
  IconStore& store = Store();
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(icoBytes));
  std::lock_guard lock(store.mutex);
  store.files.insert_or_assign(std::move(name), std::move(bytes));
}

IconBytes IconResource(std::string_view name) {
  IconStore& store = Store();
  std::lock_guard lock(store.mutex);
  auto file = store.files.find(name);
  // The pointer is copied before the lock is released, so a concurrent replacement cannot free the
  // bytes.
  return file == store.files.end() ? nullptr : file->second;
}

}  // namespace platform
