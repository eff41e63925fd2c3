#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::os {

struct CupsFunctions;

// The printers the system offers, as the print service lists them.
struct PrinterList {
  std::vector<std::string> names;  // "queue" or "queue/instance"
  int defaultIndex = -1;           // the system's default printer in names, -1 for none
  // Why names is empty, as a sentence for the user; empty while there are
  // printers.
  std::string problem;
};

// The printers of the print service (CUPS) now. Never fails: without a
// service, its client library or printers, names is empty and problem says
// why. What
// a source (below) gives is checked the same way: a default outside names
// becomes -1, and an empty list always carries a problem.
PrinterList ListPrinters();

// Puts a source of printer lists in the place of the print service, for
// tests and tools that must not depend on the machine's printers; an empty
// function brings the print service back.
void UsePrinterSource(std::function<PrinterList()> source);

// The printers as the print service's client library lists them; without
// the library (nullptr), names is empty and problem is kNoClientLibrary.
PrinterList ReadPrinters(const CupsFunctions* cups);

inline constexpr char kNoClientLibrary[] =
    "Printing is not available: the print service's library (libcups.so.2) is not installed.";

// The sentence for a list of printerCount printers read with the service's
// status (an IPP status code: below 0x400 is success): empty while there are
// printers.
std::string PrinterProblem(std::size_t printerCount, int serviceStatus);

}  // namespace platform::os
