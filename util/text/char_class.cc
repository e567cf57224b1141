/*
 * Tests and compares single characters, mostly through <cctype>.
 */
#include "util/text/char_class.h"

#include <cctype>

namespace util {
namespace {

// <cctype> is undefined for negative values other than EOF, so a signed char holding -23 is passed
// as 233.
int Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

bool CharsEqualNoCase(char a, char b) { return std::tolower(Byte(a)) == std::tolower(Byte(b)); }

bool CharsEqual(char a, char b, bool exact) {
  return exact ? a == b : std::toupper(Byte(a)) == std::toupper(Byte(b));
}

bool IsIdentifierChar(char c) { return std::isalnum(Byte(c)) || c == '_'; }

bool IsAsciiChar(unsigned code) { return code < 128; }

}  // namespace util
