#pragma once

#include <cstddef>
#include <string_view>

namespace platform::os::profile {

// How the private-profile functions read the text of an INI file:
//
// - Lines end in CRLF, LF or CR; a UTF-8 byte-order mark at the start is no
//   part of the first line.
// - Blanks are the white space of Windows (space, tab, vertical tab, form
//   feed, CR) and Ctrl+Z.
// - A line whose first non-blank character is '[' and that has a ']' is a
//   section header, named by the text up to the last ']', trimmed. A line
//   that opens with '[' without a ']' is neither a header nor a key.
// - Any other line with an '=' is an entry: the key before the first '=',
//   the value after it, both trimmed. A line without '=' is no key. Nothing
//   is a comment: ";XPos=5" is the key ";XPos".
// - Names match without regard to ASCII case.

inline constexpr std::string_view kBlanks = " \t\v\f\r\x1A";
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
inline constexpr std::string_view kCrLf = "\r\n";

std::string_view TrimTrailing(std::string_view text);
std::string_view Trim(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// Orders names as ASCII-lower-cased byte strings.
int CompareIgnoringCase(std::string_view a, std::string_view b);

// A value wholly in one matching pair of double or single quotes, without them.
std::string_view Unquote(std::string_view value);

enum class LineKind { kBlank, kSection, kEntry, kOther };

// One line of a profile text, as byte offsets into it, and what it holds.
// Name and value point into the same text.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;  // one past the line ending
  bool hasEnding = false;
  LineKind kind = LineKind::kBlank;
  std::string_view name;   // the section name or the key
  std::string_view value;  // an entry's value, quotes still on
};

// What one line's text (without its ending) holds.
void ClassifyLine(std::string_view text, Line& line);

// The offset where the first line starts: after a byte-order mark.
std::size_t FirstLineStart(std::string_view text);

// The line that starts at begin (which is below text.size()).
Line LineAt(std::string_view text, std::size_t begin);

}  // namespace platform::os::profile
