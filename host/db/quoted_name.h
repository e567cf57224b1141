// Names quoted in messages: a name from a file or a command line can be of any length, and a
// message stays short enough to read.
//
//   QuotedName("led[0]")             => "led[0]"
//   QuotedName(<a 10 MB text>)       => "<its first 200 bytes>..." (10485760 bytes, cut)
//   NameExcerpt(<a 10 MB text>)      => <its first 200 bytes>... (10485760 bytes, cut)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace db {

// The most bytes of a name that a message quotes.
inline constexpr std::size_t kQuotedNameBytes = 200;

// `name` whole when it has at most kQuotedNameBytes bytes; else its first bytes up to there,
// not splitting a UTF-8 character, followed by "... (N bytes, cut)".
std::string NameExcerpt(std::string_view name);

// NameExcerpt(name) in double quotes (the mark after the closing quote).
std::string QuotedName(std::string_view name);

}  // namespace db
