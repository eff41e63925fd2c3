/*
 * Fetches one registry value and renders it as text by its type. Opening the key or querying the
 * value may fail, and both give the empty text, so a caller cannot tell a missing value from an
 * empty one.
 */
#include "platform/runtime/registry_access.h"

#include <cstdint>

namespace platform {
namespace {

// Reads up to `width` bytes as an unsigned number, low byte first or high
// byte first; missing bytes count as 0.
std::uint64_t NumberFromBytes(const std::string& data, std::size_t width, bool bigEndian) {
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < width; ++i) {
    // Bytes 01 02 00 00 are taken from index 3 down when low byte first, giving 0x0201 = 513, and
    // from index 0 up otherwise, giving 16908288.
    const std::size_t index = bigEndian ? i : width - 1 - i;
    // Without the cast, a byte of 0x80 or more could be sign-extended.
    const auto byte = index < data.size() ? static_cast<unsigned char>(data[index]) : 0u;
    number = (number << 8) | byte;
  }
  return number;
}

std::string ValueAsText(const os::RegistryValue& value) {
  switch (value.type) {
    case os::kRegSz:
    case os::kRegExpandSz:
      // Without a NUL, find gives npos and substr keeps the whole string.
      return value.data.substr(0, value.data.find('\0'));
    case os::kRegDword:
      return std::to_string(NumberFromBytes(value.data, 4, false));
    case os::kRegDwordBigEndian:
      return std::to_string(NumberFromBytes(value.data, 4, true));
    case os::kRegQword:
      return std::to_string(NumberFromBytes(value.data, 8, false));
    default:
      return value.data;
  }
}

}  // namespace

std::string GetRegistryValue(os::RegistryRoot root, std::string_view keyPath,
                             std::string_view valueName) {
  const std::optional<os::RegistryKey> key = os::OpenRegistryKey(root, keyPath);
  if (!key) return {};
  const std::optional<os::RegistryValue> value = key->QueryValue(valueName);
  if (!value || value->type == os::kRegNone || value->data.empty()) return {};
  return ValueAsText(*value);
}

}  // namespace platform
