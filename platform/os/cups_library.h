#pragma once

#include <cups/cups.h>

#include <optional>

namespace platform::os {

// The print service's client library, by the name its ABI is installed
// under.
inline constexpr char kCupsLibrary[] = "libcups.so.2";

// The functions of the client library that the platform calls.
struct CupsFunctions {
  decltype(&cupsGetDests2) getDests2 = nullptr;
  decltype(&cupsLastError) lastError = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
};

// The functions of the named library, which is loaded and then stays;
// nothing when the library or one of the functions cannot be found.
std::optional<CupsFunctions> LoadCupsFunctions(const char* library);

// Those of kCupsLibrary, loaded at the first call, when the printers are
// first asked for: the library brings a score of others (TLS, Kerberos,
// service discovery) that a program which never opens the printer set-up
// should not load at every start. nullptr when it is not installed.
const CupsFunctions* CupsClient();

}  // namespace platform::os
