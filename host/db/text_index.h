// A hash index from texts to numbers, for the builder's look-ups by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

// Maps texts to numbers without an allocation per entry. The index views its texts and does
// not own them: each must stay in place, unchanged, while the index is used.
class CTextIndex {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The number of `text`, or kNone.
  std::uint32_t Find(std::string_view text) const;
  // Maps `text`, which must not be in the index yet, to `number` (not kNone).
  void Insert(std::string_view text, std::uint32_t number);
  // Makes room for `count` texts in all, so that inserting them does not grow the index.
  void Reserve(std::size_t count);

 private:
  struct CSlot {
    std::string_view text;
    std::uint32_t hash = 0;
    std::uint32_t number = kNone;  // kNone: a free slot
  };
  // The slot holding `text`, or the free slot where it belongs.
  std::size_t SlotFind(std::string_view text, std::uint32_t hash) const;

  std::vector<CSlot> slots_;
  std::size_t size_ = 0;
};

}  // namespace host
