#include "host/db/text_index.h"

#include <functional>

namespace host {
namespace {

std::uint32_t HashOf(std::string_view text) {
  const std::uint64_t hash = std::hash<std::string_view>()(text);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace

std::size_t CTextIndex::SlotFind(std::string_view text, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = hash & mask;
  while (slots_[slot].number != kNone && (slots_[slot].hash != hash || slots_[slot].text != text)) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

std::uint32_t CTextIndex::Find(std::string_view text) const {
  if (slots_.empty()) return kNone;
  return slots_[SlotFind(text, HashOf(text))].number;
}

void CTextIndex::Reserve(std::size_t count) {
  std::size_t size = slots_.empty() ? 16 : slots_.size();
  while (count * 2 > size) size *= 2;
  if (size == slots_.size()) return;
  std::vector<CSlot> old(size);
  old.swap(slots_);
  for (const CSlot& slot : old) {
    if (slot.number != kNone) slots_[SlotFind(slot.text, slot.hash)] = slot;
  }
}

void CTextIndex::Insert(std::string_view text, std::uint32_t number) {
  if ((size_ + 1) * 2 > slots_.size()) Reserve(size_ + 1);
  const std::uint32_t hash = HashOf(text);
  slots_[SlotFind(text, hash)] = {text, hash, number};
  ++size_;
}

}  // namespace host
