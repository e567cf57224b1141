// Tests and comparisons of single characters. <cctype> in the current locale decides; every
// byte value, including those above 127, is a valid input.
#pragma once

namespace util {

// Returns whether `a` and `b` are equal after `tolower`.
bool CharsEqualNoCase(char a, char b);

// Returns whether `a` and `b` are equal: exactly when `exact`, otherwise after `toupper`.
bool CharsEqual(char a, char b, bool exact);

// Returns whether `c` is a letter or digit (`isalnum`) or '_'.
bool IsIdentifierChar(char c);

// Returns whether `code` is below 128.
bool IsAsciiChar(unsigned code);

}  // namespace util
