// The hive reader and the value look-up. Input: a key path and a value name,
// one line each, then the bytes of a hive file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_environment.h"
#include "platform/os/registry_hive.h"
#include "platform/runtime/registry_access.h"

namespace {

using platform::os::RegistryHive;

bool NamesTheRoot(std::string_view path) {
  return path.find_first_not_of('\\') == std::string_view::npos;
}

// The program's way in: the file on disk, read by the current user's
// registry and turned into text. What it finds must be what the parse found.
void LookUpThroughTheFile(std::string_view file, const std::string& keyPath,
                          const std::string& valueName, bool parsedHasValue) {
  const std::filesystem::path hiveFile = fuzz::RunFolder() / "user.reg";
  fuzz::WriteInputFile(hiveFile, file);
  const std::string text =
      platform::GetRegistryValue(platform::os::RegistryRoot::kCurrentUser, keyPath, valueName);
  fuzz::Require(parsedHasValue || text.empty(), "the hive file gave a value the parse had not");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input = fuzz::AsText(data, size);
  const std::string keyPath = fuzz::TakeField(input);
  const std::string valueName = fuzz::TakeField(input);

  RegistryHive hive = RegistryHive::Parse(input);
  const bool hasValue = hive.FindValue(keyPath, valueName) != nullptr;
  fuzz::Require(!hasValue || hive.HasKey(keyPath), "a value was found in a missing key");
  // A file without a header would only be warned about.
  if (RegistryHive::ParseScript(input)) LookUpThroughTheFile(input, keyPath, valueName, hasValue);

  hive.CreateKey(keyPath);
  fuzz::Require(hive.HasKey(keyPath), "a created key is missing");
  hive.DeleteKey(keyPath);
  fuzz::Require(NamesTheRoot(keyPath) || !hive.HasKey(keyPath), "a deleted key is still there");
  fuzz::Require(hive.HasKey(""), "the root key went");
  return 0;
}
