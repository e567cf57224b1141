#include "queries/pins/distinct_texts.h"

#include <algorithm>
#include <boost/endian/conversion.hpp>
#include <cstdint>
#include <cstring>
#include <utility>

namespace queries {
namespace {

using CSortKey = CDistinctTexts::CSortKey;

// Bytes of a text that its key holds.
constexpr std::size_t kKeyBytes = 16;
// Up to this many distinct texts are looked up one by one; more get a hash index.
constexpr std::size_t kLinearLimit = 16;
constexpr std::size_t kInitialSlots = 64;
// The index is dropped once this many distinct texts make up more than three quarters of the
// texts seen.
constexpr std::size_t kHashingTrial = 4096;
// Runs shorter than this are sorted by comparison; longer ones by radix first.
constexpr std::size_t kRadixThreshold = 256;

// The hash of a key, for the index.
std::uint32_t TagOf(const CSortKey& key) {
  std::uint64_t hash =
      key.high * 0x9E3779B97F4A7C15ull ^ key.low * 0xC2B2AE3D27D4EB4Full ^ key.size;
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::uint32_t>(hash >> 32);
}

// The key of `text`: its first sixteen bytes as big-endian numbers, zeros past the end, so
// that comparing numbers compares those bytes as unsigned values.
CSortKey KeyOf(const std::string& text) {
  unsigned char bytes[kKeyBytes] = {};
  std::memcpy(bytes, text.data(), std::min(text.size(), kKeyBytes));
  std::uint64_t high, low;
  std::memcpy(&high, bytes, 8);
  std::memcpy(&low, bytes + 8, 8);
  // A size past 32 bits is held as the largest one: such a text is long, and long texts are
  // compared whole.
  const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(text.size(), UINT32_MAX));
  return {boost::endian::big_to_native(high), boost::endian::big_to_native(low), size, 0};
}

// The text of a key of at most 16 bytes.
std::string ShortText(const CSortKey& key) {
  char bytes[kKeyBytes];
  const std::uint64_t high = boost::endian::native_to_big(key.high);
  const std::uint64_t low = boost::endian::native_to_big(key.low);
  std::memcpy(bytes, &high, 8);
  std::memcpy(bytes + 8, &low, 8);
  return std::string(bytes, key.size);
}

// Whether the text of `a` sorts before that of `b`.
bool Less(const CSortKey& a, const CSortKey& b, const std::deque<std::string>& longTexts) {
  if (a.high != b.high) return a.high < b.high;
  if (a.low != b.low) return a.low < b.low;
  // The first sixteen bytes tie (zeros past the end): a text of at most sixteen bytes is then a
  // prefix of the other one.
  if (a.size <= kKeyBytes || b.size <= kKeyBytes) return a.size < b.size;
  return longTexts[a.index] < longTexts[b.index];
}

// Sorts `keys` stably by the number `word`, one byte at a time from the lowest, skipping the
// bytes that every key shares. `buffer` holds at least as many keys.
void RadixSortBy(CSortKey* keys, std::size_t count, std::uint64_t CSortKey::*word,
                 CSortKey* buffer) {
  std::size_t counts[8][256] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t w = keys[i].*word;
    for (int b = 0; b < 8; ++b) ++counts[b][(w >> (8 * b)) & 0xff];
  }
  CSortKey* from = keys;
  CSortKey* to = buffer;
  for (int b = 0; b < 8; ++b) {
    std::size_t* bucket = counts[b];
    if (bucket[(from[0].*word >> (8 * b)) & 0xff] == count) continue;
    std::size_t offset = 0;
    for (int v = 0; v < 256; ++v) offset += std::exchange(bucket[v], offset);
    for (std::size_t i = 0; i < count; ++i) {
      to[bucket[(from[i].*word >> (8 * b)) & 0xff]++] = from[i];
    }
    std::swap(from, to);
  }
  if (from != keys) std::copy(from, from + count, keys);
}

// Sorts keys[0, count) into the texts' order. `level` says what is known to tie so far:
// 0 nothing, 1 the high word, 2 both words.
void SortKeys(CSortKey* keys, std::size_t count, int level,
              const std::deque<std::string>& longTexts, CSortKey* buffer) {
  if (count < 2) return;
  if (level == 2 || count < kRadixThreshold) {
    std::sort(keys, keys + count,
              [&longTexts](const CSortKey& a, const CSortKey& b) { return Less(a, b, longTexts); });
    return;
  }
  const auto word = level == 0 ? &CSortKey::high : &CSortKey::low;
  RadixSortBy(keys, count, word, buffer);
  for (std::size_t i = 0; i < count;) {
    std::size_t j = i + 1;
    while (j < count && keys[j].*word == keys[i].*word) ++j;
    SortKeys(keys + i, j - i, level + 1, longTexts, buffer);
    i = j;
  }
}

}  // namespace

CDistinctTexts::CDistinctTexts() = default;

bool CDistinctTexts::Same(const CSortKey& a, const CSortKey& b) const {
  return a.high == b.high && a.low == b.low && a.size == b.size &&
         (a.size <= kKeyBytes || longTexts_[a.index] == longTexts_[b.index]);
}

bool CDistinctTexts::Holds(const CSortKey& held, const CSortKey& key,
                           const std::string& text) const {
  return held.high == key.high && held.low == key.low && held.size == key.size &&
         (key.size <= kKeyBytes || longTexts_[held.index] == text);
}

std::size_t CDistinctTexts::SlotFind(const CSortKey& key, const std::string& text,
                                     std::uint32_t tag) const {
  std::size_t slot = tag & mask_;
  while (const std::uint64_t entry = slots_[slot]) {
    if (static_cast<std::uint32_t>(entry >> 32) == tag &&
        Holds(keys_[static_cast<std::uint32_t>(entry) - 1], key, text)) {
      return slot;
    }
    slot = (slot + 1) & mask_;
  }
  return slot;
}

void CDistinctTexts::IndexBuild() {
  slots_.assign(kInitialSlots, 0);
  mask_ = kInitialSlots - 1;
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const std::uint32_t tag = TagOf(keys_[i]);
    std::size_t slot = tag & mask_;
    while (slots_[slot]) slot = (slot + 1) & mask_;
    slots_[slot] = static_cast<std::uint64_t>(tag) << 32 | (i + 1);
  }
}

bool CDistinctTexts::GrowFor(std::size_t count) {
  if (count * 2 <= slots_.size()) return false;
  std::vector<std::uint64_t> bigger(slots_.size() * 4);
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

bool CDistinctTexts::HashingPays(std::size_t count) const {
  return count < kHashingTrial || count * 4 <= seen_ * 3;
}

template <class Text>
void CDistinctTexts::Add(Text&& text) {
  ++seen_;
  CSortKey key = KeyOf(text);
  std::size_t slot = 0;
  std::uint32_t tag = 0;
  if (hashing_ && slots_.empty()) {
    for (const CSortKey& held : keys_) {
      if (Holds(held, key, text)) return;
    }
    if (keys_.size() == kLinearLimit) IndexBuild();
  }
  const bool indexed = hashing_ && !slots_.empty();
  if (indexed) {
    tag = TagOf(key);
    slot = SlotFind(key, text, tag);
    if (slots_[slot]) return;
    if (!HashingPays(keys_.size() + 1)) {
      hashing_ = false;
      std::vector<std::uint64_t>().swap(slots_);
    } else if (GrowFor(keys_.size() + 1)) {
      slot = SlotFind(key, text, tag);
    }
  }
  if (key.size > kKeyBytes) {
    key.index = static_cast<std::uint32_t>(longTexts_.size());
    longTexts_.push_back(std::forward<Text>(text));
  }
  try {
    keys_.push_back(key);
  } catch (...) {
    if (key.size > kKeyBytes) longTexts_.pop_back();
    throw;
  }
  if (indexed && hashing_) slots_[slot] = static_cast<std::uint64_t>(tag) << 32 | keys_.size();
}

void CDistinctTexts::Insert(const std::string& text) { Add(text); }
void CDistinctTexts::Insert(std::string&& text) { Add(std::move(text)); }

void CDistinctTexts::AppendSortedTo(std::vector<std::string>* values) {
  const std::size_t before = values->size();
  try {
    if (keys_.size() >= kRadixThreshold && sortBuffer_.size() < keys_.size()) {
      sortBuffer_.resize(keys_.size());
    }
    SortKeys(keys_.data(), keys_.size(), 0, longTexts_, sortBuffer_.data());
    // Without the index, equal texts are neighbours now; only the first of them is handed out.
    std::size_t distinct = 0;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      if (i == 0 || !Same(keys_[i - 1], keys_[i])) keys_[distinct++] = keys_[i];
    }
    values->reserve(before + distinct);
    for (std::size_t i = 0; i < distinct; ++i) {
      const CSortKey& key = keys_[i];
      values->push_back(key.size <= kKeyBytes ? ShortText(key) : std::move(longTexts_[key.index]));
    }
  } catch (...) {
    values->resize(before);
    Clear();
    throw;
  }
  Clear();
}

void CDistinctTexts::Clear() {
  keys_.clear();
  longTexts_.clear();
  slots_.clear();
  mask_ = 0;
  seen_ = 0;
  hashing_ = true;
}

CDistinctTexts& ThreadDistinctTexts() {
  thread_local CDistinctTexts set;
  return set;
}

}  // namespace queries
