// Case-insensitive comparison of narrow and wide texts.
//
// Each character is mapped to lower case in the current locale before comparing, so '_' (95)
// sorts before every letter, whatever its case. Texts are compared as zero-terminated strings:
// a text object stops at its first zero character.
#pragma once

#include <string>

namespace util {

// Returns whether `a` and `b` are equal ignoring case.
bool EqualsNoCase(const std::string& a, const std::string& b);
bool EqualsNoCase(const char* a, const std::string& b);
bool EqualsNoCase(const std::string& a, const char* b);
bool EqualsNoCase(const char* a, const char* b);
bool EqualsNoCase(const std::wstring& a, const std::wstring& b);
bool EqualsNoCase(const wchar_t* a, const std::wstring& b);
bool EqualsNoCase(const std::wstring& a, const wchar_t* b);

// Returns a negative value, 0 or a positive value as `a` sorts before, equal to or after `b`
// ignoring case ("_" against "A" is negative).
int CompareNoCase(const std::string& a, const std::string& b);
int CompareNoCase(const char* a, const std::string& b);
int CompareNoCase(const std::string& a, const char* b);
int CompareNoCase(const std::wstring& a, const std::wstring& b);
int CompareNoCase(const wchar_t* a, const std::wstring& b);
int CompareNoCase(const std::wstring& a, const wchar_t* b);

}  // namespace util
