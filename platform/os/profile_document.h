#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/os/profile_index.h"
#include "platform/os/profile_text.h"

namespace platform::os::profile {

// A profile text being changed by a series of writes. Each write changes the
// text exactly as a write on the file would, the next write seeing the
// result. The text is parsed once; the writes are kept beside it (lines
// replaced, deleted or added, sections deleted) and applied when the text is
// asked for, so a series of writes costs memory for what it changes, not for
// the lines of the file. A write that adds a section, or a line that would
// read back as something else, is applied to the text at once, which is then
// parsed again.
class ProfileDocument {
 public:
  // Gives a new line's text as it reads back from the file (the identity,
  // unless the file's encoding cannot hold every byte).
  using LineFilter = std::function<std::string(std::string)>;

  ProfileDocument(std::string text, LineFilter filter);

  // One write, as the file would take it: key=value into the section (a new
  // key after the section's last non-blank line, a new section at the end),
  // no value deletes the key, no key deletes the section. Section and key
  // are given trimmed. Returns whether a write on the file would write it:
  // a setting always does, a delete only when there was something to delete.
  bool Apply(std::string_view section, std::optional<std::string_view> key,
             std::optional<std::string_view> value);

  std::string Text() const;
  // The text the document was made from.
  const std::string& Original() const;

 private:
  // A change to a line of the text, by the offset where it starts.
  struct LineChange {
    std::optional<std::string> text;  // its new text, ending included
    bool deleted = false;
    bool addedEnding = false;  // a CRLF follows, put there by a later line
  };
  // A line added to a section, before the offset of the text where it goes.
  struct AddedLine {
    std::size_t section = 0;
    std::size_t before = 0;
    std::string text;
    bool deleted = false;
  };
  // The lines added to a section that are still there, and where they go.
  struct AddedGroup {
    std::size_t before = 0;
    std::size_t live = 0;
  };
  using SectionKey = std::pair<std::size_t, std::string>;
  // One of the changes, where it applies to the text.
  struct Edit {
    enum Kind { kAdded, kDeletedSection, kChanged };
    std::size_t offset;
    Kind kind;
    std::size_t item;  // in added_, or the changed line's offset
  };

  std::optional<std::size_t> FindSection(std::string_view name) const;
  std::optional<std::size_t> FindEntry(std::size_t section, std::string_view key) const;
  std::size_t PlaceForNewKey(std::size_t section);
  std::string NewLine(std::string text) const;
  bool SetKey(std::string_view section, std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);
  void AppendSection(std::string_view section, std::string_view key, std::string_view value);
  void Reparse(std::string text);
  std::vector<Edit> SortedEdits() const;

  std::unique_ptr<ProfileIndex> index_;
  std::unique_ptr<ProfileIndex> original_;  // once the text was parsed again
  LineFilter filter_;
  std::map<std::size_t, LineChange> changes_;
  std::set<std::size_t> deletedSections_;
  std::vector<AddedLine> added_;
  std::map<std::size_t, AddedGroup> groups_;
  std::map<SectionKey, std::size_t> addedKeys_;  // (section, lower-cased key) -> added_
};

}  // namespace platform::os::profile
