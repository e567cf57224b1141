// Well-formed UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing past U+10FFFF.
//
//   Utf8CharLength("\xc3\xa9", 0)       => 2
//   Utf8CharLength("\xc0\x80", 0)       => 0     (an overlong form of U+0000)
//   InvalidUtf8Offset("ab\xe9t")        => 2
//   InvalidUtf8Offset("caf\xc3\xa9")    => npos
#pragma once

#include <cstddef>
#include <string_view>

namespace util {

// The length of the UTF-8 character that begins text[at] (at < text.size()): 2, 3 or 4 for a
// well-formed sequence of that many bytes, 1 for an ASCII byte, 0 for a byte that begins no
// character, a sequence cut short by the end of `text` included.
std::size_t Utf8CharLength(std::string_view text, std::size_t at);

// The offset of the first byte of `text` that does not begin a well-formed UTF-8 character, or
// std::string_view::npos when the whole text is UTF-8.
std::size_t InvalidUtf8Offset(std::string_view text);

}  // namespace util
