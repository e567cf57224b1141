/*
 * Lets callers holding text objects, pointers or a mix of both use the text_platform comparison,
 * which takes zero-terminated pointers. CompareNoCase passes on c_str() of its objects, and
 * EqualsNoCase tests an ordering result for 0, so equality and order cannot disagree.
 */
#include "util/text/compare_no_case.h"

#include "util/text/internal/platform.h"

namespace util {

bool EqualsNoCase(const std::string& a, const std::string& b) { return CompareNoCase(a, b) == 0; }
bool EqualsNoCase(const char* a, const std::string& b) { return CompareNoCase(a, b) == 0; }
bool EqualsNoCase(const std::string& a, const char* b) { return CompareNoCase(a, b) == 0; }
// Two pointers go straight to text_platform: an unqualified CompareNoCase(a, b) would be ambiguous
// here, since converting either pointer to std::string fits equally well.
bool EqualsNoCase(const char* a, const char* b) { return text_platform::CompareNoCase(a, b) == 0; }
bool EqualsNoCase(const std::wstring& a, const std::wstring& b) { return CompareNoCase(a, b) == 0; }
bool EqualsNoCase(const wchar_t* a, const std::wstring& b) { return CompareNoCase(a, b) == 0; }
bool EqualsNoCase(const std::wstring& a, const wchar_t* b) { return CompareNoCase(a, b) == 0; }

int CompareNoCase(const std::string& a, const std::string& b) {
  return text_platform::CompareNoCase(a.c_str(), b.c_str());
}
int CompareNoCase(const char* a, const std::string& b) {
  return text_platform::CompareNoCase(a, b.c_str());
}
int CompareNoCase(const std::string& a, const char* b) {
  return text_platform::CompareNoCase(a.c_str(), b);
}
int CompareNoCase(const std::wstring& a, const std::wstring& b) {
  return text_platform::CompareNoCase(a.c_str(), b.c_str());
}
int CompareNoCase(const wchar_t* a, const std::wstring& b) {
  return text_platform::CompareNoCase(a, b.c_str());
}
int CompareNoCase(const std::wstring& a, const wchar_t* b) {
  return text_platform::CompareNoCase(a.c_str(), b);
}

}  // namespace util
