#include "platform/os/profile_text.h"

#include <algorithm>

namespace platform::os::profile {
namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view TrimTrailing(std::string_view text) {
  const std::size_t last = text.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? std::string_view() : TrimTrailing(text.substr(first));
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareIgnoringCase(a, b) == 0;
}

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

void ClassifyLine(std::string_view text, Line& line) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return;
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
  line.name = Trim(text.substr(0, equals));
  line.value = Trim(text.substr(equals + 1));
}

std::size_t FirstLineStart(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

Line LineAt(std::string_view text, std::size_t begin) {
  Line line;
  line.begin = begin;
  const std::size_t textEnd = std::min(text.find_first_of(kCrLf, begin), text.size());
  line.end = textEnd;
  if (textEnd < text.size()) {
    line.hasEnding = true;
    line.end = text.compare(textEnd, 2, kCrLf) == 0 ? textEnd + 2 : textEnd + 1;
  }
  ClassifyLine(text.substr(begin, textEnd - begin), line);
  return line;
}

}  // namespace platform::os::profile
