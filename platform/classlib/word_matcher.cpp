/*
 * Resets the two match flags and sets them one at a time, each value reduced to 0 or 1 first, so
 * 256 counts as on.
 */
#include "platform/classlib/word_matcher.h"

namespace platform {

void WordMatcher::Init() {
  NOCASE = 0;
  WORDONLY = 0;
}

void WordMatcher::SetOption(std::int32_t option, std::int32_t value) {
  const std::uint8_t flag = value != 0 ? 1 : 0;
  switch (option) {
    case kOptionNoCase:
      NOCASE = flag;
      break;
    case kOptionWordOnly:
      WORDONLY = flag;
      break;
    default:
      break;
  }
}

}  // namespace platform
