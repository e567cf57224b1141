/*
 * Converts numbers to text and back, through the C library, string streams and, for a fixed number
 * of decimals, digits whose point is placed by hand. The parsers report no errors: text that does
 * not start with a number gives 0. Streams take the global C++ locale and atof the C locale, so a
 * changed locale can alter what they read or write.
 */
#include "util/text/number_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "util/text/internal/platform.h"

namespace util {
namespace {

// Looks at which characters occur, not at their order, so "1-2" passes as integer text and "1.2.3"
// as number text. Empty text is refused explicitly because all_of is true for an empty range. The
// cast is needed because isdigit is undefined for negative char values.
bool AllOf(const std::string& text, const char* others) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [others](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || std::strchr(others, c) != nullptr;
  });
}

// strtol held to 32 bits, as atoi and atol behave where long has 32 bits.
std::int32_t ParseInt32(const std::string& text) {
  // Reading stops at the first character that does not fit, so "12ab" gives 12. A number too large
  // is held at the limit: "3000000000" gives 2147483647.
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<std::int32_t>(std::clamp<long>(value, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

std::string PrintInt32(std::int32_t value) {
  // The longest value, "-2147483648", has 11 characters, so the text always fits.
  char buffer[36];
  const int length = std::snprintf(buffer, sizeof buffer, "%" PRId32, value);
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

// The caller names the stream, which decides whether the result is a std::string or a
// std::wstring.
template <typename Stream, typename Value>
auto StreamText(const Value& value) {
  Stream stream;
  stream << value;
  return stream.str();
}

}  // namespace

bool IsIntegerText(const std::string& text) { return AllOf(text, "-"); }

bool IsNumberText(const std::string& text) { return AllOf(text, "-."); }

std::int32_t TextToInt(const std::string& text) { return ParseInt32(text); }

std::int32_t TextToLong(const std::string& text) { return ParseInt32(text); }

double TextToDouble(const std::string& text) { return std::atof(text.c_str()); }

double StreamTextToDouble(const std::string& text) {
  std::istringstream stream(text);
  double value = 0.0;
  stream >> value;  // leaves 0.0 when the text does not start with a number
  return value;
}

std::string IntToText(std::int32_t value) { return PrintInt32(value); }

std::string LongToText(std::int32_t value) { return PrintInt32(value); }

std::string UnsignedToText(std::uint32_t value) { return StreamText<std::ostringstream>(value); }

std::string Int64ToText(std::int64_t value) { return StreamText<std::ostringstream>(value); }

std::string UInt64ToText(std::uint64_t value) { return StreamText<std::ostringstream>(value); }

std::wstring IntToWideText(std::int32_t value) { return StreamText<std::wostringstream>(value); }

std::string DoubleToFixedText(double value) {
  std::ostringstream stream;
  // The stream's default precision applies, so 1.5 gives "1.500000".
  stream << std::fixed << value;
  return stream.str();
}

std::string FormatFixed(double value, int decimals) {
  // These names hold no point, which DoubleToText relies on to tell them from digits.
  if (!std::isfinite(value)) {
    const std::string name = std::isnan(value) ? "nan" : "inf";
    return std::signbit(value) ? "-" + name : name;
  }
  std::string digits;
  int point = 0;
  bool negative = false;
  // Decimals outside the range are quietly brought to its nearest end.
  text_platform::FixedDigits(value, std::clamp(decimals, 0, text_platform::kMaxDecimals), digits,
                             point, negative);
  // A negative point counts the zeros missing between the point and the first digit. Digits "5"
  // with point -2 become "005", then "0005" with point 1 below, and finally "0.005".
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  if (point == 0) {
    digits.insert(0, 1, '0');
    point = 1;
  }
  digits.insert(static_cast<std::size_t>(point), 1, '.');
  // The sign goes in last, since point counts from the first digit.
  if (negative) {
    digits.insert(0, 1, '-');
  }
  return digits;
}

std::string DoubleToText(double value) {
  std::string text = FormatFixed(value, 10);
  const std::size_t point = text.find('.');
  if (point == std::string::npos) {
    return text;
  }
  // The point stops the erasing, so zeros before it survive: "100.0000000000" becomes "100." and
  // then "100", while "2.5000000000" becomes "2.5".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') {
    text.pop_back();
  }
  return text;
}

}  // namespace util
