#include "platform/runtime/interface_table.h"

#include <charconv>
#include <mutex>
#include <unordered_set>

namespace platform {
namespace {

struct InterfaceTable {
  std::mutex mutex;
  std::unordered_set<std::uintptr_t> hosts;
};

// Created on first use and never destroyed: a menu bar unregisters its host
// from its destructor, which for a window still open when the process exits
// runs during static destruction, possibly after the table's would have.
InterfaceTable& Table() {
  static InterfaceTable* const table = new InterfaceTable;
  return *table;
}

std::uintptr_t NumberOf(const MenuHost* host) {
  return reinterpret_cast<std::uintptr_t>(host);
}

}  // namespace

void RegisterMenuHost(MenuHost& host) {
  std::lock_guard lock(Table().mutex);
  Table().hosts.insert(NumberOf(&host));
}

void UnregisterMenuHost(MenuHost& host) {
  std::lock_guard lock(Table().mutex);
  Table().hosts.erase(NumberOf(&host));
}

std::string MenuHostToInterfaceText(const MenuHost* host) {
  return std::to_string(NumberOf(host));
}

MenuHost* MenuHostFromInterface(std::string_view interfaceText) {
  std::uintptr_t number = 0;
  const char* end = interfaceText.data() + interfaceText.size();
  const auto [rest, error] = std::from_chars(interfaceText.data(), end, number);
  if (error != std::errc() || rest != end || number == 0) return nullptr;
  std::lock_guard lock(Table().mutex);
  if (!Table().hosts.contains(number)) return nullptr;
  return reinterpret_cast<MenuHost*>(number);
}

}  // namespace platform
