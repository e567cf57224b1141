#include "host/db/text_index.h"

namespace db {

std::size_t CTextIndex::FreeSlotFind(std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  while (slots_[slot].number != kNone) slot = (slot + 1) & mask;
  return slot;
}

void CTextIndex::Reserve(std::size_t count) {
  std::size_t size = slots_.empty() ? 16 : slots_.size();
  while (count * 2 > size) size *= 2;
  // Past a few small pages' worth, the slots take a large page at once (one fault, where the
  // steps in between would each fault in their small pages and move every slot again).
  constexpr std::size_t kLargeSlots = lib::kLargePageSize / sizeof(CSlot);
  if (size * sizeof(CSlot) > kSmallTableBytes && size < kLargeSlots) size = kLargeSlots;
  if (size == slots_.size()) return;
  decltype(slots_) old(size);
  old.swap(slots_);
  for (const CSlot& slot : old) {
    if (slot.number != kNone) slots_[FreeSlotFind(slot.hash)] = slot;
  }
}

void CTextIndex::Insert(std::string_view text, std::uint32_t number) {
  if ((size_ + 1) * 2 > slots_.size()) Reserve(size_ + 1);
  const std::uint32_t hash = HashOf(text);
  slots_[FreeSlotFind(hash)] = {hash, number};
  ++size_;
}

}  // namespace db
