#include "platform/os/cups_library.h"

#include <dlfcn.h>

namespace platform::os {
namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

}  // namespace

std::optional<CupsFunctions> LoadCupsFunctions(const char* library) {
  // Never closed: the functions found in it serve for as long as the
  // process runs.
  void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  CupsFunctions functions;
  if (!Find(handle, "cupsGetDests2", functions.getDests2) ||
      !Find(handle, "cupsLastError", functions.lastError) ||
      !Find(handle, "cupsFreeDests", functions.freeDests)) {
    return std::nullopt;
  }
  return functions;
}

const CupsFunctions* CupsClient() {
  // Loaded once for the process, by whichever thread asks first.
  static const std::optional<CupsFunctions> client = LoadCupsFunctions(kCupsLibrary);
  return client ? &*client : nullptr;
}

}  // namespace platform::os
