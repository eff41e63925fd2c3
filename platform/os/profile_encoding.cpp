/*
 * Converts profile text between UTF-16 and UTF-8, and passes 8-bit text through untouched. Decode
 * picks the encoding from the byte-order mark, converts with Utf16ToUtf8 and encodes the result
 * again to see whether the same bytes come out. Encode goes the other way with Utf8ToUtf16, and
 * ReadBack chains both to give new text the form it will have once stored and read.
 */
#include "platform/os/profile_encoding.h"

#include <cstdint>

namespace platform::os::profile {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUnit(std::string& out, std::uint32_t unit, bool bigEndian) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

// The bytes go through unsigned char so that values from 0x80 up do not turn negative. The caller
// makes sure that at + 1 is inside bytes.
std::uint32_t UnitAt(std::string_view bytes, std::size_t at, bool bigEndian) {
  const auto first = static_cast<unsigned char>(bytes[at]);
  const auto second = static_cast<unsigned char>(bytes[at + 1]);
  return bigEndian ? (first << 8 | second) : (second << 8 | first);
}

bool IsHighSurrogate(std::uint32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(std::uint32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    std::uint32_t c = UnitAt(bytes, at, bigEndian);
    // at + 3 is the last byte of the next unit. A high surrogate with no low one after it is
    // converted alone, and the next unit gets its own turn.
    if (IsHighSurrogate(c) && at + 3 < bytes.size()) {
      const std::uint32_t next = UnitAt(bytes, at + 2, bigEndian);
      if (IsLowSurrogate(next)) {
        // For the units D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        at += 2;
      }
    }
    AppendUtf8(out, c);
  }
  return out;
}

// The length of the UTF-8 sequence (lone surrogates allowed) at the start of
// text, and its character; length 0 when the first byte starts none.
std::size_t Utf8Sequence(std::string_view text, std::uint32_t& c) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, minimum = 0x80, c = lead & 0x1F;
  if (lead >= 0xE0 && lead <= 0xEF) length = 3, minimum = 0x800, c = lead & 0x0F;
  if (lead >= 0xF0 && lead <= 0xF4) length = 4, minimum = 0x10000, c = lead & 0x07;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    c = c << 6 | (next & 0x3F);
  }
  // The minimum refuses characters written longer than needed: E0 80 80 gives 0, which is below
  // 0x800.
  return c >= minimum && c <= 0x10FFFF ? length : 0;
}

std::string Utf8ToUtf16(std::string_view text, bool bigEndian) {
  std::string out;
  // This is enough for any text: a sequence of up to three bytes gives one two-byte unit, and one
  // of four bytes gives two.
  out.reserve(text.size() * 2);
  while (!text.empty()) {
    std::uint32_t c = static_cast<unsigned char>(text[0]);
    std::size_t length = c < 0x80 ? 1 : Utf8Sequence(text, c);
    if (length == 0) {
      // Utf8Sequence may have changed c before it gave up. A lone byte E9 leaves c at 9, so the
      // byte is read again to become the unit 00E9.
      c = static_cast<unsigned char>(text[0]);
      length = 1;
    }
    if (c >= 0x10000) {
      AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
      AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
    } else {
      AppendUnit(out, c, bigEndian);
    }
    text.remove_prefix(length);
  }
  return out;
}

}  // namespace

DecodedText Decode(std::string bytes) {
  DecodedText decoded;
  if (bytes.starts_with(kUtf16LeMark)) decoded.encoding = Encoding::kUtf16Le;
  if (bytes.starts_with(kUtf16BeMark)) decoded.encoding = Encoding::kUtf16Be;
  if (decoded.encoding == Encoding::kBytes) {
    decoded.text = std::move(bytes);
    return decoded;
  }
  const bool bigEndian = decoded.encoding == Encoding::kUtf16Be;
  // The mark is converted with the rest, to EF BB BF, so encoding the text writes it back.
  decoded.text = Utf16ToUtf8(bytes, bigEndian);
  decoded.exact = bytes.size() % 2 == 0 && Utf8ToUtf16(decoded.text, bigEndian) == bytes;
  return decoded;
}

std::string Encode(std::string text, Encoding encoding) {
  if (encoding == Encoding::kBytes) return text;
  return Utf8ToUtf16(text, encoding == Encoding::kUtf16Be);
}

std::string ReadBack(std::string text, Encoding encoding) {
  if (encoding == Encoding::kBytes) return text;
  const bool bigEndian = encoding == Encoding::kUtf16Be;
  // A lone byte E9 becomes the unit 00E9 and comes back as the two bytes C3 A9.
  return Utf16ToUtf8(Utf8ToUtf16(text, bigEndian), bigEndian);
}

}  // namespace platform::os::profile
