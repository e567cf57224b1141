// Ordering of names that end in an index, such as DATA[12] or A10, by the index's value.
//
// The index is the run of digits at the end of a name, optionally followed by one bracket
// character: D12, D[12], D(12), D<12> and D{12} all carry 12. Names compare by their prefix
// before the index, ignoring case, then by the index's value, then as whole texts ignoring case:
//   DATA[9]  <  DATA[10]
//   d[01]    <  D[1]      (equal prefixes and values; '0' sorts before '1')
//   A10      <  AB2       (the shorter prefix A first)
//   B        <  A1        (a name without an index takes all but its last character as prefix)
// Case is ignored through `tolower` of the current locale. The order is antisymmetric but not
// transitive over all names: B, A1 and AA form a cycle, so a caller that sorts with it must
// keep to names for which it is (names that all carry an index, say).
#pragma once

#include <cstddef>
#include <string>

namespace util {

// The position of the digit run at the end of a name: the indexes of its first and last
// digits, both std::string::npos when there is none.
struct CTrailingNumber {
  std::size_t first;
  std::size_t last;
};

// Returns the digit run that ends `name`, or ends it but for one final bracket character
// ("D[12]" => 2..3, "X7" => 1..1, "12" => 0..1, "D" => none, "" => none, "[" => none).
CTrailingNumber FindTrailingNumber(const std::string& name);

// Returns whether `c` is one of the eight brackets ( ) < > [ ] { }.
bool IsBracket(char c);

// Compares the first `count1` characters of `a` with the first `count2` characters of `b`,
// ignoring case: the first difference within the shorter count decides, and otherwise the
// longer count sorts after (a count may exceed its text's length). Texts stop at a zero
// character. Returns negative, 0 or positive.
int ComparePrefixesNoCase(const std::string& a, std::size_t count1, const std::string& b,
                          std::size_t count2);

// Returns negative, 0 or positive as `a` sorts before, equal to or after `b` in the indexed
// name order above. When the prefixes match and the indexes differ, the result is the first
// index's value minus the second's (their sign alone when either exceeds the int range).
int CompareIndexedNames(const std::string& a, const std::string& b);

}  // namespace util
