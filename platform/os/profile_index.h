#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os::profile {

// A profile text parsed once for look-ups: where its headers and entries
// start, and their names in sorted order, so that a look-up is a binary
// search. Blank lines and lines that are no key cost nothing, an indexed
// line costs 8 bytes: memory stays linear in the text.
class ProfileIndex {
 public:
  // The longest text the index takes: offsets are 32 bits.
  static constexpr std::size_t kMaxTextSize = UINT32_MAX;

  explicit ProfileIndex(std::string text);

  const std::string& text() const { return text_; }

  // The value of the first key of that name in the first section of that
  // name, quotes still on; nothing when either does not exist.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  // Where the first header of that name starts, among the headers that
  // start in [from, to).
  std::optional<std::size_t> FirstHeaderIn(std::string_view name, std::size_t from,
                                           std::size_t to) const;
  // Where the first header after offset starts, or the text's size.
  std::size_t NextHeaderAfter(std::size_t offset) const;
  // Where the last header that starts at or before offset starts.
  std::optional<std::size_t> LastHeaderAtOrBefore(std::size_t offset) const;

 private:
  std::string_view NameAt(std::uint32_t start) const;
  void SortSection(std::size_t from, std::size_t to);

  std::string text_;
  // Starts of the header and entry lines, in file order.
  std::vector<std::uint32_t> lineStarts_;
  // Positions in lineStarts_ of the headers, in file order.
  std::vector<std::uint32_t> headers_;
  // Positions in headers_, ordered by name and then by file order.
  std::vector<std::uint32_t> headersByName_;
  // For each section, the positions in lineStarts_ of its entries ordered
  // by key and then by file order, at the same places as in lineStarts_.
  std::vector<std::uint32_t> keysByName_;
};

}  // namespace platform::os::profile
