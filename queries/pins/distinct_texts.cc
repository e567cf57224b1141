#include "queries/pins/distinct_texts.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

namespace rmi {
namespace {

constexpr std::size_t kInitialSlots = 64;

std::uint32_t TagOf(const std::string& text) {
  const std::uint64_t hash = std::hash<std::string_view>()(text);
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// The eight bytes of `text` from `offset` as a big-endian number, zeros past the end, so that
// comparing numbers compares those bytes as unsigned values.
std::uint64_t Word(const std::string& text, std::size_t offset) {
  unsigned char bytes[8] = {};
  if (offset < text.size()) std::memcpy(bytes, text.data() + offset, std::min<std::size_t>(8, text.size() - offset));
  std::uint64_t word = 0;
  for (unsigned char byte : bytes) word = word << 8 | byte;
  return word;
}

// A text's first sixteen bytes and its place: sorting these moves small records and compares
// numbers, reading a text only when the first sixteen bytes tie.
struct CSortKey {
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t index;
};

}  // namespace

CDistinctTexts::CDistinctTexts() : slots_(kInitialSlots), mask_(kInitialSlots - 1) {}

std::size_t CDistinctTexts::SlotFind(const std::string& text, std::uint32_t tag) const {
  std::size_t slot = tag & mask_;
  while (const std::uint64_t entry = slots_[slot]) {
    if (static_cast<std::uint32_t>(entry >> 32) == tag &&
        texts_[static_cast<std::uint32_t>(entry) - 1] == text) {
      return slot;
    }
    slot = (slot + 1) & mask_;
  }
  return slot;
}

bool CDistinctTexts::GrowFor(std::size_t count) {
  if (count * 2 <= slots_.size()) return false;
  std::vector<std::uint64_t> bigger(slots_.size() * 2);
  const std::size_t mask = bigger.size() - 1;
  for (const std::uint64_t entry : slots_) {
    if (!entry) continue;
    std::size_t slot = static_cast<std::uint32_t>(entry >> 32) & mask;
    while (bigger[slot]) slot = (slot + 1) & mask;
    bigger[slot] = entry;
  }
  slots_.swap(bigger);
  mask_ = mask;
  return true;
}

template <class Text>
void CDistinctTexts::Add(Text&& text) {
  const std::uint32_t tag = TagOf(text);
  std::size_t slot = SlotFind(text, tag);
  if (slots_[slot]) return;
  if (GrowFor(texts_.size() + 1)) slot = SlotFind(text, tag);
  texts_.push_back(std::forward<Text>(text));
  slots_[slot] = static_cast<std::uint64_t>(tag) << 32 | texts_.size();
}

void CDistinctTexts::Insert(const std::string& text) { Add(text); }
void CDistinctTexts::Insert(std::string&& text) { Add(std::move(text)); }

void CDistinctTexts::AppendSortedTo(std::vector<std::string>* values) {
  std::vector<CSortKey> keys;
  keys.reserve(texts_.size());
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    keys.push_back({Word(texts_[i], 0), Word(texts_[i], 8), static_cast<std::uint32_t>(i)});
  }
  std::sort(keys.begin(), keys.end(), [this](const CSortKey& a, const CSortKey& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    return texts_[a.index] < texts_[b.index];
  });
  values->reserve(values->size() + keys.size());
  for (const CSortKey& key : keys) values->push_back(std::move(texts_[key.index]));
  texts_.clear();
  std::fill(slots_.begin(), slots_.end(), 0);
}

}  // namespace rmi
