// Copies of a text with a simple edit applied: line breaks removed, case changed, white space
// trimmed, filled to a width, characters or texts removed or replaced, or unquoted.
//
// Classification and case mapping use <cctype> in the current locale, except TrimRight, whose
// white space is that of the classic locale: space, tab, line feed, vertical tab, form feed and
// carriage return. Every byte value, including those above 127, is a valid input.
#pragma once

#include <string>

namespace util {

// Returns `text` without any line feed or carriage return.
std::string WithoutLineBreaks(const std::string& text);

// Replaces `text` by WithoutLineBreaks of it.
void RemoveLineBreaks(std::string& text);

// Returns `text` with `tolower` applied to every character.
std::string ToLowerCase(const std::string& text);

// Returns `text` with `toupper` applied to every character.
std::string ToUpperCase(const std::string& text);

// Returns `text` without its leading white space (`isspace`); trailing white space is kept.
std::string TrimLeft(const std::string& text);

// Returns `text` with `fill` characters put in front until it is `width` characters long;
// a text of `width` or more characters comes back unchanged ("7", 3, '0' => "007").
std::string PadLeft(const std::string& text, unsigned width, char fill);

// Erases every `character` from `text`; returns how many were erased.
int RemoveAll(std::string& text, char character);

// Returns `text` with every occurrence of `searched` replaced by `replacement`; the empty
// `searched` leaves the text unchanged. When the replacement is shorter than the searched
// text, each search starts again from the beginning, so that occurrences formed by a
// replacement are replaced too: ReplaceAll("aabb", "ab", "") => "". Otherwise each search
// continues after the inserted replacement, since starting again could go on for ever:
// ReplaceAll("a", "a", "aa") => "aa", ReplaceAll("aab", "ab", "ba") => "aba".
std::string ReplaceAll(const std::string& text, const std::string& searched,
                       const std::string& replacement);

// Returns `text` without any occurrence of `c` ("a.b.c", '.' => "abc").
std::string WithoutChar(const std::string& text, char c);

// Removes every occurrence of `c` from `text` and returns `text` itself.
std::string& EraseChar(std::string& text, char c);

// Returns `text` without any of the characters of `set` ("a-b_c", "-_" => "abc").
std::string WithoutChars(const std::string& text, const std::string& set);

// Returns `text` with every `from` replaced by `to` ("a.b.c", '.', '_' => "a_b_c").
std::string WithCharReplaced(const std::string& text, char from, char to);

// Returns `text` without its trailing white space (classic locale).
std::string TrimRight(const std::string& text);

// Returns `text` without its trailing white space, then without its leading white space
// (TrimLeft, in the current locale).
std::string Trim(const std::string& text);

// Returns Trim of `text`, then without one leading and one trailing double quote, each removed
// on its own: "  \"abc\"  " => "abc", "\"abc" => "abc", "\"" => "".
std::string TrimUnquote(const std::string& text);

}  // namespace util
