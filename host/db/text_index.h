// A hash index from texts to numbers, for the builder's look-ups by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "host/lib/large_page_allocator.h"

namespace db {

// Maps texts to numbers without an allocation per entry and without keeping the texts: each
// slot holds a number and its text's hash, and a look-up asks the caller for the text of a
// number whose hash matches (`textOf(number)`, a std::string_view). Eight bytes a slot at most
// half full keep the index small beside the texts it indexes; past 256 KiB of slots the index
// takes a whole large page at once.
class CTextIndex {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  // The number of `text`, or kNone.
  template <typename TextOf>
  std::uint32_t Find(std::string_view text, const TextOf& textOf) const {
    if (slots_.empty()) return kNone;
    return slots_[SlotFind(text, HashOf(text), textOf)].number;
  }
  // Maps `text` to `number` (not kNone) unless the index holds `text` already; returns the
  // number it holds then, else kNone. One hash and one probe for both.
  template <typename TextOf>
  std::uint32_t FindOrInsert(std::string_view text, std::uint32_t number, const TextOf& textOf) {
    if ((size_ + 1) * 2 > slots_.size()) Reserve(size_ + 1);
    const std::uint32_t hash = HashOf(text);
    CSlot& slot = slots_[SlotFind(text, hash, textOf)];
    if (slot.number != kNone) return slot.number;
    slot = {hash, number};
    ++size_;
    return kNone;
  }
  // Maps `text`, which must not be in the index yet, to `number` (not kNone).
  void Insert(std::string_view text, std::uint32_t number);
  // Makes room for `count` texts in all, so that inserting them does not grow the index.
  void Reserve(std::size_t count);

  // The hash of `text` that the slots hold: eight bytes at a time, mixed by multiplication.
  static std::uint32_t HashOf(std::string_view text) {
    constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
    const char* p = text.data();
    std::size_t left = text.size();
    std::uint64_t hash = left * kMix;
    for (; left >= 8; p += 8, left -= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      hash = (hash ^ word) * kMix;
      hash ^= hash >> 29;
    }
    if (left > 0) {
      std::uint64_t word = 0;
      for (std::size_t i = 0; i < left; ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
      }
      hash = (hash ^ word) * kMix;
    }
    hash ^= hash >> 32;
    hash *= kMix;
    return static_cast<std::uint32_t>(hash >> 32);
  }

 private:
  struct CSlot {
    std::uint32_t hash = 0;
    std::uint32_t number = kNone;  // kNone: a free slot
  };
  // The slot of `text` (hash `hash`), or the free slot where it would go. The index has slots.
  template <typename TextOf>
  std::size_t SlotFind(std::string_view text, std::uint32_t hash, const TextOf& textOf) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot].number != kNone; slot = (slot + 1) & mask) {
      if (slots_[slot].hash == hash && textOf(slots_[slot].number) == text) break;
    }
    return slot;
  }
  // The first free slot from the home slot of `hash`.
  std::size_t FreeSlotFind(std::uint32_t hash) const;

  // The largest slot array kept from the heap; a larger one grows to a large page at once.
  static constexpr std::size_t kSmallTableBytes = 256 * 1024;

  std::vector<CSlot, lib::CLargePageAllocator<CSlot>> slots_;
  std::size_t size_ = 0;
};

}  // namespace db
