/*
 * Treats names and paths as bare characters, with no state kept between calls. The extension
 * functions share one search for the last dot, so removing, reading and replacing an extension
 * agree on where it begins. WithTrailingSlash and IsValidPath both ask IsPathSeparator what
 * separates; IsValidPath then hands each element to IsValidFileName.
 */
#include "util/path/file_names.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace util {
namespace {

// The cast is needed because std::isalpha is undefined for negative values other than EOF, and a
// plain char may hold such values.
bool IsLetter(char character) { return std::isalpha(static_cast<unsigned char>(character)) != 0; }

std::string::size_type LastDot(const std::string& text) { return text.rfind('.'); }

// The length of the drive or network prefix that IsValidPath skips.
std::string::size_type ValidPathPrefixLength(const std::string& text, EPathStyle style) {
  if (style != EPathStyle::eWindows || text.size() < 2) return 0;
  const bool network = text[0] == '\\' && text[1] == '\\';
  const bool drive = IsLetter(text[0]) && text[1] == ':';
  // Both prefixes are two characters long. For "\\srv/x" only the backslashes are skipped; "srv"
  // is then checked as an ordinary element.
  return network || drive ? 2 : 0;
}

}  // namespace

std::string ToBackslashes(const std::string& text) {
  std::string result = text;
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}

std::string ToForwardSlashes(const std::string& text) {
  std::string result = text;
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

std::string WithTrailingSlash(const std::string& text, EPathStyle style) {
  if (!text.empty() && IsPathSeparator(text.back(), style)) return text;
  return text + '/';
}

bool IsPathSeparator(char character, EPathStyle style) {
  return character == '/' || (style == EPathStyle::eWindows && character == '\\');
}

bool PathCharsEqual(char a, char b, EPathStyle style) {
  if (style == EPathStyle::ePosix) return a == b;
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  const auto separator = [](char c) { return c == '/' || c == '\\'; };
  return lower(a) == lower(b) || (separator(a) && separator(b));
}

// Without a dot LastDot gives npos, and substr(0, npos) is the whole text, so that case needs no
// test.
std::string RemoveExtension(const std::string& text) { return text.substr(0, LastDot(text)); }

std::string ExtensionOf(const std::string& text) {
  const auto dot = LastDot(text);
  // Without the test npos + 1 would wrap to 0 and a text with no dot would come back whole as its
  // own extension.
  return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

std::string DottedExtensionOf(const std::string& text) {
  const auto dot = LastDot(text);
  // Here the test prevents an exception: substr throws std::out_of_range when it starts at npos.
  return dot == std::string::npos ? std::string() : text.substr(dot);
}

std::string ReplaceExtension(const std::string& text, const std::string& extension) {
  std::string result = RemoveExtension(text);
  if (!extension.empty() && extension[0] != '.') result += '.';
  return result + extension;
}

bool IsAbsolutePath(const std::string& text, EPathStyle style) {
  if (style == EPathStyle::ePosix) return !text.empty() && text[0] == '/';
  if (text.size() < 2) return false;
  return (text[0] == '\\' && text[1] == '\\') || (IsLetter(text[0]) && text[1] == ':');
}

// compare clamps the length to the text, so "" and "." are simply unequal to "..".
bool StartsWithParent(const std::string& text) { return text.compare(0, 2, "..") == 0; }

std::string Unquote(const std::string& text) {
  if (text.empty() || text.front() != '"' || text.back() != '"') return text;
  // A lone quote is both first and last character and so gets this far; size() - 2 would wrap
  // around for it.
  return text.size() == 1 ? std::string() : text.substr(1, text.size() - 2);
}

std::string Quote(const std::string& text) { return text.empty() ? text : '"' + text + '"'; }

std::string StripLeadingTilde(const std::string& text) {
  return !text.empty() && text[0] == '~' ? text.substr(1) : text;
}

std::string ShortPathName(const std::string& path) { return path; }

bool IsValidFileName(const std::string& text) {
  return text.find_first_of(std::string("\\/<>:\"|?*\t\n")) == std::string::npos;
}

bool IsValidFileNameChar(char character) {
  // strchr also finds the terminating zero, so '\0' must be accepted before the call.
  return character == '\0' || std::strchr("\"*/:<>?\\|", character) == nullptr;
}

bool IsValidPath(const std::string& text, EPathStyle style) {
  if (text.empty()) return false;
  // Without this early return "1" and "." would pass as elements, as they do inside longer paths.
  if (text.size() == 1) return IsLetter(text[0]) || IsPathSeparator(text[0], style);
  auto begin = ValidPathPrefixLength(text, style);
  // The bounds test matters for "c:", where the prefix is the whole text.
  if (begin < text.size() && IsPathSeparator(text[begin], style)) ++begin;
  // Every element between separators, and the one after the last, must be a valid file name;
  // empty elements (doubled or trailing separators) are.
  while (true) {
    auto end = begin;
    while (end < text.size() && !IsPathSeparator(text[end], style)) ++end;
    if (!IsValidFileName(text.substr(begin, end - begin))) return false;
    // Testing for the end after the check covers the last element. For "dir/" begin becomes 4, the
    // size, and the empty element there passes.
    if (end == text.size()) return true;
    begin = end + 1;
  }
}

}  // namespace util
