// Whether a text is UTF-8, as the design format asks of every text it holds.
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

// The offset of the first byte of `text` that does not begin a well-formed UTF-8 sequence
// (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF), or
// std::string_view::npos when the whole text is UTF-8.
std::size_t InvalidUtf8Offset(std::string_view text);

}  // namespace host
