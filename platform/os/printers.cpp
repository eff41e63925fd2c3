#include "platform/os/printers.h"

#include <mutex>
#include <utility>

#include "platform/os/cups_library.h"

namespace platform::os {
namespace {

struct PrinterSource {
  std::mutex mutex;
  std::function<PrinterList()> source;
};

PrinterSource& Source() {
  static PrinterSource source;
  return source;
}

// IPP status codes: the client's errors from 0x0400 on, the server's from
// 0x0500 on. A server without printers answers "not found".
constexpr int kFirstClientError = IPP_STATUS_ERROR_BAD_REQUEST;
constexpr int kFirstServerError = IPP_STATUS_ERROR_INTERNAL;
constexpr int kNoPrinters = IPP_STATUS_ERROR_NOT_FOUND;

std::string DestinationName(const cups_dest_t& dest) {
  std::string name = dest.name != nullptr ? dest.name : "";
  if (dest.instance != nullptr) name += std::string("/") + dest.instance;
  return name;
}

// What every list promises, whatever its source.
PrinterList Checked(PrinterList list) {
  const int count = static_cast<int>(list.names.size());
  if (list.defaultIndex < 0 || list.defaultIndex >= count) list.defaultIndex = -1;
  if (!list.names.empty()) {
    list.problem.clear();
  } else if (list.problem.empty()) {
    list.problem = PrinterProblem(0, 0);
  }
  return list;
}

}  // namespace

std::string PrinterProblem(std::size_t printerCount, int serviceStatus) {
  if (printerCount > 0) return {};
  if (serviceStatus == kNoPrinters) return "No printers are installed.";
  if (serviceStatus >= kFirstServerError) return "The print service cannot be reached.";
  if (serviceStatus >= kFirstClientError) return "The print service refused to list the printers.";
  return "No printers are installed.";
}

// The destinations of the default server (the one $CUPS_SERVER or the
// client configuration names, else the local scheduler).
PrinterList ReadPrinters(const CupsFunctions* cups) {
  PrinterList list;
  if (cups == nullptr) {
    list.problem = kNoClientLibrary;
    return list;
  }
  cups_dest_t* dests = nullptr;
  const int count = cups->getDests2(CUPS_HTTP_DEFAULT, &dests);
  const int status = static_cast<int>(cups->lastError());
  for (int i = 0; i < count; ++i) {
    list.names.push_back(DestinationName(dests[i]));
    if (dests[i].is_default != 0) list.defaultIndex = i;
  }
  cups->freeDests(count, dests);
  list.problem = PrinterProblem(list.names.size(), status);
  return list;
}

PrinterList ListPrinters() {
  std::function<PrinterList()> source;
  {
    std::lock_guard lock(Source().mutex);
    source = Source().source;
  }
  return Checked(source ? source() : ReadPrinters(CupsClient()));
}

void UsePrinterSource(std::function<PrinterList()> source) {
  std::lock_guard lock(Source().mutex);
  Source().source = std::move(source);
}

}  // namespace platform::os
