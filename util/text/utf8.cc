/*
 * Checks a text for well-formed UTF-8 one character at a time. InvalidUtf8Offset runs over ASCII
 * in eight-byte steps and asks Utf8CharLength about other bytes, moving on by the length it
 * returns. A length of 0 ends the walk, and the position reached is the answer.
 */
#include "util/text/utf8.h"

#include <cstdint>
#include <cstring>

namespace util {

std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  // The second byte's range depends on the lead: it rules out overlong forms, surrogates and
  // code points past U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 are left out because they could begin only overlong forms of ASCII; 80 to BF are
  // continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise pass the end of a sequence cut short.
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    // Later bytes need only the continuation form, top bits 10; the range limits concern the
    // second byte alone.
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

std::size_t InvalidUtf8Offset(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // Eight ASCII bytes at a time.
    std::uint64_t word;
    // The mask picks the top bit of each byte, so byte order does not matter, and memcpy allows
    // any alignment.
    while (i + sizeof word <= text.size() &&
           (std::memcpy(&word, text.data() + i, sizeof word), (word & 0x8080808080808080u) == 0)) {
      i += sizeof word;
    }
    // The word loop can stop exactly at the end, where text[i] must not be read.
    if (i == text.size()) break;
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = Utf8CharLength(text, i);
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

}  // namespace util
