#include "util/text/string_edit.h"

#include <algorithm>

#include "util/text/text_edit.h"

namespace util {
namespace {

bool IsClassicSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string WithoutChar(const std::string& text, char c) {
  std::string result(text);
  return EraseChar(result, c);
}

std::string& EraseChar(std::string& text, char c) {
  RemoveAll(text, c);
  return text;
}

std::string WithoutChars(const std::string& text, const std::string& set) {
  std::string result(text);
  for (char c : set) {
    EraseChar(result, c);
  }
  return result;
}

std::string WithCharReplaced(const std::string& text, char from, char to) {
  std::string result(text);
  std::replace(result.begin(), result.end(), from, to);
  return result;
}

std::string TrimRight(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && IsClassicSpace(text[end - 1])) {
    --end;
  }
  return text.substr(0, end);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

std::string TrimUnquote(const std::string& text) {
  std::string result = Trim(text);
  if (!result.empty() && result.front() == '"') {
    result.erase(0, 1);
  }
  if (!result.empty() && result.back() == '"') {
    result.pop_back();
  }
  return result;
}

}  // namespace util
