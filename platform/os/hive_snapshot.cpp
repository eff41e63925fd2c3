#include "platform/os/hive_snapshot.h"

#include <atomic>

#include "platform/os/registry_hive.h"

namespace platform::os {
namespace {

// The thread's outermost snapshot: painting resolves colours deep inside the
// painters, which have no frame object to carry it, and each thread paints
// its own frames.
thread_local HiveSnapshot* tCurrent = nullptr;

std::atomic<std::uint64_t>& FileChecks() {
  static std::atomic<std::uint64_t> checks{0};
  return checks;
}

bool IsColorIndex(int index) {
  return index >= 0 && index < kSystemColorCount;
}

}  // namespace

HiveSnapshot::HiveSnapshot() {
  if (tCurrent != nullptr) {
    hive_ = tCurrent->hive_;
    return;
  }
  hive_ = CurrentUserHive();
  outermost_ = true;
  tCurrent = this;
}

HiveSnapshot::~HiveSnapshot() {
  if (outermost_) tCurrent = nullptr;
}

HiveSnapshot* HiveSnapshot::Current() {
  return tCurrent;
}

std::optional<ColorValue> HiveSnapshot::KnownColor(int index) const {
  if (!IsColorIndex(index)) return std::nullopt;
  return colors_[static_cast<std::size_t>(index)];
}

void HiveSnapshot::RememberColor(int index, ColorValue color) {
  if (IsColorIndex(index)) colors_[static_cast<std::size_t>(index)] = color;
}

std::uint64_t HiveFileChecks() {
  return FileChecks().load();
}

void CountHiveFileCheck() {
  ++FileChecks();
}

}  // namespace platform::os
