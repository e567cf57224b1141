/*
 * Cuts a text once at a delimiter, or moves a position and its count past the next comma; the two
 * functions are independent of each other.
 */
#include "util/text/text_split.h"

#include <cstring>

namespace util {

int SplitAtFirst(const std::string& text, char delimiter, std::string& head, std::string& tail) {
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
    // For "x=" the start equals the size, which substr accepts, giving an empty tail.
    tail = text.substr(at + 1);
  }
  return (head.empty() ? 0 : 1) + (tail.empty() ? 0 : 1);
}

bool SkipPastComma(const char*& position, int& remaining) {
  if (remaining <= 0) {
    return false;
  }
  const void* comma = std::memchr(position, ',', static_cast<std::size_t>(remaining));
  if (comma == nullptr) {
    return false;
  }
  // The 1 counts the comma itself: in "ab,cd,e" it lies at offset 2, so 3 characters are passed
  // and 7 remaining become 4.
  const int passed = static_cast<int>(static_cast<const char*>(comma) - position) + 1;
  position += passed;
  remaining -= passed;
  return true;
}

}  // namespace util
