// Suggestions for a mistyped name: the nearest known names by edit distance.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace util {

// The number of single-byte insertions, deletions and substitutions that turn `a` into `b`.
std::size_t EditDistance(const std::string& a, const std::string& b);

// Up to `count` names of `candidates` nearest to `name`, nearest first (ties in the order of
// `candidates`), leaving out those so far that they would not be a typing slip: more edits
// than half of `name`'s length, with at least 2 allowed.
std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates,
                                      std::size_t count);

// The names as alternatives in a sentence, for a suggestion ("did you mean ...?"):
//   {} => ""   {"a"} => "a"   {"a", "b"} => "a or b"   {"a", "b", "c"} => "a, b or c"
std::string AlternativesText(const std::vector<std::string>& names);

}  // namespace util
