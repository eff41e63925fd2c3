#include "platform/os/profile_document.h"

namespace platform::os::profile {

// One line, or a run of blank lines, or a run of lines that are no key: a
// span of the original text or a text of its own. A deleted piece stays in
// place, so that the positions of the others never move.
struct ProfileDocument::Piece {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::optional<std::string> owned;
  LineKind kind = LineKind::kBlank;
  bool addedEnding = false;  // a CRLF follows, put there by a later write
  bool deleted = false;
};

// A section taken apart into lines; the prelude (the lines before the first
// header) has no header and no name.
struct ProfileDocument::Section {
  std::optional<Piece> header;
  std::string name;
  std::vector<Piece> body;
  // Lower-cased key -> position in body of its first live entry.
  std::unordered_map<std::string, std::size_t> firstKey;
};

namespace {

std::string LowerKey(std::string_view key) {
  std::string lower(key);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string NameOf(std::string_view lineText) {
  return std::string(LineAt(lineText, 0).name);
}

// Whether the text reads back as one line of that kind and name.
bool IsOneLine(std::string_view text, LineKind kind, std::string_view name) {
  const Line line = LineAt(text, 0);
  return line.end == text.size() && line.kind == kind && line.name == name;
}

}  // namespace

ProfileDocument::ProfileDocument(std::string text, LineFilter filter) : filter_(std::move(filter)) {
  index_ = std::make_unique<ProfileIndex>(std::move(text));
  Reparse();
}

ProfileDocument::~ProfileDocument() = default;

void ProfileDocument::Reparse() {
  if (!chunks_.empty()) index_ = std::make_unique<ProfileIndex>(Text());
  chunks_.clear();
  const std::size_t begin = FirstLineStart(index_->text());
  if (begin < index_->text().size()) chunks_.emplace_back(Span{begin, index_->text().size()});
}

std::string_view ProfileDocument::TextOf(const Piece& piece) const {
  if (piece.owned) return *piece.owned;
  return std::string_view(index_->text()).substr(piece.begin, piece.end - piece.begin);
}

ProfileDocument::Section* ProfileDocument::Explode(std::size_t chunk, std::size_t sectionBegin) {
  const Span span = std::get<Span>(chunks_[chunk]);
  const std::string_view text = index_->text();
  auto section = std::make_unique<Section>();
  std::size_t pos = sectionBegin;
  const Line first = LineAt(text, pos);
  if (first.kind == LineKind::kSection) {
    section->header = Piece{pos, first.end, std::nullopt, LineKind::kSection};
    section->name = first.name;
    pos = first.end;
  }
  const std::size_t end = std::min(index_->NextHeaderAfter(sectionBegin), span.end);
  for (; pos < end;) {
    const Line line = LineAt(text, pos);
    std::vector<Piece>& body = section->body;
    if (line.kind == LineKind::kEntry) {
      section->firstKey.try_emplace(LowerKey(line.name), body.size());
    } else if (!body.empty() && body.back().kind == line.kind) {
      body.back().end = line.end;  // runs of blank lines and of non-keys stay one piece
      pos = line.end;
      continue;
    }
    body.push_back(Piece{line.begin, line.end, std::nullopt, line.kind});
    pos = line.end;
  }
  Section* result = section.get();
  std::vector<Chunk> replacement;
  if (span.begin < sectionBegin) replacement.emplace_back(Span{span.begin, sectionBegin});
  replacement.emplace_back(std::move(section));
  if (end < span.end) replacement.emplace_back(Span{end, span.end});
  chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk));
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk),
                 std::make_move_iterator(replacement.begin()),
                 std::make_move_iterator(replacement.end()));
  return result;
}

ProfileDocument::Section* ProfileDocument::ExplodeContaining(std::size_t chunk,
                                                             std::size_t offset) {
  const Span span = std::get<Span>(chunks_[chunk]);
  const std::optional<std::size_t> header = index_->LastHeaderAtOrBefore(offset);
  // A span starts at a header or at the first line, so without a header in
  // it before offset, offset lies in the prelude.
  return Explode(chunk, header && *header >= span.begin ? *header : span.begin);
}

ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) {
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    if (const auto* span = std::get_if<Span>(&chunks_[i])) {
      if (const auto header = index_->FirstHeaderIn(name, span->begin, span->end)) {
        return Explode(i, *header);
      }
      continue;
    }
    Section* section = std::get<std::unique_ptr<Section>>(chunks_[i]).get();
    if (section->header && EqualsIgnoringCase(section->name, name)) return section;
  }
  return nullptr;
}

ProfileDocument::Piece* ProfileDocument::LastLine() {
  for (std::size_t i = chunks_.size(); i-- > 0;) {
    if (const auto* span = std::get_if<Span>(&chunks_[i])) {
      ExplodeContaining(i, span->end - 1);
      return LastLine();
    }
    Section& section = *std::get<std::unique_ptr<Section>>(chunks_[i]);
    for (std::size_t p = section.body.size(); p-- > 0;) {
      if (!section.body[p].deleted) return &section.body[p];
    }
    if (section.header) return &*section.header;
  }
  return nullptr;
}

void ProfileDocument::EndLine(Piece& piece) {
  const std::string_view text = TextOf(piece);
  const bool ended = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  if (!ended) piece.addedEnding = true;
}

bool ProfileDocument::SetKey(std::string_view name, std::string_view key, std::string_view value) {
  Section* section = FindSection(name);
  if (!section) {
    if (Piece* last = LastLine()) EndLine(*last);
    auto added = std::make_unique<Section>();
    std::string header = filter_("[" + std::string(name) + "]" + std::string(kCrLf));
    std::string entry = filter_(std::string(key) + "=" + std::string(value) + std::string(kCrLf));
    const bool readsBack =
        IsOneLine(header, LineKind::kSection, name) && IsOneLine(entry, LineKind::kEntry, key);
    added->header = Piece{0, 0, std::move(header), LineKind::kSection};
    added->name = name;
    added->body.push_back(Piece{0, 0, std::move(entry), LineKind::kEntry});
    added->firstKey.emplace(LowerKey(key), 0);
    chunks_.emplace_back(std::move(added));
    if (!readsBack) Reparse();
    return true;
  }
  std::vector<Piece>& body = section->body;
  if (const auto found = section->firstKey.find(LowerKey(key)); found != section->firstKey.end()) {
    Piece& piece = body[found->second];
    // The key keeps the spelling it has in the file.
    const std::string stored = NameOf(TextOf(piece));
    piece.owned = filter_(stored + "=" + std::string(value) + std::string(kCrLf));
    piece.addedEnding = false;
    if (!IsOneLine(*piece.owned, LineKind::kEntry, stored)) Reparse();
    return true;
  }
  // After the section's last non-blank line, so that a blank line separating
  // it from the next section stays where it is.
  std::size_t at = body.size();
  while (at > 0 && (body[at - 1].deleted || body[at - 1].kind == LineKind::kBlank)) --at;
  EndLine(at > 0 ? body[at - 1] : *section->header);
  std::string entry = filter_(std::string(key) + "=" + std::string(value) + std::string(kCrLf));
  const bool readsBack = IsOneLine(entry, LineKind::kEntry, key);
  body.insert(body.begin() + static_cast<std::ptrdiff_t>(at),
              Piece{0, 0, std::move(entry), LineKind::kEntry});
  section->firstKey.emplace(LowerKey(key), at);
  if (!readsBack) Reparse();
  return true;
}

bool ProfileDocument::DeleteKey(std::string_view name, std::string_view key) {
  Section* section = FindSection(name);
  if (!section) return false;
  const auto found = section->firstKey.find(LowerKey(key));
  if (found == section->firstKey.end()) return false;
  std::vector<Piece>& body = section->body;
  const std::size_t at = found->second;
  body[at].deleted = true;
  section->firstKey.erase(found);
  // A later entry of the same key now comes first.
  for (std::size_t next = at + 1; next < body.size(); ++next) {
    if (body[next].deleted || body[next].kind != LineKind::kEntry) continue;
    if (!EqualsIgnoringCase(NameOf(TextOf(body[next])), key)) continue;
    section->firstKey.emplace(LowerKey(key), next);
    break;
  }
  return true;
}

bool ProfileDocument::DeleteSection(std::string_view name) {
  const Section* section = FindSection(name);
  if (!section) return false;
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    const auto* held = std::get_if<std::unique_ptr<Section>>(&chunks_[i]);
    if (held && held->get() == section) {
      chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  return true;
}

bool ProfileDocument::Apply(std::string_view section, std::optional<std::string_view> key,
                            std::optional<std::string_view> value) {
  if (!key) return DeleteSection(section);
  if (!value) return DeleteKey(section, *key);
  return SetKey(section, *key, *value);
}

std::string ProfileDocument::Text() const {
  const std::string_view original = index_->text();
  std::string text(original.substr(0, FirstLineStart(original)));
  const auto append = [&](const Piece& piece) {
    if (piece.deleted) return;
    text += TextOf(piece);
    if (piece.addedEnding) text += kCrLf;
  };
  for (const Chunk& chunk : chunks_) {
    if (const auto* span = std::get_if<Span>(&chunk)) {
      text += original.substr(span->begin, span->end - span->begin);
      continue;
    }
    const Section& section = *std::get<std::unique_ptr<Section>>(chunk);
    if (section.header) append(*section.header);
    for (const Piece& piece : section.body) append(piece);
  }
  return text;
}

}  // namespace platform::os::profile
