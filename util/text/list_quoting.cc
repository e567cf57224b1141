#include "util/text/list_quoting.h"

namespace util {
namespace {

bool Contains(const std::string& text, const char* characters) {
  return text.find_first_of(characters) != std::string::npos;
}

}  // namespace

std::string QuoteListElement(const std::string& text) {
  if (Contains(text, "{}\\\n")) {
    return EscapeListElement(text);
  }
  if (!text.empty() && (text[0] == '"' || text[0] == '#')) {
    return EscapeListElement(text);
  }
  // Tcl ends a bare list element at any of its six white-space characters, not only at space
  // and tab, so carriage return, vertical tab and form feed need the braces too.
  if (!text.empty() && !Contains(text, " \t[$;\r\v\f")) {
    return text;
  }
  return "{" + text + "}";
}

std::string EscapeListElement(const std::string& text) {
  if (text.empty()) {
    return "{}";
  }
  std::string result;
  result.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\n': result += "\\n"; break;
      case '\r': result += "\\r"; break;
      case '\v': result += "\\v"; break;
      case '\f': result += "\\f"; break;
      case '\t': case ' ': case '$': case ';': case '[': case '\\': case '{': case '}':
        result += '\\';
        result += c;
        break;
      case '"': case '#':
        if (i == 0) result += '\\';
        result += c;
        break;
      default:
        result += c;
    }
  }
  return result;
}

}  // namespace util
