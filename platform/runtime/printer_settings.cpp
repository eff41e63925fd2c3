/*
 * Keeps one settings value for the whole process behind a mutex. It is filled on first read,
 * replaced whole by an accepted choice and emptied by a reset; callers get copies, so a later
 * change never alters settings already handed out.
 */
#include "platform/runtime/printer_settings.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>

#include "platform/os/printers.h"

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kPaperSizes{"A4", "Letter", "Legal", "A5"};

struct SettingsState {
  std::mutex mutex;
  std::optional<PrinterSettings> settings;  // unset until first read or kept
};

SettingsState& State() {
  static SettingsState state;
  return state;
}

PrinterSettings Defaults() {
  const os::PrinterList printers = os::ListPrinters();
  PrinterSettings settings;
  // With a negative index the printer name stays empty; paper and orientation come from the
  // struct's initialisers.
  if (printers.defaultIndex >= 0) {
    settings.printer = printers.names[static_cast<std::size_t>(printers.defaultIndex)];
  }
  return settings;
}

}  // namespace

std::span<const std::string_view> PaperSizes() {
  return kPaperSizes;
}

PrinterSettings CurrentPrinterSettings() {
  SettingsState& state = State();
  std::lock_guard lock(state.mutex);
  // Filled under the lock, so two first callers cannot both list the printers.
  if (!state.settings) state.settings = Defaults();
  return *state.settings;
}

bool KeepPrinterSettings(const PrinterSettings& settings) {
  // The match is exact, so "a4" is refused.
  if (std::find(kPaperSizes.begin(), kPaperSizes.end(), settings.paper) == kPaperSizes.end()) {
    return false;
  }
  SettingsState& state = State();
  std::lock_guard lock(state.mutex);
  state.settings = settings;
  return true;
}

void ResetPrinterSettings() {
  SettingsState& state = State();
  std::lock_guard lock(state.mutex);
  state.settings.reset();
}

}  // namespace platform
