#pragma once

#include <cstdint>

namespace platform {

// The options of the class library's text matcher: whether a match ignores
// case and whether it must be a whole word. The object is a process-wide
// global that is constructed in place and never destroyed, so it holds
// nothing that needs releasing.
class WordMatcher {
 public:
  // The option numbers that SetOption understands.
  static constexpr std::int32_t kOptionNoCase = 1;
  static constexpr std::int32_t kOptionWordOnly = 2;

  WordMatcher() = default;

  // Both options off.
  void Init();
  // Option 1 sets NOCASE, option 2 WORDONLY: on for any value but 0, off for
  // 0. Any other option number changes nothing.
  void SetOption(std::int32_t option, std::int32_t value);
  // The matcher holds nothing to shut down.
  void Kill() {}

  std::uint8_t NOCASE = 0;    // 1: matching ignores case
  std::uint8_t WORDONLY = 0;  // 1: only whole words match
};

}  // namespace platform
