// Linux implementation of util/text/platform.h: the only file of util/text that calls POSIX or
// glibc services directly. Each block keeps the result forms that the callers rely on.
#include "util/text/platform.h"

#include <strings.h>
#include <wchar.h>

namespace util::platform {

// --- Case-insensitive comparison ---

int CompareNoCase(const char* a, const char* b) { return strcasecmp(a, b); }

int CompareNoCase(const wchar_t* a, const wchar_t* b) { return wcscasecmp(a, b); }

// --- Indexed name order ---

int CompareNoCasePrefix(const char* a, const char* b, std::size_t count) {
  return strncasecmp(a, b, count);
}

}  // namespace util::platform
