/*
 * Splits INI text into lines and sorts them by what they hold. LineAt finds a line's end, then has
 * ClassifyLine trim out its name and value as views, so the text must outlive them. To walk a
 * text, start at FirstLineStart and pass each line's end as the next begin until it reaches
 * text.size().
 */
#include "platform/os/profile_text.h"

#include <algorithm>

namespace platform::os::profile {
namespace {

bool IsBlank(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\v':
    case '\f':
    case '\r':
    case '\x1A':
      return true;
    default:
      return false;
  }
}

// Where the line's text that starts at begin ends: at its CR or LF.
std::size_t TextEnd(std::string_view text, std::size_t begin) {
  std::size_t end = begin;
  while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
  return end;
}

// Other bytes pass unchanged, so non-ASCII letters match only byte for byte.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view TrimTrailing(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return TrimTrailing(text);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Unsigned, so that bytes from 0x80 up sort after ASCII even where char is signed.
    const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string_view Unquote(std::string_view value) {
  // The size check keeps a lone quote from counting as both ends of a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

void ClassifyLine(std::string_view text, Line& line) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  // Leaves line untouched, so it reads as blank only if its kind still has the default.
  if (first == text.size()) return;
  if (text[first] == '[') {
    const std::size_t close = text.rfind(']');
    if (close == std::string_view::npos) {
      line.kind = LineKind::kOther;
      return;
    }
    line.kind = LineKind::kSection;
    line.name = Trim(text.substr(first + 1, close - first - 1));
    return;
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    line.kind = LineKind::kOther;
    return;
  }
  line.kind = LineKind::kEntry;
  // "a=b=c" gives the key "a" and the value "b=c"; "=5" is an entry with an empty name.
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
}

std::size_t FirstLineStart(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

Line LineAt(std::string_view text, std::size_t begin) {
  Line line;
  line.begin = begin;
  const std::size_t textEnd = TextEnd(text, begin);
  line.end = textEnd;
  if (textEnd < text.size()) {
    line.hasEnding = true;
    // In "a\r\nb" the first line has textEnd 1 and end 3; compare stops at the text's end, so a
    // final lone CR counts one byte.
    line.end = text.compare(textEnd, 2, kCrLf) == 0 ? textEnd + 2 : textEnd + 1;
  }
  ClassifyLine(text.substr(begin, textEnd - begin), line);
  return line;
}

}  // namespace platform::os::profile
