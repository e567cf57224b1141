// Fixed-point texts agree with printf's "%.*f" for every double and 0 to 15 decimals (with
// the point that FormatFixed always writes), and DoubleToText with printf's text stripped of
// trailing zeros; the parsers take any text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "util/text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  util::TextToInt(std::string(reinterpret_cast<const char*>(data), size));
  util::StreamTextToDouble(std::string(reinterpret_cast<const char*>(data), size));
  if (size < sizeof(double) + 1) return 0;
  double value;
  std::memcpy(&value, data, sizeof value);
  const int decimals = data[sizeof value] % 16;
  char expected[512];
  std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
  std::string fixed = expected;
  if (decimals == 0 && std::strchr(expected, 'n') == nullptr) fixed += '.';  // not inf or nan
  if (util::FormatFixed(value, decimals) != fixed) std::abort();
  std::snprintf(expected, sizeof expected, "%.10f", value);
  std::string text = expected;
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  if (util::DoubleToText(value) != text) std::abort();
  return 0;
}
