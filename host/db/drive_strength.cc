/*
 * Narrows a range over the text from both ends, copying nothing until the digits have passed every
 * check.
 */
#include "host/db/drive_strength.h"

#include <cstddef>

namespace db {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c, char lower) { return c == lower || c == lower - 'a' + 'A'; }

}  // namespace

bool isCorrectStrength(std::string* strength, const std::string& text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  // One unit at most is dropped, so "4mAmA" still holds "4mA" here and fails the digit check
  // below.
  if (end >= 2 && IsLetter(text[end - 2], 'm') && IsLetter(text[end - 1], 'a')) {
    end -= 2;
    while (end > 0 && IsBlank(text[end - 1])) --end;
  }
  std::size_t begin = 0;
  while (begin < end && IsBlank(text[begin])) ++begin;
  if (begin == end) return false;
  for (std::size_t i = begin; i < end; ++i) {
    if (!IsDigit(text[i])) return false;
  }
  while (begin < end && text[begin] == '0') ++begin;
  // The length counts after the zeros are gone: "0007" passes with one digit, while "000" leaves
  // nothing.
  if (begin == end || end - begin > 3) return false;
  strength->assign(text, begin, end - begin);
  return true;
}

}  // namespace db
