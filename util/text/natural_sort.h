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

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/text/internal/natural_key.h"
#include "util/text/natural_compare.h"

namespace util {

namespace internal {

// A text's key and the element's position in the range.
struct CKeyedPosition {
  CNaturalKey key;
  std::size_t position;
};

// Sorts `keyed` by key, equal keys by position. Defined in natural_sort.cc.
void SortByKey(std::vector<CKeyedPosition>& keyed);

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
  static_assert(
      std::is_lvalue_reference_v<std::invoke_result_t<Projection&, decltype(*first)>>,
      "the projection returns a reference to the element's text, which the sort reads often");
  const auto textAt = [&](std::size_t position) -> const std::string& {
    return std::invoke(text, first[position]);
  };
  const auto count = static_cast<std::size_t>(last - first);
  std::vector<internal::CKeyedPosition> keyed;
  keyed.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    keyed.push_back({internal::MakeNaturalKey(textAt(i), caseSensitive), i});
  }
  internal::SortByKey(keyed);
  // Each run of equal keys by NaturalCompare, its texts fetched together first.
  for (auto run = keyed.begin(); run != keyed.end();) {
    auto runEnd = run + 1;
    while (runEnd != keyed.end() && runEnd->key == run->key) ++runEnd;
    if (runEnd - run > 1) {
      for (auto entry = run; entry != runEnd; ++entry) {
        __builtin_prefetch(textAt(entry->position).data());
      }
      std::sort(
          run, runEnd, [&](const internal::CKeyedPosition& a, const internal::CKeyedPosition& b) {
            const int order = NaturalCompare(textAt(a.position), textAt(b.position), caseSensitive);
            return order != 0 ? order < 0 : a.position < b.position;
          });
    }
    run = runEnd;
  }
  std::vector<typename std::iterator_traits<RandomIt>::value_type> sorted;
  sorted.reserve(count);
  for (const internal::CKeyedPosition& entry : keyed) {
    sorted.push_back(std::move(first[entry.position]));
  }
  std::move(sorted.begin(), sorted.end(), first);
}

}  // namespace util
