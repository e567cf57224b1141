// Case-insensitive search of a text in another.
#pragma once

#include <cstddef>
#include <string>

namespace util {

// Returns the position of the first occurrence of `needle` in `haystack`, comparing letters
// without regard to case (A-Z and a-z of the classic locale; other bytes exactly), or -1 when
// there is none. The empty needle is found at 0 of any haystack but the empty one, in which
// nothing is found. A zero-terminated text ends at its first zero character; a null pointer
// counts as the empty text.
//   FindNoCase("Hello world", "World") => 6     FindNoCase("Hello world", "xyz") => -1
std::ptrdiff_t FindNoCase(const std::string& haystack, const std::string& needle);
std::ptrdiff_t FindNoCase(const std::string& haystack, const char* needle);
std::ptrdiff_t FindNoCase(const char* haystack, const std::string& needle);
std::ptrdiff_t FindNoCase(const char* haystack, const char* needle);

}  // namespace util
