// Copies of a text with characters removed or replaced, trimmed of white space, or unquoted.
//
// White space is that of the classic locale: space, tab, line feed, vertical tab, form feed and
// carriage return. Every byte value is a valid character.
#pragma once

#include <string>

namespace util {

// Returns `text` without any occurrence of `c` ("a.b.c", '.' => "abc").
std::string WithoutChar(const std::string& text, char c);

// Removes every occurrence of `c` from `text` and returns `text` itself.
std::string& EraseChar(std::string& text, char c);

// Returns `text` without any of the characters of `set` ("a-b_c", "-_" => "abc").
std::string WithoutChars(const std::string& text, const std::string& set);

// Returns `text` with every `from` replaced by `to` ("a.b.c", '.', '_' => "a_b_c").
std::string WithCharReplaced(const std::string& text, char from, char to);

// Returns `text` without its trailing white space.
std::string TrimRight(const std::string& text);

// Returns `text` without its trailing white space, then without its leading white space
// (TrimLeft, text_edit.h, in the current locale).
std::string Trim(const std::string& text);

// Returns Trim of `text`, then without one leading and one trailing double quote, each removed
// on its own: "  \"abc\"  " => "abc", "\"abc" => "abc", "\"" => "".
std::string TrimUnquote(const std::string& text);

}  // namespace util
