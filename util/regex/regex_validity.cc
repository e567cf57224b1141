/*
 * Tests a pattern by constructing a boost::regex, which throws regex_error when it cannot compile.
 */
#include "util/regex/regex_validity.h"

#include <boost/regex.hpp>

namespace util {

bool IsValidRegex(const std::string& text) {
  try {
    const boost::regex expression(text);
    return true;
  } catch (const boost::regex_error&) {
    return false;
  }
}

}  // namespace util
