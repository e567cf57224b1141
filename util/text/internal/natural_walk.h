// The walk behind NaturalCompare (util/text/natural_compare.h). It is inline, and always
// inlined, so that the many comparisons of a sort cost no call; only the rare tie-break is out
// of line. Not for callers outside util/text.
#pragma once

#include <string>

namespace util::internal {

// Whether `c` is one of '0' to '9'.
inline bool IsNaturalDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The character's code for comparing: signed 8-bit, lower-cased in the classic locale when
// case is ignored.
template <bool caseSensitive>
int NaturalCode(char c) {
  if (!caseSensitive && c >= 'A' && c <= 'Z') {
    c = static_cast<char>(c - 'A' + 'a');
  }
  return static_cast<signed char>(c);
}

// Orders two texts whose characters and numbers are all equal: the shorter first (it has fewer
// leading zeros), then by the first differing character, which can still differ in its zeros
// or its case. Defined in natural_compare.cc.
int BreakNaturalTie(const std::string& a, const std::string& b, bool caseSensitive);

// Walks both texts together and returns NaturalCompare's answer. The character at a text's
// end is its terminating zero, which is not a digit, so the walk reads it freely and tests for
// the end only at a zero character.
template <bool caseSensitive>
[[gnu::always_inline]] inline int NaturalWalk(const std::string& a, const std::string& b) {
  const char* pa = a.c_str();
  const char* pb = b.c_str();
  while (true) {
    // Pass over the bytes both texts share, digits included: equal digits are equal numbers
    // so far. Where the texts then differ in or next to a digit, the difference lies inside a
    // number, which is compared from its first digit on.
    const char* const stretchA = pa;
    while (*pa == *pb && *pa != '\0') {
      ++pa;
      ++pb;
    }
    if (IsNaturalDigit(*pa) || IsNaturalDigit(*pb)) {
      while (pa != stretchA && IsNaturalDigit(pa[-1])) {
        --pa;
        --pb;
      }
      if (IsNaturalDigit(*pa) && IsNaturalDigit(*pb)) {
        // Numbers: skip leading zeros but the last digit. The number with more digits left is
        // the larger; for numbers of one length the first differing digit decides.
        while (*pa == '0' && IsNaturalDigit(pa[1])) {
          ++pa;
        }
        while (*pb == '0' && IsNaturalDigit(pb[1])) {
          ++pb;
        }
        int firstDifference = 0;
        while (IsNaturalDigit(*pa) && IsNaturalDigit(*pb)) {
          firstDifference = firstDifference != 0 ? firstDifference : *pa - *pb;
          ++pa;
          ++pb;
        }
        const int longer = IsNaturalDigit(*pa) - IsNaturalDigit(*pb);
        const int order = longer != 0 ? longer : firstDifference;
        if (order != 0) {
          return order;
        }
        continue;  // equal numbers
      }
    }
    // Characters.
    const char ca = *pa;
    const char cb = *pb;
    if (ca == '\0' || cb == '\0') {
      const bool outA = ca == '\0' && pa == a.c_str() + a.size();
      const bool outB = cb == '\0' && pb == b.c_str() + b.size();
      if (outA != outB) {
        return outA ? -1 : 1;  // the text that has run out first sorts first
      }
      if (outA) {
        return BreakNaturalTie(a, b, caseSensitive);
      }
    }
    const int d = NaturalCode<caseSensitive>(ca) - NaturalCode<caseSensitive>(cb);
    if (d != 0) {
      return d;
    }
    ++pa;
    ++pb;
  }
}

}  // namespace util::internal
