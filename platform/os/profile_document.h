#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/os/profile_index.h"
#include "platform/os/profile_text.h"

namespace platform::os::profile {

// A profile text being changed by a series of writes. Each write changes the
// text exactly as a write on the file would, the next write seeing the
// result; but only the sections a write touches are taken apart into lines,
// the rest stays one span of the original text, so a series of writes costs
// one parse and memory linear in the text.
class ProfileDocument {
 public:
  // Gives a new line's text as it reads back from the file (the identity,
  // unless the file's encoding cannot hold every byte).
  using LineFilter = std::function<std::string(std::string)>;

  ProfileDocument(std::string text, LineFilter filter);
  ~ProfileDocument();
  ProfileDocument(const ProfileDocument&) = delete;
  ProfileDocument& operator=(const ProfileDocument&) = delete;

  // One write, as the file would take it: key=value into the section (a new
  // key after the section's last non-blank line, a new section at the end),
  // no value deletes the key, no key deletes the section. Section and key
  // are given trimmed. Returns whether a write on the file would write it:
  // a setting always does, a delete only when there was something to delete.
  bool Apply(std::string_view section, std::optional<std::string_view> key,
             std::optional<std::string_view> value);

  std::string Text() const;

 private:
  struct Piece;
  struct Section;
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
  };
  using Chunk = std::variant<Span, std::unique_ptr<Section>>;

  std::string_view TextOf(const Piece& piece) const;
  Section* FindSection(std::string_view name);
  Section* Explode(std::size_t chunk, std::size_t sectionBegin);
  Section* ExplodeContaining(std::size_t chunk, std::size_t offset);
  Piece* LastLine();
  void EndLine(Piece& piece);
  bool SetKey(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);
  bool ReadsBackAs(const std::string& entry, std::string_view key) const;
  void Reparse();

  std::unique_ptr<ProfileIndex> index_;
  LineFilter filter_;
  std::vector<Chunk> chunks_;
};

}  // namespace platform::os::profile
