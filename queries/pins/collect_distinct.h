// The walk that most pin and signal data sources share: read one text from each object of a
// range, drop empty texts and duplicates, and append the rest in ascending byte order.
//
//   CollectDistinct(pins.FPGAPinBegin(), pins.FPGAPinEnd(), values,
//                   boost::bind(&lib::KPin::BankGet, boost::bind(&db::CFPGAPin::GetLibPin, _1)));
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "queries/pins/distinct_texts.h"

namespace queries {

// Adds `text` to `set` unless it is empty (a single blank is not empty). A text given by
// value is moved in.
inline void InsertIfNotEmpty(const std::string& text, CDistinctTexts& set) {
  if (!text.empty()) set.Insert(text);
}
inline void InsertIfNotEmpty(std::string&& text, CDistinctTexts& set) {
  if (!text.empty()) set.Insert(std::move(text));
}

// Walks `begin` to `end` once, applying `getter` to each element (it may return a text by
// value or a reference valid for the step), and appends the distinct non-empty texts in
// ascending order after what `values` holds. Nothing is appended before the walk ends, so an
// exception from the walk or the getter leaves `values` unchanged; duplicates are removed only
// among the texts of this walk. The range is taken by value: handles that share a position
// with the caller's are advanced.
// The set is the calling thread's own (ThreadDistinctTexts) and keeps its memory from one walk
// to the next, so that a walk over many texts does not fetch fresh pages from the system each
// time; a getter must not start a walk of its own.
template <class Iterator, class Getter>
void CollectDistinct(Iterator begin, Iterator end, std::vector<std::string>* values,
                     Getter getter) {
  CDistinctTexts& set = ThreadDistinctTexts();
  try {
    for (; begin != end; ++begin) InsertIfNotEmpty(getter(*begin), set);
    set.AppendSortedTo(values);
  } catch (...) {
    set.Clear();
    throw;
  }
}

}  // namespace queries
