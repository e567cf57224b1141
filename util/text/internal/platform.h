// The runtime calls of the text utilities, behind one internal header.
//
// Everything in util/text that asks the runtime for something beyond the standard library goes
// through these functions: locale-dependent comparisons and fixed-point digits, no system calls.
// platform_linux.cc implements them with glibc calls. Callers outside util/text must not use
// this header. Each block is owned by the concept that needs it.
#pragma once

#include <cstddef>
#include <string>

namespace util::text_platform {

// --- Case-insensitive comparison (compare_no_case.h) ---

// Compares two zero-terminated texts after mapping each character to lower case in the
// current locale; negative, 0 or positive.
int CompareNoCase(const char* a, const char* b);

// The same for wide texts.
int CompareNoCase(const wchar_t* a, const wchar_t* b);

// --- Fixed-point digits (number_text.h) ---

// The decimal digits of the finite `value` rounded to `decimals` (0 to kMaxDecimals) places
// after the point, as the runtime's fcvt gives them: `digits` without a point and without
// leading zeros, `point` the position of the decimal point within them (0 or negative when the
// value is below 1, -decimals for a value that rounds to 0), `negative` the sign bit.
constexpr int kMaxDecimals = 1074;  // a double has no nonzero digit beyond this place
void FixedDigits(double value, int decimals, std::string& digits, int& point, bool& negative);

// --- Indexed name order (indexed_name_order.h) ---

// Compares at most `count` characters of two zero-terminated texts after mapping each to lower
// case in the current locale; negative, 0 or positive.
int CompareNoCasePrefix(const char* a, const char* b, std::size_t count);

}  // namespace util::text_platform
