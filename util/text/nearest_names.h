// Suggestions for a mistyped name: the known names a person most likely meant, compared
// without case first and then by edit distance over every candidate.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace util {

// The number of single-byte insertions, deletions and substitutions that turn `a` into `b`.
std::size_t EditDistance(const std::string& a, const std::string& b);

// Known names indexed once for many suggestions: each name's case-folded form, grouped by
// length and sorted, so that a suggestion reads only the names whose length could be near
// enough, and names that share a beginning share its part of the distance table (a run of
// names whose beginning is already too far is skipped at once).
class CNameSuggester {
 public:
  explicit CNameSuggester(const std::vector<std::string>& candidates);

  // Up to `count` of the candidates nearest to `name`: those equal to it ignoring case if any
  // (the exact spelling first), else those at the smallest edit distance between the
  // case-folded texts (a name one edit away is never outranked by one two edits away), ties in
  // the order of the candidates. Names further than half of `name`'s length (at least 2 edits)
  // are no typing slip and never suggested.
  std::vector<std::string> Nearest(const std::string& name, std::size_t count) const;

 private:
  struct CEntry {
    std::string folded;
    std::size_t index;  // in candidates_
  };
  std::vector<std::string> candidates_;
  std::vector<std::vector<CEntry>> byLength_;  // [folded length], sorted by folded text
};

// CNameSuggester(candidates).Nearest(name, count), for a single suggestion.
std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates,
                                      std::size_t count);

// The names as alternatives in a sentence, for a suggestion ("did you mean ...?"):
//   {} => ""   {"a"} => "a"   {"a", "b"} => "a or b"   {"a", "b", "c"} => "a, b or c"
std::string AlternativesText(const std::vector<std::string>& names);

}  // namespace util
