// The set of distinct texts that one collecting data source gathers during its walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rmi {

// Keeps each text once, in the order first seen, with a hash index beside it; only the first
// copy of a text is stored. `AppendSortedTo` gives them in the order of the standard less-than
// of texts (bytes as unsigned values): "A" "B" "a" "\xC3\xA9"; "A10" before "A2"; a prefix
// before its extensions.
class CDistinctTexts {
 public:
  CDistinctTexts();

  // Adds `text` unless an equal text is already held. The empty text is an ordinary text here.
  void Insert(const std::string& text);
  void Insert(std::string&& text);

  // Moves every held text, in ascending order, to the end of `values`, and empties the set.
  // Nothing is appended when the set is empty.
  void AppendSortedTo(std::vector<std::string>* values);

 private:
  // Where `text` is, or the empty slot where it belongs; `tag` is its hash.
  std::size_t SlotFind(const std::string& text, std::uint32_t tag) const;
  // Doubles the index when `count` texts would fill more than half of it; true if it did.
  bool GrowFor(std::size_t count);
  template <class Text>
  void Add(Text&& text);

  std::vector<std::string> texts_;
  std::vector<std::uint64_t> slots_;  // 0: empty; otherwise tag << 32 | index into texts_ + 1
  std::size_t mask_;
};

}  // namespace rmi
