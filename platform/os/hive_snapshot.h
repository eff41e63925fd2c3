#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/os/color_value.h"

namespace platform::os {

class RegistryHive;

// One look at the current user's hive for as long as the object lives: on
// its thread, every read of the hive (CurrentUserHive, and so the registry
// functions and GetSysColor) gets the hive as it was when the outermost
// snapshot was taken, without looking at the file again, and each system
// colour is worked out once. A frame of the display takes one, so that its
// painters see one desktop and the hive file is looked at once per frame
// however many colours they resolve. Snapshots nest; an inner one shares the
// outer one's hive.
class HiveSnapshot {
 public:
  HiveSnapshot();
  ~HiveSnapshot();
  HiveSnapshot(const HiveSnapshot&) = delete;
  HiveSnapshot& operator=(const HiveSnapshot&) = delete;

  // The outermost snapshot alive on this thread; null while none is.
  static HiveSnapshot* Current();

  const std::shared_ptr<const RegistryHive>& hive() const { return hive_; }
  // The system colour of that index (0 to 30) as it was worked out at its
  // first read in this snapshot.
  std::optional<ColorValue> KnownColor(int index) const;
  void RememberColor(int index, ColorValue color);

 private:
  bool outermost_ = false;
  std::shared_ptr<const RegistryHive> hive_;
  std::array<std::optional<ColorValue>, kSystemColorCount> colors_{};
};

// How many times the hive file has been looked at on disk (its state
// checked, and read when it changed) since the program started: lets tests
// count the file reads of a frame.
std::uint64_t HiveFileChecks();
// Counts one such look (registry_hive.cpp).
void CountHiveFileCheck();

}  // namespace platform::os
