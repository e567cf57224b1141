/*
 * Looks the text up by way of the index, which holds positions and asks `textOf` for the texts,
 * and appends to the deque only on a miss.
 */
#include "host/db/shared_text.h"

#include <cstdint>

namespace db {

const std::string& SharedText(std::deque<std::string>& texts, CTextIndex& index,
                              std::string_view text) {
  const auto textOf = [&](std::uint32_t i) -> std::string_view { return texts[i]; };
  const std::uint32_t found = index.Find(text, textOf);
  if (found != CTextIndex::kNone) return texts[found];
  const std::string& kept = texts.emplace_back(text);
  try {
    index.Insert(kept, static_cast<std::uint32_t>(texts.size() - 1));
  } catch (...) {
    // If Insert throws, the appended text would otherwise stay without an index entry.
    texts.pop_back();
    throw;
  }
  return kept;
}

}  // namespace db
