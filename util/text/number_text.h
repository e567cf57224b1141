// Numbers and their texts: lax character tests, the standard lenient parsers and the
// formatters, among them the fixed-point text with a given number of decimals.
//
//   FormatFixed(123.456, 2)  => "123.46"
//   FormatFixed(0.05, 3)     => "0.050"
//   FormatFixed(12.3, 0)     => "12."     (a point is always written)
//   DoubleToText(2.5)        => "2.5"
//   DoubleToText(30.0)       => "30"
//
// Nothing here throws or reports errors.
#pragma once

#include <cstdint>
#include <string>

namespace util {

// Returns whether `text` is not empty and holds only digits and '-', in any order and number
// ("-" and "1-2" pass; "+1" and "1.0" do not).
bool IsIntegerText(const std::string& text);

// Returns whether `text` is not empty and holds only digits, '-' and '.', in any order and
// number ("1.2.3" and "." pass).
bool IsNumberText(const std::string& text);

// Returns the integer at the start of `text` after white space, like `atoi`: 0 when there is
// none, and the nearest 32-bit value for a number beyond the range.
std::int32_t TextToInt(const std::string& text);

// The same as TextToInt; the 32-bit counterpart of `atol`.
std::int32_t TextToLong(const std::string& text);

// Returns the number at the start of `text`, like `atof`: 0.0 when there is none.
double TextToDouble(const std::string& text);

// Returns the number that stream extraction reads from `text` after white space; 0.0 when the
// text does not start with one.
double StreamTextToDouble(const std::string& text);

// Returns the decimal text of `value`.
std::string IntToText(std::int32_t value);
std::string LongToText(std::int32_t value);
std::string UnsignedToText(std::uint32_t value);
std::string Int64ToText(std::int64_t value);
std::string UInt64ToText(std::uint64_t value);
std::wstring IntToWideText(std::int32_t value);

// Returns `value` in fixed notation with 6 decimals (2.5 => "2.500000").
std::string DoubleToFixedText(double value);

// Returns `value` rounded to `decimals` places, with '-' for a negative sign, at least one digit
// before the point and the point always written ("12." for 0 decimals); otherwise the same
// text as printf's "%.*f". Negative decimals count as 0 and more than 1074, the last place at
// which a double has a nonzero digit, as 1074. Infinities and NaN give printf's "inf", "-inf",
// "nan" and "-nan".
std::string FormatFixed(double value, int decimals);

// Returns FormatFixed with 10 decimals without its trailing zeros and then without a trailing
// point (3.0 => "3", 0.00000000001 => "0").
std::string DoubleToText(double value);

}  // namespace util
