/*
 * Makes text printable on one line and tells whether a text holds terminal controls. Both
 * functions walk the bytes by character: ASCII is judged directly, and Utf8CharLength measures the
 * rest, answering 0 for a byte that begins no well-formed sequence. They differ on the line feed,
 * which HasTerminalControl accepts and TerminalText escapes.
 */
#include "app/terminal_text.h"

namespace app {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The bounds test makes a sequence cut off by the end of the text count as malformed.
bool InRange(std::string_view text, std::size_t at, unsigned low, unsigned high) {
  if (at >= text.size()) return false;
  const unsigned byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

// `byte` must be below 256, as byte >> 4 indexes the 16 digits: 0x1b appends "1b".
void AppendEscape(std::string& out, const char* prefix, unsigned byte) {
  out += prefix;
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 15];
}

}  // namespace

// `at` must be inside the text, since the lead byte is read unchecked.
std::size_t Utf8CharLength(std::string_view text, std::size_t at) {
  const unsigned lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  // The second byte's range depends on the lead (RFC 3629): it rules out overlong forms,
  // surrogates and code points past U+10FFFF.
  unsigned low = 0x80, high = 0xBF;
  std::size_t length = 0;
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
  if (!InRange(text, at + 1, low, high)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!InRange(text, at + i, 0x80, 0xBF)) return 0;
  }
  return length;
}

bool HasTerminalControl(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if ((byte < 0x20 && byte != '\n') || byte == 0x7f) return true;
      ++i;
      continue;
    }
    const std::size_t length = Utf8CharLength(text, i);
    // A nonzero length is tested first, so text[i + 1] exists. C2 80 to C2 9F encode U+0080 to
    // U+009F.
    if (length == 0 || (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) {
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
    const unsigned byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n') {
      out += "\\n";
      ++i;
    } else if (byte == '\\') {
      // Doubled, so that a backslash from the text cannot pass for the start of an escape.
      out += "\\\\";
      ++i;
    } else if (byte < 0x20 || byte == 0x7f) {
      AppendEscape(out, "\\x", byte);
      ++i;
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
    } else if (const std::size_t length = Utf8CharLength(text, i); length == 0) {
      AppendEscape(out, "\\x", byte);
      ++i;
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      AppendEscape(out, "\\u00", static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

}  // namespace app
