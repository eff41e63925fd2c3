/*
 * Records writes to a profile text as edits at offsets into one parsed text, and merges them when
 * the result is asked for. Apply finds the section and line among those not deleted, then notes a
 * replaced, deleted or added line or a deleted section. Text sorts these edits and copies the
 * parsed text around them in one pass. The offsets hold only for the text in index_, so Reparse
 * swaps the index and drops the edits together, keeping the first index for Original.
 */
#include "platform/os/profile_document.h"

#include <algorithm>
#include <tuple>

namespace platform::os::profile {
namespace {

std::string LowerKey(std::string_view key) {
  std::string lower(key);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Whether the text reads back as one entry line of that key.
bool IsEntryLine(std::string_view text, std::string_view key) {
  const Line line = LineAt(text, 0);
  return line.end == text.size() && line.kind == LineKind::kEntry && line.name == key;
}

bool EndsInLineBreak(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// Where the line that ends at pos (a line start, or the end of the text)
// starts; no earlier than floor.
std::size_t PreviousLineStart(std::string_view text, std::size_t pos, std::size_t floor) {
  // CR LF counts as one ending, or the result could fall between the two bytes. In "a=1\r\n\r\n"
  // with pos 7, end steps back to 5 and the loop stops at once, since byte 4 is a line feed; 5 is
  // where the blank line starts.
  std::size_t end = pos;
  if (end > floor && text[end - 1] == '\n') {
    --end;
    if (end > floor && text[end - 1] == '\r') --end;
  } else if (end > floor && text[end - 1] == '\r') {
    --end;
  }
  while (end > floor && text[end - 1] != '\n' && text[end - 1] != '\r') --end;
  return end;
}

}  // namespace

ProfileDocument::ProfileDocument(std::string text, LineFilter filter)
    : index_(std::make_unique<ProfileIndex>(std::move(text))), filter_(std::move(filter)) {}

const std::string& ProfileDocument::Original() const {
  return original_ ? original_->text() : index_->text();
}

void ProfileDocument::Reparse(std::string text) {
  // Built before anything else changes: the constructor throws for a text over the size limit, and
  // the document then still has its old index and edits.
  auto reparsed = std::make_unique<ProfileIndex>(std::move(text));
  if (!original_) original_ = std::move(index_);
  index_ = std::move(reparsed);
  changes_.clear();
  deletedSections_.clear();
  added_.clear();
  groups_.clear();
  addedKeys_.clear();
}

std::string ProfileDocument::NewLine(std::string text) const {
  return filter_(std::move(text) + std::string(kCrLf));
}

std::optional<std::size_t> ProfileDocument::FindSection(std::string_view name) const {
  const std::size_t end = index_->text().size();
  std::optional<std::size_t> header = index_->FirstHeaderIn(name, 0, end);
  // A deleted header hides its section, so a later section of the same name is found instead.
  while (header && deletedSections_.contains(*header)) {
    header = index_->FirstHeaderIn(name, *header + 1, end);
  }
  return header;
}

std::optional<std::size_t> ProfileDocument::FindEntry(std::size_t section,
                                                      std::string_view key) const {
  return index_->FirstEntry(section, key, [this](std::size_t entry) {
    // A deleted line is passed over, so a duplicate further down takes its place: with two lines
    // of one key, deleting the key twice removes both.
    const auto change = changes_.find(entry);
    return change == changes_.end() || !change->second.deleted;
  });
}

// After the section's last non-blank line that is still there (its header
// when there is none), which gets a line ending when it has none; so that a
// blank line separating it from the next section stays where it is.
std::size_t ProfileDocument::PlaceForNewKey(std::size_t section) {
  const std::string_view text = index_->text();
  const Line header = LineAt(text, section);
  Line last = header;
  for (std::size_t pos = index_->NextHeaderAfter(section); pos > header.end;) {
    pos = PreviousLineStart(text, pos, header.end);
    const Line line = LineAt(text, pos);
    const auto change = changes_.find(pos);
    const bool deleted = change != changes_.end() && change->second.deleted;
    if (line.kind != LineKind::kBlank && !deleted) {
      last = line;
      break;
    }
  }
  if (!last.hasEnding) {
    // A line with new text already ends in CR LF from NewLine. An unchanged one is marked, so that
    // Text ends it before the added line follows.
    LineChange& change = changes_[last.begin];
    if (!change.text) change.addedEnding = true;
  }
  return last.end;
}

bool ProfileDocument::SetKey(std::string_view name, std::string_view key, std::string_view value) {
  const std::optional<std::size_t> section = FindSection(name);
  if (!section) {
    AppendSection(name, key, value);
    return true;
  }
  std::string* text = nullptr;
  std::string stored(key);
  if (const std::optional<std::size_t> entry = FindEntry(*section, key)) {
    // The key keeps the spelling it has in the file.
    stored = LineAt(index_->text(), *entry).name;
    LineChange& change = changes_[*entry];
    change.addedEnding = false;
    text = &change.text.emplace();
  } else if (const auto found = addedKeys_.find({*section, LowerKey(key)});
             found != addedKeys_.end()) {
    AddedLine& line = added_[found->second];
    stored = LineAt(line.text, 0).name;
    text = &line.text;
  } else {
    AddedGroup& group = groups_[*section];
    // Lines of one group share an offset and so stay in the order they were added. With none left
    // the place is worked out again, since lines around it may have been deleted meanwhile.
    if (group.live == 0) group.before = PlaceForNewKey(*section);
    ++group.live;
    // added_.size() is the index that emplace_back gives the line just below, so the two calls
    // must stay in this order.
    addedKeys_.emplace(SectionKey{*section, LowerKey(key)}, added_.size());
    text = &added_.emplace_back(AddedLine{*section, group.before, {}}).text;
  }
  *text = NewLine(stored + "=" + std::string(value));
  // Key a with the value "1\nb=2" gives a text of 9 bytes whose first line ends at 4. The index
  // knows nothing of the second line, so the text is parsed again before another write looks for
  // it.
  if (!IsEntryLine(*text, stored)) Reparse(Text());
  return true;
}

void ProfileDocument::AppendSection(std::string_view name, std::string_view key,
                                    std::string_view value) {
  // The pending edits are merged first, because the Reparse below drops them.
  std::string text = Text();
  if (text.size() > FirstLineStart(text) && !EndsInLineBreak(text)) text += kCrLf;
  text += NewLine("[" + std::string(name) + "]");
  text += NewLine(std::string(key) + "=" + std::string(value));
  Reparse(std::move(text));
}

bool ProfileDocument::DeleteKey(std::string_view name, std::string_view key) {
  const std::optional<std::size_t> section = FindSection(name);
  if (!section) return false;
  if (const std::optional<std::size_t> entry = FindEntry(*section, key)) {
    changes_[*entry].deleted = true;
    return true;
  }
  const auto found = addedKeys_.find({*section, LowerKey(key)});
  if (found == addedKeys_.end()) return false;
  // Marked rather than erased, because addedKeys_ holds indexes into added_ that would shift.
  added_[found->second].deleted = true;
  --groups_[*section].live;
  addedKeys_.erase(found);
  return true;
}

bool ProfileDocument::DeleteSection(std::string_view name) {
  const std::optional<std::size_t> section = FindSection(name);
  if (!section) return false;
  // Only the header is recorded: Text skips from it to the next header, and SortedEdits leaves out
  // the lines added to the section.
  deletedSections_.insert(*section);
  return true;
}

bool ProfileDocument::Apply(std::string_view section, std::optional<std::string_view> key,
                            std::optional<std::string_view> value) {
  if (!key) return DeleteSection(section);
  if (!value) return DeleteKey(section, *key);
  return SetKey(section, *key, *value);
}

// The changes in text order; at one offset, the lines added before it (they
// end the section before), then a deleted section, then a changed line.
std::vector<ProfileDocument::Edit> ProfileDocument::SortedEdits() const {
  std::vector<Edit> edits;
  for (std::size_t i = 0; i < added_.size(); ++i) {
    const AddedLine& line = added_[i];
    if (!line.deleted && !deletedSections_.contains(line.section)) {
      edits.push_back({line.before, Edit::kAdded, i});
    }
  }
  for (const std::size_t header : deletedSections_) {
    edits.push_back({header, Edit::kDeletedSection, 0});
  }
  for (const auto& [offset, change] : changes_) edits.push_back({offset, Edit::kChanged, offset});
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
    // The order of the Kind values matters. If section A ends at 20, where a deleted section B
    // starts, a line added to A must be written before Text jumps past B, and a change to B's
    // header line must come after the jump to be skipped.
    return std::tie(a.offset, a.kind, a.item) < std::tie(b.offset, b.kind, b.item);
  });
  return edits;
}

std::string ProfileDocument::Text() const {
  const std::string_view original = index_->text();
  std::size_t size = original.size();
  for (const AddedLine& line : added_) size += line.text.size();
  // The sum is an upper bound: replaced and deleted lines still count in the original size, and 2
  // is room for an added CR LF.
  for (const auto& [offset, change] : changes_) size += change.text ? change.text->size() : 2;
  std::string text;
  text.reserve(size);
  std::size_t done = 0;  // the original text up to here is handled
  for (const Edit& edit : SortedEdits()) {
    if (edit.offset < done) continue;  // inside a deleted section
    text += original.substr(done, edit.offset - done);
    done = edit.offset;
    if (edit.kind == Edit::kAdded) {
      text += added_[edit.item].text;
    } else if (edit.kind == Edit::kDeletedSection) {
      done = index_->NextHeaderAfter(edit.offset);
    } else {
      const LineChange& change = changes_.at(edit.item);
      const Line line = LineAt(original, edit.offset);
      done = line.end;
      if (change.deleted) continue;
      text += change.text ? std::string_view(*change.text)
                          : original.substr(line.begin, line.end - line.begin);
      if (!change.text && change.addedEnding) text += kCrLf;
    }
  }
  text += original.substr(done);
  return text;
}

}  // namespace platform::os::profile
