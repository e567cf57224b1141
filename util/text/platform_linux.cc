// Linux implementation of util/text/internal/platform.h: the only file of util/text that calls
// glibc services directly. Each block keeps the result forms that the callers rely on.
#include <strings.h>
#include <wchar.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "util/text/internal/platform.h"

namespace util::text_platform {

// --- Case-insensitive comparison ---

int CompareNoCase(const char* a, const char* b) { return strcasecmp(a, b); }

int CompareNoCase(const wchar_t* a, const wchar_t* b) { return wcscasecmp(a, b); }

// --- Fixed-point digits ---

void FixedDigits(double value, int decimals, std::string& digits, int& point, bool& negative) {
  // glibc's fcvt_r stops at 17 decimals; printf's conversion, which it wraps, gives them all.
  negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  std::string text(
      static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", decimals, magnitude)) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      std::snprintf(text.data(), text.size(), "%.*f", decimals, magnitude)));
  // Integer digits, then the locale's decimal point, then the fraction digits.
  std::size_t integerEnd = 0;
  while (integerEnd < text.size() && std::isdigit(static_cast<unsigned char>(text[integerEnd]))) {
    ++integerEnd;
  }
  std::size_t fractionStart = integerEnd;
  while (fractionStart < text.size() &&
         !std::isdigit(static_cast<unsigned char>(text[fractionStart]))) {
    ++fractionStart;
  }
  digits = text.substr(0, integerEnd) + text.substr(fractionStart);
  point = static_cast<int>(integerEnd);
  const std::size_t leadingZeros = std::min(digits.find_first_not_of('0'), digits.size());
  if (leadingZeros > 0) {
    digits.erase(0, leadingZeros);
    point -= static_cast<int>(leadingZeros);
  }
}

// --- Indexed name order ---

int CompareNoCasePrefix(const char* a, const char* b, std::size_t count) {
  return strncasecmp(a, b, count);
}

}  // namespace util::text_platform
