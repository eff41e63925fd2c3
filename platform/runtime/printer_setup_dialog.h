#pragma once

#include "platform/runtime/equate.h"
#include "platform/runtime/window.h"

namespace platform {

// The printer set-up dialog: the platform's own window, built from its
// layout resource, that shows the system's printers, the paper sizes and
// the orientations with the printer settings selected.

// Its layout resource and window.
inline constexpr const char* kPrinterSetupResource = "Platform$PrinterSetup";
inline constexpr const char* kPrinterSetupWindow = "PRINTSETUP";

// The equates of its controls, in the order of the layout.
namespace printer_setup {
inline constexpr Equate kPrinterPrompt = 1;
inline constexpr Equate kPrinters = 2;
inline constexpr Equate kMessage = 3;  // why there are no printers, when there are none
inline constexpr Equate kPaperPrompt = 4;
inline constexpr Equate kPaper = 5;
inline constexpr Equate kOrientationPrompt = 6;
inline constexpr Equate kOrientation = 7;
inline constexpr Equate kOk = 8;
inline constexpr Equate kCancel = 9;
}  // namespace printer_setup

// Makes the dialog's layout resource available (once; later calls do
// nothing).
void RegisterPrinterSetupResource();

// Runs the dialog modally over owner, centred on it: only the dialog takes
// input until it closes. "OK" keeps the choice as the printer settings;
// "Cancel" and the close box leave them as they were. Afterwards the owner
// is the current window again; when the session ended while the dialog was
// open, the owner's loop ends too.
void RunPrinterSetupDialog(Window& owner);

}  // namespace platform
