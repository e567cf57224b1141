// The operating-system calls of the text and file utilities, behind one internal header.
//
// Everything in util/text that asks the platform for something goes through these functions;
// platform_linux.cc implements them with POSIX and glibc calls. Callers outside util/text must
// not use this header. Each block is owned by the concept that needs it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace util::platform {

// --- Case-insensitive comparison (compare_no_case.h) ---

// Compares two zero-terminated texts after mapping each character to lower case in the
// current locale; negative, 0 or positive.
int CompareNoCase(const char* a, const char* b);

// The same for wide texts.
int CompareNoCase(const wchar_t* a, const wchar_t* b);

// --- Indexed name order (indexed_name_order.h) ---

// Compares at most `count` characters of two zero-terminated texts after mapping each to lower
// case in the current locale; negative, 0 or positive.
int CompareNoCasePrefix(const char* a, const char* b, std::size_t count);

}  // namespace util::platform
