// Matching names against comma-separated lists of wildcard patterns.
//
// A pattern list is a sequence of alternatives separated by ','; there is no escape character,
// so ',' is never matched literally. Within an alternative:
//   '*'       any run of characters, including none
//   '?'       exactly one character
//   '[...]'   one character of a class: single members and ranges "x-y" (ends in either order),
//             up to the first ']' that does not end a range; "[]" is an empty class
//   other     that character (by `toupper` when the match ignores case)
// A class that is not closed within its alternative never matches.
//
//   WildcardMatch("A*,B?", "bz", false)   => true
//   WildcardMatch("[a-c]x", "Bx", true)   => false
//   WildcardMatch("a*x,b", "ab", true)    => false (each alternative sees the whole name)
//   WildcardMatch("", "", true)           => true  ("a," also matches the empty name)
//   WildcardMatch("[]", "", true)         => true  (the one list that is exactly "[]")
#pragma once

#include <string>

namespace util {

// Returns whether at least one alternative of `patterns` matches the whole of `name`.
// Characters compare exactly when `caseSensitive`, otherwise by `toupper` of the current
// locale; any byte, including zero and those above 127, is an ordinary character. The time
// grows linearly with the length of the name for a given pattern list, and no input recurses.
bool WildcardMatch(const std::string& patterns, const std::string& name, bool caseSensitive);

}  // namespace util
