// Splitting a text at a character and stepping over commas in a character sequence.
#pragma once

#include <string>

namespace util {

// Splits `text` at the first `delimiter`: `head` receives the text before it (the whole text
// when there is none) and `tail` the text after it; both start empty. Returns the number of
// non-empty parts, 0 to 2 ("a=b=c" => a, b=c, 2; "=x" => "", x, 1; "" => "", "", 0).
int SplitAtFirst(const std::string& text, char delimiter, std::string& head, std::string& tail);

// Looks for ',' among the `remaining` characters at `position`. When found, moves `position`
// just past it, lowers `remaining` by the characters passed (the ',' included) and returns
// true; otherwise changes nothing and returns false. A `remaining` of 0 or less finds nothing.
bool SkipPastComma(const char*& position, int& remaining);

}  // namespace util
