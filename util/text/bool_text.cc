/*
 * Reads truth values from text and writes them back, trying the two words first and leaving all
 * other texts to the integer functions of number_text.h.
 */
#include "util/text/bool_text.h"

#include "util/text/compare_no_case.h"
#include "util/text/number_text.h"

namespace util {

bool IsBoolText(const std::string& text) {
  return EqualsNoCase(text, "true") || EqualsNoCase(text, "false") || IsIntegerText(text);
}

bool TextToBool(const std::string& text) {
  if (EqualsNoCase(text, "true")) {
    return true;
  }
  if (EqualsNoCase(text, "false")) {
    return false;
  }
  return TextToInt(text) != 0;
}

std::string BoolToText(bool value) { return value ? "true" : "false"; }

}  // namespace util
