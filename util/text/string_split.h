// Splitting a text into pieces at separator characters, into a list or a set, or once at the
// first delimiter, and stepping over commas in a character sequence.
//
// The splitting operations into a list or a set append to the list or set they are given and
// return its size afterwards.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace util {

// Appends the pieces of `text` between `separator`s to `list`, empty ones included: the piece
// before the first separator, those between two, and the one after the last (empty for a
// separator at the end). The text ends at its first zero character; the empty text appends
// nothing. "a;;b;" with ';' => "a", "", "b", "".
std::size_t Split(std::vector<std::string>& list, const std::string& text, char separator);

// Appends the pieces of `text` between characters of `separators` to `list`. With `skipEmpty`,
// empty pieces before a separator are left out, but the last piece is always appended:
// "a,,b," with "," => "a", "", "b", "" and, skipping empty ones, "a", "b", "". The empty text
// appends nothing.
std::size_t SplitAny(std::vector<std::string>& list, const std::string& text,
                     const std::string& separators, bool skipEmpty);

// Inserts the pieces that Split gives into `set`, where duplicates collapse.
std::size_t SplitToSet(std::set<std::string>& set, const std::string& text, char separator);

// Returns the non-empty pieces of `text` between ';' ("a;;b" => "a", "b").
std::vector<std::string> SplitList(const std::string& text);

// Splits `text` at the first `delimiter`: `head` receives the text before it (the whole text
// when there is none) and `tail` the text after it; both start empty. Returns the number of
// non-empty parts, 0 to 2 ("a=b=c" => a, b=c, 2; "=x" => "", x, 1; "" => "", "", 0).
int SplitAtFirst(const std::string& text, char delimiter, std::string& head, std::string& tail);

// Looks for ',' among the `remaining` characters at `position`. When found, moves `position`
// just past it, lowers `remaining` by the characters passed (the ',' included) and returns
// true; otherwise changes nothing and returns false. A `remaining` of 0 or less finds nothing.
bool SkipPastComma(const char*& position, int& remaining);

}  // namespace util
