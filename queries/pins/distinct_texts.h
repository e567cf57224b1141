// The set of distinct texts that one collecting data source gathers during its walk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace queries {

// Gathers texts and gives each distinct one once, in the order of the standard less-than of
// texts (bytes as unsigned values): "A" "B" "a" "\xC3\xA9"; "A10" before "A2"; a prefix before
// its extensions; embedded zero bytes count like any other.
//
// Each text is held as a sort key. A text of at most seven bytes (pin numbers, banks) is one
// number: its bytes from the highest down and its length in the lowest byte. A longer text's
// key is its first sixteen bytes as two numbers and its length, and a text longer than that
// is kept whole beside the key. While most texts repeat, a look-up (one by one for the first
// few texts, then through a hash index) keeps each text once, so that a repeated text costs a
// look-up and no copy. Once most texts turn out distinct the index costs more than it saves:
// it is dropped, later texts are kept as they come, and duplicates go when the sorted texts
// are handed out.
class CDistinctTexts {
 public:
  CDistinctTexts();

  // Adds `text` (the empty text included) unless it is known to be held already.
  void Insert(const std::string& text);
  void Insert(std::string&& text);

  // Appends each distinct text, in ascending order, to the end of `values`, and empties the
  // set, which keeps its memory for the next texts. Nothing is appended when the set is empty;
  // when appending fails, `values` is as it was and the set is emptied.
  void AppendSortedTo(std::vector<std::string>* values);

  // Empties the set, keeping its memory.
  void Clear();

  // A text of more than seven bytes as sorting sees it: comparing keys compares numbers, and
  // reads the long texts only when their first sixteen bytes tie.
  struct CSortKey {
    std::uint64_t high;   // bytes 0 to 7 as a big-endian number
    std::uint64_t low;    // bytes 8 to 15, zeros past the end
    std::uint32_t size;   // of the text; UINT32_MAX for any longer one
    std::uint32_t index;  // of the whole text in `longTexts_`, for a text of more than 16 bytes
  };

 private:
  // Whether `held` is the key of the longer text `text`, whose key is `key`.
  bool Holds(const CSortKey& held, const CSortKey& key, const std::string& text) const;
  // Whether the key at `place` (see slots_) is that of `text`, whose key is `word` for a
  // short text, else `key`.
  bool HoldsAt(std::uint32_t place, std::uint64_t word, const CSortKey& key,
               const std::string& text) const;
  // The number of distinct texts held.
  std::size_t Count() const { return shortKeys_.size() + keys_.size(); }
  // Makes the hash index over the keys held.
  void IndexBuild();
  // Where the text is in the index (as HoldsAt takes it), or the empty slot where it belongs.
  std::size_t SlotFind(std::uint64_t word, const CSortKey& key, const std::string& text,
                       std::uint32_t tag) const;
  // Quadruples the index when `count` texts would fill more than half of it; true if it did.
  bool GrowFor(std::size_t count);
  // Whether the index is worth keeping, with `count` distinct texts among those seen.
  bool HashingPays(std::size_t count) const;
  // Whether `a` and `b` are keys of equal held texts.
  bool Same(const CSortKey& a, const CSortKey& b) const;
  template <class Text>
  void Add(Text&& text);
  // Sorts the keys and removes the repeats among them.
  void SortDistinct();

  std::vector<std::uint64_t> shortKeys_;  // of the texts of at most seven bytes
  std::vector<CSortKey> keys_;            // of the longer ones
  std::deque<std::string> longTexts_;     // stable: growing moves no text
  // The hash index, empty while there are few texts: 0 for a free slot, otherwise
  // tag << 32 | the key's place + 1, the place being its index in shortKeys_, or for a longer
  // text its index in keys_ with the top bit set.
  std::vector<std::uint64_t> slots_;
  std::vector<std::uint64_t> shortSortBuffer_;  // the radix sorts' second arrays
  std::vector<CSortKey> sortBuffer_;
  std::size_t mask_ = 0;
  std::size_t seen_ = 0;  // texts given to Insert
  bool hashing_ = true;
};

// The calling thread's one set for the walks of CollectDistinct, empty between walks; it holds
// the memory of the largest walk so far.
CDistinctTexts& ThreadDistinctTexts();

}  // namespace queries
