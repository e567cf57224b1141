// The library's two rounding rules from a double to a whole number.
#pragma once

#include <cstdint>

namespace util {

// Returns `value` rounded to the nearest int, where values up to one millionth above a half
// still round down: floor(value + 0.5 - 0.000001) (2.5 => 2, 2.6 => 3, -2.5 => -3). Values
// beyond the range of a 32-bit int give its nearest end; NaN gives 0.
std::int32_t RoundToInt(double value);

// Returns `value` rounded to the nearest whole number, halves toward positive infinity
// (2.5 => 3.0, -2.5 => -2.0); infinities and NaN come back unchanged.
double RoundHalfUp(double value);

}  // namespace util
