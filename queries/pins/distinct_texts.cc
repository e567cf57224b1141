#include "queries/pins/distinct_texts.h"

#include <algorithm>
#include <boost/endian/conversion.hpp>
#include <cstdint>
#include <cstring>
#include <utility>

namespace queries {
namespace {

using CSortKey = CDistinctTexts::CSortKey;

// Bytes of a text that one number holds with its length: texts up to this long are short.
constexpr std::size_t kShortBytes = 7;
// Bytes of a longer text that its key holds.
constexpr std::size_t kKeyBytes = 16;
// The place of a longer text's key in the index: its index in the keys of longer texts, with
// this bit set.
constexpr std::uint32_t kLongKey = 1u << 31;
// Up to this many distinct texts are looked up one by one; more get a hash index.
constexpr std::size_t kLinearLimit = 16;
constexpr std::size_t kInitialSlots = 64;
// The index is dropped once this many distinct texts make up more than three quarters of the
// texts seen.
constexpr std::size_t kHashingTrial = 4096;
// Runs shorter than this are sorted by comparison; longer ones by radix first.
constexpr std::size_t kRadixThreshold = 256;

// The tag of a number for the index: its bits mixed into 32.
std::uint32_t TagOf(std::uint64_t word) {
  std::uint64_t hash = word * 0x9E3779B97F4A7C15ull;
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::uint32_t>(hash >> 32);
}

std::uint32_t TagOf(const CSortKey& key) {
  return TagOf(key.high ^ key.low * 0xC2B2AE3D27D4EB4Full ^ key.size);
}

// The number of a short text: its bytes as a big-endian number, zeros past the end, with its
// length in the lowest byte, so that comparing numbers compares the texts, a prefix first.
std::uint64_t ShortKeyOf(const std::string& text) {
  unsigned char bytes[8] = {};
  std::memcpy(bytes, text.data(), text.size());
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return boost::endian::big_to_native(word) | text.size();
}

// The key of a longer text: its first sixteen bytes as big-endian numbers, zeros past the end,
// so that comparing numbers compares those bytes as unsigned values.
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

// Appends the text of a short text's number.
void AppendShortText(std::uint64_t word, std::vector<std::string>* values) {
  char bytes[8];
  const std::uint64_t big = boost::endian::native_to_big(word);
  std::memcpy(bytes, &big, 8);
  values->emplace_back(bytes, static_cast<std::size_t>(word & 0xff));
}

// Appends the text of a key of at most 16 bytes.
void AppendKeyText(const CSortKey& key, std::vector<std::string>* values) {
  char bytes[kKeyBytes];
  const std::uint64_t high = boost::endian::native_to_big(key.high);
  const std::uint64_t low = boost::endian::native_to_big(key.low);
  std::memcpy(bytes, &high, 8);
  std::memcpy(bytes + 8, &low, 8);
  values->emplace_back(bytes, key.size);
}

// Whether the short text of `word` sorts before the longer text of `key`: when its bytes tie
// with the first ones of the longer text, it is a prefix of it.
bool ShortBefore(std::uint64_t word, const CSortKey& key) {
  return (word & ~std::uint64_t{0xff}) <= key.high;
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

// Sorts `keys` stably by the number `digits` gives of each, one byte at a time from the
// lowest, skipping the bytes that every key shares. `buffer` holds at least as many keys.
template <class Key, class Digits>
void RadixSortBy(Key* keys, std::size_t count, Digits digits, Key* buffer) {
  std::size_t counts[8][256] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t w = digits(keys[i]);
    for (int b = 0; b < 8; ++b) ++counts[b][(w >> (8 * b)) & 0xff];
  }
  Key* from = keys;
  Key* to = buffer;
  for (int b = 0; b < 8; ++b) {
    std::size_t* bucket = counts[b];
    if (bucket[(digits(from[0]) >> (8 * b)) & 0xff] == count) continue;
    std::size_t offset = 0;
    for (int v = 0; v < 256; ++v) offset += std::exchange(bucket[v], offset);
    for (std::size_t i = 0; i < count; ++i) {
      to[bucket[(digits(from[i]) >> (8 * b)) & 0xff]++] = from[i];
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
  RadixSortBy(
      keys, count, [word](const CSortKey& key) { return key.*word; }, buffer);
  for (std::size_t i = 0; i < count;) {
    std::size_t j = i + 1;
    while (j < count && keys[j].*word == keys[i].*word) ++j;
    SortKeys(keys + i, j - i, level + 1, longTexts, buffer);
    i = j;
  }
}

// Sorts the numbers of short texts, and so the texts. Many are first split in place by their
// highest byte (the texts' first), so that each part is radix sorted through a buffer only as
// large as the largest part, in fewer fresh pages and in cache.
void SortShortKeys(std::vector<std::uint64_t>& words, std::vector<std::uint64_t>& buffer) {
  if (words.size() < kRadixThreshold) {
    std::sort(words.begin(), words.end());
    return;
  }
  const auto first = [](std::uint64_t word) { return static_cast<std::size_t>(word >> 56); };
  std::size_t starts[257] = {};  // of each part, by first byte, and the end
  for (const std::uint64_t word : words) ++starts[first(word) + 1];
  std::size_t largest = 0;
  for (std::size_t b = 0; b < 256; ++b) {
    largest = std::max(largest, starts[b + 1]);
    starts[b + 1] += starts[b];
  }
  // Each word is moved once, to the next free place of its part, taking the one there along.
  std::size_t next[256];
  std::copy(starts, starts + 256, next);
  for (std::size_t b = 0; b < 256; ++b) {
    while (next[b] < starts[b + 1]) {
      std::uint64_t word = words[next[b]];
      for (std::size_t to = first(word); to != b; to = first(word)) {
        std::swap(word, words[next[to]++]);
      }
      words[next[b]++] = word;
    }
  }
  if (largest >= kRadixThreshold && buffer.size() < largest) buffer.resize(largest);
  for (std::size_t b = 0; b < 256; ++b) {
    std::uint64_t* part = words.data() + starts[b];
    const std::size_t size = starts[b + 1] - starts[b];
    if (size < kRadixThreshold) {
      std::sort(part, part + size);
    } else {
      RadixSortBy(
          part, size, [](std::uint64_t word) { return word; }, buffer.data());
    }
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

bool CDistinctTexts::HoldsAt(std::uint32_t place, std::uint64_t word, const CSortKey& key,
                             const std::string& text) const {
  const bool isShort = text.size() <= kShortBytes;
  if (!(place & kLongKey)) return isShort && shortKeys_[place] == word;
  return !isShort && Holds(keys_[place & ~kLongKey], key, text);
}

std::size_t CDistinctTexts::SlotFind(std::uint64_t word, const CSortKey& key,
                                     const std::string& text, std::uint32_t tag) const {
  std::size_t slot = tag & mask_;
  while (const std::uint64_t entry = slots_[slot]) {
    if (static_cast<std::uint32_t>(entry >> 32) == tag &&
        HoldsAt(static_cast<std::uint32_t>(entry) - 1, word, key, text)) {
      return slot;
    }
    slot = (slot + 1) & mask_;
  }
  return slot;
}

void CDistinctTexts::IndexBuild() {
  slots_.assign(kInitialSlots, 0);
  mask_ = kInitialSlots - 1;
  const auto enter = [this](std::uint32_t tag, std::uint32_t place) {
    std::size_t slot = tag & mask_;
    while (slots_[slot]) slot = (slot + 1) & mask_;
    slots_[slot] = static_cast<std::uint64_t>(tag) << 32 | (place + 1);
  };
  for (std::uint32_t i = 0; i < shortKeys_.size(); ++i) enter(TagOf(shortKeys_[i]), i);
  for (std::uint32_t i = 0; i < keys_.size(); ++i) enter(TagOf(keys_[i]), kLongKey | i);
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
  const bool isShort = text.size() <= kShortBytes;
  const std::uint64_t word = isShort ? ShortKeyOf(text) : 0;
  CSortKey key = isShort ? CSortKey{} : KeyOf(text);
  std::size_t slot = 0;
  std::uint32_t tag = 0;
  if (hashing_ && slots_.empty()) {
    if (isShort) {
      if (std::find(shortKeys_.begin(), shortKeys_.end(), word) != shortKeys_.end()) return;
    } else {
      for (const CSortKey& held : keys_) {
        if (Holds(held, key, text)) return;
      }
    }
    if (Count() == kLinearLimit) IndexBuild();
  }
  const bool indexed = hashing_ && !slots_.empty();
  if (indexed) {
    tag = isShort ? TagOf(word) : TagOf(key);
    slot = SlotFind(word, key, text, tag);
    if (slots_[slot]) return;
    if (!HashingPays(Count() + 1)) {
      hashing_ = false;
      std::vector<std::uint64_t>().swap(slots_);
    } else if (GrowFor(Count() + 1)) {
      slot = SlotFind(word, key, text, tag);
    }
  }
  std::uint32_t place;
  if (isShort) {
    place = static_cast<std::uint32_t>(shortKeys_.size());
    shortKeys_.push_back(word);
  } else {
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
    place = kLongKey | static_cast<std::uint32_t>(keys_.size() - 1);
  }
  if (indexed && hashing_) slots_[slot] = static_cast<std::uint64_t>(tag) << 32 | (place + 1);
}

void CDistinctTexts::Insert(const std::string& text) { Add(text); }
void CDistinctTexts::Insert(std::string&& text) { Add(std::move(text)); }

void CDistinctTexts::SortDistinct() {
  SortShortKeys(shortKeys_, shortSortBuffer_);
  shortKeys_.erase(std::unique(shortKeys_.begin(), shortKeys_.end()), shortKeys_.end());
  if (keys_.size() >= kRadixThreshold && sortBuffer_.size() < keys_.size()) {
    sortBuffer_.resize(keys_.size());
  }
  SortKeys(keys_.data(), keys_.size(), 0, longTexts_, sortBuffer_.data());
  // Without the index, equal texts are neighbours now; only the first of them is kept.
  keys_.erase(std::unique(keys_.begin(), keys_.end(),
                          [this](const CSortKey& a, const CSortKey& b) { return Same(a, b); }),
              keys_.end());
}

void CDistinctTexts::AppendSortedTo(std::vector<std::string>* values) {
  const std::size_t before = values->size();
  try {
    SortDistinct();
    values->reserve(before + Count());
    // The two sorted runs merged: a short text and a longer one are never equal.
    std::size_t s = 0;
    for (const CSortKey& key : keys_) {
      for (; s < shortKeys_.size() && ShortBefore(shortKeys_[s], key); ++s) {
        AppendShortText(shortKeys_[s], values);
      }
      if (key.size <= kKeyBytes) {
        AppendKeyText(key, values);
      } else {
        values->push_back(std::move(longTexts_[key.index]));
      }
    }
    for (; s < shortKeys_.size(); ++s) AppendShortText(shortKeys_[s], values);
  } catch (...) {
    values->resize(before);
    Clear();
    throw;
  }
  Clear();
}

void CDistinctTexts::Clear() {
  shortKeys_.clear();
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
