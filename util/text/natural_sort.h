// Sorting in the natural order of util/text/natural_compare.h, faster than std::sort with
// NaturalCompare: each text is read once into a key of fixed size that holds its first
// characters and numbers, the keys are sorted, and NaturalCompare decides only between texts
// whose keys are equal.
//   {"b10", "a2", "B9"}, case-sensitive   =>  {"B9", "a2", "b10"}
//   {"b10", "a2", "B9"}, case ignored     =>  {"a2", "B9", "b10"}
// Records or indexes sort by a text of theirs through a projection:
//   SortNatural(order.begin(), order.end(), true,
//               [&](std::uint32_t p) -> const std::string& { return pins[p].number; });
#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace util {

namespace internal {

// Returns the positions 0..n-1 of `texts` in NaturalCompare's order, texts that compare equal
// in their order in `texts`.
std::vector<std::size_t> NaturalOrder(const std::vector<const std::string*>& texts,
                                      bool caseSensitive);

}  // namespace internal

// The projection of an element that is itself the text.
struct CTextItself {
  const std::string& operator()(const std::string& text) const { return text; }
};

// Sorts [first, last) in NaturalCompare's order of the elements' texts, those that `text`
// returns for them as references that stay valid while the sort runs; elements whose texts
// compare equal keep their order, as with std::stable_sort. It moves each element twice, into
// a buffer of the range's size and back.
template <typename RandomIt, typename Projection = CTextItself>
void SortNatural(RandomIt first, RandomIt last, bool caseSensitive, Projection text = {}) {
  std::vector<const std::string*> texts;
  texts.reserve(static_cast<std::size_t>(last - first));
  for (RandomIt element = first; element != last; ++element) {
    texts.push_back(&std::invoke(text, *element));
  }
  const std::vector<std::size_t> order = internal::NaturalOrder(texts, caseSensitive);
  std::vector<typename std::iterator_traits<RandomIt>::value_type> sorted;
  sorted.reserve(order.size());
  for (const std::size_t position : order) sorted.push_back(std::move(first[position]));
  std::move(sorted.begin(), sorted.end(), first);
}

}  // namespace util
