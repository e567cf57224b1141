/*
 * Cuts texts at separators in several ways that share no state. Split walks a zero-terminated text
 * with strchr, while SplitAny walks by index and so also passes over zero characters. SplitToSet
 * is built on Split and takes on its rules for empty pieces and zeros. SplitList leaves the work
 * to Boost's tokenizer, and the last two functions make a single cut or a single step.
 */
#include "util/text/string_split.h"

#include <boost/tokenizer.hpp>
#include <cstring>

namespace util {

std::size_t Split(std::vector<std::string>& list, const std::string& text, char separator) {
  if (text.empty()) {
    return list.size();
  }
  const char* piece = text.c_str();
  while (true) {
    const char* end = std::strchr(piece, separator);
    // Asked for '\0', strchr finds the terminator instead of returning null, so without the second
    // test the walk would run on past the end of the text.
    if (end == nullptr || separator == '\0') {
      list.emplace_back(piece);
      return list.size();
    }
    list.emplace_back(piece, end);
    // After a separator at the end, `piece` points at the terminator, and the next round appends
    // the empty last piece.
    piece = end + 1;
  }
}

std::size_t SplitAny(std::vector<std::string>& list, const std::string& text,
                     const std::string& separators, bool skipEmpty) {
  if (text.empty()) {
    return list.size();
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t found = text.find_first_of(separators, start);
    const std::size_t end = found == std::string::npos ? text.size() : found;
    // "a,,b," when skipping: the piece at 2 is empty and ends at a separator, so it is dropped;
    // the piece at 5 is empty too, but no separator follows, so it is kept.
    if (!(skipEmpty && end == start && found != std::string::npos)) {
      list.push_back(text.substr(start, end - start));
    }
    if (found == std::string::npos) {
      return list.size();
    }
    // This may equal text.size(), which find_first_of and substr both accept.
    start = found + 1;
  }
}

std::size_t SplitToSet(std::set<std::string>& set, const std::string& text, char separator) {
  std::vector<std::string> pieces;
  Split(pieces, text, separator);
  set.insert(pieces.begin(), pieces.end());
  return set.size();
}

std::vector<std::string> SplitList(const std::string& text) {
  const boost::char_separator<char> semicolons(";", "", boost::drop_empty_tokens);
  const boost::tokenizer<boost::char_separator<char>> pieces(text, semicolons);
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

int SplitAtFirst(const std::string& text, char delimiter, std::string& head, std::string& tail) {
  // Both are cleared before `text` is read, so `text` must not be the same object as either.
  head.clear();
  tail.clear();
  if (text.empty()) {
    return 0;
  }
  const std::size_t at = text.find(delimiter);
  if (at == std::string::npos) {
    head = text;
  } else {
    head = text.substr(0, at);
    tail = text.substr(at + 1);
  }
  // The count does not tell whether the delimiter occurred: "x" and "x=" both give 1.
  return (head.empty() ? 0 : 1) + (tail.empty() ? 0 : 1);
}

bool SkipPastComma(const char*& position, int& remaining) {
  if (remaining <= 0) {
    return false;
  }
  // memchr needs no terminator, but its count is unsigned: a negative `remaining` would become
  // huge, hence the early return above.
  const void* comma = std::memchr(position, ',', static_cast<std::size_t>(remaining));
  if (comma == nullptr) {
    return false;
  }
  const int passed = static_cast<int>(static_cast<const char*>(comma) - position) + 1;
  position += passed;
  remaining -= passed;
  return true;
}

}  // namespace util
