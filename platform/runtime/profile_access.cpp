/*
 * Normalises the arguments of a profile read as views, without copying, before the os layer does
 * the lookup.
 */
#include "platform/runtime/profile_access.h"

#include "platform/os/private_profile.h"

namespace platform {
namespace {

std::string_view WithoutTrailingBlanks(std::string_view text) {
  // Text of blanks alone finds no position and becomes empty; a trailing tab is kept.
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

std::string GetIniValue(std::string_view section, std::string_view entry,
                        std::string_view defaultValue, std::string_view fileName) {
  std::string_view file = WithoutTrailingBlanks(fileName);
  // A 300-character name is passed on as its first 259.
  file = file.substr(0, std::min(file.size(), kProfileNameLimit));
  return os::GetPrivateProfileString(WithoutTrailingBlanks(section), WithoutTrailingBlanks(entry),
                                     WithoutTrailingBlanks(defaultValue), kProfileBufferSize, file);
}

}  // namespace platform
