// Checked conversion of a text to a 32-bit integer.
#pragma once

#include <cstdint>
#include <string>

namespace util {

// Stores the value of `text` in `value` and returns true when the whole text is a decimal
// integer, with an optional sign, within the range of a 32-bit signed integer; otherwise
// returns false and leaves `value` untouched. No white space is allowed:
//   "42" => 42   "-7" => -7   "+5" => 5   " 42", "42x", "", "2147483648" => false
bool TryTextToInt(const std::string& text, std::int32_t& value);

}  // namespace util
