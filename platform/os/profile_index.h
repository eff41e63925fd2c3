#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::os::profile {

// A profile text parsed once for look-ups: where its headers and entries
// start, ordered by a hash of their names, so that a look-up is a binary
// search. Blank lines and lines that are no key cost nothing, an indexed
// line costs 8 bytes (12 while the index is built): memory stays linear in
// the text.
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
  // Where the first entry of that key starts that accept takes, in the
  // section whose header starts at header.
  std::optional<std::size_t> FirstEntry(std::size_t header, std::string_view key,
                                        const std::function<bool(std::size_t)>& accept) const;
  // Where the first header after offset starts, or the text's size.
  std::size_t NextHeaderAfter(std::size_t offset) const;

 private:
  using Order = std::vector<std::uint32_t>::const_iterator;

  void IndexLines();
  void SortByName(std::vector<std::uint32_t>::iterator from,
                  std::vector<std::uint32_t>::iterator to,
                  const std::vector<std::uint32_t>& hashes);
  std::string_view NameAt(std::uint32_t line) const;
  std::optional<std::uint32_t> FirstNamed(Order from, Order to, std::string_view name,
                                          const std::function<bool(std::uint32_t)>& accept) const;
  std::size_t SectionEnd(std::size_t header) const;

  std::string text_;
  // Starts of the header and entry lines ("lines" below), in file order.
  std::vector<std::uint32_t> lineStarts_;
  // The lines that are headers, in file order.
  std::vector<std::uint32_t> headers_;
  // The headers, ordered by the hash of their names and then file order.
  std::vector<std::uint32_t> headersByName_;
  // The entry lines of each section, ordered likewise, at the same places
  // as in lineStarts_.
  std::vector<std::uint32_t> keysByName_;
};

}  // namespace platform::os::profile
