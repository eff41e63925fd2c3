/*
 * Finds sections and keys in a profile text by binary search over line numbers. The constructor
 * numbers the header and entry lines in file order, then sorts the numbers by name hash: headers
 * across the whole text, entries within their own section. Lookups go through FirstNamed, which
 * gives the earliest matching line, so the first of several duplicates counts. Byte offsets, line
 * numbers (into lineStarts_) and positions in headers_ are all plain integers here and must not be
 * mixed up.
 */
#include "platform/os/profile_index.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "platform/os/profile_text.h"

namespace platform::os::profile {
namespace {

// Calls visit with each line of the text.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  for (std::size_t pos = FirstLineStart(text); pos < text.size();) {
    const Line line = LineAt(text, pos);
    visit(line);
    pos = line.end;
  }
}

// FNV-1a of the name lower-cased: names that match have the same hash.
std::uint32_t NameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  return hash;
}

}  // namespace

ProfileIndex::ProfileIndex(std::string text) : text_(std::move(text)) {
  if (text_.size() > kMaxTextSize) throw std::length_error("profile text too large");
  IndexLines();
  // Worked out once for all the sorting, since NameAt parses its line at each call; lookups hash
  // just the names they meet.
  std::vector<std::uint32_t> hashes(lineStarts_.size());
  for (std::size_t line = 0; line < lineStarts_.size(); ++line) {
    hashes[line] = NameHash(NameAt(static_cast<std::uint32_t>(line)));
  }
  headersByName_ = headers_;
  SortByName(headersByName_.begin(), headersByName_.end(), hashes);
  keysByName_.resize(lineStarts_.size());
  std::iota(keysByName_.begin(), keysByName_.end(), 0u);
  for (std::size_t h = 0; h < headers_.size(); ++h) {
    // With the lines [a], y=1, x=2, [b], z=3 numbered 0 to 4, headers_ is {0, 3} and the ranges
    // sorted are 1 to 2 and 4 alone. Headers keep their own slots, so a section's entries start
    // one past its header's line number.
    SortByName(keysByName_.begin() + headers_[h] + 1,
               keysByName_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)), hashes);
  }
}

// Counts the lines first, so that the lists take no more room than they
// need.
void ProfileIndex::IndexLines() {
  std::size_t lines = 0;
  std::size_t headers = 0;
  ForEachLine(text_, [&](const Line& line) {
    headers += line.kind == LineKind::kSection ? 1 : 0;
    lines += line.kind == LineKind::kSection || line.kind == LineKind::kEntry ? 1 : 0;
  });
  lineStarts_.reserve(lines);
  headers_.reserve(headers);
  ForEachLine(text_, [&](const Line& line) {
    if (line.kind == LineKind::kSection) {
      // Taken before the push below, the size is the number this header is about to get.
      headers_.push_back(static_cast<std::uint32_t>(lineStarts_.size()));
    }
    if (line.kind == LineKind::kSection || line.kind == LineKind::kEntry) {
      lineStarts_.push_back(static_cast<std::uint32_t>(line.begin));
    }
  });
}

void ProfileIndex::SortByName(std::vector<std::uint32_t>::iterator from,
                              std::vector<std::uint32_t>::iterator to,
                              const std::vector<std::uint32_t>& hashes) {
  std::sort(from, to, [&hashes](std::uint32_t a, std::uint32_t b) {
    // Equal hashes fall back to file order, which FirstNamed relies on to give the first of
    // several lines with one name.
    return hashes[a] != hashes[b] ? hashes[a] < hashes[b] : a < b;
  });
}

std::string_view ProfileIndex::NameAt(std::uint32_t line) const {
  return LineAt(text_, lineStarts_[line]).name;
}

// The index in lineStarts_ of the section's end: its next header's line.
std::size_t ProfileIndex::SectionEnd(std::size_t header) const {
  // The argument is a position in headers_, not a line number; the last section runs to the end of
  // the numbered lines.
  return header + 1 < headers_.size() ? headers_[header + 1] : lineStarts_.size();
}

// In a range ordered by name hash, the first line of that name (in file
// order) that accept takes.
std::optional<std::uint32_t> ProfileIndex::FirstNamed(
    Order from, Order to, std::string_view name,
    const std::function<bool(std::uint32_t)>& accept) const {
  const std::uint32_t hash = NameHash(name);
  auto at = std::lower_bound(from, to, hash, [this](std::uint32_t line, std::uint32_t h) {
    return NameHash(NameAt(line)) < h;
  });
  for (; at != to && NameHash(NameAt(*at)) == hash; ++at) {
    // Different names can share a hash and then lie mixed in file order, so the name itself is
    // compared and a mismatch does not end the search.
    if (EqualsIgnoringCase(NameAt(*at), name) && accept(*at)) return *at;
  }
  return std::nullopt;
}

std::optional<std::string_view> ProfileIndex::Find(std::string_view section,
                                                   std::string_view key) const {
  // Only the first section of that name is searched; a key found just in a later section of the
  // same name gives nothing.
  const auto header = FirstNamed(headersByName_.begin(), headersByName_.end(), section,
                                 [](std::uint32_t) { return true; });
  if (!header) return std::nullopt;
  // FirstNamed gives a line number, while SectionEnd needs the header's position in headers_,
  // which is in ascending order.
  const auto h = static_cast<std::size_t>(
      std::lower_bound(headers_.begin(), headers_.end(), *header) - headers_.begin());
  const auto entry = FirstNamed(keysByName_.begin() + *header + 1,
                                keysByName_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(h)),
                                key, [](std::uint32_t) { return true; });
  if (!entry) return std::nullopt;
  return LineAt(text_, lineStarts_[*entry]).value;
}

std::optional<std::size_t> ProfileIndex::FirstHeaderIn(std::string_view name, std::size_t from,
                                                       std::size_t to) const {
  const auto header = FirstNamed(
      headersByName_.begin(), headersByName_.end(), name,
      [&](std::uint32_t line) { return lineStarts_[line] >= from && lineStarts_[line] < to; });
  if (!header) return std::nullopt;
  return lineStarts_[*header];
}

std::optional<std::size_t> ProfileIndex::FirstEntry(
    std::size_t header, std::string_view key,
    const std::function<bool(std::size_t)>& accept) const {
  const auto h = std::lower_bound(
      headers_.begin(), headers_.end(), header,
      [this](std::uint32_t line, std::size_t offset) { return lineStarts_[line] < offset; });
  // An offset that is not the exact start of a header is refused, rather than taken for the
  // section that follows it.
  if (h == headers_.end() || lineStarts_[*h] != header) return std::nullopt;
  const auto entry = FirstNamed(
      keysByName_.begin() + *h + 1,
      keysByName_.begin() +
          static_cast<std::ptrdiff_t>(SectionEnd(static_cast<std::size_t>(h - headers_.begin()))),
      key, [&](std::uint32_t line) { return accept(lineStarts_[line]); });
  if (!entry) return std::nullopt;
  return lineStarts_[*entry];
}

std::size_t ProfileIndex::NextHeaderAfter(std::size_t offset) const {
  // The header found lies strictly after offset, so passing a header's own offset gives the end of
  // its section.
  const auto next =
      std::upper_bound(headers_.begin(), headers_.end(), offset,
                       [this](std::size_t o, std::uint32_t h) { return o < lineStarts_[h]; });
  return next == headers_.end() ? text_.size() : lineStarts_[*next];
}

}  // namespace platform::os::profile
