// A hash index from texts to numbers, for the builder's look-ups by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace db {

// Maps texts to numbers without an allocation per entry and without keeping the texts: each
// slot holds a number and its text's hash, and a look-up asks the caller for the text of a
// number whose hash matches (`textOf(number)`, a std::string_view). Eight bytes a slot at most
// half full keep the index small beside the texts it indexes.
class CTextIndex {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The number of `text`, or kNone.
  template <typename TextOf>
  std::uint32_t Find(std::string_view text, const TextOf& textOf) const {
    if (slots_.empty()) return kNone;
    const std::uint32_t hash = HashOf(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask; slots_[slot].number != kNone; slot = (slot + 1) & mask) {
      if (slots_[slot].hash == hash && textOf(slots_[slot].number) == text) {
        return slots_[slot].number;
      }
    }
    return kNone;
  }
  // Maps `text`, which must not be in the index yet, to `number` (not kNone).
  void Insert(std::string_view text, std::uint32_t number);
  // Makes room for `count` texts in all, so that inserting them does not grow the index.
  void Reserve(std::size_t count);

 private:
  struct CSlot {
    std::uint32_t hash = 0;
    std::uint32_t number = kNone;  // kNone: a free slot
  };
  static std::uint32_t HashOf(std::string_view text);
  // The first free slot from the home slot of `hash`.
  std::size_t FreeSlotFind(std::uint32_t hash) const;

  std::vector<CSlot> slots_;
  std::size_t size_ = 0;
};

}  // namespace db
