/*
 * Settles the ties NaturalWalk leaves, by length and then by character code, with the case flag
 * turned into a template argument.
 */
#include "util/text/natural_compare.h"

namespace util::internal {
namespace {

template <bool caseSensitive>
int BreakTie(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return a.size() < b.size() ? -1 : 1;
  }
  // Sizes are equal here: "a01b1" against "a1b01" differs first at '0' and '1', giving -1.
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int d = NaturalCode<caseSensitive>(a[i]) - NaturalCode<caseSensitive>(b[i]);
    if (d != 0) {
      return d;
    }
  }
  return 0;
}

}  // namespace

int BreakNaturalTie(const std::string& a, const std::string& b, bool caseSensitive) {
  return caseSensitive ? BreakTie<true>(a, b) : BreakTie<false>(a, b);
}

}  // namespace util::internal
