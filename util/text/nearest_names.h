// Suggestions for a mistyped name: the known names a person most likely meant, compared
// without case first and then by edit distance over every candidate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace util {

// The number of single-byte insertions, deletions and substitutions that turn `a` into `b`.
std::size_t EditDistance(const std::string& a, const std::string& b);

// Known names indexed once for many suggestions. Each name's case-folded form is hashed, so
// that the names equal to a suggestion's text or one edit away from it are found by looking up
// the text and its one-edit variants (over the bytes the names use), whatever the number of
// names; only when there are none is a wider search made, over the folded forms grouped by
// length and sorted: it reads only the names whose length could be near enough, and names that
// share a beginning share its part of the distance table (a run of names whose beginning is
// already too far is skipped at once); that index is made on the first such search. Not for use
// from two threads at once.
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
  // The candidates equal to `folded` (distance 0), else those one edit away (1), else none;
  // `best` is set to the distance found.
  std::vector<std::size_t> WithinOneEdit(const std::string& folded, std::size_t* best) const;
  // The candidates at the smallest distance from `folded` that is at most `limit`.
  std::vector<std::size_t> Search(const std::string& folded, std::size_t limit) const;

  // Fills byLength_ on the first wider search: most suggestions never need it.
  void IndexByLength() const;

  std::vector<std::string> candidates_;
  static constexpr std::size_t kNoCandidate = static_cast<std::size_t>(-1);
  // The first candidate whose folded text is `folded`, else kNoCandidate.
  std::size_t FirstFolded(const std::string& folded) const;
  // The slot of slots_ that holds `folded` (of hash `hash`), else the empty slot where it goes.
  std::size_t SlotFor(const std::string& folded, std::size_t hash) const;

  std::vector<std::string> folded_;  // each candidate's case-folded text
  // An open-addressing hash table of the folded texts, 8 bytes a slot so that a large table
  // stays in cache: the high half of the text's hash over 1 + the first candidate folding to
  // it, 0 for an empty slot (a probe passes other texts by their hash, not by their text);
  // nextAlike_[i] is the next candidate folding as i does.
  std::vector<std::uint64_t> slots_;
  std::vector<std::size_t> nextAlike_;
  std::string alphabet_;     // every byte of the folded names, once
  std::size_t longest_ = 0;  // the longest folded name's length
  // [folded length], sorted by folded text; made by IndexByLength.
  mutable std::vector<std::vector<CEntry>> byLength_;
  mutable bool indexedByLength_ = false;
};

// CNameSuggester(candidates).Nearest(name, count), for a single suggestion.
std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates,
                                      std::size_t count);

// The names as alternatives in a sentence, for a suggestion ("did you mean ...?"):
//   {} => ""   {"a"} => "a"   {"a", "b"} => "a or b"   {"a", "b", "c"} => "a, b or c"
std::string AlternativesText(const std::vector<std::string>& names);

}  // namespace util
