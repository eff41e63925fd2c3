#include "platform/os/profile_index.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "platform/os/profile_text.h"

namespace platform::os::profile {

ProfileIndex::ProfileIndex(std::string text) : text_(std::move(text)) {
  if (text_.size() > kMaxTextSize) throw std::length_error("profile text too large");
  for (std::size_t pos = FirstLineStart(text_); pos < text_.size();) {
    const Line line = LineAt(text_, pos);
    if (line.kind == LineKind::kSection)
      headers_.push_back(static_cast<std::uint32_t>(lineStarts_.size()));
    if (line.kind == LineKind::kSection || line.kind == LineKind::kEntry) {
      lineStarts_.push_back(static_cast<std::uint32_t>(pos));
    }
    pos = line.end;
  }
  lineStarts_.shrink_to_fit();
  headers_.shrink_to_fit();
  headersByName_.resize(headers_.size());
  std::iota(headersByName_.begin(), headersByName_.end(), 0u);
  std::stable_sort(headersByName_.begin(), headersByName_.end(),
                   [this](std::uint32_t a, std::uint32_t b) {
                     return CompareIgnoringCase(NameAt(lineStarts_[headers_[a]]),
                                                NameAt(lineStarts_[headers_[b]])) < 0;
                   });
  keysByName_.resize(lineStarts_.size());
  std::iota(keysByName_.begin(), keysByName_.end(), 0u);
  for (std::size_t h = 0; h < headers_.size(); ++h) {
    SortSection(headers_[h] + 1, h + 1 < headers_.size() ? headers_[h + 1] : lineStarts_.size());
  }
}

std::string_view ProfileIndex::NameAt(std::uint32_t start) const {
  return LineAt(text_, start).name;
}

void ProfileIndex::SortSection(std::size_t from, std::size_t to) {
  std::stable_sort(keysByName_.begin() + static_cast<std::ptrdiff_t>(from),
                   keysByName_.begin() + static_cast<std::ptrdiff_t>(to),
                   [this](std::uint32_t a, std::uint32_t b) {
                     return CompareIgnoringCase(NameAt(lineStarts_[a]), NameAt(lineStarts_[b])) < 0;
                   });
}

std::optional<std::string_view> ProfileIndex::Find(std::string_view section,
                                                   std::string_view key) const {
  const auto header =
      std::lower_bound(headersByName_.begin(), headersByName_.end(), section,
                       [this](std::uint32_t h, std::string_view name) {
                         return CompareIgnoringCase(NameAt(lineStarts_[headers_[h]]), name) < 0;
                       });
  if (header == headersByName_.end() ||
      !EqualsIgnoringCase(NameAt(lineStarts_[headers_[*header]]), section)) {
    return std::nullopt;
  }
  const auto from = keysByName_.begin() + headers_[*header] + 1;
  const auto to = *header + 1 < headers_.size() ? keysByName_.begin() + headers_[*header + 1]
                                                : keysByName_.end();
  const auto entry =
      std::lower_bound(from, to, key, [this](std::uint32_t e, std::string_view name) {
        return CompareIgnoringCase(NameAt(lineStarts_[e]), name) < 0;
      });
  if (entry == to) return std::nullopt;
  const Line line = LineAt(text_, lineStarts_[*entry]);
  if (!EqualsIgnoringCase(line.name, key)) return std::nullopt;
  return line.value;
}

std::optional<std::size_t> ProfileIndex::FirstHeaderIn(std::string_view name, std::size_t from,
                                                       std::size_t to) const {
  // Among the headers of that name (a run of headersByName_, in file order),
  // the first at or after from.
  const auto compare = [this](std::uint32_t h, std::string_view n) {
    return CompareIgnoringCase(NameAt(lineStarts_[headers_[h]]), n) < 0;
  };
  const auto first = std::lower_bound(headersByName_.begin(), headersByName_.end(), name, compare);
  const auto last = std::upper_bound(
      first, headersByName_.end(), name, [this](std::string_view n, std::uint32_t h) {
        return CompareIgnoringCase(n, NameAt(lineStarts_[headers_[h]])) < 0;
      });
  const auto at = std::lower_bound(first, last, from, [this](std::uint32_t h, std::size_t offset) {
    return lineStarts_[headers_[h]] < offset;
  });
  if (at == last || lineStarts_[headers_[*at]] >= to) return std::nullopt;
  return lineStarts_[headers_[*at]];
}

std::size_t ProfileIndex::NextHeaderAfter(std::size_t offset) const {
  const auto next =
      std::upper_bound(headers_.begin(), headers_.end(), offset,
                       [this](std::size_t o, std::uint32_t h) { return o < lineStarts_[h]; });
  return next == headers_.end() ? text_.size() : lineStarts_[*next];
}

std::optional<std::size_t> ProfileIndex::LastHeaderAtOrBefore(std::size_t offset) const {
  const auto next =
      std::upper_bound(headers_.begin(), headers_.end(), offset,
                       [this](std::size_t o, std::uint32_t h) { return o < lineStarts_[h]; });
  if (next == headers_.begin()) return std::nullopt;
  return lineStarts_[*std::prev(next)];
}

}  // namespace platform::os::profile
