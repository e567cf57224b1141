// A natural order of texts, in which runs of digits compare by their numeric value:
//   file9 < file10      a1 < a01      x < x1      File2 == file2 (case ignored)
// Texts compare as sequences of single characters and numbers. Characters compare by their
// signed 8-bit codes, after lower-casing in the classic locale (A-Z only) when case is ignored;
// a number sorts where its digits would. When one sequence is a beginning of the other, the
// shorter comes first. Equal sequences are ordered by length, so leading zeros decide only
// then (a1 < a01), and at last by their characters, so that only texts that are equal (equal
// but for case, when case is ignored) compare equal. The order is a strict weak order, which
// sorting and ordered sets need. util::SortNatural (natural_sort.h) sorts many texts in this
// order faster than std::sort with NaturalCompare.
#pragma once

#include <string>

#include "util/text/internal/natural_walk.h"

namespace util {

// Returns negative, 0 or positive as `a` sorts before, equal to or after `b` in the natural
// order. Only the sign is meaningful. Inline, so that a sort's comparisons cost no call.
[[gnu::always_inline]] inline int NaturalCompare(const std::string& a, const std::string& b,
                                                 bool caseSensitive) {
  return caseSensitive ? internal::NaturalWalk<true>(a, b) : internal::NaturalWalk<false>(a, b);
}

}  // namespace util
