#include "util/text/indexed_name_order.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>

#include "util/text/compare_no_case.h"
#include "util/text/internal/platform.h"

namespace util {
namespace {

constexpr std::size_t kNone = std::string::npos;

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The digits of a run without its leading zeros (one digit is always kept).
struct CDigits {
  const char* begin;
  std::size_t size;
};

CDigits Significant(const std::string& text, const CTrailingNumber& run) {
  std::size_t first = run.first;
  while (first < run.last && text[first] == '0') {
    ++first;
  }
  return {text.data() + first, run.last + 1 - first};
}

// The value of `digits` when it is at most INT_MAX, otherwise -1.
long long IntValue(const CDigits& digits) {
  if (digits.size > 10) {
    return -1;
  }
  long long value = 0;
  for (std::size_t i = 0; i < digits.size; ++i) {
    value = value * 10 + (digits.begin[i] - '0');
  }
  return value <= INT_MAX ? value : -1;
}

// Compares the values of two digit runs: their difference when both fit an int, otherwise its
// sign, so that runs of any length compare without overflow.
int CompareDigitRuns(const std::string& a, const CTrailingNumber& an, const std::string& b,
                     const CTrailingNumber& bn) {
  const CDigits da = Significant(a, an);
  const CDigits db = Significant(b, bn);
  const long long va = IntValue(da);
  const long long vb = IntValue(db);
  if (va >= 0 && vb >= 0) {
    return static_cast<int>(va - vb);
  }
  if (da.size != db.size) {
    return da.size < db.size ? -1 : 1;
  }
  const int order = std::memcmp(da.begin, db.begin, da.size);
  return (order > 0) - (order < 0);
}

}  // namespace

CTrailingNumber FindTrailingNumber(const std::string& name) {
  const CTrailingNumber none{kNone, kNone};
  if (name.empty() || (name.size() == 1 && !IsDigit(name[0]))) {
    return none;
  }
  std::size_t end = name.size() - 1;
  if (IsBracket(name[end])) {
    --end;  // a name of one character here is a digit, so end stays within the name
  }
  if (!IsDigit(name[end])) {
    return none;
  }
  std::size_t first = end;
  while (first > 0 && IsDigit(name[first - 1])) {
    --first;
  }
  return {first, end};
}

bool IsBracket(char c) { return c != '\0' && std::strchr("()<>[]{}", c) != nullptr; }

int ComparePrefixesNoCase(const std::string& a, std::size_t count1, const std::string& b,
                          std::size_t count2) {
  const int r = text_platform::CompareNoCasePrefix(a.c_str(), b.c_str(), std::min(count1, count2));
  if (r != 0) {
    return r;
  }
  if (count1 == count2) {
    return 0;
  }
  return count1 > count2 ? 1 : -1;
}

int CompareIndexedNames(const std::string& a, const std::string& b) {
  const CTrailingNumber an = FindTrailingNumber(a);
  const CTrailingNumber bn = FindTrailingNumber(b);
  if (an.first == kNone && bn.first == kNone) {
    return CompareNoCase(a, b);
  }
  if (an.first == bn.first) {
    const int prefixes = ComparePrefixesNoCase(a, an.first, b, bn.first);
    if (prefixes != 0) {
      return prefixes;
    }
    const int values = CompareDigitRuns(a, an, b, bn);
    return values != 0 ? values : CompareNoCase(a, b);
  }
  // A name without an index takes all but its last character as its prefix; the empty name
  // keeps no length at all, which counts as longer than any other.
  auto prefixLength = [](const std::string& name, const CTrailingNumber& number) {
    if (number.first != kNone) return number.first;
    return name.empty() ? kNone : name.size() - 1;
  };
  const int prefixes = ComparePrefixesNoCase(a, prefixLength(a, an), b, prefixLength(b, bn));
  return prefixes != 0 ? prefixes : CompareNoCase(a, b);
}

}  // namespace util
