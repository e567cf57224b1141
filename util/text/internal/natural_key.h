// The fixed-size key behind SortNatural (util/text/natural_sort.h). Not for callers outside
// util/text.
#pragma once

#include <cstdint>
#include <string>

namespace util::internal {

// A text's first characters and numbers in the natural order, as 16 bytes read as two
// big-endian words, so that comparing the words compares the bytes in order. The bytes:
//   0          the text's end, and every byte after it
//   1..176     a character of code -128..47 (code + 129)
//   177..184   a number of 1..8 significant digits (177 + count - 1), followed by its
//              significant digits, one byte each (0..9)
//   185        a number of 9 or more significant digits, after which every byte is 0
//   186..255   a character of code 58..127 (code + 128)
// Codes are NaturalCompare's (signed 8-bit, lower-cased when case is ignored), and a number's
// significant digits are those left once its leading zeros are dropped, keeping the last digit.
// A key that stops inside a number or character stops where another key of the same beginning
// stops too, so a key orders two texts only where their sequences differ in what it holds.
struct CNaturalKey {
  std::uint64_t high;
  std::uint64_t low;
};

// Returns whether `a`'s bytes come before `b`'s.
inline bool operator<(const CNaturalKey& a, const CNaturalKey& b) {
  return a.high != b.high ? a.high < b.high : a.low < b.low;
}

// Returns whether two keys hold the same bytes.
inline bool operator==(const CNaturalKey& a, const CNaturalKey& b) {
  return a.high == b.high && a.low == b.low;
}

// Returns the key of `text`: when two texts' keys differ, the lower key's text sorts first in
// NaturalCompare's order with the same `caseSensitive`; equal keys leave the order to
// NaturalCompare.
CNaturalKey MakeNaturalKey(const std::string& text, bool caseSensitive);

}  // namespace util::internal
