/*
 * Parses into a local first, so `value` changes only once the whole text has converted.
 */
#include "util/text/int_conversion.h"

#include <boost/lexical_cast.hpp>

namespace util {

bool TryTextToInt(const std::string& text, std::int32_t& value) {
  std::int32_t converted = 0;
  if (!boost::conversion::try_lexical_convert(text, converted)) {
    return false;
  }
  value = converted;
  return true;
}

}  // namespace util
