#include "util/paths/natural_compare.h"

namespace util {
namespace {

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// The character's code for comparing: signed 8-bit, lower-cased in the classic locale when
// case is ignored.
template <bool caseSensitive>
int Code(char c) {
  if (!caseSensitive && c >= 'A' && c <= 'Z') {
    c = static_cast<char>(c - 'A' + 'a');
  }
  return static_cast<signed char>(c);
}

// Orders two texts whose characters and numbers are all equal: the shorter first (it has
// fewer leading zeros), then by the first differing character, which can still differ in its
// zeros or its case.
template <bool caseSensitive>
int BreakTie(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int d = Code<caseSensitive>(a[i]) - Code<caseSensitive>(b[i]);
    if (d != 0) {
      return d;
    }
  }
  return 0;
}

// Walks both texts together. The character at a text's end is its terminating zero, which is
// not a digit, so the walk reads it freely and tests for the end only at a zero character.
template <bool caseSensitive>
int Compare(const std::string& a, const std::string& b) {
  const char* pa = a.c_str();
  const char* pb = b.c_str();
  const char* const endA = pa + a.size();
  const char* const endB = pb + b.size();
  while (true) {
    // Pass over the bytes both texts share, digits included: equal digits are equal numbers
    // so far. Where the texts then differ in or next to a digit, the difference lies inside a
    // number, which is compared from its first digit on.
    const char* const stretchA = pa;
    while (*pa == *pb && *pa != '\0') {
      ++pa;
      ++pb;
    }
    if (IsDigit(*pa) || IsDigit(*pb)) {
      while (pa != stretchA && IsDigit(pa[-1])) {
        --pa;
        --pb;
      }
    }
    const char ca = *pa;
    const char cb = *pb;
    if (!IsDigit(ca) || !IsDigit(cb)) {
      // Characters.
      if ((ca == '\0' && pa == endA) || (cb == '\0' && pb == endB)) {
        if (pa != endA || pb != endB) {
          return pa == endA ? -1 : 1;  // the text that has run out first sorts first
        }
        return BreakTie<caseSensitive>(a, b);
      }
      const int d = Code<caseSensitive>(ca) - Code<caseSensitive>(cb);
      if (d != 0) {
        return d;
      }
      ++pa;
      ++pb;
      continue;
    }
    // Numbers: skip leading zeros but the last digit, and then equal digits. At the first
    // differing digit the longer run is the larger number, and for runs of one length that
    // digit decides; runs that end together are equal.
    while (*pb == '0' && IsDigit(pb[1])) {
      ++pb;
    }
    while (*pa == '0' && IsDigit(pa[1])) {
      ++pa;
    }
    while (*pa == *pb && IsDigit(*pa)) {
      ++pa;
      ++pb;
    }
    const bool digitA = IsDigit(*pa);
    const bool digitB = IsDigit(*pb);
    if (digitA != digitB) {
      return digitA ? 1 : -1;
    }
    if (digitA) {
      const int d = *pa - *pb;
      while (true) {
        const bool moreA = IsDigit(*++pa);
        const bool moreB = IsDigit(*++pb);
        if (moreA != moreB) {
          return moreA ? 1 : -1;
        }
        if (!moreA) {
          return d;
        }
      }
    }
  }
}

}  // namespace

int NaturalCompare(const std::string& a, const std::string& b, bool caseSensitive) {
  return caseSensitive ? Compare<true>(a, b) : Compare<false>(a, b);
}

}  // namespace util
