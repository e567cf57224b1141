#include "util/paths/natural_compare.h"

namespace util {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

template <bool caseSensitive>
int Compare(const std::string& a, const std::string& b) {
  const char* pa = a.data();
  const char* const endA = pa + a.size();
  const char* pb = b.data();
  const char* const endB = pb + b.size();
  while (true) {
    // Characters, until both texts are at a digit.
    while (pa == endA || pb == endB || !IsDigit(*pa) || !IsDigit(*pb)) {
      if (pa == endA || pb == endB) {
        if (pa != endA || pb != endB) {
          return pa == endA ? -1 : 1;  // the text that has run out first sorts first
        }
        return BreakTie<caseSensitive>(a, b);
      }
      const int d = Code<caseSensitive>(*pa++) - Code<caseSensitive>(*pb++);
      if (d != 0) {
        return d;
      }
    }
    // Numbers: skip leading zeros but the last digit, then the longer run is the larger number,
    // and runs of one length compare by their first differing digit.
    while (*pb == '0' && pb + 1 != endB && IsDigit(pb[1])) {
      ++pb;
    }
    while (*pa == '0' && pa + 1 != endA && IsDigit(pa[1])) {
      ++pa;
    }
    int d = 0;
    while (true) {
      if (d == 0) {
        d = *pa - *pb;
      }
      ++pa;
      ++pb;
      const bool moreA = pa != endA && IsDigit(*pa);
      const bool moreB = pb != endB && IsDigit(*pb);
      if (moreA != moreB) {
        return moreA ? 1 : -1;
      }
      if (!moreA) {
        break;
      }
    }
    if (d != 0) {
      return d;
    }
  }
}

}  // namespace

int NaturalCompare(const std::string& a, const std::string& b, bool caseSensitive) {
  return caseSensitive ? Compare<true>(a, b) : Compare<false>(a, b);
}

}  // namespace util

