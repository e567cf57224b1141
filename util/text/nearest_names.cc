#include "util/text/nearest_names.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "util/text/string_edit.h"

namespace util {
namespace {

// The edit distance of `a` and `b` if it is at most `bound`, else a number above `bound`: the
// table is left as soon as a whole row exceeds the bound. `row` is the caller's, reused.
std::size_t BoundedEditDistance(const std::string& a, const std::string& b, std::size_t bound,
                                std::vector<std::size_t>& row) {
  row.resize(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t rowMinimum = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
      rowMinimum = std::min(rowMinimum, row[j]);
    }
    if (rowMinimum > bound) return bound + 1;
  }
  return row[b.size()];
}

}  // namespace

std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row;
  return BoundedEditDistance(a, b, std::max(a.size(), b.size()), row);
}

namespace {

// A slot of the folded texts' table: the hash's high half and 1 + the candidate's index.
std::uint64_t SlotOf(std::size_t hash, std::size_t index) {
  return (static_cast<std::uint64_t>(hash) >> 32 << 32) | (index + 1);
}

bool SameHash(std::uint64_t slot, std::size_t hash) {
  return (slot >> 32) == (static_cast<std::uint64_t>(hash) >> 32);
}

std::size_t IndexOf(std::uint64_t slot) { return static_cast<std::uint32_t>(slot) - 1; }

}  // namespace

CNameSuggester::CNameSuggester(const std::vector<std::string>& candidates)
    : candidates_(candidates) {
  if (candidates_.size() >= UINT32_MAX) throw std::length_error("too many names to suggest from");
  bool used[256] = {};
  std::size_t slots = 16;
  while (slots < 2 * candidates_.size()) slots *= 2;
  slots_.assign(slots, 0);
  folded_.reserve(candidates_.size());
  nextAlike_.assign(candidates_.size(), kNoCandidate);
  std::vector<std::size_t> lastAlike(candidates_.size(), kNoCandidate);  // of each first one
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    folded_.push_back(ToLowerCase(candidates_[i]));
    const std::string& folded = folded_.back();
    for (const char byte : folded) used[static_cast<unsigned char>(byte)] = true;
    longest_ = std::max(longest_, folded.size());
    const std::size_t hash = std::hash<std::string_view>{}(folded);
    const std::size_t slot = SlotFor(folded, hash);
    if (slots_[slot] == 0) {
      slots_[slot] = SlotOf(hash, i);
    } else {
      const std::size_t first = IndexOf(slots_[slot]);
      nextAlike_[lastAlike[first] == kNoCandidate ? first : lastAlike[first]] = i;
      lastAlike[first] = i;
    }
  }
  for (int byte = 0; byte < 256; ++byte) {
    if (used[byte]) alphabet_.push_back(static_cast<char>(byte));
  }
}

std::size_t CNameSuggester::FirstFolded(const std::string& folded) const {
  const std::size_t slot = SlotFor(folded, std::hash<std::string_view>{}(folded));
  return slots_[slot] == 0 ? kNoCandidate : IndexOf(slots_[slot]);
}

std::size_t CNameSuggester::SlotFor(const std::string& folded, std::size_t hash) const {
  std::size_t slot = hash & (slots_.size() - 1);
  while (slots_[slot] != 0 &&
         !(SameHash(slots_[slot], hash) && folded_[IndexOf(slots_[slot])] == folded)) {
    slot = (slot + 1) & (slots_.size() - 1);
  }
  return slot;
}

void CNameSuggester::IndexByLength() const {
  if (indexedByLength_) return;
  indexedByLength_ = true;
  byLength_.resize(candidates_.empty() ? 0 : longest_ + 1);
  for (std::size_t i = 0; i < candidates_.size(); ++i)
    byLength_[folded_[i].size()].push_back({folded_[i], i});
  // Sorted, so that names with a common beginning are neighbours and share its rows of the
  // distance table.
  for (std::vector<CEntry>& names : byLength_) {
    std::sort(names.begin(), names.end(), [](const CEntry& a, const CEntry& b) {
      return a.folded != b.folded ? a.folded < b.folded : a.index < b.index;
    });
  }
}

std::vector<std::size_t> CNameSuggester::WithinOneEdit(const std::string& folded,
                                                       std::size_t* best) const {
  std::vector<std::size_t> found;
  *best = 1;
  // No name is that long: none is one edit away (and no variant is made of a very long text).
  if (candidates_.empty() || folded.size() > longest_ + 1) return found;
  const auto take = [&](const std::string& text) {
    for (std::size_t index = FirstFolded(text); index != kNoCandidate; index = nextAlike_[index])
      found.push_back(index);
  };
  take(folded);
  *best = 0;
  if (!found.empty()) return found;
  *best = 1;
  std::string variant;
  for (std::size_t i = 0; i <= folded.size(); ++i) {
    if (i < folded.size()) {  // the byte at i left out
      variant = folded;
      variant.erase(i, 1);
      take(variant);
    }
    for (const char byte : alphabet_) {
      if (i < folded.size() && byte != folded[i]) {  // the byte at i replaced
        variant = folded;
        variant[i] = byte;
        take(variant);
      }
      variant = folded;  // a byte put before i
      variant.insert(i, 1, byte);
      take(variant);
    }
  }
  // A name is reached once by each edit that makes it: keep it once.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::vector<std::string> CNameSuggester::Nearest(const std::string& name,
                                                 std::size_t count) const {
  const std::string folded = ToLowerCase(name);
  std::size_t best = 0;
  std::vector<std::size_t> nearest = WithinOneEdit(folded, &best);
  if (nearest.empty()) nearest = Search(folded, std::max<std::size_t>(2, name.size() / 2));
  std::sort(nearest.begin(), nearest.end());
  // Among names equal ignoring case, the one spelt exactly comes first.
  std::stable_partition(nearest.begin(), nearest.end(),
                        [&](std::size_t i) { return candidates_[i] == name; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < nearest.size() && i < count; ++i) names.push_back(candidates_[nearest[i]]);
  return names;
}

std::vector<std::size_t> CNameSuggester::Search(const std::string& folded,
                                                std::size_t limit) const {
  IndexByLength();
  // The best distance so far and the candidates at it.
  std::size_t best = limit;
  std::vector<std::size_t> nearest;
  if (byLength_.empty()) return {};
  const std::size_t shortest = folded.size() > limit ? folded.size() - limit : 0;
  const std::size_t longest = std::min(folded.size() + limit, byLength_.size() - 1);
  // The distance table of `folded` against a candidate's beginning: rows[i] for its first i
  // characters, kept while the next candidate begins the same way.
  std::vector<std::vector<std::size_t>> rows(longest + 1,
                                             std::vector<std::size_t>(folded.size() + 1));
  for (std::size_t j = 0; j <= folded.size(); ++j) rows[0][j] = j;
  for (std::size_t length = shortest; length <= longest; ++length) {
    // The difference of the lengths is a lower bound of the distance.
    const std::size_t gap = length > folded.size() ? length - folded.size() : folded.size() - length;
    if (gap > best) continue;
    const std::vector<CEntry>& names = byLength_[length];
    const std::string* previous = nullptr;
    std::size_t valid = 0;  // rows[1..valid] hold the beginning of *previous
    for (std::size_t k = 0; k < names.size();) {
      const std::string& text = names[k].folded;
      std::size_t i = 0;
      while (previous && i < valid && (*previous)[i] == text[i]) ++i;
      std::size_t cut = 0;  // a beginning no name may have: its row is past the bound
      for (++i; i <= length; ++i) {
        std::vector<std::size_t>& row = rows[i];
        const std::vector<std::size_t>& above = rows[i - 1];
        row[0] = i;
        std::size_t minimum = i;
        for (std::size_t j = 1; j <= folded.size(); ++j) {
          std::size_t cell = above[j - 1] + (text[i - 1] == folded[j - 1] ? 0 : 1);
          cell = std::min(cell, above[j] + 1);
          cell = std::min(cell, row[j - 1] + 1);
          row[j] = cell;
          minimum = std::min(minimum, cell);
        }
        if (minimum > best) {
          cut = i;
          break;
        }
      }
      previous = &text;
      if (cut > 0) {
        valid = cut;
        // Every name that begins so is past the bound too; they stand together, sorted.
        k = static_cast<std::size_t>(
            std::partition_point(names.begin() + static_cast<std::ptrdiff_t>(k), names.end(),
                                 [&](const CEntry& entry) {
                                   return entry.folded.compare(0, cut, text, 0, cut) == 0;
                                 }) -
            names.begin());
        continue;
      }
      valid = length;
      const std::size_t distance = rows[length][folded.size()];
      if (distance <= best) {
        if (distance < best) {
          best = distance;
          nearest.clear();
        }
        nearest.push_back(names[k].index);
      }
      ++k;
    }
  }
  return nearest;
}

std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates,
                                      std::size_t count) {
  return CNameSuggester(candidates).Nearest(name, count);
}

std::string AlternativesText(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  }
  return text;
}

}  // namespace util
