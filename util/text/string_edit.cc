/*
 * Makes edited copies of texts, with a few functions that edit in place. The copying forms mostly
 * copy the argument and then run the in-place edit or a standard algorithm on the copy, so that
 * each rule is written once: WithoutChars goes through EraseChar, which goes through RemoveAll.
 * Trimming builds up in the same way, from TrimLeft and TrimRight to Trim and TrimUnquote.
 */
#include "util/text/string_edit.h"

#include <algorithm>
#include <cctype>

namespace util {
namespace {

// <cctype> functions take the byte as an unsigned value; a plain char above 127 is negative.
unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// `map` receives values from 0 to 255, as the <cctype> functions require, and its int result is
// narrowed back to a char.
template <typename Map>
std::string MapCharacters(const std::string& text, Map map) {
  std::string result(text);
  for (char& c : result) {
    c = static_cast<char>(map(Byte(c)));
  }
  return result;
}

// A fixed list, so the result does not change with the current locale as that of `isspace` does.
bool IsClassicSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string WithoutLineBreaks(const std::string& text) {
  std::string result(text);
  RemoveLineBreaks(result);
  return result;
}

void RemoveLineBreaks(std::string& text) {
  // remove_if only moves the kept characters to the front and returns their new end; erase then
  // cuts off the rest.
  text.erase(
      std::remove_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }),
      text.end());
}

std::string ToLowerCase(const std::string& text) {
  return MapCharacters(text, [](unsigned char c) { return std::tolower(c); });
}

std::string ToUpperCase(const std::string& text) {
  return MapCharacters(text, [](unsigned char c) { return std::toupper(c); });
}

std::string TrimLeft(const std::string& text) {
  std::size_t start = 0;
  while (start < text.size() && std::isspace(Byte(text[start]))) {
    ++start;
  }
  // For a text of white space alone, `start` equals the size, and substr then gives the empty
  // text.
  return text.substr(start);
}

std::string PadLeft(const std::string& text, unsigned width, char fill) {
  // This test also protects the unsigned subtraction below, which would wrap around for a text
  // longer than `width`.
  if (text.size() >= width) {
    return text;
  }
  return std::string(width - text.size(), fill) + text;
}

int RemoveAll(std::string& text, char character) {
  const std::size_t before = text.size();
  text.erase(std::remove(text.begin(), text.end(), character), text.end());
  return static_cast<int>(before - text.size());
}

std::string ReplaceAll(const std::string& text, const std::string& searched,
                       const std::string& replacement) {
  // The empty text is found at every position, so the loop below would not end.
  if (searched.empty()) {
    return text;
  }
  // Searching again over replaced text ends only because each replacement shortens the result.
  // "aaabbb" with "ab" => "" is found at 2, then from 1 at 1, then from 0 at 0, which leaves "".
  const bool shrinks = replacement.size() < searched.size();
  std::string result(text);
  std::size_t from = 0;
  for (std::size_t at = result.find(searched); at != std::string::npos;
       at = result.find(searched, from)) {
    result.replace(at, searched.size(), replacement);
    // Starting again from the beginning finds nothing before the first position at which a
    // new occurrence can overlap the replacement, so the search resumes there.
    from = shrinks ? (at + 1 > searched.size() ? at + 1 - searched.size() : 0)
                   : at + replacement.size();
  }
  return result;
}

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
  // One pass over the text for each character of `set`; a repeated character finds nothing the
  // second time.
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
  // Emptiness is tested again because a lone quote is already gone by now. White space inside the
  // quotes stays, as trimming came first.
  if (!result.empty() && result.back() == '"') {
    result.pop_back();
  }
  return result;
}

}  // namespace util
