#pragma once

#include <string>
#include <string_view>

namespace platform::os::profile {

// The encodings a profile file can be in: 8-bit text (UTF-8 or any other),
// or UTF-16 in either byte order, told by its byte-order mark.
enum class Encoding { kBytes, kUtf16Le, kUtf16Be };

// A file's text as the profile functions work on it: UTF-16 becomes UTF-8
// (its byte-order mark included, and a lone surrogate kept as its three-byte
// form, so that the text converts back to the same bytes).
struct DecodedText {
  std::string text;
  Encoding encoding = Encoding::kBytes;
  // Whether encoding the text again gives the file's bytes exactly (not so
  // for an odd number of bytes of UTF-16); only then may the file be written.
  bool exact = true;
};

DecodedText Decode(std::string bytes);

// The text in the encoding. A byte that is not part of a UTF-8 sequence
// becomes the character of that number.
std::string Encode(std::string text, Encoding encoding);

// The text as it reads back after Encode in that encoding.
std::string ReadBack(std::string text, Encoding encoding);

}  // namespace platform::os::profile
