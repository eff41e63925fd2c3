#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

enum class PaperOrientation { kPortrait, kLandscape };

// The platform's printer settings: what the printer set-up dialog chose,
// kept for the rest of the run. Every program of the process shares them.
struct PrinterSettings {
  std::string printer;       // a name of ListPrinters' list; empty for none
  std::string paper = "A4";  // one of PaperSizes()
  PaperOrientation orientation = PaperOrientation::kPortrait;
  bool operator==(const PrinterSettings&) const = default;
};

// The paper sizes the settings offer, in the order the dialog lists them.
std::span<const std::string_view> PaperSizes();

// The settings now. Until a choice is kept they are the defaults: the
// system's default printer (read once, when first asked for), A4, portrait.
PrinterSettings CurrentPrinterSettings();

// Keeps a choice for the rest of the run. A paper size that PaperSizes does
// not offer is refused, and the settings stay as they were (false).
bool KeepPrinterSettings(const PrinterSettings& settings);

// Back to the defaults as the process started with them; the default
// printer is read again at the next CurrentPrinterSettings.
void ResetPrinterSettings();

}  // namespace platform
