/*
 * Finds one text in another by trying the start positions from left to right and folding ASCII
 * letters as it compares. The four public overloads turn their arguments into pointer-and-length
 * views through Chars, and Find does the searching for them. The views own no memory and are used
 * only during the call.
 */
#include "util/text/string_search.h"

#include <cstring>

namespace util {
namespace {

// A text to search: its characters and their count.
struct CChars {
  const char* data;
  std::size_t size;
};

CChars Chars(const std::string& text) { return {text.data(), text.size()}; }

CChars Chars(const char* text) {
  return text == nullptr ? CChars{"", 0} : CChars{text, std::strlen(text)};
}

// Written out rather than using std::tolower, so the result does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::ptrdiff_t Find(CChars haystack, CChars needle) {
  // This must come before the subtraction below, which is unsigned and would wrap for a needle
  // longer than the haystack.
  if (haystack.size == 0 || needle.size > haystack.size) {
    return -1;
  }
  // For "Hello world" and "World" this is 11 - 5 = 6, the last start at which the needle still
  // fits.
  const std::size_t last = haystack.size - needle.size;
  for (std::size_t start = 0; start <= last; ++start) {
    std::size_t k = 0;
    while (k < needle.size && Lower(haystack.data[start + k]) == Lower(needle.data[k])) {
      ++k;
    }
    if (k == needle.size) {
      return static_cast<std::ptrdiff_t>(start);
    }
  }
  return -1;
}

}  // namespace

std::ptrdiff_t FindNoCase(const std::string& haystack, const std::string& needle) {
  return Find(Chars(haystack), Chars(needle));
}

std::ptrdiff_t FindNoCase(const std::string& haystack, const char* needle) {
  return Find(Chars(haystack), Chars(needle));
}

std::ptrdiff_t FindNoCase(const char* haystack, const std::string& needle) {
  return Find(Chars(haystack), Chars(needle));
}

std::ptrdiff_t FindNoCase(const char* haystack, const char* needle) {
  return Find(Chars(haystack), Chars(needle));
}

}  // namespace util
