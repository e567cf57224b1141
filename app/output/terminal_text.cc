#include "app/output/terminal_text.h"

#include <cstdint>
#include <cstring>

#include "util/text/utf8.h"

namespace app {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendEscape(std::string& out, const char* prefix, unsigned byte) {
  out += prefix;
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 15];
}

// Whether `byte` stands for itself in a terminal text: printable ASCII other than the backslash.
bool IsPlainByte(unsigned byte) { return byte >= 0x20 && byte < 0x7f && byte != '\\'; }

// Whether all eight bytes of `word` are plain (IsPlainByte), tested at once: each test sets the
// high bit of a byte's lane when some byte fails it (a byte under 0x20, a byte over 0x7e, a
// backslash).
bool AllPlain(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  const std::uint64_t below = (word - kOnes * 0x20) & ~word & kHigh;
  const std::uint64_t above = ((word + kOnes * (0x7f - 0x7e)) | word) & kHigh;
  const std::uint64_t backslash = word ^ (kOnes * '\\');
  const std::uint64_t isBackslash = (backslash - kOnes) & ~backslash & kHigh;
  return (below | above | isBackslash) == 0;
}

// The end of the run of plain bytes of `text` from `at`.
std::size_t PlainRunEnd(std::string_view text, std::size_t at) {
  for (std::uint64_t word; at + 8 <= text.size(); at += 8) {
    std::memcpy(&word, text.data() + at, 8);
    if (!AllPlain(word)) break;
  }
  while (at < text.size() && IsPlainByte(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

// The code point of the well-formed UTF-8 character of `length` bytes (2 to 4) at text[at].
char32_t CodePoint(std::string_view text, std::size_t at, std::size_t length) {
  static constexpr unsigned kLeadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
  char32_t code = static_cast<unsigned char>(text[at]) & kLeadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  return code;
}

}  // namespace

bool IsHiddenCharacter(char32_t code) {
  return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
         (code >= 0xFDD0 && code <= 0xFDEF) || code == 0xFFFE || code == 0xFFFF;
}

std::size_t HiddenCharacterLength(std::string_view text, std::size_t at) {
  // Every hidden character takes three bytes.
  if (static_cast<unsigned char>(text[at]) < 0xE0) return 0;
  const std::size_t length = util::Utf8CharLength(text, at);
  return length == 3 && IsHiddenCharacter(CodePoint(text, at, length)) ? length : 0;
}

void AppendHiddenCharacterEscape(std::string& out, std::string_view text, std::size_t at,
                                 std::size_t length) {
  const char32_t code = CodePoint(text, at, length);
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(code >> shift) & 15];
}

bool HasTerminalControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\n') || byte == 0x7f) return true;
      ++i;
      continue;
    }
    const std::size_t length = util::Utf8CharLength(text, i);
    if (length == 0 || (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) ||
        HiddenCharacterLength(text, i) != 0) {
      return true;
    }
    i += length;
  }
  return false;
}

std::string TerminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // A run of printable ASCII bytes other than the backslash, the most of most texts, at once.
    const std::size_t plain = PlainRunEnd(text, i);
    if (plain > i) {
      out.append(text, i, plain - i);
      i = plain;
      if (i == text.size()) break;
    }
    const unsigned byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      out += "\\n";
      ++i;
    } else if (byte == '\\') {
      out += "\\\\";
      ++i;
    } else if (byte < 0x20 || byte == 0x7f) {
      AppendEscape(out, "\\x", byte);
      ++i;
    } else if (const std::size_t length = util::Utf8CharLength(text, i); length == 0) {
      AppendEscape(out, "\\x", byte);
      ++i;
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      AppendEscape(out, "\\u00", static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else if (HiddenCharacterLength(text, i) != 0) {
      AppendHiddenCharacterEscape(out, text, i, length);
      i += length;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace app
