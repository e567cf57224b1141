// Truth values and their texts "true" and "false".
#pragma once

#include <string>

namespace util {

// Returns whether `text` is "true" or "false" ignoring case, or passes IsIntegerText.
bool IsBoolText(const std::string& text);

// Returns true for "true" and false for "false", both ignoring case; for any other text
// whether its integer value (TextToInt) is not 0.
bool TextToBool(const std::string& text);

// Returns "true" or "false".
std::string BoolToText(bool value);

}  // namespace util
