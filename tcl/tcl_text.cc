/*
 * Converts text between UTF-8 and Tcl's form in one pass, with two quick scans that tell when
 * converting can be skipped. A scan may say yes where nothing would change, but it says no only
 * where the conversion would return the same bytes. Bytes that fit no pattern are copied singly,
 * so no input is refused.
 */
#include "tcl/tcl_text.h"

#include <cstdint>
#include <cstring>

namespace tcl {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

unsigned char Byte(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// The character of the valid four-byte sequence at `text[i]`, or 0 when there is none there.
std::uint32_t FourByteCharacterAt(std::string_view text, std::size_t i) {
  if (i + 4 > text.size()) return 0;
  const unsigned char lead = Byte(text, i);
  if (lead < 0xF0 || lead > 0xF4) return 0;
  for (std::size_t k = 1; k < 4; ++k) {
    if (!IsContinuation(Byte(text, i + k))) return 0;
  }
  const std::uint32_t character =
      (std::uint32_t(lead & 0x07) << 18) | (std::uint32_t(Byte(text, i + 1) & 0x3F) << 12) |
      (std::uint32_t(Byte(text, i + 2) & 0x3F) << 6) | std::uint32_t(Byte(text, i + 3) & 0x3F);
  // The range check refuses overlong forms and values past Unicode's end: F0 80 80 80 gives 0 and
  // F4 90 80 80 gives 0x110000. A valid result is never 0, which leaves 0 free to mean none.
  return character >= 0x10000 && character <= 0x10FFFF ? character : 0;
}

// The surrogate encoded in three bytes at `text[i]` (ED A0..BF xx), or 0 when there is none.
std::uint32_t SurrogateAt(std::string_view text, std::size_t i) {
  // The length test comes first because callers may pass an index at or past the end.
  if (i + 3 > text.size() || Byte(text, i) != 0xED) return 0;
  const unsigned char second = Byte(text, i + 1);
  if (second < 0xA0 || second > 0xBF || !IsContinuation(Byte(text, i + 2))) return 0;
  // For ED A0 BD this is 0xD000 | 0x800 | 0x3D, which is 0xD83D.
  return 0xD000 | (std::uint32_t(second & 0x3F) << 6) | (Byte(text, i + 2) & 0x3F);
}

void AppendThreeBytes(std::string& out, std::uint32_t character) {
  out += char(0xE0 | (character >> 12));
  out += char(0x80 | ((character >> 6) & 0x3F));
  out += char(0x80 | (character & 0x3F));
}

}  // namespace

bool TclFormNeeded(std::string_view utf8) {
  // Eight bytes at a time: a zero byte, or a byte whose four high bits are all set.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= utf8.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, utf8.data() + i, 8);
    const std::uint64_t zeroByte = (word - kOnes) & ~word & kHighBits;
    // The shifts bring each byte's next three bits up under its top bit, so F0 leaves a mark and
    // E9 does not.
    const std::uint64_t fourByteLead = word & (word << 1) & (word << 2) & (word << 3) & kHighBits;
    if ((zeroByte | fourByteLead) != 0) return true;
  }
  for (; i < utf8.size(); ++i) {
    const unsigned char byte = Byte(utf8, i);
    if (byte == 0 || (byte & 0xF0) == 0xF0) return true;
  }
  return false;
}

std::string TclFormFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() + 8);
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '\0') {
      out += "\xC0\x80";
      ++i;
    } else if (const std::uint32_t character = FourByteCharacterAt(utf8, i)) {
      // For U+1F600 the offset is 0xF600: its upper bits 0x3D give 0xD83D, its lower ten bits
      // 0x200 give 0xDE00.
      const std::uint32_t offset = character - 0x10000;
      AppendThreeBytes(out, 0xD800 | (offset >> 10));
      AppendThreeBytes(out, 0xDC00 | (offset & 0x3FF));
      i += 4;
    } else {
      out += utf8[i++];
    }
  }
  return out;
}

bool Utf8FormNeeded(std::string_view tclForm) {
  for (const char c : tclForm) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte == 0xC0 || byte == 0xED) return true;
  }
  return false;
}

std::string Utf8FromTclForm(std::string_view tclForm) {
  std::string out;
  out.reserve(tclForm.size());
  for (std::size_t i = 0; i < tclForm.size();) {
    if (Byte(tclForm, i) == 0xC0 && i + 1 < tclForm.size() && Byte(tclForm, i + 1) == 0x80) {
      out += '\0';
      i += 2;
      continue;
    }
    const std::uint32_t high = SurrogateAt(tclForm, i);
    const std::uint32_t low = high >= 0xD800 && high <= 0xDBFF ? SurrogateAt(tclForm, i + 3) : 0;
    // A low of 0 means that no pair starts here; a lone surrogate is then copied byte by byte
    // below.
    if (low >= 0xDC00) {
      const std::uint32_t character = 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
      out += char(0xF0 | (character >> 18));
      out += char(0x80 | ((character >> 12) & 0x3F));
      out += char(0x80 | ((character >> 6) & 0x3F));
      out += char(0x80 | (character & 0x3F));
      i += 6;
      continue;
    }
    out += tclForm[i++];
  }
  return out;
}

}  // namespace tcl
